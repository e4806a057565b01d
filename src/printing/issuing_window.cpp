/*
 * Runs the modal card-issuing dialog: the user picks a game, a quantity, card and coupon texts, a
 * custom model or a predefined style and a barcode corner. Validating checks the request, marks
 * the cards issued and then offers to print them. The game choice drives the rest:
 * CbxNomTirageChange sets m_kind from the game type, presets texts and limits, and refills and
 * selects models, which set the text fields and coupon box through CbxStylPersoChange. m_filling
 * keeps list signals quiet while the code changes the lists, m_prepared limits the reset to one
 * per opening, and m_missingCodesTold carries the barcode warning given before issuing over to
 * printing.
 */
#include "printing/issuing_window.h"

#include "games/game_header.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/barcode_room.h"
#include "printing/card_print_line.h"
#include "printing/model_renderer.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "printing/print_window.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"
#include "shell/message_dialog.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace issuing;

namespace {

// Seventy identical sample lines make the custom-style preview; the predefined preview uses four.
constexpr int kSampleLines = 70;

// Each call builds a new list from cardprint::sampleLine, so the lists held by the dialog can be
// renewed at any time.
QStringList samples(GameKind kind)
{
    QStringList out;
    for (int i = 0; i < kSampleLines; ++i)
        out << cardprint::sampleLine(kind);
    return out;
}

// Every button of the dialog is made here, so none of them can become the default button.
QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Enter in a field must never issue cards by surprise.
    b->setAutoDefault(false);
    return b;
}

// A line of dashes between blank lines, used to separate the sections of the help texts.
QString rule()
{
    return QStringLiteral("\n--------------------------------------------------\n");
}

// Cards stay issued when their print fails: where they can be printed again.
QString reprintHint()
{
    return frEn(QStringLiteral("Les cartes émises peuvent être réimprimées depuis la réédition "
                               "des cartes."),
                QStringLiteral("The issued cards can be printed again from the reprint window."));
}

// An empty games folder setting counts as missing, as does a path that is not a directory.
bool gamesFolderExists()
{
    const QString folder = gamesFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

} // namespace

// One opener shared by every instance of the dialog and set from outside; while it is empty the
// custom-styles button only refreshes the model list.
std::function<void(QWidget *parent)> &TfrmCreaCar::layoutDesignerOpener()
{
    static std::function<void(QWidget *)> opener;
    return opener;
}

