/*
 * A tab bar for thousands of numbered pages that keeps only a count and measures just the tabs in
 * view. m_first is the first visible tab, and layoutTabs rebuilds m_rects from it, tab by tab,
 * until the room left of the arrows runs out. setCount, setCurrentIndex, resizing and the arrow
 * buttons all move m_first through scrollTo or bringIntoView, and each of those ends in
 * layoutTabs. Painting, clicks and tabRect read only m_rects, so they always match the last
 * layout.
 */
#include "printing/page_tabs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

// The arrows stay hidden until layoutTabs finds the tabs too wide for the bar; auto-repeat lets a
// held arrow keep scrolling.
PageTabs::PageTabs(QWidget *parent)
    : QWidget(parent), m_left(new QToolButton(this)), m_right(new QToolButton(this))
{
    // Tab focus only, so the keys work once the user tabs in, and a click chooses a tab without
    // taking the focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (QToolButton *b : {m_left, m_right}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
    }
    m_left->setArrowType(Qt::LeftArrow);
    m_right->setArrowType(Qt::RightArrow);
    // scrollTo clamps, so at the first tab the left arrow changes nothing.
    connect(m_left, &QToolButton::clicked, this, [this] { scrollTo(m_first - 1); });
    // bringIntoView on the tab just past the last one in view puts that tab at the right edge,
    // which scrolls by as many tabs as its width needs.
    connect(m_right, &QToolButton::clicked, this, [this] {
        // One more tab at the right end.
        if (!m_rects.isEmpty() && m_first + m_rects.size() < m_count)
            bringIntoView(m_first + int(m_rects.size()));
    });
}

void PageTabs::setCount(int count)
{
    // Negative counts read as no tabs.
    count = std::max(0, count);
    m_count = count;
    const int before = m_current;
    // A shrinking count pulls the chosen tab in: from 10 tabs to 4 with tab 7 chosen, tab 3
    // becomes chosen and currentChanged(3) follows.
    if (m_count == 0)
        m_current = -1;
    else
        m_current = std::clamp(m_current, 0, m_count - 1);
    // Kept on an existing tab, so a layout after shrinking still shows tabs.
    m_first = std::clamp(m_first, 0, std::max(0, m_count - 1));
    // bringIntoView lays out as well; with no tabs, layoutTabs alone clears the rects and hides
    // the arrows.
    if (m_current >= 0)
        bringIntoView(m_current);
    else
        layoutTabs();
    // The size hints depend on the last tab's width, which grows with the count's digits.
    updateGeometry();
    // Emitted after the layout, so a listener already sees the new tab in tabRect.
    if (m_current != before)
        emit currentChanged(m_current);
}

void PageTabs::setCurrentIndex(int index)
{
    // Choosing the current tab again emits nothing.
    if (index < 0 || index >= m_count || index == m_current)
        return;
    m_current = index;
    bringIntoView(index);
    emit currentChanged(index);
}

QString PageTabs::tabText(int index) const
{
    return index >= 0 && index < m_count ? QString::number(index + 1) : QString();
}

QRect PageTabs::tabRect(int index) const
{
    // Positions are relative to m_first; a tab out of view, or -1, gives an empty rect.
    const int at = index - m_first;
    return at >= 0 && at < m_rects.size() ? m_rects.at(at) : QRect();
}

int PageTabs::tabHeight() const
{
    // The style sizes a tab from its content: the font's height plus the style's vertical padding,
    // shaped as tabs below a view.
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedSouth;
    const QSize text(0, fontMetrics().height()
                            + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this));
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, text, this).height();
}

// Width of the page number plus the style's horizontal padding, so "10" is wider than "9".
int PageTabs::tabWidth(int index) const
{
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedSouth;
    opt.text = tabText(index);
    const QSize text(fontMetrics().horizontalAdvance(opt.text)
                         + style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this),
                     fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, text, this).width();
}

int PageTabs::tabsRight() const
{
    // The left arrow sits left of the right one, so its x is where the tabs must stop.
    return m_left->isVisible() ? m_left->x() : width();
}

void PageTabs::scrollTo(int first)
{
    first = std::clamp(first, 0, std::max(0, m_count - 1));
    // Unchanged, no layout or repaint.
    if (first == m_first)
        return;
    m_first = first;
    layoutTabs();
}

void PageTabs::bringIntoView(int index)
{
    // Lays out first so the arrows' visibility, and with it tabsRight, and the rects match the
    // current width and m_first.
    layoutTabs();
    if (index < m_first) {
        m_first = index;
    } else if (index >= m_first + m_rects.size()
               || m_rects.at(index - m_first).right() >= tabsRight()) {
        // The chosen tab at the right end, as many before it as there is room for.
        int room = tabsRight() - tabWidth(index);
        int first = index;
        while (first > 0 && room - tabWidth(first - 1) >= 0)
            room -= tabWidth(--first);
        m_first = first;
    } else {
        // Already fully shown: only a repaint for the new selection.
        update();
        return;
    }
    layoutTabs();
}

