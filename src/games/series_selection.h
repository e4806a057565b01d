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

// The list items (five-digit texts) that the three fields name, or nothing
// when the input must leave the selection as it is: all fields empty, or any
// item invalid.
std::optional<QSet<QString>> VerActSL(const QString &from, const QString &to, const QString &series,
                                      Variant variant = Variant::Standard);

// Rows of `items` whose text is in `wanted`, ascending.
QList<int> matchingRows(const QStringList &items, const QSet<QString> &wanted);

// Prefix, count and suffix, as the list's caption shows the selection.
QString selectionCaption(const QString &prefix, int count, const QString &suffix);

} // namespace series
