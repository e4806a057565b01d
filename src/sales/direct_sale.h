#pragma once

#include "games/game_creation.h"
#include "games/quantity_field.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>

class GameFile;
class PrintEngine;
class TCarte;

// The rules of the direct sale, apart from its window: the remembered options,
// the quantity and price fields, the scan for the cards on sale, the writing
// of a sold card and the choice of painter for the print.
namespace directsale {

// --- Options ---------------------------------------------------------------

// Names of the settings values the window keeps.
namespace option {
inline constexpr const char *ActivTit = "ActivTit";   // "O": a sale needs the buyer's name
inline constexpr const char *ActivPrix = "ActivPrix"; // "O": unit price and total in use
inline constexpr const char *InfoPrix = "InfoPrix";   // last unit price
inline constexpr const char *InfCompA = "InfCompA";   // "O": card texts written into the cards
inline constexpr const char *VInfCompA = "VInfCompA"; // first card text
inline constexpr const char *VInfCompB = "VInfCompB"; // second card text
inline constexpr const char *InfImp = "InfImp";       // print mode letter
inline constexpr const char *DdeImp = "DdeImp";       // "O": sold cards are printed
} // namespace option

// A choice among letters, with the one a first opening selects.
struct Choice {
    const char *name;
    QStringList letters;
    QString fallback;
};
const Choice &warningChoice();  // ActivTit: "O" / "N", default "N"
const Choice &priceChoice();    // ActivPrix: "O" / "N", default "N"
const Choice &cardTextChoice(); // InfCompA: "O" / "N", default "N"
const Choice &printChoice();    // InfImp: "D" / "A" / "J" / "S", default "D"

// The letter to select at opening: the stored one when it is one of the
// choice's letters, otherwise its default (a damaged or foreign value would
// leave the window without a choice, and a sale without a rule).
QString restoredLetter(const Choice &choice);

enum class PrintMode { Ask, Preview, Never, Direct };
PrintMode printModeFrom(const QString &InfImp); // unknown letters: Ask
QString printModeLetter(PrintMode mode);
// Stores `InfImp` with its `DdeImp`.
void storePrintMode(PrintMode mode);

// The card texts as the settings keep them: a text of blanks only is kept empty.
QString storedCardText(const QString &typed);

// --- Quantity and price ----------------------------------------------------

inline constexpr int kQuantityLimit = 4;
inline constexpr int kCouponLimit = 17;
// Card text fields: 65 characters lotto, 30 bingo.
int cardTextLimit(GameKind kind);

using ::acceptQuantityKey;
using ::checkQuantity;
using ::QuantityCheck;
using ::QuantityResult;
// The quantity a validation sells: a whole number from 1 up, as typed.
std::optional<int> saleQuantity(const QString &typed);

// What a key typed into the price field does.
struct PriceKey {
    enum class Action { Refuse, Insert, ReplaceText };
    Action action = Action::Refuse;
    QChar character; // with Insert
    QString text;    // with ReplaceText: the whole new text, caret at its end
};
// `current` is the field's text before the key. Backspace is not passed here.
PriceKey priceKey(const QString &current, QChar typed);

using ::formatDecimal;
using ::readDecimal;

// Leaving the price field: the formatted price, or nothing when the text is
// no number. An empty field stays empty and stores "0".
struct PriceExit {
    bool valid = true;
    QString fieldText;
    QString stored; // `InfoPrix`
};
PriceExit priceExit(const QString &typed);

enum class TotalCheck { Ok, PriceEmpty, PriceZero, Unreadable };
struct TotalResult {
    TotalCheck check = TotalCheck::Ok;
    QString text; // "7,50 euro."
};
TotalResult computeTotal(const QString &price, const QString &quantity);

// --- The sale --------------------------------------------------------------

// The buyer's details as typed.
struct Buyer {
    QString nom, prenom, adres1, adres2, cp, ville, tel;
};

// What a sale writes beside the holder.
struct SaleTexts {
    bool write = false; // `InfCompA` "O"
    QString infA, infB;
    QString couponA, couponB;
    bool coupons = false; // "Ajouter coupons" ticked
};

// The header's `Tel` ("A" or "M") when the file exists and record 0's `Num`
// reads as 0; nothing otherwise.
std::optional<QString> RechercheCapTirTyp(const QString &gamePath);

// The state a game of that kind sells: "D" automatic, "E" manual, empty for
// anything else.
QString stateOnSale(const QString &TypTir);

// Card number n (five digits) when record n holds its own card in state
// `RechQuoi`; nothing otherwise, also when it can't be read.
std::optional<QString> RechercheEtat(GameFile &file, const QString &RechQuoi, qint64 n);

// The numbers of the cards on sale, in record order. Nothing when a record
// can't be read.
std::optional<QStringList> cardsOnSale(GameFile &file, const QString &TypTir);

// The fields a sale writes into a card.
void markSold(TCarte &card, const Buyer &buyer, const SaleTexts &texts, bool manualGame,
              const QString &LaDate);
// Writes card `LocaEcrit` (five digits) of the open file as sold. False with
// `error` when the record does not hold that card or can't be read or written.
bool ChargFinCrea(GameFile &file, const QString &LocaEcrit, const Buyer &buyer,
                  const SaleTexts &texts, bool manualGame, const QString &LaDate,
                  QString *error = nullptr);

// "dd/mm/yyyy hh:mm:ss": the date and time a card is sold.
QString saleDateText();

enum class SaleStatus {
    Sold,
    GameMissing, // messages 313 + 312
    OpenFailed,  // the file can't be opened for writing
    NoKind,      // the header names no kind: message 470
    Unreadable,  // the file was cut short, or a record could not be read
    NotEnough,   // fewer cards on sale than asked: messages 322-324
    WriteFailed, // a card could not be written: those before stay sold
};

struct SaleOutcome {
    SaleStatus status = SaleStatus::Sold;
    QStringList sold;   // the numbers written, in order
    qint64 records = 0; // records in the file, header included
    int onSale = 0;
    QString error;
};

// The whole sale: the first `quantity` cards on sale of the game at
// `gamePath` become cards in play. Nothing is written unless there are
// enough; a failed write stops at that card. The date is taken afresh for
// each card unless `fixedDate` is given.
SaleOutcome sellCards(const QString &gamePath, int quantity, const Buyer &buyer,
                      const SaleTexts &texts, const QString &fixedDate = QString());

// The text of message 322 with the record count, 323, a line break and 324.
QString notEnoughText(qint64 records);

// --- Printing --------------------------------------------------------------

enum class Painter { Model, PlainLotto, Style };
struct PrintPlan {
    Painter painter = Painter::Model;
    QString model; // with Model
    int style = 0; // with Style, 1 to 60
};
// Custom styles print with the model; predefined entry 0 (or none) prints
// plain lotto cards, or for bingo with the model of the (disabled) model list.
PrintPlan printPlan(GameKind kind, bool customStyles, const QString &model, int predefinedEntry);

// Calls the painter of the plan; the texts and coupon flags of the lines
// apply. False with `error` when the painting failed.
bool paint(PrintEngine &engine, const PrintPlan &plan, GameKind kind, const QStringList &lines,
           QString *error = nullptr);

// The layout models of a kind (names without ".dat", by name); a missing
// folder gives message 329 alone.
QStringList modelEntries(GameKind kind);

// The games of the folder `LocaAppCart` names, in the order of every game
// list of the program (the position `ClicLB` names the same game).
QStringList gameEntries();

} // namespace directsale
