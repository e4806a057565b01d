#pragma once

#include "games/game_creation.h"
#include "games/quantity_field.h"
#include "models/layout_model.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class GameFile;
class PrintEngine;
class TCarte;

// The rules of the card issuing window, apart from the window: the choice of
// the game, the model and style lists, the scan for available cards, the
// marking of issued cards and the choice of painter.
namespace issuing {

// The four texts of an issue.
struct IssueTexts {
    QString upperCard, lowerCard;
    QString upperCoupon, lowerCoupon;
};

// The preset texts of a game kind in the current language.
IssueTexts presetTexts(GameKind kind);
// At most this many characters in each card text field.
int cardTextLimit(GameKind kind); // 65 lotto, 44 bingo
constexpr int kCouponTextLimit = 34;
constexpr int kQuantityLimit = 4;

// The games of the games folder (".dat" exactly, sorted by name); the
// automatic ones are those whose header holds "A" in `Tel`. With no games
// folder known the list is message 329 alone.
QStringList CreationListeCarteCbxALL();
QStringList CreationListeCarteCbxAut();
bool isAutomaticGame(const QString &path);

// The game list of the window and its selected entry (-1: none) for the
// main window's "ClicLB" position.
struct GameChoice {
    QStringList games;
    int selected = -1;
};
GameChoice chooseGame(const QStringList &allGames, const QStringList &automaticGames, int clicLB);

// The layout models of a kind offered as custom styles: every ".dat" of the
// kind's model folder, built-in ones included, by name. A missing folder
// gives message 329 alone.
QStringList CreationListeCbxPresentation(GameKind kind, bool *folderMissing = nullptr);

// Built-in models the window treats apart.
enum class ModelFamily { Plain, Coupon, NoCardTexts, Other };
ModelFamily modelFamily(const QString &name);
// The base model a game kind starts with.
QString baseModelName(GameKind kind);
// The "Coupons" box: the partner of a built-in model of that kind (the
// coupon variant when ticked, the plain one when not); `name` itself when
// it has none.
QString couponPartner(const QString &name, GameKind kind, bool ticked);
// The last entry equal to `name` ignoring case, or -1.
int lastIndexOfName(const QStringList &list, const QString &name);

using ::acceptQuantityKey;
// A field that passes the check on leaving it: empty or a number.
bool quantityFieldValid(const QString &text);
// The quantity to issue: a whole number from 1 up; nothing otherwise.
std::optional<int> parseQuantity(const QString &text);

// Capacity (`Ville`) when the header's card line begins with "00000".
QString readCapacity(const QString &gamePath);

// The fields an issue writes into a card.
void markIssued(TCarte &card, const IssueTexts &texts, GameKind kind, const QString &LaDate);
// Marks card `LocaEcrit` (five digits) of the open file. True when the
// record holds that card and was written; false with `error` otherwise.
bool ChargFinCrea(GameFile &file, const QString &LocaEcrit, const IssueTexts &texts, GameKind kind,
                  const QString &LaDate, QString *error = nullptr);

// The numbers of the available cards of records 1 to `capacity`, in record
// order: the record holds its own card (`Num` and the card line's number)
// in state "D". Nothing when a record can't be read.
std::optional<QStringList> scanAvailableCards(GameFile &file, int capacity);

// "dd/mm/yyyy hh:mm:ss", the issue's date and time.
QString issueDateText();

enum class IssueStatus {
    Issued,
    BadCapacity,     // capacity 1000 or less
    GameMissing,     // no game file
    QuantityEmpty,   // nothing typed, or 0
    QuantityInvalid, // not a whole number
    Unreadable,      // the file was cut short, or a record could not be read
    NotEnough,       // fewer cards available than asked
    MarkFailed,      // a card could not be read back or written
};

struct IssueOutcome {
    IssueStatus status = IssueStatus::Issued;
    QStringList issued; // numbers of the cards marked, in order
    int available = 0;
    int quantity = 0; // asked for, once the checks passed
    QString error;
};

// One issue over one opening of the game file: first the checks and the
// scan, nothing written, so that the organiser can still be asked; then the
// marking of the cards that scan found. The file stays open in between and
// is read once.
class CardIssue {
public:
    explicit CardIssue(const QString &gamePath);
    ~CardIssue();
    CardIssue(const CardIssue &) = delete;
    CardIssue &operator=(const CardIssue &) = delete;

    // Status Issued when the issue can go ahead, with `quantity` cards to
    // issue; the file is then kept open for mark().
    IssueOutcome check(const QString &capacity, const QString &quantityText);
    // Marks the first `quantity` available cards found by check(); a failure
    // stops at that card. Closes the file. Without a check that passed,
    // gives that check's outcome and writes nothing.
    IssueOutcome mark(const IssueTexts &texts, GameKind kind, const QString &LaDate);

private:
    QString m_path;
    std::unique_ptr<GameFile> m_file;
    IssueOutcome m_checked;
    QStringList m_available; // the cards to mark, in record order
};

// The whole issue at once: check(), then mark() when it passed.
IssueOutcome issueCards(const QString &gamePath, const QString &capacity,
                        const QString &quantityText, const IssueTexts &texts, GameKind kind,
                        const QString &LaDate);

// The card print lines of `numbers`, in their order, read from the game file;
// a number whose record no longer holds that card is left out. Nothing when
// the file can't be opened.
std::optional<QStringList> printLinesOf(const QString &gamePath, const QStringList &numbers);

// Barcode corner of a barcode-list entry: 1 "HD", 2 "HG", 3 "BD", 4 "BG".
QString barcodeCorner(int entry);
// The barcode-list entries in the current language.
QStringList barcodeEntries();

// Which painter prints an issue.
enum class Painter { Model, PlainLotto, StyleLotto, StyleBingo };
struct PrintPlan {
    Painter painter = Painter::Model;
    QString model;    // with Painter::Model
    int style = 0;    // with the style painters, 1 to 60
    IssueTexts texts; // with Painter::Model (lotto only)
};
PrintPlan printPlan(GameKind kind, bool customStyles, const QString &customModel,
                    int predefinedEntry, const IssueTexts &texts);

// Why `plan` can't print cards: its model can't be read, holds a value no
// editor accepts, or shows no card. Nothing when it can; the painters
// without a model always can.
std::optional<QString> printFault(const PrintPlan &plan);

// `count` print lines of cards issued with `texts`, numbered from 1: what
// the print of as many issued cards reads.
QStringList issuedSampleLines(GameKind kind, const IssueTexts &texts, int count);

// Calls the painter of `plan` with `lines`. False when it failed; `error`
// then holds the reason unless the painter has shown it already.
bool paint(PrintEngine &engine, const PrintPlan &plan, const QStringList &lines,
           QString *error = nullptr);

} // namespace issuing
