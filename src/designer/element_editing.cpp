/*
 * Model-side rules of the element editor: centring a card on the page, finding and copying the
 * style of an earlier card, choosing the font a list shows, and checking a picture name's length.
 * Every function reads or writes a LayoutModel through its text and number fields and keeps no
 * state of its own.
 */
#include "designer/element_editing.h"

#include "designer/picture_library.h"
#include "models/element_sizes.h"
#include "shell/texts.h"

using namespace pres;

std::optional<int> centredLeftMargin(const LayoutModel &model, int slot,
                                     const ElementLimits &limits, const QString &gameKind)
{
    // The page width comes from slot 1's Orientation: "Pays" gives 297, anything else 210.
    const int pageWidth = model.text(1, Orientation) == QLatin1String("Pays") ? 297 : 210;
    const int coupon = model.text(slot, TxtCpnYN) == QLatin1String("Y") ? 50 : 0;
    // A kind "2" card gets its printed width from FctCalculLongImpressB with the game kind; any
    // other card gets it from FctCalculLongImpressA.
    const std::optional<int> printed =
        model.text(slot, SensCartCase1CaseCart2) == QLatin1String("2")
            ? FctCalculLongImpressB(model, slot, limits, gameKind)
            : FctCalculLongImpressA(model, slot, limits);
    if (!printed)
        return std::nullopt;
    // Example: width 210, printed 120, coupon 50 gives 105 - 85 = 20. Each half is truncated by
    // integer division, and a card wider than the page gives a negative margin.
    return pageWidth / 2 - (*printed + coupon) / 2;
}

int styleSourceSlot(const LayoutModel &model, int slot, TakeOverRefusal *refusal)
{
    *refusal = TakeOverRefusal::None;
    // Slot 1 has no slot below it, so it is refused before any search.
    if (slot < 2) {
        *refusal = TakeOverRefusal::FirstSlot;
        return 0;
    }
    // Walks downward to the nearest lower slot that holds a card, skipping pictures and empty
    // slots.
    for (int p = slot - 1; p >= 1; --p)
        if (model.text(p, CarteOuImageCI) == QLatin1String("C"))
            return p;
    *refusal = TakeOverRefusal::NoCardBelow;
    return 0;
}

QString takeOverRefusalText(TakeOverRefusal refusal)
{
    switch (refusal) {
    case TakeOverRefusal::FirstSlot:
        return frEn(QStringLiteral("La copie ne peut pas avoir lieu. Choisir une autre carte."),
                    QStringLiteral("Copying cannot take place. Choose another card."));
    case TakeOverRefusal::NoCardBelow:
        return frEn(
            QStringLiteral("La copie ne peut pas avoir lieu. La dernière carte est introuvable."),
            QStringLiteral("Copying cannot take place. The last card is not found."));
    case TakeOverRefusal::None:
        break;
    }
    // None gives an empty text.
    return {};
}

void copyCardStyle(LayoutModel &model, int from, int to,
                   const std::function<QString(const QString &)> &fontShown)
{
    for (Field f : {TxtComtTxCouleur, TxtCasesNmCouleur, TraitsCasesClr, TraitsCarteClr,
                    FondClrCarteSeule, FondClrCasesNumer, FondClrCasesVides, SpeTxtComtYN,
                    TxtSpeLgn1, TxtSpeLgn2, TxtCpnLgn1, TxtCpnLgn2})
        model.setText(to, f, model.text(from, f));
    for (Field f : {TxtComtTxTaille, TxtCasesNmTaille, TraitsCarteTaille, TraitsCasesTaille})
        model.setNumber(to, f, model.number(from, f));
    // Font names pass through fontShown, so the slot holds the name the font list shows.
    for (Field f : {TxtComtTxPolice, TxtCasesNmPolice})
        model.setText(to, f, fontShown(model.text(from, f)));
    // Any value other than "N", including an empty one, becomes "Y".
    for (Field f : {TxtComtTxGrasYN, TxtCasesNmGrasYN})
        model.setText(to, f,
                      model.text(from, f) == QLatin1String("N") ? QStringLiteral("N")
                                                                : QStringLiteral("Y"));
    // Only "Y" stays "Y"; any other value becomes "N".
    model.setText(to, TxtCpnYN,
                  model.text(from, TxtCpnYN) == QLatin1String("Y") ? QStringLiteral("Y")
                                                                   : QStringLiteral("N"));
    // The kind of the target slot, not the source, picks which size fields are copied.
    if (model.text(to, SensCartCase1CaseCart2) == QLatin1String("2")) {
        for (Field f : {CasesCsCtLongB, CasesCsCtLargB, CartHrzIntervDmrB, CartHrzIntervFinB,
                        CartVrtIntervDmrB, CartVrtIntervFinB, CartHrzIntervB, CartVrtIntervB})
            model.setNumber(to, f, model.number(from, f));
    } else {
        for (Field f : {CarteLong, CarteLarg})
            model.setNumber(to, f, model.number(from, f));
    }
}

QString shownFontFamily(const QString &modelFont, const QStringList &families)
{
    // The model's font is tried first, then Arial, each matched without regard to case; "arial"
    // with families ["Arial"] returns "Arial".
    for (const QString &wanted : {modelFont, QStringLiteral("Arial")})
        for (const QString &family : families)
            if (family.compare(wanted, Qt::CaseInsensitive) == 0)
                return family;
    return families.isEmpty() ? QString() : families.first();
}

bool pictureNameFitsModel(const QString &fileName)
{
    // A name exactly kModelPictureNameWidth characters long still fits.
    return fileName.size() <= kModelPictureNameWidth;
}
