/*
 * Runs the card-list dialog: the user picks a game and whether to list cards out of play or in
 * play, and a launch loads the matching card lines through cardlists and paints them into a print
 * window's engine as a preview. Setup of the list and buttons happens once, on the first show.
 * Button1Click() refuses a game cut short with an error notice and keeps the dialog open;
 * otherwise it paints, shows the print window through showPrintWindow, which tests can replace,
 * and closes the dialog.
 */
#include "printing/card_list_window.h"

#include "games/game_listing.h"
#include "platform/notices.h"
#include "printing/card_lists.h"
#include "printing/listing_painter.h"
#include "printing/print_window.h"
#include "shell/pick_only_combo.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <exception>
#include <memory>

TfrmImpress::TfrmImpress(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImpress"));
    setModal(true);
    resize(460, 230);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(320);
    ignoreTypedKeys(ComboBox1);

    GroupBox1 = new QGroupBox(this);
    RadioButton1 = new QRadioButton(GroupBox1);
    RadioButton2 = new QRadioButton(GroupBox1);
    RadioButton1->setChecked(true);
    auto *group = new QVBoxLayout(GroupBox1);
    group->addWidget(RadioButton1);
    group->addWidget(RadioButton2);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Neither button becomes the default on focus, so pressing Enter in the combo box does not
    // launch the preview or quit.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ComboBox1);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    showPrintWindow = [](TMainForm &form) { form.ShowModal(); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // Captions are set here and again on the first show, through FormShow().
    MajCaption();
}

void TfrmImpress::MajCaption()
{
    setWindowTitle(Lgn(149));
    GroupBox1->setTitle(LgnC(710));
    RadioButton1->setText(LgnC(711));
    RadioButton2->setText(LgnC(712));
    Button1->setText(LgnC(713));
    Button2->setText(LgnC(714));
}

void TfrmImpress::CreationListeCarteCbx()
{
    ComboBox1->clear();
    ComboBox1->addItems(gameEntriesOrNotice());
}

void TfrmImpress::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow() runs only on the first show; later shows keep the chosen game and radio.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TfrmImpress::FormShow()
{
    MajCaption();
    CreationListeCarteCbx();
    // A stored position past the list takes the first game; no game at all
    // leaves nothing to list.
    ComboBox1->setCurrentIndex(preselectedEntry(ComboBox1->count()));
    // The launch button follows the game list itself, since the combo box may hold a notice entry
    // instead of games.
    Button1->setEnabled(!listGames().isEmpty());
    m_ITG.clear();
    ComboBox1->setFocus();
}

QString TfrmImpress::chosenCode() const
{
    return QLatin1String(RadioButton2->isChecked() ? cardlists::InPlay : cardlists::OutOfPlay);
}

QString TfrmImpress::chosenGamePath() const
{
    const QString folder = gamesFolderSetting();
    // Empty when no games folder is set or nothing is selected; otherwise the combo text is joined
    // to the folder.
    if (folder.isEmpty() || ComboBox1->currentIndex() < 0)
        return {};
    return QDir(folder).filePath(ComboBox1->currentText());
}

void TfrmImpress::Button1Click()
{
    const QString code = chosenCode();
    m_nomf = chosenGamePath();
    // A game that can't be read lists nothing under its heading. One cut
    // short is told and not listed: its list would leave out the lost cards
    // without a word.
    QString damage;
    // A game that can't be read gives an empty list through value_or; `damage` is filled only when
    // the file was cut short.
    m_ITG = cardlists::ChargtTSL(m_nomf, code, &damage).value_or(QStringList());
    if (!damage.isEmpty()) {
        notices::error(Lgn(302), notices::withReason(Lgn(321), damage), this);
        return;
    }
    // A painter or window failure that throws becomes an error notice, and the dialog still clears
    // its lines and closes.
    try {
        auto form = std::make_unique<TMainForm>(this);
        EnvoiTab(form->engine(), m_ITG, code, cardlists::listHeading(code, m_nomf));
        showPrintWindow(*form);
    } catch (const std::exception &e) {
        notices::error(Lgn(149), QString::fromLocal8Bit(e.what()), this);
    }
    m_ITG.clear();
    accept();
}
