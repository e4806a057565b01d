#pragma once

#include "games/game_creation.h"
#include "printing/card_issuing.h"

#include <QString>

// Whether every card of a page printed by `plan` finds room for its code at
// `corner` ("HG", "HD", "BG", "BD"): the page is drawn with sample cards,
// out of sight, and its codes placed as a real print places them. True when
// no code is wanted (no corner).
bool barcodeRoomAtCorner(const issuing::PrintPlan &plan, GameKind kind, const QString &corner);

// What the issuing window says when the chosen corner leaves no room.
QString noBarcodeRoomText();
