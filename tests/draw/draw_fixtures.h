#pragma once

// Card lines for the draw tests, and a slow reference of the winner rules that
// works on the text of the lines, as the rules are written.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <array>
#include <set>

namespace fixtures {

// Lotto card: three rows of five numbers; each number goes into its column
// (1-9 in the first, 10-19 in the second, ..., 80-90 in the ninth).
inline QString lottoLine(int card, const std::array<std::array<int, 5>, 3> &rows)
{
    QString grid[9][3];
    for (auto &column : grid)
        for (auto &cell : column)
            cell = QStringLiteral("00");
    for (int r = 0; r < 3; ++r)
        for (int n : rows[r])
            grid[qMin(n / 10, 8)][r] = QString::number(n).rightJustified(2, u'0');
    QString line = QString::number(card).rightJustified(5, u'0');
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 3; ++r)
            line += u',' + grid[c][r];
    return line;
}

// Bingo card whose column c, row r holds 15c + r + 1 + offset (offset 0-10),
// with the free centre.
inline QString bingoLine(int card, int offset = 0)
{
    QString line = QString::number(card).rightJustified(5, u'0');
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            line += u','
                    + (c == 2 && r == 2
                           ? QStringLiteral("ZZ")
                           : QString::number(15 * c + r + 1 + offset).rightJustified(2, u'0'));
    return line;
}

// The number at column c, row r of bingoLine(.., offset).
inline int bingoNumber(int c, int r, int offset = 0)
{
    return 15 * c + r + 1 + offset;
}

// A mask with "B" at the given (column, row) cells.
inline QString mask(std::initializer_list<std::pair<int, int>> cells)
{
    QStringList letters(25, QStringLiteral("W"));
    for (auto [c, r] : cells)
        letters[c * 5 + r] = QStringLiteral("B");
    return letters.join(u',');
}

// Random lotto cards of five numbers a row in distinct columns.
inline QStringList randomLottoCards(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList lines;
    for (int card = 1; card <= count; ++card) {
        std::array<std::array<int, 5>, 3> rows{};
        std::set<int> used;
        for (auto &row : rows) {
            std::set<int> columns;
            while (columns.size() < 5)
                columns.insert(random.bounded(9));
            int i = 0;
            for (int c : columns) {
                const int low = c == 0 ? 1 : 10 * c, high = c == 8 ? 90 : 10 * c + 9;
                int n;
                do
                    n = random.bounded(low, high + 1);
                while (used.count(n));
                used.insert(n);
                row[i++] = n;
            }
        }
        lines.append(lottoLine(card, rows));
    }
    return lines;
}

inline QStringList randomBingoCards(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList lines;
    for (int card = 1; card <= count; ++card) {
        QString line = QString::number(card).rightJustified(5, u'0');
        for (int c = 0; c < 5; ++c) {
            std::set<int> column;
            while (column.size() < 5)
                column.insert(15 * c + random.bounded(1, 16));
            int r = 0;
            for (int n : column) {
                line += u','
                        + (c == 2 && r == 2 ? QStringLiteral("ZZ")
                                            : QString::number(n).rightJustified(2, u'0'));
                ++r;
            }
        }
        lines.append(line);
    }
    return lines;
}

// --- Reference: the rules on the text of the lines --------------------------

// Marks a line as the rules say: each cell (never the card number) whose
// number is drawn reads "VV".
inline QString referenceMark(const QString &line, const std::set<int> &drawn, bool bingo)
{
    QStringList items = line.split(u',');
    for (int k = 1; k < items.size(); ++k) {
        if (bingo && k == 13)
            continue;
        bool ok = false;
        const int n = items[k].size() == 2 ? items[k].toInt(&ok) : 0;
        if (ok && drawn.count(n))
            items[k] = QStringLiteral("VV");
    }
    return items.join(u',');
}

struct ReferenceLists {
    QStringList TLG, TLGU, DL, DLU, SLL, SLU;
};

// Counts "VV" cells per row in the marked lines and ranks each card.
inline ReferenceLists referenceLotto(const QStringList &markedLines)
{
    ReferenceLists out;
    for (const QString &line : markedLines) {
        const QStringList items = line.split(u',');
        int rows[3] = {0, 0, 0};
        for (int k = 1; k < items.size() && k <= 27; ++k)
            if (items[k] == QLatin1String("VV"))
                ++rows[(k - 1) % 3];
        const int total = rows[0] + rows[1] + rows[2];
        const int pairs[3] = {rows[0] + rows[1], rows[1] + rows[2], rows[0] + rows[2]};
        const auto any = [](const int *v, int n, int value) {
            for (int i = 0; i < n; ++i)
                if (v[i] == value)
                    return true;
            return false;
        };
        const QString number = items[0];
        if (total == 15)
            out.TLG << number;
        else if (total == 14)
            out.TLGU << number;
        else if (any(pairs, 3, 10))
            out.DL << number;
        else if (any(pairs, 3, 9))
            out.DLU << number;
        else if (any(rows, 3, 5))
            out.SLL << number;
        else if (any(rows, 3, 4))
            out.SLU << number;
    }
    return out;
}

} // namespace fixtures
