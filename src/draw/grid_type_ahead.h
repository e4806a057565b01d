#pragma once

#include <QString>
#include <QtGlobal>

namespace draw {

// Digits typed on the number grid, gathered into the number they make, so
// that the cell of that number becomes the current one and Enter draws what
// was typed. Digits further apart than the keyboard's input interval, or
// once the number has as many digits as the largest one, start a new number.
class GridTypeAhead {
public:
    // Takes one digit typed at `nowMs`; returns the number typed so far, or 0
    // when the digits make no number from 1 to `maxNumber`.
    int type(QChar digit, qint64 nowMs, int maxNumber, int intervalMs);

private:
    QString m_digits;
    qint64 m_lastMs = 0;
};

} // namespace draw
