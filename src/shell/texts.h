#pragma once

#include <QString>

// The message table (numbers 0 to 700) and the caption table (51 to 1428) in
// the current language (`sharedValues().Langue`). They need no window.
QString Lgn(int number);
QString LgnC(int number);
