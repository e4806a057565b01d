/*
 * Checks the millimetre and size values a user types for a layout element, and finds the first
 * printable element of a model whose stored values break their limits. One table row per
 * CheckedValue holds the settings name, the ElementLimits member that holds its range, and the
 * French and English title and sentence parts; every public function selects its row by the enum's
 * value. checkElementValue turns one text into an accept flag and a report style, which depends on
 * whether the user is typing, pressing Enter or leaving the field. firstValueOutOfRange and
 * rangeFaultText apply the same ranges to a whole model.
 */
#include "models/element_checks.h"

#include <array>

namespace {

using Member = ElementLimits::Range ElementLimits::*;

// The limits member is read through limits.*; the range sentence is prefix, minimum, " and " or "
// et ", maximum, then suffix.
struct CheckRow {
    const char *name;
    Member limits;
    const char16_t *frTitle, *frPrefix, *frSuffix;
    const char16_t *enTitle, *enPrefix, *enSuffix;
};

constexpr const char16_t *kFrValue = u"La valeur doit être comprise entre ";
constexpr const char16_t *kFrFont = u"La police doit être comprise entre ";
constexpr const char16_t *kFrSize = u"La taille doit être comprise entre ";
constexpr const char16_t *kFrMm = u" millimètres.";
constexpr const char16_t *kEnTheValue = u"The value must be between ";
constexpr const char16_t *kEnValue = u"Value must be between ";
constexpr const char16_t *kEnMm = u" millimeters.";
// The border widths end their sentence on a lone full stop, as users know it.
constexpr const char16_t *kDot = u" .";

// In the order of CheckedValue. The English texts keep their known typos.
const std::array<CheckRow, size_t(CheckedValue::Count)> kChecks{{
    {"CtCarteLeftDmr", &ElementLimits::CarteLeftDmr, u"Marge de gauche - Entre la page et la carte",
     kFrValue, kFrMm, u"Left margin - Between the page and the card", kEnTheValue, kEnMm},
    {"CtCarteTopDmr", &ElementLimits::CarteTopDmr, u"Marge du haut - Entre la page et la carte",
     kFrValue, kFrMm, u"Top margin - Between page and card", kEnValue, kEnMm},
    {"CtCarteLong", &ElementLimits::CarteLong, u"Longueur de la carte - En millimètres", kFrValue,
     kFrMm, u"Length of the card - in millimeters", kEnValue, kEnMm},
    {"CtCarteLarg", &ElementLimits::CarteLarg, u"Largeur de la carte - En millimètres", kFrValue,
     kFrMm, u"Witdh of the card - in millimeters", kEnValue, kEnMm},
    {"CtCasesCsCtLong", &ElementLimits::CasesCsCtLong, u"Longueur des cases - En millimètres",
     kFrValue, kFrMm, u"Length of the boxes - in millimeters", kEnValue, kEnMm},
    {"CtCasesCsCtLarg", &ElementLimits::CasesCsCtLarg, u"Largeur des cases - En millimètres",
     kFrValue, kFrMm, u"Witdh of the boxes - in millimeters", kEnValue, kEnMm},
    {"CtImageLeftDmr", &ElementLimits::ImageLeftDmr, u"Marge de gauche - Entre la page et l'image",
     kFrValue, kFrMm, u"Left margin - Between the page and the image", kEnTheValue, kEnMm},
    {"CtImageTopDmr", &ElementLimits::ImageTopDmr, u"Marge du haut - Entre la page et l'image",
     kFrValue, kFrMm, u"Top margin - Between the page and the picture", kEnValue, kEnMm},
    {"CtImageLong", &ElementLimits::ImageLong, u"Longueur de l'image - En millimètres", kFrValue,
     kFrMm, u"Image length - In millimeters", kEnTheValue, kEnMm},
    {"CtImageLarg", &ElementLimits::ImageLarg, u"Largeur de l'image - En millimètres", kFrValue,
     kFrMm, u"Image width - In millimeters", kEnTheValue, kEnMm},
    {"CtCartHrzIntervDmrFin", &ElementLimits::CartHrzIntervDmrFin,
     u"Intervalle Horizontal - Entre Cases et Carte - En millimètres", kFrValue, kFrMm,
     u"Horizontal Interval - Between Cases and Card - In millimeters", kEnTheValue, kEnMm},
    {"CtCartHrzInterv", &ElementLimits::CartHrzInterv,
     u"Intervalle Horizontal - Entre les cases - En millimètres", kFrValue, kFrMm,
     u"Horizontal interval - Between boxes - In millimeters", kEnTheValue, kEnMm},
    {"CtCartVrtIntervDmrFin", &ElementLimits::CartVrtIntervDmrFin,
     u"Intervalle Vertical - Entre Cases et Carte - En millimètres", kFrValue, kFrMm,
     u"Vertical Interval - Between Cases and Card - In millimeters", kEnTheValue, kEnMm},
    {"CtCartVrtInterv", &ElementLimits::CartVrtInterv,
     u"Intervalle Vertical - Entre les cases - En millimètres", kFrValue, kFrMm,
     u"Vertical Interval - Between boxes - In millimeters", kEnTheValue, kEnMm},
    {"CtTxtComtTxTaille", &ElementLimits::TxtComtTxTaille,
     u"Taille de la police - Texte Commentaire carte", kFrFont, kFrMm,
     u"Font size - Text Card Comment", u"The font must be between ", kEnMm},
    {"CtTxtCasesNmTaille", &ElementLimits::TxtCasesNmTaille,
     u"Taille de la police - Texte Cases numérotées.", kFrFont, kFrMm,
     u"Font size - Text Numbered Cases.", u"The font must be between ", kEnMm},
    {"CtTraitsCasesTaille", &ElementLimits::TraitsCasesTaille,
     u"Taille des traits - Epaisseur traits Cases numérotées.", kFrSize, kDot,
     u"Line height - Line height Numbered boxes", u"The size must be between ", kDot},
    {"CtTraitsCarteTaille", &ElementLimits::TraitsCarteTaille,
     u"Taille des traits - Epaisseur traits Cases numérotées.", kFrSize, kDot,
     u"Line height - Line height Numbered boxes", u"The size must be between ", kDot},
}};

const CheckRow &row(CheckedValue value)
{
    // at() throws std::out_of_range for an index at or past the table's end, such as
    // CheckedValue::Count.
    return kChecks.at(size_t(value));
}

bool english(const QString &langue)
{
    // Only the exact code "Eng" selects English; any other language string gives French.
    return langue == QLatin1String("Eng");
}

// A decimal integer, sign allowed; anything else (empty, "12a", "1.5") is not.
bool parseDecimal(const QString &text, int &out)
{
    // Surrounding spaces are ignored, so " 12 " reads as 12.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only ASCII digits count, because isDigit also accepts digits from other scripts; a sign
        // is allowed only as the first character.
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'-' || c == u'+')))
            return false;
    }
    bool ok = false;
    // A lone sign, or a number beyond the range of int, makes toInt fail, and the text is refused.
    out = t.toInt(&ok, 10);
    return ok;
}

} // namespace

