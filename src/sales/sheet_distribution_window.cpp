/*
 * Dialog that hands the sheets of an automatic lotto game to a player, takes them back, and prints
 * them. The user picks a game, switches between the available and distributed lists with two radio
 * buttons, and selects one or more sheets. Each action opens its own GameFile, calls the sheets
 * rules, closes the file and reloads both lists through refresh, so the lists follow what was just
 * written. m_game, loaded by ChargtLB, supplies the card numbers of the selected sheets and the
 * grouping used by take-back. FormShow runs once, on the first show, and can ask for the dialog to
 * close.
 */
#include "sales/sheet_distribution_window.h"

#include "games/barcode_filter.h"
#include "games/game_file.h"
#include "games/game_listing.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/card_painters.h"
#include "printing/card_print_line.h"
#include "printing/print_window.h"
#include "shell/button_keys.h"
#include "shell/message_dialog.h"
#include "shell/pick_only_combo.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

bool gstPlcEnglish()
{
    // Only the "Eng" language code switches the captions to their English texts.
    return languageCode() == QLatin1String("Eng");
}

void gstPlcRemark(int first, int second, QWidget *parent)
{
    // The two text lines are joined with a newline under a shared heading.
    notices::information(Lgn(302), Lgn(first) + u'\n' + Lgn(second), parent);
}

QString gstPlcWriteError(int written, const QString &why)
{
    // Gives the number of records written before the stop, then the file's own reason on its own
    // line.
    return frEn(QStringLiteral("Erreur de lecture ou d'écriture dans le tirage : %1 carte(s) "
                               "enregistrée(s) avant l'erreur, les autres sont inchangées."),
                QStringLiteral("Read or write error in the game: %1 card(s) written before the "
                               "error, the others are unchanged."))
               .arg(written)
           + u'\n' + why;
}

