/*
 * Turns digit key presses into a grid number: digits typed within intervalMs gather into one
 * number, starting afresh after a pause or once maxNumber's width is reached.
 */
#include "draw/grid_type_ahead.h"

namespace draw {

int GridTypeAhead::type(QChar digit, qint64 nowMs, int maxNumber, int intervalMs)
{
    const int widest = int(QString::number(maxNumber).size());
    if (m_digits.isEmpty() || nowMs - m_lastMs > intervalMs || m_digits.size() >= widest)
        m_digits.clear();
    m_lastMs = nowMs;
    if (!digit.isDigit())
        return 0;
    m_digits += digit;
    const int n = m_digits.toInt();
    return n >= 1 && n <= maxNumber ? n : 0;
}

} // namespace draw
