/*
 * Decides from three sets of winner counts whether a freshly drawn random number is taken back.
 */
#include "draw/redraw_limiter.h"

namespace draw {

bool RedrawLimiter::takesBack(GameKind kind, const WinnerCounts &baseline,
                              const WinnerCounts &before, const WinnerCounts &now, int increm,
                              bool entryBlocked)
{
    // Example: baseline 1 full card, before 1, now 3. The jump of 2 takes the number back. With
    // increm 4 the number is never taken back.
    if (entryBlocked || increm > kMaxRedraws)
        return false;
    const bool fullCards =
        baseline.fullCard <= kFewFullCards && now.fullCard - before.fullCard >= kJump;
    if (kind == GameKind::Bingo)
        return fullCards;
    const bool oneLine =
        baseline.oneLine <= kFewLineWinners && now.oneLine - before.oneLine >= kJump;
    const bool twoLines =
        baseline.twoLines <= kFewLineWinners && now.twoLines - before.twoLines >= kJump;
    return oneLine || twoLines || fullCards;
}

} // namespace draw
