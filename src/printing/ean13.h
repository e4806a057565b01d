#pragma once

#include <QString>

#include <optional>

class PageCanvas;

// EAN-13 codes: libzint encodes (and adds the check digit); the page canvas
// paints the bars and the digits as vector shapes, so they stay sharp in
// print and PDF.

struct Ean13 {
    QString digits;  // the 13 digits, check digit last
    QString modules; // 95 characters, '1' a dark module, '0' a light one
};

// Encodes 12 digits (surrounding blanks ignored). Empty with `error` set when
// the text is not exactly 12 digits or the encoder refuses it.
std::optional<Ean13> encodeEan13(const QString &twelveDigits, QString *error = nullptr);

// Geometry of a drawn code, in modules: 5 of left margin holding the first
// digit, the 95 modules of bars, then the right quiet zone with its ">" mark.
// The whole code, digits included, is 32 modules high.
struct Ean13Layout {
    static constexpr int kLeftMargin = 5;
    static constexpr int kRightQuietZone = 7;
    static constexpr int kHeight = 32;
    static constexpr int kBarHeight = 25;   // data bars
    static constexpr int kGuardHeight = 28; // start, centre and end guards
    static constexpr int kWidth = kLeftMargin + 95 + kRightQuietZone;
};

// Paints `code` with its top-left corner at (left, top), each module
// `moduleWidth` page units wide, the data bars `barHeight` page units high
// (0: the full 25 modules); the digits take 7 modules under them. The canvas
// pen, brush and font are left as they were.
void drawEan13(PageCanvas &canvas, const Ean13 &code, int left, int top, int moduleWidth,
               int barHeight = 0);

// Encodes and paints in one step; false (nothing drawn) when the digits are
// refused.
bool drawEan13(PageCanvas &canvas, const QString &twelveDigits, int left, int top, int moduleWidth,
               QString *error = nullptr);
