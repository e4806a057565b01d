#include "games/barcode_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <utility>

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

void BarcodeKeyFilter::sweepFields(std::function<void(QLineEdit *)> restored)
{
    m_sweeping = true;
    m_restored = std::move(restored);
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

namespace {
bool isDigitKey(const QKeyEvent &key)
{
    const QString text = key.text();
    return text.size() == 1 && text.at(0).isDigit();
}

bool isEnterKey(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}
} // namespace

void BarcodeKeyFilter::restoreField()
{
    QLineEdit *field = m_field;
    m_field = nullptr;
    if (!field)
        return;
    field->setText(m_fieldText);
    field->setCursorPosition(m_fieldCursor);
    if (!field->hasFocus() && field->isVisible() && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
    if (m_restored)
        m_restored(field);
}

void BarcodeKeyFilter::takeScan()
{
    if (!m_sweeping || !m_passingKey)
        return;
    // At once: the window's answer to the scan may write into this field.
    m_scanTaken = true;
    restoreField();
}

bool BarcodeKeyFilter::sweepKey(QWidget *receiver, const QKeyEvent &key)
{
    const bool digit = isDigitKey(key);
    if (m_droppingTail) {
        // The check digit and the Enter that follow a recognised scan.
        const bool closeBehind = m_sinceTailKey.elapsed() < ScanTail::kScanEnterMs;
        if (closeBehind && digit) {
            m_sinceTailKey.start();
            return true;
        }
        m_droppingTail = false;
        if (closeBehind && isEnterKey(key))
            return true;
    }
    const bool scanEnds = m_run.endsScan(key);
    if (digit && m_run.runDigits() == 1) {
        // The first digit of a run: the field as it was before.
        m_field = qobject_cast<QLineEdit *>(receiver);
        if (m_field) {
            m_fieldText = m_field->text();
            m_fieldCursor = m_field->cursorPosition();
        }
    }
    if (scanEnds) {
        restoreField();
        return true;
    }
    return false;
}

bool BarcodeKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_paused)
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
    if (m_sweeping && m_owner && widget->window() == m_owner->window() && sweepKey(widget, *key))
        return true;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    if (!m_handler || text.size() != 1 || text[0].unicode() < 32 || !ownerInFront())
        return false;
    m_passingKey = true;
    m_scanTaken = false;
    m_handler(text[0]);
    m_passingKey = false;
    if (!std::exchange(m_scanTaken, false))
        return false;
    // The key that completed the scan goes nowhere, nor does the rest of it.
    m_run = ScanTail(kScanDigits);
    m_droppingTail = true;
    m_sinceTailKey.start();
    return true;
}
