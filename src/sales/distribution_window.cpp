/*
 * Hands out the cards of a chosen game to a player and takes them back, and links players to
 * player bases. Choosing a game loads its card table into m_table; ChargtLB fills the card list
 * with either the cards not handed out or those in play, and the range and series fields select
 * cards through VerActSL. Holder fields are filled from a clicked card or a player-base row;
 * Button3Click then writes the hand-out into the game file, and Button1Click takes cards back.
 * Both end in finishOperation, which clears the fields and shows the cards not handed out again.
 * When barcodes are on, scanned digits reach ProcessBarcodeMessage, and each completed card number
 * is added to the series field.
 */
#include "sales/distribution_window.h"

#include "games/barcode_filter.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_listing.h"
#include "games/player_base.h"
#include "games/series_selection_view.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "sales/holder_fields.h"
#include "sales/player_bases_window.h"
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
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Joins two translated lines with a line break, for example the texts of 313 and 312 as one
// two-line message.
QString gestDistLines(int first, int second)
{
    return Lgn(first) + u'\n' + Lgn(second);
}

void gestDistRemark(const QString &text, QWidget *parent)
{
    notices::information(Lgn(302), text, parent);
}

// The picture of the barcode button, drawn rather than shipped.
QIcon gestDistBarcodeIcon()
{
    // Draws on a 32×20 white pixmap, which matches the icon size set on BtnBarcode.
    QPixmap pix(32, 20);
    pix.fill(Qt::white);
    QPainter p(&pix);
    const int widths[] = {1, 2, 1, 1, 3, 1, 2, 1, 1, 2, 1, 3, 1, 1, 2};
    // Even entries are black bars 16 px high from y = 2 and odd entries are gaps. With these
    // widths x runs from 2 to 25, so all eight bars are drawn.
    int x = 2;
    for (int i = 0; i < int(std::size(widths)) && x < 30; ++i) {
        if (i % 2 == 0)
            p.fillRect(x, 2, widths[i], 16, Qt::black);
        x += widths[i];
    }
    return QIcon(pix);
}

// Used when blanking a record fails because the base reads as damaged.
QString damagedBaseText()
{
    return frEn(QStringLiteral("La base est endommagée : elle ne peut être que lue."),
                QStringLiteral("The base is damaged: it can only be read."));
}

} // namespace

