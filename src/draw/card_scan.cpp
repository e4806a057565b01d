/*
 * Ranks lotto and bingo cards against the drawn numbers, and marks the drawn numbers in a card
 * line. CardTable::load parses every card line once into number sets: three row sets for lotto, or
 * the whole card plus one set per in-play pattern for bingo. load must run before classify, which
 * counts each set against the drawn set and appends card indexes to the winner lists. markedLine
 * works on one line alone. PatternMask::parse turns a 25-letter B/W mask into the form load takes.
 */
#include "draw/card_scan.h"

namespace draw {

LottoRank classifyLotto(int row1, int row2, int row3)
{
    const int total = row1 + row2 + row3;
    // Ranks are checked from best to worst, so each card gets exactly one rank. For example, rows
    // 5, 5, 3 total 13, so neither total rank applies; p12 = 10 then gives DL.
    if (total == 15)
        return LottoRank::TLG;
    if (total == 14)
        return LottoRank::TLGU;
    const int p12 = row1 + row2, p23 = row2 + row3, p13 = row1 + row3;
    if (p12 == 10 || p23 == 10 || p13 == 10)
        return LottoRank::DL;
    if (p12 == 9 || p23 == 9 || p13 == 9)
        return LottoRank::DLU;
    if (row1 == 5 || row2 == 5 || row3 == 5)
        return LottoRank::SLL;
    if (row1 == 4 || row2 == 4 || row3 == 4)
        return LottoRank::SLU;
    return LottoRank::None;
}

BingoRank classifyBingo(int drawnCells)
{
    if (drawnCells == 24)
        return BingoRank::TLG;
    if (drawnCells == 23)
        return BingoRank::TLGU;
    return BingoRank::None;
}

PatternMask PatternMask::parse(const QString &mask)
{
    PatternMask result;
    const QStringList letters = mask.split(u',');
    // Anything other than exactly 25 entries returns the mask as default-constructed.
    if (letters.size() != 25)
        return result;
    bool anyCell = false;
    for (int i = 0; i < 25; ++i) {
        const QString letter = letters[i].trimmed();
        if (letter == QLatin1String("B"))
            result.black[i] = true;
        else if (letter != QLatin1String("W"))
            return PatternMask{};
        // The bingo centre cell does not count: a mask whose only B is the centre is not in play,
        // and its cells are cleared.
        if (result.black[i] && i + 1 != kBingoCentreCell)
            anyCell = true;
    }
    result.inPlay = anyCell;
    if (!anyCell)
        result.black = {};
    return result;
}

namespace {

// Calls `cell(k, text)` for items 1..count of a card line; returns item 0.
template <typename F> QStringView forEachCell(const QString &line, int count, F &&cell)
{
    const QStringView all(line);
    qsizetype start = 0;
    qsizetype comma = all.indexOf(u',');
    // Text before the first comma is the card number. A line without any comma is all number, and
    // cell is never called.
    const QStringView number = comma < 0 ? all : all.left(comma);
    // Stops after count items or at the last item, whichever comes first; items past count are
    // ignored.
    for (int k = 1; k <= count && comma >= 0; ++k) {
        start = comma + 1;
        comma = all.indexOf(u',', start);
        cell(k, comma < 0 ? all.mid(start) : all.mid(start, comma - start));
    }
    return number;
}

} // namespace

void CardTable::load(const QStringList &lines, const DrawProfile &profile,
                     const std::array<PatternMask, 2> &patterns)
{
    m_profile = &profile;
    m_numbers.clear();
    m_numbers.reserve(lines.size());
    // Every vector gets one entry per line, so index i means the same card in m_numbers, m_sets
    // and m_patternBlocked.
    m_sets.assign(lines.size(), {});
    m_patternBlocked.assign(lines.size(), 0);
    m_patternInPlay = {patterns[0].inPlay, patterns[1].inPlay};
    const bool bingo = profile.isBingo();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto &sets = m_sets[i];
        quint8 &blocked = m_patternBlocked[i];
        const QStringView number =
            forEachCell(lines[i], profile.cellCount, [&](int k, QStringView text) {
                // The bingo centre cell is left out of every set.
                if (bingo && k == kBingoCentreCell)
                    return;
                const int n = cellNumber(text, profile.maxNumber);
                if (!bingo) {
                    // Lotto cells go to row (k - 1) % 3, so k = 1, 4, 7 and so on fill row 0,
                    // matching the column-by-column layout of the card line.
                    if (n)
                        sets[(k - 1) % 3].insert(n);
                    return;
                }
                if (n)
                    sets[0].insert(n);
                for (int p = 0; p < 2; ++p) {
                    if (!patterns[p].inPlay || !patterns[p].black[k - 1])
                        continue;
                    if (n)
                        sets[1 + p].insert(n);
                    else
                        blocked |= quint8(1 << p);
                }
            });
        m_numbers.append(number.toString());
    }
}

