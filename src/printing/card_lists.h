#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TCarte;

// The card lists: one text line per card of a game, out of play ("Editee")
// or in play with its holder ("Jeu"), for the listing painter.
namespace cardlists {

inline constexpr const char *OutOfPlay = "Editee";
inline constexpr const char *InPlay = "Jeu";

// The cells behind the card number (comma-separated, column by column) as
// rows: each cell after a ".", each row closed by ".-". A missing cell is
// written as two blanks, a longer one cut to two characters.
QString ChgtBaseVersLB(const QString &cells);   // lotto, 3 rows of 9
QString ChgtBaseVersLBEE(const QString &cells); // bingo, 5 rows of 5

// Number, two blanks, state, "  >  ", the rows, "  >  ", the holder's name.
QString AfficheCarteMan(const TCarte &card);

// Whether a record's state belongs to a list: "Editee" takes "E" and "B",
// "Jeu" takes "J".
bool listTakes(const QString &code, const QString &state);

// The lines of a list in record order, the header never. Nothing when the
// file is missing or can't be read, nor when it is cut short: `damage` then
// says why, the file named.
std::optional<QStringList> ChargtTSL(const QString &gamePath, const QString &code,
                                     QString *damage = nullptr);

// The heading: message 415 or 416 and the full path of the game.
QString listHeading(const QString &code, const QString &gamePath);

} // namespace cardlists
