#pragma once

#include "platform/box_scan_guard.h"

#include <QObject>
#include <QPointer>

class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace draw {

// Keeps a draw window's keyboard in its typed-number field. Whenever the
// window has no other task in hand (a button's action done, a box closed, a
// page shown, a number ended, the window given back) the keyboard goes back
// to the field, or waits on the window itself, where no key starts anything,
// while the field waits for a number's display. Digits typed where no text
// is typed (the grid, a button, a list) go into the field, where the
// organiser sees them, whatever the pauses between them; Enter then draws
// what the field holds. A text field of the window (the banner, the
// interval) keeps the keyboard only when the organiser put it there with
// Tab or a click, or when the window hands it over on purpose.
class TypedNumberKeeper : public QObject {
public:
    TypedNumberKeeper(QWidget *window, QLineEdit *field);
    ~TypedNumberKeeper() override;

    // The keyboard goes back to the field now, unless the organiser is
    // typing in another text field of the window.
    void giveBack();
    // The window hands the keyboard on purpose to one of its controls (a
    // value refused there, to be mended; a list just opened to choose
    // from), which then keeps it as if the organiser had chosen it.
    void handTo(QWidget *control);
    // After the action of each button the window holds now.
    void watchButtons();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QWidget *widget, QKeyEvent *key);
    void focusIn(QWidget *widget, const QFocusEvent *focus);
    void giveBackLater();
    bool inWindow(const QWidget *widget) const;
    bool fieldTakesKeys() const;

    QWidget *m_window;
    QLineEdit *m_field;
    // A text field the organiser put the keyboard in, or a control the
    // window handed it to.
    QPointer<QWidget> m_chosen;
    // The next focus change is the organiser's own Tab.
    bool m_tabTyped = false;
    // A give-back asked for while the keyboard moved waits for the event
    // loop; an organiser's choice made meanwhile cancels it.
    int m_choices = 0;
    // A card's barcode scanned into the field draws nothing; a number's
    // few digits and Enter, typed or scanned, draw it.
    ScanTail m_scan{6};
    // A key handed to the hidden field is on its way.
    bool m_forwarding = false;
    // The field took an Enter, which goes on up to the window.
    bool m_fieldEnter = false;
};

} // namespace draw
