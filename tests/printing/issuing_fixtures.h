#pragma once

#include "games/card_record.h"
#include "games/game_creation.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Games and models for the issuing suites, in the sandbox's data folder.
namespace issuefix {

// An automatic game `name` (".dat" included) of `cards` cards and `sheets`
// lotto sheets; the file is replaced when it exists. Returns its path.
QString automaticGame(const QString &name, GameKind kind, int cards = 1200, int sheets = 0);
// A manual game's header and two cards.
QString manualGame(const QString &name);
// The built-in base models in their folders, and the picture folder.
void installModels();
// Removes every game of the games folder.
void clearGames();

QByteArray bytes(const QString &path);
// The cards of the game at `path` marked issued ("E").
int issuedCount(const QString &path);

// A game file `name` in the games folder made of `records` as given (record 0
// the header). Returns its path.
QString gameOf(const QString &name, const QList<TCarte> &records);
// A record: card line, state, issue date and holder's name.
TCarte card(const QString &line, const QString &state, const QString &date = {},
            const QString &name = {});

} // namespace issuefix
