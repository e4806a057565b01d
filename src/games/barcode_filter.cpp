#include "games/barcode_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

BarcodeKeyFilter::BarcodeKeyFilter(CharHandler handler, QWidget *owner, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_owner(owner), m_hasOwner(owner != nullptr)
{
    if (qApp)
        qApp->installEventFilter(this);
}

BarcodeKeyFilter::~BarcodeKeyFilter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool BarcodeKeyFilter::boxAboveOwner() const
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    return !m_hasOwner || !m_owner || modal != m_owner->window();
}

bool BarcodeKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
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
    const bool digit = text.size() == 1 && text[0].isDigit();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;

    if (!m_paused && (digit || enter) && boxAboveOwner()) {
        const bool scanEnter =
            enter && m_sinceDigit.isValid() && m_sinceDigit.elapsed() < kScanEnterMs;
        if (digit || scanEnter) {
            if (digit)
                m_sinceDigit.start();
            else
                m_sinceDigit.invalidate();
            QApplication::beep();
            return true;
        }
        return false;
    }
    if (digit)
        m_sinceDigit.start();
    else if (enter)
        m_sinceDigit.invalidate();
    if (m_paused || !m_handler)
        return false;
    if (text.size() == 1 && text[0].unicode() >= 32)
        m_handler(text[0]);
    return false;
}
