#pragma once

#include "draw/draw_preparation.h"

#include <QString>
#include <QStringList>

#include <functional>

// Taking cards out of play for good after an evening, without any window: the
// chosen cards in play go back to "E" with their holder erased, written at once
// into the game file by the same rewrite as the draw preparation's permanent
// moves.
namespace withdrawal {

// Message 455 + count + message 456.
QString questionText(int count);
// Message 399 + count + message 400: the list's caption.
QString selectionText(int count);

// The organiser's answer to the question (given its text).
using Confirm = std::function<bool(const QString &question)>;

// Withdraws the `selected` cards (in list order) of the game at `gamePath`
// after `confirm`. A read or write failure stops at the card that failed;
// `moved` counts the cards withdrawn before it. `lists` is left as the moves
// made it; callers reload it from the file.
preparation::MoveResult withdrawCards(preparation::CardLists &lists, const QStringList &selected,
                                      const QString &gamePath, const Confirm &confirm);

// What the organiser is told after a failure part-way.
QString failureText(const preparation::MoveResult &result);

} // namespace withdrawal
