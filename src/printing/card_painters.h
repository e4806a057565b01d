#pragma once

#include "games/game_creation.h"

#include <QString>
#include <QStringList>

class PrintEngine;

// The card page painters: a list of card print lines in print order becomes
// pages of lotto or bingo cards of fixed geometry (page units of 0.01 mm).
// Each starts and ends the engine's document and shows its progress. One
// that stops on a barcode error shows the error and answers false: the
// caller then destroys the print window without showing it. The others
// answer true.

// Lotto, four per portrait page, A4 or Letter by the printer's paper.
bool FormCreate(PrintEngine &engine, const QStringList &Lst);
bool FormCreateEchFr(PrintEngine &engine, const QStringList &Lst);
bool FormCreateEchUs(PrintEngine &engine, const QStringList &Lst);

// Lotto, six per landscape page (reprints, 90-number sheets). CmtA and CmtB
// are accepted for the callers' sake and not printed.
bool FormCreateAA(PrintEngine &engine, const QStringList &Lst, const QString &CmtA,
                  const QString &CmtB);
bool FormCreatePlanEchFr(PrintEngine &engine, const QStringList &Lst, const QString &CmtA,
                         const QString &CmtB);
bool FormCreatePlanEchUs(PrintEngine &engine, const QStringList &Lst);

// Bingo, four and six per portrait page.
bool FormCreateBB(PrintEngine &engine, const QStringList &Lst);
bool FormCreateBBParSix(PrintEngine &engine, const QStringList &Lst);

// The predefined styles: lotto three per page, bingo four per page. Colours
// are stored colour numbers (red in the low byte). `Spe` is not used.
bool FormCreatePlanCartStyle(PrintEngine &engine, const QStringList &Lst, const QString &NmPl,
                             const QString &NmFicPl, int NbElt, int PlTG, int PlHT, int PlBS,
                             int PlNum, int PlTxtPers, int PlTxtPub, int Rectif1, int Fcl, int Mcl,
                             int Ccl, const QString &Spe);
bool FormCreatePlanCartStyle_BNG(PrintEngine &engine, const QStringList &Lst, const QString &NmPl,
                                 const QString &NmFicPl, int NbElt, int PlTG, int PlHT, int PlBS,
                                 int PlNum, int PlTxtPers, int PlTxtPub, int Rectif1, int Fcl,
                                 int Mcl, int Ccl, const QString &Spe);

// Predefined style `number` (1 to 60) for a game of `kind`: the lotto or the
// bingo style painter with the style's arguments. False for another number.
bool printPredefinedStyle(PrintEngine &engine, const QStringList &Lst, int number, GameKind kind);

// Geometry of the painters, for their callers and tests.
namespace cardpage {
// Card frame of slot `slot` (from 0) of each layout, page units.
struct Rect {
    int left, top, right, bottom;
    bool operator==(const Rect &) const = default;
};
enum class Layout {
    LottoFourA4,
    LottoFourLetter,
    LottoSixA4,
    LottoSixLetter,
    BingoFour,
    BingoSix,
    LottoStyle,
    BingoStyle
};
int cardsPerPage(Layout layout);
Rect cardFrame(Layout layout, int slot, bool coupon = false);
// The cell of `row` and `column` (from 1) of the card in `slot`.
Rect cellRect(Layout layout, int slot, int row, int column, bool coupon = false);
} // namespace cardpage