TfrmCreaCar::TfrmCreaCar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCreaCar"));
    setModal(true);
    setWindowTitle(QStringLiteral("Création de cartons"));

    // Game and barcodes.
    auto *gameBox = new QGroupBox(this);
    auto *gameLabel = new QLabel(
        frEn(QStringLiteral("Nom du tirage > "), QStringLiteral("Game Name > ")), gameBox);
    CbxNomTirage = new QComboBox(gameBox);
    CbxNomTirage->setMinimumContentsLength(30);
    gameLabel->setBuddy(CbxNomTirage);
    CbxCodeBarre = new QComboBox(gameBox);
    // Entry 0 stands for no barcode: chosenCorner ignores any index below 1.
    CbxCodeBarre->addItems(barcodeEntries());
    InfCb = button(QStringLiteral("?"), gameBox);
    InfCb->setToolTip(QStringLiteral("Aide Code - Barre"));
    // Never shown: it holds the type read for the chosen game, from which CbxNomTirageChange
    // decides the game kind.
    LblTp = new QLabel(gameBox);
    LblTp->hide();
    auto *gameLayout = new QGridLayout(gameBox);
    gameLayout->addWidget(gameLabel, 0, 0);
    gameLayout->addWidget(CbxNomTirage, 0, 1, 1, 2);
    gameLayout->addWidget(CbxCodeBarre, 1, 1);
    gameLayout->addWidget(InfCb, 1, 2);

    // Quantity.
    auto *quantityBox = new QGroupBox(this);
    Lbl1 = new QLabel(QStringLiteral("Indiquer le nombre de cartons à créer"), quantityBox);
    Label1 = new QLabel(QStringLiteral("Créer / Imprimer"), quantityBox);
    EdtNbCart = new QLineEdit(quantityBox);
    // Length is limited here, characters are filtered in eventFilter and the value is checked in
    // EdtNbCartExit.
    EdtNbCart->setMaxLength(kQuantityLimit);
    EdtNbCart->setMaximumWidth(70);
    Label1->setBuddy(EdtNbCart);
    Label2 = new QLabel(QStringLiteral("cartons de jeu pour ce tirage."), quantityBox);
    BtnValiderHautLk = button(QStringLiteral("Valider"), quantityBox);
    BtnValiderHautLk->setFlat(true);
    auto *quantityLayout = new QGridLayout(quantityBox);
    quantityLayout->addWidget(Lbl1, 0, 0, 1, 4);
    quantityLayout->addWidget(Label1, 1, 0);
    quantityLayout->addWidget(EdtNbCart, 1, 1);
    quantityLayout->addWidget(Label2, 1, 2);
    quantityLayout->addWidget(BtnValiderHautLk, 1, 3);

    // Texts.
    auto *textBox = new QGroupBox(this);
    Lbl2 = new QLabel(QStringLiteral("Textes sur les cartes "), textBox);
    EdtTxtCmtHaut = new QLineEdit(textBox);
    EdtTxtCmtBas = new QLineEdit(textBox);
    Lbl2->setBuddy(EdtTxtCmtHaut);
    BtnInfoDiese = button(QStringLiteral("I #"), textBox);
    BtnInfoDiese->setToolTip(QStringLiteral("Utilisation du symbole dièse (infos)"));
    BtnEffacerCmt = button(QStringLiteral("effacer"), textBox);
    Lbl3 = new QLabel(QStringLiteral("Textes sur les coupons"), textBox);
    EdtCpnHaut = new QLineEdit(textBox);
    EdtCpnBas = new QLineEdit(textBox);
    Lbl3->setBuddy(EdtCpnHaut);
    ChkCpn = new QCheckBox(QStringLiteral("Coupons"), textBox);
    BtnEffacerCpn = button(QStringLiteral("effacer"), textBox);
    auto *textLayout = new QGridLayout(textBox);
    textLayout->addWidget(Lbl2, 0, 0);
    textLayout->addWidget(BtnInfoDiese, 0, 2);
    textLayout->addWidget(EdtTxtCmtHaut, 1, 0, 1, 2);
    textLayout->addWidget(BtnEffacerCmt, 1, 2);
    textLayout->addWidget(EdtTxtCmtBas, 2, 0, 1, 2);
    textLayout->addWidget(Lbl3, 3, 0);
    textLayout->addWidget(ChkCpn, 3, 1);
    textLayout->addWidget(EdtCpnHaut, 4, 0, 1, 2);
    textLayout->addWidget(BtnEffacerCpn, 4, 2);
    textLayout->addWidget(EdtCpnBas, 5, 0, 1, 2);
    textLayout->setColumnStretch(0, 1);

    // Styles.
    auto *styleBox = new QGroupBox(this);
    RbtStylPers = new QRadioButton(QStringLiteral("Styles\nPersonnalisés"), styleBox);
    CbxStylPerso = new QComboBox(styleBox);
    CbxStylPerso->setMinimumContentsLength(30);
    InfosTextes = button(QStringLiteral("i"), styleBox);
    BtnCrCartApercuStyle = button(QStringLiteral("Aperçu"), styleBox);
    BtnCrCartStyleNouveau = button(QStringLiteral("Styles Personnalisés"), styleBox);
    BtnCrCartStyleNouveau->setToolTip(QStringLiteral("Créez de nouveau styles de cartes..."));
    RbtPreDef = new QRadioButton(QStringLiteral("Styles\nPré-Définis"), styleBox);
    CbxStylePreDef = new QComboBox(styleBox);
    // Entry 0 is the no-style caption; entries 1 to 60 follow predefinedStyle's numbering.
    CbxStylePreDef->addItems(predefinedStyleCaptions());
    BtnAide = button(QStringLiteral("?"), styleBox);
    BtnApercPreDef = button(frEn(QStringLiteral("Aperçu"), QStringLiteral("Preview")), styleBox);
    auto *styleLayout = new QGridLayout(styleBox);
    styleLayout->addWidget(RbtStylPers, 0, 0);
    styleLayout->addWidget(CbxStylPerso, 0, 1);
    styleLayout->addWidget(InfosTextes, 0, 2);
    styleLayout->addWidget(BtnCrCartApercuStyle, 0, 3);
    styleLayout->addWidget(BtnCrCartStyleNouveau, 1, 1);
    styleLayout->addWidget(RbtPreDef, 2, 0);
    styleLayout->addWidget(CbxStylePreDef, 2, 1);
    styleLayout->addWidget(BtnAide, 2, 2);
    styleLayout->addWidget(BtnApercPreDef, 2, 3);
    styleLayout->setColumnStretch(1, 1);

    for (QPushButton *small : {InfCb, BtnInfoDiese, InfosTextes, BtnAide})
        small->setMaximumWidth(48);

    BtnValider = button(QStringLiteral(" -  VALIDER  -"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gameBox);
    layout->addWidget(quantityBox);
    layout->addWidget(textBox);
    layout->addWidget(styleBox);
    layout->addWidget(BtnValider, 0, Qt::AlignRight);
    // A dialog of fixed size: the window manager hangs no resize handle
    // under it, and the size follows the texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The lists are picked from, never typed into.
    for (QComboBox *list : {CbxNomTirage, CbxCodeBarre, CbxStylPerso, CbxStylePreDef})
        list->installEventFilter(this);
    // The quantity field is filtered too: Enter moves the focus on and refused characters are
    // dropped.
    EdtNbCart->installEventFilter(this);

    // Selections the code makes itself run under m_filling and call the handler directly, so the
    // signal does not run it a second time.
    connect(CbxNomTirage, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            CbxNomTirageChange();
    });
    // A model picked by the user can change the texts and so the room for a barcode; models set
    // under m_filling are not checked.
    connect(CbxStylPerso, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) {
            CbxStylPersoChange();
            checkBarcodeRoom();
        }
    });
    // A corner the layout leaves no room at is told before any card is issued.
    connect(CbxCodeBarre, &QComboBox::activated, this, [this] { checkBarcodeRoom(); });
    connect(CbxStylePreDef, &QComboBox::activated, this, [this] { checkBarcodeRoom(); });
    connect(ChkCpn, &QCheckBox::clicked, this, [this] { ChkCpnClick(); });
    connect(RbtPreDef, &QRadioButton::clicked, this, [this] { RbtPreDefClick(); });
    connect(RbtStylPers, &QRadioButton::clicked, this, [this] { RbtStylPersClick(); });
    // Leaving the field, by a click elsewhere or by Enter through eventFilter, runs the quantity
    // check.
    connect(EdtNbCart, &QLineEdit::editingFinished, this, [this] { EdtNbCartExit(); });
    // Both validate buttons run the same issuing.
    connect(BtnValider, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BtnValiderHautLk, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The texts cleared are typed again from their first line.
    connect(BtnEffacerCmt, &QPushButton::clicked, this, [this] {
        KeyboardBack back(EdtTxtCmtHaut);
        EdtTxtCmtHaut->clear();
        EdtTxtCmtBas->clear();
    });
    connect(BtnEffacerCpn, &QPushButton::clicked, this, [this] {
        KeyboardBack back(EdtCpnHaut);
        EdtCpnHaut->clear();
        EdtCpnBas->clear();
    });
    connect(BtnCrCartApercuStyle, &QPushButton::clicked, this,
            [this] { BtnCrCartApercuStyleClick(); });
    connect(BtnApercPreDef, &QPushButton::clicked, this, [this] { BtnApercPreDefClick(); });
    connect(BtnCrCartStyleNouveau, &QPushButton::clicked, this,
            [this] { BtnCrCartStyleNouveauClick(); });
    connect(BtnInfoDiese, &QPushButton::clicked, this, [this] { BtnInfoDieseClick(); });
    connect(BtnAide, &QPushButton::clicked, this, [this] { BtnAideClick(); });
    connect(InfCb, &QPushButton::clicked, this, [this] { InfCbClick(); });
    connect(InfosTextes, &QPushButton::clicked, this, [this] { InfosTextesClick(); });

    // Shows the prepared print window modally; Impression and the custom-style preview go through
    // this member instead of calling the form.
    showPrintWindow = [](TMainForm &form) { form.ShowModal(); };
    // Filled here, again at each opening and after each custom preview.
    TSLFICT_LT = samples(GameKind::Lotto);
    TSLFICT_BNG = samples(GameKind::Bingo);
    // The dialog starts on custom models, so the predefined list is disabled to match.
    RbtStylPers->setChecked(true);
    CbxStylePreDef->setEnabled(false);
}

