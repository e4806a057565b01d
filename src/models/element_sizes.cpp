/*
 * Checks a card's or picture's values against ElementLimits and, for a card, derives the geometry
 * of one of its two entry kinds. Kind A spreads the card's length and width into cells, spaces and
 * edges by fixed percentages. Kind B adds cells, spaces and edges up into the card's size. Every
 * computation validates all its inputs first, the four look values included, and writes nothing
 * when one of them fails. FctCalculLongImpressA and FctCalculLongImpressB run the same checks and
 * return the width without writing anything.
 */
#include "models/element_sizes.h"

#include <cmath>

using namespace pres;

namespace element_sizes {
namespace {

bool isLotto(const QString &gameKind)
{
    return gameKind.isEmpty() || gameKind == QLatin1String("LT");
}

int columnsOf(bool lotto)
{
    // Nine number columns on a lotto card, five on a bingo card.
    return lotto ? 9 : 5;
}

// Row positions: a bingo card has the heading row above its five rows.
int rowsOf(bool lotto)
{
    return lotto ? 3 : 6;
}

// Round(Round(size * percent / 100) / parts)
int share(int size, int percent, int parts)
{
    // Both roundings are half-to-even. For example, share(120, 80, 9) gives 96, then 96 / 9 =
    // 10.67, which rounds to 11.
    return roundHalfEven(roundHalfEven(size * percent / 100.0) / double(parts));
}

bool cardAValid(const LayoutModel &m, int slot, const ElementLimits &l)
{
    // Kind A checks only the card's place and size, plus the look values, because its cells and
    // spaces are derived from them.
    return l.CarteLeftDmr.accepts(m.number(slot, CarteLeftDmr))
           && l.CarteTopDmr.accepts(m.number(slot, CarteTopDmr))
           && l.CarteLong.accepts(m.number(slot, CarteLong))
           && l.CarteLarg.accepts(m.number(slot, CarteLarg))
           && ControleCalculTailleTraitPolice(m, slot, l) == 4;
}

bool cardBValid(const LayoutModel &m, int slot, const ElementLimits &l)
{
    return l.CarteLeftDmr.accepts(m.number(slot, CarteLeftDmrB))
           && l.CarteTopDmr.accepts(m.number(slot, CarteTopDmrB))
           && l.CasesCsCtLong.accepts(m.number(slot, CasesCsCtLongB))
           && l.CasesCsCtLarg.accepts(m.number(slot, CasesCsCtLargB))
           && l.CartHrzIntervDmrFin.accepts(m.number(slot, CartHrzIntervDmrB))
           && l.CartHrzInterv.accepts(m.number(slot, CartHrzIntervB))
           && l.CartVrtIntervDmrFin.accepts(m.number(slot, CartVrtIntervDmrB))
           && l.CartVrtInterv.accepts(m.number(slot, CartVrtIntervB))
           && ControleCalculTailleTraitPolice(m, slot, l) == 4;
}

int widthB(const LayoutModel &m, int slot, bool lotto)
{
    const int columns = columnsOf(lotto);
    // The start edge, the cells, the spaces between columns and the end edge. With the lotto
    // defaults this is 5 + 135 + 24 + 5 = 169.
    return m.number(slot, CartHrzIntervDmrB) + columns * m.number(slot, CasesCsCtLongB)
           + (columns - 1) * m.number(slot, CartHrzIntervB) + m.number(slot, CartHrzIntervFinB);
}

int heightB(const LayoutModel &m, int slot, bool lotto)
{
    const int rows = rowsOf(lotto);
    return m.number(slot, CartVrtIntervDmrB) + rows * m.number(slot, CasesCsCtLargB)
           + (rows - 1) * m.number(slot, CartVrtIntervB) + m.number(slot, CartVrtIntervFinB);
}

} // namespace
} // namespace element_sizes

using namespace element_sizes;

int roundHalfEven(double x)
{
    // std::nearbyint follows the current rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(x)); // the default rounding mode is to nearest, ties to even
}

int ControleCalculTailleTraitPolice(const LayoutModel &m, int slot, const ElementLimits &l)
{
    // Each accepted value adds one, so the result runs from 0 to 4, and the callers go on only at
    // 4.
    return int(l.TxtComtTxTaille.accepts(m.number(slot, TxtComtTxTaille)))
           + int(l.TxtCasesNmTaille.accepts(m.number(slot, TxtCasesNmTaille)))
           + int(l.TraitsCasesTaille.accepts(m.number(slot, TraitsCasesTaille)))
           + int(l.TraitsCarteTaille.accepts(m.number(slot, TraitsCarteTaille)));
}

