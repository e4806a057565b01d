#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The quantity fields of the issuing, sale, raffle and poster windows share
// one rule for what may be typed and how the typed text is read.

// A quantity field keeps backspace, the digits and the characters 37, 39,
// 44 and 46 (percent sign, apostrophe, comma, full stop).
bool acceptQuantityKey(QChar c);

enum class QuantityCheck { Ok, Empty, Zero, NotNumber };
struct QuantityResult {
    QuantityCheck check = QuantityCheck::Ok;
    QString text; // with Ok: the number written back as a whole number
};
// Whether a key release is checked: every key but Backspace, Tab (and
// Shift+Tab), Enter, Shift, Caps Lock, the left and right arrows and Num Lock.
bool quantityKeyUpChecked(int key);

// The check at each key release: empty, "0", or a decimal number (decimal
// comma) rounded to a whole number.
QuantityResult checkQuantity(const QString &typed);

// A decimal number written with a decimal comma, as the process reads them.
std::optional<double> readDecimal(const QString &text);
// Two decimals and a decimal comma: 2.5 -> "2,50".
QString formatDecimal(double value);
