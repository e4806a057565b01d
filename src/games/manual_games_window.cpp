/*
 * A modal hub dialog for manual games. It creates blank lotto or bingo files through
 * CreationFichierManuel, lists existing manual games for completion, and launches the merge of
 * several files. The entry and merge windows are opened through callbacks held in the shared
 * manualGameWindows registry, and a missing callback disables its button and makes its click do
 * nothing. Two flags guard the dialog's state: m_filling stops list refills from acting as user
 * choices, and m_creating keeps the dialog from closing or resetting while a file is built. Each
 * non-spontaneous show recentres the dialog and reloads its list.
 */
#include "games/manual_games_window.h"

#include "games/game_header.h"
#include "games/manual_game_files.h"
#include "platform/notices.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"
#include "shell/texts.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace frm_crea_tir_man {
namespace {

QPushButton *plainButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Enter in the name field must never create a game by accident.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace
} // namespace frm_crea_tir_man

using namespace frm_crea_tir_man;

ManualGameWindows &manualGameWindows()
{
    // One registry for the whole program, created on first use. This dialog only reads its
    // callbacks.
    static ManualGameWindows windows;
    return windows;
}

TFrmCreaTirMan::TFrmCreaTirMan(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCreaTirMan"));
    setModal(true);

    GroupBox1 = new QGroupBox(QStringLiteral("Créer un nouveau tirage (ou jeu) manuel."), this);
    GroupBox3 = new QGroupBox(QStringLiteral("Nom du tirage :"), GroupBox1);
    EdtNomTirageManuel = new QLineEdit(GroupBox3);
    // Names are limited to 60 characters as typed; createManualGame then trims them and drops a
    // .dat suffix.
    EdtNomTirageManuel->setMaxLength(60);
    EdtNomTirageManuel->setMinimumWidth(300);
    auto *nameLayout = new QVBoxLayout(GroupBox3);
    nameLayout->addWidget(EdtNomTirageManuel);
    Button1 = plainButton(QStringLiteral("Créer Loto"), GroupBox1);
    Button3 = plainButton(QStringLiteral("Créer Bingo"), GroupBox1);
    auto *createButtons = new QVBoxLayout;
    createButtons->addWidget(Button1);
    createButtons->addWidget(Button3);
    auto *createLayout = new QHBoxLayout(GroupBox1);
    createLayout->addWidget(GroupBox3, 1);
    createLayout->addLayout(createButtons);

    GroupBox2 =
        new QGroupBox(QStringLiteral("Ajouter des cartons à un tirage manuel existant."), this);
    ComboBox1 = new QComboBox(GroupBox2);
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumWidth(300);
    // The filter is installed on both the combo box and its popup view, since keys reach one or
    // the other depending on whether the list is open.
    ComboBox1->installEventFilter(this);
    ComboBox1->view()->installEventFilter(this);
    // LblTp stays hidden. It only holds the game type from RechercheTypeTir, which MajPresentation
    // reads to choose between Button2 and Button4.
    LblTp = new QLabel(QStringLiteral("LblTp"), GroupBox2);
    LblTp->hide();
    Button2 = plainButton(QStringLiteral("Compléter"), GroupBox2);
    Button4 = plainButton(QStringLiteral("Compléter"), GroupBox2);
    auto *completeLayout = new QGridLayout(GroupBox2);
    completeLayout->addWidget(ComboBox1, 0, 0);
    // The two "Compléter" share one place: the kind of the game picks one.
    completeLayout->addWidget(Button2, 0, 1);
    completeLayout->addWidget(Button4, 0, 1);
    completeLayout->setColumnStretch(0, 1);

    sGroupBox1 = new QGroupBox(QStringLiteral("Fusionner des tirages manuels en un seul"), this);
    BtnLancementFusion = plainButton(QStringLiteral("Fusionner des fichiers."), sGroupBox1);
    BtnLancementFusion->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BtnAide = plainButton(QString(), sGroupBox1);
    BtnAide->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // Falls back to a ? label when the style supplies no question icon.
    if (BtnAide->icon().isNull())
        BtnAide->setText(QStringLiteral("?"));
    BtnAide->setToolTip(Lgn(18));
    RD_LOTO = new QRadioButton(QStringLiteral("Loto"), sGroupBox1);
    RAD_BNG = new QRadioButton(QStringLiteral("Bingo"), sGroupBox1);
    RD_LOTO->setChecked(true);
    sGauge1 = new QProgressBar(sGroupBox1);
    sGauge1->setTextVisible(false);
    sGauge1->setFixedHeight(6);
    sGauge1->setValue(0);
    auto *mergeRow = new QHBoxLayout;
    mergeRow->addWidget(BtnLancementFusion);
    mergeRow->addWidget(BtnAide);
    mergeRow->addStretch();
    mergeRow->addWidget(RD_LOTO);
    mergeRow->addWidget(RAD_BNG);
    auto *mergeLayout = new QVBoxLayout(sGroupBox1);
    mergeLayout->addLayout(mergeRow);
    mergeLayout->addWidget(sGauge1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(sGroupBox1);
    // The dialog keeps the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(EdtNomTirageManuel, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, ComboBox1);
    setTabOrder(ComboBox1, Button2);
    setTabOrder(Button2, Button4);
    setTabOrder(Button4, BtnLancementFusion);
    setTabOrder(BtnLancementFusion, BtnAide);
    setTabOrder(BtnAide, RD_LOTO);
    setTabOrder(RD_LOTO, RAD_BNG);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(BtnLancementFusion, &QPushButton::clicked, this, [this] { BtnLancementFusionClick(); });
    connect(BtnAide, &QPushButton::clicked, this, [this] { BtnAideClick(); });
    // Index changes made by CreationListeCarteCbxMan while m_filling is set are ignored, so only
    // user choices refresh the type label.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            ComboBox1Change();
    });
    // Enables or disables the buttons from the registry's callbacks right at construction.
    updateButtons();
}

