#pragma once

#include "draw/draw_profile.h"
#include "draw/number_set.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace draw {

// The winner categories. Lotto uses the first six; bingo uses TLG, TLGU and
// the two pattern lists.
enum class WinnerList { TLG, TLGU, DL, DLU, SLL, SLU, TLPA, TLPB };
inline constexpr int kWinnerListCount = 8;

// The category of a lotto card from the drawn numbers of its three rows: the
// first of full card, one short of it, two lines, one short of two lines, one
// line, one short of a line that it meets. The thresholds are the absolute
// counts of the standard card of five numbers a row.
enum class LottoRank { None, TLG, TLGU, DL, DLU, SLL, SLU };
LottoRank classifyLotto(int row1, int row2, int row3);

// The category of a bingo card from its drawn cells (free centre left out):
// 24 full card, 23 one short, otherwise none.
enum class BingoRank { None, TLG, TLGU };
BingoRank classifyBingo(int drawnCells);

// A winning pattern as the draw preparation hands it over: a name and a mask
// of 25 letters "B" (in the pattern) or "W", joined by ",", column by column.
struct WinningPattern {
    QString name;
    QString mask;
};

// A parsed mask. A pattern is in play only when its mask is sound (25 letters
// B or W) and holds a cell other than the free centre: a pattern made of the
// centre alone would be won by every card at the first number.
struct PatternMask {
    std::array<bool, 25> black{};
    bool inPlay = false;

    static PatternMask parse(const QString &mask);
};

// Every card line in play, parsed once into number sets. Cells that are not
// two digits in range count as empty; the free centre of a bingo card never
// needs a number.
class CardTable {
public:
    void load(const QStringList &lines, const DrawProfile &profile,
              const std::array<PatternMask, 2> &patterns = {});

    int size() const { return int(m_numbers.size()); }
    const QString &cardNumber(int card) const { return m_numbers[card]; }

    // Rebuilds the winner lists (card positions, in card order) for the drawn
    // numbers; unused lists come back empty.
    void classify(const NumberSet &drawn, std::array<QList<int>, kWinnerListCount> &lists) const;

    // The card line with every cell whose number is drawn read "VV". Only
    // cells change: the card number and the free centre are never touched.
    static QString markedLine(const QString &line, const DrawProfile &profile,
                              const NumberSet &drawn);

private:
    const DrawProfile *m_profile = &DrawProfile::lotto();
    QStringList m_numbers;
    // Lotto: three row sets per card. Bingo: all numbers, pattern A, pattern B.
    std::vector<std::array<NumberSet, 3>> m_sets;
    // Bingo: bit 0 / bit 1 when pattern A / B covers an empty cell of the card,
    // which therefore can never complete it.
    std::vector<quint8> m_patternBlocked;
    std::array<bool, 2> m_patternInPlay{};
};

} // namespace draw
