#pragma once

#include "games/card_record.h"
#include "games/manual_game_files.h"
#include "platform/notices.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GameFile;
class RandomSource;

// The rules of the manual card entry windows, apart from any window: the
// checks of typed cells and cards, the cells text, the identical-card test,
// the two card writers, the list lines, the loading of a card back into the
// cells and the block toggle. Lotto and bingo differ only by their profile.
//
// Cells are given in the window's component order: row by row from the top,
// column by column from the left (lotto `Edit1`..`Edit27`, bingo
// `Edit1`..`Edit25`). A cell's tag is column * 10 + row.
struct ManualCardProfile {
    bool bingo = false;
    int columns = 9;
    int rows = 3;
    QString kind;        // "Lt" or "Bn", for the manual-game file routines
    int cellsTextLength; // 80 lotto, 74 bingo
    int listLineLength;  // 100 lotto, 98 bingo

    static const ManualCardProfile &forLotto();
    static const ManualCardProfile &forBingo();

    int cellCount() const { return columns * rows; }
    // Tag of the cell at `index` (0-based component order), and back (-1).
    int tagOf(int index) const;
    int indexOfTag(int tag) const;
    // The bingo centre, which always holds "ZZ" and is never typed.
    bool isCentre(int index) const;
};

// What a check found wrong: the box to show.
struct EntryProblem {
    enum class Kind { Box, Notice }; // a plain box, or the program's error notice
    Kind kind = Kind::Box;
    QString title;
    QString text;
    NoticeIcon icon = NoticeIcon::Information;

    bool operator==(const EntryProblem &) const = default;
};

// A cell left by the user: its new text (two digits, or emptied when
// refused) and what to say.
struct CellCheck {
    QString text;
    std::optional<EntryProblem> problem;
};
CellCheck CtrlEtFormat(const ManualCardProfile &profile, int tag, const QString &typed);

// The whole card before a write. Lotto: every cell a number, in its column's
// range, five numbers and four "00" per row, no number twice. Bingo: every
// cell filled with a number in its column's range, no number twice.
std::optional<EntryProblem> validSaisiEdt(const ManualCardProfile &profile,
                                          const QStringList &cells);
// Lotto only: no column may be empty in all its rows.
std::optional<EntryProblem> validSaisiEdtSec(const ManualCardProfile &profile,
                                             const QStringList &cells);
// The cells part of the card line, column by column, each value on two
// digits (bingo centre "ZZ"); meant for cells that passed validSaisiEdt.
QString cellsText(const ManualCardProfile &profile, const QStringList &cells);

// True when a record of the game file, any record, ends its card line with
// these cells. A read error ends the scan with what was found.
bool ControlDbl(const QString &FLigne, const QString &LocBase);

// What the entry window writes with a card besides its cells.
struct CardEntryTexts {
    QString mInfComp;     // "O": the texts on the cards are written; anything else: not
    bool inPlay = false;  // `ChkAjoutJeu`
    QString memo1, memo2; // texts on the cards
    QString memo3;        // bingo: the third text, split over `InfMA` and `InfMB`
    QString nom, prenom;  // name boxes
    QString date;         // `LaDate`
};

// `LaDate`: the moment the window was shown, as the card's `Edit` field keeps it.
QString entryDateText(const QDateTime &moment);

enum class CardWrite {
    Written,
    NotOwnSlot, // the record does not hold that card number: left as it was
    Failed,     // read or write error
};
// The writers below put the card on the disk before they return Written:
// a failed sync is a failed write (the file's errorString() says why).
// The slot writer: card `number` rewritten at its own record of the open file.
CardWrite ChargFinCreaUnitMod(const ManualCardProfile &profile, GameFile &file, int number,
                              const QString &cells, const CardEntryTexts &texts);
// The append writer: the card becomes the record after the file's last one;
// the new record's number, or nothing when the file could not be written
// (`error`, when given, then says why if the system did).
std::optional<int> WriteToBase(const ManualCardProfile &profile, const QString &path,
                               const QString &cells, const CardEntryTexts &texts,
                               QString *error = nullptr);

// The block toggle of card `number`: lotto "E"/"J" -> "B" -> "J" or "E" by
// `inPlay`; bingo "E" <-> "B". A blank slot stays as it is.
QString toggledState(const ManualCardProfile &profile, const QString &state, bool inPlay);
CardWrite ChargFinCreaUnit(const ManualCardProfile &profile, GameFile &file, int number,
                           bool inPlay);

// The line of the card list: number, state, then the rows ".07.11...-".
QString AfficheCarteMan(const ManualCardProfile &profile, const TCarte &card);
QString ChgtBaseVersLB(const ManualCardProfile &profile, const QString &line);
// The entered cards of a game file ("E", "J" and "B"), as list lines in
// record order; nothing when the file is missing or unreadable.
std::optional<QStringList> ChargtLBMan(const ManualCardProfile &profile, const QString &path);
// The cells of a card line in component order (bingo centre "ZZ").
QStringList cellsOfLine(const ManualCardProfile &profile, const QString &line);
// The third bingo text as both its halves hold it.
QString memo3Of(const TCarte &card);

// The update of an old manual lotto game (appended cards, no blank slots):
// a blank lotto file carrying the old records at their record numbers is
// built whole; the old file is kept as "ANCIEN_" + name, then the new file
// replaces the game under its own name. Any failure leaves the old game
// under its name, unchanged.
enum class OldGameUpdate {
    Updated,
    NotUpdatable,    // not an old file that can be updated ("MAJP")
    NoGamesFolder,   // 313 and 312
    Missing,         // "Fichier à renommer inexistant."
    BackupNameTaken, // 331, 332 and 333
    Failed,          // 319 with 338 and 327, then the reason
};
struct OldGameUpdateOptions {
    QString folder;                 // the games folder; gamesFolder() when empty
    RandomSource *random = nullptr; // of the series; a fresh generator when null
    BlankFileSettings settings;     // BlankFileSettings::current() when its date is null
    // Whole-file writes; writeWholeFile unless a test stands in for it.
    std::function<bool(const QString &path, const QByteArray &bytes, QString *error)> write;
};
// `reason` receives why an update Failed: the system's reason or the check's.
OldGameUpdate updateOldManualGame(const QString &name, const OldGameUpdateOptions &options = {},
                                  QString *reason = nullptr);
