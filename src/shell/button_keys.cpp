#include "shell/button_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

bool ButtonEnterKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Each key once, as the widget with the keyboard receives it (not again
    // as it travels to the parents, nor as the window passes it on).
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->hasFocus())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool scanned = m_tail.endsScan(*key);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *button = qobject_cast<QPushButton *>(widget);
    if (!button || !button->isEnabled())
        return false;
    if (scanned)
        return true; // a scanner's Enter presses no button
    // An auto-default or default button takes Enter itself.
    if (button->autoDefault() || button->isDefault())
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true;
}

void installButtonEnterKeys()
{
    static ButtonEnterKeys *keys = nullptr;
    if (keys)
        return;
    keys = new ButtonEnterKeys(qApp);
    qApp->installEventFilter(keys);
}

KeyboardBack::~KeyboardBack()
{
    QWidget *target = m_target;
    if (!target || !target->isVisible() || !target->isEnabled())
        return;
    // Given while a box is still closing, the keyboard waits in the window
    // until it is active again.
    target->setFocus(Qt::OtherFocusReason);
    // What the field holds is typed over, not added to.
    if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->selectAll();
}

DisabledWhileWorking::DisabledWhileWorking(QWidget *widget)
{
    if (!widget || !widget->isEnabled())
        return;
    m_widget = widget;
    QWidget *keyboard = widget->window()->focusWidget();
    if (keyboard && (keyboard == widget || widget->isAncestorOf(keyboard)))
        m_keyboard = keyboard;
    widget->setEnabled(false);
}

DisabledWhileWorking::~DisabledWhileWorking()
{
    if (!m_widget)
        return;
    m_widget->setEnabled(true);
    QWidget *keyboard = m_keyboard;
    if (keyboard && keyboard->isVisible() && keyboard->isEnabled()
        && keyboard->window()->focusWidget() != keyboard)
        keyboard->setFocus(Qt::OtherFocusReason);
}
