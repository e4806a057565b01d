#pragma once

#include "games/card_record.h"
#include "games/player_record.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GameFile;

// The rules of handing cards to players and taking them back, apart from
// the distribution window.
namespace distribution {

// Every record of one game file, read once when the game is chosen and kept
// up to date by the writers below, so that neither the lists nor the holder
// lookups read the file again.
class CardTable {
public:
    // Damaged: cut short (damage() says why, the file named); nothing read.
    enum class Load { Loaded, Unreadable, Damaged };
    // Reads the whole file.
    Load load(const QString &gamePath);
    const QString &damage() const { return m_damage; }
    void clear()
    {
        m_records.clear();
        m_byNumber.clear();
        m_damage.clear();
    }
    bool isEmpty() const { return m_records.isEmpty(); }

    // The five-digit numbers of the cards in `state` whose record holds its
    // own card, in file order.
    QStringList cardsInState(CardState state) const;
    // The surname of the last record of that card number with a non-empty
    // surname; empty when the card has no holder.
    QString holder(const QString &number) const;
    // The holder fields of card `number` when its record holds it.
    std::optional<HolderDetails> details(const QString &number) const;

    // Keeps the table in step with a record written to the file.
    void update(qint64 record, const TCarte &card);
    const QList<TCarte> &records() const { return m_records; }

private:
    QList<TCarte> m_records;
    // Records by the number their card line begins with; the writers never
    // change a card line, so it stays valid across updates.
    QHash<QString, QList<qint64>> m_byNumber;
    QString m_damage;
};

enum class WriteResult { Written, NotThatCard, Failed };

// Rewrites record `number` of the open file in place when its card line
// begins with that number: `change` edits the record and answers false to
// leave it as it is (NotThatCard); `write` puts it back.
WriteResult rewriteOwnCard(GameFile &file, const QString &number,
                           const std::function<bool(TCarte &card)> &change,
                           const std::function<bool(qint64 record, const TCarte &card)> &write);

// The writer of one card: record `number` of the open file, changed only
// when its card line begins with `number`. In state "J" the holder becomes
// `player`; in any other state the holder is emptied. Only the seven holder
// fields and `EtatCarte` change.
WriteResult writeCard(GameFile &file, CardTable &table, const QString &number,
                      const HolderDetails &player, CardState state);

// Checks before a distribution, in the order they are made.
enum class Check {
    Ok,
    GameMissing,  // messages 313 + 312
    NoName,       // message 391
    NoCards,      // messages 314 + 316
    NoBaseChosen, // messages 392 + 393, titled 393
    BaseMissing,  // messages 394 + 312
};
Check checkDistribution(const QString &gamePath, const QString &surname, const QStringList &cards,
                        bool addToBase, const QString &baseName, const QString &basePath);

// The question asked for a card that already has a holder: messages 397,
// the surname and 398 with no separator.
QString questionText(const QString &holder);

// Answers to that question: Yes, No, Cancel or YesToAll (platform/notices.h).
using AskHolder = std::function<int(const QString &holder)>;

struct Outcome {
    enum class Status {
        Done,      // every card handled
        Cancelled, // the user stopped; the cards written stay written
        Failed,    // a record could not be read or written
        BaseFailed // the cards were written, the player could not be added
    };
    Status status = Status::Done;
    QStringList written; // card numbers, in the order written
    bool playerAdded = false;
    QString error;
};

// Hands the cards (five-digit numbers, in list order) to `player`. A card
// with a holder is written only when `ask` says Yes; Yes to all writes it
// and every following card without asking. When every card was handled and
// `basePath` is not empty the player is appended to that base.
Outcome distribute(GameFile &file, CardTable &table, const QStringList &cards,
                   const HolderDetails &player, const AskHolder &ask, const QString &basePath = {});

// Takes the cards back: their holder is emptied and they return to "E".
Outcome takeBack(GameFile &file, CardTable &table, const QStringList &cards);

// The series text after a scan of card `card`: the five-digit number
// appended with "," (or alone when the text is blank). Nothing for a
// number outside 1 to 10000, which would make every later selection invalid.
std::optional<QString> seriesAfterScan(const QString &series, int card);

// The help of the barcode button, in the dialog language (French unless
// English is chosen); lines joined by carriage return and line feed.
QString barcodeHelpText();

} // namespace distribution
