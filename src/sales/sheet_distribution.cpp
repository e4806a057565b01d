/*
 * Reads a game file's sheet cards, groups them into sheets of six, and rewrites their records when
 * sheets are handed to a player or taken back. SheetGame::load scans the raw records once and
 * keeps each sheet card in record order. classify then files each whole group of six under the
 * available or distributed list by sheet number. distribute and takeBack both run rewriteCards
 * over a list of card numbers, count each record written in an Outcome and stop at the first
 * failure. Both then go through synced, so the file is flushed before the caller hears the result.
 * takeBack groups cards using a SheetGame loaded beforehand, so that reading should match the file
 * being written.
 */
#include "sales/sheet_distribution.h"

#include "sales/card_distribution.h"

#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_listing.h"
#include "games/shared_routines.h"
#include "shell/texts.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace sheets {

namespace {

// One in-play text shared by the holder label, handOver, takeBackQuestion and the take-back
// filter, so all of them compare and write the same value.
const QString kInPlay = cardStateText(CardState::InPlay);

// A card is free when it is available or issued; classify puts a sheet in the available list only
// when all six of its cards pass this test.
bool freeState(QStringView state)
{
    return state == cardStateText(CardState::Available)
           || state == cardStateText(CardState::Issued);
}

// Label for one card in the take-back question. A card not in play says so, and a card in play
// gives surname then first name. When both names are blank, the trimmed join is empty and the card
// gets its own wording instead.
QString sheetHolderText(const SheetCard &card)
{
    if (card.state != kInPlay)
        return frEn(QStringLiteral("pas en jeu"), QStringLiteral("not in play"));
    const QString name = (card.holder.nom + u' ' + card.holder.prenom).trimmed();
    return name.isEmpty()
               ? frEn(QStringLiteral("en jeu, sans nom"), QStringLiteral("in play, no name"))
               : name;
}

// Falls back to a generic write-error text when the file gives no reason, so a failed Outcome set
// here always carries some explanation.
QString failureText(const GameFile &file)
{
    const QString why = file.errorString();
    return why.isEmpty() ? frEn(QStringLiteral("erreur d'écriture"), QStringLiteral("write error"))
                         : why;
}

// Rewrites the cards in order; false when one could not be read or written,
// `out` then saying so. The cards after it keep their values.
bool rewriteCards(GameFile &file, const QStringList &cards,
                  const std::function<bool(TCarte &)> &change, const RecordWriter &write,
                  Outcome &out)
{
    for (const QString &number : cards) {
        // NotThatCard means the record found for this number holds another card: it is skipped
        // without counting, so written can end below the number of cards asked for.
        switch (distribution::rewriteOwnCard(file, number, change, write)) {
        case distribution::WriteResult::Written:
            ++out.written;
            break;
        case distribution::WriteResult::NotThatCard:
            break;
        // Returning at once leaves every later card untouched, and written keeps the count made
        // before the failure, which the window reports.
        case distribution::WriteResult::Failed:
            out.failed = true;
            out.error = failureText(file);
            return false;
        }
    }
    return true;
}

// Puts the cards written on the disk before the outcome is told, those
// written before a failure too; a sync the disk refuses fails the operation.
Outcome synced(GameFile &file, Outcome out)
{
    // The sync runs even after a failed write, so the records already written reach the disk. A
    // sync failure only replaces the outcome when nothing failed before, so the first error's text
    // is kept.
    if (!file.sync() && !out.failed) {
        out.failed = true;
        out.error = failureText(file);
    }
    return out;
}

} // namespace

QString sheetNumber(int sheet)
{
    // Zero-padded to three digits, so sheet 7 gives "007"; these strings are the list entries and
    // the keys that cardsOf and takeBack match on.
    return AddLeadingZeros(QString::number(sheet), 3);
}

