#pragma once

#include <QString>

#include <initializer_list>

// The message table (numbers 0 to 700) and the caption table (51 to 1428) in
// the current language (`sharedValues().Langue`). They need no window.
QString Lgn(int number);
QString LgnC(int number);
// Several messages one under the other, as the boxes show them.
QString Lgns(std::initializer_list<int> numbers);

// The language code: "Frc" (French, what start-up sets) or "Eng".
QString languageCode();
void setLanguageCode(const QString &code);

// The French or the English literal of a pair written side by side, chosen
// by the language code; French unless the code is "Eng".
QString frEn(const QString &french, const QString &english);
