#pragma once

// Runs the whole program: single instance, application object, windows and
// the message loop. Gives the process exit code.
int runApplication(int argc, char **argv);

// The program's name, which boxes take as their title. It is no display
// name: on X11 Qt appends a display name to every window title, and the
// windows keep their own bare captions.
void setProgramNames();
