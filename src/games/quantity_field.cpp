#include "games/quantity_field.h"

#include <QRegularExpression>

#include <cmath>

bool acceptQuantityKey(QChar c)
{
    const char16_t u = c.unicode();
    return u == 8 || (u >= '0' && u <= '9') || u == 37 || u == 39 || u == 44 || u == 46;
}

std::optional<double> readDecimal(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.replace(u',', u'.');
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
    if (t == QLatin1String("0"))
        return {QuantityCheck::Zero, {}};
    const std::optional<double> v = readDecimal(t);
    if (!v)
        return {QuantityCheck::NotNumber, {}};
    // Written back as a whole number, halves rounded away from zero.
    return {QuantityCheck::Ok, QString::number(std::round(*v), 'f', 0)};
}
