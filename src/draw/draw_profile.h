#pragma once

#include <QString>

namespace draw {

enum class GameKind { Lotto, Bingo };

// What differs between the lotto and the bingo draw: the number range and the
// size of a card line. One engine serves both, driven by this profile.
struct DrawProfile {
    GameKind kind;
    int maxNumber; // 90 or 75
    int cellCount; // cells after the card number: 27 or 25

    bool isBingo() const { return kind == GameKind::Bingo; }

    static const DrawProfile &lotto();
    static const DrawProfile &bingo();
    static const DrawProfile &of(GameKind kind);
};

// The position (1-based) of the free centre of a bingo card.
inline constexpr int kBingoCentreCell = 13;

// A drawn number as the draw holds it: two digits, "07".
QString numberText(int number);

// Column letter of a bingo number: "B" 1-15, "I" 16-30, "N" 31-45, "G" 46-60,
// "O" 61-75, empty otherwise.
QString RetourLettre(int NbTirage);

// The number a cell of a card line holds, or 0 when the cell is empty: only
// exactly two digits with a value from 1 to `maxNumber` are a number ("00",
// "ZZ", "VV", "7", "95" are all empty).
int cellNumber(QStringView cell, int maxNumber);

// The typed-number rule: the trimmed text must be a whole number in decimal
// digits, optionally signed, from 1 to `maxNumber` ("007" and "+7" give 7;
// "7.0", "1e1", "0", "-7" give 0).
int typedNumberValue(const QString &text, int maxNumber);

// "La valeur doit être comprise entre 1 et 90." in the current language.
// (A number already drawn is refused with message 461.)
QString typedNumberRangeMessage(int maxNumber);

// The notice shown when a grid or panel entry is refused because the draw
// preparation blocked them (title: message 302).
QString gridBlockedNoticeText();

} // namespace draw