TfrmCreaCar::~TfrmCreaCar()
{
    // The dialog's own destructor hides it, and the quantity field then loses
    // the keyboard: its check must not run on a window already half gone.
    EdtNbCart->disconnect(this);
}

void TfrmCreaCar::MajCaptionNv()
{
    // Radio button captions may hold carriage returns, turned into line breaks for their two-line
    // texts.
    const auto lines = [](QRadioButton *b) {
        return [b](const QString &t) { b->setText(QString(t).replace(u'\r', u'\n')); };
    };
    CaptionRoutine()
        .add(523, BtnCrCartApercuStyle)
        .add(524, BtnCrCartStyleNouveau)
        .add(525, BtnAide)
        .add(526, lines(RbtPreDef))
        .add(527, lines(RbtStylPers))
        .add(529, InfCb)
        .add(530, Lbl1)
        .add(531, Label1)
        .add(532, Label2)
        .add(533, BtnEffacerCmt)
        .add(534, BtnEffacerCpn)
        .add(535, Lbl2)
        .add(536, Lbl3)
        .add(537, BtnInfoDiese)
        .add(538, ChkCpn)
        .add(539, BtnValiderHautLk)
        .add(541, BtnValider)
        .apply();
    // Only messages with text replace a caption, so an empty message leaves the current one.
    const auto set = [](auto *w, int message) {
        const QString t = Lgn(message);
        if (!t.isEmpty())
            w->setText(t);
    };
    if (!Lgn(54).isEmpty())
        setWindowTitle(Lgn(54));
    set(Lbl1, 46);
    set(Label1, 47);
    set(Label2, 48);
    set(BtnEffacerCmt, 50);
    set(BtnEffacerCpn, 50);
    // The barcode and style lists follow the language.
    const int barcode = CbxCodeBarre->currentIndex();
    CbxCodeBarre->clear();
    CbxCodeBarre->addItems(barcodeEntries());
    CbxCodeBarre->setCurrentIndex(qMax(0, barcode));
    const int style = CbxStylePreDef->currentIndex();
    CbxStylePreDef->clear();
    CbxStylePreDef->addItems(predefinedStyleCaptions());
    CbxStylePreDef->setCurrentIndex(qMax(0, style));
}

void TfrmCreaCar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restored from minimised (a preview minimises the whole program): what
    // the user typed stays.
    if (event->spontaneous() || m_prepared)
        return;
    m_prepared = true;
    LblTp->clear();
    // Fresh samples for this opening, before initialFrm fills the lists.
    TSLFICT_LT = samples(GameKind::Lotto);
    TSLFICT_BNG = samples(GameKind::Bingo);
    MajCaptionNv();
    initialFrm();
    // The focus starts on the quantity.
    EdtNbCart->setFocus();
}

