#include "games/barcode_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

BarcodeKeyFilter::BarcodeKeyFilter(CharHandler handler, QWidget *owner, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_owner(owner)
{
    Q_ASSERT(owner);
    if (qApp)
        qApp->installEventFilter(this);
}

BarcodeKeyFilter::~BarcodeKeyFilter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool BarcodeKeyFilter::ownerInFront() const
{
    if (!m_owner)
        return false;
    // The owner is itself the active modal widget when it was opened
    // modally: only a window above it takes its keys away.
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == m_owner->window();
}

bool BarcodeKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_paused || !m_handler)
        return false;
    // A key event that its receiver ignores travels on to the parents and
    // passes here again: only its first receiver counts.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus ? widget != focus : !widget->isWindow())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (text.size() == 1 && text[0].unicode() >= 32 && ownerInFront())
        m_handler(text[0]);
    return false;
}