void TFrmCreaTirMan::MajCaptionNv()
{
    // Replaces the built-in captions with the texts of the given message numbers.
    CaptionRoutine()
        .add(575, GroupBox1)
        .add(576, GroupBox3)
        .add(577, Button3)
        .add(578, Button1)
        .add(579, GroupBox2)
        .add(580, LblTp)
        .add(581, Button2)
        .add(582, Button4)
        .add(583, sGroupBox1)
        .add(584, BtnLancementFusion)
        .apply();
}

void TFrmCreaTirMan::FormShow()
{
    setWindowTitle(Lgn(81));
    MajCaptionNv();
    Button1->show();
    Button2->show();
    // Starts with Button2 visible and Button4 hidden, and InitialFrm then switches them to match
    // the first game's type.
    Button4->hide();
}

void TFrmCreaTirMan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored from the task bar keeps what the user typed.
    if (event->spontaneous() || m_creating)
        return;
    // The dialog is centred on the parent's top-level window each time the program shows it.
    if (parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
    InitialFrm();
    EdtNomTirageManuel->setFocus();
}

void TFrmCreaTirMan::InitialFrm()
{
    // Clears the name, reloads the list, and refreshes the type and the buttons. With an empty
    // list, LblTp keeps the last type it showed.
    EdtNomTirageManuel->clear();
    CreationListeCarteCbxMan();
    if (ComboBox1->count() > 0) {
        LblTp->setText(RechercheTypeTir(chosenGame()));
        MajPresentation();
    }
    updateButtons();
}

void TFrmCreaTirMan::CreationListeCarteCbxMan()
{
    // Set around the refill so that clear and addItems don't run ComboBox1Change. The first game
    // ends up selected; with no games, none is selected and the placeholder text shows.
    m_filling = true;
    ComboBox1->clear();
    ComboBox1->addItems(listManualGames());
    ComboBox1->setPlaceholderText(Lgn(555));
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    m_filling = false;
}

QString TFrmCreaTirMan::chosenGame() const
{
    // No selection gives an empty name, which chosenGameExists then reports.
    if (ComboBox1->currentIndex() < 0)
        return {};
    return ComboBox1->currentText().trimmed();
}

void TFrmCreaTirMan::ComboBox1Change()
{
    LblTp->setText(RechercheTypeTir(chosenGame()));
    MajPresentation();
}

void TFrmCreaTirMan::MajPresentation()
{
    // An empty type shows Button2 and a type of US shows Button4. Any other type leaves both
    // buttons as they are.
    if (LblTp->text().isEmpty()) {
        Button2->show();
        Button4->hide();
    } else if (LblTp->text() == QLatin1String("US")) {
        Button2->hide();
        Button4->show();
    }
}