void TfrmCreaCar::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Closed, not minimised: the next showing starts afresh.
    if (!event->spontaneous())
        m_prepared = false;
}

bool TfrmCreaCar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter moves the focus on instead of reaching the dialog, and leaving the field then runs
    // EdtNbCartExit.
    if (watched == EdtNbCart) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        const QString typed = key->text();
        // Only single printable characters are judged; Backspace, arrows and other keys without
        // printable text pass.
        if (typed.size() == 1 && typed.at(0).isPrint() && !acceptQuantityKey(typed.at(0)))
            return true;
        // false lets the field itself handle the key.
        return false;
    }
    // Lists: typed characters are dropped; the keys that move through the
    // list still work.
    const QString typed = key->text();
    // Space is let through so a list can still be opened from the keyboard.
    if (!typed.isEmpty() && typed.at(0).isPrint() && key->key() != Qt::Key_Space)
        return true;
    return QDialog::eventFilter(watched, event);
}

QString TfrmCreaCar::chosenGame() const
{
    // Empty when nothing is selected, as after the list was cleared.
    return CbxNomTirage->currentIndex() >= 0 ? CbxNomTirage->currentText() : QString();
}

issuing::IssueTexts TfrmCreaCar::texts() const
{
    return {EdtTxtCmtHaut->text(), EdtTxtCmtBas->text(), EdtCpnHaut->text(), EdtCpnBas->text()};
}

bool TfrmCreaCar::CtrleCbxVide() const
{
    // True when no game is listed.
    return CbxNomTirage->count() == 0;
}

void TfrmCreaCar::initialFrm()
{
    EdtNbCart->clear();
    EdtTxtCmtHaut->clear();
    EdtTxtCmtBas->clear();
    EdtCpnHaut->clear();
    EdtCpnBas->clear();
    // The barcode list is shown only when barcodes are switched on; RbtPreDefClick may hide it
    // again for lotto.
    const bool barcodes = sharedValues().Utils_Code_Barre_YN == QLatin1String("Y");
    CbxCodeBarre->setVisible(barcodes);
    InfCb->setVisible(barcodes);

    fillModelList();
    // The game list is cleared under m_filling; the handler is called once explicitly at the end
    // instead.
    m_filling = true;
    CbxNomTirage->clear();
    m_filling = false;

    if (!gamesFolderExists()) {
        notices::box(Lgn(302), Lgn(313) + u'\n' + Lgn(312), NoticeIcon::Information, Ok, NoButton,
                     this);
    } else {
        bool ok = false;
        // The registry value ClicLB gives chooseGame its preferred selection; a value that does
        // not parse falls back to 0.
        int clicLB = LectureRegistreTexte(QStringLiteral("ClicLB")).trimmed().toInt(&ok);
        if (!ok)
            clicLB = 0;
        const GameChoice choice =
            chooseGame(CreationListeCarteCbxALL(), CreationListeCarteCbxAut(), clicLB);
        m_filling = true;
        CbxNomTirage->addItems(choice.games);
        CbxNomTirage->setCurrentIndex(choice.selected);
        m_filling = false;
    }
    // Runs whatever the folder check found, so the kind, texts and models always match the current
    // game, even when there is none.
    CbxNomTirageChange();
}

void TfrmCreaCar::CbxNomTirageChange()
{
    EdtNbCart->clear();
    const QString game = chosenGame();
    // Without a game no type is read, and the empty type falls into the lotto branch below.
    LblTp->setText(game.isEmpty() ? QString() : RechercheTypeTir(game));
    // Only the type "US" is bingo; any other text, empty included, is lotto.
    m_kind = LblTp->text() == QLatin1String("US") ? GameKind::Bingo : GameKind::Lotto;
    const IssueTexts preset = presetTexts(m_kind);
    EdtCpnHaut->setText(preset.upperCoupon);
    EdtCpnBas->setText(preset.lowerCoupon);
    EdtTxtCmtHaut->setText(preset.upperCard);
    EdtTxtCmtBas->setText(preset.lowerCard);
    // The capacity text is kept for Button1Click's check and for the not-enough message.
    Capacite = game.isEmpty() ? QString() : readCapacity(gameFilePath(game));

    // Card text limits depend on the kind; both coupon texts share one limit.
    EdtTxtCmtHaut->setMaxLength(cardTextLimit(m_kind));
    EdtTxtCmtBas->setMaxLength(cardTextLimit(m_kind));
    EdtCpnHaut->setMaxLength(kCouponTextLimit);
    EdtCpnBas->setMaxLength(kCouponTextLimit);
    EdtCpnHaut->setEnabled(true);
    EdtCpnBas->setEnabled(true);
    BtnEffacerCpn->setEnabled(true);

    fillModelList();
    // Collects the model names to find the last one with the kind's base name; without one the
    // first model is selected.
    QStringList models;
    for (int i = 0; i < CbxStylPerso->count(); ++i)
        models << CbxStylPerso->itemText(i);
    const int base = lastIndexOfName(models, baseModelName(m_kind));
    selectModel(base >= 0 ? base : 0);
    // Turning the custom radio button back on undoes a predefined choice left from the previous
    // game.
    RbtStylPers->setChecked(true);
    RbtStylPersClick();
}

