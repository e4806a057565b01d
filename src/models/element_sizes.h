#pragma once

#include "models/element_limits.h"
#include "models/layout_model.h"

#include <QString>
#include <QStringList>

#include <optional>

// The size computations of a model element, run after every accepted change
// of a value: each completes the element's geometry in `model`'s `slot` and
// returns true when the preview must be redrawn. A computation whose values
// are not all valid (see ElementLimits::Range::accepts) changes nothing and
// returns false. `gameKind` empty or "LT" is lotto, anything else bingo;
// `elementType` is the element's "C" (card) or "I" (picture).

// Rounds to the nearest integer, a half to the even neighbour (2.5 -> 2).
int roundHalfEven(double x);

// Card > cells: cells and spaces follow from the card's size.
bool ControleCalculMajArrImpressA(LayoutModel &model, int slot, const ElementLimits &limits,
                                  const QString &gameKind,
                                  const QString &elementType = QStringLiteral("C"));
// Cells > card: the card's size is the sum of its cells and spaces.
bool ControleCalculMajArrImpressB(LayoutModel &model, int slot, const ElementLimits &limits,
                                  const QString &gameKind,
                                  const QString &elementType = QStringLiteral("C"));
// Picture: marks the element as a picture once its place and size are valid.
bool ControleCalculMajArrImageCarte(LayoutModel &model, int slot, const ElementLimits &limits,
                                    const QString &elementType = QStringLiteral("I"));
// How many of the four look values (text and number sizes, cell and card
// line widths) are valid: a card is computed only when all four are.
int ControleCalculTailleTraitPolice(const LayoutModel &model, int slot,
                                    const ElementLimits &limits);

// Printed width of a card of either entry kind, used to centre it; nothing
// when its values are not all valid (the caller then does not centre).
std::optional<int> FctCalculLongImpressA(const LayoutModel &model, int slot,
                                         const ElementLimits &limits);
std::optional<int> FctCalculLongImpressB(const LayoutModel &model, int slot,
                                         const ElementLimits &limits, const QString &gameKind);

// The warning list handed to the designer with each redraw; the designer
// never reads it, so it is empty.
QStringList MsgControleAvtImpression();
