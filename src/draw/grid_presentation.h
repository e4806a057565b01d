#pragma once

#include "draw/draw_profile.h"
#include "draw/number_display.h"

#include <QColor>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QTableView;

namespace draw {

// The look of the number grid, kept apart for lotto ("LT") and bingo ("BN").
struct GridLook {
    QColor last = colourFromBgr(0x00FFFF); // yellow
    QColor rest = colourFromBgr(0x00FF00); // lime
    QColor chars = colourFromBgr(0x000000);
    QColor base = colourFromBgr(0xFFFFFF);
    QString fontName = QStringLiteral("Tahoma");
    bool bold = false;
};

// Colours are stored as the decimal text of their $BBGGRR value ("65535" is
// yellow). A text that is not a whole number from 0 to $FFFFFF takes the
// fallback.
QString storedColour(const QColor &colour);
QColor colourFromStored(const QString &text, const QColor &fallback);

// The stored look (defaults for what is absent or unreadable).
GridLook readGridLook(GameKind kind);
// "Valider": colours, font name (Tahoma when not installed), bold, and the
// size text as it is.
void writeGridLook(GameKind kind, const GridLook &look, const QString &sizeText);
// The stored grid font size, or `fallback` when absent or not a whole
// number above 0.
int readGridFontSize(GameKind kind, int fallback);
void writeGridFontSize(GameKind kind, int size);

// Whether a font family is installed; the name the grid shows ("Tahoma" when
// it is not).
bool fontInstalled(const QString &family);
QString shownFontName(const QString &family);

// --- Cell colours ---------------------------------------------------------------

enum class CellState { NotDrawn, Drawn, Last };
// `key`: the cell's text padded to two characters; `lastKey`: the last
// number as the grids compare it (lastNumberKey).
CellState cellState(const QString &key, const QStringList &sl, const QString &lastKey);
// Label10 holds "07" (lotto) or "B07" (bingo): the grids compare the digits.
QString lastNumberKey(GameKind kind, const QString &label10);
// The fill of a number-grid cell; invalid for a fixed cell (button face).
QColor numberCellColour(GameKind kind, bool anyDrawn, bool fixed, CellState state,
                        const GridLook &look);
// The fill of a row of the drawn-numbers column.
QColor drawnColumnColour(bool anyDrawn, CellState state);
// A panel of the full-screen board.
QColor boardPanelColour(bool anyDrawn, CellState state, const BoardColours &colours);
// The strip under the board: newest first, four spaces before each.
QString drawnStrip(const QStringList &slNTR);

// The plain drawn-numbers list: "F" at 4 pixels from the left, otherwise
// centred.
enum class ListAlignment { Centred, Left };
ListAlignment drawnListAlignment(const QString &CentrageColTir);

// --- Re-layout --------------------------------------------------------------------

// Row height and column width of the number grid in a panel of `panel` size.
QSize numberGridCellSize(GameKind kind, QSize panel, int rows, int columns);
// The bingo full-screen grid (16 columns, 5 rows).
QSize fullScreenGridCellSize(QSize panel);
// The drawn-numbers column fills the width its list shows rows in, at every
// size, scroll bar or not: narrower, it leaves a strip of the list's
// background beside it; wider, its numbers are cut off centre.
void keepColumnFillingList(QTableView &list);

// Where the controls of a number place go in a panel of `panel` size.
struct PlaceGeometry {
    QRect label; // empty: the label is not placed
    QRect gauge;
    QRect wheel;
    bool wheelLineHeight = false; // the wheel's line height follows (height / 3)
};
// `labelWidth`: the counter label keeps its width; `bands`: the heights
// under the number on the normal page, taken off before the label is centred.
PlaceGeometry numberPlaceGeometry(GameKind kind, NumberPage page, QSize panel, int labelWidth,
                                  int bands);

} // namespace draw
