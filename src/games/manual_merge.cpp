/*
 * Lists the manual games that can be merged and merges the chosen ones into a new game.
 * listMergeCandidates scans the games folder and gives one MergeRow per manual file of the asked
 * kind, with its state, damage and place. integratedMergeRow gives the row of a file from another
 * folder, and decideCheck holds the rule for checking a row. mergeManualGames runs its checks in
 * order, then lets createManualGame write a new game whose blank content its fill callback
 * replaces with what CreaCarteTransfertFus builds. Files can change between listing and merging,
 * so each source is checked for damage and state again at every step.
 */
#include "games/manual_merge.h"

#include "games/card_record.h"
#include "games/fusion_tags.h"
#include "games/game_creation.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_listing.h"
#include "games/manual_game_files.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QApplication>
#include <QFileInfo>
#include <QMap>

#include <cstring>
#include <string_view>

namespace manual_merge {
namespace {

// The state of a file fit to merge. Rows, the click rule and both merge steps all compare against
// it.
const QString kNew = QStringLiteral("NOUV");
const QString kTitleRemark = QStringLiteral("Remarque.");
const QString kTitleInvalid = QStringLiteral("Fichier invalide.");
const QString kTitleLimit = QStringLiteral("Limite atteinte.");
const QString kBuildingStep = QStringLiteral("Réalisation du fichier...");

// A number of at most five digits, or -1.
int numberIn(std::string_view text)
{
    // Spaces are trimmed at both ends before the checks. For example, " 0042 " becomes "0042" and
    // gives 42.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // At most five characters keeps the value at or below 99999, so the int cannot overflow.
    // Empty, "123456" and "12a" all give -1.
    if (text.empty() || text.size() > 5)
        return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Compares the first five bytes of the card line with the number as AddLeadingZeros makes it for
// width 5. A line shorter than five bytes is compared whole and cannot match.
bool lineBeginsWith(std::string_view line, int number)
{
    const QByteArray digits = AddLeadingZeros(QString::number(number), 5).toLatin1();
    return line.substr(0, 5) == std::string_view(digits.constData(), size_t(digits.size()));
}

void remark(const QString &text, QWidget *parent)
{
    // Every plain notice of the merge uses the "Remarque." title.
    notices::information(kTitleRemark, text, parent);
}

QString withSlash(const QString &folder)
{
    // Makes sure that folder + name forms a path. "D:/x" becomes "D:/x/", and "D:/x/" is kept as
    // it is.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace
} // namespace manual_merge

using namespace manual_merge;

QString MergeRow::path() const
{
    // A games-folder row keeps its full path in location. An integrated row keeps only its folder
    // there, ending in "/", so the name is appended.
    return external ? location + name : location;
}

MergeSource MergeRow::source() const
{
    // A games-folder row takes gamesFolder() + "/" as its folder, so path() is the same file as
    // location. Name and folder are trimmed.
    return {name.trimmed(), external ? location.trimmed() : gamesFolder() + u'/'};
}

QString MergeRow::stateText() const
{
    // Damage comes first and hides every state, because a file cut short can never be checked.
    if (!damage.isEmpty())
        return damage;
    // For an integrated "NOUV" file, the column shows where the file lies instead of the validity
    // text.
    if (state == kNew)
        return external ? location : QStringLiteral("Fichier valide et fusionnable.");
    if (state == u"MAJP" && !external)
        return QStringLiteral("Fichier non valide. Nécessite une mise à jour.");
    if (state == u"MAJP" || state == u"MAJN")
        return QStringLiteral("Fichier non valide.");
    if (state == manualmerge::MergeResultState)
        return QStringLiteral("Fichier non valide. Fichier résultat d'une fusion.");
    // Any other state, such as "ERR", is shown as it stands.
    return state;
}

QString MergeRow::code() const
{
    // An empty code makes decideCheck refuse the row silently, with no box.
    return state == u"ERR" || !damage.isEmpty() ? QString() : state;
}

QList<MergeRow> listMergeCandidates(bool bingo,
                                    const std::function<void(int seen, int total)> &progress)
{
    QList<MergeRow> rows;
    // With no LocaAppCart value set, the list stays empty.
    if (!ValeurRegistreRenseignee(QStringLiteral("LocaAppCart")))
        return rows;
    const QString folder = gamesFolder();
    const QStringList names = listGameFiles(folder);
    const QString &own = stationIdentity();
    int seen = 0;
    for (const QString &name : names) {
        const QString path = gameFilePath(name);
        const bool manual = RechercheCapMan(path) == gamekind::Manual;
        // Only manual files are kept, and only those whose bingo kind matches the requested one.
        const bool kindFits = manual && (RechercheTypeTir(name) == gamekind::Bingo) == bingo;
        if (kindFits) {
            MergeRow row;
            row.name = name;
            row.state = manualFileStatus(summarizeManualFile(path));
            // A "NOUV" file that carries the merge mark becomes "RFUS", so a merge result is not
            // offered as a source.
            if (row.state == kNew) {
                QString tag;
                RechercheCode102Fusion(manualgame::FullPath, path, tag);
                if (tag == fusiontag::MergeMark)
                    row.state = manualmerge::MergeResultState.toString();
            }
            row.location = path;
            row.identity = own;
            // Its blank slots may all be there while the cards past the cut are not.
            row.damage = GameFile::cutShortReason(path).value_or(QString());
            // Only a whole "NOUV" file is placed as "*Nm*". Everything else is placed as "*Err*".
            const bool mergeable = row.state == kNew && row.damage.isEmpty();
            row.place =
                (mergeable ? manualmerge::GamesFolder : manualmerge::NotMergeable).toString();
            rows.append(row);
        }
        // Progress counts every listed name, not only the rows kept. With 40 files and 3 manual
        // bingo games, it still runs from 1 to 40.
        if (progress)
            progress(++seen, int(names.size()));
    }
    return rows;
}

std::optional<MergeRow> integratedMergeRow(const QString &name, const QString &folder,
                                           const QString &identity)
{
    MergeRow row;
    row.name = name;
    // The slash is added so that row.path() appends the name correctly.
    row.location = withSlash(folder);
    row.identity = identity;
    row.external = true;
    row.state = EtatFichierManuel(manualgame::FullPath, row.path());
    // "ERR" gives no row, and the caller shows its own box.
    if (row.state == u"ERR")
        return std::nullopt;
    row.damage = GameFile::cutShortReason(row.path()).value_or(QString());
    const bool mergeable = row.state == kNew && row.damage.isEmpty();
    row.place = (mergeable ? manualmerge::OtherFolder : manualmerge::NotMergeable).toString();
    return row;
}

// Example: identities "B", "a", "A" and "own", with own identity "OWN", give the keys "a", "b" and
// "own". The output is "Pc Externe N°: 2 ", "Pc Externe N°: 1 ", "Pc Externe N°: 1 " and "Sur ce
// Pc". An empty key sorts first and uses no number.
QStringList originLabels(const QStringList &identities, const QString &ownIdentity)
{
    // Sorted and without duplicates, case ignored, as the identities are kept.
    QMap<QString, QString> labels;
    for (const QString &id : identities)
        labels.insert(id.toCaseFolded(), QString());
    const QString own = ownIdentity.toCaseFolded();
    int k = 0;
    // QMap iterates in key order, so the external numbers follow the sorted case-folded
    // identities. k grows only for foreign identities.
    for (auto it = labels.begin(); it != labels.end(); ++it)
        it.value() = it.key().isEmpty() || it.key() == own
                         ? QStringLiteral("Sur ce Pc")
                         : QStringLiteral("Pc Externe N°: %1 ").arg(++k);
    QStringList out;
    for (const QString &id : identities)
        out << labels.value(id.toCaseFolded());
    return out;
}

CheckDecision decideCheck(const QString &code, int checkedCount)
{
    CheckDecision d;
    const QString c = code.trimmed();
    // An empty code, from "ERR" or an unlisted row, gives all flags false: no check and no box.
    if (c.isEmpty())
        return d;
    // Both flags can be set together, and the caller then shows both boxes. For example, "MAJP"
    // with 10 rows checked gives limitReached and notMergeable, and no check.
    d.limitReached = checkedCount >= manualmerge::MaxFiles;
    d.notMergeable = c != kNew;
    d.check = !d.limitReached && !d.notMergeable;
    return d;
}

CheckDecision decideCheck(const MergeRow &row, int checkedCount)
{
    // A damaged row reports only its damage. The limit and the state are not looked at.
    if (row.damage.isEmpty())
        return decideCheck(row.code(), checkedCount);
    CheckDecision d;
    d.damaged = true;
    return d;
}

QString limitReachedText()
{
    return QStringLiteral("Ce Tirage ne peut pas être fusionné.\nLe nombre de tirage fusionnable "
                          "est limité à: %1 fichiers.\n")
        .arg(manualmerge::MaxFiles);
}

QString notMergeableText()
{
    return QStringLiteral(
        "Ce Tirage ne peut pas être fusionné.\nLe fichier n'est pas valide et doit si possible "
        "être mis à jour.\nOu le fichier est le résultat d'une fusion et ne peut être "
        "réutilisé.\nChoisir un autre fichier / Mettre à jour ce tirage.");
}

MergeOutcome CreaCarteTransfertFus(const QByteArray &blank, const QList<MergeSource> &sources,
                                   const std::function<void(int begun)> &fileBegun)
{
    MergeOutcome out;
    // result starts as a copy of the blank game. Each card is copied to the slot given by its own
    // number, so slot k holds card k.
    QByteArray result = blank;
    // Integer division: trailing bytes shorter than a record are not counted.
    const qint64 records = result.size() / TCarte::Size;
    char *target = result.data();
    int begun = 0;
    for (const MergeSource &source : sources) {
        // fileBegun is called before the checks, so the gauge has stepped even when this source
        // then fails.
        if (fileBegun)
            fileBegun(++begun);
        const QString path = source.path();
        // Checked again here: the file may have gone or changed since it was
        // chosen. Cut short first, as its blank slots may still be there; a
        // cut while it is read fails the read.
        if (const std::optional<QString> damage = GameFile::cutShortReason(path)) {
            out.unusable = source;
            out.damage = *damage;
            return out;
        }
        if (manualFileStatus(summarizeManualFile(path)) != kNew) {
            out.unusable = source;
            return out;
        }
        qint64 n = 0;
        const bool read = scanRawRecords(path, [&](const char *record) {
            const qint64 at = n++;
            // Records in state "Z" are blank slots and carry no card.
            if (rawFieldText(record, TCarte::EtatCarte) == "Z")
                return true;
            const int number = numberIn(rawFieldText(record, TCarte::Num));
            // number < records keeps the copy inside result. With a blank of 120 records, card 50
            // goes at offset 50 × TCarte::Size, and card 150 is reported.
            if (number < 1 || number > manualgame::LottoCards || number >= records
                || !lineBeginsWith(rawFieldText(record, TCarte::LgnCarte), number)) {
                // The record index in the message counts from 0 within this source.
                out.errors << frEn(QStringLiteral("Enregistrement: %1 - Carte invalide - "
                                                  "Ignorée pour: %2"),
                                   QStringLiteral("Record: %1 - Invalid card - Ignored for: %2"))
                                  .arg(at)
                                  .arg(source.name);
                return true;
            }
            char *slot = target + qint64(number) * TCarte::Size;
            // A slot no longer in "Z" was filled by an earlier source. The first source that gives
            // a card number keeps it, and later ones are only listed.
            if (rawFieldText(slot, TCarte::EtatCarte) != "Z") {
                const std::string_view num = rawFieldText(slot, TCarte::Num);
                out.errors << QStringLiteral("Carte: ")
                                  + QString::fromLatin1(num.data(), qsizetype(num.size()))
                                  + QStringLiteral(" - Déjà renseignée - Bloquée pour: ")
                                  + source.name;
                return true;
            }
            std::memcpy(slot, record, TCarte::Size);
            return true;
        });
        // Asked again once read: a cut between the check above and the
        // scan's open leaves whole records only, and the scan takes them.
        const std::optional<QString> cutSince =
            read ? GameFile::cutShortReason(path) : std::nullopt;
        // On failure, the error lines are cleared and file stays empty. Only the unusable source
        // and its damage are returned.
        if (!read || cutSince) {
            out.unusable = source;
            out.damage = cutSince.value_or(QString());
            out.errors.clear();
            return out;
        }
    }
    // The mark is written only when the result has a record at fusiontag::MergeRecord. It is
    // copied back only when setFusionTag reports success.
    if (records > fusiontag::MergeRecord) {
        const qint64 at = qint64(fusiontag::MergeRecord) * TCarte::Size;
        TCarte tag(result.mid(at, TCarte::Size));
        if (setFusionTag(tag, fusiontag::MergeRecord, fusiontag::MergeMark.toString()))
            std::memcpy(target + at, tag.bytes().constData(), TCarte::Size);
    }
    out.file = result;
    return out;
}

void reportUnusableSource(const MergeSource &source, QWidget *parent, const QString &damage)
{
    // The damage text, empty for a file that is merely unreadable, is passed to
    // notices::withReason with the base message.
    notices::information(
        kTitleInvalid,
        notices::withReason(
            QStringLiteral("Le fichier de tirage suivant: %1 ne peut pas être lu.\n"
                           "Le fichier doit être situé dans: %2 ...\n"
                           "Le fichier n'est pas valide et ne peut pas être inclus dans la liste.\n"
                           "Vérifiez les connexions (Clé Usb - Emplacement du fichier). Choisir un "
                           "autre fichier / Décocher une sélection.")
                .arg(source.name, source.folder),
            damage),
        parent);
}

MergeRun mergeManualGames(bool bingo, const QString &name, const QList<MergeSource> &sources,
                          const MergeOptions &options)
{
    QWidget *parent = options.parent;
    // The checks run in this order, and the first one that fails shows its box and stops: name,
    // count, free name, the question, then each source.
    if (name.trimmed().isEmpty()) {
        remark(QStringLiteral("Indiquez un nom pour le nouveau fichier.\n"), parent);
        return MergeRun::Refused;
    }
    if (sources.size() < 2) {
        remark(QStringLiteral("Il faut choisir dans la liste au moins 2 fichiers à fusionner.\n"
                              "Cliquez sur les lignes (cases à cocher) des fichiers concernés et "
                              "recommencez l'opération.\n"),
               parent);
        return MergeRun::Refused;
    }
    // The free-name check uses the given folder, or the games folder when none is given.
    const QString folder = options.folder.isEmpty() ? gamesFolder() : options.folder;
    if (checkNewGameName(manualGameBase(name), folder).check == NameCheck::NameTaken) {
        notices::information(Lgn(302), Lgns({331, 332, 333}), parent);
        return MergeRun::Refused;
    }
    // The question defaults to Yes. Any other answer returns Declined without writing anything.
    if (notices::box(QApplication::applicationDisplayName(),
                     QStringLiteral("Voulez-vous réaliser la fusion maintenant ?"),
                     NoticeIcon::None, Yes | No, Yes, parent)
        != Yes)
        return MergeRun::Declined;
    int counted = 0;
    for (const MergeSource &source : sources) {
        // A file gone or changed since it was listed stops the merge before
        // anything is written.
        if (const std::optional<QString> damage = GameFile::cutShortReason(source.path())) {
            reportUnusableSource(source, parent, *damage);
            return MergeRun::Failed;
        }
        if (!QFileInfo(source.path()).isFile()
            || EtatFichierManuel(manualgame::FullPath, source.path()) != kNew) {
            reportUnusableSource(source, parent);
            return MergeRun::Failed;
        }
        // The limit is counted only after a source passes its checks. With 12 sources where the
        // 12th is damaged, the limit box appears at the 11th.
        if (++counted > manualmerge::MaxFiles) {
            notices::information(
                kTitleLimit,
                QStringLiteral("La fusion des fichiers ne peut pas avoir lieu.\nLe nombre de jeu à "
                               "fusionner est limité à: %1 fichiers.\nRetirer des fichiers de la "
                               "sélection et relancer l'opération.")
                    .arg(manualmerge::MaxFiles),
                parent);
            return MergeRun::Refused;
        }
    }

    QStringList lines;
    ManualCreationOptions creation;
    creation.folder = options.folder;
    creation.random = options.random;
    creation.parent = parent;
    // createManualGame calls this with the blank game. Returning false after the box leaves
    // nothing written. On success, the blank is replaced by the merged cards and the error lines
    // are kept for options.merged.
    creation.fill = [&sources, &lines, parent](QByteArray &file) {
        Tfrmgauge &gauge = frmgauge();
        // The gauge runs over the sources, stepping 1 to n as each one is begun.
        gauge.setMaximum(int(sources.size()));
        gauge.step(0, kBuildingStep);
        MergeOutcome merged = CreaCarteTransfertFus(
            file, sources, [&gauge](int begun) { gauge.step(begun, kBuildingStep); });
        if (merged.unusable) {
            reportUnusableSource(*merged.unusable, parent, merged.damage);
            return false;
        }
        file = merged.file;
        lines = merged.errors;
        return true;
    };
    const ManualCreation made =
        createManualGame(bingo ? manualgame::Bingo : manualgame::Lotto, name, u"N", creation);
    // A refusal from createManualGame stays Refused. Any other result that is not Written is
    // Failed.
    if (made != ManualCreation::Written)
        return made == ManualCreation::Refused ? MergeRun::Refused : MergeRun::Failed;
    // The error lines reach the window before the final box, so they are already shown when it
    // appears.
    if (options.merged)
        options.merged(lines);
    remark(QStringLiteral("Traitement terminé.\nCe fichier est maintenant disponible avec les "
                          "autres fichiers de cartes.\n"),
           parent);
    return MergeRun::Merged;
}
