#pragma once

#include <QString>

class TfrmMain;

// Runs the whole program: single instance, application object, windows and
// the message loop. Gives the process exit code.
int runApplication(int argc, char **argv);

// The program's name, which boxes take as their title. It is no display
// name: on X11 Qt appends a display name to every window title, and the
// windows keep their own bare captions.
void setProgramNames();

// What start-up does between the application object and the message loop:
// the program-wide filters (Enter on buttons, the whole-program minimise),
// the tidy of the data folder, then every window behind the splash, and the
// main window shown. Gives the main window, or null with the reason in
// `failure`.
TfrmMain *startProgram(QString *failure = nullptr);

// True while what start-up leaves to the message loop still runs: the sweep
// of the folders the program saves to outside its data folder.
bool saveFoldersSweepRunning();