QListView *gstPlcList(QWidget *parent, QStringListModel *model)
{
    auto *list = new QListView(parent);
    list->setModel(model);
    // Extended selection lets several sheets be handed over, taken back or printed at once;
    // entries are not editable because cardsOf matches them as sheet numbers.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

TfrmGstPlc::TfrmGstPlc(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGstPlc"));
    // Printing and record writing are function members set here to the real behaviour, so each
    // action calls them rather than the file or form directly.
    showPrintWindow = [](TMainForm &form) { form.ShowModal(); };
    writeRecord = [](GameFile &file, qint64 record, const TCarte &card) {
        return file.write(record, card);
    };
    buildWidgets();
}

TfrmGstPlc::~TfrmGstPlc() = default;

void TfrmGstPlc::buildWidgets()
{
    auto *root = new QHBoxLayout(this);

    // Left: the game, the view and the sheets.
    auto *left = new QVBoxLayout;
    root->addLayout(left, 2);
    m_gameBox = new QGroupBox(this);
    auto *gb = new QHBoxLayout(m_gameBox);
    ComboBox1 = new QComboBox(m_gameBox);
    ignoreTypedKeys(ComboBox1);
    gb->addWidget(ComboBox1);
    left->addWidget(m_gameBox);

    m_stateBox = new QGroupBox(this);
    auto *sb = new QHBoxLayout(m_stateBox);
    RadioButton1 = new QRadioButton(m_stateBox);
    RadioButton2 = new QRadioButton(m_stateBox);
    sb->addWidget(RadioButton1);
    sb->addWidget(RadioButton2);
    left->addWidget(m_stateBox);

    m_listBox = new QGroupBox(this);
    auto *lb = new QVBoxLayout(m_listBox);
    // The available model feeds ListBox1 and the distributed model feeds ListBox2; ChargtLB
    // refills both from m_game.
    m_available = new QStringListModel(this);
    m_distributed = new QStringListModel(this);
    ListBox1 = gstPlcList(m_listBox, m_available);
    ListBox2 = gstPlcList(m_listBox, m_distributed);
    lb->addWidget(ListBox1, 1);
    lb->addWidget(ListBox2, 1);
    Button1 = new QPushButton(m_listBox);
    Button2 = new QPushButton(m_listBox);
    Button3 = new QPushButton(m_listBox);
    Button4 = new QPushButton(m_listBox);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        buttons->addWidget(b);
    lb->addLayout(buttons);
    left->addWidget(m_listBox, 1);

    // Right: what the sheets are, the player and the texts on the cards.
    auto *right = new QVBoxLayout;
    root->addLayout(right, 3);
    // Seven labels, because MajCaption fills them by position from a seven-entry caption table.
    for (int i = 0; i < 7; ++i) {
        auto *l = new QLabel(this);
        l->setWordWrap(true);
        m_infoLabels << l;
        right->addWidget(l);
    }
    QFont strong = m_infoLabels.at(0)->font();
    strong.setBold(true);
    m_infoLabels.at(0)->setFont(strong);
    // The first and fourth labels are bold.
    m_infoLabels.at(3)->setFont(strong);

    m_playerBox = new QGroupBox(this);
    auto *pg = new QGridLayout(m_playerBox);
    // m_holder keeps the holder fields, their labels and the details() read at handover; the Edit
    // names point at the same widgets.
    m_holder = addHolderFields(m_playerBox, pg);
    Edit3 = m_holder.nom;
    Edit4 = m_holder.prenom;
    Edit5 = m_holder.adres1;
    Edit6 = m_holder.adres2;
    Edit7 = m_holder.cp;
    Edit8 = m_holder.ville;
    Edit10 = m_holder.tel;
    right->addWidget(m_playerBox);

    m_textBox = new QGroupBox(this);
    auto *tg = new QGridLayout(m_textBox);
    RbtnInfoCarteOUI = new QRadioButton(m_textBox);
    RbtnInfoCarteNON = new QRadioButton(m_textBox);
    Memo1 = new QLineEdit(m_textBox);
    Memo2 = new QLineEdit(m_textBox);
    // The 65-character limit stays under the 70 that cardText keeps, so typed text is never cut
    // when written into cards.
    Memo1->setMaxLength(65);
    Memo2->setMaxLength(65);
    BtnEffacer = new QPushButton(m_textBox);
    tg->addWidget(RbtnInfoCarteOUI, 0, 0);
    tg->addWidget(RbtnInfoCarteNON, 0, 1);
    tg->addWidget(BtnEffacer, 0, 3);
    tg->addWidget(Memo1, 1, 0, 1, 4);
    tg->addWidget(Memo2, 2, 0, 1, 4);
    tg->setColumnStretch(2, 1);
    right->addWidget(m_textBox);
    right->addStretch();

    // No button is default or auto-default, so a stray Enter cannot press one.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Enter in a field moves on; it never hands out sheets by accident.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->installEventFilter(this);
    // Sheets are not scanned: a scan typed into a field must not stay there.
    (new BarcodeKeyFilter({}, this, this))->sweepFields();
    const QList<QWidget *> tabs{ComboBox1,
                                RadioButton1,
                                RadioButton2,
                                ListBox1,
                                ListBox2,
                                Button1,
                                Button2,
                                Button3,
                                Button4,
                                Edit3,
                                Edit4,
                                Edit5,
                                Edit6,
                                Edit7,
                                Edit8,
                                Edit10,
                                RbtnInfoCarteOUI,
                                RbtnInfoCarteNON,
                                Memo1,
                                Memo2,
                                BtnEffacer};
    // Chains each widget to the next, giving the tab order of the list above.
    for (qsizetype i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs.at(i - 1), tabs.at(i));

    // activated fires only on a user choice, not on setCurrentIndex, which is why FormShow calls
    // ComboBox1Change itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // The texts cleared are typed again from the first; the opening clears
    // them without taking the keyboard.
    connect(BtnEffacer, &QPushButton::clicked, this, [this] {
        KeyboardBack back(Memo1);
        BtnEffacerClick();
    });
    resize(900, 620);
}

bool TfrmGstPlc::eventFilter(QObject *watched, QEvent *event)
{
    // Enter or Return in any line edit moves focus to the next field and is consumed, so it never
    // reaches the dialog.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGstPlc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown limits the setup to the first show; showing the dialog again keeps its current game
    // and lists.
    if (m_shown)
        return;
    m_shown = true;
    // Closed once the dialog runs: a close inside its own show would leave
    // the modal loop waiting on a hidden window.
    if (!FormShow())
        QTimer::singleShot(0, this, [this] { reject(); });
}

void TfrmGstPlc::MajCaption()
{
    const bool english = gstPlcEnglish();
    // Picks the English caption number when English is active, else the French text number.
    const auto text = [english](int french, int caption) {
        return english ? LgnC(caption) : Lgn(french);
    };
    setWindowTitle(
        english ? QStringLiteral("Edition - Distribution of cards board with 90 unique numbers.")
                : Lgn(600));
    m_gameBox->setTitle(text(601, 674));
    m_listBox->setTitle(text(602, 655));
    m_stateBox->setTitle(text(603, 656));
    RadioButton1->setText(text(604, 657));
    RadioButton2->setText(text(605, 658));
    Button1->setText(text(606, 659));
    Button2->setText(text(607, 660));
    Button3->setText(text(608, 661));
    Button4->setText(text(609, 662));
    // French texts run from 610 in label order, while the English numbers follow this table by
    // position: the second label takes 611 or 650.
    const int captions[] = {647, 650, 648, 653, 651, 652, 649};
    for (int i = 0; i < m_infoLabels.size(); ++i)
        m_infoLabels.at(i)->setText(text(610 + i, captions[i]));
    m_playerBox->setTitle(text(617, 663));
    const int frenchLabels[] = {618, 619, 620, 0, 621, 622, 623};
    const int englishLabels[] = {664, 665, 666, 0, 667, 668, 669};
    // The tables are indexed by label position; a zero entry leaves that label empty in both
    // languages.
    for (int i = 0; i < m_holder.labels.size(); ++i)
        m_holder.labels.at(i)->setText(frenchLabels[i] ? text(frenchLabels[i], englishLabels[i])
                                                       : QString());
    m_textBox->setTitle(text(624, 670));
    RbtnInfoCarteOUI->setText(text(625, 671));
    RbtnInfoCarteNON->setText(text(626, 672));
    BtnEffacer->setText(LgnC(673));
}

bool TfrmGstPlc::FormShow()
{
    MajCaption();
    // Starts on the available list with texts off and cleared, before any game is loaded.
    RadioButton1->setChecked(true);
    RadioButton1Click();
    RbtnInfoCarteNON->setChecked(true);
    BtnEffacerClick();

    const QString folder = SharedValues::absolute(sharedValues().STR_CHEM_CART_SL);
    // Without the cards folder the user is told, but true keeps the window open.
    if (!QFileInfo(folder).isDir()) {
        gstPlcRemark(313, 312, this);
        return true;
    }
    CreationListeCarteCbx();
    // The stored position is taken in this window's own list of games.
    const int p = preselectedEntry(ComboBox1->count());
    if (p >= 0)
        ComboBox1->setCurrentIndex(p);
    ComboBox1Change();
    // No sheets can mean a damaged, unreadable, missing or old game, and each case gives a
    // different answer.
    if (!m_game.hasSheets()) {
        // A game cut short has said so: the window stays for another game.
        if (m_load == sheets::SheetGame::Load::Damaged)
            return true;
        // An unreadable game has said so already, and so has a missing one
        // (no lotto game to choose): neither is an old game.
        if (m_load != sheets::SheetGame::Load::Loaded)
            return false;
        // The game loaded but holds no sheet cards: the note is shown and false closes the dialog.
        notices::shortNotice(
            gstPlcEnglish()
                ? QStringLiteral("Note: This file is from an old version or a hand draw and does "
                                 "not contain boards.\nPlease create a new game with this new "
                                 "version.")
                : Lgn(630) + u'\n'
                      + QStringLiteral("Merci de créer un nouveau jeu avec cette nouvelle "
                                       "version."),
            this);
        return false;
    }
    return true;
}

void TfrmGstPlc::CreationListeCarteCbx()
{
    const QString folder = gamesFolderSetting();
    // With no folder set, the user is told and the combo keeps whatever it held.
    if (folder.isEmpty()) {
        notices::shortNotice(Lgn(329), this);
        return;
    }
    // Entries are bare names; gamePath joins them back to the same folder setting.
    ComboBox1->clear();
    ComboBox1->addItems(sheets::sheetGames(folder));
}

QString TfrmGstPlc::gamePath() const
{
    const QString folder = gamesFolderSetting();
    // Empty when nothing is chosen or no folder is set; callers treat an empty path as a missing
    // file.
    if (ComboBox1->currentIndex() < 0 || folder.isEmpty())
        return {};
    return folder + u'/' + ComboBox1->currentText();
}

void TfrmGstPlc::ComboBox1Change()
{
    // Everything from the previous game is cleared, and m_load set to Missing, before the new path
    // is checked. A failed change therefore shows empty lists, not the old game's.
    m_game.clear();
    m_load = sheets::SheetGame::Load::Missing;
    m_available->setStringList({});
    m_distributed->setStringList({});
    for (QLineEdit *e : m_holder.edits()) {
        e->setEnabled(true);
        e->clear();
    }
    const QString path = gamePath();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // Moves the combo to its first entry without loading it, so the lists stay empty until the
        // user picks again.
        if (ComboBox1->count() > 0)
            ComboBox1->setCurrentIndex(0);
        notices::shortNotice(Lgn(402), this);
        return;
    }
    ChargtLB();
}

