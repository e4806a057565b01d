/*
 * Implements the window-free side of draw preparation: reading a game file into two card lists,
 * moving cards between them either in memory only or by rewriting each card's record, deciding
 * what a scanned card does, and gathering the card lines a draw starts from. CardLists is filled
 * by ChargtLB and changed by move. moveCards opens one game file read-write, drives move and, in
 * permanent mode, ChargFinCreaSerie, then syncs the file before it reports. collectLaunchCards
 * checks the header record's mark before it reads the lines of the in-play cards. The remaining
 * functions build the texts and choice lists the preparation window shows.
 */
#include "draw/draw_preparation.h"

#include "draw/card_scan.h"
#include "games/card_record.h"
#include "games/game_file.h"
#include "games/game_listing.h"
#include "shell/texts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace preparation {

namespace {

// Card numbers are the first five characters of a card line. ChargtLB cuts LgnCarte to this width,
// and the window pads scanned numbers to it.
constexpr int kCardDigits = 5;

// The one table of holder fields, shared by ChargFinCreaSerie, which blanks them, and
// cardHasHolder, which looks for data in them. Because both use it, the scan question is asked for
// exactly the data a permanent move would erase.
const TCarte::Field kHolderFields[] = {TCarte::Nom, TCarte::Prenom, TCarte::Adres1, TCarte::Adres2,
                                       TCarte::CP,  TCarte::Ville,  TCarte::Tel};

// Needs exactly five digits and not all zeros. For example "00042" passes, while "0042", "00a42"
// and "00000" fail. Loading and scanning both use it, so a scan can only name a number that
// loading could have listed.
bool isCardNumber(const QString &number)
{
    if (number.size() != kCardDigits)
        return false;
    for (QChar c : number)
        if (!c.isDigit())
            return false;
    return number != QLatin1String("00000");
}

} // namespace

QString unreadableGameText(const QString &reason)
{
    const QString text = frEn(QStringLiteral("Le fichier contenant les cartes n'a pas pu être lu."),
                              QStringLiteral("The file holding the cards could not be read."));
    // The reason goes on a second line after a carriage return. An empty reason leaves the fixed
    // sentence on its own.
    return reason.isEmpty() ? text : text + u'\r' + reason;
}

QStringList gameEntries(const QString &folder)
{
    return listGameFiles(folder);
}

// An unset value counts as temporary, so a missing setting still moves cards for the coming draw.
// For example "P" gives Permanent and "X" gives None.
MoveMode moveModeFrom(const QString &InfEchange)
{
    if (InfEchange.isEmpty() || InfEchange == QLatin1String("T"))
        return MoveMode::Temporary;
    if (InfEchange == QLatin1String("P"))
        return MoveMode::Permanent;
    return MoveMode::None;
}

QString moveQuestionText(Direction direction, MoveMode mode, int count)
{
    const bool out = direction == Direction::OutOfPlay;
    const bool permanent = mode == MoveMode::Permanent;
    // The opening message depends on both direction and mode, while the closing one depends on
    // direction only. For example, 3 cards out of play in temporary mode give Lgn(343) + "3" +
    // Lgn(345).
    const int start = out ? (permanent ? 344 : 343) : (permanent ? 353 : 352);
    return Lgn(start) + QString::number(count) + Lgn(out ? 345 : 354);
}

QString listCaption(Direction source, int selected)
{
    // Callers pass the direction of the move a list's button makes, so OutOfPlay picks the caption
    // of the in-play list.
    return Lgn(source == Direction::OutOfPlay ? 349 : 351) + QString::number(selected) + Lgn(350);
}

CardLists::Load CardLists::ChargtLB(const QString &gamePath)
{
    // Both lists and the error are cleared first, so a failed or missing load leaves empty lists
    // rather than the previous game's cards.
    clear();
    m_loadError.clear();
    GameFile f(gamePath);
    if (!QFileInfo::exists(gamePath))
        return Load::Missing;
    // A game cut short lists none of its cards: those past the cut would be
    // neither in play nor out of it without a word.
    if (!f.open(GameFile::Mode::Read) || !f.isWhole()) {
        m_loadError = f.errorString();
        return Load::ReadFailed;
    }
    const auto records = f.readAll();
    if (!records) {
        m_loadError = f.errorString();
        return Load::ReadFailed;
    }
    f.close();
    // The lists come out in record order. Only move and MajLB sort them.
    for (const TCarte &r : *records) {
        if (r.lineIsHeader())
            continue;
        const QString state = r.text(TCarte::EtatCarte);
        // A line shorter than five characters gives a shorter text, which isCardNumber rejects.
        // Lines in any state other than "E" or "J" are dropped.
        const QString number = r.text(TCarte::LgnCarte).left(kCardDigits);
        if (!isCardNumber(number))
            continue;
        if (state == QLatin1String("E"))
            m_outOfPlay.append(number);
        else if (state == QLatin1String("J"))
            m_inPlay.append(number);
    }
    return Load::Loaded;
}

