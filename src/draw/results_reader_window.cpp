/*
 * A dialog that lists a game's result files, prints one either as is or as a detailed listing, or
 * moves one to the recycle bin. On its first show it centres itself, sets its texts, fills the
 * game combo box and then the file list. Changing the game refills the files; m_loading stops the
 * combo box's own refilling from reloading the list half-way. Printing closes the dialog first and
 * then hands the lines, title and listing code to printListing, which starts as a modal print
 * window.
 */
#include "draw/results_reader_window.h"

#include "draw/result_reader.h"
#include "games/game_listing.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/listing_painter.h"
#include "printing/print_window.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"
#include "shell/message_dialog.h"
#include "shell/pick_only_combo.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

QString twoLines(int a, int b)
{
    // Two message texts joined by a carriage return, the separator the notices in this dialog use.
    return Lgn(a) + u'\r' + Lgn(b);
}

void showInPrintWindow(const QStringList &lines, const QString &title, const QString &code)
{
    auto form = std::make_unique<TMainForm>();
    EnvoiTab(form->engine(), lines, code, title);
    form->ShowModal();
}

} // namespace

// printListing starts as showInPrintWindow; the buttons below are neither default nor
// auto-default.
TfrmEditRes::TfrmEditRes(QWidget *parent) : QDialog(parent), printListing(showInPrintWindow)
{
    resize(648, 390);
    auto *root = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    ignoreTypedKeys(ComboBox1);
    root->addWidget(ComboBox1);

    auto *middle = new QHBoxLayout;
    root->addLayout(middle, 1);
    GroupBox1 = new QGroupBox(this);
    auto *kinds = new QVBoxLayout(GroupBox1);
    RadioButton1 = new QRadioButton(GroupBox1);
    RadioButton2 = new QRadioButton(GroupBox1);
    kinds->addWidget(RadioButton1);
    kinds->addWidget(RadioButton2);
    kinds->addStretch();
    middle->addWidget(GroupBox1);
    ListBox1 = new QListWidget(this);
    middle->addWidget(ListBox1, 1);

    auto *buttons = new QHBoxLayout;
    root->addLayout(buttons);
    Button1 = new QPushButton(this);
    Button2 = new QPushButton(this);
    Button3 = new QPushButton(this);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);
    // Enter in the lists never prints or deletes by accident.
    for (QPushButton *b : {Button1, Button2, Button3}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Only index changes made by the organiser reload the files. Those caused by
    // CreationListeCarteCbx are skipped through m_loading.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            CreationListeCarte();
    });
    // A double click on a file prints it the same way as Button1.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmEditRes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring and filling run only on the first show; later shows keep the choices already made.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Centred on the available area of the dialog's screen, when a screen is known.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
}

void TfrmEditRes::MajCaption()
{
    setWindowTitle(Lgn(111));
    GroupBox1->setTitle(Lgn(112));
    RadioButton1->setText(Lgn(113));
    RadioButton2->setText(Lgn(114));
    Button1->setText(Lgn(115));
    Button2->setText(Lgn(116));
    Button3->setText(Lgn(117));
    CaptionRoutine r;
    r.add(637, GroupBox1)
        .add(638, RadioButton1)
        .add(639, RadioButton2)
        .add(640, Button1)
        .add(641, Button2)
        .add(642, Button3);
    r.apply();
}

void TfrmEditRes::FormShow()
{
    MajCaption();
    ListBox1->clear();
    CreationListeCarteCbx();
    // The plain listing is the starting choice.
    RadioButton1->setChecked(true);
    // With no game, printing and deleting stay disabled and the file list stays empty.
    const bool games = ComboBox1->count() > 0;
    Button1->setEnabled(games);
    Button2->setEnabled(games);
    if (games)
        CreationListeCarte();
}

void TfrmEditRes::CreationListeCarteCbx()
{
    m_loading = true;
    ComboBox1->clear();
    ComboBox1->addItems(gameEntriesOrNotice());
    // The preselected index is worked out from the number of entries alone.
    ComboBox1->setCurrentIndex(preselectedEntry(ComboBox1->count()));
    m_loading = false;
}