// The single-shot Timer1 is started by OnBarcode and empties the range fields 50 ms after a scan.
TfrmGestDist::TfrmGestDist(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGestDist"));
    buildWidgets();
    Timer1.setSingleShot(true);
    Timer1.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TfrmGestDist::~TfrmGestDist() = default;

void TfrmGestDist::buildWidgets()
{
    // Cards and range fields go on the left and the holder and player bases on the right, each
    // side taking half the stretch.
    auto *root = new QHBoxLayout(this);

    // Left: the game and its cards.
    auto *left = new QVBoxLayout;
    root->addLayout(left, 1);
    auto *gameRow = new QHBoxLayout;
    auto *gameLabel = new QLabel(this);
    gameLabel->setObjectName(QStringLiteral("LblTirage"));
    ComboBox1 = new QComboBox(this);
    ignoreTypedKeys(ComboBox1);
    gameRow->addWidget(gameLabel);
    gameRow->addWidget(ComboBox1, 1);
    left->addLayout(gameRow);

    GBL = new QGroupBox(this);
    auto *gbl = new QVBoxLayout(GBL);
    auto *views = new QHBoxLayout;
    RadioButton4 = new QRadioButton(GBL);
    RadioButton3 = new QRadioButton(GBL);
    views->addWidget(RadioButton4);
    views->addWidget(RadioButton3);
    gbl->addLayout(views);
    ListBox1 = new QListView(GBL);
    // ChargtLB swaps this model's whole string list, which also drops any selection.
    m_cards = new QStringListModel(this);
    ListBox1->setModel(m_cards);
    // Several cards can be picked by hand; selectedCards reads them back in list order.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setUniformItemSizes(true);
    gbl->addWidget(ListBox1, 1);
    Button1 = new QPushButton(GBL);
    gbl->addWidget(Button1);
    left->addWidget(GBL, 1);

    auto *range = new QGroupBox(this);
    range->setObjectName(QStringLiteral("GroupPlage"));
    auto *rg = new QGridLayout(range);
    Edit1 = new QLineEdit(range);
    Edit2 = new QLineEdit(range);
    Edit11 = new QLineEdit(range);
    Edit1->setMaxLength(10);
    Edit2->setMaxLength(10);
    Edit11->setMaxLength(5000);
    Button4 = new QPushButton(range);
    // MajCaptions finds these labels by object name. Each range field gets the numeric check and
    // this window's event filter, so Enter there moves focus on.
    const char *rangeLabels[] = {"LblDu", "LblAu", "LblSerie"};
    QLineEdit *rangeEdits[] = {Edit1, Edit2, Edit11};
    for (int i = 0; i < 3; ++i) {
        auto *l = new QLabel(range);
        l->setObjectName(QLatin1String(rangeLabels[i]));
        l->setBuddy(rangeEdits[i]);
        rg->addWidget(l, i, 0);
        rg->addWidget(rangeEdits[i], i, 1);
        series::installVerNum(rangeEdits[i]);
        rangeEdits[i]->installEventFilter(this);
    }
    rg->addWidget(Button4, 2, 2);
    left->addWidget(range);

    // Right: the player and the player bases.
    auto *right = new QVBoxLayout;
    root->addLayout(right, 1);
    auto *info = new QGroupBox(this);
    info->setObjectName(QStringLiteral("GroupInfos"));
    auto *ig = new QGridLayout(info);
    // Button3 is placed on the row after the holder labels, so it always sits below them.
    const HolderFieldEdits holder = addHolderFields(info, ig);
    Edit3 = holder.nom;
    Edit4 = holder.prenom;
    Edit5 = holder.adres1;
    Edit6 = holder.adres2;
    Edit7 = holder.cp;
    Edit8 = holder.ville;
    Edit10 = holder.tel;
    const int row = int(holder.labels.size());
    Button3 = new QPushButton(info);
    ig->addWidget(Button3, row, 0, 1, 2);
    right->addWidget(info);

    auto *add = new QGroupBox(this);
    add->setObjectName(QStringLiteral("GroupAjout"));
    auto *ag = new QHBoxLayout(add);
    RadioButton1 = new QRadioButton(add);
    RadioButton2 = new QRadioButton(add);
    ag->addWidget(RadioButton1);
    ag->addWidget(RadioButton2);
    right->addWidget(add);

    auto *players = new QGroupBox(this);
    players->setObjectName(QStringLiteral("GroupJoueurs"));
    auto *pg = new QVBoxLayout(players);
    Label10 = new QLabel(players);
    pg->addWidget(Label10);
    ListView1 = new QTreeWidget(players);
    ListView1->setRootIsDecorated(false);
    // Column 2 holds the record position in the base; it is hidden in MajCaptions and read by
    // clicLW and Button10Click.
    ListView1->setColumnCount(3);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    pg->addWidget(ListView1, 1);
    auto *search = new QHBoxLayout;
    Edit9 = new QLineEdit(players);
    Edit9->setMaxLength(30);
    Button2 = new QPushButton(players);
    search->addWidget(Edit9, 1);
    search->addWidget(Button2);
    pg->addLayout(search);
    auto *baseButtons = new QHBoxLayout;
    Button5 = new QPushButton(players);
    Button10 = new QPushButton(players);
    BtnBarcode = new QPushButton(players);
    BtnBarcode->setIcon(gestDistBarcodeIcon());
    BtnBarcode->setIconSize(QSize(32, 20));
    baseButtons->addWidget(Button5);
    baseButtons->addWidget(Button10);
    baseButtons->addStretch();
    baseButtons->addWidget(BtnBarcode);
    pg->addLayout(baseButtons);
    right->addWidget(players, 1);

    // No button is default or auto-default, so Enter never presses one on its own.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Enter in a player field must not hand out cards by accident.
    for (QLineEdit *e : {Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit10, Edit9})
        e->installEventFilter(this);

    // activated fires only when the user picks an entry. setCurrentIndex does not emit it, which
    // is why initialFrm calls ComboBox1Change itself.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    // RadioButton4 is the view of cards not handed out and RadioButton3 the view of cards in play.
    connect(RadioButton4, &QRadioButton::clicked, this, [this] { ChargtLB(CardState::Issued); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { ChargtLB(CardState::InPlay); });
    connect(ListBox1, &QListView::clicked, this, [this] { ListBox1Click(); });
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateSelectionCaption(); });
    // textEdited fires only on typing, not on setText, so OnBarcode runs VerActSL itself after
    // writing the series.
    for (QLineEdit *e : {Edit1, Edit2, Edit11})
        connect(e, &QLineEdit::textEdited, this, [this] { VerActSL(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this,
            [this] { notices::information(Lgn(0), Lgn(317), this); });
    // clear() does not emit textEdited, so emptying the search leaves the current row in place.
    connect(Button2, &QPushButton::clicked, this, [this] { Edit9->clear(); });
    connect(Edit9, &QLineEdit::textEdited, this, [this] { EditKeyUpLW(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { clicLW(); });
    connect(BtnBarcode, &QPushButton::clicked, this, [this] { BtnBarcodeClick(); });
    resize(820, 600);
}

// Watches the range, holder and search fields. Return or Enter in any of them moves focus on and
// is consumed; every other event goes on to QDialog.
bool TfrmGestDist::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QLineEdit *>(watched)) {
            // Enter moves on, as in the range fields, and is dropped.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// m_initialised makes initialFrm run at the first show only; later shows keep the window's state.
void TfrmGestDist::showEvent(QShowEvent *event)
{
    if (!m_initialised) {
        m_initialised = true;
        initialFrm();
    }
    QDialog::showEvent(event);
}

// Each findChild here relies on the object names given in buildWidgets or by addHolderFields.
void TfrmGestDist::MajCaptions()
{
    setWindowTitle(Lgn(261));
    findChild<QLabel *>(QStringLiteral("LblTirage"))->setText(LgnC(709));
    GBL->setTitle(LgnC(688));
    RadioButton3->setText(LgnC(689));
    RadioButton4->setText(LgnC(690));
    RadioButton4->setToolTip(frEn(QStringLiteral("Voir les cartes non distribuées."),
                                  QStringLiteral("See the cards not handed out.")));
    RadioButton3->setToolTip(frEn(QStringLiteral("Voir les cartes distribuées."),
                                  QStringLiteral("See the cards handed out.")));
    Button1->setText(LgnC(691));
    findChild<QGroupBox *>(QStringLiteral("GroupPlage"))->setTitle(LgnC(683));
    findChild<QLabel *>(QStringLiteral("LblDu"))->setText(LgnC(684));
    findChild<QLabel *>(QStringLiteral("LblAu"))->setText(LgnC(685));
    findChild<QLabel *>(QStringLiteral("LblSerie"))->setText(LgnC(686));
    Button4->setText(LgnC(687));
    findChild<QGroupBox *>(QStringLiteral("GroupInfos"))->setTitle(LgnC(692));
    // An entry of 0 leaves its label empty: LblInfo3 gets no caption.
    const int infoCaptions[] = {693, 694, 695, 0, 696, 697, 698};
    for (int i = 0; i < 7; ++i)
        findChild<QLabel *>(QStringLiteral("LblInfo%1").arg(i))
            ->setText(infoCaptions[i] ? LgnC(infoCaptions[i]) : QString());
    Button3->setText(LgnC(699));
    findChild<QGroupBox *>(QStringLiteral("GroupAjout"))->setTitle(LgnC(700));
    RadioButton1->setText(LgnC(701));
    RadioButton2->setText(LgnC(702));
    findChild<QGroupBox *>(QStringLiteral("GroupJoueurs"))->setTitle(LgnC(703));
    Button2->setText(LgnC(705));
    Button5->setText(LgnC(706));
    Button10->setText(LgnC(707));
    ListView1->setHeaderLabels({Lgn(409), Lgn(410), QStringLiteral("ID")});
    ListView1->setColumnWidth(0, 120);
    ListView1->setColumnWidth(1, 120);
    ListView1->setColumnHidden(2, true);
}

// Order matters: captions first, then the barcode filter, then the game list, whose
// ComboBox1Change clears and reloads the fields.
void TfrmGestDist::initialFrm()
{
    MajCaptions();
    // Barcodes count as on only when the shared value is exactly "Y".
    const bool barcodes = sharedValues().Utils_Code_Barre_YN == QLatin1String("Y");
    BtnBarcode->setVisible(barcodes);
    // A scanner's digits belong in no field, barcodes on or off: typed into
    // the holder's name they would be written into the card and the base.
    BarcodeKeyFilter::CharHandler handler;
    // Off, the handler stays empty, so the filter only keeps scanned digits out of the fields.
    m_takesScans = barcodes;
    if (barcodes)
        handler = [this](QChar c) { ProcessBarcodeMessage(c); };
    m_hook = std::make_unique<BarcodeKeyFilter>(std::move(handler), this);
    // Of the swept fields, only the three range fields drive the selection, so only they trigger
    // VerActSL.
    m_hook->sweepFields([this](QLineEdit *field) {
        if (field == Edit1 || field == Edit2 || field == Edit11)
            VerActSL();
    });
    const QString folder = SharedValues::absolute(sharedValues().STR_CHEM_CART_SL);
    if (QFileInfo(folder).isDir()) {
        CreationListeCarteCbx();
        // No preselection is applied when preselectedEntry gives a negative index.
        const int p = preselectedEntry(ComboBox1->count());
        if (p >= 0)
            ComboBox1->setCurrentIndex(p);
    } else {
        gestDistRemark(gestDistLines(313, 312), this);
    }
    // Called directly because setCurrentIndex above does not emit activated; it runs even when the
    // folder is missing.
    ComboBox1Change();
    // Adding the player to a base is off by default: Button3Click reads RadioButton1 as "add".
    RadioButton2->setChecked(true);
    RadioButton4->setChecked(true);
    ChargtLB(CardState::Issued);
}

// An empty games-folder setting leaves the combo untouched after the notice.
void TfrmGestDist::CreationListeCarteCbx()
{
    if (gamesFolderSetting().isEmpty()) {
        notices::shortNotice(Lgn(329), this);
        return;
    }
    ComboBox1->clear();
    ComboBox1->addItems(listGames());
}

// Empty when no game is selected; ComboBox1Change treats that like a missing file.
QString TfrmGestDist::gamePath() const
{
    if (ComboBox1->currentIndex() < 0)
        return {};
    return gamesFolderSetting() + u'/' + ComboBox1->currentText();
}

// Label10 holds the chosen base name; it is empty until Button5Click sets it.
QString TfrmGestDist::basePath() const
{
    return playerbase::folder() + u'/' + Label10->text();
}

QList<QLineEdit *> TfrmGestDist::editFields() const
{
    return {Edit1, Edit2, Edit11, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit10, Edit9};
}

// Everything from the previous game is cleared and re-enabled first, so a failed load leaves
// nothing of it behind.
void TfrmGestDist::ComboBox1Change()
{
    m_cards->setStringList({});
    m_table.clear();
    m_scan.clear();
    Label10->clear();
    for (QLineEdit *e : editFields()) {
        e->setEnabled(true);
        e->clear();
    }
    const QString path = gamePath();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // Moving back to entry 0 does not emit activated, so that game is not loaded here.
        if (ComboBox1->count() > 0)
            ComboBox1->setCurrentIndex(0);
        notices::shortNotice(Lgn(402), this);
        return;
    }
    if (m_table.load(path) == distribution::CardTable::Load::Damaged) {
        // Nothing of a game cut short is listed nor handed out.
        notices::error(Lgn(302), notices::withReason(Lgn(321), m_table.damage()), this);
        m_table.clear();
        for (QLineEdit *e : editFields())
            e->setEnabled(false);
        return;
    }
    // Read once here: a scan never creates an id (a game without one has no
    // printed codes to scan).
    m_barcodeId = RechercheCodeBarre(ComboBox1->currentText()).trimmed();
    RadioButton4->setChecked(true);
    ChargtLB(CardState::Issued);
    // A game with no card left to hand out gets both notices and locks every field.
    if (m_cards->rowCount() == 0) {
        notices::shortNotice(Lgn(403) + ComboBox1->currentText() + Lgn(414), this);
        notices::warning(Lgn(302), Lgn(404) + u'\n' + Lgn(405) + u'\n' + Lgn(406), this);
        for (QLineEdit *e : editFields())
            e->setEnabled(false);
    }
}

// The take-back button Button1 shows only in the in-play view; the caption is recounted because
// the new list has no selection.
void TfrmGestDist::ChargtLB(CardState state)
{
    m_cards->setStringList(m_table.cardsInState(state));
    Button1->setVisible(state == CardState::InPlay);
    updateSelectionCaption();
}

void TfrmGestDist::updateSelectionCaption()
{
    GBL->setTitle(series::selectionCaption(
        Lgn(399), static_cast<int>(ListBox1->selectionModel()->selectedRows().size()), Lgn(400)));
}

// The selection model gives rows in no fixed order, so they are sorted to return cards as the list
// shows them.
QStringList TfrmGestDist::selectedCards() const
{
    QModelIndexList rows = ListBox1->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList out;
    for (const QModelIndex &i : rows)
        out << i.data().toString();
    return out;
}

// The order follows HolderDetails: name, first name, two address lines, postcode, town, phone.
HolderDetails TfrmGestDist::typedPlayer() const
{
    return {Edit3->text(), Edit4->text(), Edit5->text(), Edit6->text(),
            Edit7->text(), Edit8->text(), Edit10->text()};
}

void TfrmGestDist::setTypedPlayer(const HolderDetails &d)
{
    Edit3->setText(d.nom);
    Edit4->setText(d.prenom);
    Edit5->setText(d.adres1);
    Edit6->setText(d.adres2);
    Edit7->setText(d.cp);
    Edit8->setText(d.ville);
    Edit10->setText(d.tel);
}

// Clicking a card with stored holder details puts them in the holder fields. A card without
// details leaves the fields as they are.
void TfrmGestDist::ListBox1Click()
{
    const QModelIndex current = ListBox1->currentIndex();
    if (current.isValid())
        if (const auto d = m_table.details(current.data().toString()))
            setTypedPlayer(*d);
    updateSelectionCaption();
}

// Dots in the series become commas before parsing, so "3.7" is read as "3,7".
void TfrmGestDist::VerActSL()
{
    QString seriesText = Edit11->text();
    seriesText.replace(u'.', u',');
    series::VerActSL(ListBox1, Edit1->text(), Edit2->text(), seriesText);
    updateSelectionCaption();
}

void TfrmGestDist::finishOperation()
{
    // Done, cancelled or refused, nothing chosen or typed stays behind: the
    // list now shows the cards not handed out, where a series kept would
    // select the cards just returned, or not written, beside the next
    // buyer's scan; and the next name would go with the holder shown.
    for (QLineEdit *e : editFields())
        e->clear();
    RadioButton4->setChecked(true);
    ChargtLB(CardState::Issued);
    // A partly read scan is dropped too, so its digits cannot join the next buyer's scan.
    m_scan.clear();
}

void TfrmGestDist::Button3Click()
{
    // Left on the button, the next Enter would hand out again: the keyboard
    // goes where the next buyer's cards are chosen, or to what is missing.
    KeyboardBack back(Edit1);
    const QString path = gamePath();
    const QStringList cards = selectedCards();
    // This is read once, so the check and the hand-out use the same choice.
    const bool addToBase = RadioButton1->isChecked();
    using distribution::Check;
    // Each refusal returns before the game file is opened and keeps the typed fields, so the user
    // can correct them. Only NoName moves the keyboard, to the name field.
    switch (distribution::checkDistribution(path, Edit3->text(), cards, addToBase, Label10->text(),
                                            basePath())) {
    case Check::Ok:
        break;
    case Check::GameMissing:
        return gestDistRemark(gestDistLines(313, 312), this);
    case Check::NoName:
        back.to(Edit3);
        return gestDistRemark(Lgn(391), this);
    case Check::NoCards:
        return gestDistRemark(gestDistLines(314, 316), this);
    case Check::NoBaseChosen:
        return notices::information(Lgn(393), gestDistLines(392, 393), this);
    case Check::BaseMissing:
        return gestDistRemark(gestDistLines(394, 312), this);
    }

    GameFile file(path);
    // A game file that cannot be opened ends the operation before the error is shown.
    if (!file.open(GameFile::Mode::ReadWrite)) {
        finishOperation();
        return notices::error(Lgn(302), gestDistLines(313, 312), this);
    }
    // Asked for each holder the hand-out meets. Closing the dialog, or any result not listed,
    // counts as Cancel.
    const auto ask = [](const QString &holder) {
        switch (MessageDlgTraduit(Lgn(0), distribution::questionText(holder), mtCustom,
                                  buttonSet({mbYes, mbNo, mbCancel, mbYesToAll}), 0)) {
        case mrYes:
            return int(Yes);
        case mrNo:
            return int(No);
        case mrYesToAll:
            return int(YesToAll);
        default:
            return int(Cancel);
        }
    };
    // A base path is passed only when adding; otherwise an empty string.
    const distribution::Outcome out = distribution::distribute(
        file, m_table, cards, typedPlayer(), ask, addToBase ? basePath() : QString());
    file.close();
    // The player list is reloaded only when a player was really added to the base.
    if (out.playerAdded)
        MajLWB();
    // The fields and list are reset before the report, so the list shown under the message already
    // reflects the file.
    finishOperation();
    using Status = distribution::Outcome::Status;
    switch (out.status) {
    case Status::Done:
        MessageDlgTraduit(Lgn(0), Lgn(401), mtInformation, buttonSet({mbOK}), 0);
        break;
    case Status::Cancelled:
        // Lists the cards written before the stop, or the word for none.
        notices::information(
            Lgn(0),
            frEn(QStringLiteral("Opération interrompue. Cartes déjà attribuées : "),
                 QStringLiteral("Operation stopped. Cards already handed out: "))
                + (out.written.isEmpty() ? frEn(QStringLiteral("aucune"), QStringLiteral("none"))
                                         : out.written.join(QStringLiteral(", "))),
            this);
        break;
    // Reports how many cards were written before the write error, followed by the error text.
    case Status::Failed:
        notices::error(Lgn(302),
                       frEn(QStringLiteral("Erreur d'écriture dans le tirage : %1 carte(s) "
                                           "attribuée(s) avant l'erreur."),
                            QStringLiteral("Write error in the game: %1 card(s) handed out "
                                           "before the error."))
                               .arg(out.written.size())
                           + u'\n' + out.error,
                       this);
        break;
    case Status::BaseFailed:
        notices::error(Lgn(302),
                       frEn(QStringLiteral("Les cartes sont attribuées, mais le participant n'a "
                                           "pas pu être ajouté à la base."),
                            QStringLiteral("The cards are handed out, but the player could not "
                                           "be added to the base."))
                           + u'\n' + out.error,
                       this);
        break;
    }
}

// Takes the selected in-play cards back into the game file.
void TfrmGestDist::Button1Click()
{
    // The button hides once the list shows the cards not handed out: the
    // keyboard goes to the first field that chooses cards, not wherever
    // Qt's chain would put it.
    KeyboardBack back(Edit1);
    const QString path = gamePath();
    if (!QFileInfo(path).isFile())
        return gestDistRemark(gestDistLines(311, 312), this);
    const QStringList cards = selectedCards();
    if (cards.isEmpty())
        return gestDistRemark(gestDistLines(314, 316), this);
    GameFile file(path);
    if (!file.open(GameFile::Mode::ReadWrite)) {
        finishOperation();
        return notices::error(Lgn(302), gestDistLines(311, 312), this);
    }
    // The status is either Done or an error; the error reports how many cards were taken back
    // before it.
    const distribution::Outcome out = distribution::takeBack(file, m_table, cards);
    file.close();
    finishOperation();
    if (out.status == distribution::Outcome::Status::Done)
        notices::shortNotice(Lgn(401), this);
    else
        notices::error(Lgn(302),
                       frEn(QStringLiteral("Erreur d'écriture dans le tirage : %1 carte(s) "
                                           "reprise(s) avant l'erreur."),
                            QStringLiteral("Write error in the game: %1 card(s) taken back "
                                           "before the error."))
                               .arg(out.written.size())
                           + u'\n' + out.error,
                       this);
}

// The list is emptied first, so a missing base or an unreadable base leaves it empty.
void TfrmGestDist::MajLWB()
{
    ListView1->clear();
    // Sorting is off while rows are added and back on afterwards, then sorted by name in ascending
    // order.
    ListView1->setSortingEnabled(false);
    playerbase::File base(basePath());
    if (Label10->text().isEmpty() || !base.exists())
        return gestDistRemark(gestDistLines(411, 312), this);
    const auto players = base.activePlayers();
    if (!players)
        return notices::error(Lgn(302), gestDistLines(411, 312), this);
    for (const playerbase::Entry &e : *players)
        new QTreeWidgetItem(ListView1, {e.nom, e.prenom, QString::number(e.position)});
    ListView1->setSortingEnabled(true);
    ListView1->sortByColumn(0, Qt::AscendingOrder);
}

// Only a row that is both current and selected loads its record into the holder fields.
void TfrmGestDist::clicLW()
{
    QTreeWidgetItem *item = ListView1->currentItem();
    if (!item || !item->isSelected())
        return;
    playerbase::File base(basePath());
    if (!base.exists())
        return gestDistRemark(gestDistLines(411, 312), this);
    // The row keeps the record's position; the stored NumEnrg is not trusted.
    if (const auto r = base.read(item->text(2).toLongLong()))
        setTypedPlayer(r->details());
}

// Blanks the selected player's record after confirmation. The list is reloaded even when the user
// says No or the blanking fails.
void TfrmGestDist::Button10Click()
{
    KeyboardBack back(ListView1);
    QTreeWidgetItem *item = ListView1->currentItem();
    if (!item || !item->isSelected())
        return;
    playerbase::File base(basePath());
    if (!base.exists())
        return gestDistRemark(gestDistLines(411, 312), this);
    // A failed blank shows the damaged-base text when the base reads as damaged, and the file's
    // own error otherwise.
    if (MessageDlgTraduit(Lgn(0), Lgn(412), mtConfirmation, buttonSet({mbYes, mbNo}), 0) == mrYes
        && !base.blank(item->text(2).toLongLong()))
        notices::error(Lgn(302),
                       base.error() == playerbase::File::Error::Damaged ? damagedBaseText()
                                                                        : base.errorString(),
                       this);
    MajLWB();
}

// Matches the search text against the names in column 0, in the order the list shows them. A
// negative row means no match and leaves the selection alone.
void TfrmGestDist::EditKeyUpLW()
{
    QStringList names;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        names << ListView1->topLevelItem(i)->text(0);
    const int row = playerbase::findByPrefix(names, Edit9->text());
    if (row < 0)
        return;
    QTreeWidgetItem *item = ListView1->topLevelItem(row);
    ListView1->setCurrentItem(item);
    // The matched player is scrolled to the top of the view.
    ListView1->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// The callback is set only while the base window is open and cleared afterwards, so a later choice
// made elsewhere does not change this window.
void TfrmGestDist::Button5Click()
{
    TfrmGesBAs &bases = frmGesBAs();
    bases.onBaseChosen = [this](const QString &name) {
        Label10->setText(name);
        MajLWB();
    };
    // When showPlayerBaseWindow is set it is used in place of the modal exec.
    if (showPlayerBaseWindow)
        showPlayerBaseWindow();
    else
        bases.exec();
    bases.onBaseChosen = nullptr;
}

// Does nothing for a game with no barcode id. Otherwise m_scan collects characters until add
// returns a complete card number.
void TfrmGestDist::ProcessBarcodeMessage(QChar typed)
{
    if (m_barcodeId.isEmpty())
        return;
    if (const auto card = m_scan.add(typed, m_barcodeId)) {
        // The digits it left in the field with the keyboard go, the rest of
        // the scan lands nowhere, and the keyboard stays in that field.
        if (m_hook)
            m_hook->takeScan();
        OnBarcode(cardBarcode(m_barcodeId, *card));
    }
}

// The last five characters are read as the card number, so a code ending "00042" gives 42;
// non-digits read as 0.
void TfrmGestDist::OnBarcode(const QString &BarCode)
{
    // The series field changes only when seriesAfterScan returns a new text.
    if (const auto text = distribution::seriesAfterScan(Edit11->text(), BarCode.right(5).toInt()))
        Edit11->setText(*text);
    VerActSL();
    Edit1->clear();
    Edit2->clear();
    // The range fields are cleared now and again when Timer1 fires 50 ms later.
    Timer1.start();
}

void TfrmGestDist::Timer1Timer()
{
    Timer1.stop();
    Edit1->clear();
    Edit2->clear();
}

// The barcode button only shows help; scans arrive through the key filter.
void TfrmGestDist::BtnBarcodeClick()
{
    notices::shortNotice(distribution::barcodeHelpText(), this);
}
