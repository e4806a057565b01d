#pragma once

// What keeps the keyboard with the window the X server gives it to when a
// short-lived window (the progress window) comes and goes, on X11; nothing
// elsewhere.
//
// Qt asks the window manager to activate a modal window once it is mapped,
// and takes back its own request as an activation of that window: when the
// window is already hidden by then, Qt makes the hidden window its focus
// window while the X server leaves the keyboard on the window below, and no
// focus event ever comes to mend it. Every key typed is then lost.
namespace keyboard_handback {

// Drops such late activations of windows Qt has hidden. Idempotent.
void install();

// When Qt's focus window is hidden (or none) while the X server has the
// keyboard on a shown window of the program, tells Qt so, as the focus
// event the window manager sent would have.
void giveBackToFocusedWindow();

} // namespace keyboard_handback
