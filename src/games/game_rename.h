#pragma once

#include <QString>

#include <functional>

// Renames a game: its file in the games folder and, when it has one, its
// partner-logo INI file, which follows by the one naming rule of
// partner_logo_file.h. Files are moved, never copied, and a move never
// replaces a file.
namespace gamerename {

enum class Outcome {
    Renamed,
    EmptyName,     // the cleaned new name is empty
    NoGamesFolder, // the games folder does not exist
    OldMissing,    // no file for the game to rename
    NameTaken,     // a file already has the new name (the game's own included)
    BadName,       // a name that would leave the folder
    MoveFailed,    // the game file could not be moved; nothing changed
};

struct Result {
    Outcome outcome = Outcome::MoveFailed;
    QString newPath;         // the game's file after the rename
    QString reason;          // MoveFailed: why
    bool logoStayed = false; // renamed, but the logo file could not follow
    QString logoReason;

    bool renamed() const { return outcome == Outcome::Renamed; }
};

// The game file of a typed name: folder + "/" + cleaned name + ".dat".
QString newGamePath(const QString &gamesFolder, const QString &typedName);

// Moves a file without replacing one; false with the reason when it can't.
using Mover = std::function<bool(const QString &from, const QString &to, QString *reason)>;
bool moveFile(const QString &from, const QString &to, QString *reason);

// Renames the game `oldName` (its file name without ".dat") to the cleaned
// `typedName`, checking in this order: empty name, games folder, old file,
// new name free. `move` moves each file (tests refuse a move with it).
Result renameGame(const QString &gamesFolder, const QString &logoFolder, const QString &oldName,
                  const QString &typedName, const Mover &move = moveFile);

} // namespace gamerename
