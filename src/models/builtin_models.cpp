/*
 * Turns one declarative table of built-in card layouts into layout models and writes the missing
 * ones to disk. Each row gives a resource name, a display name, the page orientation, whether
 * cards are sized card-first or cells-first, and one position per card. build fills one slot per
 * position with fonts, colours and texts, then hands the slot to the designer's computation for
 * the remaining sizes. entries, model and resourceBytes all read the same table, and the two
 * writer functions at the end walk entries and write through resourceBytes, leaving existing files
 * alone.
 */
#include "models/builtin_models.h"

#include "models/element_limits.h"
#include "models/element_sizes.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "shell/texts.h"

#include <QFileInfo>

namespace builtin_models {
namespace {

// A card's top-left corner on the page, in millimetres like the rest of the declaration.
struct Pos {
    int left, top;
};

// One model as the table below declares it. Sizes in millimetres.
struct ModelDeclaration {
    // The lookup key; find compares it without regard to case.
    const char *resource;
    // Also the file name, without ".dat", that writeMissing writes.
    const char *name;
    ModelKind kind;
    // Chooses which of the two writer functions handles the model: true for OuvertureMajFichBase,
    // false for OuvertureMajFichModele.
    bool base;
    bool landscape;
    char entry;        // '1' card > cells, '2' cells > card
    int width, height; // entry '1': the card; entry '2': its cells
    int gapH, gapV;    // entry '2': between cells; the edges are 2
    int numberSize;
    // One slot per position, numbered from 1 in list order, so the list's length is the number of
    // cards on the page.
    std::initializer_list<Pos> cards;
    const char *coupon; // TxtCpnYN
    int outline;        // card border, tenths of a millimetre
    // Every member from here on has a default, so the base rows stop after outline and keep black
    // text on near-white cells, while the customisable rows override these members in declaration
    // order.
    const char *textSource = "2";
    const char *line1 = "";
    const char *line2 = "";
    const char *couponLine1 = "";
    const char *couponLine2 = "";
    const char *numberColour = "$00000000";
    const char *textColour = "$00000000";
    const char *cellColour = "$00FCFCFC";
    const char *numberCellColour = "$00FCFCFC";
    const char *cardColour = "$00FCFCFC";
    const char *lineColour = "$00000000";
    // Only the fifth customisable lotto row overrides it, with 7.
    int textSize = 10; // points, the text lines and the lotto card number
};

using MK = ModelKind;

// clang-format off
const ModelDeclaration kModels[] = {
    // Base lotto models.
    {"MDRESOURCELT_1", "3 Cartes par page", MK::Lotto, true, false, '1', 145, 67, 0, 0, 24,
     {{33, 35}, {33, 122}, {33, 210}}, "", 5},
    {"MDRESOURCELT_2", "3 Cartes par page - coupons", MK::Lotto, true, false, '1', 120, 65, 0, 0, 24,
     {{20, 35}, {20, 122}, {20, 210}}, "Y", 5},
    {"MDRESOURCELT_3", "4 Cartes par page", MK::Lotto, true, false, '1', 150, 65, 0, 0, 24,
     {{30, 12}, {30, 82}, {30, 152}, {30, 222}}, "", 5},
    {"MDRESOURCELT_4", "4 Cartes par page - coupons", MK::Lotto, true, false, '1', 131, 65, 0, 0, 24,
     {{15, 12}, {15, 82}, {15, 152}, {15, 222}}, "Y", 5},
    {"MDRESOURCELT_5", "2 Cartes par page", MK::Lotto, true, false, '1', 170, 80, 0, 0, 27,
     {{20, 35}, {20, 145}}, "N", 7},
    {"MDRESOURCELT_6", "6 Cartes par page", MK::Lotto, true, true, '1', 125, 60, 0, 0, 24,
     {{12, 8}, {158, 8}, {12, 70}, {158, 70}, {12, 132}, {158, 132}}, "", 5},
    // Base bingo models.
    {"MDRESOURCEBNG_1", "2 Grilles par page", MK::Bingo, true, false, '1', 110, 110, 0, 0, 26,
     {{50, 15}, {50, 160}}, "", 5},
    {"MDRESOURCEBNG_2", "2 Grilles par page - coupons", MK::Bingo, true, false, '1', 110, 110, 0, 0, 26,
     {{25, 20}, {25, 155}}, "Y", 5},
    {"MDRESOURCEBNG_3", "3 Grilles par page", MK::Bingo, true, false, '1', 95, 90, 0, 0, 24,
     {{8, 10}, {105, 90}, {8, 175}}, "", 5},
    {"MDRESOURCEBNG_4", "4 Grilles par page", MK::Bingo, true, false, '1', 95, 95, 0, 0, 24,
     {{8, 26}, {106, 26}, {8, 170}, {106, 170}}, "", 5},
    {"MDRESOURCEBNG_5", "6 Grilles par page", MK::Bingo, true, false, '1', 95, 90, 0, 0, 24,
     {{8, 8}, {106, 8}, {8, 103}, {106, 103}, {8, 196}, {106, 196}}, "", 5},
    {"MDRESOURCEBNG_6", "3 Grilles par page - Textes", MK::Bingo, true, false, '1', 95, 90, 0, 0, 24,
     {{8, 10}, {105, 90}, {8, 175}}, "", 5},
    // Customisable lotto models: starting points for the designer.
    {"MDRESOURCEL_1", "Personnalisation Loto - Modèle 1", MK::Lotto, false, false, '1', 170, 80, 0, 0, 26,
     {{20, 40}, {20, 160}}, "N", 6, "1", "Loto du club - Carte n° #", "Bonne chance !", "", "",
     "clNavy", "clNavy", "$00FCFCFC", "$00FFF8F0", "$00FCFCFC", "clNavy"},
    {"MDRESOURCEL_2", "Personnalisation Loto - Modèle 2", MK::Lotto, false, false, '1', 150, 70, 0, 0, 24,
     {{30, 15}, {30, 110}, {30, 205}}, "", 5, "1", "Grand loto - Carte #", "Ne pas jeter sur la voie publique", "", "",
     "clPurple", "clPurple", "$00FCFCFC", "$00F4E8F8", "$00FCFCFC", "clPurple"},
    {"MDRESOURCEL_3", "Personnalisation Loto - Modèle 3", MK::Lotto, false, false, '1', 130, 65, 0, 0, 24,
     {{12, 40}, {12, 160}}, "Y", 5, "1", "Carte n° #", "Loto de l'association", "Carte #", "Coupon à conserver",
     "clRed", "clTeal", "$00FCFCFC", "$00E8F0FC", "$00FCFCFC", "clTeal"},
    {"MDRESOURCEL_4", "Personnalisation Loto - Modèle 4", MK::Lotto, false, true, '1', 250, 110, 0, 0, 40,
     {{23, 40}}, "", 7, "1", "Carte géante n° #", "Loto de la fête", "", "",
     "clBlue", "clBlue", "$00FCFCFC", "$00FFF0E0", "$00FCFCFC", "clBlue"},
    {"MDRESOURCEL_5", "Personnalisation Loto - Modèle 5", MK::Lotto, false, false, '2', 9, 7, 1, 5, 14,
     {{8, 10}, {108, 10}, {8, 45}, {108, 45}, {8, 80}, {108, 80}, {8, 115}, {108, 115},
      {8, 150}, {108, 150}, {8, 185}, {108, 185}, {8, 220}, {108, 220}, {8, 255}, {108, 255}},
     "", 4, "1", "#", "", "", "",
     "$00000000", "$00000000", "$00FCFCFC", "$00FCFCFC", "$00FCFCFC", "clSilver", 7},
    // Customisable bingo models.
    {"MDRESOURCEB_1", "Personnalisation Bingo - Modèle 1", MK::Bingo, false, false, '1', 120, 110, 0, 0, 28,
     {{45, 13}, {45, 152}}, "", 6, "1", "Bingo - Grille n° #", "Bonne chance !", "", "",
     "clNavy", "clNavy", "$00FCFCFC", "$00FFF8F0", "$00FCFCFC", "clNavy"},
    {"MDRESOURCEB_2", "Personnalisation Bingo - Modèle 2", MK::Bingo, false, false, '1', 95, 90, 0, 0, 24,
     {{8, 10}, {105, 100}, {8, 183}}, "", 5, "1", "Grille #", "Bingo du club", "", "",
     "clTeal", "clTeal", "$00FCFCFC", "$00F0F8E8", "$00FCFCFC", "clTeal"},
    {"MDRESOURCEB_3", "Personnalisation Bingo - Modèle 3", MK::Bingo, false, false, '2', 15, 12, 2, 2, 22,
     {{10, 20}, {110, 20}, {60, 160}}, "", 5, "1", "Grille #", "", "", "",
     "clRed", "clWhite", "$00FCFCFC", "$00E0E8FF", "clRed", "clRed"},
};
// clang-format on

LayoutModel build(const ModelDeclaration &s)
{
    using namespace pres;
    LayoutModel m;
    const auto str = [](const char *t) { return QString::fromUtf8(t); };
    // The same code goes to RecupLimites, so landscape rows such as the six-card lotto page get
    // the limits of a landscape A4 page.
    const QString orientation = s.landscape ? QStringLiteral("Pays") : QStringLiteral("Port");
    const QString kindCode = modelKindCode(s.kind);
    ElementLimits limits;
    // One set of limits for the whole model, handed to the computation of every slot below.
    RecupLimites(limits, kindCode, QStringLiteral("A4"), orientation);

    // The model-wide values are set before the slot loop, so they are already in m when each
    // computation call receives it.
    m.setModelWide(Orientation, orientation);
    m.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
    // The entry character becomes a one-character string, "1" or "2".
    m.setModelWide(SensCartCase1CaseCart2, QString(QChar(s.entry)));
    m.setModelWide(TypeLtBng, kindCode);

    // Slots start at 1; the three positions of MDRESOURCELT_1 fill slots 1, 2 and 3, and the
    // sixteen of MDRESOURCEL_5 fill slots 1 to 16.
    int slot = 1;
    for (const Pos &p : s.cards) {
        m.setNumber(slot, TxtComtTxTaille, s.textSize);
        m.setText(slot, TxtComtTxPolice, QStringLiteral("Arial"));
        m.setText(slot, TxtComtTxCouleur, str(s.textColour));
        m.setText(slot, TxtComtTxGrasYN, QStringLiteral("Y"));
        m.setNumber(slot, TxtCasesNmTaille, s.numberSize);
        m.setText(slot, TxtCasesNmPolice, QStringLiteral("Arial"));
        m.setText(slot, TxtCasesNmCouleur, str(s.numberColour));
        m.setText(slot, TxtCasesNmGrasYN, QStringLiteral("Y"));
        m.setText(slot, FondClrCasesVides, str(s.cellColour));
        m.setText(slot, FondClrCasesNumer, str(s.numberCellColour));
        m.setText(slot, FondClrCarteSeule, str(s.cardColour));
        m.setText(slot, TraitsCasesClr, str(s.lineColour));
        m.setText(slot, TraitsCarteClr, str(s.lineColour));
        // Cell lines get a fixed 5 in every model; only the card outline comes from the row.
        m.setNumber(slot, TraitsCasesTaille, 5);
        m.setNumber(slot, TraitsCarteTaille, s.outline);
        m.setText(slot, CasesFondNoClrYN, QStringLiteral("N"));
        m.setText(slot, CarteFondNoClrYN, QStringLiteral("N"));
        m.setText(slot, SpeTxtComtYN, str(s.textSource));
        m.setText(slot, TxtSpeLgn1, str(s.line1));
        m.setText(slot, TxtSpeLgn2, str(s.line2));
        m.setText(slot, TxtCpnYN, str(s.coupon));
        m.setText(slot, TxtCpnLgn1, str(s.couponLine1));
        m.setText(slot, TxtCpnLgn2, str(s.couponLine2));
        // The cells and spaces are what the designer computes from the card
        // (entry '1') or the card from its cells (entry '2').
        bool computed;
        // The card-first branch fills the fields without the B suffix and the cells-first branch
        // fills the B fields; firstValueOutOfRange reads the same two sets when it checks a model.
        if (s.entry == '1') {
            m.setText(slot, CarteOuImageVisibleYN, QStringLiteral("Y"));
            m.setNumber(slot, CarteLeftDmr, p.left);
            m.setNumber(slot, CarteTopDmr, p.top);
            m.setNumber(slot, CarteLong, s.width);
            m.setNumber(slot, CarteLarg, s.height);
            computed = ControleCalculMajArrImpressA(m, slot, limits, kindCode);
        } else {
            // The margin between the cells and the card edge is 2 on all four sides; only the gaps
            // between cells come from the row, for instance 1 across and 5 down for the fifth
            // customisable lotto model.
            const int edge = 2;
            m.setText(slot, CarteOuImageVisibleYNB, QStringLiteral("Y"));
            m.setNumber(slot, CarteLeftDmrB, p.left);
            m.setNumber(slot, CarteTopDmrB, p.top);
            m.setNumber(slot, CasesCsCtLongB, s.width);
            m.setNumber(slot, CasesCsCtLargB, s.height);
            m.setNumber(slot, CartHrzIntervDmrB, edge);
            m.setNumber(slot, CartHrzIntervB, s.gapH);
            m.setNumber(slot, CartHrzIntervFinB, edge);
            m.setNumber(slot, CartVrtIntervDmrB, edge);
            m.setNumber(slot, CartVrtIntervB, s.gapV);
            m.setNumber(slot, CartVrtIntervFinB, edge);
            computed = ControleCalculMajArrImpressB(m, slot, limits, kindCode);
        }
        // Q_ASSERT exists only in debug builds; in release builds the result is not read, the slot
        // is marked valid all the same, and Q_UNUSED keeps that build free of an unused-variable
        // warning.
        Q_ASSERT(computed); // the table holds valid values only
        Q_UNUSED(computed);
        // Every slot is a card ("C"), valid for printing and named Carte1, Carte2 and so on;
        // firstValueOutOfRange reports a faulty slot under that name.
        m.setText(slot, CarteOuImageCI, QStringLiteral("C"));
        m.setText(slot, ValidePourImpressYN, QStringLiteral("Y"));
        m.setText(slot, SpecialOYH, QStringLiteral("Carte%1").arg(slot));
        ++slot;
    }
    return m;
}

const ModelDeclaration *find(const QString &resource)
{
    // A linear search that returns the first match; the pointer points into the static table, so
    // it stays valid for the whole run. An unknown name gives nullptr.
    for (const ModelDeclaration &s : kModels)
        if (resource.compare(QLatin1String(s.resource), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

} // namespace

const QList<Entry> &entries()
{
    // Built once, on the first call, in table order; later calls return the same list.
    static const QList<Entry> list = [] {
        QList<Entry> out;
        for (const ModelDeclaration &s : kModels)
            out.append({QLatin1String(s.resource), QString::fromUtf8(s.name), s.kind, s.base});
        return out;
    }();
    return list;
}

LayoutModel model(const QString &resource, bool *found)
{
    const ModelDeclaration *s = find(resource);
    // found may be null; for an unknown name *found is set to false and the result is a
    // default-constructed LayoutModel.
    if (found)
        *found = s != nullptr;
    return s ? build(*s) : LayoutModel();
}

QByteArray resourceBytes(const QString &resource)
{
    const ModelDeclaration *s = find(resource);
    // Builds the model again on every call; an unknown name gives an empty byte array.
    return s ? build(*s).toFileBytes() : QByteArray();
}

} // namespace builtin_models

namespace {

// Writes every missing model of one group; the first failure shows `message`
// and ends the step.
bool writeMissing(bool base, const QString &message)
{
    // Walks entries() in table order, so the base group goes lotto 1 to 6 and then bingo 1 to 6.
    for (const builtin_models::Entry &e : builtin_models::entries()) {
        if (e.base != base)
            continue;
        // The file is named after the model's display name plus ".dat", in the folder for its
        // kind.
        const QString path = modelFolder(e.kind) + e.name + QStringLiteral(".dat");
        if (QFileInfo::exists(path))
            continue; // the user's version, whatever it holds, stays
        const QByteArray bytes = builtin_models::resourceBytes(e.resource);
        // Files written before the failure stay on disk, and no entry after it is tried.
        if (!writeWholeFile(path, bytes)) {
            notices::shortNotice(message);
            return false;
        }
    }
    return true;
}

} // namespace

bool OuvertureMajFichBase()
{
    return writeMissing(true, QStringLiteral("Erreur Ouverture Maj FichBase"));
}

bool OuvertureMajFichModele()
{
    return writeMissing(false, QStringLiteral("Erreur OuvertureMajFichModele AC"));
}
