#include "shell/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// Puts the client of `window` inside `frame`, at the frame allowance from its
// corner. A position given for the frame of a window not yet framed would be
// taken for its client's, and put its title bar above the screen.
void placeClient(QWidget *window, const QRect &frame, QSize client)
{
    const QMargins margins = windowFrameMargins(window);
    window->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), client));
}

} // namespace

QWidget *programMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmMain") && w->isVisible())
            return w;
    return nullptr;
}

void centreOnMainWindow(QWidget *window)
{
    // The main window itself: a window opened from a work window that has
    // no parent (the draw preparation) would be centred on that one.
    QWidget *main = programMainWindow();
    if (!main || main == window) {
        main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        while (main && main->parentWidget())
            main = main->parentWidget()->window();
    }
    if (!main)
        return;
    // Until the window manager has framed the window, its frame is taken to
    // be the main window's: the same decorations, so the centre is exact.
    const auto known = [](const QWidget *w) {
        const QRect inner = w->geometry(), outer = w->frameGeometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    };
    QMargins margins = known(window);
    if (margins.isNull())
        margins = known(main).isNull() ? windowFrameMargins(window) : known(main);
    QRect frame(QPoint(), window->size().grownBy(margins));
    frame.moveCenter(main->frameGeometry().center());
    window->setGeometry(
        QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), window->size()));
}

QMargins windowFrameMargins(const QWidget *window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    const QMargins known(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return known;
    // Until a window manager has framed the window, its frame reads as none
    // (or as a platform's token border): a title bar and thin borders at least.
    const QMargins least(4, 30, 4, 8);
    return QMargins(std::max(known.left(), least.left()), std::max(known.top(), least.top()),
                    std::max(known.right(), least.right()),
                    std::max(known.bottom(), least.bottom()));
}

QRect availableScreenArea(const QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize clientRoom(const QWidget *window, const QRect &available)
{
    return available.size().shrunkBy(windowFrameMargins(window)).expandedTo(QSize(1, 1));
}

void centreFrameIn(QWidget *window, QSize client, const QRect &available)
{
    QRect placed(QPoint(), client.grownBy(windowFrameMargins(window)));
    placed.moveCenter(available.center());
    placeClient(window, placed, client);
}

// --- WindowScrollArea ------------------------------------------------------------

namespace {

// A layout that never asks for a height for its width. A scroll area gives
// content whose height follows its width (a label that wraps) its preferred
// height rather than the room it has: with it, the window's list would grow
// and scroll as soon as a label changed its text.
class NoHeightForWidthLayout : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    bool hasHeightForWidth() const override { return false; }
};

} // namespace

WindowScrollArea::WindowScrollArea(QWidget *content, QWidget *window) : QScrollArea(window)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // No stop of its own for Tab; a field reached by Tab is scrolled into sight.
    setFocusPolicy(Qt::NoFocus);
    auto *holder = new QWidget;
    auto *holderLayout = new NoHeightForWidthLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(content);
    setWidget(holder);
    // The content's own layout changes (a part shown or hidden) reach the window.
    holder->installEventFilter(this);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(this);
}

void WindowScrollArea::setRoom(QSize room)
{
    if (room == m_room)
        return;
    m_room = room;
    updateGeometry();
}

QSize WindowScrollArea::bounded(QSize wanted) const
{
    // Where the content can't shrink to the room, it scrolls, and the scroll
    // bar takes its width from the other side.
    const QSize least = widget() ? widget()->minimumSizeHint() : QSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool across = least.width() > m_room.width();
    const bool down = least.height() + (across ? bar : 0) > m_room.height();
    across = least.width() + (down ? bar : 0) > m_room.width();
    return (wanted + QSize(down ? bar : 0, across ? bar : 0)).boundedTo(m_room);
}

QSize WindowScrollArea::sizeHint() const
{
    const QWidget *content = widget();
    return content ? bounded(content->sizeHint().expandedTo(content->minimumSizeHint()))
                   : QScrollArea::sizeHint();
}

QSize WindowScrollArea::minimumSizeHint() const
{
    const QWidget *content = widget();
    return content ? bounded(content->minimumSizeHint()) : QScrollArea::minimumSizeHint();
}

bool WindowScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

// --- Fitting -------------------------------------------------------------------

void fitWindowToScreen(QWidget *window)
{
    const QRect available = availableScreenArea(window);
    if (available.isEmpty())
        return;
    const QMargins frame = windowFrameMargins(window);
    const QSize room = clientRoom(window, available);
    const QSize before = window->size();
    if (auto *area = window->findChild<WindowScrollArea *>(QString(), Qt::FindDirectChildrenOnly)) {
        // What the window puts around its content stays; the content gets the rest.
        const QSize around = (before - area->size()).expandedTo(QSize(0, 0));
        area->setRoom((room - around).expandedTo(QSize(1, 1)));
        if (QLayout *layout = window->layout())
            layout->activate(); // the window's bounds follow the content's new ones
    }
    const QSize client = window->size().boundedTo(room).expandedTo(window->minimumSize());

    // The frame about the same centre as before, then inside the free area.
    // pos() is the frame's corner (the client's, until a window manager has
    // framed the window).
    QRect outer(window->pos(), before.grownBy(frame));
    const QPoint centre = outer.center();
    outer.setSize(client.grownBy(frame));
    if (client != before)
        outer.moveCenter(centre);
    QRect inside = outer;
    inside.moveLeft(std::clamp(outer.left(), available.left(),
                               std::max(available.left(), available.right() + 1 - outer.width())));
    inside.moveTop(std::clamp(outer.top(), available.top(),
                              std::max(available.top(), available.bottom() + 1 - outer.height())));
    if (client == before && inside == outer)
        return; // it fits where it stands
    placeClient(window, inside, client);
}