void CardLists::clear()
{
    m_inPlay.clear();
    m_outOfPlay.clear();
}

bool CardLists::isInPlay(const QString &number) const
{
    return m_inPlay.contains(number);
}

bool CardLists::isOutOfPlay(const QString &number) const
{
    return m_outOfPlay.contains(number);
}

bool CardLists::move(const QString &number, Direction direction)
{
    // OutOfPlay takes the card from the in-play list, IntoPlay from the out-of-play list.
    QStringList &from = direction == Direction::OutOfPlay ? m_inPlay : m_outOfPlay;
    QStringList &to = direction == Direction::OutOfPlay ? m_outOfPlay : m_inPlay;
    const qsizetype at = from.indexOf(number);
    if (at < 0)
        return false;
    from.removeAt(at);
    // Sorted lists: the card takes its place in number order.
    to.insert(std::lower_bound(to.begin(), to.end(), number) - to.begin(), number);
    return true;
}

void CardLists::MajLB()
{
    // Plain text order. Since every listed number has five digits, this matches numeric order.
    std::sort(m_inPlay.begin(), m_inPlay.end());
    std::sort(m_outOfPlay.begin(), m_outOfPlay.end());
}

bool ChargFinCreaSerie(GameFile &f, const QString &EtatModif, const QString &EtatRech)
{
    // The record index is the card number itself: "00042" reads record 42.
    const int n = EtatRech.toInt();
    std::optional<TCarte> record = f.read(n);
    if (!record)
        return false;
    // If the record's line is not that card's, nothing is written and true is returned. moveCards
    // then still moves the card between the lists.
    if (!record->text(TCarte::LgnCarte).startsWith(EtatRech))
        return true;
    record->setText(TCarte::EtatCarte, EtatModif);
    for (TCarte::Field field : kHolderFields)
        record->setText(field, QString());
    // The result is the write's result. A false here makes moveCards stop and report the file's
    // error.
    return f.write(n, *record);
}

bool cardHasHolder(GameFile &f, const QString &number)
{
    const std::optional<TCarte> record = f.read(number.toInt());
    // A read failure or a record belonging to another card counts as no holder. In that case
    // OnBarcode moves the scanned card without asking.
    if (!record || !record->text(TCarte::LgnCarte).startsWith(number))
        return false;
    for (TCarte::Field field : kHolderFields)
        if (!record->text(field).trimmed().isEmpty())
            return true;
    return false;
}

MoveResult moveCards(CardLists &lists, Direction direction, const QStringList &given, MoveMode mode,
                     const QString &gamePath, const Confirm &confirm)
{
    // A copy: the caller may hand over the very list the moves change.
    const QStringList selected = given;
    MoveResult result;
    if (!QFileInfo::exists(gamePath)) {
        result.status = MoveResult::Status::GameMissing;
        return result;
    }
    // An empty source list counts as nothing selected, even when numbers are given.
    if (selected.isEmpty() || lists.source(direction).isEmpty()) {
        result.status = MoveResult::Status::NothingSelected;
        return result;
    }
    GameFile f(gamePath);
    // Even when the file won't open, the lists are sorted again before returning.
    if (!f.open(GameFile::Mode::ReadWrite)) {
        result.status = MoveResult::Status::Failed;
        result.error = f.errorString();
        lists.MajLB();
        return result;
    }
    // With no mode, or with a declined question, the file is opened and closed but never written.
    if (mode == MoveMode::None) {
        result.status = MoveResult::Status::NoMode;
    } else if (confirm && !confirm(moveQuestionText(direction, mode, int(selected.size())))) {
        result.status = MoveResult::Status::Declined;
    } else {
        // These are the same letters that ChargtLB reads back, so a permanent move shows up on the
        // next load.
        const QString state =
            direction == Direction::OutOfPlay ? QStringLiteral("E") : QStringLiteral("J");
        for (const QString &number : selected) {
            // The record is rewritten before the list changes. A failed write therefore leaves
            // that card and every later one in their old lists.
            if (mode == MoveMode::Permanent && !ChargFinCreaSerie(f, state, number)) {
                result.status = MoveResult::Status::Failed;
                result.error = f.errorString();
                break;
            }
            // moved counts only cards actually found in the source list.
            if (lists.move(number, direction))
                ++result.moved;
        }
        // The moves are told done only once their states are on the disk;
        // those written before a failure are synced too.
        if (mode == MoveMode::Permanent && !f.sync()
            && result.status != MoveResult::Status::Failed) {
            result.status = MoveResult::Status::Failed;
            result.error = f.errorString();
        }
    }
    f.close();
    lists.MajLB();
    return result;
}