QString checkName(CheckedValue value)
{
    return QLatin1String(row(value).name);
}

ElementLimits::Range limitsOf(const ElementLimits &limits, CheckedValue value)
{
    // Reads the Range member named in the row; for example CheckedValue::CarteLong gives
    // limits.CarteLong.
    return limits.*(row(value).limits);
}

QString checkTitle(CheckedValue value, const QString &langue)
{
    const CheckRow &r = row(value);
    return QString::fromUtf16(english(langue) ? r.enTitle : r.frTitle);
}

QString rangeSentence(CheckedValue value, const ElementLimits &limits, const QString &langue)
{
    const CheckRow &r = row(value);
    const bool en = english(langue);
    const ElementLimits::Range range = limitsOf(limits, value);
    // For a card length with a range of 5 to 200, English gives "Value must be between 5 and 200
    // millimeters."
    return QString::fromUtf16(en ? r.enPrefix : r.frPrefix) + QString::number(range.min)
           + (en ? QStringLiteral(" and ") : QStringLiteral(" et ")) + QString::number(range.max)
           + QString::fromUtf16(en ? r.enSuffix : r.frSuffix);
}

QString notANumberMessage(const QString &langue)
{
    return english(langue) ? QStringLiteral("Enter a numeric value in millimeters...")
                           : QStringLiteral("Saisir une valeur numérique en millimètres...");
}

