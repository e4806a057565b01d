#pragma once

#include "models/element_limits.h"
#include "models/layout_model.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Rules of the element editor that act on the model, apart from its widgets.

// The left margin that centres the card of `slot` horizontally on the page
// (a coupon adds 50 mm to its width); nothing when its printed width is not
// defined.
std::optional<int> centredLeftMargin(const LayoutModel &model, int slot,
                                     const ElementLimits &limits, const QString &gameKind);

// Taking over the style of the previous card.
enum class TakeOverRefusal { None, FirstSlot, NoCardBelow };
// The card slot a style is taken from (0 when refused, with the reason).
int styleSourceSlot(const LayoutModel &model, int slot, TakeOverRefusal *refusal);
QString takeOverRefusalText(TakeOverRefusal refusal);
// Copies the look, texts and coupon of card `from` into card `to`, and the
// card's size (kind "1") or its cells and spaces (kind "2") by the kind of
// `to`. Positions and visibility stay. `fontShown` gives the name a font
// list shows for a model's font; the slot takes that name.
void copyCardStyle(LayoutModel &model, int from, int to,
                   const std::function<QString(const QString &)> &fontShown);

// The font a list shows for a model's font name: the installed family of that
// name whatever its case, else "Arial", else the first family.
QString shownFontFamily(const QString &modelFont, const QStringList &families);

// True when a picture's file name fits the model's field (the model keeps 25
// characters of it; a cut name would print nothing).
bool pictureNameFitsModel(const QString &fileName);
