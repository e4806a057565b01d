#pragma once

#include <QString>

// Known folders and files beside the program.

enum class SpecialFolder { LocalAppData };

// The current path of a known folder, without trailing separator; the empty
// text on failure. The local application-data folder is the XDG data home,
// created with its parents when missing.
QString GetSpecialFolderPath(SpecialFolder folder = SpecialFolder::LocalAppData);

// The folder that holds the files living beside the program (voices, sounds,
// balls, fonts, dialog-language files, help). VELQUARTO_PROGRAM_DIR overrides
// it, which the tests use.
QString programDir();
void setProgramDirOverride(const QString &dir);

// Moves one file to the desktop's trash. True when it worked; a missing file
// answers false. Nothing is shown: callers decide what to report.
bool DeleteFileToRecycleBin(const QString &fileName);