bool ControleCalculMajArrImpressA(LayoutModel &m, int slot, const ElementLimits &l,
                                  const QString &gameKind, const QString &elementType)
{
    if (!cardAValid(m, slot, l))
        return false;
    // The element type and the printable flag are written only once every value has passed.
    m.setText(slot, CarteOuImageCI, elementType);
    m.setText(slot, ValidePourImpressYN, QStringLiteral("Y"));
    const int L = m.number(slot, CarteLong);
    const int W = m.number(slot, CarteLarg);
    const bool lotto = isLotto(gameKind);
    int cellW, cellH, gapH, gapV;
    // For a lotto card of 120 by 60: cellW = 11, cellH = round(42.6) = 43, and 43 / 3 rounds to
    // 14. gapH = round(16.8) = 17, and 17 / 8 rounds to 2. gapV = 10 / 2 = 5.
    if (lotto) {
        cellW = share(L, 80, 9);
        cellH = share(W, 71, 3);
        gapH = share(L, 14, 8);
        gapV = share(W, 17, 2);
    } else {
        cellW = share(L, 77, 5);
        gapH = share(L, 12, 4);
        // Six rows (the heading and five numbers) and five spaces between
        // them share the height in the proportions of the width's five
        // columns, so the rows always fit the card.
        cellH = share(W, 77, 6);
        gapV = share(W, 12, 5);
    }
    const int columns = columnsOf(lotto), rows = rowsOf(lotto);
    // The leftover length is split between the two edges, and both start and end take the same
    // value. In the lotto example, (120 − 99 − 16) / 2 = 2.5 rounds to 2, and the vertical edge is
    // (60 − 42 − 10) / 2 = 4. A bingo card of 95 by 95 gets 4 and 6.5, which rounds to 6.
    const int edgeH = roundHalfEven((L - columns * cellW - (columns - 1) * gapH) / 2.0);
    const int edgeV = roundHalfEven((W - rows * cellH - (rows - 1) * gapV) / 2.0);
    m.setNumber(slot, CasesCsCtLong, cellW);
    m.setNumber(slot, CasesCsCtLarg, cellH);
    m.setNumber(slot, CartHrzInterv, gapH);
    m.setNumber(slot, CartVrtInterv, gapV);
    m.setNumber(slot, CartHrzIntervDmr, edgeH);
    m.setNumber(slot, CartHrzIntervFin, edgeH);
    m.setNumber(slot, CartVrtIntervDmr, edgeV);
    m.setNumber(slot, CartVrtIntervFin, edgeV);
    return true;
}

bool ControleCalculMajArrImpressB(LayoutModel &m, int slot, const ElementLimits &l,
                                  const QString &gameKind, const QString &elementType)
{
    if (!cardBValid(m, slot, l))
        return false;
    m.setText(slot, CarteOuImageCI, elementType);
    m.setText(slot, ValidePourImpressYN, QStringLiteral("Y"));
    const bool lotto = isLotto(gameKind);
    // Only the card's size is written; its position and the B cells and spaces are left as they
    // are.
    m.setNumber(slot, CarteLongB, widthB(m, slot, lotto));
    m.setNumber(slot, CarteLargB, heightB(m, slot, lotto));
    return true;
}

bool ControleCalculMajArrImageCarte(LayoutModel &m, int slot, const ElementLimits &l,
                                    const QString &elementType)
{
    // A picture is checked only on its place and size. The computation writes its type alone and
    // leaves ValidePourImpressYN untouched.
    if (!(l.ImageLeftDmr.accepts(m.number(slot, ImageLeftDmr))
          && l.ImageTopDmr.accepts(m.number(slot, ImageTopDmr))
          && l.ImageLong.accepts(m.number(slot, ImageLong))
          && l.ImageLarg.accepts(m.number(slot, ImageLarg))))
        return false;
    m.setText(slot, CarteOuImageCI, elementType);
    return true;
}

std::optional<int> FctCalculLongImpressA(const LayoutModel &m, int slot, const ElementLimits &l)
{
    if (!cardAValid(m, slot, l))
        return std::nullopt;
    // For kind A the printed width is simply the stored card length.
    return m.number(slot, CarteLong);
}

std::optional<int> FctCalculLongImpressB(const LayoutModel &m, int slot, const ElementLimits &l,
                                         const QString &gameKind)
{
    if (!cardBValid(m, slot, l))
        return std::nullopt;
    // The same sum that ControleCalculMajArrImpressB stores, worked out again without any write.
    return widthB(m, slot, isLotto(gameKind));
}

QStringList MsgControleAvtImpression()
{
    // Always an empty list.
    return {};
}