void TfrmCreaCar::fillModelList()
{
    // Refilled under m_filling, so the list's signal neither reruns CbxStylPersoChange nor warns
    // about barcode room; the handler is then called once for the first model.
    m_filling = true;
    CbxStylPerso->clear();
    CbxStylPerso->addItems(issuing::CreationListeCbxPresentation(m_kind));
    if (CbxStylPerso->count() > 0)
        CbxStylPerso->setCurrentIndex(0);
    m_filling = false;
    CbxStylPersoChange();
}

void TfrmCreaCar::selectModel(int index)
{
    // The same pattern as fillModelList, for one selection.
    m_filling = true;
    CbxStylPerso->setCurrentIndex(index);
    m_filling = false;
    CbxStylPersoChange();
}

void TfrmCreaCar::presetCardTexts()
{
    // Overwrites any card texts typed so far with the kind's presets.
    const IssueTexts preset = presetTexts(m_kind);
    EdtTxtCmtHaut->setText(preset.upperCard);
    EdtTxtCmtBas->setText(preset.lowerCard);
}

void TfrmCreaCar::CbxStylPersoChange()
{
    CbxStylPerso->setEnabled(true);
    RbtStylPers->setEnabled(true);
    RbtPreDef->setEnabled(true);
    // Choosing a model also switches back to custom styles.
    if (!RbtStylPers->isChecked()) {
        RbtStylPers->setChecked(true);
        RbtStylPersClick();
    }
    const ModelFamily family = modelFamily(CbxStylPerso->currentText());
    // A NoCardTexts model clears and disables the card text fields; any other family gets the
    // preset texts again, so texts typed before a model change are replaced.
    const bool cardTexts = family != ModelFamily::NoCardTexts;
    if (cardTexts)
        presetCardTexts();
    else {
        EdtTxtCmtHaut->clear();
        EdtTxtCmtBas->clear();
    }
    EdtTxtCmtHaut->setEnabled(cardTexts);
    EdtTxtCmtBas->setEnabled(cardTexts);
    // The coupon box is offered only for the Plain and Coupon families, and its tick shows which
    // of the two the model is.
    const bool builtin = family == ModelFamily::Plain || family == ModelFamily::Coupon;
    ChkCpn->setEnabled(builtin);
    ChkCpn->setChecked(family == ModelFamily::Coupon);
}

void TfrmCreaCar::ChkCpnClick()
{
    // The partner is the variant of the current model that matches the box's new state.
    const QString name = couponPartner(CbxStylPerso->currentText(), m_kind, ChkCpn->isChecked());
    QStringList models;
    for (int i = 0; i < CbxStylPerso->count(); ++i)
        models << CbxStylPerso->itemText(i);
    const int at = lastIndexOfName(models, name);
    // Without a partner the current model is selected again, and CbxStylPersoChange sets the box
    // back to the model's family, so the click is undone.
    selectModel(at >= 0 ? at : CbxStylPerso->currentIndex());
}

void TfrmCreaCar::RbtPreDefClick()
{
    // For lotto the barcode list is set to no barcode and hidden, which chosenCorner also reads as
    // no barcode; for bingo it stays as it was.
    if (m_kind == GameKind::Lotto) {
        // The predefined lotto styles carry no barcode.
        CbxCodeBarre->setCurrentIndex(0);
        CbxCodeBarre->hide();
        InfCb->hide();
    }
    // Makes sure some predefined entry is selected.
    if (CbxStylePreDef->currentIndex() < 0)
        CbxStylePreDef->setCurrentIndex(0);
    CbxStylPerso->setEnabled(false);
    CbxStylePreDef->setEnabled(true);
}

void TfrmCreaCar::RbtStylPersClick()
{
    // For lotto the predefined list goes back to its no-style entry, and the barcode list
    // reappears if the setting allows it.
    if (m_kind == GameKind::Lotto) {
        CbxStylePreDef->setCurrentIndex(0);
        const bool barcodes = sharedValues().Utils_Code_Barre_YN == QLatin1String("Y");
        CbxCodeBarre->setVisible(barcodes);
        InfCb->setVisible(barcodes);
    }
    CbxStylPerso->setEnabled(true);
    CbxStylePreDef->setEnabled(false);
}

void TfrmCreaCar::EdtNbCartExit()
{
    if (quantityFieldValid(EdtNbCart->text()))
        return;
    // An invalid quantity is reported and cleared at once.
    MessageDlgTraduit(Lgn(0), Lgn(328), mtError, buttonSet({mbOK}), 0);
    EdtNbCart->clear();
}

