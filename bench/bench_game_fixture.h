#pragma once

#include "games/card_record.h"
#include "games/game_creation.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/random_source.h"

#include <QDir>
#include <QFile>

// A full automatic lotto game "Banc.dat" in the games folder (fixed seed and
// date), with the state of every card but the last `keepAtEnd` set to
// `state`. Returns the file's bytes, so a benchmark can put the game back
// between runs; empty when the game could not be made.
inline QByteArray makeBenchLottoGame(QString &path, QStringView state, qint64 keepAtEnd = 0)
{
    QDir().mkpath(gamesFolder());
    path = gameFilePath(QStringLiteral("Banc.dat"));
    CreationSettings settings;
    settings.date = QDate(2024, 6, 21);
    SeededRandomSource random(7);
    if (!createAutomaticGame(path, settings, random).ok)
        return {};
    GameFile file(path);
    if (!file.open(GameFile::Mode::ReadWrite))
        return {};
    for (qint64 n = 1; n < file.recordCount() - keepAtEnd; ++n) {
        TCarte card = *file.read(n);
        card.setText(TCarte::EtatCarte, state);
        file.write(n, card);
    }
    file.close();
    QFile bytes(path);
    return bytes.open(QIODevice::ReadOnly) ? bytes.readAll() : QByteArray();
}
