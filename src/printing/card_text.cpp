/*
 * Helpers shared by the card painters: a text chosen between a model's and a caller's, the coupon
 * offset, card cells found in a print line by row and column, stored colours unpacked, and text
 * fitted into a rectangle. fittingSize uses an advance per point that is measured once per font
 * and text at 100 points and then scaled linearly. textInRect leaves the fitted size on the canvas
 * font, while drawCellBox restores the brush it changes.
 */
#include "printing/card_text.h"

#include "printing/page_document.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>

namespace {
QString pick(const QString &origin, const QString &override)
{
    return override.isEmpty() ? origin.trimmed() : override.trimmed();
}
} // namespace

QString LctCpnYN(const QString &ValOrigine, const QString &ValSiModif)
{
    return pick(ValOrigine, ValSiModif);
}
QString LctTxtCartHt(const QString &ValOrigine, const QString &ValSiModif)
{
    return pick(ValOrigine, ValSiModif);
}
QString LctTxtCartBas(const QString &ValOrigine, const QString &ValSiModif)
{
    return pick(ValOrigine, ValSiModif);
}
QString LctTxtCpnHt(const QString &ValOrigine, const QString &ValSiModif)
{
    return pick(ValOrigine, ValSiModif);
}
QString LctTxtCpnBas(const QString &ValOrigine, const QString &ValSiModif)
{
    return pick(ValOrigine, ValSiModif);
}

int DecalCpn(int ValOrigine, int PresCpn1Y0N)
{
    // Only a flag of exactly 1 shifts: 120 becomes 170, and any other flag value leaves 120.
    return PresCpn1Y0N == 1 ? ValOrigine + cardtext::kCouponShift : ValOrigine;
}

namespace cardtext {

QStringList cardValues(const QString &printLine, GameKind kind)
{
    const int width = kind == GameKind::Lotto ? 86 : 80;
    // The 86 characters of a lotto line give 28 items: the card number and 27 cells.
    return printLine.left(width).split(QLatin1Char(','));
}

int cellItem(GameKind kind, int row, int column)
{
    const int rows = kind == GameKind::Lotto ? 3 : 5;
    // Bingo row 3, column 3 is 5×2+3 = 13, the item holding "ZZ" in the bingo sample line; lotto
    // row 2, column 4 is 3×3+2 = 11.
    return rows * (column - 1) + row;
}

QString cellValue(const QStringList &values, GameKind kind, int row, int column)
{
    const int i = cellItem(kind, row, column);
    // Column 0 gives a negative index, which also reads as empty.
    return i >= 0 && i < values.size() ? values.at(i) : QString();
}

bool isEmptyCell(const QString &value)
{
    return value == QLatin1String("00");
}

bool isFreeCell(const QString &value)
{
    return value == QLatin1String("ZZ");
}

QRgb colorFromNumber(int value)
{
    // 255 gives pure red and 0xFF0000 pure blue.
    return qRgb(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

namespace {

// Text advance per point of font size, measured once per font and text:
// cards repeat the same few numbers thousands of times.
double advancePerPoint(const FontState &font, const QString &text)
{
    // Size is not part of the key, since the advance is taken as proportional to size from one
    // measure at 100 points. Past 4096 entries the whole cache is emptied, not trimmed.
    static QHash<QString, double> cache;
    const QString key = font.name + QLatin1Char(font.bold ? 'B' : 'r')
                        + QLatin1Char(font.italic ? 'I' : 'r') + QLatin1Char('|') + text;
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    FontState probe = font;
    probe.size = 100;
    const double perPoint = QFontMetricsF(pageFont(probe)).horizontalAdvance(text) / 100.0;
    if (cache.size() > 4096)
        cache.clear();
    cache.insert(key, perPoint);
    return perPoint;
}

} // namespace

int fittingSize(const FontState &font, const QString &text, int points, int width, int height)
{
    int size = points;
    const double perPoint = advancePerPoint(font, text);
    // A zero advance, as for an empty text, skips the width step. With 0.6 units per point, 40
    // points and a width of 18: 24 > 18, so the size becomes int(18/0.6) = 30, and the height loop
    // may lower it further.
    if (perPoint > 0 && perPoint * size > width)
        size = int(width / perPoint);
    // The em square, which holds the digits and capitals with their room.
    while (size > 1 && pageUnitsFromPoints(size) > height)
        --size;
    return std::max(1, size);
}

void textInRect(PageCanvas &canvas, int left, int top, int right, int bottom, const QString &text,
                int points, Qt::Alignment align)
{
    canvas.font.size = points;
    // An empty text keeps the size asked for and is not measured.
    if (!text.isEmpty())
        canvas.font.size = fittingSize(canvas.font, text, points, right - left, bottom - top);
    canvas.TextRect(left, top, right, bottom, text, align);
}

bool drawCellBox(PageCanvas &canvas, int left, int top, int right, int bottom, const QString &value,
                 QRgb emptyFill, bool filled)
{
    if (filled)
        canvas.Rectangle(left, top, right, bottom);
    else
        canvas.FrameRect(left, top, right, bottom);
    // "ZZ" is not empty, so the free centre counts as a value and does not get the empty fill.
    if (!isEmptyCell(value))
        return true;
    // The brush is put back so the next cell is drawn with the caller's brush.
    const BrushState keep = canvas.brush;
    canvas.brush.color = emptyFill;
    canvas.brush.clear = false;
    canvas.FillRect(left, top, right, bottom);
    canvas.FrameRect(left, top, right, bottom);
    canvas.brush = keep;
    return false;
}

} // namespace cardtext