void TfrmGstPlc::ChargtLB()
{
    // Each load outcome gives at most one notice, and the lists are enabled only when the game has
    // sheets.
    m_load = m_game.load(gamePath());
    m_available->setStringList(m_game.available());
    m_distributed->setStringList(m_game.distributed());
    ListBox1->setEnabled(m_game.hasSheets());
    ListBox2->setEnabled(m_game.hasSheets());
    if (m_load == sheets::SheetGame::Load::Unreadable)
        notices::error(Lgn(302),
                       frEn(QStringLiteral("Le tirage n'a pas pu être lu."),
                            QStringLiteral("The game could not be read.")),
                       this);
    else if (m_load == sheets::SheetGame::Load::Damaged)
        notices::error(Lgn(302),
                       notices::withReason(frEn(QStringLiteral("Le tirage n'a pas pu être lu."),
                                                QStringLiteral("The game could not be read.")),
                                           m_game.damage()),
                       this);
    else if (!m_game.hasSheets())
        notices::shortNotice(Lgn(636), this);
}

void TfrmGstPlc::refresh()
{
    // Reloads the game still chosen in the combo, so the lists show the card states just written.
    ChargtLB();
}

void TfrmGstPlc::RadioButton1Click()
{
    // The available view offers hand-out and print; the distributed view offers take-back and
    // print.
    for (QWidget *w : std::initializer_list<QWidget *>{ListBox1, Button1, Button2})
        w->show();
    for (QWidget *w : std::initializer_list<QWidget *>{ListBox2, Button3, Button4})
        w->hide();
}

