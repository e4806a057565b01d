#pragma once

#include "platform/box_scan_guard.h"

#include <QObject>
#include <QPointer>

class QWidget;

// Enter on a push button that has the keyboard presses it, as the space bar
// does, in every window. The program's buttons are no auto-default buttons,
// so that Enter in a field fires none of them; without this, Tab reaches a
// button that Enter then ignores. The Enter that ends a barcode scan (a digit
// just before it) presses no button, auto-default ones included.
class ButtonEnterKeys : public QObject {
public:
    using QObject::QObject;

    static constexpr int kScanEnterMs = ScanTail::kScanEnterMs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScanTail m_tail;
};

// Installed once on the application at start-up.
void installButtonEnterKeys();

// A button that deletes, blocks or writes hands the keyboard back to the
// list or field it acts on once it is done, whatever came of it (done,
// refused, "Non" or cancelled): left on the button, the next Enter would
// press it again, and its question would take "Oui". Declared first in the
// button's handler; `to` names another place on the way out. A place that
// is hidden or shut by then keeps nothing from it.
class KeyboardBack {
public:
    explicit KeyboardBack(QWidget *target) : m_target(target) {}
    ~KeyboardBack();
    KeyboardBack(const KeyboardBack &) = delete;
    KeyboardBack &operator=(const KeyboardBack &) = delete;

    void to(QWidget *target) { m_target = target; }

private:
    QPointer<QWidget> m_target;
};

// A window, or a part of one, disabled while its work runs, so that nothing
// is started twice, and enabled again after. Disabling takes the keyboard
// from the widget that had it, and Qt would then give it to the first
// control of the window: it goes back to that widget. One already disabled
// is left as it is.
class DisabledWhileWorking {
public:
    explicit DisabledWhileWorking(QWidget *widget);
    ~DisabledWhileWorking();
    DisabledWhileWorking(const DisabledWhileWorking &) = delete;
    DisabledWhileWorking &operator=(const DisabledWhileWorking &) = delete;

private:
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_keyboard;
};
