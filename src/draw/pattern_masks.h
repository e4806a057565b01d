#pragma once

#include "draw/pattern_file.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The 5 by 5 cells of a winning pattern and the mask text they make. Cell k
// (1 to 25) follows the bingo card line: column (k - 1) div 5 + 1, row
// (k - 1) mod 5 + 1.
namespace patterns {

using PatternCells = std::array<bool, 25>; // [k - 1]: true for a black cell

inline constexpr int kFreeCentre = 13;

// The cell of a tag 10 x column + row (11 to 55), 0 for another tag.
int cellOfTag(int tag);
int tagOfCell(int k);

// `SortChaine`: "B" or "W" for every cell, joined by ",".
QString SortChaine(const PatternCells &cells);
// The cells of a stored mask; nothing for a malformed one.
std::optional<PatternCells> maskCells(const QString &mask);
// `Compte`: occurrences of `SubStr` in `s`, each search one character after
// the previous hit.
int Compte(const QString &SubStr, const QString &s);
// The cells make a pattern: a black cell besides the free centre, which every
// card holds and the draw skips (a centre-only pattern would be won by every
// card at the first number).
bool makesPattern(const PatternCells &cells);

// The rows of the editor's list: the patterns not deleted, by name.
struct PatternRow {
    QString Nom;
    QString IdMasque;
    int NumEnrg = 0;
};
QList<PatternRow> listedPatterns(const QList<TMasque> &records);

} // namespace patterns