void TFrmCreaTirMan::updateButtons()
{
    const ManualGameWindows &windows = manualGameWindows();
    // Button2 also needs at least one listed game, while Button4 checks for games itself when
    // clicked.
    Button2->setEnabled(ComboBox1->count() > 0 && bool(windows.openLottoEntry));
    Button4->setEnabled(bool(windows.openBingoEntry));
    BtnLancementFusion->setEnabled(bool(windows.openMerge));
}

bool TFrmCreaTirMan::eventFilter(QObject *watched, QEvent *event)
{
    // A game is picked from the list, never typed: a non-editable combo box
    // would otherwise jump to the first game starting with the typed key.
    if (event->type() == QEvent::KeyPress
        && (watched == ComboBox1 || watched == ComboBox1->view())) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Printable keys are swallowed, while arrows, Enter and other keys without printable text
        // still reach the combo box.
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCreaTirMan::create(QStringView kind)
{
    // While m_creating is set, closeEvent and reject refuse to close the dialog and showEvent
    // skips its reset.
    m_creating = true;
    bool written = false;
    {
        // The contents, not the window: the boxes of the creation are its children.
        const DisabledWhileWorking nameBusy(GroupBox1);
        const DisabledWhileWorking listBusy(GroupBox2);
        const DisabledWhileWorking mergeBusy(sGroupBox1);
        // The scoped disablers re-enable the three groups when the block ends, before InitialFrm
        // reloads the list. The flag Y asks for the lotto completion box.
        written = CreationFichierManuel(kind, EdtNomTirageManuel->text(), u"Y", this);
    }
    m_creating = false;
    // Only a written file clears the name and reloads the list. After a refusal or a failure, the
    // typed name stays for correction.
    if (written)
        InitialFrm();
    EdtNomTirageManuel->setFocus();
}

void TFrmCreaTirMan::Button1Click()
{
    create(manualgame::Lotto);
}

void TFrmCreaTirMan::Button3Click()
{
    create(manualgame::Bingo);
}

bool TFrmCreaTirMan::chosenGameExists(std::initializer_list<int> missingMessages)
{
    const QString game = chosenGame();
    // The game must still exist as a file in the games folder. Otherwise the given messages are
    // shown and nothing opens.
    if (!game.isEmpty() && QFileInfo(gameFilePath(game)).isFile())
        return true;
    notices::information(Lgn(302), Lgns(missingMessages), this);
    return false;
}

void TFrmCreaTirMan::Button2Click()
{
    if (!chosenGameExists({564, 565}))
        return;
    const auto &open = manualGameWindows().openLottoEntry;
    if (!open)
        return;
    // The hub stays beneath the entry window and goes with it.
    open(chosenGame());
    // accept closes the hub once the entry window has been asked to open.
    accept();
}

void TFrmCreaTirMan::Button4Click()
{
    // Refreshes the type label from the current selection before any check runs.
    LblTp->setText(RechercheTypeTir(chosenGame()));
    if (ComboBox1->count() == 0) {
        notices::shortNotice(QStringLiteral("Merci de créer un jeu manuel..."), this);
        return;
    }
    if (!chosenGameExists({574, 312}))
        return;
    const auto &open = manualGameWindows().openBingoEntry;
    if (!open)
        return;
    // The hub stays beneath the entry window and goes with it.
    open(chosenGame());
    accept();
}

void TFrmCreaTirMan::BtnLancementFusionClick()
{
    const auto &open = manualGameWindows().openMerge;
    if (!open)
        return;
    // The first argument is true when Bingo is chosen. The callback moves the thin gauge as the
    // merge reports its seen and total values.
    open(!RD_LOTO->isChecked(), [this](int seen, int total) {
        sGauge1->setMaximum(total);
        sGauge1->setValue(seen);
    });
    accept();
}

void TFrmCreaTirMan::BtnAideClick()
{
    notices::shortNotice(
        QStringLiteral("L'élaboration de la saisie des cartes de jeu peut être partagée entre "
                       "plusieurs utilisateurs et postes (pc).\n\n"
                       "Les fichiers ainsi obtenus pourront être fusionnés en un seul fichier "
                       "unique.\n\n"
                       "Utilisez les fonctions Extraire/Intégrer pour déplacer les fichiers d'un "
                       "poste de travail à un autre.\n"),
        this);
}

void TFrmCreaTirMan::closeEvent(QCloseEvent *event)
{
    // While a file is being built the window refuses to close, and reject ignores Esc as well.
    if (m_creating)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFrmCreaTirMan::reject()
{
    if (!m_creating)
        QDialog::reject();
}