void TfrmGstPlc::RadioButton2Click()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ListBox2, Button3, Button4})
        w->show();
    for (QWidget *w : std::initializer_list<QWidget *>{ListBox1, Button1, Button2})
        w->hide();
}

QStringList TfrmGstPlc::selectedSheets(const QListView *list) const
{
    QStringList out;
    // The order of the rows does not matter, because cardsOf returns cards in sheet order.
    for (const QModelIndex &i : list->selectionModel()->selectedRows())
        out << i.data().toString();
    return out;
}

QStringList TfrmGstPlc::EnumSelLB() const
{
    return m_game.cardsOf(selectedSheets(ListBox1));
}

QStringList TfrmGstPlc::EnumSelLB2() const
{
    return m_game.cardsOf(selectedSheets(ListBox2));
}

sheets::RecordWriter TfrmGstPlc::writerFor(GameFile &file)
{
    // The writer holds the file by reference, so it must not be used after the caller's GameFile
    // is gone.
    return [this, &file](qint64 record, const TCarte &card) {
        return writeRecord(file, record, card);
    };
}

void TfrmGstPlc::Button1Click()
{
    // The checks run in order: file exists, a sheet is selected, the file opens read-write, then
    // Yes/No/Cancel. Yes distributes and prints, No only distributes, and anything else stops
    // before any write.
    KeyboardBack back(ListBox1);
    const QStringList SELC = EnumSelLB();
    const QString path = gamePath();
    if (!QFileInfo(path).isFile())
        return gstPlcRemark(313, 312, this);
    if (SELC.isEmpty())
        return gstPlcRemark(314, 316, this);
    GameFile file(path);
    if (!file.openOrReport(GameFile::Mode::ReadWrite, Lgn(302), Lgn(313) + u'\n' + Lgn(312), this))
        return;
    const int answer =
        MessageDlgTraduit(Lgn(0), Lgn(631), mtCustom, buttonSet({mbYes, mbNo, mbCancel}), 0);
    if (answer != mrYes && answer != mrNo) {
        // On cancel, the file is closed and the lists are reloaded with nothing written.
        file.close();
        notices::shortNotice(Lgn(634), this);
        refresh();
        return;
    }
    sheets::Handover handover;
    handover.player = m_holder.details();
    handover.textsOnCards = RbtnInfoCarteOUI->isChecked();
    handover.textA = Memo1->text();
    handover.textB = Memo2->text();
    // SELC holds the card numbers of every selected sheet, six per sheet in sheet order.
    const sheets::Outcome out = sheets::distribute(file, SELC, handover, writerFor(file));
    if (out.failed) {
        // Nothing printed: the cards on paper would not match the game.
        file.close();
        // The lists are reloaded before the error is shown, so they already reflect the cards
        // written before the failure.
        refresh();
        notices::error(Lgn(302), gstPlcWriteError(out.written, out.error), this);
        return;
    }
    if (answer == mrYes)
        printCards(file, SELC);
    file.close();
    // Only the holder fields are cleared after a successful hand-out; the two text lines stay for
    // the next sheets.
    for (QLineEdit *e : m_holder.edits())
        e->clear();
    refresh();
    notices::shortNotice(Lgn(633), this);
}

