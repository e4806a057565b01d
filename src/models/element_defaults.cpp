/*
 * Keeps the new-model dialog's choices in the settings store and builds the page context that a
 * new card or picture is checked against, then writes that element's starting values into a model
 * slot. cardContext takes the dialog's choices when orientation, format and card kind are all set,
 * and otherwise takes the model-wide values of slot 1. Both paths get their ranges from
 * RecupLimites. The write functions only set fields: the card's derived sizes, its element type
 * and its printable flag come from the recompute that follows.
 */
#include "models/element_defaults.h"

#include "platform/settings_store.h"

using namespace pres;

namespace {
const QString kOrientation = QStringLiteral("MdlOriention");
const QString kFormat = QStringLiteral("MdlFormat");
const QString kType = QStringLiteral("MdlType");
const QString kGame = QStringLiteral("MdlTypeJeu");
// The file-name key is only emptied, by clearSettings; fromSettings and writeSettings never touch
// it.
const QString kName = QStringLiteral("NomFichModele");
} // namespace

NewModelChoices NewModelChoices::fromSettings()
{
    NewModelChoices c;
    c.orientation = LectureRegistreTexte(kOrientation);
    c.format = LectureRegistreTexte(kFormat);
    c.cardKind = LectureRegistreTexte(kType);
    c.gameKind = LectureRegistreTexte(kGame);
    return c;
}

void NewModelChoices::clearSettings()
{
    // Each key gets an empty text, so a later fromSettings gives choices whose complete() is
    // false, and cardContext then falls back to slot 1.
    for (const QString &name : {kName, kOrientation, kFormat, kType, kGame})
        EcritureRegistre(name, QString());
}

void NewModelChoices::writeSettings() const
{
    EcritureRegistre(kOrientation, orientation);
    EcritureRegistre(kFormat, format);
    EcritureRegistre(kType, cardKind);
    EcritureRegistre(kGame, gameKind);
}

ElementContext cardContext(const LayoutModel &model, const NewModelChoices &choices)
{
    ElementContext c;
    // complete() does not look at gameKind: an empty game kind still counts as lotto, both in
    // lotto() and in RecupLimites.
    if (choices.complete()) {
        c.gameKind = choices.gameKind;
        RecupLimites(c.limits, c.gameKind, choices.format, choices.orientation);
        c.cardKind = choices.cardKind;
    } else {
        // setModelWide writes every slot from 1 up, so slot 1 speaks for the whole model. If its
        // orientation or format is unknown, RecupLimites leaves the default ranges of {0, 0},
        // which accept no value.
        c.gameKind = model.text(1, TypeLtBng);
        RecupLimites(c.limits, c.gameKind, model.text(1, FormatPageA4A3),
                     model.text(1, Orientation));
        c.cardKind = model.text(1, SensCartCase1CaseCart2);
    }
    return c;
}

ElementContext pictureContext(const LayoutModel &model)
{
    ElementContext c;
    // No game kind is passed, so the lotto branch is taken; the picture ranges of an A4 page do
    // not depend on it anyway.
    RecupLimites(c.limits, QString(), model.text(1, FormatPageA4A3), model.text(1, Orientation));
    return c;
}

void writeNewCardDefaults(LayoutModel &m, int s, const ElementContext &c, const QString &label)
{
    const QString yes = QStringLiteral("Y");
    // Any entry kind other than "2", an empty one included, is stored as "1".
    m.setText(s, SensCartCase1CaseCart2,
              c.cardKind == QLatin1String("2") ? QStringLiteral("2") : QStringLiteral("1"));
    m.setText(s, SpeTxtComtYN, QStringLiteral("2"));
    m.setText(s, CarteOuImageVisibleYN, yes);
    m.setText(s, CarteOuImageVisibleYNB, yes);
    m.setText(s, TxtComtTxGrasYN, yes);
    m.setText(s, TxtCasesNmGrasYN, yes);

    const bool lotto = c.lotto();
    // The recompute sums these B values for a lotto card as 5 + 9×15 + 8×3 + 5 = 169 wide and 5 +
    // 3×20 + 2×6 + 5 = 82 high. A bingo card comes to 93 by 110. Both fit the A4 card ranges in
    // either orientation.
    m.setNumber(s, CasesCsCtLongB, 15);
    m.setNumber(s, CasesCsCtLargB, lotto ? 20 : 15);
    for (Field f : {CartHrzIntervDmrB, CartHrzIntervFinB, CartVrtIntervDmrB, CartVrtIntervFinB})
        m.setNumber(s, f, 5);
    m.setNumber(s, CartHrzIntervB, lotto ? 3 : 2);
    m.setNumber(s, CartVrtIntervB, lotto ? 6 : 2);
    m.setNumber(s, CarteTopDmrB, lotto ? 8 : 6);
    m.setNumber(s, CarteLeftDmrB, lotto ? 8 : 6);
    // A lotto card of 120 by 60 sits exactly at the lotto A4 minimums; 95 by 95 clears the bingo
    // minimums of 80 or 90 and 90.
    m.setNumber(s, CarteLong, lotto ? 120 : 95);
    m.setNumber(s, CarteLarg, lotto ? 60 : 95);
    m.setNumber(s, CarteTopDmr, 8);
    m.setNumber(s, CarteLeftDmr, 8);

    m.setText(s, TxtComtTxPolice, QStringLiteral("Arial"));
    m.setText(s, TxtCasesNmPolice, QStringLiteral("Arial"));
    for (Field f : {TxtComtTxCouleur, TxtCasesNmCouleur, TraitsCasesClr, TraitsCarteClr})
        m.setText(s, f, QStringLiteral("$00000000"));
    for (Field f : {FondClrCarteSeule, FondClrCasesNumer, FondClrCasesVides})
        m.setText(s, f, QStringLiteral("$00FCFCFC"));
    // These four look values fall inside the A4 ranges (4 to 50 and 4 to 10), so
    // ControleCalculTailleTraitPolice counts all four and the card can be computed.
    m.setNumber(s, TxtCasesNmTaille, 24);
    m.setNumber(s, TraitsCarteTaille, 5);
    m.setNumber(s, TraitsCasesTaille, 5);
    // One size for the text lines, shown and stored alike: the size the
    // built-in models print their texts in.
    m.setNumber(s, TxtComtTxTaille, 10);
    m.setText(s, SpecialOYH, label);
}

void writeNewPictureDefaults(LayoutModel &m, int s, const QString &label)
{
    m.setText(s, SpecialOYH, label);
    // Unlike a card, a picture is typed and made printable right away. On an A4 page, 100 by 80 at
    // 8/8 passes the picture ranges of either orientation.
    m.setText(s, CarteOuImageCI, QStringLiteral("I"));
    m.setText(s, ValidePourImpressYN, QStringLiteral("Y"));
    m.setText(s, NomFichierImage, QString());
    m.setNumber(s, ImageLeftDmr, 8);
    m.setNumber(s, ImageTopDmr, 8);
    m.setNumber(s, ImageLong, 100);
    m.setNumber(s, ImageLarg, 80);
    m.setText(s, CarteOuImageVisibleYNI, QStringLiteral("Y"));
}
