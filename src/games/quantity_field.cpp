/*
 * Checks what is typed into a quantity field: acceptQuantityKey filters single characters,
 * quantityKeyUpChecked picks which key releases lead to a check, and checkQuantity sorts the
 * trimmed text into empty, zero, not a number or a whole number, using readDecimal to parse
 * decimal-comma text.
 */
#include "games/quantity_field.h"

#include <QRegularExpression>
#include <Qt>

#include <cmath>

bool acceptQuantityKey(QChar c)
{
    const char16_t u = c.unicode();
    return u == 8 || (u >= '0' && u <= '9') || u == 37 || u == 39 || u == 44 || u == 46;
}

bool quantityKeyUpChecked(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
    case Qt::Key_CapsLock:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_NumLock:
        return false;
    default:
        return true;
    }
}

std::optional<double> readDecimal(const QString &text)
{
    // Only a comma may mark decimals, with digits on at least one side: "2,5", ",5" and "12,"
    // match, "2.5" does not.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.replace(u',', u'.');
    // "12," became "12." after the swap; chopping leaves "12" to convert.
    if (c.endsWith(u'.'))
        c.chop(1);
    bool ok = false;
    const double v = c.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString formatDecimal(double value)
{
    return QString::number(value, 'f', 2).replace(u'.', u',');
}

QuantityResult checkQuantity(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {QuantityCheck::Empty, {}};
    // Only the exact text "0" is Zero; "00" or "0,0" pass on and return Ok with "0".
    if (t == QLatin1String("0"))
        return {QuantityCheck::Zero, {}};
    const std::optional<double> v = readDecimal(t);
    if (!v)
        return {QuantityCheck::NotNumber, {}};
    // Written back as a whole number, halves rounded away from zero.
    return {QuantityCheck::Ok, QString::number(std::round(*v), 'f', 0)};
}
