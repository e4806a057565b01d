#include "games/barcode_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

BarcodeKeyFilter::BarcodeKeyFilter(CharHandler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler))
{
    if (qApp)
        qApp->installEventFilter(this);
}

BarcodeKeyFilter::~BarcodeKeyFilter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool BarcodeKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (m_paused || event->type() != QEvent::KeyPress || !m_handler)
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
    if (text.size() == 1 && text[0].unicode() >= 32)
        m_handler(text[0]);
    return false;
}
