/*
 * Builds the card lines of an automatic game: single lotto cards of 15 numbers on a 9 by 3 grid,
 * bingo cards of 24 numbers around a free centre, and lotto sheets of six cards that share 1 to
 * 90. Every draw goes through drawOther, which rejects numbers already marked taken and throws
 * GenerationStuck after DrawCap tries. Each card or sheet loop likewise gives up after AttemptCap
 * attempts. A card or sheet whose number set is already in MyList is drawn again, so one generator
 * never returns the same card twice. Sheets start from a fixed template, get two inner columns
 * swapped and their marks filled with shuffled column numbers, and have their six cards taken in
 * random order.
 */
#include "games/card_generator.h"

#include "games/card_line.h"
#include "games/random_source.h"

#include <algorithm>

namespace {

// The sheet template: rows 1-18, columns 1-9; 1 = a number goes there.
// Every row holds five numbers; the column sums are the column sizes
// 9, 10, ..., 10, 11; card k is rows 3k-2 to 3k.
constexpr CardGenerator::Grid kSheetTemplate = {{
    {1, 0, 0, 0, 1, 1, 1, 1, 0},
    {0, 1, 1, 1, 0, 0, 0, 1, 1},
    {0, 1, 1, 0, 1, 1, 0, 0, 1},
    {1, 0, 1, 1, 0, 0, 1, 0, 1},
    {1, 1, 0, 0, 1, 1, 0, 1, 0},
    {0, 0, 1, 0, 1, 1, 0, 1, 1},
    {0, 0, 1, 1, 0, 1, 1, 1, 0},
    {1, 1, 0, 0, 1, 1, 0, 0, 1},
    {1, 0, 0, 1, 0, 0, 1, 1, 1},
    {1, 0, 1, 1, 1, 0, 0, 0, 1},
    {0, 1, 0, 1, 0, 1, 1, 1, 0},
    {1, 1, 1, 0, 0, 0, 1, 0, 1},
    {1, 0, 0, 1, 0, 1, 0, 1, 1},
    {0, 1, 1, 0, 1, 1, 1, 0, 0},
    {0, 1, 1, 1, 1, 0, 1, 0, 0},
    {1, 1, 0, 1, 0, 1, 0, 1, 0},
    {0, 1, 0, 0, 1, 0, 1, 1, 1},
    {0, 0, 1, 1, 1, 0, 1, 0, 1},
}};

// Checked at compile time: each row holds five marks, and column c holds as many marks as lotto
// column c has numbers (9 for column 1, 10 for columns 2-8, 11 for column 9), so the 90 marks fill
// 1-90 once.
constexpr bool templateIsSound()
{
    for (const auto &row : kSheetTemplate) {
        int n = 0;
        for (int v : row)
            n += v;
        if (n != 5)
            return false;
    }
    for (int c = 0; c < 9; ++c) {
        int n = 0;
        for (const auto &row : kSheetTemplate)
            n += row[c];
        if (n != lottoHigh(c + 1) - lottoLow(c + 1))
            return false;
    }
    return true;
}
static_assert(templateIsSound());

// value must be 0-99: 7 gives "07", 42 gives "42".
void putTwoDigits(char *out, int value)
{
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

} // namespace

CardGenerator::CardGenerator(RandomSource &random) : m_random(random)
{
    MyList.reserve(16384);
}

// taken must have room for index highExcluded - 1. Each redraw is independent, so a stuck call
// needs a thousand draws in a row to land only on taken numbers.
int CardGenerator::drawOther(int low, int highExcluded, const bool *taken)
{
    for (int i = 0; i < DrawCap; ++i) {
        const int n = m_random.bounded(low, highExcluded);
        if (!taken[n])
            return n;
    }
    throw GenerationStuck();
}

std::array<int, 12> CardGenerator::ChaineExt()
{
    std::array<int, 12> digits{};
    // The twelve digits are the rows to empty on a lotto card: six for the columns that lose one
    // cell, then three pairs for the columns that lose two. Each row must lose four of its nine
    // cells to keep five numbers.
    for (int attempt = 0; attempt < AttemptCap; ++attempt) {
        int singles[4] = {};
        for (int i = 0; i < 6; ++i)
            ++singles[digits[i] = m_random.bounded(1, 4)];
        // A pair gives one to two of the three digits and misses the third, so
        // the twelve balance only when digit d is missed by singles[d] - 1
        // pairs. Stopping at the first pair that can't fit changes nothing
        // but the draws wasted on an attempt that is lost anyway.
        int misses[4] = {0, singles[1] - 1, singles[2] - 1, singles[3] - 1};
        // Example: singles 1,1,2,2,3,3 give counts 2,2,2 and misses 1,1,1, so the three pairs must
        // each miss a different digit. A digit absent from the singles gives -1, and the attempt
        // is dropped.
        if (misses[1] < 0 || misses[2] < 0 || misses[3] < 0)
            continue;
        bool fits = true;
        for (int p = 0; p < 3 && fits; ++p) {
            bool taken[4] = {};
            const int a = m_random.bounded(1, 4);
            taken[a] = true;
            const int b = drawOther(1, 4, taken);
            digits[6 + 2 * p] = a;
            digits[7 + 2 * p] = b;
            // Two distinct digits of 1-3 sum to 6 minus the third: the pair (1,3) misses 2.
            const int missed = 6 - a - b;
            fits = misses[missed]-- > 0;
        }
        if (!fits)
            continue;
        int count[4] = {};
        for (int d : digits)
            ++count[d];
        if (count[1] == 4 && count[2] == 4 && count[3] == 4)
            return digits;
    }
    throw GenerationStuck();
}

std::array<int, 6> CardGenerator::ChaineExtSix()
{
    std::array<int, 6> digits{};
    bool taken[10] = {};
    for (int &d : digits) {
        d = drawOther(1, 10, taken);
        taken[d] = true;
    }
    return digits;
}

std::array<int, 2> CardGenerator::ChaineDeux()
{
    bool taken[9] = {};
    // Columns 2-8 all hold ten marks, so swapping two of them keeps the template's column sizes;
    // swapping column 1 (9 marks) or column 9 (11 marks) would not.
    const int origin = m_random.bounded(2, 9);
    taken[origin] = true;
    return {origin, drawOther(2, 9, taken)};
}

std::array<int, 6> CardGenerator::ChaineSix()
{
    std::array<int, 6> digits{};
    bool taken[7] = {};
    for (int &d : digits) {
        d = drawOther(1, 7, taken);
        taken[d] = true;
    }
    return digits;
}

std::vector<int> CardGenerator::ChRenvoiAlea(int Pos)
{
    const int low = lottoLow(Pos);
    const int high = lottoHigh(Pos);
    bool taken[91] = {};
    std::vector<int> numbers;
    numbers.reserve(high - low);
    // Draws until every number of the column is in. Example: column 9 gives all eleven of 80-90,
    // in random order.
    while (static_cast<int>(numbers.size()) < high - low) {
        const int n = drawOther(low, high, taken);
        taken[n] = true;
        numbers.push_back(n);
    }
    return numbers;
}

void CardGenerator::PermutationC(int Orgn, int Dest)
{
    for (auto &row : m_maTab)
        std::swap(row[Orgn - 1], row[Dest - 1]);
}

void CardGenerator::ModifValsC(int Pos, const std::vector<int> &Chaine)
{
    // One pass from row 1 down: a placed number is never looked at again,
    // even the number 1 of the first column.
    std::size_t next = 0;
    for (auto &row : m_maTab) {
        // Chaine holds exactly as many numbers as the column has marks, so every mark is replaced.
        if (row[Pos - 1] == 1 && next < Chaine.size())
            row[Pos - 1] = Chaine[next++];
    }
}

CardGenerator::Body CardGenerator::RenvoiChDef(int Pos) const
{
    Body body{};
    // Card Pos takes grid rows 3Pos-2 to 3Pos: Pos 2 reads indices 3 to 5.
    const int first = 3 * Pos - 3;
    for (int column = 1; column <= 9; ++column)
        for (int row = 1; row <= 3; ++row)
            body[cardline::lottoCell(column, row)] = m_maTab[first + row - 1][column - 1];
    return body;
}

QString CardGenerator::bodyText(const Body &body)
{
    char text[cardline::LottoCells * 3];
    for (int i = 0; i < cardline::LottoCells; ++i) {
        putTwoDigits(text + 3 * i, body[i]);
        text[3 * i + 2] = ',';
    }
    // Each of the 27 cells takes three characters, and the last comma is cut off: 80 characters.
    return QString::fromLatin1(text, cardline::LottoCells * 3 - 1);
}

NumberMask CardGenerator::maskOf(const Body &body)
{
    NumberMask mask;
    for (int n : body)
        if (n != 0)
            mask.add(n);
    return mask;
}

void CardGenerator::writeLineStart(int number, char *out)
{
    // Fills from the right: 42 gives "00042,".
    for (int i = 4; i >= 0; --i, number /= 10)
        out[i] = static_cast<char>('0' + number % 10);
    out[5] = ',';
}

QString CardGenerator::LignLo(int Pos)
{
    char line[cardline::LottoLength];
    return QString::fromLatin1(line, LignLo(Pos, line));
}

QString CardGenerator::LignLoBB(int Pos)
{
    char line[cardline::BingoLength];
    return QString::fromLatin1(line, LignLoBB(Pos, line));
}

int CardGenerator::LignLo(int Pos, char *out)
{
    for (int attempt = 0; attempt < AttemptCap; ++attempt) {
        const std::array<int, 12> r = ChaineExt();
        const std::array<int, 6> s = ChaineExtSix();
        bool single[10] = {};
        for (int d : s)
            single[d] = true;

        Body body{};
        // The k-th single-empty column uses r[k-1], which is r[0] to r[5]. The m-th other column
        // uses r[4+2m] and r[5+2m], so m = 1, 2, 3 read r[6] to r[11]. Each row digit appears four
        // times in r, so every row ends with five numbers.
        int k = 0; // single-empty columns met so far, from the left
        int m = 0; // other columns met so far
        for (int column = 1; column <= 9; ++column) {
            // Three distinct numbers of the column, kept in draw order and not sorted.
            bool taken[91] = {};
            int rows[3];
            for (int &n : rows) {
                n = drawOther(lottoLow(column), lottoHigh(column), taken);
                taken[n] = true;
            }
            if (single[column]) {
                ++k;
                rows[r[k - 1] - 1] = 0;
            } else {
                ++m;
                rows[r[4 + 2 * m] - 1] = 0;
                rows[r[5 + 2 * m] - 1] = 0;
            }
            for (int row = 1; row <= 3; ++row)
                body[cardline::lottoCell(column, row)] = rows[row - 1];
        }
        // A number set already produced sends the whole card back for a new draw.
        if (!MyList.insert(maskOf(body)).second)
            continue;
        writeLineStart(Pos, out);
        for (int i = 0; i < cardline::LottoCells; ++i) {
            putTwoDigits(out + 6 + 3 * i, body[i]);
            if (i + 1 < cardline::LottoCells)
                out[6 + 3 * i + 2] = ',';
        }
        // 6 + 27 * 3 - 1 = 86 characters.
        return cardline::LottoLength;
    }
    throw GenerationStuck();
}

int CardGenerator::LignLoBB(int Pos, char *out)
{
    for (int attempt = 0; attempt < AttemptCap; ++attempt) {
        std::array<int, cardline::BingoCells> cells{}; // 0 = the free centre
        NumberMask mask;
        for (int column = 1; column <= 5; ++column) {
            // Indexed up to 75, the top of column O.
            bool taken[76] = {};
            const int low = bingoLow(column);
            for (int row = 1; row <= 5; ++row) {
                const int n = drawOther(low, low + 15, taken);
                // Column N: the draw after two filled cells becomes the centre.
                if (column == 3 && row == 3) {
                    cells[cardline::bingoCell(column, row)] = 0;
                    continue;
                }
                // The centre's draw is spent but not marked taken, so rows 4 and 5 of column N may
                // still get that number.
                taken[n] = true;
                cells[cardline::bingoCell(column, row)] = n;
                mask.add(n);
            }
        }
        // The mask leaves out the centre, so two bingo cards are the same when their 24 numbers
        // match.
        if (!MyList.insert(mask).second)
            continue;
        writeLineStart(Pos, out);
        for (int i = 0; i < cardline::BingoCells; ++i) {
            char *cell = out + 6 + 3 * i;
            if (cells[i] == 0) {
                cell[0] = 'Z';
                cell[1] = 'Z';
            } else {
                putTwoDigits(cell, cells[i]);
            }
            if (i + 1 < cardline::BingoCells)
                cell[2] = ',';
        }
        // 6 + 25 * 3 - 1 = 80 characters.
        return cardline::BingoLength;
    }
    throw GenerationStuck();
}

void CardGenerator::buildSheet(std::array<Body, 6> &cards, std::array<int, 6> &order)
{
    m_maTab = kSheetTemplate;
    // Two swaps, each between columns 2-8; the second may undo the first.
    for (int i = 0; i < 2; ++i) {
        const std::array<int, 2> swap = ChaineDeux();
        PermutationC(swap[0], swap[1]);
    }
    for (int column = 1; column <= 9; ++column)
        ModifValsC(column, ChRenvoiAlea(column));
    // The six cards come out in a random order of the sheet's three-row bands.
    order = ChaineSix();
    for (int i = 0; i < 6; ++i)
        cards[i] = RenvoiChDef(order[i]);
}

void CardGenerator::CreaPlch()
{
    std::array<Body, 6> cards;
    std::array<int, 6> order;
    for (int attempt = 0; attempt < AttemptCap; ++attempt) {
        buildSheet(cards, order);
        std::array<NumberMask, 6> masks;
        bool known = false;
        // The six cards of one sheet hold disjoint numbers, so only clashes with earlier cards
        // matter. Testing stops at the first known card.
        for (int i = 0; i < 6 && !known; ++i) {
            masks[i] = maskOf(cards[i]);
            known = MyList.contains(masks[i]);
        }
        if (known)
            continue;
        // MyList changes only once the whole sheet passes, so a rejected sheet leaves none of its
        // cards behind. RangeSortis keeps the last accepted sheet.
        for (int i = 0; i < 6; ++i) {
            MyList.insert(masks[i]);
            m_rangeSortis[i] = bodyText(cards[i]);
        }
        return;
    }
    throw GenerationStuck();
}

std::array<QString, 6> CardGenerator::randomSeries()
{
    std::array<Body, 6> cards;
    std::array<int, 6> order;
    // Neither MyList nor RangeSortis is touched, so the series may repeat cards already returned.
    buildSheet(cards, order);
    std::array<QString, 6> out;
    for (int i = 0; i < 6; ++i)
        out[i] = bodyText(cards[i]);
    return out;
}