std::optional<Direction> scanDirection(const CardLists &lists, const QString &number)
{
    if (!isCardNumber(number))
        return std::nullopt;
    // The direction toggles the card: a card in play goes out, and a card out of play comes in.
    if (lists.isInPlay(number))
        return Direction::OutOfPlay;
    if (lists.isOutOfPlay(number))
        return Direction::IntoPlay;
    return std::nullopt;
}

LaunchCards collectLaunchCards(const QString &gamePath, const QStringList &ITGJ,
                               const QString &mark)
{
    LaunchCards out;
    if (!QFileInfo::exists(gamePath)) {
        out.status = LaunchCards::Status::GameMissing;
        return out;
    }
    GameFile f(gamePath);
    if (!f.open(GameFile::Mode::Read)) {
        out.status = LaunchCards::Status::ReadFailed;
        out.error = f.errorString();
        return out;
    }
    const std::optional<TCarte> header = f.read(0);
    // The header is record 0. isWhole refuses a game that has been cut short, the same check
    // ChargtLB makes.
    if (!header || !f.isWhole()) {
        out.status = LaunchCards::Status::ReadFailed;
        out.error = f.errorString();
        return out;
    }
    // The mark is compared before the card list is checked, so a game made by another program is
    // refused even when no cards are in play.
    if (header->text(TCarte::DispA) != mark) {
        out.status = LaunchCards::Status::WrongMark;
        return out;
    }
    if (ITGJ.isEmpty()) {
        out.status = LaunchCards::Status::NoCards;
        return out;
    }
    const auto records = f.readAll();
    f.close();
    if (!records) {
        out.status = LaunchCards::Status::ReadFailed;
        out.error = f.errorString();
        return out;
    }
    out.ITGE.reserve(ITGJ.size());
    for (const QString &number : ITGJ) {
        const int n = number.toInt();
        // Record 0 is the header, so n must be at least 1. For example "00042" reads record 42 and
        // is kept only if that line starts with "00042".
        if (n <= 0 || n >= records->size())
            continue;
        const QString line = records->at(n).text(TCarte::LgnCarte);
        if (line.startsWith(number))
            out.ITGE.append(line);
    }
    // If every number was skipped, the result is NoCards, the same as an empty list.
    if (out.ITGE.isEmpty())
        out.status = LaunchCards::Status::NoCards;
    return out;
}

QString wrongMarkText()
{
    return frEn(QStringLiteral("Ce jeu a été créé par un autre programme.\rReprenez-le d'abord "
                               "par la reprise des fichiers des éditions précédentes avant de "
                               "lancer un tirage."),
                QStringLiteral("This game was created by another program.\rTake it over first "
                               "with the takeover of older editions' files before starting a "
                               "draw."));
}

