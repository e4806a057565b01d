/*
 * Fills the range of each checked value for an A4 or an A3 page. An orientation other than "Port"
 * or "Pays", or a format other than "A3" or "A4", returns before any range is written.
 */
#include "models/element_limits.h"

void RecupLimites(ElementLimits &l, const QString &gameKind, const QString &format,
                  const QString &orientation)
{
    const bool portrait = orientation == QLatin1String("Port");
    if (!portrait && orientation != QLatin1String("Pays"))
        return;
    if (format == QLatin1String("A3")) {
        // Every range is reset to {0, 0}, which accepts nothing, and then only the two line widths
        // are given a range.
        l = ElementLimits{};
        l.TraitsCasesTaille = {50, 100};
        l.TraitsCarteTaille = {50, 100};
        return;
    }
    if (format != QLatin1String("A4"))
        return;
    const bool lotto = gameKind.isEmpty() || gameKind == QLatin1String("LT");
    // Along the paper's width and along its height.
    const int across = portrait ? 192 : 279;
    const int down = portrait ? 279 : 192;
    // Margins may run the whole paper width or height, for example 6 to 192 across a portrait
    // page.
    l.CarteLeftDmr = {6, across};
    l.CarteTopDmr = {6, down};
    // A lotto card's length starts at 120 in either orientation. A bingo card's starts at 80 in
    // portrait and at 90 in landscape.
    if (lotto)
        l.CarteLong = {120, portrait ? 190 : 277};
    else
        l.CarteLong = {portrait ? 80 : 90, portrait ? 190 : 277};
    l.CarteLarg = {lotto ? 60 : 90, 190};
    l.CasesCsCtLong = {5, 50};
    l.CasesCsCtLarg = {5, 50};
    l.ImageLeftDmr = {6, across};
    l.ImageTopDmr = {6, down};
    l.ImageLong = {10, across};
    l.ImageLarg = {10, down};
    l.CartHrzIntervDmrFin = {2, 20};
    l.CartHrzInterv = {1, 20};
    l.CartVrtIntervDmrFin = {2, 20};
    l.CartVrtInterv = {1, 20};
    l.TxtComtTxTaille = {4, 50};
    l.TxtCasesNmTaille = {4, 50};
    l.TraitsCasesTaille = {4, 10};
    l.TraitsCarteTaille = {4, 10};
}
