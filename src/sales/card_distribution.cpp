/*
 * Hands game cards to players and takes them back by rewriting single records of an open game
 * file. A CardTable kept in memory is updated alongside, so holder lookups and state lists need no
 * further reads. A change goes distribute or takeBack, then writeCard, then rewriteOwnCard, which
 * reads record N, checks that its card line starts with number N, edits it and writes it back
 * before the table is updated. The file is synced once at the end of a batch. checkDistribution
 * and questionText serve the window before and during a distribution; seriesAfterScan and
 * barcodeHelpText serve its barcode input.
 */
#include "sales/card_distribution.h"

#include "games/game_file.h"
#include "games/player_base.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "shell/texts.h"

#include <QFileInfo>

namespace distribution {

namespace {

QString distributionNumberText(qint64 n)
{
    return AddLeadingZeros(QString::number(n), 5);
}

} // namespace

CardTable::Load CardTable::load(const QString &gamePath)
{
    // Cleared first, so a failed or damaged load leaves an empty table rather than the previous
    // game's records.
    clear();
    GameFile file(gamePath);
    if (!file.open(GameFile::Mode::Read))
        return Load::Unreadable;
    // Cards past the cut may be in players' hands: none is handed out or
    // taken back from what is left.
    if (!file.isWhole()) {
        // Only a file cut short counts as Damaged, with its message kept; any other incompleteness
        // is reported as Unreadable.
        if (file.error() != GameFile::Error::CutShort)
            return Load::Unreadable;
        m_damage = file.errorString();
        return Load::Damaged;
    }
    std::optional<QList<TCarte>> all = file.readAll();
    if (!all)
        return Load::Unreadable;
    m_records = std::move(*all);
    // Records are indexed by the first five characters of their card line; a number found in
    // several records gets each index in file order, which holder relies on.
    for (qint64 i = 0; i < m_records.size(); ++i)
        m_byNumber[m_records.at(i).text(TCarte::LgnCarte).left(5)].append(i);
    return Load::Loaded;
}

QStringList CardTable::cardsInState(CardState state) const
{
    const QString letter = cardStateText(state);
    QStringList out;
    // Starts at 1 because record 0 is the header record; details and rewriteOwnCard likewise
    // refuse number 0.
    for (qint64 n = 1; n < m_records.size(); ++n)
        if (const std::optional<QString> number = ownCardIn(m_records.at(n), letter, n))
            out << *number;
    return out;
}

QString CardTable::holder(const QString &number) const
{
    // Walks the records of that number from the last. With records 7 and 12 both beginning with
    // 00007, the surname of record 12 wins unless it is empty.
    const QList<qint64> places = m_byNumber.value(number);
    for (auto it = places.crbegin(); it != places.crend(); ++it) {
        const QString nom = m_records.at(*it).text(TCarte::Nom);
        if (!nom.isEmpty())
            return nom;
    }
    return {};
}

std::optional<HolderDetails> CardTable::details(const QString &number) const
{
    bool ok = false;
    // The number text is also the record index: "00042" is looked up in record 42 and accepted
    // only when that record's card line begins with exactly "00042", so "42" is refused.
    const qint64 n = number.toLongLong(&ok);
    if (!ok || n < 1 || n >= m_records.size())
        return std::nullopt;
    const TCarte &r = m_records.at(n);
    if (r.text(TCarte::LgnCarte).left(5) != number)
        return std::nullopt;
    return holderOf(r);
}

void CardTable::update(qint64 record, const TCarte &card)
{
    // Indices outside the table are ignored, so a write past what was loaded leaves the table
    // unchanged.
    if (record >= 0 && record < m_records.size())
        m_records[record] = card;
}

WriteResult rewriteOwnCard(GameFile &file, const QString &number,
                           const std::function<bool(TCarte &card)> &change,
                           const std::function<bool(qint64 record, const TCarte &card)> &write)
{
    bool ok = false;
    const qint64 n = number.toLongLong(&ok);
    // A number that does not parse, or is 0 or below, is not a card, so record 0 is never
    // rewritten.
    if (!ok || n < 1)
        return WriteResult::NotThatCard;
    std::optional<TCarte> card = file.read(n);
    if (!card)
        return file.error() == GameFile::Error::OutOfRange ? WriteResult::NotThatCard
                                                           : WriteResult::Failed;
    // change is called only once the card line matches; a false answer from it also gives
    // NotThatCard and leaves the record unwritten.
    if (card->text(TCarte::LgnCarte).left(5) != number || !change(*card))
        return WriteResult::NotThatCard;
    return write(n, *card) ? WriteResult::Written : WriteResult::Failed;
}

WriteResult writeCard(GameFile &file, CardTable &table, const QString &number,
                      const HolderDetails &player, CardState state)
{
    return rewriteOwnCard(
        file, number,
        [&](TCarte &card) {
            // InPlay sets the player as holder; every other state writes an empty HolderDetails,
            // which clears the holder.
            setHolder(card, state == CardState::InPlay ? player : HolderDetails{});
            card.setText(TCarte::EtatCarte, cardStateText(state));
            return true;
        },
        [&](qint64 n, const TCarte &card) {
            // The table is updated only after the file accepted the record, so a failed write
            // leaves the table as it was.
            if (!file.write(n, card))
                return false;
            table.update(n, card);
            return true;
        });
}

Check checkDistribution(const QString &gamePath, const QString &surname, const QStringList &cards,
                        bool addToBase, const QString &baseName, const QString &basePath)
{
    // The checks stop at the first failure, in this order; the base name and path are checked only
    // when the player is to be added.
    if (!QFileInfo(gamePath).isFile())
        return Check::GameMissing;
    if (surname.isEmpty())
        return Check::NoName;
    if (cards.isEmpty())
        return Check::NoCards;
    if (addToBase) {
        if (baseName.isEmpty())
            return Check::NoBaseChosen;
        if (!QFileInfo(basePath).isFile())
            return Check::BaseMissing;
    }
    return Check::Ok;
}

QString questionText(const QString &holder)
{
    return Lgn(397) + holder + Lgn(398);
}

namespace {

// Puts the cards written on the disk before the outcome is told, those
// written before a failure too: a sync the disk refuses fails the whole
// operation, whatever it was about to say.
Outcome synced(GameFile &file, Outcome out)
{
    // A failure already reported keeps its own error text; a refused sync turns Done or Cancelled
    // into Failed.
    if (!file.sync() && out.status != Outcome::Status::Failed) {
        out.status = Outcome::Status::Failed;
        out.error = file.errorString();
    }
    return out;
}

Outcome handOut(GameFile &file, CardTable &table, const QStringList &cards,
                const HolderDetails &player, const AskHolder &ask)
{
    Outcome out;
    // Once the user answers Yes to all, no more holders are looked up or asked about for the rest
    // of the list.
    bool yesToAll = false;
    for (const QString &number : cards) {
        if (!yesToAll) {
            const QString current = table.holder(number);
            // Only cards the table shows with a holder are asked about; free cards are written
            // directly.
            if (!current.isEmpty()) {
                const int answer = ask(current);
                if (answer == No)
                    continue;
                if (answer == YesToAll)
                    yesToAll = true;
                else if (answer != Yes) {
                    out.status = Outcome::Status::Cancelled;
                    return out;
                }
            }
        }
        const WriteResult r = writeCard(file, table, number, player, CardState::InPlay);
        if (r == WriteResult::Failed) {
            out.status = Outcome::Status::Failed;
            out.error = file.errorString();
            return out;
        }
        // NotThatCard is skipped silently: the card is neither written nor listed, and the outcome
        // can still be Done.
        if (r == WriteResult::Written)
            out.written << number;
    }
    return out;
}

} // namespace

Outcome distribute(GameFile &file, CardTable &table, const QStringList &cards,
                   const HolderDetails &player, const AskHolder &ask, const QString &basePath)
{
    // Synced before its status is looked at, so a refused sync counts as Failed and keeps the
    // player out of the base.
    Outcome out = synced(file, handOut(file, table, cards, player, ask));
    if (out.status != Outcome::Status::Done)
        return out;
    // The player is appended only after all cards reached the disk; a base failure leaves the
    // cards written and reports BaseFailed.
    if (!basePath.isEmpty()) {
        playerbase::File base(basePath);
        if (!base.append(player)) {
            out.status = Outcome::Status::BaseFailed;
            out.error = base.errorString();
            return out;
        }
        out.playerAdded = true;
    }
    return out;
}

Outcome takeBack(GameFile &file, CardTable &table, const QStringList &cards)
{
    Outcome out;
    for (const QString &number : cards) {
        // An empty HolderDetails with Issued clears the holder and returns the card to state E.
        const WriteResult r = writeCard(file, table, number, {}, CardState::Issued);
        if (r == WriteResult::Failed) {
            out.status = Outcome::Status::Failed;
            out.error = file.errorString();
            // Stops at the first failed card but still syncs, so cards written before it reach the
            // disk.
            break;
        }
        if (r == WriteResult::Written)
            out.written << number;
    }
    return synced(file, out);
}

std::optional<QString> seriesAfterScan(const QString &series, int card)
{
    // For example, card 42 with the series "00007" gives "00007,00042"; a blank or all-space
    // series gives just "00042".
    if (card < 1 || card > 10000)
        return std::nullopt;
    const QString number = distributionNumberText(card);
    if (series.trimmed().isEmpty())
        return number;
    return series + QLatin1Char(',') + number;
}

QString barcodeHelpText()
{
    const bool english = languageCode() == QLatin1String("Eng");
    // The English rule is 49 dashes, a blank and 22 dashes, 72 characters in all; the French one
    // is 71 dashes.
    const QString rule = english ? QString(49, u'-') + u' ' + QString(22, u'-') : QString(71, u'-');
    QStringList lines;
    // Any language code other than Eng gets the French text.
    if (english) {
        lines = {
            QStringLiteral("If you have a barcode reader "),
            QStringLiteral("(reader to be plugged into a USB socket on your pc and compatible with "
                           "EAN13 barcodes)"),
            rule,
            QStringLiteral("This can be used to select (put into play) the cards before the draw."),
            QStringLiteral("Or also when managing a card distribution."),
            QStringLiteral("Barcodes are to be printed when creating game cards."),
            QStringLiteral("These can also be set up when re-editing cards."),
            QStringLiteral("Only custom styles can contain barcodes (styles to be adapted if "
                           "necessary)..."),
            QStringLiteral("For practical reasons, the presentation of the barcode and its number "
                           "cannot be modified."),
            rule,
            QStringLiteral("The type of barcode used is EAN13 - 12 digits are used to identify a "
                           "card: "),
            QStringLiteral("EAN13 is recognized by most readers (it must first be configured for "
                           "this type of card)."),
            QStringLiteral("To do this, use the reader's instructions - choose EAN13."),
            QStringLiteral("The first 7 digits are used to identify the card game (series)."),
            QStringLiteral("The last 5 digits are used to identify a card in a game."),
            rule,
            QStringLiteral("Caution: When using player: "),
            QStringLiteral("The selection is done card by card - one scanned card = one selection "
                           "or card movement. "),
            QStringLiteral("Avoid using the 'Ranges - series or from N° to N° ...' input fields at "
                           "the same time to avoid any confusion. "),
            QStringLiteral("The barcode functions can be deactivated: Main screen then tab 'Links "
                           "- Options'..."),
        };
    } else {
        lines = {
            QStringLiteral("Si vous disposez d'un lecteur code-barres "),
            QStringLiteral("(lecteur à brancher sur une prise USB de votre pc et compatible "
                           "code-barres EAN13)"),
            rule,
            QStringLiteral("Celui-ci pourra servir à la sélection (mise en jeu) des cartes avant "
                           "le tirage."),
            QStringLiteral("Ou aussi lors de la gestion d'une distribution de cartes."),
            QStringLiteral("Les codes barres sont à imprimer lors de la création des cartes de "
                           "jeu."),
            QStringLiteral("Ces derniers peuvent aussi être mis en place lors d'une réedition de "
                           "cartes."),
            QStringLiteral("Seuls les styles personnalisés peuvent contenir des codes barres "
                           "(styles à adapter si nécessaire)..."),
            QStringLiteral("Pour des raisons pratiques, la présentation du code-barres et de son "
                           "numéro n'est pas modifiable."),
            rule,
            QStringLiteral("Le type de code-barres utilisé est l'EAN13 - 12 chiffres sont "
                           "utilisés pour identifier une carte : "),
            QStringLiteral("EAN13 est reconnu par la plupart des lecteurs (celui-ci devra "
                           "préalablement être paramétré pour ce type de carte)."),
            QStringLiteral("Pour cela utiliser le mode d'emploi du lecteur - choisir EAN13."),
            QStringLiteral("Les 7 premiers chiffres servent à identifier le jeu (la série) de "
                           "carte."),
            QStringLiteral("Les 5 derniers chiffres servent à identifier une carte dans un jeu."),
            rule,
            QStringLiteral("Précaution: Lors de l'utilisation du lecteur: "),
            QStringLiteral("La sélection se fait carte par carte - une carte scannée = une "
                           "sélection ou un mouvement de carte. "),
            QStringLiteral("Eviter d'utiliser en même temps les zones de saisie 'Plages - séries "
                           "ou du N° au N° ...' pour éviter toute confusion. "),
            QStringLiteral("Les fonctions code-barres peuvent être désactivées: Ecran principal "
                           "puis onglet 'Liens - Options'..."),
        };
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace distribution