QStringList gameTypeChoices()
{
    // English offers five choices. French offers a mixed-case block, the same names in capitals,
    // an empty entry, two bracketed "unset" markers, line variants, and a final empty entry.
    if (languageCode() == QLatin1String("Eng"))
        return {QStringLiteral("FULL CARD"), QStringLiteral("ONE TOP LINE"),
                QStringLiteral("ONE BOTTOM LINE"), QStringLiteral("ONE MIDDLE LINE"),
                QStringLiteral("FULL TICKET")};
    return {
        QStringLiteral("Carte Entière"),
        QStringLiteral("Carte Pleine"),
        QStringLiteral("Carte"),
        QStringLiteral("Carton Plein"),
        QStringLiteral("Carton Entier"),
        QStringLiteral("Grille Pleine"),
        QStringLiteral("Pleine Grille"),
        QStringLiteral("Rifle"),
        QStringLiteral("Trois Lignes"),
        QStringLiteral("Trois Quines"),
        QStringLiteral("3 Lignes"),
        QStringLiteral("3 Quines"),
        QStringLiteral("Quine"),
        QStringLiteral("Deux Lignes"),
        QStringLiteral("Double Ligne"),
        QStringLiteral("Deux Quines"),
        QStringLiteral("Double Quine"),
        QStringLiteral("2 Lignes"),
        QStringLiteral("2 Quines"),
        QStringLiteral("Une Ligne"),
        QStringLiteral("Une Quine"),
        QStringLiteral("Un Quine"),
        QStringLiteral("1 Ligne"),
        QStringLiteral("1 Quine"),
        QStringLiteral("Ligne Suivie"),
        QStringLiteral("CARTE ENTIERE"),
        QStringLiteral("CARTE PLEINE"),
        QStringLiteral("CARTE"),
        QStringLiteral("CARTON PLEIN"),
        QStringLiteral("CARTON ENTIER"),
        QStringLiteral("GRILLE PLEINE"),
        QStringLiteral("PLEINE GRILLE"),
        QStringLiteral("RIFLE"),
        QStringLiteral("TROIS LIGNES"),
        QStringLiteral("TROIS QUINES"),
        QStringLiteral("3 LIGNES"),
        QStringLiteral("3 QUINES"),
        QStringLiteral("QUINE"),
        QStringLiteral("DEUX LIGNES"),
        QStringLiteral("DOUBLE LIGNE"),
        QStringLiteral("DEUX QUINES"),
        QStringLiteral("DOUBLE QUINE"),
        QStringLiteral("2 LIGNES"),
        QStringLiteral("2 QUINES"),
        QStringLiteral("UNE LIGNE"),
        QStringLiteral("UNE QUINE"),
        QStringLiteral("UN QUINE"),
        QStringLiteral("1 LIGNE"),
        QStringLiteral("1 QUINE"),
        QStringLiteral("LIGNE SUIVIE"),
        QString(),
        QStringLiteral("< non précisé >"),
        QStringLiteral("< indéterminé >"),
        QStringLiteral("Ligne du bas"),
        QStringLiteral("Ligne du haut"),
        QStringLiteral("Ligne basse"),
        QStringLiteral("Ligne haute"),
        QStringLiteral("Lignes extrêmes"),
        QStringLiteral("Lignes [bas et haut]"),
        QStringLiteral("Double-ligne du haut"),
        QStringLiteral("Double-ligne hautes"),
        QStringLiteral("Deux lignes du haut"),
        QStringLiteral("Deux lignes hautes"),
        QStringLiteral("Double-ligne du bas"),
        QStringLiteral("Double-ligne basses"),
        QStringLiteral("Deux lignes du bas"),
        QStringLiteral("Deux lignes basses"),
        QStringLiteral("Ligne du milieu"),
        QString(),
    };
}

bool showsGameType(const QString &choice)
{
    // The empty entry and the two bracketed markers hide the label. Any other text shows,
    // including one typed outside the list.
    return !choice.isEmpty() && choice != u"< non précisé >" && choice != u"< indéterminé >";
}

QStringList unplayablePatterns(const QList<QPair<QString, QString>> &chosen)
{
    QStringList names;
    for (const auto &[name, mask] : chosen)
        if (!name.isEmpty() && !draw::PatternMask::parse(mask).inPlay)
            names.append(name);
    return names;
}

QString unplayablePatternText(const QString &name)
{
    return frEn(QStringLiteral("Le motif gagnant « %1 » ne peut pas être joué : il ne compte "
                               "que la case centrale libre, ou son masque est endommagé.\r"
                               "Sa liste ne sera pas suivie pendant ce tirage."),
                QStringLiteral("The winning pattern \"%1\" can't be played: its only cell is "
                               "the free centre, or its mask is damaged.\rIts list will not be "
                               "followed during this draw."))
        .arg(name);
}

} // namespace preparation
