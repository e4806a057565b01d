#pragma once

#include "games/game_creation.h"
#include "printing/card_issuing.h"

#include <QString>

class PrintEngine;
class QWidget;

// Whether every card of a page printed by `plan` finds room for its code at
// `corner` ("HG", "HD", "BG", "BD"): the page is drawn with sample cards,
// out of sight, and its codes placed as a real print places them. True when
// no code is wanted (no corner).
bool barcodeRoomAtCorner(const issuing::PrintPlan &plan, GameKind kind, const QString &corner);

// What the issuing window says when the chosen corner leaves no room.
QString noBarcodeRoomText();

// What a print says, before its window shows, when `missing` of the `cards`
// that were to carry a code have none (no room at their corner).
QString missingCodesText(int missing, int cards);
// Says it through the notices when the engine's document has such cards;
// answers how many they are. Every window that prints codes calls it after
// painting, so every print counts by the same placement.
int tellMissingCodes(const PrintEngine &engine, QWidget *parent);
