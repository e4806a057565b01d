#pragma once

#include "games/card_record.h"
#include "games/player_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GameFile;

// The rules of the 90-number sheets, apart from their window: which records
// are sheet cards, how they group into sheets, which sheets are free, and
// how a sheet's cards are handed to a player and taken back.
namespace sheets {

constexpr int SheetCount = 200;  // sheets of a game
constexpr int CardsPerSheet = 6; // cards of a sheet

// "001" for sheet 1.
QString sheetNumber(int sheet);

// Whether the game file at `path` holds sheets at all: an automatic lotto
// game. A manual lotto game keeps its series in records that look like
// sheet cards, and a bingo game has none.
bool isSheetGame(const QString &path);
// The games of `folder` that hold sheets, in the one listing order.
QStringList sheetGames(const QString &folder);

// A sheet card as the lists need it.
struct SheetCard {
    QString number; // five digits
    QString state;  // `EtatCarte`
    HolderDetails holder;
};

// Whether a record with these fields is a sheet card: a card number, a
// three-character sheet number, and not a blank slot of a manual game.
bool isSheetCard(QStringView cardNumber, QStringView dispC, QStringView state);

// One reading of a game file: its sheet cards in record order, cut into
// sheets of six, and which sheets are available or distributed.
class SheetGame {
public:
    // Damaged: cut short (damage() says why, the file named); nothing listed.
    enum class Load { Loaded, Missing, Unreadable, Damaged };

    Load load(const QString &path);
    const QString &damage() const { return m_damage; }
    void clear();

    const QList<SheetCard> &cards() const { return m_cards; }
    bool hasSheets() const { return sheetCount() > 0; }
    // Whole groups of six, at most SheetCount: a short file has fewer sheets.
    int sheetCount() const;
    // The six cards of sheet `sheet` (from 1); empty past the last sheet.
    QList<SheetCard> sheet(int sheet) const;

    // Sheets whose six cards are all in state "D" or "E", ascending.
    const QStringList &available() const { return m_available; }
    // Every other sheet, ascending.
    const QStringList &distributed() const { return m_distributed; }
    // The card numbers of the named sheets, sheet by sheet in sheet order.
    QStringList cardsOf(const QStringList &sheetNumbers) const;

private:
    void classify();

    QList<SheetCard> m_cards;
    QStringList m_available;
    QStringList m_distributed;
    QString m_damage;
};

// The two text lines of a distribution as the cards keep them: padded with
// blanks or cut to 70 characters.
QString cardText(const QString &line);

// What a distribution writes into each card.
struct Handover {
    HolderDetails player;
    bool textsOnCards = false;
    QString textA, textB;
};

// The rewrite of one card record for a distribution: holder fields cut to
// their widths, state "J", the two texts (or nothing). Nothing else changes.
void handOver(TCarte &card, const Handover &handover);
// The rewrite of one card record taken back: holder and texts emptied,
// state "E".
void takeBackCard(TCarte &card);

// Writes one record in place; a test replaces it to make a write fail.
using RecordWriter = std::function<bool(qint64 record, const TCarte &card)>;

struct Outcome {
    int written = 0;     // records written
    bool failed = false; // a read or write failed; the rest kept their values
    QString error;
};

// Hands the cards (five-digit numbers) to the player; a record that holds
// another card is left alone.
Outcome distribute(GameFile &file, const QStringList &cards, const Handover &handover,
                   const RecordWriter &write);

// A sheet is wholly in play under one holder when its six cards are all in
// state "J" with the same holder; otherwise the question to ask before
// taking it back, naming each card with its holder.
std::optional<QString> takeBackQuestion(const QString &sheetNumber, const QList<SheetCard> &cards);

// Answers Yes to take that sheet back anyway.
using AskTakeBack = std::function<bool(const QString &question)>;

// Takes the named sheets back: each card of a sheet that is in play returns
// to "E" with its holder and texts emptied; a card in another state keeps
// every byte. A sheet not wholly in play under one holder is taken back only
// when `ask` agrees.
Outcome takeBack(GameFile &file, const SheetGame &game, const QStringList &sheetNumbers,
                 const AskTakeBack &ask, const RecordWriter &write);

} // namespace sheets
