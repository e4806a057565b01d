#include "games/series_selection.h"

namespace series {

namespace {

constexpr int kHighest = 10000;

// A five-digit list item of a number.
QString itemText(int number)
{
    return QString::number(number).rightJustified(5, u'0');
}

// Whole number with an optional sign, or nullopt (overflow included).
std::optional<int> wholeNumber(QStringView text)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > kHighest * qint64(10))
            return std::nullopt; // out of range whatever follows
    }
    return int(negative ? -value : value);
}

// The characters the raffle's file-name cleaning turns into "-".
QString cleanRaffleSeries(QString text)
{
    for (QChar c : QStringLiteral("/\\:*?\"<>[]|"))
        text.replace(c, u'-');
    return text;
}

// The series field split into its items: "," (and "." outside the raffle)
// and blanks separate; empty items are dropped, since they are skipped anyway.
QStringList seriesItems(const QString &series, Variant variant)
{
    QString text = variant == Variant::Raffle ? cleanRaffleSeries(series) : series;
    if (variant == Variant::Standard)
        text.replace(u'.', u',');
    QStringList items;
    QString current;
    for (QChar c : text) {
        if (c == u',' || c.unicode() <= 32) {
            if (!current.isEmpty())
                items.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        items.append(current);
    return items;
}

} // namespace

bool CtlVal(const QString &ValTest)
{
    const auto value = wholeNumber(ValTest);
    return value && *value >= 1 && *value <= kHighest;
}

KeyAction VerNum(QChar typed)
{
    const ushort code = typed.unicode();
    if (code == 13)
        return KeyAction::NextControl;
    if ((code >= '0' && code <= '9') || code == '-' || code == '.' || code == ',' || code == 8
        || code == 6 || code == 37 || code == 39)
        return KeyAction::Accept;
    return KeyAction::Discard;
}

Wanted::Wanted() : m_numbers(kHighest + 1, false) {}

bool Wanted::contains(QStringView item) const
{
    if (item.size() == 5) {
        int n = 0;
        bool digits = true;
        for (QChar c : item) {
            digits = digits && c >= u'0' && c <= u'9';
            n = n * 10 + (c.unicode() - '0');
        }
        if (digits)
            return n >= 1 && n <= kHighest && m_numbers[n];
    }
    return m_otherText.contains(item.toString());
}

QList<int> Wanted::numbers() const
{
    QList<int> out;
    for (int n = 1; n <= kHighest; ++n)
        if (m_numbers[n])
            out.append(n);
    return out;
}

std::optional<Wanted> VerActSL(const QString &from, const QString &to, const QString &series,
                               Variant variant)
{
    QStringList items;
    const QString a = from.trimmed(), b = to.trimmed();
    if (!a.isEmpty() && !b.isEmpty())
        items.append(a + u'-' + b);
    else if (!a.isEmpty() || !b.isEmpty())
        items.append(a.isEmpty() ? b : a);
    if (!series.trimmed().isEmpty())
        items += seriesItems(series, variant);
    if (items.isEmpty())
        return std::nullopt;

    // Ranges are marked at their ends and summed once at the end.
    QList<int> starts(kHighest + 2, 0);
    Wanted wanted;
    for (const QString &item : items) {
        // A "-" after the first character with text after it makes a range;
        // its ends are split at the first "-" ("-5", "5-" and "1-5-9" fail).
        const qsizetype inner = item.indexOf(u'-', 1);
        if (inner > 0 && inner < item.size() - 1) {
            const qsizetype dash = item.indexOf(u'-');
            const QString low = item.left(dash), high = item.mid(dash + 1);
            if (!CtlVal(low) || !CtlVal(high))
                return std::nullopt;
            int first = *wholeNumber(low), last = *wholeNumber(high);
            if (first > last)
                std::swap(first, last);
            // Both ends included, so "5-5" names card 5.
            ++starts[first];
            --starts[last + 1];
        } else {
            if (!CtlVal(item))
                return std::nullopt;
            // A single is matched as typed, padded to five characters.
            const QString padded = item.rightJustified(5, u'0');
            if (padded == itemText(*wholeNumber(item)))
                wanted.m_numbers[*wholeNumber(item)] = true;
            else
                wanted.m_otherText.insert(padded);
        }
    }
    int open = 0;
    for (int n = 1; n <= kHighest; ++n) {
        open += starts[n];
        if (open > 0)
            wanted.m_numbers[n] = true;
    }
    return wanted;
}

QList<int> matchingRows(const QStringList &items, const Wanted &wanted)
{
    QList<int> rows;
    for (int i = 0; i < items.size(); ++i)
        if (wanted.contains(items[i]))
            rows.append(i);
    return rows;
}

QString selectionCaption(const QString &prefix, int count, const QString &suffix)
{
    return prefix + QString::number(count) + suffix;
}

} // namespace series