CheckOutcome checkElementValue(CheckedValue value, const QString &text, CheckForm form,
                               const ElementLimits &limits, const QString &langue)
{
    CheckOutcome out;
    // The title and the sentence are filled for every outcome, so the caller can show them
    // whatever the report is.
    out.title = checkTitle(value, langue);
    out.rangeSentence = rangeSentence(value, limits, langue);
    int v = 0;
    if (!parseDecimal(text, v)) {
        // While the user is typing, text that is not a number stays quiet; Enter and leaving the
        // field ask for a number.
        out.report = form == CheckForm::Typing ? CheckReport::Silent : CheckReport::NotANumber;
        return out;
    }
    // The report for a number outside the range: labels on Enter, a message on leaving the field,
    // a white field while typing.
    const auto reportIn = [](CheckForm f) {
        switch (f) {
        case CheckForm::Enter:
            return CheckReport::Labels;
        case CheckForm::Leave:
            return CheckReport::Message;
        case CheckForm::Typing:
            break;
        }
        return CheckReport::White;
    };
    // Zero is tested before the range, so it is never accepted even if the range includes it; only
    // leaving the field reports it, with a message.
    if (v == 0) {
        out.report = form == CheckForm::Leave ? CheckReport::Message : CheckReport::White;
        return out;
    }
    const ElementLimits::Range range = limitsOf(limits, value);
    if (v < range.min || v > range.max) {
        out.report = reportIn(form);
        return out;
    }
    // Within the range, Enter still shows the labels, and the other two forms report nothing.
    out.accepted = true;
    out.report = form == CheckForm::Enter ? CheckReport::Labels : CheckReport::None;
    return out;
}

