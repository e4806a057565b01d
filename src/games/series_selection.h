#pragma once

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Selecting many cards (or raffle tickets) of a list at once by typing their
// numbers: a from field, a to field and a series field ("7.12.20-25.50").
// The same rules serve the draw preparation, the withdrawal, the reprint, the
// distribution and the raffle.
namespace series {

// The raffle's series field keeps "." as part of an item (so "7.12" is
// invalid) and takes only commas and blanks as separators.
enum class Variant { Standard, Raffle };

// True when the trimmed text is a whole number from 1 to 10000.
bool CtlVal(const QString &ValTest);

// Key filter of the three fields, for one typed character.
enum class KeyAction { Accept, Discard, NextControl };
KeyAction VerNum(QChar typed);

class Wanted;

// The list items (five-digit texts) that the three fields name, or nothing
// when the input must leave the selection as it is: all fields empty, or any
// item invalid. One pass over the text, whatever its ranges.
std::optional<Wanted> VerActSL(const QString &from, const QString &to, const QString &series,
                               Variant variant = Variant::Standard);

// The list items that the fields name. Ranges are kept as numbers, so a
// pasted "1-10000" repeated a thousand times costs no more than once.
class Wanted {
public:
    Wanted();
    // A list item (a five-digit text) the fields name.
    bool contains(QStringView item) const;
    // The card numbers named, ascending (singles that name no five-digit
    // item are left out).
    QList<int> numbers() const;

private:
    friend std::optional<Wanted> VerActSL(const QString &, const QString &, const QString &,
                                          Variant);
    QList<bool> m_numbers;     // by number, 1 to 10000
    QSet<QString> m_otherText; // singles as typed that no number spells ("000005")
};

// Rows of `items` whose text is wanted, ascending.
QList<int> matchingRows(const QStringList &items, const Wanted &wanted);

// Prefix, count and suffix, as the list's caption shows the selection.
QString selectionCaption(const QString &prefix, int count, const QString &suffix);

} // namespace series
