#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <unordered_set>
#include <vector>

class RandomSource;

// The set of numbers a card holds, one bit per number (1 to 127). Two cards
// are the same card when they hold the same numbers wherever they stand,
// which is what comparing their sorted cells tells.
struct NumberMask {
    quint64 low = 0;
    quint64 high = 0;

    void add(int number)
    {
        if (number < 64)
            low |= quint64(1) << number;
        else
            high |= quint64(1) << (number - 64);
    }
    bool operator==(const NumberMask &) const = default;
};

struct NumberMaskHash {
    std::size_t operator()(const NumberMask &m) const noexcept
    {
        quint64 h = m.low * 0x9E3779B97F4A7C15ULL ^ (m.high + 0x632BE59BD9B4E019ULL);
        h ^= h >> 31;
        return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ULL);
    }
};

// A generation loop that went past its attempt cap: the source of random
// numbers is broken or the game is full. The creation ends in its error.
class GenerationStuck : public std::runtime_error {
public:
    GenerationStuck() : std::runtime_error("random card generation made no progress") {}
};

// The card and sheet generators of an automatic game. One generator lives for
// one creation: every card it returns, header card and sheets included, is
// different from all the others it returned (`MyList`).
class CardGenerator {
public:
    using Body = std::array<int, 27>; // a lotto card's cells, column by column; 0 = empty
    using Grid = std::array<std::array<int, 9>, 18>;

    // Redraws allowed for any one draw, and attempts for any one card or sheet.
    static constexpr int DrawCap = 1000;
    static constexpr int AttemptCap = 10000;

    explicit CardGenerator(RandomSource &random);

    // A new lotto card line for card `Pos` ("00012,..." 86 characters).
    QString LignLo(int Pos);
    // A new bingo card line for card `Pos` (80 characters, cell 13 "ZZ").
    QString LignLoBB(int Pos);
    // The same lines written as Latin-1 into `out` (room for 86 characters);
    // the result is the line's length.
    int LignLo(int Pos, char *out);
    int LignLoBB(int Pos, char *out);
    // One new sheet: six card bodies (cells without card number) that hold
    // 1 to 90 exactly once, in RangeSortis().
    void CreaPlch();
    const std::array<QString, 6> &RangeSortis() const { return m_rangeSortis; }

    // One sheet as CreaPlch builds it, without the uniqueness test: the six
    // bodies in their random order.
    std::array<QString, 6> randomSeries();

    // Number of distinct cards taken so far.
    std::size_t knownCards() const { return MyList.size(); }

    // The helper draws, as digits and numbers.
    std::array<int, 12> ChaineExt();        // rows to empty: 1, 2, 3 four times each
    std::array<int, 6> ChaineExtSix();      // six distinct columns 1-9, draw order
    std::array<int, 2> ChaineDeux();        // origin and destination, distinct, 2-8
    std::array<int, 6> ChaineSix();         // 1-6 in random order
    std::vector<int> ChRenvoiAlea(int Pos); // every number of lotto column Pos, shuffled
    void PermutationC(int Orgn, int Dest);
    void ModifValsC(int Pos, const std::vector<int> &Chaine);
    Body RenvoiChDef(int Pos) const; // card Pos (1-6) of the sheet grid
    const Grid &MaTab() const { return m_maTab; }

    // Text of a body: cells of two digits joined by ",".
    static QString bodyText(const Body &body);
    static NumberMask maskOf(const Body &body);
    // Card number in five digits and a ",": the start of every line.
    static void writeLineStart(int number, char *out);

private:
    int drawOther(int low, int highExcluded, const bool *taken); // taken indexed by number
    void buildSheet(std::array<Body, 6> &cards, std::array<int, 6> &order);

    RandomSource &m_random;
    std::unordered_set<NumberMask, NumberMaskHash> MyList;
    Grid m_maTab{};
    std::array<QString, 6> m_rangeSortis;
};

// Lotto column bounds: column c (1-9) holds lottoLow(c) to lottoHigh(c) - 1.
constexpr int lottoLow(int column)
{
    return column == 1 ? 1 : (column - 1) * 10;
}
constexpr int lottoHigh(int column)
{
    return column == 9 ? 91 : column * 10;
}
// Bingo column bounds: column c (1-5, B I N G O) holds 15c - 14 to 15c.
constexpr int bingoLow(int column)
{
    return 15 * column - 14;
}
