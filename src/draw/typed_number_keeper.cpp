#include "draw/typed_number_keeper.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace draw {

namespace {

bool typesText(const QWidget *widget)
{
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget))
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(widget);
    return combo && combo->isEditable();
}

bool isDigitKey(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return text.size() == 1 && text.at(0).isDigit();
}

bool isEnterKey(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

TypedNumberKeeper::TypedNumberKeeper(QWidget *window, QLineEdit *field)
    : QObject(window), m_window(window), m_field(field)
{
    // On the application: the keys reach it before the widget that has the
    // keyboard, the grid's own filter and the Enter-on-buttons rule.
    qApp->installEventFilter(this);
}

TypedNumberKeeper::~TypedNumberKeeper()
{
    qApp->removeEventFilter(this);
}

bool TypedNumberKeeper::inWindow(const QWidget *widget) const
{
    return widget && widget->window() == m_window;
}

bool TypedNumberKeeper::fieldTakesKeys() const
{
    return m_field->isEnabled() && m_field->isVisibleTo(m_window);
}

void TypedNumberKeeper::giveBack()
{
    // The window's own focus, also while a box of it is over it.
    QWidget *focus = m_window->focusWidget();
    if (m_chosen && focus == m_chosen && m_chosen->isEnabled() && m_chosen->isVisible())
        return; // the organiser is at work there
    m_chosen = nullptr;
    if (fieldTakesKeys()) {
        m_field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The field waits for a number's display: the keyboard waits on the
    // window, never on a button that Enter would press.
    if (focus != m_window && (!focus || !typesText(focus) || !focus->isEnabled()))
        m_window->setFocus(Qt::OtherFocusReason);
}

void TypedNumberKeeper::handTo(QWidget *control)
{
    ++m_choices;
    m_chosen = control;
    control->setFocus(Qt::OtherFocusReason);
}

void TypedNumberKeeper::watchButtons()
{
    for (QAbstractButton *button : m_window->findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::clicked, this, [this] { giveBack(); });
}

void TypedNumberKeeper::giveBackLater()
{
    const int choices = m_choices;
    QMetaObject::invokeMethod(
        this,
        [this, choices] {
            if (choices == m_choices)
                giveBack();
        },
        Qt::QueuedConnection);
}

bool TypedNumberKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!inWindow(widget))
        return false;
    if (event->type() == QEvent::FocusIn) {
        focusIn(widget, static_cast<QFocusEvent *>(event));
        return false;
    }
    if (widget == m_window && m_fieldEnter && isEnterKey(*static_cast<QKeyEvent *>(event))) {
        // The field's own Enter, which it passes up: its number's display
        // may have put the keyboard on the window meanwhile.
        m_fieldEnter = false;
        return false;
    }
    // Each key once, as the widget with the keyboard receives it.
    if (!widget->hasFocus())
        return false;
    return keyPress(widget, static_cast<QKeyEvent *>(event));
}

bool TypedNumberKeeper::keyPress(QWidget *widget, QKeyEvent *key)
{
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        m_tabTyped = true;
        return false;
    }
    if (widget == m_field) {
        if (m_scan.endsScan(*key)) {
            m_field->clear();
            return true;
        }
        m_fieldEnter = isEnterKey(*key);
        return false;
    }
    if (widget == m_window && !m_forwarding && m_field->isEnabled()
        && !m_field->isVisibleTo(m_window)
        && (isDigitKey(*key) || isEnterKey(*key) || key->key() == Qt::Key_Backspace)) {
        // The number alone fills the window a while, the field out of sight:
        // what is typed still goes into it, and its Enter too.
        if (m_scan.endsScan(*key)) {
            m_field->clear();
            return true;
        }
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        // The field leaves its Enter to its parents, up to the window: once.
        m_forwarding = true;
        QCoreApplication::sendEvent(m_field, &copy);
        m_forwarding = false;
        return true;
    }
    if (!isDigitKey(*key) || typesText(widget))
        return false;
    // A digit where no text is typed: into the field, as if typed there.
    if (fieldTakesKeys()) {
        m_field->setFocus(Qt::OtherFocusReason);
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       ushort(key->count()));
        QCoreApplication::sendEvent(m_field, &copy);
    }
    return true; // never a search of the grid, nor a button's shortcut
}

void TypedNumberKeeper::focusIn(QWidget *widget, const QFocusEvent *focus)
{
    const bool tabbed = m_tabTyped;
    m_tabTyped = false;
    if (widget == m_field) {
        m_chosen = nullptr;
        return;
    }
    const Qt::FocusReason reason = focus->reason();
    if (widget == m_window && reason != Qt::ActiveWindowFocusReason)
        return; // where the keyboard waits
    const bool organiser =
        reason == Qt::MouseFocusReason
        || (tabbed && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason));
    if (organiser) {
        ++m_choices;
        m_chosen = typesText(widget) ? widget : nullptr;
        return;
    }
    if (widget == m_chosen)
        return; // back to the text field the organiser chose
    // Qt's own move (a button that disabled itself hands the keyboard to
    // the next control), a page or a popup that closed, the window given
    // back: the keyboard goes home once the move is done.
    giveBackLater();
}

} // namespace draw