// The scan counts bits; where the processor has a popcount instruction a
// second copy of the scan uses it (picked once when the program loads).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
__attribute__((target_clones("popcnt", "default")))
#endif
void CardTable::classify(const NumberSet &drawn,
                         std::array<QList<int>, kWinnerListCount> &lists) const
{
    // The lists are cleared first, so each call reflects only drawn. m_profile is read, so load
    // must have run.
    for (auto &list : lists)
        list.clear();
    const int n = size();
    if (!m_profile->isBingo()) {
        for (int i = 0; i < n; ++i) {
            const auto &rows = m_sets[i];
            const LottoRank rank = classifyLotto(rows[0].countIn(drawn), rows[1].countIn(drawn),
                                                 rows[2].countIn(drawn));
            // Every rank other than None is the index of its list plus one.
            if (rank != LottoRank::None)
                lists[int(rank) - 1].append(i);
        }
        return;
    }
    const bool a = m_patternInPlay[0], b = m_patternInPlay[1];
    auto &full = lists[int(WinnerList::TLG)];
    auto &almost = lists[int(WinnerList::TLGU)];
    auto &patternA = lists[int(WinnerList::TLPA)];
    auto &patternB = lists[int(WinnerList::TLPB)];
    for (int i = 0; i < n; ++i) {
        const auto &sets = m_sets[i];
        switch (classifyBingo(sets[0].countIn(drawn))) {
        case BingoRank::TLG:
            full.append(i);
            break;
        case BingoRank::TLGU:
            almost.append(i);
            break;
        case BingoRank::None:
            break;
        }
        // A pattern wins only when it is in play, the card has no blank cell under it, and every
        // number under its B cells has been drawn.
        if (a && !(m_patternBlocked[i] & 1) && sets[1].isSubsetOf(drawn))
            patternA.append(i);
        if (b && !(m_patternBlocked[i] & 2) && sets[2].isSubsetOf(drawn))
            patternB.append(i);
    }
}

QString CardTable::markedLine(const QString &line, const DrawProfile &profile,
                              const NumberSet &drawn)
{
    QString out;
    out.reserve(line.size());
    qsizetype done = 0; // characters of `line` already copied
    forEachCell(line, profile.cellCount, [&](int k, QStringView text) {
        if (profile.isBingo() && k == kBingoCentreCell)
            return;
        const int n = cellNumber(text, profile.maxNumber);
        if (!n || !drawn.contains(n))
            return;
        // forEachCell hands out views into line, so the cell's offset comes from pointer
        // arithmetic.
        const qsizetype at = text.data() - line.constData();
        // Copies the unchanged text since the last marked cell, then writes VV in place of the
        // number. For example, "00012,5,17" with 17 drawn becomes "00012,5,VV".
        out.append(QStringView(line).mid(done, at - done));
        out.append(QLatin1String("VV"));
        done = at + text.size();
    });
    // The rest of the line, including any items past count, is copied unchanged.
    out.append(QStringView(line).mid(done));
    return out;
}

} // namespace draw
