#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The card line (`LgnCarte`): the card number left-padded with "0" to five
// digits, a ",", then the cells, two characters each, separated by ",".
//
// Lotto: 27 cells, column by column, top to bottom within a column (cell k is
// column (k-1)/3+1, row (k-1)%3+1). Bingo: 25 cells, columns B I N G O, cell
// k is column (k-1)/5+1, row (k-1)%5+1; cell 13 is the free centre "ZZ".
namespace cardline {

inline constexpr int LottoCells = 27;
inline constexpr int BingoCells = 25;
inline constexpr int LottoRows = 3;
inline constexpr int BingoRows = 5;
inline constexpr int LottoLength = 86;
inline constexpr int BingoLength = 80;
inline constexpr int BingoCentre = 13; // 1-based cell number

inline constexpr QStringView EmptyCell = u"00"; // no number; or not yet typed in
inline constexpr QStringView FreeCell = u"ZZ";  // the centre of a bingo card
inline constexpr QStringView DrawnCell = u"VV"; // drawn: only in the draw's working copy

struct CardLine {
    int number = 0;    // 0 for the header
    QStringList cells; // two characters each
};

// "00012,05,..." from a number and its cells. Cells are written as given.
QString build(int number, const QStringList &cells);
// Same, with the body (cells already joined by ",").
QString build(int number, QStringView body);

// The number and cells of a line: nothing when the line is not five digits,
// a "," and two-character cells separated by ",". The cell count is not
// checked: callers compare it with LottoCells or BingoCells.
std::optional<CardLine> parse(QStringView line);

// 0-based position of a cell in the list, from 1-based column and row.
constexpr int lottoCell(int column, int row)
{
    return (column - 1) * LottoRows + (row - 1);
}
constexpr int bingoCell(int column, int row)
{
    return (column - 1) * BingoRows + (row - 1);
}

// The number a cell holds, 0 for "00", "ZZ", "VV" or anything not two digits.
int cellNumber(QStringView cell);

} // namespace cardline