bool isSheetGame(const QString &path)
{
    // Needs an existing file whose draw kind is not bingo and whose mode is automatic; a manual
    // game is left out because its series records look like sheet cards.
    return QFileInfo(path).isFile() && RechercheTypeTirLgChem(path) != gamekind::Bingo
           && RechercheCapMan(path) == gamekind::Automatic;
}

QStringList sheetGames(const QString &folder)
{
    QStringList out;
    // Keeps the listing's order and returns bare names, which the window joins back to the folder.
    for (const QString &name : listGameFiles(folder))
        if (isSheetGame(folder + u'/' + name))
            out << name;
    return out;
}

bool isSheetCard(QStringView cardNumber, QStringView dispC, QStringView state)
{
    // A three-character DispC marks a sheet card; the header record and blank slots are refused
    // even when their DispC has three characters.
    return cardNumber != gamekind::HeaderNumber && dispC.size() == 3
           && state != cardStateText(CardState::Blank);
}

SheetGame::Load SheetGame::load(const QString &path)
{
    // Clearing first means every early return leaves no cards, lists or damage text from a
    // previously loaded game.
    clear();
    if (!QFileInfo(path).isFile())
        return Load::Missing;
    // The sheets of a game cut short are gone, or some of them: listing what
    // is left would offer a part as the whole.
    if (const std::optional<QString> why = GameFile::cutShortReason(path)) {
        m_damage = *why;
        return Load::Damaged;
    }
    // DispC is checked on the raw bytes before a TCarte is built, so only likely sheet cards are
    // copied; returning true keeps the scan going past non-sheet records.
    const bool read = scanRawRecords(path, [this](const char *record) {
        const std::string_view dispC = rawFieldText(record, TCarte::DispC);
        if (dispC.size() != 3)
            return true;
        const TCarte card(QByteArray(record, TCarte::Size));
        const QString number = card.text(TCarte::LgnCarte).left(5);
        const QString state = card.text(TCarte::EtatCarte);
        if (isSheetCard(number, card.text(TCarte::DispC), state))
            m_cards.append({number, state, holderOf(card)});
        return true;
    });
    // A failed scan throws away the cards gathered so far, so the caller never lists part of a
    // game.
    if (!read) {
        clear();
        return Load::Unreadable;
    }
    classify();
    return Load::Loaded;
}

void SheetGame::clear()
{
    m_cards.clear();
    m_available.clear();
    m_distributed.clear();
    m_damage.clear();
}

int SheetGame::sheetCount() const
{
    // Only whole groups of six count, capped at SheetCount. For example, 1,203 sheet cards give
    // 200 sheets, and 17 give 2, with the last five cards in no sheet.
    return std::min<int>(SheetCount, int(m_cards.size() / CardsPerSheet));
}

QList<SheetCard> SheetGame::sheet(int sheet) const
{
    if (sheet < 1 || sheet > sheetCount())
        return {};
    // Sheet n is the six cards from index (n−1)×6 in record order, so sheet 3 is cards 12 to 17.
    return m_cards.mid((sheet - 1) * CardsPerSheet, CardsPerSheet);
}

void SheetGame::classify()
{
    m_available.clear();
    m_distributed.clear();
    // Sheets are visited in ascending order, so both lists come out sorted. A single card that is
    // not free, such as one in play, sends its whole sheet to distributed.
    for (int i = 1; i <= sheetCount(); ++i) {
        const QList<SheetCard> six = sheet(i);
        const bool free = std::all_of(six.cbegin(), six.cend(),
                                      [](const SheetCard &c) { return freeState(c.state); });
        (free ? m_available : m_distributed) << sheetNumber(i);
    }
}

QStringList SheetGame::cardsOf(const QStringList &sheetNumbers) const
{
    // Duplicate or unknown sheet numbers add nothing, and the result follows sheet order, not the
    // order of the input.
    const QSet<QString> wanted(sheetNumbers.cbegin(), sheetNumbers.cend());
    QStringList out;
    for (int i = 1; i <= sheetCount(); ++i)
        if (wanted.contains(sheetNumber(i)))
            for (const SheetCard &c : sheet(i))
                out << c.number;
    return out;
}

