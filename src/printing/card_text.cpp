#include "printing/card_text.h"

#include "printing/page_document.h"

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
    return PresCpn1Y0N == 1 ? ValOrigine + cardtext::kCouponShift : ValOrigine;
}

namespace cardtext {

QStringList cardValues(const QString &printLine, GameKind kind)
{
    const int width = kind == GameKind::Lotto ? 86 : 80;
    return printLine.left(width).split(QLatin1Char(','));
}

int cellItem(GameKind kind, int row, int column)
{
    const int rows = kind == GameKind::Lotto ? 3 : 5;
    return rows * (column - 1) + row;
}

QString cellValue(const QStringList &values, GameKind kind, int row, int column)
{
    const int i = cellItem(kind, row, column);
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
    return qRgb(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

void textInRect(PageCanvas &canvas, int left, int top, int right, int bottom, const QString &text,
                int points)
{
    canvas.font.size = points;
    canvas.TextRect(left, top, right, bottom, text);
}

bool drawCellBox(PageCanvas &canvas, int left, int top, int right, int bottom, const QString &value,
                 QRgb emptyFill, bool filled)
{
    if (filled)
        canvas.Rectangle(left, top, right, bottom);
    else
        canvas.FrameRect(left, top, right, bottom);
    if (!isEmptyCell(value))
        return true;
    const BrushState keep = canvas.brush;
    canvas.brush.color = emptyFill;
    canvas.brush.clear = false;
    canvas.FillRect(left, top, right, bottom);
    canvas.FrameRect(left, top, right, bottom);
    canvas.brush = keep;
    return false;
}

} // namespace cardtext
