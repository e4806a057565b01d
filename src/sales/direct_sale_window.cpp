/*
 * Sells cards of one game directly to a buyer and then prints them. The organiser picks a game,
 * types a quantity and, where the options ask for them, the buyer, a unit price, card texts and
 * coupons; Button1Click checks these in order and ValidCrDir hands the sale to sellCards. Each
 * option's radio handler writes its letter to the settings, and the first showing restores them
 * through select(), which checks a button and runs the same handler as a click. Field keys and
 * focus changes pass through eventFilter. A key release counts only if its press was seen in the
 * same field, and leaving a field formats the price, refuses an empty or zero quantity and writes
 * the card texts.
 */
#include "sales/direct_sale_window.h"

#include "games/barcode_filter.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/card_print_line.h"
#include "printing/print_window.h"
#include "shell/caption_routine.h"
#include "shell/message_dialog.h"
#include "shell/program_minimise.h"
#include "shell/texts.h"
#include "shell/window_placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

using namespace directsale;

namespace {

// Two message texts on two lines; used for the pair 313 then 312 whenever the game or its folder
// is missing.
QString joinLines(int first, int second)
{
    return Lgn(first) + u'\n' + Lgn(second);
}

// An empty folder path counts as missing, as does a path that exists but is not a directory.
bool gamesFolderExists()
{
    const QString folder = gamesFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

// Every option write goes through here, under the Latin-1 name from directsale::option.
void store(const char *name, const QString &value)
{
    EcritureRegistre(QLatin1String(name), value);
}

// A setting never given a value reads as an empty text, so "not set" and "set to nothing" look the
// same to callers.
QString storedText(const char *name)
{
    const QString n = QLatin1String(name);
    return ValeurRegistreRenseignee(n) ? LectureRegistreTexte(n) : QString();
}

// Green for a valid field, red for an invalid one and white otherwise. Neutral breaks out of the
// switch to the white default, and so would any value outside the enum.
QString fieldColour(TfrmVDir::FieldState state)
{
    switch (state) {
    case TfrmVDir::FieldState::Valid:
        return QStringLiteral("QLineEdit { background-color: #00ff00; color: #000000; }");
    case TfrmVDir::FieldState::Invalid:
        return QStringLiteral("QLineEdit { background-color: #ff0000; color: #000000; }");
    case TfrmVDir::FieldState::Neutral:
        break;
    }
    return QStringLiteral("QLineEdit { background-color: #ffffff; color: #000000; }");
}

// The coupon variant of the title tells the organiser that the two texts go on the coupon as well
// as on the card.
QString cardTextCaption(bool coupons)
{
    if (coupons)
        return frEn(QStringLiteral("Infos sur cartes ...  [coupon + carte]"),
                    QStringLiteral("Card info... [coupon + card]"));
    return frEn(QStringLiteral("Infos sur cartes ..."), QStringLiteral("Card info..."));
}

// Only the length limit is set here; the caller places the field in its layout.
QLineEdit *field(int maxLength, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

// All widgets exist from construction, but options, game list and captions are filled only on the
// first showing. The two print actions are stored as callables, and Impression calls them on the
// print window it builds: one shows that window modally, the other prints without showing it.
TfrmVDir::TfrmVDir(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVDir"));
    setModal(true);
    buildWindow();
    showPrintWindow = [](TMainForm &form) { form.ShowModal(); };
    printAtOnce = [](TMainForm &form) { form.FilePrintClick(); };
}

TfrmVDir::~TfrmVDir() = default;

// Builds widgets and layouts with empty captions. MajCaptionNv fills the captions later by message
// number, so a widget added here needs an entry there too.
void TfrmVDir::buildWindow()
{
    auto *root = new QVBoxLayout(this);

    // Game.
    auto *gameRow = new QHBoxLayout;
    GameLabel = new QLabel(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(320);
    gameRow->addWidget(GameLabel);
    gameRow->addWidget(ComboBox1, 1);
    LblTp = new QLabel(this);
    LblTp->hide();
    gameRow->addWidget(LblTp);
    root->addLayout(gameRow);

    auto *columns = new QHBoxLayout;
    root->addLayout(columns);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Quantity, validation and total.
    GroupBox2 = new QGroupBox(this);
    auto *qty = new QHBoxLayout(GroupBox2);
    // The quantity field takes at most kQuantityLimit characters (4), so nothing above 9999 can be
    // typed.
    Edit9 = field(kQuantityLimit, GroupBox2);
    Edit9->setAlignment(Qt::AlignCenter);
    Edit9->setMaximumWidth(80);
    Button1 = new QPushButton(GroupBox2);
    // Enter in a field must never sell cards by surprise.
    Button1->setAutoDefault(false);
    Label9 = new QLabel(GroupBox2);
    Label10 = new QLabel(GroupBox2);
    // The total takes the room the row leaves: its text never moves the
    // fields under the mouse.
    Label10->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The width is measured on the widest total expected, "99999,99 euro.", so such a total fits
    // without the row growing.
    Label10->setMinimumWidth(
        Label10->fontMetrics().horizontalAdvance(QStringLiteral("99999,99 euro.")));
    qty->addWidget(Edit9);
    qty->addWidget(Button1);
    qty->addWidget(Label9);
    qty->addWidget(Label10, 1);
    left->addWidget(GroupBox2);

    // Buyer.
    GroupBox5 = new QGroupBox(this);
    auto *buyerGrid = new QGridLayout(GroupBox5);
    // Lengths of the buyer fields, in caption order 1058 to 1064. Edit4, the third, is read back
    // as the telephone by buyer().
    Edit2 = field(15, GroupBox5);
    Edit3 = field(15, GroupBox5);
    Edit4 = field(14, GroupBox5);
    Edit5 = field(35, GroupBox5);
    Edit6 = field(35, GroupBox5);
    Edit7 = field(5, GroupBox5);
    Edit8 = field(30, GroupBox5);
    // Each field is paired with its caption number. Each label's object name carries that number,
    // which is how MajCaptionNv finds it again.
    const std::pair<int, QLineEdit *> buyerFields[] = {{1058, Edit2}, {1059, Edit3}, {1060, Edit4},
                                                       {1061, Edit5}, {1062, Edit6}, {1063, Edit7},
                                                       {1064, Edit8}};
    int row = 0;
    for (const auto &[caption, edit] : buyerFields) {
        auto *label = new QLabel(GroupBox5);
        label->setObjectName(QStringLiteral("buyerLabel%1").arg(caption));
        label->setBuddy(edit);
        buyerGrid->addWidget(label, row, 0);
        buyerGrid->addWidget(edit, row, 1);
        ++row;
    }
    left->addWidget(GroupBox5);

    // Card texts and coupons.
    GroupBox8 = new QGroupBox(this);
    auto *textsBox = new QVBoxLayout(GroupBox8);
    auto *textsChoice = new QHBoxLayout;
    Label11 = new QLabel(GroupBox8);
    RadioButton9 = new QRadioButton(GroupBox8);
    RadioButton10 = new QRadioButton(GroupBox8);
    textsChoice->addWidget(RadioButton9);
    textsChoice->addWidget(RadioButton10);
    textsChoice->addStretch(1);
    textsBox->addLayout(textsChoice);
    auto *texts = new QGridLayout;
    // Memo1 and Memo2 start at 65 characters, the lotto limit. initialFrm and ComboBox1Change set
    // them to cardTextLimit of the chosen game's kind, 30 for bingo.
    Memo1 = field(65, GroupBox8);
    Memo2 = field(65, GroupBox8);
    Memo3 = field(kCouponLimit, GroupBox8);
    Memo4 = field(kCouponLimit, GroupBox8);
    Memo1->setMinimumWidth(300);
    Memo3->setFixedWidth(150);
    Memo4->setFixedWidth(150);
    // The coupon lines stand where the label stands without them; either
    // way the place keeps its room, so ticking the coupons moves nothing.
    for (QWidget *w : {static_cast<QWidget *>(Label11), static_cast<QWidget *>(Memo3),
                       static_cast<QWidget *>(Memo4)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // Label11 spans both rows of the first column, the same cells as the two coupon lines;
    // CheckBox2Click shows either the label or the lines, never both.
    texts->addWidget(Label11, 0, 0, 2, 1);
    texts->addWidget(Memo3, 0, 0);
    texts->addWidget(Memo1, 0, 1);
    texts->addWidget(Memo4, 1, 0);
    texts->addWidget(Memo2, 1, 1);
    texts->setColumnStretch(1, 1);
    textsBox->addLayout(texts);
    // The coupon box starts unticked, so its lines start hidden.
    Memo3->hide();
    Memo4->hide();
    left->addWidget(GroupBox8);

    // Warning, price and print options.
    GroupBox4 = new QGroupBox(this);
    auto *warn = new QVBoxLayout(GroupBox4);
    RadioButton1 = new QRadioButton(GroupBox4);
    RadioButton2 = new QRadioButton(GroupBox4);
    warn->addWidget(RadioButton1);
    warn->addWidget(RadioButton2);
    right->addWidget(GroupBox4);

    GroupBox3 = new QGroupBox(this);
    auto *price = new QGridLayout(GroupBox3);
    Label1 = new QLabel(GroupBox3);
    Edit1 = new QLineEdit(GroupBox3);
    Edit1->setMaximumWidth(100);
    Label1->setBuddy(Edit1);
    RadioButton3 = new QRadioButton(GroupBox3);
    RadioButton4 = new QRadioButton(GroupBox3);
    price->addWidget(Label1, 0, 0);
    price->addWidget(Edit1, 0, 1);
    price->addWidget(RadioButton3, 1, 0);
    price->addWidget(RadioButton4, 1, 1);
    right->addWidget(GroupBox3);

    GroupBox7 = new QGroupBox(this);
    auto *print = new QVBoxLayout(GroupBox7);
    RadioButton5 = new QRadioButton(GroupBox7);
    RadioButton6 = new QRadioButton(GroupBox7);
    RadioButton7 = new QRadioButton(GroupBox7);
    RadioButton8 = new QRadioButton(GroupBox7);
    for (QRadioButton *b : {RadioButton5, RadioButton6, RadioButton7, RadioButton8})
        print->addWidget(b);
    right->addWidget(GroupBox7);

    // The bingo and the lotto option share one place, which keeps its room
    // whichever shows.
    auto *kindOption = new QGridLayout;
    GroupBox9 = new QGroupBox(this);
    auto *zone = new QVBoxLayout(GroupBox9);
    CheckBox1 = new QCheckBox(GroupBox9);
    zone->addWidget(CheckBox1);
    // The bingo option and the lotto coupons box are both put in cell 0,0 of one grid.
    // ComboBox1Change shows one and hides the other.
    kindOption->addWidget(GroupBox9, 0, 0);

    GroupBox10 = new QGroupBox(this);
    auto *coupons = new QVBoxLayout(GroupBox10);
    CheckBox2 = new QCheckBox(GroupBox10);
    coupons->addWidget(CheckBox2);
    kindOption->addWidget(GroupBox10, 0, 0);
    for (QGroupBox *box : {GroupBox9, GroupBox10}) {
        QSizePolicy policy = box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        box->setSizePolicy(policy);
    }
    right->addLayout(kindOption);

    GroupBox11 = new QGroupBox(this);
    auto *styles = new QGridLayout(GroupBox11);
    RbtStylePreDef = new QRadioButton(GroupBox11);
    CbxStylePreDef = new QComboBox(GroupBox11);
    RbtStylePerso = new QRadioButton(GroupBox11);
    CbxStylePerso = new QComboBox(GroupBox11);
    for (QComboBox *box : {CbxStylePreDef, CbxStylePerso}) {
        box->setMinimumContentsLength(30);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    styles->addWidget(RbtStylePreDef, 0, 0);
    styles->addWidget(CbxStylePreDef, 0, 1);
    styles->addWidget(RbtStylePerso, 1, 0);
    styles->addWidget(CbxStylePerso, 1, 1);
    // Personal models are the starting choice. CreationListeCbxPresentationVte selects them again
    // at every game change.
    RbtStylePerso->setChecked(true);
    right->addWidget(GroupBox11);
    right->addStretch(1);

    // The user's clicks; the opening calls the same handlers itself.
    for (const auto &[button, handler] : radioHandlers())
        connect(button, &QRadioButton::clicked, this,
                [this, handler = handler] { (this->*handler)(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // m_changingGame is raised while the window itself clears, fills or resets the list. It keeps
    // those index changes from rerunning the game change halfway.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_changingGame)
            ComboBox1Change();
    });
    // Typed, pasted or cut by the organiser; the window's own resets are no edit.
    connect(Edit9, &QLineEdit::textEdited, this, [this] { m_quantityEdited = true; });

    // Quantity, price, card texts and the three lists send their key and focus events to
    // eventFilter before the widget sees them.
    for (QWidget *w : {static_cast<QWidget *>(Edit9), static_cast<QWidget *>(Edit1),
                       static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Memo2),
                       static_cast<QWidget *>(Memo3), static_cast<QWidget *>(Memo4),
                       static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(CbxStylePreDef),
                       static_cast<QWidget *>(CbxStylePerso)})
        w->installEventFilter(this);

    setQuantityState(FieldState::Neutral);
    setPriceState(FieldState::Neutral);
    // The window sells no scanned card: a scan typed into a field, the
    // quantity above all, must not stay there.
    auto *scans = new BarcodeKeyFilter({}, this, this);
    scans->sweepFields([this](QLineEdit *field) {
        if (field == Memo1 || field == Memo2) {
            // The digits' key releases queued the text with the scan in it:
            // what is stored, and printed next, is the text given back.
            MemoChanged();
            return;
        }
        if (field != Edit9)
            return;
        // The field is back to what the organiser had typed: the scan's
        // digits are no edit of theirs.
        m_quantityEdited = Edit9->text() != m_quantityAsFound;
        // Rechecks the restored quantity and recomputes the total, by the same path a key release
        // takes.
        EditKeyUp(Qt::Key_unknown);
    });
    // Only a hint to the platform; the size itself is fixed in showEvent.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    // The minimiser is parented to the dialog and dies with it.
    new ProgramMinimiser(this);
}

// --- Opening -----------------------------------------------------------------

void TfrmVDir::showEvent(QShowEvent *event)
{
    // The base handler runs first. initialFrm sets m_opened itself, so the options, list and
    // captions are built on the first showing only.
    QDialog::showEvent(event);
    if (!m_opened)
        initialFrm();
    // std::exchange returns the old flag, so sizing and centring happen on the first showing only;
    // later showings keep the size and place.
    if (!std::exchange(m_placed, true)) {
        // A fixed frame, sized once its captions are in, centred on the
        // screen rather than on the window that opened it.
        layout()->activate();
        setFixedSize(sizeHint());
        centreFrameIn(this, size(), availableScreenArea(this));
    }
}

void TfrmVDir::hideEvent(QHideEvent *event)
{
    // Closed, or hidden with the program: what was typed just before is kept.
    m_textsWriter.flush();
    // Texts typed into Memo1 or Memo2 and not yet written are written before the window goes away.
    QDialog::hideEvent(event);
}

void TfrmVDir::MajCaptionNv()
{
    // Coupon lines are emptied on every caption refresh, so they never carry a text over from
    // before.
    setWindowTitle(Lgn(231));
    Memo3->clear();
    Memo4->clear();
    CaptionRoutine captions;
    captions.add(1053, GroupBox2)
        .add(1054, Button1)
        .add(1055, Label9)
        .add(1057, GroupBox5)
        .add(1066, Label11)
        .add(1067, RadioButton9)
        .add(1068, RadioButton10)
        .add(1069, LblTp)
        .add(1070, GroupBox4)
        .add(1071, RadioButton1)
        .add(1072, RadioButton2)
        .add(1073, GroupBox3)
        .add(1074, Label1)
        .add(1075, RadioButton3)
        .add(1076, RadioButton4)
        .add(1077, GroupBox7)
        .add(1078, RadioButton5)
        .add(1079, RadioButton6)
        .add(1080, RadioButton7)
        .add(1081, RadioButton8)
        .add(1082, GroupBox9)
        .add(1083, CheckBox1)
        .add(1084, GroupBox10)
        .add(1085, CheckBox2)
        .add(1086, GroupBox11)
        .add(1087, RbtStylePreDef)
        .add(1088, RbtStylePerso);
    // The buyer labels are found by the object names buildWindow gave them, "buyerLabel1058" to
    // "buyerLabel1064".
    for (int caption = 1058; caption <= 1064; ++caption)
        if (auto *label =
                GroupBox5->findChild<QLabel *>(QStringLiteral("buyerLabel%1").arg(caption)))
            captions.add(caption, label);
    captions.apply();
    // The predefined list is rebuilt from its captions, keeping its position. A list that had no
    // selection (-1) comes back at entry 0.
    const int style = CbxStylePreDef->currentIndex();
    CbxStylePreDef->clear();
    CbxStylePreDef->addItems(predefinedStyleCaptions());
    CbxStylePreDef->setCurrentIndex(style < 0 ? 0 : style);
    GameLabel->setText(
        frEn(QStringLiteral("Tirage Concerné >> "), QStringLiteral("Game Name >> ")));
    GroupBox8->setTitle(cardTextCaption(false));
}

// Opening sequence: coupons off, captions, style index 0 (set again after MajCaptionNv, which
// restores the index it found), then the game list, the options, the quantity, the text limits and
// the model list.
void TfrmVDir::initialFrm()
{
    m_opened = true;
    CbxStylePreDef->setCurrentIndex(0);
    CheckBox2->setChecked(false);
    MajCaptionNv();
    CbxStylePreDef->setCurrentIndex(0);

    // ClicLB is the position of the game chosen elsewhere in the program; a text that is no number
    // reads as 0.
    const int clicLB = LectureRegistreTexte(QStringLiteral("ClicLB")).trimmed().toInt();

    // Without the games folder there is no list to fill. The window opens with its options only,
    // and quantity, limits and model list are left as built.
    if (!gamesFolderExists()) {
        notices::information(Lgn(302), joinLines(313, 312), this);
        // The options still show what is stored, so that nothing looks unset.
        restoreOptions();
        return;
    }

    m_changingGame = true;
    ComboBox1->clear();
    // Without LocaAppCart set, message 329 is shown and the list stays empty.
    if (!ValeurRegistreRenseignee(QStringLiteral("LocaAppCart")))
        MessageDlgTraduit(Lgn(0), Lgn(329), mtInformation, buttonSet({mbOK}), 0);
    else
        ComboBox1->addItems(gameEntries());
    const int count = ComboBox1->count();
    // The stored position is used only when it is in range. With 5 games, ClicLB 2 selects the
    // third and ClicLB 7 selects the first; an empty list selects nothing (-1).
    ComboBox1->setCurrentIndex(count == 0 ? -1 : (clicLB >= 0 && clicLB < count ? clicLB : 0));
    m_changingGame = false;

    // Signals were held back while filling, so the change handler is called once here for the game
    // finally selected.
    ComboBox1Change();
    // Options are restored after the game change because select(RbtStylePerso) and the coupon
    // handling there do not touch the stored letters.
    restoreOptions();

    Label10->setText(QStringLiteral("0,00"));
    resetQuantity();

    // Set again here because ComboBox1Change returns early without touching the limits when the
    // game's file is missing.
    const int limit = cardTextLimit(gameKind());
    Memo1->setMaxLength(limit);
    Memo2->setMaxLength(limit);
    // The bingo option shows only for a bingo game; the lotto coupons box is handled by
    // ComboBox1Change.
    GroupBox9->setVisible(gameKind() == GameKind::Bingo);

    CreationListeCbxPresentationVte();
}

void TfrmVDir::restoreOptions()
{
    // Each selection stores its value, so that after the first opening every
    // option is set; a stored value that is none of the choices is replaced
    // by the default.
    select(restoredLetter(warningChoice()) == QLatin1String("O") ? RadioButton1 : RadioButton2);

    // With prices on, the last price comes back from InfoPrix, "0" if none was stored. With prices
    // off, the disabled field shows "0,00".
    const bool priced = restoredLetter(priceChoice()) == QLatin1String("O");
    select(priced ? RadioButton3 : RadioButton4);
    if (priced) {
        const QString stored = storedText(option::InfoPrix);
        Edit1->setText(stored.isEmpty() ? QStringLiteral("0") : stored);
    } else {
        Edit1->setText(QStringLiteral("0,00"));
    }
    setPriceState(FieldState::Neutral);

    select(restoredLetter(cardTextChoice()) == QLatin1String("O") ? RadioButton9 : RadioButton10);

    // restoredLetter already keeps the letter among D, A, J and S; printModeFrom maps any other
    // letter to Ask.
    switch (printModeFrom(restoredLetter(printChoice()))) {
    case PrintMode::Ask:
        select(RadioButton5);
        break;
    case PrintMode::Preview:
        select(RadioButton6);
        break;
    case PrintMode::Never:
        select(RadioButton7);
        break;
    case PrintMode::Direct:
        select(RadioButton8);
        break;
    }
}

// The one table of twelve buttons and handlers. A button added here behaves the same whether
// clicked or selected by code.
QList<std::pair<QRadioButton *, TfrmVDir::Handler>> TfrmVDir::radioHandlers() const
{
    return {
        {RadioButton1, &TfrmVDir::RadioButton1Click},
        {RadioButton2, &TfrmVDir::RadioButton2Click},
        {RadioButton3, &TfrmVDir::RadioButton3Click},
        {RadioButton4, &TfrmVDir::RadioButton4Click},
        {RadioButton5, &TfrmVDir::RadioButton5Click},
        {RadioButton6, &TfrmVDir::RadioButton6Click},
        {RadioButton7, &TfrmVDir::RadioButton7Click},
        {RadioButton8, &TfrmVDir::RadioButton8Click},
        {RadioButton9, &TfrmVDir::RadioButton9Click},
        {RadioButton10, &TfrmVDir::RadioButton10Click},
        {RbtStylePreDef, &TfrmVDir::RbtStylePreDefClick},
        {RbtStylePerso, &TfrmVDir::RbtStylePersoClick},
    };
}

// setChecked does not emit clicked, so the handler is run here by hand. It runs even if the button
// was already checked, writing its setting again.
void TfrmVDir::select(QRadioButton *button)
{
    button->setChecked(true);
    for (const auto &[b, handler] : radioHandlers())
        if (b == button)
            (this->*handler)();
}

QString TfrmVDir::chosenGame() const
{
    // With no selection (-1) the game is empty, whatever text the combo box still shows.
    return ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
}

GameKind TfrmVDir::gameKind() const
{
    // Any text in LblTp other than the bingo name counts as lotto.
    return LblTp->text() == gamekind::Bingo ? GameKind::Bingo : GameKind::Lotto;
}

// Ask is the fallback when none of the other three is checked, which covers RadioButton5.
PrintMode TfrmVDir::printMode() const
{
    if (RadioButton6->isChecked())
        return PrintMode::Preview;
    if (RadioButton7->isChecked())
        return PrintMode::Never;
    if (RadioButton8->isChecked())
        return PrintMode::Direct;
    return PrintMode::Ask;
}

// --- Game change -----------------------------------------------------------

void TfrmVDir::ComboBox1Change()
{
    const QString entry = chosenGame();
    nomf = entry.isEmpty() ? QString() : gameFilePath(entry);
    if (entry.isEmpty() || !QFileInfo(nomf).isFile()) {
        if (ComboBox1->count() > 0 && ComboBox1->currentIndex() != 0) {
            m_changingGame = true;
            ComboBox1->setCurrentIndex(0);
            m_changingGame = false;
            // The window then describes the game it shows, not the vanished one.
            if (QFileInfo(gameFilePath(ComboBox1->itemText(0))).isFile())
                ComboBox1Change();
        }
        return;
    }

    GameFile file(nomf);
    // Capacite keeps the file's record count as text, left empty when the file can't be opened.
    Capacite = file.open(GameFile::Mode::Read) ? QString::number(file.recordCount()) : QString();
    file.close();
    // TypTir is the header's Tel ("A" or "M") when record 0's Num reads 0, otherwise empty.
    TypTir = RechercheCapTirTyp(nomf).value_or(QString());

    // The previous game's quantity, total and buyer are cleared before the new kind is shown.
    Nettoyage();
    LblTp->setText(RechercheTypeTir(entry));

    const int limit = cardTextLimit(gameKind());
    Memo1->setMaxLength(limit);
    Memo2->setMaxLength(limit);
    if (gameKind() == GameKind::Bingo) {
        GroupBox9->show();
        GroupBox10->hide();
        // Bingo cards carry no coupon: a box ticked for a lotto game must not
        // write its hidden coupon lines into them.
        CheckBox2->setChecked(false);
        // setChecked does not emit clicked, so the handler is called to hide the coupon lines,
        // show Label11 and reset the title.
        CheckBox2Click();
        Memo3->hide();
        Memo4->hide();
    } else {
        // A lotto game keeps a ticked box and its lines. An unticked box has its lines emptied and
        // the plain title set again.
        if (!CheckBox2->isChecked())
            CheckBox2Click();
        GroupBox9->hide();
        GroupBox10->show();
        CbxStylePreDef->setEnabled(true);
    }

    // Both style choices and the personal list are enabled again; select(RbtStylePerso) in the
    // call below settles which list stays usable.
    RbtStylePreDef->setEnabled(true);
    RbtStylePerso->setEnabled(true);
    CbxStylePerso->setEnabled(true);
    CreationListeCbxPresentationVte();
}

// The personal list holds the layout models of the game's kind, and the first model is selected;
// an empty list selects nothing.
void TfrmVDir::CreationListeCbxPresentationVte()
{
    CbxStylePerso->clear();
    CbxStylePerso->addItems(modelEntries(gameKind()));
    // Runs RbtStylePersoClick, which enables the personal list and disables the predefined one.
    select(RbtStylePerso);
    CbxStylePerso->setCurrentIndex(CbxStylePerso->count() > 0 ? 0 : -1);
}

// Clears the buyer, quantity and total for the next sale. Price, card texts and options are kept.
// Focus goes to the quantity.
void TfrmVDir::Nettoyage()
{
    Label10->setText(QStringLiteral("0,00"));
    resetQuantity();
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8})
        e->clear();
    Edit9->setFocus();
}

void TfrmVDir::resetQuantity()
{
    Edit9->setText(QStringLiteral("0"));
    // The next buyer's quantity starts here: nothing typed, nothing to
    // check, and a key held before belongs to the last one.
    m_checkedQuantity = Edit9->text();
    // The scan sweep compares the restored text with this value to tell whether the organiser had
    // changed the quantity.
    m_quantityAsFound = Edit9->text();
    m_quantityEdited = false;
    m_keysDown.clear();
    setQuantityState(FieldState::Neutral);
}

// --- Options -----------------------------------------------------------------

void TfrmVDir::RadioButton1Click()
{
    // Each option handler writes its letter at once, whether called by a click or by select().
    store(option::ActivTit, QStringLiteral("O"));
}

void TfrmVDir::RadioButton2Click()
{
    store(option::ActivTit, QStringLiteral("N"));
}

void TfrmVDir::RadioButton3Click()
{
    store(option::ActivPrix, QStringLiteral("O"));
    // The price field can be edited only while prices are in use; RadioButton4Click disables it.
    Edit1->setEnabled(true);
}

void TfrmVDir::RadioButton4Click()
{
    store(option::ActivPrix, QStringLiteral("N"));
    Edit1->setEnabled(false);
}

void TfrmVDir::RadioButton5Click()
{
    storePrintMode(PrintMode::Ask);
}

void TfrmVDir::RadioButton6Click()
{
    storePrintMode(PrintMode::Preview);
}

void TfrmVDir::RadioButton7Click()
{
    storePrintMode(PrintMode::Never);
}

void TfrmVDir::RadioButton8Click()
{
    storePrintMode(PrintMode::Direct);
}

void TfrmVDir::RadioButton9Click()
{
    m_textsWriter.flush(); // the texts are read back from the settings
    store(option::InfCompA, QStringLiteral("O"));
    // Both texts are shown whichever choice is made; RadioButton9 alone makes them editable, and
    // only then does a sale write them.
    Memo1->setText(storedText(option::VInfCompA));
    Memo2->setText(storedText(option::VInfCompB));
    Memo1->setEnabled(true);
    Memo2->setEnabled(true);
}

void TfrmVDir::RadioButton10Click()
{
    m_textsWriter.flush(); // the texts are read back from the settings
    store(option::InfCompA, QStringLiteral("N"));
    Memo1->setText(storedText(option::VInfCompA));
    Memo2->setText(storedText(option::VInfCompB));
    Memo1->setEnabled(false);
    Memo2->setEnabled(false);
}

void TfrmVDir::RbtStylePreDefClick()
{
    // Only one style list is usable at a time: the predefined list here, the personal list in
    // RbtStylePersoClick.
    CbxStylePreDef->setEnabled(true);
    CbxStylePerso->setEnabled(false);
}

void TfrmVDir::RbtStylePersoClick()
{
    // For lotto, or when nothing is selected, the predefined list goes back to entry 0. A bingo
    // game keeps its predefined entry.
    if (gameKind() == GameKind::Lotto || CbxStylePreDef->currentIndex() < 0)
        CbxStylePreDef->setCurrentIndex(0);
    CbxStylePreDef->setEnabled(false);
    CbxStylePerso->setEnabled(true);
}

// Toggling the box empties both coupon lines, so a coupon text does not survive unticking and
// ticking again.
void TfrmVDir::CheckBox2Click()
{
    const bool ticked = CheckBox2->isChecked();
    Memo3->clear();
    Memo4->clear();
    Memo3->setVisible(ticked);
    Memo4->setVisible(ticked);
    Label11->setVisible(!ticked);
    GroupBox8->setTitle(cardTextCaption(ticked));
}

// Both texts go to m_textsWriter, blanks-only text as empty. flush writes them out; it is done
// when a text field is left, when the window hides and before the radio handlers read the texts
// back.
void TfrmVDir::MemoChanged(bool leaving)
{
    m_textsWriter.set(QLatin1String(option::VInfCompA), storedCardText(Memo1->text()));
    m_textsWriter.set(QLatin1String(option::VInfCompB), storedCardText(Memo2->text()));
    if (leaving)
        m_textsWriter.flush();
}

// --- Fields --------------------------------------------------------------------

void TfrmVDir::setQuantityState(FieldState state)
{
    // The state is kept beside its colour so the two never differ.
    m_quantityState = state;
    Edit9->setStyleSheet(fieldColour(state));
}

void TfrmVDir::setPriceState(FieldState state)
{
    m_priceState = state;
    Edit1->setStyleSheet(fieldColour(state));
}

// A key press is recorded and then handled per field; returning true swallows the event before the
// widget sees it.
bool TfrmVDir::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        noteKeyDown(watched, key);
        if (watched == Edit9)
            return quantityKeyPress(key);
        if (watched == Edit1)
            return priceKeyPress(key);
        if (watched == Memo1 || watched == Memo2 || watched == Memo3 || watched == Memo4) {
            // One-line texts: Enter moves on instead of validating the window.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
            return false;
        }
        // The lists are pick-only: typed characters are dropped.
        if (watched == ComboBox1 || watched == CbxStylePreDef || watched == CbxStylePerso) {
            const QString text = key->text();
            // Printable characters are swallowed so typing can't move the selection; arrows and
            // other non-printing keys still work.
            return !text.isEmpty() && text.at(0).isPrint();
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The release of a key pressed in another window (the Escape that
        // closed the print window) reaches the field that has the keyboard
        // now: it typed nothing there.
        if (key->isAutoRepeat() || !takeKeyDown(watched, key))
            return false;
        // A counted release in the quantity rechecks it and recomputes the total. In Memo1 or
        // Memo2 it writes the card texts.
        if (watched == Edit9)
            EditKeyUp(key->key());
        else if (watched == Memo1 || watched == Memo2)
            MemoChanged();
        return false;
    }
    if (type == QEvent::FocusOut) {
        // Keys still held when their field loses focus are forgotten, so their releases elsewhere
        // count for nothing.
        if (watched == m_keysField)
            m_keysDown.clear();
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another program or opening a menu is no leaving.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // Leaving the price field formats the price and stores it, or reports a text that is no
        // number.
        if (watched == Edit1) {
            Edit1OnExit();
        } else if (watched == Edit9) {
            // The text at leaving becomes the reference for a later scan sweep.
            m_quantityAsFound = Edit9->text();
            // The flag is reset on each leaving. Only an edited field is checked, so tabbing past
            // an untouched "0" says nothing.
            if (std::exchange(m_quantityEdited, false))
                refuseQuantity();
        } else if (watched == Memo1 || watched == Memo2) {
            MemoChanged(true);
        }
    }
    // Every event, including those the filter acted on, still goes to the base filter unless
    // returned above.
    return QDialog::eventFilter(watched, event);
}

namespace {
// A key that types a character into a field (not a movement, a deletion,
// Escape or a Ctrl shortcut).
bool typesCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    // Ctrl and Alt combinations are left to the field even when they produce printable text.
    return !text.isEmpty() && text.at(0).isPrint()
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// A key from its press to its release: the physical key where the platform
// names it (a digit typed with Shift is let go as another character when
// Shift goes up first), else the key code.
qint64 keyIdentity(const QKeyEvent *event)
{
    // Bit 32 marks a scan code, which keeps it apart from Qt key codes, all below 2^32. Scan code
    // 2 becomes 0x100000002.
    if (const quint32 scanCode = event->nativeScanCode())
        return (qint64(1) << 32) | scanCode;
    return event->key();
}
} // namespace

void TfrmVDir::noteKeyDown(QObject *field, const QKeyEvent *event)
{
    // Auto-repeats are not counted, so one physical press gives one release to take.
    if (event->isAutoRepeat())
        return;
    // A press in another field starts a new set; keys held in the field before are dropped.
    if (field != m_keysField) {
        m_keysField = field;
        m_keysDown.clear();
    }
    m_keysDown.insert(keyIdentity(event));
}

bool TfrmVDir::takeKeyDown(QObject *field, const QKeyEvent *event)
{
    // True once per press: remove reports whether the key was in the set.
    return field == m_keysField && m_keysDown.remove(keyIdentity(event));
}

bool TfrmVDir::quantityKeyPress(QKeyEvent *event)
{
    // Enter and Tab move on without inserting anything; Enter therefore can't validate the sale
    // from this field.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
        || event->key() == Qt::Key_Tab) {
        focusNextChild();
        return true;
    }
    const QString text = event->text();
    // Movement, deletion, Escape and shortcuts (Ctrl+A) type no character:
    // they work as in any field.
    if (!typesCharacter(event))
        return false;
    // acceptQuantityKey decides each character; a refused one is swallowed.
    return !acceptQuantityKey(text.at(0));
}

bool TfrmVDir::priceKeyPress(QKeyEvent *event)
{
    // Tab is left to the field's default handling here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    const QString text = event->text();
    if (!typesCharacter(event))
        return false;
    // What is selected is about to be replaced by the key.
    QString current = Edit1->text();
    if (Edit1->hasSelectedText())
        current.remove(Edit1->selectionStart(), Edit1->selectedText().size());
    // Every outcome is applied by hand and the key swallowed; the field itself never receives a
    // typed character.
    const PriceKey k = priceKey(current, text.at(0));
    switch (k.action) {
    case PriceKey::Action::Refuse:
        return true;
    case PriceKey::Action::Insert:
        Edit1->insert(QString(k.character));
        return true;
    case PriceKey::Action::ReplaceText:
        Edit1->setText(k.text);
        Edit1->setCursorPosition(int(k.text.size()));
        return true;
    }
    return true;
}

void TfrmVDir::EditKeyUp(int key)
{
    // When this key needed the check and the check failed, or the text had not changed, the total
    // is left as it is.
    if (quantityKeyUpChecked(key) && !checkChangedQuantity())
        return;
    // With prices on, the total is recomputed without reporting a price still being typed;
    // otherwise it shows "0,00".
    if (RadioButton3->isChecked())
        MakeCalc(false);
    else
        Label10->setText(QStringLiteral("0,00"));
}

bool TfrmVDir::checkChangedQuantity()
{
    // Only a key that changed the quantity is checked.
    if (Edit9->text() == m_checkedQuantity)
        return false;
    // The text is recorded before it is checked, so a refused text is not reported again by the
    // next key that leaves it unchanged.
    m_checkedQuantity = Edit9->text();
    const QuantityResult r = checkQuantity(Edit9->text());
    if (r.check != QuantityCheck::Ok) {
        if (r.check == QuantityCheck::NotNumber) {
            MessageDlgTraduit(Lgn(0), Lgn(476), mtError, buttonSet({mbOK}), 0);
            setQuantityState(FieldState::Invalid);
            Edit9->setFocus();
        } else {
            // 0 or nothing: said when the field is left or the sale
            // validated, not at every key.
            setQuantityState(FieldState::Neutral);
            Label10->setText(QStringLiteral("0,00"));
        }
        return false;
    }
    // The field takes the checked text, and m_checkedQuantity follows, so this replacement is not
    // taken for a new change.
    Edit9->setText(r.text);
    m_checkedQuantity = r.text;
    setQuantityState(FieldState::Valid);
    return true;
}

// True only for an empty or zero quantity, which is reported and marked red. A text that is no
// number is left to the key check and to saleQuantity at validation.
bool TfrmVDir::refuseQuantity()
{
    const QuantityResult r = checkQuantity(Edit9->text());
    if (r.check != QuantityCheck::Empty && r.check != QuantityCheck::Zero)
        return false;
    notices::information(Lgn(302), Lgn(r.check == QuantityCheck::Empty ? 473 : 474), this);
    setQuantityState(FieldState::Invalid);
    Edit9->setFocus();
    return true;
}

void TfrmVDir::Edit1OnExit()
{
    // An empty field stays empty and stores "0"; a text that is no number keeps its text, turns
    // red and keeps the focus.
    const PriceExit r = priceExit(Edit1->text());
    if (!r.valid) {
        MessageDlgTraduit(Lgn(0), Lgn(476), mtError, buttonSet({mbOK}), 0);
        setPriceState(FieldState::Invalid);
        Edit1->setText(r.fieldText);
        Edit1->setFocus();
        return;
    }
    Edit1->setText(r.fieldText);
    setPriceState(FieldState::Neutral);
    // Only a valid price is remembered for the next opening.
    store(option::InfoPrix, r.stored);
}

// True only when a total could be shown. An empty or zero price is reported every time; an
// unreadable one only when validating.
bool TfrmVDir::MakeCalc(bool validating)
{
    const TotalResult r = computeTotal(Edit1->text(), Edit9->text());
    switch (r.check) {
    case TotalCheck::Ok:
        Label10->setText(r.text);
        return true;
    case TotalCheck::PriceEmpty:
    case TotalCheck::PriceZero:
        notices::information(Lgn(302), Lgn(r.check == TotalCheck::PriceEmpty ? 477 : 478), this);
        Edit1->setFocus();
        return false;
    case TotalCheck::Unreadable:
        // While typing the quantity, a price being typed is no error yet.
        if (validating) {
            MessageDlgTraduit(Lgn(0), Lgn(476), mtError, buttonSet({mbOK}), 0);
            Edit1->setFocus();
        }
        return false;
    }
    return false;
}

// --- Validation and sale -------------------------------------------------------

Buyer TfrmVDir::buyer() const
{
    // Brace order follows Buyer: nom, prenom, adres1, adres2, cp, ville, tel. Edit4, the third
    // field on screen, therefore goes last, into tel.
    return {Edit2->text(), Edit3->text(), Edit5->text(), Edit6->text(),
            Edit7->text(), Edit8->text(), Edit4->text()};
}

SaleTexts TfrmVDir::saleTexts() const
{
    SaleTexts t;
    t.write = RadioButton9->isChecked();
    t.infA = Memo1->text();
    t.infB = Memo2->text();
    // Coupons belong to lotto cards only.
    t.coupons = CheckBox2->isChecked() && gameKind() == GameKind::Lotto;
    if (t.coupons) {
        t.couponA = Memo3->text();
        t.couponB = Memo4->text();
    }
    return t;
}

void TfrmVDir::Button1Click()
{
    // Checks run in this order, each stopping the sale and moving focus: quantity empty or zero,
    // buyer name when required, total when prices are in use, then a whole number.
    if (refuseQuantity())
        return;
    if (RadioButton1->isChecked() && Edit2->text().trimmed().isEmpty()) {
        notices::information(Lgn(302), Lgn(475), this);
        Edit2->setFocus();
        return;
    }
    if (RadioButton3->isChecked() && !MakeCalc(true))
        return;
    const std::optional<int> quantity = saleQuantity(Edit9->text());
    if (!quantity) {
        // A pasted text that no key release checked.
        notices::error(Lgn(0),
                       frEn(QStringLiteral("'%1' n'est pas un nombre entier valide."),
                            QStringLiteral("'%1' is not a valid whole number."))
                           .arg(Edit9->text().trimmed()),
                       this);
        setQuantityState(FieldState::Invalid);
        Edit9->setFocus();
        return;
    }
    ValidCrDir(*quantity);
}

void TfrmVDir::ValidCrDir(int quantity)
{
    // An empty game is reported as missing without opening any file; otherwise sellCards writes
    // all the cards or none, except when a write fails partway.
    nomf = gameFilePath(chosenGame());
    const QString game = chosenGame();
    const SaleOutcome outcome = game.isEmpty() ? SaleOutcome{SaleStatus::GameMissing, {}, 0, 0, {}}
                                               : sellCards(nomf, quantity, buyer(), saleTexts());
    reportSale(outcome, quantity);
    // A refused sale keeps everything typed, to be corrected and sent again.
    if (outcome.status != SaleStatus::Sold)
        return;
    // Cards are printed after a complete sale only, and not at all in Never mode.
    if (printMode() != PrintMode::Never)
        Impression(outcome.sold);
    // The coupon lines name this buyer: the next buyer starts without them.
    Memo3->clear();
    Memo4->clear();
    Nettoyage();
}

void TfrmVDir::reportSale(const SaleOutcome &outcome, int quantity)
{
    // Each outcome gets its own message. Read failures and opening failures say no card was sold;
    // a write failure gives the count sold out of the quantity asked, say 2 of 5.
    switch (outcome.status) {
    case SaleStatus::Sold:
        notices::information(Lgn(302), Lgn(471), this);
        break;
    case SaleStatus::GameMissing:
        notices::information(Lgn(302), joinLines(313, 312), this);
        break;
    case SaleStatus::NoKind:
        notices::shortNotice(Lgn(470), this);
        break;
    case SaleStatus::NotEnough:
        // notEnoughText builds its message from the record count, header included.
        MessageDlgTraduit(Lgn(0), notEnoughText(outcome.records), mtInformation, buttonSet({mbOK}),
                          0);
        break;
    case SaleStatus::OpenFailed:
    case SaleStatus::Unreadable:
        notices::error(Lgn(0),
                       frEn(QStringLiteral("Le fichier du jeu n'a pas pu être lu. Aucune carte "
                                           "n'a été vendue.\n%1"),
                            QStringLiteral("The game file could not be read. No card was "
                                           "sold.\n%1"))
                           .arg(outcome.error),
                       this);
        break;
    case SaleStatus::WriteFailed:
        notices::error(Lgn(0),
                       frEn(QStringLiteral("La vente s'est arrêtée sur une erreur : %1 carte(s) "
                                           "vendue(s) sur %2.\n%3\nLes cartes vendues restent en "
                                           "jeu ; les autres restent en vente."),
                            QStringLiteral("The sale stopped on an error: %1 card(s) sold out "
                                           "of %2.\n%3\nThe cards sold stay in play; the others "
                                           "stay on sale."))
                           .arg(outcome.sold.size())
                           .arg(quantity)
                           .arg(outcome.error),
                       this);
        break;
    }
}

// --- Printing ----------------------------------------------------------------

void TfrmVDir::Impression(const QStringList &RensSL)
{
    // The file is checked again because the cards are read back from it for printing.
    const QString game = chosenGame();
    nomf = game.isEmpty() ? QString() : gameFilePath(game);
    if (nomf.isEmpty() || !QFileInfo(nomf).isFile()) {
        notices::information(Lgn(302), joinLines(313, 312), this);
        return;
    }

    const PrintMode mode = printMode();
    bool preview = true;
    switch (mode) {
    // In Ask mode, answering anything but Yes to question 472 leaves the sold cards unprinted.
    case PrintMode::Ask:
        if (MessageDlgTraduit(Lgn(0), Lgn(472), mtCustom, buttonSet({mbYes, mbNo}), 0) != mrYes)
            return;
        break;
    case PrintMode::Preview:
        break;
    case PrintMode::Direct:
        preview = false;
        break;
    case PrintMode::Never:
        select(RadioButton7);
        return;
    }

    GameFile file(nomf);
    if (!file.open(GameFile::Mode::Read)) {
        notices::error(Lgn(0),
                       frEn(QStringLiteral("Les cartes vendues n'ont pas pu être relues pour "
                                           "l'impression ; elles restent vendues.\n%1"),
                            QStringLiteral("The cards sold could not be read back for printing; "
                                           "they stay sold.\n%1"))
                           .arg(file.errorString()),
                       this);
        return;
    }
    QStringList lines;
    // RechercheImp gives one print line per number it finds. Numbers it gives nothing for are
    // skipped, so the print can hold fewer cards than were sold.
    for (const QString &number : RensSL)
        if (const std::optional<QString> line = RechercheImp(file, number))
            lines << *line;
    file.close();

    // printPlan picks the painter from the kind, the style choice, the personal model and the
    // predefined entry.
    const PrintPlan plan = printPlan(gameKind(), RbtStylePerso->isChecked(),
                                     CbxStylePerso->currentText(), CbxStylePreDef->currentIndex());
    // No barcode: the print window's barcode fields stay empty.
    auto form = std::make_unique<TMainForm>(this);
    QString error;
    if (!paint(form->engine(), plan, gameKind(), lines, &error)) {
        notices::error(Lgn(0),
                       frEn(QStringLiteral("L'impression n'a pas pu être préparée ; les cartes "
                                           "restent vendues.\n%1"),
                            QStringLiteral("The print could not be prepared; the cards stay "
                                           "sold.\n%1"))
                           .arg(error),
                       this);
        return;
    }
    // Only direct printing needs an installed printer; without one the preview opens instead.
    if (!preview && !PrinterSetup::current().printerInstalled()) {
        // Printing nothing after a completed sale would lose the cards'
        // paper: the preview can still make a PDF of them.
        notices::information(Lgn(302), noPrinterText(), this);
        preview = true;
    }
    if (preview)
        showPrintWindow(*form);
    else
        printAtOnce(*form);
}
