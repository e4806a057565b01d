#include "platform/box_scan_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

BoxScanGuard::BoxScanGuard(QWidget *box) : QObject(box), m_box(box)
{
    // On the application: the buttons a box adds later are watched too.
    qApp->installEventFilter(this);
}

BoxScanGuard::~BoxScanGuard()
{
    qApp->removeEventFilter(this);
}

bool ScanTail::endsScan(const QKeyEvent &key)
{
    const bool closeBehind = m_sinceDigit.isValid() && m_sinceDigit.elapsed() < kScanEnterMs;
    const QString text = key.text();
    if (text.size() == 1 && text.at(0).isDigit()) {
        m_digits = closeBehind ? m_digits + 1 : 1;
        m_sinceDigit.start();
        return false;
    }
    const bool scan = closeBehind && m_digits >= m_minDigits;
    m_sinceDigit.invalidate();
    m_digits = 0;
    return scan && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

bool BoxScanGuard::dropsKey(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    // A digit is dropped; so is the Enter that ends a scan.
    return m_tail.endsScan(key) || digit;
}

bool BoxScanGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_box)
        return false;
    // A key its receiver ignores travels on to the parents and passes here
    // again; a digit never does (it is dropped) and an Enter counts once.
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_box)
        return false;
    return dropsKey(*static_cast<QKeyEvent *>(event));
}
