#include "shell/main/window_registry.h"

// Each subsystem adds its windows here as they are built, by class name:
//     windowregistry::registerWindow("TfrmEchange", [] { return new TfrmEchange; });
// The main window itself is created by start-up.
void registerProgramWindows() {}