void TfrmCreaCar::Button1Click()
{
    // The path, date and issued list are set afresh for each validation; m_missingCodesTold is
    // reset so an earlier warning cannot silence this print's.
    nomf = gameFilePath(chosenGame());
    LaDate = issueDateText();
    Imptp.clear();
    m_missingCodesTold = 0;
    // Every check and every question comes before the first card is marked.
    CardIssue issue(nomf);
    IssueOutcome outcome;
    {
        // The check runs with the dialog disabled; the questions of printableAsAsked come after
        // it, with the dialog usable again.
        DisabledWhileWorking busy(this);
        outcome = issue.check(Capacite, EdtNbCart->text());
    }
    if (outcome.status == IssueStatus::Issued) {
        // Refusing here leaves every card unissued, since marking comes afterwards.
        if (!printableAsAsked(outcome.quantity))
            return;
        DisabledWhileWorking busy(this);
        // The busy scope and the progress owner last only through marking.
        const ProgressOwner progressOwner(this);
        // mark replaces the outcome, and can end in MarkFailed with some cards already issued.
        outcome = issue.mark(texts(), m_kind, LaDate);
    }
    if (outcome.status != IssueStatus::Issued) {
        reportIssue(outcome);
        return;
    }
    // Imptp keeps the issued cards' entries for printing.
    Imptp = outcome.issued;
    const int answer = MessageDlgTraduit(Lgn(0), Lgn(325) + u'\n' + Lgn(326), mtCustom,
                                         buttonSet({mbYes, mbNo}), 0);
    // Printing reads the cards from the game file ("N"); the dialog closes whether or not the user
    // prints and whatever the print does.
    if (answer == mrYes)
        Impression(Imptp, QStringLiteral("N"));
    accept();
}

void TfrmCreaCar::reportIssue(const IssueOutcome &outcome)
{
    // Issued has nothing to report; each failure shows its own message, and the quantity cases
    // give the focus back to the quantity.
    switch (outcome.status) {
    case IssueStatus::Issued:
        break;
    case IssueStatus::BadCapacity:
        notices::box(Lgn(319), Lgn(318) + u'\n' + Lgn(312), NoticeIcon::Error, Ok, NoButton, this);
        break;
    case IssueStatus::GameMissing:
        notices::box(Lgn(302), Lgn(313) + u'\n' + Lgn(312), NoticeIcon::Information, Ok, NoButton,
                     this);
        break;
    case IssueStatus::QuantityEmpty:
        notices::box(Lgn(302), Lgn(320), NoticeIcon::Information, Ok, NoButton, this);
        EdtNbCart->setFocus();
        break;
    case IssueStatus::QuantityInvalid:
        MessageDlgTraduit(Lgn(0), Lgn(328), mtError, buttonSet({mbOK}), 0);
        EdtNbCart->setFocus();
        break;
    case IssueStatus::Unreadable:
        notices::box(Lgn(302), notices::withReason(Lgn(321), outcome.error), NoticeIcon::Error, Ok,
                     NoButton, this);
        break;
    case IssueStatus::NotEnough:
        MessageDlgTraduit(Lgn(0), Lgn(322) + Capacite.trimmed() + Lgn(323) + u'\r' + Lgn(324),
                          mtInformation, buttonSet({mbOK}), 0);
        break;
    // Marking stopped part-way: the message gives how many cards were issued out of the quantity
    // typed, the error, and where to reprint.
    case IssueStatus::MarkFailed:
        notices::box(Lgn(302),
                     frEn(QStringLiteral("L'émission s'est arrêtée sur une erreur : %1 carte(s) "
                                         "émise(s) sur %2.\n%3\n"),
                          QStringLiteral("Issuing stopped on an error: %1 card(s) issued out "
                                         "of %2.\n%3\n"))
                             .arg(outcome.issued.size())
                             .arg(EdtNbCart->text().trimmed(), outcome.error)
                         + reprintHint(),
                     NoticeIcon::Error, Ok, NoButton, this);
        break;
    }
}

PrintPlan TfrmCreaCar::chosenPlan() const
{
    return printPlan(m_kind, RbtStylPers->isChecked(), CbxStylPerso->currentText(),
                     CbxStylePreDef->currentIndex(), texts());
}

QString TfrmCreaCar::chosenCorner() const
{
    // No corner when barcodes are switched off, when the list is hidden (predefined lotto styles)
    // or when entry 0, no barcode, is chosen.
    if (sharedValues().Utils_Code_Barre_YN != QLatin1String("Y") || CbxCodeBarre->isHidden()
        || CbxCodeBarre->currentIndex() < 1)
        return {};
    return barcodeCorner(CbxCodeBarre->currentIndex());
}

bool TfrmCreaCar::checkBarcodeRoom()
{
    const QString corner = chosenCorner();
    // The list signals ignore the result; it serves only as a warning before any card is issued.
    if (corner.isEmpty() || barcodeRoomAtCorner(chosenPlan(), m_kind, texts(), corner))
        return true;
    notices::box(Lgn(302), noBarcodeRoomText(), NoticeIcon::Warning, Ok, NoButton, this);
    return false;
}

bool TfrmCreaCar::printableAsAsked(int quantity)
{
    const PrintPlan plan = chosenPlan();
    // A plan that cannot print stops everything before issuing, and the message says so.
    if (const std::optional<QString> fault = printFault(plan)) {
        notices::box(Lgn(302),
                     *fault + u'\n'
                         + frEn(QStringLiteral("Aucune carte n'a été émise."),
                                QStringLiteral("No card was issued.")),
                     NoticeIcon::Error, Ok, NoButton, this);
        return false;
    }
    const QString corner = chosenCorner();
    if (corner.isEmpty())
        return true;
    int missing = 0;
    {
        DisabledWhileWorking busy(this);
        // Counted for the whole quantity about to be issued, with the dialog disabled while
        // counting.
        missing = codesWithoutRoom(plan, m_kind, texts(), corner, quantity);
    }
    if (missing == 0)
        return true;
    // Kept so that Impression stays quiet when the printed count matches the one the user accepted
    // here.
    m_missingCodesTold = missing;
    // The default answer is No: issuing goes on only after an explicit Yes.
    return notices::box(Lgn(302), missingCodesQuestion(missing, quantity), NoticeIcon::Question,
                        Yes | No, No, this)
           == Yes;
}

