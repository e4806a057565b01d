/*
 * Runs the backup and restore of the whole data folder. Each entry point checks its input in a
 * fixed order, and the first failed check shows a remark box and returns Refused. Where something
 * would be overwritten, it then asks a Yes/No question and returns Declined on No. The archive
 * work itself goes to dataarchive::writeArchive or restoreArchive inside a scope that disables the
 * calling window and shows a 0-100 gauge, and that scope closes before any result box appears. At
 * start-up, tidyDataFolderAtStart lets dataarchive finish or undo interrupted restores and turns
 * each case it reports into a warning; the time in a backup's archive name comes from the
 * replaceable clock().
 */
#include "games/data_backup.h"

#include "games/data_archive.h"
#include "games/game_list_hooks.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/button_keys.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace databackup {
namespace {

const QString remarkTitle = QStringLiteral("Remarque...");
// Title of the backup's gauge steps and closing box, and of every failure box, the restore's
// included.
const QString backupTitle = QStringLiteral("Sauvegarde...");

// Informational box under remarkTitle, used here for every refused check and for the restore's
// closing message.
void remark(const QString &text, QWidget *parent)
{
    notices::information(remarkTitle, text, parent);
}

// The box names what went wrong under the usual text, so the organiser
// knows whether the disk, the folder or the archive is at fault. A restore
// creates no file of the organiser's: its box says what failed.
void failureBox(const QString &text, const QString &reason, QWidget *parent)
{
    // An empty reason leaves the text alone with no trailing newline; a reason such as "disk full"
    // shows as a second line under the text.
    notices::information(backupTitle, reason.isEmpty() ? text : text + QLatin1Char('\n') + reason,
                         parent);
}

// The platform's own Yes/No question, titled with the program's name.
bool askPlainYesNo(const QString &text, QWidget *parent)
{
    // True only for Yes, which is also the default button; any other way of closing the box counts
    // as No.
    return notices::box(QApplication::applicationDisplayName(), text, NoticeIcon::None, Yes | No,
                        Yes, parent)
           == Yes;
}

} // namespace

QString dataFolder()
{
    // Absolute form of the shared data-folder path; callers here treat an empty result as no
    // folder.
    return SharedValues::absolute(sharedValues().STR_CHEM_DOSS);
}

