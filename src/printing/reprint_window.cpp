/*
 * Reads one game file into a reprint::ReprintGame when the dialog is first shown and each time a
 * game is picked or Button1 is pressed, then fills the card list and the batch list from it;
 * clicking a batch narrows the card list, and clicking a card draws it in a ReprintCardPicture.
 * The picture keeps one black frame and one label per cell, rebuilds them only when the game kind
 * changes, and lays them out again from reprint::pictureGeometry on every resize and before each
 * card is drawn. m_ITG and m_ITGED hold the same lists as the two list models, so a row number
 * maps back to a card number or a batch text. Print gathers card numbers, checks that the game
 * file still exists, sets the barcode fields, picks a painter plan, paints into a new TMainForm
 * and hands it to showPrintWindow. The batch mode and the chosen model of each kind are stored as
 * settings and read back on the next opening.
 */
#include "printing/reprint_window.h"

#include "games/game_header.h"
#include "games/game_listing.h"
#include "games/series_selection_view.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/barcode_room.h"
#include "printing/card_issuing.h"
#include "printing/card_print_line.h"
#include "printing/issuing_window.h"
#include "printing/print_window.h"
#include "shell/message_dialog.h"
#include "shell/pick_only_combo.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

using reprint::Button;

// ---------------------------------------------------------------------------
// ReprintCardPicture

ReprintCardPicture::ReprintCardPicture(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(300, 140);
    m_frame = new QFrame(this);
    m_frame->setAutoFillBackground(true);
    QPalette black = m_frame->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_frame->setPalette(black);
    // The white panel is a child of the black frame, so layOut places it relative to the frame, 3
    // pixels in from its corner.
    m_white = new QFrame(m_frame);
    m_white->setAutoFillBackground(true);
    QPalette white = m_white->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_white->setPalette(white);
    // m_kind already starts as Lotto but m_cells is empty, so the count check in setKind fails and
    // the 27 lotto cells are built here.
    setKind(GameKind::Lotto);
}

void ReprintCardPicture::setKind(GameKind kind)
{
    // Any kind other than Lotto gets 25 cells, e.g. Bingo: 25 against Lotto's 27.
    const int count = kind == GameKind::Lotto ? 27 : 25;
    // Returns only when both the kind and the cell count match, so the constructor's first call
    // with no cells still builds them.
    if (kind == m_kind && m_cells.size() == count)
        return;
    m_kind = kind;
    // Deleting each cell frame also deletes its label, since the label is the frame's child;
    // m_panels only needs clearing.
    qDeleteAll(m_cells);
    m_cells.clear();
    m_panels.clear();
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    for (int k = 1; k <= count; ++k) {
        auto *cell = new QFrame(m_white);
        cell->setAutoFillBackground(true);
        cell->setPalette(black);
        // cellPlace puts the column in x and the row in y; layOut reads the place the same way.
        const QPoint place = reprint::cellPlace(kind, k);
        cell->setProperty("row", place.y());
        cell->setProperty("column", place.x());
        auto *panel = new QLabel(cell);
        panel->setAlignment(Qt::AlignCenter);
        panel->setAutoFillBackground(true);
        panel->setProperty("cell", k);
        m_cells.append(cell);
        m_panels.append(panel);
        // Cells added under a widget that is already visible stay hidden unless shown, so a kind
        // change in an open window needs this call.
        cell->show();
    }
    // Layout comes before showEmpty because emptyCell sizes its text from each panel's width,
    // which is zero until laid out.
    layOut();
    showEmpty();
}

void ReprintCardPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Geometry is computed again from the new size; panel texts keep the font they were given at
    // their last paint.
    layOut();
}

