#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class GameFile;
class TCarte;

// What the results reader does without its window: the result files of one
// game, and the two listings it prints of a result file.
namespace results {

// The result files of `gameEntry` (the game's file name with its ".dat") in
// `folder`: files ending in ".txt" whose name begins with the entry, sorted as
// text without regard to case. Since the ".dat" is part of the compared
// beginning, "Loto.dat" never lists the results of "Loto2.dat".
QStringList resultFilesOf(const QString &folder, const QString &gameEntry);

// The lines of a result file (Windows-1252, CRLF); nothing when it can't be
// read or is larger than any result file a draw writes.
std::optional<QStringList> readResultLines(const QString &path);

// Card layouts of the detailed listing.
enum class CardShape { Lotto, Bingo };

// The rows text of a card line: for each row, for each column, "." and the
// cell, then ".-" after the row. Lotto: three rows of nine columns; bingo:
// five rows of five columns (B to O). A missing cell shows "00".
QString ChgtBaseVersLB(const QString &cardLine, CardShape shape);

// The card's number, "  >  ", its rows text, "  >  " and the holder's surname.
QString AfficheCarteMan(const TCarte &card, CardShape shape);

// Builds the detailed listing ("ResultN") of a result file, line by line,
// with the game file read by card number. A block heading sets the label of
// the cards that follow it: "GR", "2L", "1L" (in English "FL", "2R", "1R"),
// a bingo pattern heading is its own label, and the cards of the "En jeu"
// block give no line. Drawn numbers, headings and fillers give no line.
class DetailedListing {
public:
    DetailedListing(GameFile &game, CardShape shape);

    // The detailed line of one result line, or nothing. A card beyond the
    // game file, or a record that can't be read, gives no line.
    std::optional<QString> lineFor(const QString &local);

    const QString &Gain() const { return m_gain; }

private:
    GameFile &m_game;
    CardShape m_shape;
    QString m_gain;
    bool m_listed = true; // false inside a block whose cards give no line
};

// The detailed lines of every line of a result file, in order.
QStringList detailedLines(GameFile &game, CardShape shape, const QStringList &resultLines);

// The detailed lines of a result file over the game file at `gamePath`, or
// nothing with why in `error`: a game that can't be opened, or one cut short,
// whose winners past the cut would be left out without a word (the reason
// names the file).
std::optional<QStringList> detailedListingOf(const QString &gamePath,
                                             const QStringList &resultLines, QString *error);

// The shape of the game file's cards, from its header (bingo is marked "US").
CardShape shapeOf(GameFile &game);

} // namespace results