QString cardText(const QString &line)
{
    // Cuts to 70 characters, then pads with blanks to exactly 70, so a 65-character line gains
    // five spaces and an empty one becomes 70 blanks.
    return line.left(70).leftJustified(70, u' ');
}

void handOver(TCarte &card, const Handover &handover)
{
    setHolder(card, handover.player);
    card.setText(TCarte::EtatCarte, kInPlay);
    // With texts off, both text fields are written empty, so a new distribution also removes texts
    // left by an earlier one.
    card.setText(TCarte::InfA, handover.textsOnCards ? cardText(handover.textA) : QString());
    card.setText(TCarte::InfB, handover.textsOnCards ? cardText(handover.textB) : QString());
}

void takeBackCard(TCarte &card)
{
    // An emptied holder and the issued state make the card free again, so its sheet can come back
    // to the available list on the next load.
    setHolder(card, {});
    card.setText(TCarte::EtatCarte, cardStateText(CardState::Issued));
    card.setText(TCarte::InfA, QString());
    card.setText(TCarte::InfB, QString());
}

Outcome distribute(GameFile &file, const QStringList &cards, const Handover &handover,
                   const RecordWriter &write)
{
    Outcome out;
    // The boolean result is not needed here: out already records the failure, and synced must run
    // either way.
    rewriteCards(
        file, cards,
        [&](TCarte &card) {
            handOver(card, handover);
            return true;
        },
        write, out);
    return synced(file, out);
}

std::optional<QString> takeBackQuestion(const QString &sheetNumber, const QList<SheetCard> &cards)
{
    // Whole only with exactly six cards, all in play, each with the same holder as the first; an
    // empty or short list always leads to the question.
    const bool whole = cards.size() == CardsPerSheet
                       && std::all_of(cards.cbegin(), cards.cend(), [&](const SheetCard &c) {
                              return c.state == kInPlay && c.holder == cards.first().holder;
                          });
    if (whole)
        return std::nullopt;
    QStringList lines{frEn(QStringLiteral("La planche %1 n'est pas en jeu en entier au nom d'un "
                                          "seul joueur :"),
                           QStringLiteral("Sheet %1 is not wholly in play under one player's "
                                          "name:"))
                          .arg(sheetNumber)};
    for (const SheetCard &c : cards)
        lines << QStringLiteral("   %1 : %2").arg(c.number, sheetHolderText(c));
    lines << frEn(QStringLiteral("Reprendre quand même ses cartes en jeu ?"),
                  QStringLiteral("Take back its cards in play all the same?"));
    return lines.join(u'\n');
}

Outcome takeBack(GameFile &file, const SheetGame &game, const QStringList &sheetNumbers,
                 const AskTakeBack &ask, const RecordWriter &write)
{
    Outcome out;
    // Sheets are walked in ascending order whatever the order of sheetNumbers, and names beyond
    // the game's sheetCount are never reached.
    for (int i = 1; i <= game.sheetCount(); ++i) {
        const QString number = sheetNumber(i);
        if (!sheetNumbers.contains(number))
            continue;
        const QList<SheetCard> six = game.sheet(i);
        // Declining skips only this sheet; the other named sheets are still taken back.
        if (const auto question = takeBackQuestion(number, six); question && !ask(*question))
            continue;
        QStringList numbers;
        for (const SheetCard &c : six)
            numbers << c.number;
        // Only what this sheet put in play comes back; a card sold or issued
        // on its own is left as it is.
        const auto inPlayOnly = [](TCarte &card) {
            if (card.text(TCarte::EtatCarte) != kInPlay)
                return false;
            takeBackCard(card);
            return true;
        };
        // A failed read or write ends the whole take-back, leaving later sheets as they are, but
        // the sync below still runs.
        if (!rewriteCards(file, numbers, inPlayOnly, write, out))
            break;
    }
    return synced(file, out);
}

} // namespace sheets
