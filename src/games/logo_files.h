#pragma once

#include <QString>

// The partner-logo file of a game: the game's file name with every ".dat"
// (any case) turned into ".ini" ("Soirée.DAT" gives "Soirée.ini"). Every
// window that opens, moves or renames a game's logo file names it here.
QString logoFileName(const QString &gameFileName);