void TfrmEditRes::CreationListeCarte()
{
    ListBox1->clear();
    // The list reads its folder from the "LocaAppResult" setting, while printing and deleting
    // build paths from the special folder and STR_CHEM_RESULT_SL.
    const QString folder = LectureRegistreTexte(QStringLiteral("LocaAppResult"));
    if (folder.isEmpty()) {
        // With that setting empty, two French lines stand in the list. Choosing one ends at the
        // missing-file check of Button1Click.
        ListBox1->addItems({QStringLiteral("Créez un répertoire ..."),
                            QStringLiteral("Anomalie, réouvrir le programme ...")});
        return;
    }
    const QStringList files = results::resultFilesOf(folder, ComboBox1->currentText());
    if (files.isEmpty())
        ListBox1->addItem(Lgn(380));
    else
        ListBox1->addItems(files);
}

QString TfrmEditRes::chosenFile() const
{
    const QListWidgetItem *item = ListBox1->currentItem();
    // The current item counts only while it is selected, so a cleared selection leads to the
    // request to choose a file.
    return item && item->isSelected() ? item->text() : QString();
}

void TfrmEditRes::Button1Click()
{
    const QString name = chosenFile();
    if (name.isEmpty()) {
        notices::information(Lgn(302), twoLines(309, 310), this);
        return;
    }
    const QString nomf = gamesFolderSetting() + u'/' + ComboBox1->currentText();
    const QString chmFic = GetSpecialFolderPath() + sharedValues().STR_CHEM_RESULT_SL + name;
    // The result file is checked first (message 372), then the game file.
    if (!QFileInfo(chmFic).isFile()) {
        MessageDlgTraduit(Lgn(0), Lgn(372), mtInformation, buttonSet({mbOK}), 0);
        return;
    }
    if (!QFileInfo(nomf).isFile()) {
        // A game deleted while the reader was open: say so, never a dead click.
        notices::information(Lgn(302), twoLines(311, 312), this);
        return;
    }

    // One error box serves every read failure and names what could not be read.
    const auto unreadable = [this](const QString &what) {
        notices::error(Lgn(302),
                       frEn(QStringLiteral("Le fichier n'a pas pu être lu :"),
                            QStringLiteral("The file could not be read:"))
                           + u'\r' + what,
                       this);
    };
    const std::optional<QStringList> extsl = results::readResultLines(chmFic);
    if (!extsl) {
        unreadable(chmFic);
        return;
    }
    // The plain listing prints the result lines as read, titled with the file name and coded
    // Result.
    QStringList lines = *extsl;
    QString title = name;
    QString code = QString::fromLatin1(ListingCode::Result);
    if (RadioButton2->isChecked()) {
        // A game cut short is told as one that can't be read: the listing
        // would leave out its winners past the cut.
        QString why;
        const std::optional<QStringList> detailed = results::detailedListingOf(nomf, *extsl, &why);
        if (!detailed) {
            unreadable(nomf + u'\r' + why);
            return;
        }
        lines = *detailed;
        // The detailed listing is titled with text 373 before the file name.
        title = Lgn(373) + name;
        code = QString::fromLatin1(ListingCode::ResultN);
    }
    // The reader goes first: after the print the organiser is back in the
    // main window.
    accept();
    // If printListing is empty, the dialog just closes.
    if (printListing)
        printListing(lines, title, code);
}

void TfrmEditRes::Button2Click()
{
    KeyboardBack back(ListBox1);
    const QString name = chosenFile();
    if (name.isEmpty()) {
        notices::information(Lgn(302), twoLines(377, 310), this);
        return;
    }
    const QString path = GetSpecialFolderPath() + sharedValues().STR_CHEM_RESULT_SL + name;
    // A file removed since the list was built is reported, and the list is refreshed.
    if (!QFileInfo(path).isFile()) {
        notices::information(Lgn(302), twoLines(378, 312), this);
        CreationListeCarte();
        return;
    }
    // Only Yes moves the file. The error box appears only when moving it to the recycle bin fails.
    if (MessageDlgTraduit(Lgn(0), Lgn(379), mtCustom, buttonSet({mbYes, mbNo}), 0) == mrYes
        && !DeleteFileToRecycleBin(path))
        notices::error(Lgn(302),
                       frEn(QStringLiteral("Le fichier n'a pas pu être mis à la corbeille :"),
                            QStringLiteral("The file could not be moved to the trash:"))
                           + u'\r' + path,
                       this);
    // The list is rebuilt whatever the answer, so a moved file disappears from it.
    CreationListeCarte();
}
