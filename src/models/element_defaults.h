#pragma once

#include "models/element_limits.h"
#include "models/layout_model.h"

#include <QString>

// What a new element of a model starts with, and the page context its values
// are checked against.

// The context of one element: game kind ("LT", "BNG", empty counts as lotto),
// the limits of its page and, for a card, its entry kind ("1" card > cells,
// "2" cells > card).
struct ElementContext {
    QString gameKind;
    QString cardKind;
    ElementLimits limits;

    bool lotto() const { return gameKind.isEmpty() || gameKind == QLatin1String("LT"); }
};

// The choices of the new-model dialog, as the settings pass them on.
struct NewModelChoices {
    QString orientation; // "MdlOriention": "Port" / "Pays"
    QString format;      // "MdlFormat": "A4" / "A3"
    QString cardKind;    // "MdlType": "1" / "2"
    QString gameKind;    // "MdlTypeJeu": "LT" / "BNG"

    // Read from (and emptied in) the settings store.
    static NewModelChoices fromSettings();
    static void clearSettings();
    void writeSettings() const;
    bool complete() const
    {
        return !orientation.isEmpty() && !format.isEmpty() && !cardKind.isEmpty();
    }
};

// A card's context: the new-model choices when the three page choices are
// all given (a model being created), else the model-wide values of slot 1.
ElementContext cardContext(const LayoutModel &model, const NewModelChoices &choices);
// A picture's context: the page of slot 1; pictures count as lotto.
ElementContext pictureContext(const LayoutModel &model);

// The default values of a new card in `slot`, both geometries at once; the
// label is its marker ("Carte3"). The derived sizes are left to the
// recompute that follows.
void writeNewCardDefaults(LayoutModel &model, int slot, const ElementContext &context,
                          const QString &label);
// A new picture: 100 x 80 mm at 8/8, visible, no file chosen yet.
void writeNewPictureDefaults(LayoutModel &model, int slot, const QString &label);
