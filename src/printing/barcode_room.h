#pragma once

#include "games/game_creation.h"
#include "printing/card_issuing.h"

#include <QString>

class PrintEngine;
class QWidget;

// How many of `cards` cards issued with `texts` and printed by `plan` would
// find no room for their code at `corner` ("HG", "HD", "BG", "BD"): sample
// cards carrying those texts are drawn out of sight and their codes placed as
// a real print places them. 0 when no code is wanted (no corner), or when the
// plan can't print (its own refusal says why).
int codesWithoutRoom(const issuing::PrintPlan &plan, GameKind kind,
                     const issuing::IssueTexts &texts, const QString &corner, int cards);
// Whether every card finds room for its code, however many are printed.
bool barcodeRoomAtCorner(const issuing::PrintPlan &plan, GameKind kind,
                         const issuing::IssueTexts &texts, const QString &corner);

// What the issuing window says when the chosen corner leaves no room.
QString noBarcodeRoomText();

// What a print says, before its window shows, when `missing` of the `cards`
// that were to carry a code have none (no room at their corner).
QString missingCodesText(int missing, int cards);
// What the issuing window asks before issuing cards that would print so: go
// on without those codes, or go back.
QString missingCodesQuestion(int missing, int cards);
// Says it through the notices when the engine's document has such cards;
// answers how many they are. Every window that prints codes calls it after
// painting, so every print counts by the same placement.
int tellMissingCodes(const PrintEngine &engine, QWidget *parent);
