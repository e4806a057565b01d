#pragma once

// 10,000 lotto and bingo card lines for the draw benchmarks, the same on every run.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <set>

namespace bench_draw_cards {

constexpr int kCards = 10000;

inline QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

inline QStringList lottoCards()
{
    QRandomGenerator random(1);
    QStringList lines;
    for (int card = 1; card <= kCards; ++card) {
        QString grid[9][3];
        std::set<int> used;
        for (int r = 0; r < 3; ++r) {
            std::set<int> columns;
            while (columns.size() < 5)
                columns.insert(random.bounded(9));
            for (int c = 0; c < 9; ++c)
                grid[c][r] = QStringLiteral("00");
            for (int c : columns) {
                const int low = c == 0 ? 1 : 10 * c, high = c == 8 ? 90 : 10 * c + 9;
                int n;
                do
                    n = random.bounded(low, high + 1);
                while (used.count(n));
                used.insert(n);
                grid[c][r] = twoDigits(n);
            }
        }
        QString line = QString::number(card).rightJustified(5, u'0');
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 3; ++r)
                line += u',' + grid[c][r];
        lines << line;
    }
    return lines;
}

inline QStringList bingoCards()
{
    QRandomGenerator random(2);
    QStringList lines;
    for (int card = 1; card <= kCards; ++card) {
        QString line = QString::number(card).rightJustified(5, u'0');
        for (int c = 0; c < 5; ++c) {
            std::set<int> column;
            while (column.size() < 5)
                column.insert(15 * c + random.bounded(1, 16));
            int r = 0;
            for (int n : column) {
                line += u',' + (c == 2 && r == 2 ? QStringLiteral("ZZ") : twoDigits(n));
                ++r;
            }
        }
        lines << line;
    }
    return lines;
}

} // namespace bench_draw_cards