void tidyDataFolderAtStart()
{
    const QString folder = dataFolder();
    // With no folder configured, or none on disk yet, there is nothing to tidy and no box is
    // shown.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    QStringList kept;
    QList<dataarchive::UnfinishedRestore> unfinished;
    QList<dataarchive::KeptChanges> changed;
    // Fills three lists: folders kept because a restore's journal was missing or unreadable,
    // restores that could be neither finished nor undone, and changed files that an undo left in
    // place. Each entry of each list becomes one warning below.
    dataarchive::finishInterruptedRestores(folder, &kept, &unfinished, &changed);
    // Removes the temporaries that atomic whole-file writes left in the data folder when they were
    // killed half-way.
    removeWholeFileTemporaries(folder);
    // The data folder may mix old files and the backup's: the organiser
    // must know, and where the rest lies.
    for (const QString &where : std::as_const(kept))
        notices::warning(
            sharedValues().STR_NOM_PROG,
            frEn(
                QStringLiteral(
                    "Une restauration de sauvegarde a été interrompue et son journal est absent ou "
                    "illisible : le programme ne peut pas savoir quels fichiers du dossier des "
                    "données elle avait déjà remplacés.\nRien n'a été supprimé. Les fichiers de la "
                    "sauvegarde pas encore mis en place (sous-dossier « files ») et les fichiers "
                    "qu'elle avait remplacés (sous-dossier « replaced ») sont gardés dans le "
                    "dossier :\n%1\nLe dossier des données peut mêler des fichiers anciens et des "
                    "fichiers de la sauvegarde : restaurez de nouveau la sauvegarde, ou reprenez "
                    "vos fichiers dans ce dossier."),
                QStringLiteral(
                    "A backup restore was interrupted and its journal is missing or can't be read: "
                    "the program can't tell which files of the data folder it had already "
                    "replaced.\nNothing was deleted. The backup's files not yet in place "
                    "(sub-folder \"files\") and the files it had replaced (sub-folder "
                    "\"replaced\") are kept in the folder:\n%1\nThe data folder may mix old files "
                    "and files of the backup: restore the backup again, or take your files back "
                    "from that folder."))
                .arg(QDir::toNativeSeparators(where)));
    // Left where it is, the next start tries the undo again; until then no
    // other restore runs, and the organiser must know why and where.
    for (const dataarchive::UnfinishedRestore &u : std::as_const(unfinished)) {
        // An inPlace restore gets the shorter box, which speaks of finishing the restore rather
        // than undoing it and mentions no mix of old and backup files.
        if (u.inPlace) {
            notices::warning(
                sharedValues().STR_NOM_PROG,
                frEn(QStringLiteral(
                         "Une restauration de sauvegarde interrompue n'a pas pu être "
                         "terminée :\n%1\nAucun de vos fichiers n'a été supprimé. Son journal et "
                         "les fichiers qu'elle a remplacés sont gardés dans le dossier :\n%2\nLe "
                         "programme essaiera de nouveau de la terminer à chaque démarrage ; "
                         "d'ici là, aucune autre restauration n'est possible."),
                     QStringLiteral(
                         "An interrupted backup restore could not be finished:\n%1\nNone of "
                         "your files was deleted. Its journal and the files it replaced are kept "
                         "in the folder:\n%2\nThe program will try again to finish it at every "
                         "start; until then, no other restore is possible."))
                    .arg(u.reason, QDir::toNativeSeparators(u.folder)));
            // Skips the undo box below, so each unfinished restore yields exactly one warning.
            continue;
        }
        notices::warning(
            sharedValues().STR_NOM_PROG,
            frEn(
                QStringLiteral(
                    "Une restauration de sauvegarde a été interrompue et le programme n'a pu ni "
                    "la terminer ni l'annuler :\n%1\nAucun de vos fichiers n'a été supprimé. Les "
                    "fichiers de la sauvegarde pas encore mis en place (sous-dossier « files ») et "
                    "les fichiers qu'elle avait remplacés (sous-dossier « replaced ») sont gardés "
                    "dans le dossier :\n%2\nLe dossier des données peut mêler des fichiers "
                    "anciens et des fichiers de la sauvegarde. Le programme essaiera de nouveau "
                    "d'annuler la restauration à chaque démarrage ; d'ici là, aucune autre "
                    "restauration n'est possible. Écartez ce qui l'en empêche, ou reprenez vos "
                    "fichiers dans ce dossier."),
                QStringLiteral(
                    "A backup restore was interrupted and the program could neither finish nor "
                    "undo it:\n%1\nNone of your files was deleted. The backup's files not yet in "
                    "place (sub-folder \"files\") and the files it had replaced (sub-folder "
                    "\"replaced\") are kept in the folder:\n%2\nThe data folder may mix old files "
                    "and files of the backup. The program will try again to undo the restore at "
                    "every start; until then, no other restore is possible. Move away what stops "
                    "it, or take your files back from that folder."))
                .arg(u.reason, QDir::toNativeSeparators(u.folder)));
    }
    // What the organiser changed while a restore waited for its undo stays,
    // and so do the versions it replaced: both must be found.
    for (const dataarchive::KeptChanges &c : std::as_const(changed)) {
        // At most 20 file names go into the box: 25 changed files show 20 lines followed by "… and
        // 5 more".
        constexpr qsizetype listed = 20;
        QStringList files;
        // first() needs a count no larger than the list, hence the min; a list of 3 takes all 3.
        for (const QString &file : c.files.first(std::min(listed, c.files.size())))
            files << QDir::toNativeSeparators(file);
        const qsizetype more = c.files.size() - files.size();
        QString french = QStringLiteral(
            "L'annulation d'une restauration de sauvegarde interrompue a laissé en place ces "
            "fichiers du dossier des données, modifiés depuis qu'elle les y avait mis : ils "
            "sont tels que vous les avez laissés.\n%1");
        QString english = QStringLiteral(
            "The undo of an interrupted backup restore left these files of the data folder in "
            "place, changed since the restore put them there: they are as you left them.\n%1");
        if (more > 0) {
            french += QStringLiteral("\n… et %1 autres").arg(more);
            english += QStringLiteral("\n… and %1 more").arg(more);
        }
        // The %2 placeholder is added only when a folder of older versions exists, so the arg call
        // below passes one value or two to match.
        if (!c.olderVersions.isEmpty()) {
            french += QStringLiteral("\nLes versions qu'ils avaient remplacées sont gardées dans "
                                     "le dossier :\n%2");
            english += QStringLiteral("\nThe versions they had replaced are kept in the "
                                      "folder:\n%2");
        }
        const QString text = frEn(french, english);
        const QString listing = files.join(QLatin1Char('\n'));
        // The two-value arg fills %1 with the listing and %2 with the folder in one pass, so a
        // file name containing %2 is not substituted again.
        notices::warning(sharedValues().STR_NOM_PROG,
                         c.olderVersions.isEmpty()
                             ? text.arg(listing)
                             : text.arg(listing, QDir::toNativeSeparators(c.olderVersions)));
    }
}

