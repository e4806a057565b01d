#pragma once

// Game files on disk for the direct-sale suites: automatic games made by the
// program's own creation, and small manual games whose cards the test states.

#include "games/game_creation.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TCarte;

namespace salefix {

// An automatic game of `cards` cards (and, for lotto, `sheets` sheets) in the
// games folder, which is created and named in LocaAppCart.
QString automaticGame(const QString &name, GameKind kind, int cards, int sheets = 0);

struct ManualCard {
    QString state; // "E", "Z", "J"...
    QString date;  // Edit: when it was typed in
};
// A manual lotto game: header "M", then the cards as given.
QString manualGame(const QString &name, const QList<ManualCard> &cards);
// A game whose header names no kind.
QString gameWithoutKind(const QString &name);

// Removes every game of the games folder.
void clearGames();
// The base layout models, written into their folders.
void installModels();

QByteArray bytes(const QString &path);
TCarte record(const QString &path, int n);
// The state letters of records first..last.
QString states(const QString &path, int first, int last);

} // namespace salefix
