#pragma once

#include <QPixmap>

// The picture of the program diagram: how a game's cards are issued and put
// into play before a draw, drawn by code at 724 x 545 pixels, in French or
// in English.
namespace programdiagram {

constexpr int kWidth = 724;
constexpr int kHeight = 545;

QPixmap picture(bool english);

} // namespace programdiagram
