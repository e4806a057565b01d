#pragma once

#include "games/game_creation.h"

#include <QByteArray>
#include <QString>

// Games and models for the issuing suites, in the sandbox's data folder.
namespace issuefix {

// An automatic game `name` (".dat" included) of `cards` cards, no sheets;
// the file is replaced when it exists. Returns its path.
QString automaticGame(const QString &name, GameKind kind, int cards = 1200);
// A manual game's header and two cards.
QString manualGame(const QString &name);
// The built-in base models in their folders, and the picture folder.
void installModels();
// Removes every game of the games folder.
void clearGames();

QByteArray bytes(const QString &path);

} // namespace issuefix