QString backupFolderSetting()
{
    // Settings key under which the chosen backup folder is stored.
    return QStringLiteral("Loca_DossSauvegarde");
}

QString backupFolderAtStart()
{
    QString folder;
    SettingsStore::instance().readString(QString(), backupFolderSetting(), folder);
    // Trimmed the same way the backup entry point trims the folder it is given, so a value of
    // spaces reads as empty.
    return folder.trimmed();
}

std::function<QDateTime()> &clock()
{
    // Function-local static, built on first use: assigning through the returned reference replaces
    // the clock for every later archive name.
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    return now;
}

Outcome PrepaLanctSauvegardePpal(const QString &LocalisationSvg, QWidget *parent)
{
    const QString racine = dataFolder();
    // Trimmed so that a value of only spaces counts as no folder selected.
    const QString folder = LocalisationSvg.trimmed();
    if (folder.isEmpty()) {
        remark(QStringLiteral("Il faut sélectionner un dossier de sauvegarde.\nCliquez sur "
                              "Parcourir ... Vérifiez aussi les connexions..."),
               parent);
        return Outcome::Refused;
    }
    if (!QFileInfo(folder).isDir()) {
        remark(QStringLiteral("Le dossier de sauvegarde n'est pas accessible, vérifiez ce "
                              "paramètre.\nLe dossier semble inexistant. Vérifiez aussi les "
                              "connexions ou redéfinir un dossier de sauvegarde."),
               parent);
        return Outcome::Refused;
    }
    // Each backup would otherwise hold every earlier one.
    if (dataarchive::isInsideFolder(folder, racine)) {
        remark(frEn(QStringLiteral("Le dossier de sauvegarde ne peut pas être le dossier des "
                                   "données ni se trouver à l'intérieur.\nChoisissez un autre "
                                   "dossier de sauvegarde."),
                    QStringLiteral("The backup folder can be neither the data folder nor a "
                                   "folder inside it.\nChoose another backup folder.")),
               parent);
        return Outcome::Refused;
    }
    return LancementSauvegarde(QString(), folder, racine + QStringLiteral("/*"), racine, parent);
}

Outcome LancementSauvegarde(const QString &Consigne, const QString &LocalisationSauvg,
                            const QString &RacineDetail, const QString &Racine, QWidget *parent)
{
    Q_UNUSED(Consigne)
    Q_UNUSED(RacineDetail)
    const QString target =
        LocalisationSauvg + QLatin1Char('/') + dataarchive::archiveName(clock()());
    // The question appears only when a file of the same name exists; No returns Declined before
    // anything is written.
    if (QFileInfo::exists(target)
        && !askPlainYesNo(
            QStringLiteral("Un fichier de sauvegarde existe déja, voulez-vous réecrire "
                           "par dessus ?"),
            parent))
        return Outcome::Declined;

    dataarchive::ArchiveResult result;
    {
        // This scope bounds the disabled window and the progress session, so both end before the
        // result box is shown.
        DisabledWhileWorking disabled(parent);
        Tfrmgauge::pump(true);
        ProgressSession session(parent, 100);
        Tfrmgauge &gauge = session.gauge();
        gauge.step(0, backupTitle);
        // writeArchive reports progress as a share from 0 to 1; for example, 0.374 becomes step 37
        // of 100.
        result = dataarchive::writeArchive(Racine, target, [&gauge](double share) {
            gauge.step(qRound(share * 100), backupTitle);
        });
    }
    // On failure only the error box appears; the success box and the pump after it are skipped.
    if (!result.ok) {
        failureBox(QStringLiteral("Erreur survenue pendant la création du fichier"), result.reason,
                   parent);
        return Outcome::Failed;
    }
    notices::information(backupTitle, QStringLiteral("Opération terminée"), parent);
    Tfrmgauge::pump(true);
    return Outcome::Done;
}