void TfrmCreaCar::Impression(const QStringList &RensSL, const QString &AperYN)
{
    const QString game = chosenGame();
    nomf = gameFilePath(game);
    // The game file must still exist, for previews too.
    if (game.isEmpty() || !QFileInfo::exists(nomf)) {
        notices::box(Lgn(302), Lgn(313) + u'\n' + Lgn(312), NoticeIcon::Information, Ok, NoButton,
                     this);
        return;
    }
    // The print form belongs to this call and is deleted when it returns, after the modal print
    // window has closed.
    auto form = std::make_unique<TMainForm>(this);
    if (sharedValues().Utils_Code_Barre_YN == QLatin1String("Y")) {
        QString codeError;
        form->engine().BC_POS = barcodeCorner(CbxCodeBarre->currentIndex());
        // Previews use the sample identifier; real prints use the game's identifier, and an error
        // from CreationEnregistrementCodeBarre stops the print.
        form->engine().BC_PREFIX_PPAL =
            AperYN != QLatin1String("N")
                ? QString::fromLatin1(kSampleBarcodeId)
                : CreationEnregistrementCodeBarre(game, nullptr, &codeError);
        // Cards printed with a code the disk does not hold would not scan
        // once the game gets another one.
        if (!codeError.isEmpty()) {
            notices::box(Lgn(302),
                         barcodeNotWrittenText(codeError) + u'\n'
                             + frEn(QStringLiteral("Aucune carte n'a été imprimée."),
                                    QStringLiteral("No card was printed."))
                             + u'\n' + reprintHint(),
                         NoticeIcon::Error, Ok, NoButton, this);
            return;
        }
    }
    const PrintPlan plan = printPlan(m_kind, RbtStylPers->isChecked(), CbxStylPerso->currentText(),
                                     CbxStylePreDef->currentIndex(), texts());
    // With "N", RensSL holds the issued cards' entries, whose print lines are read from the game
    // file; any other value means RensSL already holds print lines, like the samples.
    const bool fromGame = AperYN == QLatin1String("N");
    std::optional<QStringList> lines = RensSL;
    QString error;
    bool painted = false;
    {
        DisabledWhileWorking busy(this);
        // One gauge from the first card read to the last page painted.
        PhasedProgress progress(fromGame ? QList<int>{1, 9} : QList<int>{1});
        if (fromGame) {
            progress.beginPhase(readingCardsText());
            lines = printLinesOf(nomf, RensSL);
        }
        if (lines) {
            progress.beginPhase();
            painted = paint(form->engine(), plan, *lines, &error);
        }
    }
    // No lines means the game file could not be read.
    if (!lines) {
        notices::box(Lgn(302), Lgn(321), NoticeIcon::Error, Ok, NoButton, this);
        return;
    }
    if (!painted) {
        const QString reprint = fromGame ? u'\n' + reprintHint() : QString();
        // A paint that failed without an error text ends without a message.
        if (!error.isEmpty())
            notices::box(Lgn(302),
                         frEn(QStringLiteral("L'impression n'a pas pu être préparée.\n%1"),
                              QStringLiteral("The print could not be prepared.\n%1"))
                                 .arg(error)
                             + reprint,
                         NoticeIcon::Error, Ok, NoButton, this);
        return;
    }
    // The issued cards' missing codes were told before they were issued.
    if (!fromGame || form->engine().codesWithoutRoom() != m_missingCodesTold)
        tellMissingCodes(form->engine(), this);
    showPrintWindow(*form);
}

void TfrmCreaCar::BtnCrCartApercuStyleClick()
{
    auto form = std::make_unique<TMainForm>(this);
    // The preview takes the barcode list's corner as it stands, and always the sample identifier.
    form->engine().BC_POS = barcodeCorner(CbxCodeBarre->currentIndex());
    form->engine().BC_PREFIX_PPAL = QString::fromLatin1(kSampleBarcodeId);
    const IssueTexts t = texts();
    QString error;
    bool painted = false;
    {
        DisabledWhileWorking busy(this);
        // Paints the current custom model over the samples of the game's kind, with the trimmed
        // texts of the fields.
        painted = EnvoiInfosImpressionIM(form->engine(), CbxStylPerso->currentText(),
                                         m_kind == GameKind::Lotto ? TSLFICT_LT : TSLFICT_BNG,
                                         QString(), t.upperCard.trimmed(), t.lowerCard.trimmed(),
                                         t.upperCoupon.trimmed(), t.lowerCoupon.trimmed(),
                                         QStringLiteral("Y"), &error);
    }
    if (painted) {
        tellMissingCodes(form->engine(), this);
        showPrintWindow(*form);
    } else
        notices::box(Lgn(302), error, NoticeIcon::Error, Ok, NoButton, this);
    // The samples are rebuilt after each preview so the next one starts from fresh lists.
    TSLFICT_LT = samples(GameKind::Lotto);
    TSLFICT_BNG = samples(GameKind::Bingo);
}