void TfrmGstPlc::Button3Click()
{
    KeyboardBack back(ListBox2);
    // Sheet numbers, not cards, are passed on, because takeBack regroups the cards itself through
    // m_game.
    const QStringList selected = selectedSheets(ListBox2);
    const QString path = gamePath();
    if (!QFileInfo(path).isFile())
        return gstPlcRemark(313, 312, this);
    if (selected.isEmpty())
        return gstPlcRemark(314, 316, this);
    GameFile file(path);
    if (!file.openOrReport(GameFile::Mode::ReadWrite, Lgn(302), Lgn(313) + u'\n' + Lgn(312), this))
        return;
    std::optional<sheets::Outcome> out;
    // Declining here leaves out empty: the file is closed, the fields cleared and the lists
    // reloaded, with no further message.
    if (MessageDlgTraduit(Lgn(0), Lgn(640), mtCustom, buttonSet({mbYes, mbNo}), 0) == mrYes) {
        // Asked once for each sheet not wholly in play under one holder; No skips just that sheet.
        const auto ask = [this](const QString &question) {
            return MessageDlgTraduit(Lgn(0), question, mtConfirmation, buttonSet({mbYes, mbNo}), 0)
                   == mrYes;
        };
        out = sheets::takeBack(file, m_game, selected, ask, writerFor(file));
    }
    // Holder fields are cleared and the lists reloaded even when nothing was taken back.
    file.close();
    for (QLineEdit *e : m_holder.edits())
        e->clear();
    refresh();
    if (!out)
        return;
    if (out->failed)
        notices::error(Lgn(302), gstPlcWriteError(out->written, out->error), this);
    else
        MessageDlgTraduit(Lgn(0), Lgn(401), mtInformation, buttonSet({mbOK}), 0);
}

void TfrmGstPlc::Button2Click()
{
    printSelection(ListBox1);
}

void TfrmGstPlc::Button4Click()
{
    printSelection(ListBox2);
}

void TfrmGstPlc::printSelection(const QListView *list)
{
    // Printing opens the file read-only and asks nothing, so no card changes.
    const QStringList SELC = m_game.cardsOf(selectedSheets(list));
    if (SELC.isEmpty())
        return gstPlcRemark(442, 443, this);
    const QString path = gamePath();
    if (!QFileInfo(path).isFile())
        return notices::shortNotice(Lgn(447), this);
    GameFile file(path);
    if (!file.openOrReport(GameFile::Mode::Read, Lgn(302), Lgn(447), this))
        return;
    printCards(file, SELC);
    file.close();
}

void TfrmGstPlc::printCards(GameFile &file, const QStringList &cards)
{
    QStringList IMPSL;
    // A card for which RechercheImp finds no line is left out of the print, so there can be fewer
    // lines than cards.
    for (const QString &number : cards)
        if (const std::optional<QString> line = RechercheImp(file, number))
            IMPSL << *line;
    // Printed texts are trimmed, unlike the padded 70-character copies written into the records.
    const bool texts = RbtnInfoCarteOUI->isChecked();
    try {
        // Sheets are printed without barcodes: the barcode fields stay empty.
        auto form = std::make_unique<TMainForm>(this);
        // When preparation fails, the print window is not shown; the form is deleted at the end of
        // this scope either way.
        if (!FormCreateAA(form->engine(), IMPSL, texts ? Memo1->text().trimmed() : QString(),
                          texts ? Memo2->text().trimmed() : QString()))
            return;
        showPrintWindow(*form);
    } catch (const std::exception &e) {
        notices::error(Lgn(302),
                       frEn(QStringLiteral("L'impression n'a pas pu être préparée."),
                            QStringLiteral("The print could not be prepared."))
                           + u'\n' + QString::fromLocal8Bit(e.what()),
                       this);
    }
}

void TfrmGstPlc::BtnEffacerClick()
{
    // Clears the two text lines only; the choice of texts on or off is kept.
    Memo1->clear();
    Memo2->clear();
}