void ReprintCardPicture::layOut()
{
    // The whole widget size is the card area; the frame rectangle comes back inside it.
    m_geometry = reprint::pictureGeometry(m_kind, size());
    m_frame->setGeometry(m_geometry.frame);
    m_white->setGeometry(3, 3, m_geometry.Tw, m_geometry.Th);
    for (int i = 0; i < m_cells.size(); ++i) {
        const QPoint place = reprint::cellPlace(m_kind, i + 1);
        m_cells[i]->setGeometry(m_geometry.cell(place.y(), place.x()));
        // Each label is inset 1 pixel in its black cell, leaving a 1-pixel black border; std::max
        // keeps the size at 0 when a cell is under 2 pixels.
        m_panels[i]->setGeometry(1, 1, std::max(0, m_geometry.Wc - 2),
                                 std::max(0, m_geometry.Hc - 2));
    }
}

void ReprintCardPicture::paintPanel(QLabel *panel, const reprint::CellView &view)
{
    // The skin setting is read on every panel paint, so a change of skin shows at the next
    // showEmpty or showCard.
    const bool dark = reprint::darkCells(LectureRegistreTexte(QStringLiteral("AppliPresNv")));
    QPalette p = panel->palette();
    // A silver cell keeps its grey look even on the dark skin.
    if (view.silver) {
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(QPalette::WindowText, Qt::black);
    } else if (dark) {
        // Digits stay readable on the dark skin's panels.
        p.setColor(QPalette::Window, Qt::black);
        p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::BrightText));
        // When the application's bright text colour has lightness under 128, it would not read on
        // black, so white is used instead.
        if (p.color(QPalette::WindowText).lightness() < 128)
            p.setColor(QPalette::WindowText, Qt::white);
    } else {
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
    }
    panel->setPalette(p);
    QFont font(QStringLiteral("Tahoma"));
    // The point size is held at 1 or more, since a font needs a positive size.
    font.setPointSize(std::max(1, view.pointSize));
    panel->setFont(font);
    panel->setText(view.text);
}

void ReprintCardPicture::showEmpty()
{
    for (QLabel *panel : std::as_const(m_panels))
        paintPanel(panel, reprint::emptyCell(panel->width()));
}

void ReprintCardPicture::showCard(const QString &cardLine)
{
    // Laid out first so that the widths passed to cardCell are those of the current area.
    layOut();
    // cardCells returns exactly one entry per panel, so cells.at(i) stays in range for every
    // panel.
    const QStringList cells = reprint::cardCells(cardLine, int(m_panels.size()));
    for (int i = 0; i < m_panels.size(); ++i)
        paintPanel(m_panels[i], reprint::cardCell(m_kind, cells.at(i), m_panels[i]->width()));
}

// ---------------------------------------------------------------------------
// TfrmReedit