std::optional<ElementRangeFault> firstValueOutOfRange(const LayoutModel &model)
{
    using namespace pres;
    ElementRangeFault fault;
    // The limits come from slot 1's kind and orientation; any orientation other than "Pays" counts
    // as portrait, and the page is always taken as A4.
    RecupLimites(fault.limits, model.text(1, TypeLtBng), QStringLiteral("A4"),
                 model.text(1, Orientation) == QLatin1String("Pays") ? QStringLiteral("Pays")
                                                                     : QStringLiteral("Port"));
    using CV = CheckedValue;
    struct Check {
        CV value;
        Field field;
    };
    // The font and line sizes, checked after the sizing fields of either entry type.
    static const Check kLook[] = {{CV::TxtComtTxTaille, TxtComtTxTaille},
                                  {CV::TxtCasesNmTaille, TxtCasesNmTaille},
                                  {CV::TraitsCasesTaille, TraitsCasesTaille},
                                  {CV::TraitsCarteTaille, TraitsCarteTaille}};
    // Card-first fields: the card's position and size, without the B suffix.
    static const Check kCardToCells[] = {{CV::CarteLeftDmr, CarteLeftDmr},
                                         {CV::CarteTopDmr, CarteTopDmr},
                                         {CV::CarteLong, CarteLong},
                                         {CV::CarteLarg, CarteLarg}};
    // The margins before and after the cells in each direction share one range.
    static const Check kCellsToCard[] = {{CV::CarteLeftDmr, CarteLeftDmrB},
                                         {CV::CarteTopDmr, CarteTopDmrB},
                                         {CV::CasesCsCtLong, CasesCsCtLongB},
                                         {CV::CasesCsCtLarg, CasesCsCtLargB},
                                         {CV::CartHrzIntervDmrFin, CartHrzIntervDmrB},
                                         {CV::CartHrzInterv, CartHrzIntervB},
                                         {CV::CartHrzIntervDmrFin, CartHrzIntervFinB},
                                         {CV::CartVrtIntervDmrFin, CartVrtIntervDmrB},
                                         {CV::CartVrtInterv, CartVrtIntervB},
                                         {CV::CartVrtIntervDmrFin, CartVrtIntervFinB}};
    // A picture slot's position and size.
    static const Check kPicture[] = {{CV::ImageLeftDmr, ImageLeftDmr},
                                     {CV::ImageTopDmr, ImageTopDmr},
                                     {CV::ImageLong, ImageLong},
                                     {CV::ImageLarg, ImageLarg}};
    // Stops at the first field outside its range, stores the slot, the CheckedValue and the number
    // in fault, and returns true; the generic lambda accepts any of the four arrays.
    const auto firstFault = [&](int slot, const auto &checks) {
        for (const Check &c : checks) {
            const int v = model.number(slot, c.field);
            if (!limitsOf(fault.limits, c.value).accepts(v)) {
                fault.slot = slot;
                fault.value = c.value;
                fault.number = v;
                return true;
            }
        }
        return false;
    };
    // Goes from slot 1 to kSlotCount - 1 and skips any slot not marked valid for printing.
    for (int slot = 1; slot < kSlotCount; ++slot) {
        if (!model.flag(slot, ValidePourImpressYN))
            continue;
        const QString kind = model.text(slot, CarteOuImageCI);
        bool found = false;
        if (kind == QLatin1String("C")) {
            const QString entry = model.text(slot, SensCartCase1CaseCart2);
            // Hidden cards are not checked. The sizing fields come before the look fields, and
            // because of the short-circuit a sizing fault hides any look fault in the same slot.
            if (entry == QLatin1String("1")) {
                found = model.flag(slot, CarteOuImageVisibleYN)
                        && (firstFault(slot, kCardToCells) || firstFault(slot, kLook));
            } else if (entry == QLatin1String("2")) {
                found = model.flag(slot, CarteOuImageVisibleYNB)
                        && (firstFault(slot, kCellsToCard) || firstFault(slot, kLook));
            } else {
                // An entry type other than 1 or 2 is a fault in itself; value and number keep
                // their defaults, and entryKind carries the text found.
                fault.slot = slot;
                fault.entryKind = entry;
                found = true;
            }
        } else if (kind == QLatin1String("I") && model.flag(slot, CarteOuImageVisibleYNI)) {
            // A picture slot is checked only when it is visible; slots of any other kind are
            // skipped.
            found = firstFault(slot, kPicture);
        }
        if (found) {
            // The element's name is its trimmed SpecialOYH text, for instance "Carte2" for the
            // built-in models.
            fault.element = model.text(slot, SpecialOYH).trimmed();
            return fault;
        }
    }
    return std::nullopt;
}

QString rangeFaultText(const ElementRangeFault &fault, const QString &langue)
{
    const bool en = english(langue);
    const QString element =
        !fault.element.isEmpty()
            ? fault.element
            : (en ? QStringLiteral("element %1") : QStringLiteral("élément %1")).arg(fault.slot);
    // The entry-type fault is reported on its own, because for it value and number were never set.
    if (fault.entryKind)
        return (en ? QStringLiteral("the element \"%1\": Game card type = \"%2\". The value "
                                    "must be 1 (Card > Cells) or 2 (Cells > Card).")
                   : QStringLiteral("l'élément « %1 » : Type de Cartes de jeu = « %2 ». La "
                                    "valeur doit être 1 (Carte > Cases) ou 2 (Cases > Carte)."))
            .arg(element, *fault.entryKind);
    // For example, in English, element Carte1 with a card length of 300 and a range of 5 to 200
    // gives: the element "Carte1": Length of the card - in millimeters = 300. Value must be
    // between 5 and 200 millimeters.
    return (en ? QStringLiteral("the element \"%1\": %2 = %3. %4")
               : QStringLiteral("l'élément « %1 » : %2 = %3. %4"))
        .arg(element, checkTitle(fault.value, langue), QString::number(fault.number),
             rangeSentence(fault.value, fault.limits, langue));
}
