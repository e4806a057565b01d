#pragma once

// Game files on disk for the direct-sale suites: automatic games made by the
// program's own creation, and small manual games whose cards the test states.

#include "games/game_creation.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QLineEdit;
class QWidget;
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

// A scan into a text field, as it happens at the door: the person clicks
// the field, selects what it holds and types `typed` at a person's pace;
// after a pause a scanner types `code` and Enter; after another pause the
// person types `next`.
struct ScanInField {
    QString afterScan;    // the field's text right after the scan
    QWidget *keyboard;    // what had the keyboard then
    QString afterNextKey; // the field's text once `next` was typed
};
ScanInField scanIntoField(QLineEdit *field, const QString &typed, const QString &code,
                          const QString &next);

} // namespace salefix