namespace {

QPushButton *reeditButton(QWidget *parent, const QString &name)
{
    // autoDefault is off on every button of the dialog, so with keyPressEvent swallowing Enter, no
    // button can become the default.
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmReedit::TfrmReedit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReedit"));
    setModal(true);
    resize(1000, 640);

    LblGame = new QLabel(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(300);
    CbxCodeBarre = new QComboBox(this);
    CbxCodeBarre->setObjectName(QStringLiteral("CbxCodeBarre"));

    GroupBox1 = new QGroupBox(this);
    m_cardsModel = new QStringListModel(this);
    ListBox1 = new QListView(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setModel(m_cardsModel);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Extended selection allows several cards to be picked with Shift or Ctrl; "Print selection"
    // prints all of them.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setUniformItemSizes(true);
    Button1 = reeditButton(GroupBox1, QStringLiteral("Button1"));
    auto *cardsLayout = new QVBoxLayout(GroupBox1);
    cardsLayout->addWidget(ListBox1, 1);
    cardsLayout->addWidget(Button1);

    GroupBox2 = new QGroupBox(this);
    m_batchModel = new QStringListModel(this);
    ListBox2 = new QListView(GroupBox2);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setModel(m_batchModel);
    ListBox2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox2->setUniformItemSizes(true);
    RadioButton1 = new QRadioButton(GroupBox2);
    RadioButton2 = new QRadioButton(GroupBox2);
    auto *batchChoice = new QButtonGroup(GroupBox2);
    batchChoice->addButton(RadioButton1);
    batchChoice->addButton(RadioButton2);
    auto *batchLayout = new QVBoxLayout(GroupBox2);
    batchLayout->addWidget(ListBox2, 1);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RadioButton1);
    radios->addWidget(RadioButton2);
    batchLayout->addLayout(radios);

    LblChoix = new QLabel(this);
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label11 = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit11 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit11->setObjectName(QStringLiteral("Edit11"));
    Edit11->setMaxLength(5000);
    Button2 = reeditButton(this, QStringLiteral("Button2"));

    Label3 = new QLabel(this);
    Picture = new ReprintCardPicture(this);

    RbtStylePreDef = new QRadioButton(this);
    CbxStylePreDef = new QComboBox(this);
    RbtStylePerso = new QRadioButton(this);
    // Each pair is exclusive on its own: without a group, Qt looks for the
    // ticked radio among every radio below the dialog, "Éditions"/"Ventes"
    // included.
    auto *styleChoice = new QButtonGroup(this);
    styleChoice->addButton(RbtStylePerso);
    styleChoice->addButton(RbtStylePreDef);
    CbxStylePerso = new QComboBox(this);
    CbxStylePerso->setObjectName(QStringLiteral("CbxStylePerso"));
    CbxStylePreDef->setObjectName(QStringLiteral("CbxStylePreDef"));
    BtnCreaNvStyle = reeditButton(this, QStringLiteral("BtnCreaNvStyle"));
    BtnLant_IMP = reeditButton(this, QStringLiteral("BtnLant_IMP"));
    Button6 = reeditButton(this, QStringLiteral("Button6"));
    Button3 = reeditButton(this, QStringLiteral("Button3"));
    Button4 = reeditButton(this, QStringLiteral("Button4"));
    for (QComboBox *box : {ComboBox1, CbxCodeBarre, CbxStylePreDef, CbxStylePerso})
        ignoreTypedKeys(box);
    for (QLineEdit *edit : {Edit1, Edit2, Edit11})
        series::installVerNum(edit);

    // Layout: game and barcodes on top, the lists on the left, the picture
    // and the print choices on the right.
    auto *top = new QHBoxLayout;
    top->addWidget(LblGame);
    top->addWidget(ComboBox1, 1);
    top->addWidget(CbxCodeBarre, 1);
    auto *range = new QGridLayout;
    range->addWidget(LblChoix, 0, 0, 1, 4);
    range->addWidget(Label1, 1, 0);
    range->addWidget(Edit1, 1, 1);
    range->addWidget(Label2, 1, 2);
    range->addWidget(Edit2, 1, 3);
    range->addWidget(Label11, 2, 0);
    range->addWidget(Edit11, 2, 1, 1, 2);
    range->addWidget(Button2, 2, 3);
    auto *styles = new QGridLayout;
    styles->addWidget(RbtStylePerso, 0, 0);
    styles->addWidget(CbxStylePerso, 0, 1);
    styles->addWidget(BtnCreaNvStyle, 0, 2);
    styles->addWidget(RbtStylePreDef, 1, 0);
    styles->addWidget(CbxStylePreDef, 1, 1, 1, 2);
    styles->setColumnStretch(1, 1);
    auto *prints = new QHBoxLayout;
    for (QPushButton *b : {BtnLant_IMP, Button6, Button3, Button4})
        prints->addWidget(b);
    auto *right = new QVBoxLayout;
    right->addWidget(Label3);
    right->addWidget(Picture, 1);
    right->addLayout(range);
    right->addLayout(styles);
    right->addLayout(prints);
    auto *lists = new QHBoxLayout;
    lists->addWidget(GroupBox1, 1);
    lists->addWidget(GroupBox2, 1);
    auto *middle = new QHBoxLayout;
    middle->addLayout(lists, 2);
    middle->addLayout(right, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);

    RbtStylePerso->setChecked(true);
    // By default the prepared print window runs modally; tests replace this function.
    showPrintWindow = [](TMainForm &form) { form.ShowModal(); };

    // activated fires only when the user picks an entry, so programmatic index changes
    // (initialFrm, the missing-file branch) do not reload by themselves.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    // Reloading the game lists every card again after a batch has narrowed the list.
    connect(Button1, &QPushButton::clicked, this, [this] { ComboBox1Change(); });
    // Both keyboard moves and clicks on the current row redraw the card; ListBox1Click ignores an
    // invalid index.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ListBox1Click(); });
    connect(ListBox1, &QListView::clicked, this, [this] { ListBox1Click(); });
    connect(ListBox2, &QListView::clicked, this, [this] { ListBox2Click(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(RbtStylePerso, &QRadioButton::clicked, this, [this] { RbtStylePersoClick(); });
    connect(RbtStylePreDef, &QRadioButton::clicked, this, [this] { RbtStylePreDefClick(); });
    connect(CbxStylePerso, &QComboBox::activated, this, [this] { CbxStylePersoChange(); });
    connect(CbxStylePreDef, &QComboBox::activated, this, [this] { CbxStylePreDefChange(); });
    // textEdited is not emitted by clear(), so clearing the fields on a game change does not
    // change the selection.
    for (QLineEdit *edit : {Edit1, Edit2, Edit11})
        connect(edit, &QLineEdit::textEdited, this, [this] { EditKeyUp(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BtnCreaNvStyle, &QPushButton::clicked, this, [this] { BtnCreaNvStyleClick(); });
    connect(BtnLant_IMP, &QPushButton::clicked, this, [this] { BtnLant_IMPClick(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // Captions are set here so the widgets have text before the first show; initialFrm sets them
    // again.
    MajCaption();
}

void TfrmReedit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once: a box closing over the window must not reload it.
    if (m_shown)
        return;
    // The flag is set before loading, so a box raised by initialFrm that closes over the window
    // cannot trigger a second load.
    m_shown = true;
    initialFrm();
}

void TfrmReedit::keyPressEvent(QKeyEvent *event)
{
    // Enter in a field moves on (the fields take it); never a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void TfrmReedit::MajCaption()
{
    setWindowTitle(Lgn(173));
    GroupBox2->setTitle(Lgn(175));
    RadioButton1->setText(Lgn(176));
    RadioButton2->setText(Lgn(177));
    Label3->setText(Lgn(178));
    Label1->setText(Lgn(181));
    Label2->setText(Lgn(182));
    Label11->setText(Lgn(183));
    Button2->setText(Lgn(184));
    GroupBox1->setTitle(Lgn(185));
    Button1->setText(Lgn(186));
    Button6->setText(frEn(QStringLiteral("Imprimer la LISTE"), QStringLiteral("Print LIST")));
    BtnLant_IMP->setText(
        frEn(QStringLiteral("Imprimer sélection"), QStringLiteral("Print selection")));
    // The barcode and predefined-style lists are refilled and set to their first entry, so every
    // call resets those two choices.
    CbxCodeBarre->clear();
    CbxCodeBarre->addItems(issuing::barcodeEntries());
    CbxCodeBarre->setCurrentIndex(0);
    CbxStylePreDef->clear();
    CbxStylePreDef->addItems(predefinedStyleCaptions());
    CbxStylePreDef->setCurrentIndex(0);
    LblGame->setText(frEn(QStringLiteral("Nom du tirage > "), QStringLiteral("Game Name > ")));
    LblChoix->setText(frEn(QStringLiteral("Choix des cartes à éditer."),
                           QStringLiteral("Choice of cards to print.")));
    BtnCreaNvStyle->setText(frEn(QStringLiteral("Créer de nouveaux styles personnalisés"),
                                 QStringLiteral("Create new custom styles")));
    RbtStylePreDef->setText(
        frEn(QStringLiteral("Style Pré-Définis"), QStringLiteral("Pre-Defined Styles")));
    RbtStylePerso->setText(
        frEn(QStringLiteral("Styles Personnalisés"), QStringLiteral("Customized style")));
    const QString six =
        frEn(QStringLiteral("Imprimer 6 cartes / page"), QStringLiteral("Print 6 cards / page"));
    Button3->setText(six);
    // Both six-per-page buttons start with the same text; ComboBox1Change later gives Button4 its
    // shorter bingo text.
    Button4->setText(six);
}

void TfrmReedit::CreationListeCarteCbx()
{
    ComboBox1->clear();
    ComboBox1->addItems(gameEntriesOrNotice());
}

QString TfrmReedit::gameName() const
{
    return ComboBox1->currentText();
}

bool TfrmReedit::barcodesOn() const
{
    // Barcodes count as on only for the exact value "Y".
    return sharedValues().Utils_Code_Barre_YN == QLatin1String("Y");
}

void TfrmReedit::initialFrm()
{
    MajCaption();
    Edit1->clear();
    Edit2->clear();
    CreationListeCarteCbx();
    m_ITG.clear();
    m_ITGED.clear();
    CbxCodeBarre->setVisible(barcodesOn());
    // setCurrentIndex does not emit activated, which is why ComboBox1Change is called explicitly
    // below.
    ComboBox1->setCurrentIndex(preselectedEntry(ComboBox1->count()));

    // A stored mode other than dates or names is taken as dates and stored
    // again, so the window always has one radio on and a batch list.
    bool rewrite = false;
    const QString mode =
        reprint::batchMode(LectureRegistreTexte(QStringLiteral("InfEdition")), &rewrite);
    if (rewrite)
        EcritureRegistre(QStringLiteral("InfEdition"), mode);
    (mode == u"V" ? RadioButton2 : RadioButton1)->setChecked(true);

    ComboBox1Change();
    CbxStylePreDef->setCurrentIndex(0);
    CbxCodeBarre->setCurrentIndex(0);
    // Only the combo of the ticked style radio is enabled.
    CbxStylePerso->setEnabled(RbtStylePerso->isChecked());
    CbxStylePreDef->setEnabled(!RbtStylePerso->isChecked());
    ComboBox1->setFocus();
}

void TfrmReedit::setCards(const QStringList &numbers)
{
    m_ITG = numbers;
    // m_ITG and the model always hold the same list, so a row of ListBox1 indexes m_ITG directly.
    m_cardsModel->setStringList(m_ITG);
}

void TfrmReedit::setBatches(const QStringList &batches)
{
    m_ITGED = batches;
    // An empty list says so in its single entry, which a click ignores.
    m_batchModel->setStringList(batches.isEmpty() ? QStringList{Lgn(441)} : batches);
    // The list with only the placeholder entry is disabled; ListBox2Click also ignores it because
    // m_ITGED is empty.
    ListBox2->setEnabled(!batches.isEmpty());
}

void TfrmReedit::refillBatches()
{
    setBatches(RadioButton2->isChecked() ? m_game.batchesByName() : m_game.batchesByDate());
}

void TfrmReedit::ComboBox1Change()
{
    // Cards and fields are cleared first, so a failed or missing game leaves nothing listed from
    // the previous one.
    setCards({});
    for (QLineEdit *edit : {Edit1, Edit2, Edit11})
        edit->clear();
    const QString folder = gamesFolderSetting();
    // With no games folder or no entry, m_nomf is empty, which QFileInfo does not see as a file,
    // so the notice branch below is taken.
    m_nomf = folder.isEmpty() || ComboBox1->currentIndex() < 0 ? QString()
                                                               : QDir(folder).filePath(gameName());
    if (!QFileInfo(m_nomf).isFile()) {
        m_game.clear();
        setBatches({});
        // Resetting the index here does not reload, since only activated triggers ComboBox1Change.
        ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
        MessageDlgTraduit(Lgn(0), Lgn(440), mtInformation, buttonSet({mbOK}), 0);
        return;
    }
    // Each outcome goes on to fill the lists from m_game; an unreadable or damaged file is only
    // reported, and a damaged load lists nothing.
    switch (m_game.load(m_nomf)) {
    case reprint::ReprintGame::Load::Unreadable:
        notices::error(Lgn(173), Lgn(357) + u'\n' + Lgn(312), this);
        break;
    case reprint::ReprintGame::Load::Damaged:
        // Nothing of a game cut short is listed: its lost cards would be
        // missing without a word.
        notices::error(Lgn(173), notices::withReason(Lgn(321), m_game.damage()), this);
        break;
    case reprint::ReprintGame::Load::Loaded:
    case reprint::ReprintGame::Load::Missing:
        break;
    }
    refillBatches();
    setCards(m_game.cards());
    for (QLineEdit *edit : {Edit1, Edit2, Edit11})
        edit->setEnabled(true);

    // Only a game type of "US" counts as bingo; every other type is shown and printed as lotto.
    m_kind = RechercheTypeTir(gameName()) == u"US" ? GameKind::Bingo : GameKind::Lotto;
    Picture->setKind(m_kind);
    // Exactly one six-per-page button is visible, the one matching the game kind.
    Button3->setVisible(m_kind == GameKind::Lotto);
    Button4->setVisible(m_kind == GameKind::Bingo);
    Button4->setText(
        frEn(QStringLiteral("Imp. 6 cartes / page"), QStringLiteral("Print 6 cards / page")));
    // Each kind has its own remembered model; when none is stored, the default model file name of
    // that kind is used.
    QString remembered = LectureRegistreTexte(reprint::rememberedModelKey(m_kind));
    if (remembered.isEmpty())
        remembered = m_kind == GameKind::Bingo ? sharedValues().STR_NOMFICH_BSBNG_NRM
                                               : sharedValues().STR_NOMFICH_BSLT_NRM;
    // The model list is refilled for the new kind before the remembered name is searched in it.
    CreationListeCbxPresentation();
    selectRememberedModel(remembered);
    Picture->showEmpty();
    Label3->setText(Lgn(178));
}

void TfrmReedit::selectRememberedModel(const QString &name)
{
    QStringList models;
    for (int i = 0; i < CbxStylePerso->count(); ++i)
        models.append(CbxStylePerso->itemText(i));
    // The last entry matching the trimmed name wins; with no match the first entry is taken, or
    // none when the list is empty.
    const int found = issuing::lastIndexOfName(models, name.trimmed());
    CbxStylePerso->setCurrentIndex(found >= 0 ? found : (models.isEmpty() ? -1 : 0));
    RbtStylePerso->setChecked(true);
    // setChecked does not emit clicked, so the radio handler is called directly to enable and
    // reset the right combos.
    RbtStylePersoClick();
}

void TfrmReedit::CreationListeCbxPresentation()
{
    // The current model name is kept so that it can be selected again after the refill.
    const QString keep = CbxStylePerso->currentText();
    CbxStylePerso->clear();
    CbxStylePerso->addItems(issuing::CreationListeCbxPresentation(m_kind));
    // The list keeps its model across a refill (after the designer closes).
    const int again = keep.isEmpty() ? -1 : CbxStylePerso->findText(keep);
    CbxStylePerso->setCurrentIndex(again >= 0 ? again : (CbxStylePerso->count() > 0 ? 0 : -1));
    RbtStylePreDef->setEnabled(true);
    RbtStylePerso->setEnabled(true);
    RbtStylePerso->setChecked(true);
    CbxStylePerso->setEnabled(true);
    CbxStylePreDef->setEnabled(false);
    // The style-creation button is enabled only when a layout designer opener has been set.
    BtnCreaNvStyle->setEnabled(bool(TfrmCreaCar::layoutDesignerOpener()));
}

void TfrmReedit::ListBox1Click()
{
    const QModelIndex current = ListBox1->currentIndex();
    if (!current.isValid())
        return;
    // value() returns an empty string for a row outside m_ITG, which finds no card line.
    const QString number = m_ITG.value(current.row());
    Picture->setKind(m_kind);
    // With no card line for the number, the picture keeps what it showed before, but the label
    // still names the number.
    if (const std::optional<QString> line = m_game.cardLine(number))
        Picture->showCard(*line);
    Label3->setText(Lgn(449) + number);
}

void TfrmReedit::ListBox2Click()
{
    const QModelIndex current = ListBox2->currentIndex();
    if (!current.isValid() || m_ITGED.isEmpty())
        return;
    const QString text = m_ITGED.value(current.row());
    // An empty batch text is skipped; cardsOfBatch would return nothing for it anyway.
    if (text.isEmpty())
        return;
    // The card list is replaced by the batch's cards; Button1 or a new game choice lists all cards
    // again.
    setCards(m_game.cardsOfBatch(text));
}

void TfrmReedit::RadioButton1Click()
{
    // The mode is stored at once, so the next opening of the window starts with this radio ticked.
    EcritureRegistre(QStringLiteral("InfEdition"), QStringLiteral("E"));
    setBatches(m_game.batchesByDate());
}

void TfrmReedit::RadioButton2Click()
{
    EcritureRegistre(QStringLiteral("InfEdition"), QStringLiteral("V"));
    setBatches(m_game.batchesByName());
}

void TfrmReedit::RbtStylePersoClick()
{
    // Only for lotto does the custom style reset the predefined entry and show the barcode choice
    // again when barcodes are on.
    if (m_kind == GameKind::Lotto) {
        CbxStylePreDef->setCurrentIndex(0);
        CbxCodeBarre->setVisible(barcodesOn());
    }
    CbxStylePreDef->setEnabled(false);
    CbxStylePerso->setEnabled(true);
}

void TfrmReedit::RbtStylePreDefClick()
{
    // For lotto, a predefined style hides the barcode choice and resets it to entry 0, which is
    // the entry Print then passes on.
    if (m_kind == GameKind::Lotto) {
        CbxCodeBarre->setCurrentIndex(0);
        CbxCodeBarre->hide();
    }
    CbxStylePreDef->setEnabled(true);
    CbxStylePerso->setEnabled(false);
}

void TfrmReedit::CbxStylePersoChange()
{
    // The model is remembered under the key of the current kind, trimmed so that
    // selectRememberedModel finds it again.
    EcritureRegistre(reprint::rememberedModelKey(m_kind), CbxStylePerso->currentText().trimmed());
}

void TfrmReedit::CbxStylePreDefChange()
{
    EcritureRegistre(reprint::rememberedStyleKey(m_kind), CbxStylePreDef->currentText().trimmed());
}

void TfrmReedit::EditKeyUp()
{
    series::VerActSL(ListBox1, Edit1->text(), Edit2->text(), Edit11->text());
}

void TfrmReedit::Button2Click()
{
    notices::box(
        Lgn(184),
        frEn(QStringLiteral("Exemples pour la sélection d'une série : \n\n"
                            "12.15.20 : les cartons 12, 15 et 20.\n"
                            "20-25 : les cartons 20 à 25.\n"
                            "7.12.20-25.50 : les cartons 7, 12, 20 à 25 et 50.\n\n"
                            "Remarque : Les saisis invalides ne sont simplement pas traitées."),
             QStringLiteral("Examples for selecting a series: \n\n"
                            "12.15.20: cards 12, 15 and 20.\n"
                            "20-25: cards 20 to 25.\n"
                            "7.12.20-25.50: cards 7, 12, 20 to 25 and 50.\n\n"
                            "Note: invalid entries are simply not processed.")),
        NoticeIcon::Information, Ok, NoButton, this);
}

void TfrmReedit::BtnCreaNvStyleClick()
{
    // The opener may be unset; the model list is refilled either way, keeping the selected model
    // when it still exists.
    if (TfrmCreaCar::layoutDesignerOpener())
        TfrmCreaCar::layoutDesignerOpener()(this);
    CreationListeCbxPresentation();
}

void TfrmReedit::BtnLant_IMPClick()
{
    Print(Button::Selection);
}

void TfrmReedit::Button6Click()
{
    Print(Button::List);
}

void TfrmReedit::Button3Click()
{
    Print(Button::SixLotto);
}

void TfrmReedit::Button4Click()
{
    Print(Button::SixBingo);
}

void TfrmReedit::Print(Button button)
{
    QStringList numbers;
    if (reprint::takesAllCards(button)) {
        numbers = m_ITG;
    } else {
        QModelIndexList rows = ListBox1->selectionModel()->selectedRows();
        // Rows are sorted so that cards print in list order, not in the order they were selected.
        std::sort(rows.begin(), rows.end());
        for (const QModelIndex &row : std::as_const(rows))
            numbers.append(m_ITG.value(row.row()));
        // With no selected card, nothing is read or printed.
        if (numbers.isEmpty()) {
            notices::box(Lgn(302), Lgn(442) + u'\n' + Lgn(443), NoticeIcon::Information, Ok,
                         NoButton, this);
            return;
        }
    }
    const QString folder = gamesFolderSetting();
    // The file is checked again because it may have gone since the game was loaded; the List
    // button gets message 445 and the others 447.
    m_nomf = folder.isEmpty() ? QString() : QDir(folder).filePath(gameName());
    if (!QFileInfo(m_nomf).isFile()) {
        notices::information(Lgn(302), Lgn(button == Button::List ? 445 : 447), this);
        return;
    }
    // Lines come from the game read at load time; a number whose record holds another card gives
    // no line.
    const QStringList lines = m_game.printLines(numbers);
    try {
        // The print form is owned here and destroyed when Print returns, after showPrintWindow has
        // finished with it.
        auto form = std::make_unique<TMainForm>(this);
        // Barcode fields come before painting: when the disk refused a new game id, the function
        // stops and nothing is printed.
        if (QString error;
            !reprint::setBarcodeFields(form->engine(), button, barcodesOn(),
                                       CbxCodeBarre->currentIndex(), gameName(), &error)) {
            notices::error(Lgn(302), error, this);
            return;
        }
        const reprint::ReprintPlan plan =
            reprint::reprintPlan(button, m_kind, RbtStylePerso->isChecked(),
                                 CbxStylePerso->currentText(), CbxStylePreDef->currentIndex());
        QString error;
        // A failed paint may leave no text; then Print returns without a message.
        if (!reprint::paint(form->engine(), plan, lines, &error)) {
            if (!error.isEmpty())
                notices::error(Lgn(302), error, this);
            return;
        }
        // The test is on the window's card list, not on the printed lines, so an empty list
        // reports message 448 instead of showing the print window.
        if (!m_ITG.isEmpty()) {
            tellMissingCodes(form->engine(), this);
            showPrintWindow(*form);
        } else
            MessageDlgTraduit(Lgn(0), Lgn(448), mtError, buttonSet({mbOK}), 0);
    } catch (const std::exception &e) {
        // A standard exception from building the form or painting is shown as an error, its text
        // read in the local 8-bit encoding.
        notices::error(Lgn(302), QString::fromLocal8Bit(e.what()), this);
    }
}
