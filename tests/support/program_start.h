#pragma once

// The program started in the test's own process through its own start-up
// (the filters, the whole-program minimise, the tidy of the data folder and
// the windows behind the splash), as an organiser starts it. What start-up
// installs is tested through this, never installed again by a test.

class TfrmMain;

namespace vqtest {
// Starts the program once for the test program and shows its main window;
// fails the running test when start-up fails. Later calls give the same
// window.
TfrmMain *startProgram();
// Closes every window start-up made; in cleanupTestCase.
void stopProgram();
} // namespace vqtest
