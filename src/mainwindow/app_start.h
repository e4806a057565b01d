#pragma once

// Runs the whole program: single instance, application object, windows and
// the message loop. Gives the process exit code.
int runApplication(int argc, char **argv);
