#pragma once

#include <QString>

#include <functional>

// Services that start-up calls and that live in other parts of the program.
// Each is a function that the program installs before the main window is
// created (see installStartupServices()); one left empty is skipped, so the
// start-up steps run in tests without them.
struct StartupServices {
    // Creates the sound database with its first record; false on failure.
    std::function<bool()> createSoundDatabase;
    // Creates the presentation database with its first record.
    std::function<bool()> createPresentationDatabase;
    // Copies the embedded resource `name` into the file `fileName`.
    std::function<bool(const QString &name, const QString &fileName)> writeResource;
};

StartupServices &startupServices();

// Installs the services available in this build (called once by start-up).
void installStartupServices();
