#pragma once

#include "games/game_creation.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <Qt>

class PageCanvas;
struct FontState;

// Small routines shared by every card painter and by the layout-model
// renderer: the values of a card line, where a cell's value sits, colours as
// stored, and how a cell, a number and a text line are drawn.

// A caller's text wins over the model's when it is not empty; blanks are
// trimmed either way (a caller's text of blanks only gives an empty text).
QString LctCpnYN(const QString &ValOrigine, const QString &ValSiModif);
QString LctTxtCartHt(const QString &ValOrigine, const QString &ValSiModif);
QString LctTxtCartBas(const QString &ValOrigine, const QString &ValSiModif);
QString LctTxtCpnHt(const QString &ValOrigine, const QString &ValSiModif);
QString LctTxtCpnBas(const QString &ValOrigine, const QString &ValSiModif);

// A card with its coupon stub starts 50 further right.
int DecalCpn(int ValOrigine, int PresCpn1Y0N);

namespace cardtext {

inline constexpr int kCouponShift = 50;

// The card line at the head of a print line (86 characters lotto, 80 bingo)
// split at its commas: item 0 the card number, then the cells column by column.
QStringList cardValues(const QString &printLine, GameKind kind);

// Index in cardValues() of the cell of `row` and `column` (both from 1):
// 3(c-1)+r for lotto, 5(c-1)+r for bingo.
int cellItem(GameKind kind, int row, int column);
// That cell's value; empty when the line is too short to hold it.
QString cellValue(const QStringList &values, GameKind kind, int row, int column);

bool isEmptyCell(const QString &value); // "00": no number
bool isFreeCell(const QString &value);  // "ZZ": the bingo centre

// A stored colour number: 24 bits, red in the low byte, blue in the high one.
QRgb colorFromNumber(int value);

// One line of text centred in the rectangle (or as `align` says), clipped
// to it, at `points`; the other font settings stay as they are on the canvas.
// A font wider or taller than the rectangle (a stand-in for a style's own
// font) is scaled down until the text fits.
void textInRect(PageCanvas &canvas, int left, int top, int right, int bottom, const QString &text,
                int points, Qt::Alignment align = Qt::AlignCenter);
// The largest size up to `points` at which `text` in `font` fits a box
// `width` by `height` page units (1 at the least).
int fittingSize(const FontState &font, const QString &text, int points, int width, int height);

// A cell: drawn with the canvas pen, filled with the canvas brush when
// `filled` (else only framed). An empty cell is then filled with `emptyFill`
// and framed again. Answers whether the cell holds a value to print.
bool drawCellBox(PageCanvas &canvas, int left, int top, int right, int bottom, const QString &value,
                 QRgb emptyFill, bool filled);

} // namespace cardtext
