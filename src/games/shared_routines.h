#pragma once

#include <QString>

// Every typed name that becomes a file name (games, layout models, posters,
// raffles, player bases) is cleaned by this one routine: each of
// / \ : * ? " < > [ ] | becomes "-". Nothing else changes; the length stays.
QString TraiteNomFic(const QString &nomFic);

// `Source` left-padded with "0" to `Len` characters; never cut.
QString AddLeadingZeros(const QString &Source, int Len);

// True when `name` names a file directly inside a folder: not empty, not "."
// or "..", and without a path separator or a NUL. Names taken from the user
// are checked with it before they are joined to a folder.
bool isPlainFileName(const QString &name);
