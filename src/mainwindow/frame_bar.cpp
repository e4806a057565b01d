/*
 * Builds a vertical accordion in which each added item is a checkable header button over a hidden
 * holder, placed above a trailing stretch and a fixed-height strip that carries a freely
 * positioned label. Clicking a header calls openItem. openItem builds that item's content through
 * its factory on first open, shows only its holder and lets it take the free height. centreLabel
 * puts the label back in the middle after every resize.
 */
#include "mainwindow/frame_bar.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

FrameBar::FrameBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sFrameBar1"));
    setAttribute(Qt::WA_StyledBackground);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    m_labelStrip = new QWidget(this);
    m_labelStrip->setFixedHeight(34);
    // The label belongs to no layout, so it only keeps its centred place through centreLabel.
    m_label = new QLabel(m_labelStrip);
    m_label->setObjectName(QStringLiteral("sLabelFX1"));
    m_layout->addStretch(1);
    m_layout->addWidget(m_labelStrip);
}

int FrameBar::addItem(const QString &caption, FrameFactory factory)
{
    Item item;
    item.header = new QToolButton(this);
    item.header->setObjectName(QStringLiteral("frameBarTitle%1").arg(m_items.size()));
    item.header->setProperty("frameBarTitle", true);
    item.header->setText(caption);
    item.header->setCheckable(true);
    item.header->setAutoRaise(false);
    item.header->setFixedHeight(kTitleHeight);
    item.header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    item.header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    item.holder = new QWidget(this);
    item.holder->setLayout(new QVBoxLayout);
    item.holder->layout()->setContentsMargins(0, 0, 0, 0);
    item.holder->setVisible(false);
    item.factory = std::move(factory);
    const int index = int(m_items.size());
    // Before the stretch and the label strip.
    const int at = m_layout->count() - 2;
    m_layout->insertWidget(at, item.header);
    m_layout->insertWidget(at + 1, item.holder, 0);
    // The lambda captures by value the index the item gets, which is its position once it is
    // appended below.
    connect(item.header, &QToolButton::clicked, this, [this, index] { openItem(index); });
    m_items.append(item);
    return index;
}

void FrameBar::setItemCaption(int index, const QString &caption)
{
    if (index >= 0 && index < m_items.size())
        m_items[index].header->setText(caption);
}

QString FrameBar::itemCaption(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].header->text() : QString();
}

QWidget *FrameBar::frame(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items[index].frame : nullptr;
}

void FrameBar::openItem(int index, bool)
{
    if (index < 0 || index >= m_items.size())
        return;
    Item &item = m_items[index];
    // A factory that returns nullptr leaves frame null, so the factory runs again on the next
    // open.
    if (!item.frame && item.factory) {
        item.frame = item.factory();
        if (item.frame)
            item.holder->layout()->addWidget(item.frame);
    }
    for (int i = 0; i < m_items.size(); ++i) {
        const bool open = i == index;
        m_items[i].holder->setVisible(open);
        // Clicking the already open header toggles it unchecked, and setting it checked here
        // restores it, so only the opened header stays checked.
        m_items[i].header->setChecked(open);
        // Factor 100 against the trailing stretch's factor 1 gives the open holder nearly all the
        // free height.
        m_layout->setStretchFactor(m_items[i].holder, open ? 100 : 0);
    }
    m_open = index;
}

void FrameBar::centreLabel()
{
    m_label->adjustSize();
    // Example: a bar 200 wide with a label 60 wide gives x 70, and a strip 34 high with a label 20
    // high gives y 7.
    m_label->move(width() / 2 - m_label->width() / 2,
                  (m_labelStrip->height() - m_label->height()) / 2);
}

void FrameBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    centreLabel();
}
