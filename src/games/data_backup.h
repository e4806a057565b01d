#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

// The backup and restore sequences of the whole data folder, with every
// check and box in their order; the archive itself is data_archive.h. The
// window that starts one is disabled until it ends.
namespace databackup {

enum class Outcome {
    Refused,  // a check stopped it (its box was shown)
    Declined, // the user answered No
    Done,
    Failed, // the error box was shown; nothing was changed, or the box says where a
            // restore that could be neither finished nor undone keeps its files
};

// The data folder: the local application-data folder and STR_CHEM_DOSS.
QString dataFolder();

// Run at start-up, before anything reads the data folder (and once this
// copy holds the data folder's lock): ends a restore that a crash cut short
// and removes what writes killed half-way left behind.
void tidyDataFolderAtStart();

// The settings value that keeps the folder backups are written to.
QString backupFolderSetting();
// That folder as start-up sees it (read without a box); empty when none
// is kept.
QString backupFolderAtStart();

// The clock of the archive name (tests fix it).
std::function<QDateTime()> &clock();

// Backup into the folder `LocalisationSvg`.
Outcome PrepaLanctSauvegardePpal(const QString &LocalisationSvg, QWidget *parent = nullptr);
// Writes the archive of `Racine` into `LocalisationSauvg`; `Consigne` and
// `RacineDetail` are kept for the callers and not used.
Outcome LancementSauvegarde(const QString &Consigne, const QString &LocalisationSauvg,
                            const QString &RacineDetail, const QString &Racine,
                            QWidget *parent = nullptr);
// Restore of the archive `LocFichierARestaurer` over the data folder.
Outcome LanctRestaurationSvgPpal(const QString &LocFichierARestaurer, QWidget *parent = nullptr);

} // namespace databackup
