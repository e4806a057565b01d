#pragma once

#include "draw/draw_profile.h"

namespace draw {

// Winner counts of the three categories the limiter watches.
struct WinnerCounts {
    int fullCard = 0; // TLG
    int twoLines = 0; // DL (lotto only)
    int oneLine = 0;  // SLL (lotto only)
};

// The redraw limiter: a random number that would make two or more new winners
// at once in a category that still has few of them is taken back and another
// number is drawn, at most three times in a row for one draw. Numbers chosen
// by the operator (typed, clicked, replayed) are never taken back.
struct RedrawLimiter {
    static constexpr int kFewFullCards = 2;   // full card: at most 2 winners
    static constexpr int kFewLineWinners = 3; // one and two lines: at most 3
    static constexpr int kJump = 2;           // new winners at once
    static constexpr int kMaxRedraws = 3;     // increm ≤ 3

    // `baseline` are the BAVal counters, `before` the counts the entry passed
    // (AVal), `now` the counts of the scan with the number (TCalc).
    static bool takesBack(GameKind kind, const WinnerCounts &baseline, const WinnerCounts &before,
                          const WinnerCounts &now, int increm, bool entryBlocked);
};

} // namespace draw