void TfrmCreaCar::BtnApercPreDefClick()
{
    // The preview exists only for lotto games with a predefined style chosen; otherwise the click
    // does nothing.
    if (m_kind != GameKind::Lotto || !RbtPreDef->isChecked()
        || CbxStylePreDef->currentText().isEmpty())
        return;
    QStringList lines;
    for (int i = 0; i < 4; ++i)
        lines << cardprint::sampleLine(GameKind::Lotto);
    // Passed as print lines ("Y"), not card entries, so nothing is read from the game file.
    Impression(lines, QStringLiteral("Y"));
}

void TfrmCreaCar::BtnCrCartStyleNouveauClick()
{
    // Without an opener only the refresh below happens.
    if (layoutDesignerOpener())
        layoutDesignerOpener()(this);
    // New models appear at once, also after a failed designer.
    fillModelList();
}

// Every help text is shown in the same information box, in the current language.
void TfrmCreaCar::help(const QString &french, const QString &english)
{
    notices::box(Lgn(302), frEn(french, english), NoticeIcon::Information, Ok, NoButton, this);
}

void TfrmCreaCar::BtnInfoDieseClick()
{
    help(QStringLiteral("  -- UTILISATION DU SYMBOLE DIESE # -- ") + rule()
             + QStringLiteral("Utilisez le symbole # (dièse) pour avoir le numéro de la carte dans "
                              "votre texte.")
             + rule() + QStringLiteral("Exemple pour la carte N° 27 ") + u'\n'
             + QStringLiteral("Le texte: La carte # du jeu ...") + u'\n'
             + QStringLiteral("Donnera ce texte: La carte 27 du jeu ...") + rule()
             + QStringLiteral("Cliquez sur l'aperçu avec la loupe pour avoir une vue des cartes."),
         QStringLiteral("  -- USING THE HASH SYMBOL # -- ") + rule()
             + QStringLiteral("Use the symbol # (hash) to have the card's number in your text.")
             + rule() + QStringLiteral("Example for card No. 27 ") + u'\n'
             + QStringLiteral("The text: Card # of the game ...") + u'\n'
             + QStringLiteral("Will give this text: Card 27 of the game ...") + rule()
             + QStringLiteral("Click the preview with the magnifier to see the cards."));
}

void TfrmCreaCar::BtnAideClick()
{
    help(QStringLiteral("Les styles permettent d'imprimer les cartes d'une façon un peu plus "
                        "élaborée.\n\nConseil : créez un jeu de test pour essayer les styles "
                        "avant d'émettre les cartes de votre soirée.\n\nAttention : les polices "
                        "'GO LONG' et 'COLLEGE' n'ont pas de lettres accentuées ; avec elles, "
                        "écrivez vos textes en majuscules et sans accents."),
         QStringLiteral("Styles print the cards in a slightly more elaborate way.\n\nTip: create "
                        "a test game to try the styles before issuing the cards of your "
                        "evening.\n\nWarning: the fonts 'GO LONG' and 'COLLEGE' have no "
                        "accented letters; with them, write your texts in capitals without "
                        "accents."));
}

void TfrmCreaCar::InfCbClick()
{
    help(QStringLiteral("Un lecteur de codes barres USB (EAN-13) permet de mettre les cartes en "
                        "jeu avant le tirage et de les distribuer aux joueurs.\n\nLes codes "
                        "barres sont imprimés quand les cartes sont émises ou réimprimées.\n\n"
                        "Seuls les styles personnalisés peuvent contenir des codes barres (styles "
                        "à adapter si nécessaire)...\n\nLes 7 premiers des 12 chiffres "
                        "identifient le jeu, les 5 derniers la carte.\n\nLes codes barres peuvent "
                        "être désactivés dans les options de la fenêtre principale."),
         QStringLiteral("A USB barcode scanner (EAN-13) puts the cards in play before the draw "
                        "and distributes them to players.\n\nBarcodes are printed when cards are "
                        "issued or reprinted.\n\nOnly custom styles can hold barcodes (adapt the "
                        "styles if needed)...\n\nThe first 7 of the 12 digits identify the game, "
                        "the last 5 the card.\n\nBarcodes can be switched off in the main "
                        "window's options."));
}

void TfrmCreaCar::InfosTextesClick()
{
    help(QStringLiteral("  -- PERSONNALISATIONS ET TEXTES SUR LES CARTES / ÉDITIONS -- ") + rule()
             + QStringLiteral("Les textes mentionnés ici auront la priorité sur ceux des "
                              "personnalisations ... ")
             + rule()
             + QStringLiteral("Pour imprimer les textes propres à un modèle, videz ces zones avec "
                              "les boutons \"effacer\" ou passez par la réédition des cartes."),
         QStringLiteral("  -- CUSTOMISATIONS AND TEXTS ON THE CARDS / PRINTS -- ") + rule()
             + QStringLiteral("The texts given here take priority over those of the "
                              "customisations ... ")
             + rule()
             + QStringLiteral("To print a model's own texts, empty these fields with the "
                              "\"clear\" buttons or use the reprint window."));
}