Outcome LanctRestaurationSvgPpal(const QString &LocFichierARestaurer, QWidget *parent)
{
    const QString racine = dataFolder();
    // Trimmed, so a path of only spaces counts as no file selected.
    const QString path = LocFichierARestaurer.trimmed();
    if (path.isEmpty()) {
        remark(QStringLiteral(
                   "Il faut sélectionner un fichier à restaurer. Cliquez sur Parcourir ..."),
               parent);
        return Outcome::Refused;
    }
    const QFileInfo file(path);
    if (!file.isFile()) {
        remark(
            QStringLiteral("Le fichier de restauration semble absent du disque.\nIl faut relancer "
                           "le programme ou remettre le programme dans son dossier d'origine. "
                           "Vérifiez aussi les connexions"),
            parent);
        return Outcome::Refused;
    }
    // Upper-cased so the two name checks ignore case: "loto_1.zip" and "LOTO_1.ZIP" both pass.
    const QString name = file.fileName().toUpper();
    if (!name.endsWith(QLatin1String("ZIP"))) {
        remark(
            QStringLiteral("Le fichier à restaurer doit être un fichier Zip [compressé].\nIl faut "
                           "renommer ou choisir un fichier valide à restaurer."),
            parent);
        return Outcome::Refused;
    }
    if (!name.startsWith(QLatin1String("LOTO"))) {
        remark(
            QStringLiteral("Le fichier de restauration doit commencer par les lettres "
                           "'Loto'.\nIl faut renommer ou choisir un fichier valide à restaurer."),
            parent);
        return Outcome::Refused;
    }
    // Checked after the file checks, so a bad file is the one reported even when the data folder
    // is missing as well.
    if (!QFileInfo(racine).isDir()) {
        remark(QStringLiteral("Le dossier de restauration n'est pas accessible vérifier son "
                              "origine.\nLe dossier semble inexistant. Vérifiez aussi les "
                              "connexions. Relancez l'application."),
               parent);
        return Outcome::Refused;
    }
    // The confirmation comes only after every check has passed; No returns Declined with nothing
    // touched.
    if (!askPlainYesNo(
            QStringLiteral("Tous les fichiers de données seront remplacés par ceux de la "
                           "sauvegarde à restaurer, voulez-vous continuer ?"),
            parent))
        return Outcome::Declined;

    dataarchive::ArchiveResult result;
    {
        DisabledWhileWorking disabled(parent);
        ProgressSession session(parent, 100);
        Tfrmgauge &gauge = session.gauge();
        const QString text = QStringLiteral("Restauration...");
        gauge.step(0, text);
        result =
            dataarchive::restoreArchive(path, racine, [&gauge, &text](qint64 index, qint64 count) {
                // restoreArchive reports an index and a count rather than a share. Entry 3 of 8
                // shows 37 (integer division), and a count of zero shows 100 instead of dividing
                // by zero.
                gauge.step(count > 0 ? int(index * 100 / count) : 100, text);
            });
    }
    // The lists show what the data folder holds, the restore finished or
    // not, before any box is read over them; a restart is still advised.
    if (result.dataChanged)
        notifyGameListChanged();
    // dataChanged is handled before ok, so a failed restore that already replaced files still
    // refreshes the lists.
    if (!result.ok) {
        failureBox(QStringLiteral("Erreur survenue pendant la restauration de la sauvegarde"),
                   result.reason, parent);
        return Outcome::Failed;
    }
    remark(QStringLiteral("Opération terminée ...\nIl est recommandé de relancer l'application "
                          "après cette opération de restauration."),
           parent);
    return Outcome::Done;
}

} // namespace databackup
