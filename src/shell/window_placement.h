#pragma once

class QWidget;

// Centres `window` on the main window: the outermost of the windows it stands
// on. A window with no parent stays where it is.
void centreOnMainWindow(QWidget *window);
