#pragma once

#include "models/element_limits.h"
#include "models/layout_model.h"

#include <QString>

#include <optional>

// The range checks of the element editor's numeric edits: one routine over a
// table of the eighteen checked values, each with its title and its range
// sentence in both languages.

enum class CheckedValue {
    CarteLeftDmr,
    CarteTopDmr,
    CarteLong,
    CarteLarg,
    CasesCsCtLong,
    CasesCsCtLarg,
    ImageLeftDmr,
    ImageTopDmr,
    ImageLong,
    ImageLarg,
    CartHrzIntervDmrFin,
    CartHrzInterv,
    CartVrtIntervDmrFin,
    CartVrtInterv,
    TxtComtTxTaille,
    TxtCasesNmTaille,
    TraitsCasesTaille,
    TraitsCarteTaille,
    Count
};

// When a check runs: 'I' the edit is entered, 'N' a key is released while
// typing, 'M' the edit is left.
enum class CheckForm : char { Enter = 'I', Typing = 'N', Leave = 'M' };

// What the editor does after a check.
enum class CheckReport {
    None,
    Labels,     // title and range sentence into the info labels
    Message,    // a box with the range sentence, focus back in the edit
    White,      // the edit turns white
    NotANumber, // red edit, the "numeric value" message when the edit has lost
                // the focus, focus back; the event that ran the check ends
    Silent,     // not a number while typing: the event ends, nothing shown
};

struct CheckOutcome {
    bool accepted = false; // "Y"
    CheckReport report = CheckReport::None;
    QString title;
    QString rangeSentence;
};

// The check's name ("CtCarteLong"...), for messages and tests.
QString checkName(CheckedValue value);
// The limit pair a value is checked against.
ElementLimits::Range limitsOf(const ElementLimits &limits, CheckedValue value);
// The title and the range sentence in the language `langue` ("Eng" English,
// anything else French).
QString checkTitle(CheckedValue value, const QString &langue);
QString rangeSentence(CheckedValue value, const ElementLimits &limits, const QString &langue);
// "Saisir une valeur numérique en millimètres..." in the language.
QString notANumberMessage(const QString &langue);

// Runs the check of `value` on the edit's text. Zero is refused whatever the
// limits; a text that is not a decimal integer is refused before anything.
CheckOutcome checkElementValue(CheckedValue value, const QString &text, CheckForm form,
                               const ElementLimits &limits, const QString &langue);

// The first value of a printed element that the editor would refuse. A model
// file written elsewhere, or damaged, can hold any number, and its cards
// would then land off the paper: such a model is refused before printing.
// Values are checked against the A4 limits of the model's orientation and
// game kind, the paper every model prints on.
// A card element's entry kind (1 card > cells, 2 cells > card) is checked
// too: any other kind prints no card at all.
struct ElementRangeFault {
    int slot = 0;
    QString element; // the element's label, else its slot number
    CheckedValue value = CheckedValue::CarteLeftDmr;
    int number = 0;
    ElementLimits limits;
    std::optional<QString> entryKind; // set when the fault is the entry kind
};
std::optional<ElementRangeFault> firstValueOutOfRange(const LayoutModel &model);
// "l'élément « Carte1 » : Longueur de la carte - En millimètres = 99999. La
// valeur doit être comprise entre 120 et 190 millimètres." in the language.
QString rangeFaultText(const ElementRangeFault &fault, const QString &langue);
