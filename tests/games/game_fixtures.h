#pragma once

#include "games/card_record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Small game files for the suites: a header and a few cards.
namespace fixtures {

// A header as the creators write it: "00000," line, capacity, kind, mark.
TCarte header(const QString &capacity, const QString &dispC = {},
              const QString &tel = QStringLiteral("A"));
TCarte card(int number);

// Writes the records as a file; true when written.
bool writeRecords(const QString &path, const QList<TCarte> &records);
// A lotto manual game of the older form (cards added at the end, no number
// typed): a header and three issued cards; true when written.
bool writeOlderManualGame(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);

// A valid lotto card, row by row as the entry window lays its cells ("00"
// for an empty cell).
QStringList lottoCard();
// Record n of a game file; an empty record when it can't be read.
TCarte recordAt(const QString &path, int n);

// The games folder of the sandbox, created.
QString makeGamesFolder();

} // namespace fixtures
