/*
 * Builds the backup and restore dialog and hands its two choices, a destination folder and a zip
 * archive path, to the databackup sequences. The folder is read from the settings store when the
 * dialog is first shown, and written back whenever a new one is chosen; the archive path lives
 * only in its label. The choosers are held in std::function members that the constructor fills, so
 * each browse click goes through whatever chooser is installed at that moment. Each launch button
 * passes its label's current text, as shown, to the matching sequence.
 */
#include "games/backup_window.h"

#include "games/data_backup.h"
#include "games/path_widgets.h"
#include "platform/file_dialogs.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace frmexp {
namespace {

// The same key serves the read in FormShow and the write in SauvRegistreFichSauvegarde; it is
// fetched once, when the program's statics are set up.
const QString backupFolderSetting = databackup::backupFolderSetting();

} // namespace
} // namespace frmexp

TfrmExp::TfrmExp(QWidget *parent) : QDialog(parent)
{
    using namespace frmexp;
    setObjectName(QStringLiteral("frmExp"));
    setModal(true);
    setWindowTitle(QStringLiteral("Sauvegarde - Restauration d'une sauvegarde."));
    resize(748, 497);

    sGroupBox1 = new QGroupBox(QStringLiteral("SAUVEGARDE"), this);
    BtnLanctSauvg = new QPushButton(QStringLiteral("Créer une sauvegarde."), sGroupBox1);
    sGroupBox2 = thinHeading(QStringLiteral("Localisation du fichier de sauvegarde"), sGroupBox1);
    BtnParcourirSvg = new QPushButton(QStringLiteral("Parcourir ..."), sGroupBox1);
    LblCheminSauvgFrm = pathDisplayLabel(sGroupBox1);
    auto *backupLayout = new QVBoxLayout(sGroupBox1);
    backupLayout->addWidget(sGroupBox2);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(LblCheminSauvgFrm, 1);
    folderRow->addWidget(BtnParcourirSvg);
    backupLayout->addLayout(folderRow);
    backupLayout->addWidget(BtnLanctSauvg, 0, Qt::AlignRight);
    backupLayout->addStretch();

    sGroupBox3 = new QGroupBox(QStringLiteral("RESTAURATION"), this);
    sGroupBox4 = thinHeading(
        QStringLiteral("Localisation du fichier de sauvegarde (fichiers *.zip)"), sGroupBox3);
    BtnParcourirRestaur = new QPushButton(QStringLiteral("Parcourir ..."), sGroupBox3);
    LblLocaRestaur = pathDisplayLabel(sGroupBox3);
    BtnLanctRestaur = new QPushButton(QStringLiteral("Restaurer ce fichier."), sGroupBox3);
    auto *restoreLayout = new QVBoxLayout(sGroupBox3);
    restoreLayout->addWidget(sGroupBox4);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(LblLocaRestaur, 1);
    fileRow->addWidget(BtnParcourirRestaur);
    restoreLayout->addLayout(fileRow);
    restoreLayout->addWidget(BtnLanctRestaur, 0, Qt::AlignRight);
    restoreLayout->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sGroupBox1, 1);
    layout->addWidget(sGroupBox3, 1);
    layout->setContentsMargins(12, 12, 12, 12);

    // No button fires on Enter by accident; a focused button takes Space.
    for (QPushButton *b : {BtnLanctSauvg, BtnParcourirSvg, BtnParcourirRestaur, BtnLanctRestaur}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Tab runs from the backup browse button to backup creation, then to the restore browse button
    // and restore, so each browse button comes before the launch button it feeds.
    setTabOrder(BtnParcourirSvg, BtnLanctSauvg);
    setTabOrder(BtnLanctSauvg, BtnParcourirRestaur);
    setTabOrder(BtnParcourirRestaur, BtnLanctRestaur);
    connect(BtnLanctSauvg, &QPushButton::clicked, this, [this] { BtnLanctSauvgClick(); });
    connect(BtnParcourirSvg, &QPushButton::clicked, this, [this] { BtnParcourirSvgClick(); });
    connect(BtnParcourirRestaur, &QPushButton::clicked, this,
            [this] { BtnParcourirRestaurClick(); });
    connect(BtnLanctRestaur, &QPushButton::clicked, this, [this] { BtnLanctRestaurClick(); });

    // Default choosers, both opened on DialogFiles::Backups; as the header says, an empty result
    // means the user cancelled.
    chooseFolder = [](QWidget *p, const QString &current) {
        return chooseExistingFolder(p, DialogFiles::Backups,
                                    QStringLiteral("Choisissez le dossier de sauvegarde."),
                                    current);
    };
    chooseFile = [](QWidget *p) {
        return chooseFileToOpen(p, DialogFiles::Backups, QString(),
                                QStringLiteral("Fichier sauvegarde ZIP (*.zip *.ZIP)"));
    };
}

void TfrmExp::MajCaptionNv()
{
    CaptionRoutine()
        .add(621, sGroupBox1)
        .add(622, BtnLanctSauvg)
        .add(623, BtnParcourirSvg)
        .add(624, sGroupBox2)
        .add(626, sGroupBox3)
        .add(627, BtnParcourirRestaur)
        .add(628, BtnLanctRestaur)
        .add(629, sGroupBox4)
        .apply();
}

void TfrmExp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per showing: a box closing over the window must not reset it.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmExp::FormShow()
{
    MajCaptionNv();
    // The label starts from the stored folder, which is what a backup launch uses unless browsing
    // changes it.
    LblCheminSauvgFrm->setText(LectureRegistreTexte(frmexp::backupFolderSetting));
    BtnParcourirSvg->setFocus();
}

void TfrmExp::SauvRegistreFichSauvegarde(const QString &folder)
{
    EcritureRegistre(frmexp::backupFolderSetting, folder);
}

void TfrmExp::BtnParcourirSvgClick()
{
    // The chooser opens on the folder shown; with no chooser installed the result is empty and
    // falls through to the notice.
    const QString chosen = chooseFolder ? chooseFolder(this, LblCheminSauvgFrm->text()) : QString();
    // Only an existing directory is taken. A cancel (empty text) gets the same notice as a path
    // that is not a folder, and the previous folder stays in both the label and the settings.
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir()) {
        LblCheminSauvgFrm->setText(chosen);
        SauvRegistreFichSauvegarde(chosen);
        return;
    }
    notices::information(QStringLiteral("Logiciel Velquarto..."),
                         QStringLiteral("Pas de répertoire en sélection ..."), this);
}

void TfrmExp::BtnParcourirRestaurClick()
{
    const QString chosen = chooseFile ? chooseFile(this) : QString();
    // A cancel leaves the previous archive path in place, with no notice.
    if (!chosen.isEmpty())
        LblLocaRestaur->setText(chosen);
}

void TfrmExp::BtnLanctSauvgClick()
{
    KeyboardBack back(BtnParcourirSvg);
    // The label's text, not a fresh settings read, names the destination.
    databackup::PrepaLanctSauvegardePpal(LblCheminSauvgFrm->text(), this);
}

void TfrmExp::BtnLanctRestaurClick()
{
    // The archive is chosen again there; its path shows in a label.
    KeyboardBack back(BtnParcourirRestaur);
    databackup::LanctRestaurationSvgPpal(LblLocaRestaur->text(), this);
}