void PageTabs::layoutTabs()
{
    // The arrows show once the tabs need more room than the bar has.
    int needed = 0;
    // Stops as soon as the sum passes the width, so a long document measures only the first few
    // tabs, not all of them.
    for (int i = 0; i < m_count && needed <= width(); ++i)
        needed += tabWidth(i);
    const bool arrows = needed > width();
    const int h = height();
    // Square arrow buttons, no taller than the bar and at most 24 pixels.
    const int arrow = std::min(h, 24);
    m_right->setGeometry(width() - arrow, (h - arrow) / 2, arrow, arrow);
    m_left->setGeometry(width() - 2 * arrow, (h - arrow) / 2, arrow, arrow);
    m_left->setVisible(arrows);
    m_right->setVisible(arrows);

    m_rects.clear();
    // Read after the arrows' visibility is set, so the tabs stop at the left arrow when it is
    // shown.
    const int right = tabsRight();
    const int tall = std::min(h, tabHeight());
    int x = 0;
    for (int i = m_first; i < m_count; ++i) {
        const int w = tabWidth(i);
        // The first tab in view is always kept, even wider than the room, so m_rects is never
        // empty while tabs exist.
        if (x + w > right && i > m_first)
            break;
        m_rects.append(QRect(x, 0, w, tall));
        x += w;
    }
    // The arrows are enabled only where there is something to scroll to on their side.
    m_left->setEnabled(m_first > 0);
    m_right->setEnabled(m_first + m_rects.size() < m_count);
    update();
}

QSize PageTabs::sizeHint() const
{
    // Ten tabs as wide as the last, whose number has the most digits, and at least 200 pixels.
    return QSize(std::max(200, 10 * tabWidth(std::max(0, m_count - 1))), tabHeight());
}

QSize PageTabs::minimumSizeHint() const
{
    // One widest tab plus the two arrow buttons, sized as layoutTabs sizes them.
    return QSize(tabWidth(std::max(0, m_count - 1)) + 2 * std::min(tabHeight(), 24), tabHeight());
}

QStyleOptionTab PageTabs::option(int index) const
{
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedSouth;
    opt.rect = tabRect(index);
    opt.text = tabText(index);
    // initFrom can set the focus flag; only the chosen tab may show it, and only while the bar has
    // the focus.
    opt.state &= ~QStyle::State_HasFocus;
    if (index == m_current) {
        opt.state |= QStyle::State_Selected;
        if (hasFocus())
            opt.state |= QStyle::State_HasFocus;
    }
    // Position among all tabs, not just those in view, so the style draws the true ends.
    opt.position = m_count == 1           ? QStyleOptionTab::OnlyOneTab
                   : index == 0           ? QStyleOptionTab::Beginning
                   : index == m_count - 1 ? QStyleOptionTab::End
                                          : QStyleOptionTab::Middle;
    opt.selectedPosition = index - 1 == m_current   ? QStyleOptionTab::PreviousIsSelected
                           : index + 1 == m_current ? QStyleOptionTab::NextIsSelected
                                                    : QStyleOptionTab::NotAdjacent;
    return opt;
}

void PageTabs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Clipped at the arrows, since a first tab wider than the room would otherwise run under them.
    p.setClipRect(QRect(0, 0, tabsRight(), height()));
    // The chosen tab last, over its neighbours, as a tab bar draws it.
    for (int index = m_first; index < m_first + m_rects.size(); ++index)
        if (index != m_current) {
            const QStyleOptionTab opt = option(index);
            style()->drawControl(QStyle::CE_TabBarTab, &opt, &p, this);
        }
    // Empty when the chosen tab is out of view or there is none, so nothing is drawn for it.
    if (!tabRect(m_current).isEmpty()) {
        const QStyleOptionTab opt = option(m_current);
        style()->drawControl(QStyle::CE_TabBarTab, &opt, &p, this);
    }
}

void PageTabs::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are ignored so the parent can handle them.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Only tabs in view can be hit; a click beside them does nothing.
    for (int at = 0; at < m_rects.size(); ++at)
        if (m_rects.at(at).contains(event->position().toPoint())) {
            setCurrentIndex(m_first + at);
            return;
        }
}

void PageTabs::wheelEvent(QWheelEvent *event)
{
    // Vertical wheel first, the horizontal delta for sideways scrolling; a positive delta goes to
    // the previous tab.
    const int delta =
        event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    if (delta == 0 || m_count == 0) {
        event->ignore();
        return;
    }
    // Clamped at the ends, where setCurrentIndex sees the same tab and emits nothing.
    setCurrentIndex(std::clamp(m_current + (delta > 0 ? -1 : 1), 0, m_count - 1));
}

void PageTabs::keyPressEvent(QKeyEvent *event)
{
    if (m_count == 0) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    // At the first tab this asks for the same index, which is ignored.
    case Qt::Key_Left:
        setCurrentIndex(std::max(0, m_current - 1));
        break;
    case Qt::Key_Right:
        setCurrentIndex(std::min(m_count - 1, m_current + 1));
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(m_count - 1);
        break;
    default:
        // Other keys go on to the parent.
        event->ignore();
    }
}

void PageTabs::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // After a resize the chosen tab is put back in view.
    if (m_current >= 0)
        bringIntoView(m_current);
    else
        layoutTabs();
}

void PageTabs::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new font or style changes every tab's size, so the hints and the layout are redone.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        layoutTabs();
    }
}
