/*
 * Builds and parses card lines: a card number padded to five digits, a comma, then the cells;
 * parse reverses build and rejects any line whose layout does not match, and cellNumber reads one
 * cell's two digits back as a number.
 */
#include "games/card_line.h"

namespace cardline {

QString build(int number, QStringView body)
{
    // For example, 12 becomes "00012"; a number above 99999 keeps all its digits, and parse would
    // then refuse the line because position 5 is not ",".
    QString line = QString::number(number).rightJustified(5, u'0');
    line += u',';
    line += body;
    return line;
}

QString build(int number, const QStringList &cells)
{
    return build(number, cells.join(u','));
}

std::optional<CardLine> parse(QStringView line)
{
    if (line.size() < 6 || line[5] != u',')
        return std::nullopt;
    CardLine out;
    for (int i = 0; i < 5; ++i) {
        // isDigit also accepts non-ASCII digits, so the upper bound keeps the character within
        // '0'..'9' before the subtraction below.
        if (!line[i].isDigit() || line[i].unicode() > '9')
            return std::nullopt;
        out.number = out.number * 10 + (line[i].unicode() - '0');
    }
    const QStringView body = line.mid(6);
    // Each cell is two characters followed by "," except the last.
    if ((body.size() + 1) % 3 != 0)
        return std::nullopt;
    // For example, a lotto body of 80 characters gives (80 + 1) / 3 = 27 cells.
    const qsizetype count = (body.size() + 1) / 3;
    out.cells.reserve(count);
    for (qsizetype c = 0; c < count; ++c) {
        // The last cell has no comma after it, so the check is skipped there and nothing past the
        // body is read.
        if (c + 1 < count && body[c * 3 + 2] != u',')
            return std::nullopt;
        out.cells.append(body.mid(c * 3, 2).toString());
    }
    return out;
}

int cellNumber(QStringView cell)
{
    if (cell.size() != 2)
        return 0;
    const char16_t a = cell[0].unicode();
    const char16_t b = cell[1].unicode();
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return 0;
    return (a - '0') * 10 + (b - '0');
}

} // namespace cardline
