/*
 * Builds a modal dialog with a save box (a list of games, a backup folder label and its browse
 * button) and a restore box (a file label, its browse button and a restore button). The save and
 * restore buttons hand the label texts and the shared FileCopy1 to gameexchange, which runs the
 * checks and the copy and shows its own boxes. The choosers are std::function members that hold
 * the system dialogs by default. On its first showing the dialog sets its captions and fills the
 * list, and each close through done() tells the main window's game list that it may have changed.
 */
#include "games/game_export_window.h"

#include "games/game_exchange.h"
#include "games/game_list_hooks.h"
#include "games/game_listing.h"
#include "games/path_widgets.h"
#include "platform/file_dialogs.h"
#include "platform/notices.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"
#include "shell/pick_only_combo.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmExpVx::TfrmExpVx(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExpVx"));
    setModal(true);
    resize(705, 380);

    GroupBox1 = new QGroupBox(QStringLiteral("SAUVEGARDE"), this);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ignoreTypedKeys(ComboBox1);
    Button1 = new QPushButton(QStringLiteral("Sauvegarder ce Tirage."), GroupBox1);
    GroupBox2 = thinHeading(QStringLiteral("Dossier de sauvegarde"), GroupBox1);
    Button2 = new QPushButton(QStringLiteral("Parcourir ..."), GroupBox1);
    Label1 = pathDisplayLabel(GroupBox1);
    auto *exportLayout = new QVBoxLayout(GroupBox1);
    auto *gameRow = new QHBoxLayout;
    gameRow->addWidget(ComboBox1, 1);
    gameRow->addWidget(Button1);
    exportLayout->addLayout(gameRow);
    exportLayout->addWidget(GroupBox2);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(Label1, 1);
    folderRow->addWidget(Button2);
    exportLayout->addLayout(folderRow);

    GroupBox3 = new QGroupBox(QStringLiteral("RESTAURATION"), this);
    GroupBox4 = thinHeading(QStringLiteral("Tirage à restaurer (fichiers *.dat)"), GroupBox3);
    Button3 = new QPushButton(QStringLiteral("Parcourir ..."), GroupBox3);
    Label2 = pathDisplayLabel(GroupBox3);
    Button4 = new QPushButton(QStringLiteral("Restaurer ce Fichier."), GroupBox3);
    auto *importLayout = new QVBoxLayout(GroupBox3);
    importLayout->addWidget(GroupBox4);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(Label2, 1);
    fileRow->addWidget(Button3);
    importLayout->addLayout(fileRow);
    importLayout->addWidget(Button4, 0, Qt::AlignRight);

    sStatusBar1 = new QStatusBar(this);
    sStatusBar1->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox3);
    layout->addStretch();
    layout->addWidget(sStatusBar1);
    // The bottom margin is zero so that the status bar sits on the dialog's lower edge.
    layout->setContentsMargins(10, 10, 10, 0);

    // No button fires on Enter by accident; a focused button takes Space.
    for (QPushButton *b : {Button1, Button2, Button3, Button4}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

    // Default choosers. An empty function, like a cancelled dialog, gives an empty text, which the
    // browse buttons treat as no choice.
    chooseFolder = [](QWidget *p, const QString &current) {
        return chooseExistingFolder(p, DialogFiles::Games, Lgn(362), current);
    };
    chooseFile = [](QWidget *p) {
        return chooseFileToOpen(p, DialogFiles::Games, QString(),
                                QStringLiteral("Tirages (*.dat);;Tous les fichiers (*)"));
    };
}

void TfrmExpVx::MajCaption()
{
    setWindowTitle(Lgn(103));
    GroupBox1->setTitle(Lgn(104));
    GroupBox2->setTitle(Lgn(105));
    Button2->setText(Lgn(106));
    Button1->setText(Lgn(107));
    GroupBox3->setTitle(Lgn(108));
    GroupBox4->setTitle(Lgn(109));
    Button4->setText(Lgn(110));
}

void TfrmExpVx::MajCaptionNv()
{
    // FormShow calls this right after MajCaption, and of the two only this one names Button3.
    CaptionRoutine()
        .add(613, GroupBox1)
        .add(614, GroupBox2)
        .add(615, Button2)
        .add(616, Button1)
        .add(617, GroupBox3)
        .add(618, GroupBox4)
        .add(619, Button3)
        .add(620, Button4)
        .apply();
}

void TfrmExpVx::CreationListeCarteCbx()
{
    // Clearing first keeps a refill from doubling the entries.
    ComboBox1->clear();
    ComboBox1->addItems(gameEntriesOrNotice());
}

void TfrmExpVx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per showing: a box closing over the window must not reset it.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmExpVx::FormShow()
{
    MajCaption();
    MajCaptionNv();
    CreationListeCarteCbx();
    ComboBox1->setCurrentIndex(preselectedEntry(ComboBox1->count()));
    // Label2 is emptied here, so the restore button passes an empty path until a file is chosen;
    // Label1 keeps whatever folder it already showed.
    Label2->clear();
    ComboBox1->setFocus();
}

void TfrmExpVx::Button1Click()
{
    KeyboardBack back(ComboBox1);
    // The outcome is dropped, because exportGame reports its refusals and failures in its own
    // boxes.
    gameexchange::exportGame(ComboBox1->currentText(), Label1->text(), FileCopy1, this);
}

void TfrmExpVx::Button2Click()
{
    const QString chosen = chooseFolder ? chooseFolder(this, Label1->text()) : QString();
    // A cancelled chooser leaves the label as it was but still shows the notice, as a chosen path
    // that is not a folder does.
    if (!chosen.isEmpty())
        Label1->setText(chosen);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        notices::shortNotice(Lgn(363), this);
}

void TfrmExpVx::Button3Click()
{
    const QString chosen = chooseFile ? chooseFile(this) : QString();
    // A cancelled chooser leaves the earlier file in the label.
    if (!chosen.isEmpty())
        Label2->setText(chosen);
}

void TfrmExpVx::Button4Click()
{
    // The file to restore is chosen again there; its path shows in a label.
    KeyboardBack back(Button3);
    // As with export, the outcome is not used; the game list is refreshed once, in done(), not
    // after each import.
    gameexchange::importGame(Label2->text(), FileCopy1, this);
}

void TfrmExpVx::done(int result)
{
    QDialog::done(result);
    // This runs after QDialog::done, so the main list is refreshed once the dialog has closed,
    // whether by accept, reject or Escape.
    notifyGameListChanged();
}
