/*
 * Converts between grid tags, cell numbers and the comma-separated B/W mask text, counts
 * substrings, and builds the editor's sorted list of patterns. maskCells reads back what
 * SortChaine writes, and listedPatterns works on the records that readPatternFile returns.
 */
#include "draw/pattern_masks.h"

#include <algorithm>

namespace patterns {

int cellOfTag(int tag)
{
    // Tag 34 splits into column 3 and row 4, giving cell 5 × 2 + 4 = 14. Tag 60 has row 0 and
    // gives 0.
    const int column = tag / 10, row = tag % 10;
    if (column < 1 || column > 5 || row < 1 || row > 5)
        return 0;
    return 5 * (column - 1) + row;
}

int tagOfCell(int k)
{
    // This is the inverse of cellOfTag on 1 to 25. For cell 14, (13) div 5 + 1 = 3 and 13 mod 5 +
    // 1 = 4, which gives tag 34.
    return 10 * ((k - 1) / 5 + 1) + (k - 1) % 5 + 1;
}

QString SortChaine(const PatternCells &cells)
{
    QStringList letters;
    for (bool black : cells)
        letters << (black ? QStringLiteral("B") : QStringLiteral("W"));
    return letters.join(u',');
}

std::optional<PatternCells> maskCells(const QString &mask)
{
    const QStringList letters = mask.split(u',');
    if (letters.size() != 25)
        return std::nullopt;
    PatternCells cells{};
    for (int i = 0; i < 25; ++i) {
        // Spaces around a letter are tolerated. Any letter other than B or W rejects the whole
        // mask, as does a count other than 25.
        const QString letter = letters.at(i).trimmed();
        if (letter == QLatin1String("B"))
            cells[i] = true;
        else if (letter != QLatin1String("W"))
            return std::nullopt;
    }
    return cells;
}

int Compte(const QString &SubStr, const QString &s)
{
    if (SubStr.isEmpty())
        return 0;
    int count = 0;
    // Because each new search starts one character after the previous hit, overlapping matches
    // count: "BB" occurs twice in "BBB".
    for (qsizetype at = s.indexOf(SubStr); at >= 0; at = s.indexOf(SubStr, at + 1))
        ++count;
    return count;
}

bool makesPattern(const PatternCells &cells)
{
    for (int k = 1; k <= 25; ++k)
        if (cells[k - 1] && k != kFreeCentre)
            return true;
    return false;
}

QList<PatternRow> listedPatterns(const QList<TMasque> &records)
{
    QList<PatternRow> rows;
    for (const TMasque &m : records)
        if (!m.IHide)
            rows << PatternRow{m.Nom, m.IdMasque, m.NumEnrg};
    // The stable sort keeps file order among patterns with the same name.
    std::stable_sort(rows.begin(), rows.end(), [](const PatternRow &a, const PatternRow &b) {
        return QString::localeAwareCompare(a.Nom, b.Nom) < 0;
    });
    return rows;
}

} // namespace patterns
