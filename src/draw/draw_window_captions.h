#pragma once

#include "draw/draw_profile.h"

#include <span>

namespace draw {

// One text of a draw window's caption routines: a table number and the
// control (by its design name) that shows it. A hint sets the tool tip.
struct CaptionTarget {
    int number;
    const char *control;
    bool hint = false;
};

// A text written as a French and an English literal.
struct LiteralCaption {
    const char *control;
    const char16_t *french;
    const char16_t *english;
    bool hint = false;
};

// The window title of the message routine.
inline constexpr const char *kWindowTitleControl = "@title";

// MajCaptionNv: caption-table numbers, in the routine's order.
std::span<const CaptionTarget> captionTableTargets(GameKind kind);
// The hints MajCaptionNv sets after its numbers.
std::span<const LiteralCaption> captionTableHints(GameKind kind);
// MajCaptionB: message-table numbers, then the literal pairs.
std::span<const CaptionTarget> messageTableTargets(GameKind kind);
std::span<const LiteralCaption> literalCaptions(GameKind kind);

} // namespace draw
