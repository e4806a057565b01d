#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class GameFile;

// What the draw preparation does with a game file, without any window: the
// two lists of cards in play and out of play, the moves between them (for the
// coming draw only, or written into the game file), the scanned cards and the
// card lines handed to a draw.
namespace preparation {

// The games of the folder, in the one order of the program's game lists
// (listGameFiles), so a position names the same game in every window.
QStringList gameEntries(const QString &folder);

// How the moves count, from the stored `InfEchange`.
enum class MoveMode {
    Temporary, // "T" or unset: for the coming draw only
    Permanent, // "P": states written into the game file
    None,      // any other value: moves do nothing until a mode is chosen
};
MoveMode moveModeFrom(const QString &InfEchange);

enum class Direction { OutOfPlay, IntoPlay };

// The question asked before a move of `count` cards.
QString moveQuestionText(Direction direction, MoveMode mode, int count);

// Message 349 or 351 + count + message 350: the caption of a list showing
// its selection.
QString listCaption(Direction source, int selected);

// The cards of one game: 5-digit numbers of those in play ("J") and out of
// play ("E"). Both lists start in file order (ascending card number) and are
// kept sorted after the first move.
class CardLists {
public:
    enum class Load { Loaded, Missing, ReadFailed };
    // `ChargtLB`: reads every record; the header and cards in other states
    // are left out.
    Load ChargtLB(const QString &gamePath);
    // Why the last load failed, in French.
    const QString &loadError() const { return m_loadError; }
    void clear();

    const QStringList &ITGJ() const { return m_inPlay; }
    const QStringList &ITGH() const { return m_outOfPlay; }
    const QStringList &source(Direction d) const
    {
        return d == Direction::OutOfPlay ? m_inPlay : m_outOfPlay;
    }
    bool isInPlay(const QString &number) const;
    bool isOutOfPlay(const QString &number) const;

    // Moves one card between the lists; false when it is not in the source.
    bool move(const QString &number, Direction direction);
    // `MajLB`: both lists sorted.
    void MajLB();

private:
    QString m_loadError;
    QStringList m_inPlay;    // ITGJ
    QStringList m_outOfPlay; // ITGH
};

// `ChargFinCreaSerie`: rewrites card `EtatRech` (5 digits) of the open game
// file with state `EtatModif` and empty holder fields; the other bytes stay.
// A record whose line is not that card's is left alone (true). False on a
// read or write failure.
bool ChargFinCreaSerie(GameFile &f, const QString &EtatModif, const QString &EtatRech);

// True when the card's record holds holder data that a permanent move would
// erase.
bool cardHasHolder(GameFile &f, const QString &number);

struct MoveResult {
    enum class Status {
        Moved,
        NothingSelected, // messages 314 + 315
        GameMissing,     // messages 313 + 312
        Declined,        // the organiser answered No
        NoMode,          // InfEchange holds neither "T" nor "P"
        Failed,          // the game file could not be opened, read or written
    };
    Status status = Status::Moved;
    int moved = 0;
    QString error;
};

// The organiser's answer to a move question; the question text is given.
using Confirm = std::function<bool(const QString &question)>;

// Moves the `selected` cards (in list order) out of or into play. `confirm`
// is asked unless it is empty (a scan of a card without holder data). In
// permanent mode each card's record is rewritten before the card changes
// list; a failed write stops the move there. The lists end up sorted in every
// case once the game file was opened.
MoveResult moveCards(CardLists &lists, Direction direction, const QStringList &selected,
                     MoveMode mode, const QString &gamePath, const Confirm &confirm);

// What a scanned card does: the direction that toggles it, or nothing when
// the card is in neither list (another game's card, a card not issued...).
std::optional<Direction> scanDirection(const CardLists &lists, const QString &number);

// The card lines handed to a draw.
struct LaunchCards {
    enum class Status {
        Ready,
        GameMissing,
        ReadFailed, // the game file could not be opened or read
        WrongMark,  // made by another program: take it over first
        NoCards,    // messages 342 / 340 + 341
    };
    Status status = Status::Ready;
    QStringList ITGE; // the lines, in the order of `ITGJ`
    QString error;
};

// The box text for a game file that is there but can't be read (too
// large, damaged, refused by the disk), with its reason.
QString unreadableGameText(const QString &reason);

// Checks the game's program mark against `mark`, then collects the line of
// every card of `ITGJ` (a record whose line begins with its number).
LaunchCards collectLaunchCards(const QString &gamePath, const QStringList &ITGJ,
                               const QString &mark);

// The text of the refusal for a game made by another program.
QString wrongMarkText();

// The game-type choices of the lotto options, in the current language.
QStringList gameTypeChoices();
// The game-type label is shown only for a real choice.
bool showsGameType(const QString &choice);

// The winning patterns chosen for a bingo draw that can't be played (the
// free centre alone, or a damaged mask): their names, in the order given.
// Each pair is a pattern's name and mask; an unnamed pair is no choice.
QStringList unplayablePatterns(const QList<QPair<QString, QString>> &chosen);
// What the organiser is told at launch of such a pattern.
QString unplayablePatternText(const QString &name);

} // namespace preparation
