/*
 * Builds and runs the modal window where the cards of a manual lotto or bingo game are typed, with
 * one ManualCardProfile choosing the layout, the cell tags and the checks. When the window is
 * first shown, ActivationFrm reads the game's state and picks a mode. "N" lets the user type a
 * card number, then fill a free slot or rewrite a used one. "A" appends cards after the last
 * record and changes cards picked in the list. An empty mode leaves every field shut and every
 * button handler returns at once. Each write handler checks the cells, writes through the slot or
 * append writer, reloads the list and sends the keyboard to where the next card starts. Focus-out
 * events drive the checks of single cells and of the number, and every setting read or write first
 * flushes the queued texts.
 */
#include "games/manual_entry_window.h"

#include "games/game_file.h"
#include "games/game_header.h"
#include "games/game_list_hooks.h"
#include "games/manual_game_files.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"
#include "shell/message_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"
#include "shell/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringListModel>
#include <QVBoxLayout>

namespace manual_entry_window {
namespace {

// Shown in LblInfosCarte when the number box is empty or holds a number outside 1..10000.
const QString kNoNumber = QStringLiteral("> Saisir un numéro de carte.");
const QString kStartHint = QStringLiteral("Commencez par saisir un numéro de carte...");

// Every push button of the window is made through this helper.
QPushButton *plain(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Enter moves between fields: it must never press a button by itself.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The program's error notice with a single OK button, used for EntryProblem::Kind::Notice and for
// the number box messages.
void notice(const QString &text)
{
    MessageDlgTraduit(Lgn(0), text, mtError, buttonSet({mbOK}), 0);
}

// The characters a cell or the number box lets through: digits, backspace and four punctuation
// marks. eventFilter swallows every other printable key, and the checks run on leaving a field
// decide on what was typed.
bool isTyping(QChar c)
{
    return c.isDigit() || c == u'%' || c == u'\'' || c == u',' || c == u'.' || c == u'\b';
}

// The program's main window, when one is shown.
QWidget *shownMainWindow()
{
    // The first visible QMainWindow among the top-level widgets. placeWindow uses it only to
    // centre the bingo window.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow") && w->isVisible())
            return w;
    return nullptr;
}

} // namespace
} // namespace manual_entry_window

using namespace manual_entry_window;

LedIndicator::LedIndicator(QWidget *parent) : QWidget(parent)
{
    // The lamp beside the number box: off for no number, lit for a used number in numbered mode.
    setFixedSize(14, 14);
}

void LedIndicator::setLit(bool lit)
{
    // Repaints only when the state really changes, since ControleNumeroLibre sets it again on
    // every number check.
    if (m_lit == lit)
        return;
    m_lit = lit;
    update();
}

void LedIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(40, 40, 40));
    // Bright green when lit, dark green when off. The ellipse is inset by one pixel so the pen is
    // not clipped at the widget's edge.
    p.setBrush(m_lit ? QColor(40, 200, 60) : QColor(30, 70, 35));
    p.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// Cell i of the profile goes to grid row i / columns + 1, because row 0 holds the B-I-N-G-O
// letters in bingo, and to column i % columns. For example, lotto index 10 with 9 columns lands on
// grid row 2, column 1.
ManualEntryWindow::ManualEntryWindow(const ManualCardProfile &profile, QWidget *parent)
    : QDialog(parent), m_profile(profile)
{
    const bool bingo = profile.bingo;
    setObjectName(bingo ? QStringLiteral("FrmBmc") : QStringLiteral("frmCreaMan"));
    setModal(true);
    Label7 = new QLabel(this);
    Label7->hide();

    sGroupBox1 = new QGroupBox(QStringLiteral("Numéro de la carte à créer."), this);
    MemNumBox = new QLineEdit(sGroupBox1);
    // Five characters are enough for card numbers, which numberCheck and checkedNumber keep
    // between 1 and 10000.
    MemNumBox->setMaxLength(5);
    MemNumBox->setAlignment(Qt::AlignCenter);
    MemNumBox->setFixedWidth(80);
    // eventFilter handles Enter, the refused keys and the check on leaving the box.
    MemNumBox->installEventFilter(this);
    auto *numberLabel =
        new QLabel(bingo ? QStringLiteral("N° Carte") : QStringLiteral("N° Carte   "), sGroupBox1);
    numberLabel->setBuddy(MemNumBox);
    LblInfosCarte =
        new QLabel(QStringLiteral("> Saisir un N° de carte à créer ou modifier."), sGroupBox1);
    QFont bold = LblInfosCarte->font();
    bold.setBold(true);
    LblInfosCarte->setFont(bold);
    LblInfosCarteSCND = new QLabel(QStringLiteral(">>"), sGroupBox1);
    LED_Ajout_Haut = new LedIndicator(sGroupBox1);
    LED_Ajout_Haut->hide();
    ChkBxNumCarteAutom =
        new QCheckBox(QStringLiteral("Proposition automatique de numéro de carte."), sGroupBox1);
    BtnMiseAJourTirage = plain(QStringLiteral("Mise à jour du tirage"), sGroupBox1);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(MemNumBox);
    numberRow->addWidget(LED_Ajout_Haut);
    numberRow->addWidget(LblInfosCarte, 1);
    numberRow->addWidget(BtnMiseAJourTirage);
    auto *numberLayout = new QVBoxLayout(sGroupBox1);
    numberLayout->addLayout(numberRow);
    numberLayout->addWidget(LblInfosCarteSCND);
    numberLayout->addWidget(ChkBxNumCarteAutom);

    GroupBox1 = new QGroupBox(QStringLiteral("Carton à créer."), this);
    auto *grid = new QGridLayout;
    if (bingo) {
        Label1 = new QLabel(QStringLiteral("B"), GroupBox1);
        Label2 = new QLabel(QStringLiteral("I"), GroupBox1);
        Label3 = new QLabel(QStringLiteral("N"), GroupBox1);
        Label4 = new QLabel(QStringLiteral("G"), GroupBox1);
        Label5 = new QLabel(QStringLiteral("O"), GroupBox1);
        int c = 0;
        for (QLabel *letter : {Label1, Label2, Label3, Label4, Label5}) {
            letter->setAlignment(Qt::AlignCenter);
            grid->addWidget(letter, 0, c++);
        }
    }
    for (int i = 0; i < profile.cellCount(); ++i) {
        auto *e = new QLineEdit(GroupBox1);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        // cellLeft reads this tag back and passes it to CtrlEtFormat, which needs the cell's
        // column and row and not its index.
        e->setProperty("tag", profile.tagOf(i));
        e->setMaxLength(2);
        e->setAlignment(Qt::AlignCenter);
        e->setFixedWidth(36);
        e->installEventFilter(this);
        // The bingo centre is created holding "ZZ" and hidden, so it is never typed. setCellTexts
        // puts "ZZ" back whenever the cells are reset.
        if (profile.isCentre(i)) {
            e->setText(QStringLiteral("ZZ"));
            e->hide();
        }
        grid->addWidget(e, i / profile.columns + 1, i % profile.columns);
        m_cells << e;
    }
    if (bingo)
        GroupBox3 = new QGroupBox(QStringLiteral("Actions"), GroupBox1);
    // Bingo keeps its action buttons in their own "Actions" box; lotto lays them directly in the
    // card box.
    QWidget *actionsParent = bingo ? static_cast<QWidget *>(GroupBox3) : GroupBox1;
    BtnAjoutNouveau = plain(QStringLiteral("Ajouter."), actionsParent);
    BtnModifierSCND = plain(QStringLiteral("Modifier"), actionsParent);
    Button4 = plain(QStringLiteral("Ex. de remplissage"), actionsParent);
    ChBxRemiseCaseAVide =
        new QCheckBox(QStringLiteral("Remettre les cases à vide après la saisie."), GroupBox1);
    // The reset-after-add box is checked, disabled and hidden, and nothing else here touches it,
    // so BtnAjoutNouveauClick clears the cells after each successful add.
    ChBxRemiseCaseAVide->setChecked(true);
    ChBxRemiseCaseAVide->setEnabled(false);
    ChBxRemiseCaseAVide->hide();
    ChBxArretCtrlCasesVides =
        new QCheckBox(QStringLiteral("Arrêt contrôle des cases vides."), GroupBox1);
    Button2 = plain(QStringLiteral("?"), GroupBox1);
    auto *actions = new QHBoxLayout;
    actions->addWidget(BtnAjoutNouveau);
    actions->addWidget(BtnModifierSCND);
    actions->addWidget(Button4);
    actions->addStretch();
    auto *cardLayout = new QVBoxLayout(GroupBox1);
    cardLayout->addLayout(grid);
    if (bingo) {
        GroupBox3->setLayout(actions);
        cardLayout->addWidget(GroupBox3);
        cardLayout->addWidget(ChBxArretCtrlCasesVides);
        cardLayout->addWidget(Button2);
    } else {
        Label4 = new QLabel(QStringLiteral("Pour une cellule vide"), GroupBox1);
        Label5 = new QLabel(QStringLiteral("Info:"), GroupBox1);
        Label6 = new QLabel(QStringLiteral("saisir deux zéros."), GroupBox1);
        Label8 = new QLabel(QStringLiteral("Options de saisie."), GroupBox1);
        auto *hints = new QHBoxLayout;
        for (QLabel *l : {Label5, Label4, Label6})
            hints->addWidget(l);
        hints->addStretch();
        auto *options = new QHBoxLayout;
        options->addWidget(Label8);
        options->addWidget(ChBxArretCtrlCasesVides);
        options->addWidget(Button2);
        options->addStretch();
        cardLayout->addLayout(hints);
        cardLayout->addLayout(actions);
        cardLayout->addLayout(options);
    }

    // In bingo the names group is GroupBox6 and in lotto it is GroupBox4. ActivationFrm disables
    // it under that name, and MajCaptionNv gives GroupBox4 its caption.
    QGroupBox *namesGroup =
        new QGroupBox(QStringLiteral("Complément utilisateur (facultatif)"), this);
    (bingo ? GroupBox6 : GroupBox4) = namesGroup;
    EdtBoxNomDet = new QLineEdit(namesGroup);
    EdtBoxNomDet->setMaxLength(200); // the card keeps the first 15
    EdtBoxPrenomDet = new QLineEdit(namesGroup);
    EdtBoxPrenomDet->setMaxLength(15);
    BtnRepriseNom2 = plain(QStringLiteral("R"), namesGroup);
    BtnRepriseNom2->setToolTip(QStringLiteral("Reprendre le dernier nom saisi"));
    BtnReprisePrenom2 = plain(QStringLiteral("R"), namesGroup);
    BtnReprisePrenom2->setToolTip(QStringLiteral("Reprendre le dernier nom et prénom saisi"));
    BtnRepriseNom = plain(QStringLiteral("R"), namesGroup);
    BtnRepriseNom->setToolTip(bingo ? QStringLiteral("Reprendre les dernières info saisies")
                                    : QStringLiteral("Reprendre le dernier nom saisi"));
    BtnRepriseNom->hide();
    BtnReprisePrenom = plain(QStringLiteral("R"), namesGroup);
    BtnReprisePrenom->setToolTip(bingo ? QStringLiteral("Reprendre les dernières info saisies")
                                       : QStringLiteral("Reprendre le dernier prénom saisi"));
    BtnReprisePrenom->hide();
    ChkAjoutJeu =
        new QCheckBox(QStringLiteral("Mise en jeu la carte saisie / sélectionnée"), namesGroup);
    // Starts checked for bingo only. ActivationFrm then sets it from the stored setting, and
    // loadCard sets it from the card's state.
    ChkAjoutJeu->setChecked(bingo);
    BtnModifier = plain(QStringLiteral("Modifier."), namesGroup);
    BtnBlocDebloc = plain(QStringLiteral("Blocage-Déblocage"), namesGroup);
    LblnfosModif = new QLabel(QStringLiteral(">> Modifications terminées...."), namesGroup);
    LblnfosModif->setStyleSheet(QStringLiteral("background: #3c9d3c; color: white; padding: 2px;"));
    LblnfosModif->hide();
    // Texts that change as cards are handled wrap within the width the
    // window has, on two lines kept for them: the window never grows and
    // nothing moves under the organiser's mouse.
    for (QLabel *l : {LblInfosCarte, LblInfosCarteSCND}) {
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        l->setFixedHeight(2 * l->fontMetrics().lineSpacing() + 2);
    }
    // The flash after a change keeps its place while hidden.
    QSizePolicy flash(QSizePolicy::Ignored, QSizePolicy::Fixed);
    flash.setRetainSizeWhenHidden(true);
    LblnfosModif->setSizePolicy(flash);
    auto *names = new QGridLayout(namesGroup);
    names->addWidget(new QLabel(QStringLiteral("Nom"), namesGroup), 0, 0);
    names->addWidget(EdtBoxNomDet, 0, 1);
    names->addWidget(BtnRepriseNom2, 0, 2);
    names->addWidget(new QLabel(QStringLiteral("Prénom"), namesGroup), 1, 0);
    names->addWidget(EdtBoxPrenomDet, 1, 1);
    names->addWidget(BtnReprisePrenom2, 1, 2);
    names->addWidget(ChkAjoutJeu, 2, 0, 1, 3);
    auto *changeRow = new QHBoxLayout;
    changeRow->addWidget(BtnModifier);
    changeRow->addWidget(BtnBlocDebloc);
    changeRow->addWidget(LblnfosModif, 1);
    names->addLayout(changeRow, 3, 0, 1, 3);

    // The texts group is GroupBox4 in bingo and GroupBox5 in lotto, so caption 559 goes to a
    // different box in each game.
    QGroupBox *textsGroup =
        bingo ? new QGroupBox(QStringLiteral("Complément utilisateur (facultatif)"), this)
              : new QGroupBox(QStringLiteral("Infos à Inscrire sur les cartes (facultatif)"), this);
    (bingo ? GroupBox4 : GroupBox5) = textsGroup;
    Memo1 = new QLineEdit(textsGroup);
    Memo2 = new QLineEdit(textsGroup);
    auto *textsLayout = new QVBoxLayout(textsGroup);
    if (bingo) {
        CheckBox1 = new QCheckBox(QStringLiteral("Pas de zone de texte"), textsGroup);
        Memo1->setMaxLength(48);
        Memo2->setMaxLength(48);
        Memo2->hide(); // shown only when the user unchecks CheckBox1
        Memo3 = new QLineEdit(textsGroup);
        Memo3->setMaxLength(34);
        Button5 = plain(QStringLiteral("effacer"), textsGroup);
        textsLayout->addWidget(CheckBox1);
        for (QWidget *w : {static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Memo2),
                           static_cast<QWidget *>(Memo3), static_cast<QWidget *>(Button5)})
            textsLayout->addWidget(w);
        for (QLineEdit *m : {Memo1, Memo2, Memo3})
            m->installEventFilter(this);
    } else {
        RadioButton1 = new QRadioButton(QStringLiteral("Oui"), textsGroup);
        RadioButton2 = new QRadioButton(QStringLiteral("Non"), textsGroup);
        Memo1->setMaxLength(65);
        Memo2->setMaxLength(65);
        auto *choice = new QHBoxLayout;
        choice->addWidget(RadioButton1);
        choice->addWidget(RadioButton2);
        choice->addStretch();
        textsLayout->addLayout(choice);
        textsLayout->addWidget(Memo1);
        textsLayout->addWidget(Memo2);
        for (QLineEdit *m : {Memo1, Memo2})
            m->installEventFilter(this);
    }

    GroupBox2 = new QGroupBox(LgnC(551), this);
    ListBoxCartes = new QListView(GroupBox2);
    ListBoxCartes->setUniformItemSizes(true); // thousands of lines
    ListBoxCartes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    ListBoxCartes->setFont(mono);
    // Keeps the monospace list lines readable without scrolling sideways.
    ListBoxCartes->setMinimumWidth(760);
    m_list = new QStringListModel(this);
    ListBoxCartes->setModel(m_list);
    auto *listLayout = new QVBoxLayout(GroupBox2);
    // In bingo the texts group sits above the list, inside the list's box.
    if (bingo)
        listLayout->addWidget(textsGroup);
    listLayout->addWidget(ListBoxCartes);

    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(sGroupBox1);
    left->addWidget(GroupBox1);
    auto *right = new QVBoxLayout;
    right->addWidget(namesGroup);
    if (!bingo)
        right->addWidget(textsGroup);
    right->addStretch();
    top->addLayout(left);
    top->addLayout(right);
    // Everything in a scroll area: a screen too small for the window
    // scrolls to the rest of it.
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->addLayout(top);
    layout->addWidget(GroupBox2, 1);
    new WindowScrollArea(body, this);
    if (bingo)
        this->layout()->setSizeConstraint(QLayout::SetFixedSize); // a fixed-size dialog

    // The bingo card needs no empty-column rule and has no old format to update.
    if (bingo) {
        BtnMiseAJourTirage->hide();
        ChBxArretCtrlCasesVides->hide();
        Button2->hide();
    }

    // The "changes done" flash shown by flashDone hides itself after 1.3 s. A second flash within
    // that time restarts the timer.
    m_doneTimer.setSingleShot(true);
    m_doneTimer.setInterval(1300);
    connect(&m_doneTimer, &QTimer::timeout, LblnfosModif, &QWidget::hide);

    // Bingo settings carry the "US" prefix, so the two games keep separate options, for example
    // "USChkAjoutJeuYN" and "ChkAjoutJeuYN".
    const QString prefix = bingo ? QStringLiteral("US") : QString();
    connect(ChkAjoutJeu, &QCheckBox::toggled, this, [this, prefix](bool on) {
        store(prefix + QStringLiteral("ChkAjoutJeuYN"),
              on ? QStringLiteral("Y") : QStringLiteral("N"));
    });
    connect(ChkBxNumCarteAutom, &QCheckBox::toggled, this, [this, prefix](bool on) {
        store(prefix + QStringLiteral("ChkIncrtAutoYN"),
              on ? QStringLiteral("Y") : QStringLiteral("N"));
    });
    if (bingo) {
        // Checked means no texts on the cards: "N" is stored and the first two texts and the clear
        // button are hidden. Memo3 stays visible.
        connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
            store(QStringLiteral("USMInfComp"), on ? QStringLiteral("N") : QStringLiteral("O"));
            for (QWidget *w : {static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Memo2),
                               static_cast<QWidget *>(Button5)})
                w->setVisible(!on);
        });
        // Empties the three texts and their stored values, and turns the texts off as "N" without
        // changing CheckBox1.
        connect(Button5, &QPushButton::clicked, this, [this] {
            for (QLineEdit *m : {Memo1, Memo2, Memo3})
                m->clear();
            for (const char *n : {"USMInfCompA", "USMInfCompB", "USMInfCompC"})
                store(QLatin1String(n), QString());
            store(QStringLiteral("USMInfComp"), QStringLiteral("N"));
        });
    } else {
        // Stores the lotto choice, reloads both stored texts into the boxes, and leaves them
        // editable only for "Oui".
        const auto choose = [this](bool texts) {
            store(QStringLiteral("MInfComp"), texts ? QStringLiteral("O") : QStringLiteral("N"));
            Memo1->setText(setting(QStringLiteral("MInfCompA")));
            Memo2->setText(setting(QStringLiteral("MInfCompB")));
            Memo1->setEnabled(texts);
            Memo2->setEnabled(texts);
        };
        // Checking one radio button fires toggled on both buttons; acting only on the one turned
        // on runs choose once.
        connect(RadioButton1, &QRadioButton::toggled, this, [choose](bool on) {
            if (on)
                choose(true);
        });
        connect(RadioButton2, &QRadioButton::toggled, this, [choose](bool on) {
            if (on)
                choose(false);
        });
    }

    // Enter and Tab go from the card number through the cells, in the order
    // they are laid out, to the button that writes the card (cardButton): a
    // card is typed and written without the mouse.
    QList<QWidget *> order{MemNumBox};
    // The cells are gathered in focus-chain order, which follows their creation order. The last
    // one found becomes m_lastCell, the cell from which focusNextPrevChild jumps to the card
    // button.
    for (QWidget *w = MemNumBox->nextInFocusChain(); w != MemNumBox; w = w->nextInFocusChain())
        if (m_cells.contains(qobject_cast<QLineEdit *>(w)))
            order << w;
    m_lastCell = qobject_cast<QLineEdit *>(order.last());
    order << BtnAjoutNouveau;
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // textEdited fires on user edits only, not on setText, so each key runs the quiet number check
    // without the leaving-only lamp and hint.
    connect(MemNumBox, &QLineEdit::textEdited, this, [this] { numberCheck(false); });
    connect(BtnAjoutNouveau, &QPushButton::clicked, this, [this] { BtnAjoutNouveauClick(); });
    connect(BtnModifierSCND, &QPushButton::clicked, this, [this] { BtnModifierSCNDClick(); });
    connect(BtnModifier, &QPushButton::clicked, this, [this] { BtnModifierClick(); });
    connect(BtnBlocDebloc, &QPushButton::clicked, this, [this] { BtnBlocDeblocClick(); });
    connect(BtnMiseAJourTirage, &QPushButton::clicked, this, [this] { BtnMiseAJourTirageClick(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { HelpClick(); });
    for (QPushButton *b : {BtnRepriseNom2, BtnRepriseNom})
        connect(b, &QPushButton::clicked, this, [this] { EdtBoxNomDet->setText(PourMemoNom); });
    for (QPushButton *b : {BtnReprisePrenom2, BtnReprisePrenom})
        connect(b, &QPushButton::clicked, this,
                [this] { EdtBoxPrenomDet->setText(PourMemoPrenom); });
    // A click and an activation (Enter or double-click) both load the line's card. Moves made with
    // the keys are handled in eventFilter.
    connect(ListBoxCartes, &QListView::clicked, this, [this] { ListBoxCartesClick(); });
    ListBoxCartes->installEventFilter(this);
    connect(ListBoxCartes, &QListView::activated, this, [this] { ListBoxCartesClick(); });
}

void ManualEntryWindow::setGame(const QString &fileName)
{
    // Every path, state and next-number lookup derives from this hidden label, so it must be set
    // before the window is shown.
    Label7->setText(fileName);
}

QString ManualEntryWindow::setting(const QString &name) const
{
    // Queued texts reach the store before the read, so a value typed a moment ago is read back,
    // not the older one.
    m_textsWriter.flush();
    return LectureRegistreTexte(name);
}

void ManualEntryWindow::store(const QString &name, const QString &value)
{
    // Flushing first keeps the writes in order: a queued older text cannot land after this value.
    m_textsWriter.flush();
    EcritureRegistre(name, value);
}

QString ManualEntryWindow::gameName() const
{
    return Label7->text().trimmed();
}

QString ManualEntryWindow::gamePath() const
{
    // Can be empty; ActivationFrm then shuts the window's fields.
    return manualGamePath(m_profile.kind, gameName());
}

QStringList ManualEntryWindow::cellTexts() const
{
    QStringList out;
    for (const QLineEdit *e : m_cells)
        out << e->text();
    return out;
}

void ManualEntryWindow::setCellTexts(const QStringList &texts)
{
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setText(m_profile.isCentre(i) ? QStringLiteral("ZZ") : texts.value(i));
}

QStringList ManualEntryWindow::listLines() const
{
    return m_list->stringList();
}

void ManualEntryWindow::MajCaptionNv()
{
    // Captions are queued in a CaptionRoutine and applied together by r.apply().
    CaptionRoutine r;
    if (m_profile.bingo) {
        // The bingo window's own numbers first; the shared ones that follow
        // replace some of them.
        r.add(492, GroupBox1).add(493, Label1).add(494, Label2).add(495, Label3);
        r.add(496, Label4).add(497, Label5).add(499, Button4).add(502, CheckBox1);
        r.add(503, Button5).add(504, GroupBox3).add(505, BtnAjoutNouveau);
        r.add(507, BtnModifierSCND);
        r.add(543, GroupBox1).add(493, Label1).add(494, Label2).add(495, Label3);
        r.add(496, Label4).add(497, Label5);
    } else {
        r.add(543, GroupBox1).add(544, Label4).add(545, Label5).add(546, Label6);
        r.add(547, Label8);
    }
    r.add(548, BtnModifierSCND).add(549, BtnAjoutNouveau).add(550, Button4).add(551, GroupBox2);
    r.add(552, ChBxRemiseCaseAVide).add(553, ChBxArretCtrlCasesVides).add(554, sGroupBox1);
    r.add(555, LblInfosCarte).add(556, LblInfosCarteSCND).add(557, ChkBxNumCarteAutom);
    r.add(558, BtnMiseAJourTirage).add(559, GroupBox4).add(560, LblnfosModif);
    r.add(561, BtnModifier).add(562, BtnBlocDebloc).add(563, BtnRepriseNom);
    r.add(564, BtnReprisePrenom).add(565, ChkAjoutJeu);
    if (!m_profile.bingo)
        r.add(566, GroupBox5).add(567, RadioButton1).add(568, RadioButton2);
    r.apply();
    // The bingo window's title and the names box title are set after apply(), so they override any
    // caption given to those widgets.
    if (m_profile.bingo) {
        setWindowTitle(QStringLiteral("Créer manuellement un jeu de bingo."));
        GroupBox6->setTitle(QStringLiteral("Complément utilisateur (facultatif)"));
    } else {
        setWindowTitle(QStringLiteral("Création manuelle de cartons."));
    }
}

void ManualEntryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs once, on the first show the program asks for. A spontaneous show, such as a window
    // restored by the system, skips it.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    placeWindow();
    ActivationFrm();
    // What the show routine showed or hid may have changed the size.
    layout()->activate();
    // Placed a second time because ActivationFrm shows and hides widgets, and the activated layout
    // may then have another size.
    placeWindow();
    fitWindowToScreen(this);
}

void ManualEntryWindow::hideEvent(QHideEvent *event)
{
    // Closed, or hidden with the program: what was typed just before is kept.
    m_textsWriter.flush();
    QDialog::hideEvent(event);
}

void ManualEntryWindow::placeWindow()
{
    // Bingo stands over the main window; lotto in the middle of the screen.
    QRect area;
    // The bingo window is centred on the main window when one is visible; otherwise, and always
    // for lotto, on the screen's available area. With neither area the position is left as it is.
    if (QWidget *main = m_profile.bingo ? shownMainWindow() : nullptr)
        area = main->frameGeometry();
    else if (QScreen *s = screen())
        area = s->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void ManualEntryWindow::applyBoxSetting(QCheckBox *box, const QString &name)
{
    // A setting never written is stored as "Y" and the box is checked. A stored value other than
    // "Y" or "N" leaves the box as it was.
    if (!ValeurRegistreRenseignee(name)) {
        store(name, QStringLiteral("Y"));
        box->setChecked(true);
        return;
    }
    const QString v = setting(name);
    if (v == QLatin1String("Y"))
        box->setChecked(true);
    else if (v == QLatin1String("N"))
        box->setChecked(false);
}

void ManualEntryWindow::applyTextSettings()
{
    if (m_profile.bingo) {
        // Bingo: "N" hides the texts, "O" loads the three stored texts, and any other value,
        // including a missing one, is stored as "O" with empty texts.
        const QString v = setting(QStringLiteral("USMInfComp"));
        for (QLineEdit *m : {Memo1, Memo2, Memo3})
            m->clear();
        if (v == QLatin1String("N")) {
            CheckBox1->setChecked(true);
            store(QStringLiteral("USMInfComp"), QStringLiteral("N"));
            for (QWidget *w : {static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Memo2),
                               static_cast<QWidget *>(Button5)})
                w->hide();
        } else {
            CheckBox1->setChecked(false);
            if (v == QLatin1String("O")) {
                Memo1->setText(setting(QStringLiteral("USMInfCompA")));
                Memo2->setText(setting(QStringLiteral("USMInfCompB")));
                Memo3->setText(setting(QStringLiteral("USMInfCompC")));
            } else {
                store(QStringLiteral("USMInfComp"), QStringLiteral("O"));
            }
        }
        return;
    }
    // Lotto with no stored choice: "Non" is checked. When that changes the button, the toggle runs
    // choose, which stores "N".
    if (!ValeurRegistreRenseignee(QStringLiteral("MInfComp"))) {
        RadioButton2->setChecked(true);
        return;
    }
    const QString v = setting(QStringLiteral("MInfComp"));
    if (v == QLatin1String("O")) {
        RadioButton1->setChecked(true);
        Memo1->setText(setting(QStringLiteral("MInfCompA")));
        Memo2->setText(setting(QStringLiteral("MInfCompB")));
    } else if (v == QLatin1String("N")) {
        RadioButton2->setChecked(true);
    }
}

void ManualEntryWindow::ActivationFrm()
{
    // Resets the fields and then decides the mode. m_mode is cleared first, so a game found
    // unusable leaves every button handler returning at once.
    MajCaptionNv();
    MemNumBox->setFocus();
    setCellTexts({});
    EdtBoxNomDet->clear();
    EdtBoxPrenomDet->clear();
    applyTextSettings();
    const QString prefix = m_profile.bingo ? QStringLiteral("US") : QString();
    applyBoxSetting(ChkAjoutJeu, prefix + QStringLiteral("ChkAjoutJeuYN"));
    applyBoxSetting(ChkBxNumCarteAutom, prefix + QStringLiteral("ChkIncrtAutoYN"));

    m_mode.clear();
    const QString path = gamePath();
    const QString state = EtatFichierManuel(m_profile.kind, gameName());
    LED_Ajout_Haut->hide();
    // A game cut short has lost cards: one typed into what is left would
    // pass for a game whole again.
    const std::optional<QString> damage =
        path.isEmpty() ? std::nullopt : GameFile::cutShortReason(path);
    // Fields are shut for a game with no path or no file, for a state of "ERR", or for a file that
    // GameFile::cutShortReason reports as cut short. The first matching cause picks the message.
    if (path.isEmpty() || !QFileInfo(path).isFile() || state == QLatin1String("ERR") || damage) {
        // Nothing to type into: say why and leave every field shut.
        for (QWidget *w : {static_cast<QWidget *>(sGroupBox1), static_cast<QWidget *>(GroupBox1),
                           static_cast<QWidget *>(m_profile.bingo ? GroupBox6 : GroupBox4)})
            w->setEnabled(false);
        if (damage)
            notices::information(Lgn(358), notices::withReason(Lgns({357, 312}), *damage), this);
        else if (state == QLatin1String("ERR"))
            notices::information(Lgn(358), Lgns({357, 312}), this);
        else
            notices::information(Lgn(302), Lgns({313, 312}), this);
        return;
    }
    // A "NOUV" file has numbered slots: the user types the number of the card to fill or change.
    if (state == QLatin1String("NOUV")) {
        m_mode = QStringLiteral("N");
        MemNumBox->setEnabled(true);
        BtnMiseAJourTirage->hide();
        ChkBxNumCarteAutom->show();
        LblInfosCarte->show();
        BtnAjoutNouveau->show();
        BtnModifierSCND->hide();
        BtnModifier->hide();
        LblInfosCarteSCND->clear();
    } else {
        // Every other state appends. The number box is read-only and shows the last card, which is
        // the next number minus one. The update button appears only for lotto files in the "MAJP"
        // state.
        m_mode = QStringLiteral("A");
        MemNumBox->setEnabled(false);
        BtnMiseAJourTirage->setVisible(!m_profile.bingo && state == QLatin1String("MAJP"));
        ChkBxNumCarteAutom->hide();
        LblInfosCarte->hide();
        BtnAjoutNouveau->show();
        BtnModifier->show();
        BtnModifierSCND->hide();
        LblInfosCarteSCND->setText(
            QStringLiteral(" > Modification: Choisir une carte dans la liste - Réaliser les "
                           "modifications et cliquer sur 'Modifier'"));
        MemNumBox->setText(QString::number(ProchainNumeroCarte(m_profile.kind, gameName()) - 1));
    }
    // Taken once per activation, so every card written until the next activation carries the same
    // date.
    m_laDate = entryDateText(QDateTime::currentDateTime());
    ChargtLBMan();
}

bool ManualEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListBoxCartes) {
        // A row reached with the keys loads its card as a click does: the
        // change buttons write the cells into the selected card.
        if (event->type() == QEvent::KeyPress) {
            // The row is noted on key press and compared on release. A card is loaded only when
            // the keys really moved to another row.
            m_rowBeforeKey = ListBoxCartes->currentIndex().row();
        } else if (event->type() == QEvent::KeyRelease
                   && ListBoxCartes->currentIndex().row() != m_rowBeforeKey) {
            m_rowBeforeKey = ListBoxCartes->currentIndex().row();
            ListBoxCartesClick();
        }
        return QDialog::eventFilter(watched, event);
    }
    auto *edit = qobject_cast<QLineEdit *>(watched);
    const bool isCell = edit && m_cells.contains(edit);
    if (event->type() == QEvent::KeyPress && (isCell || watched == MemNumBox)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter moves on like Tab, through focusNextPrevChild, and is eaten so the line edit never
        // sees it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        const QString text = key->text();
        // Keys with printable text outside isTyping are eaten. Arrows, Delete and other control
        // keys have no printable text and pass.
        if (!text.isEmpty() && text.at(0).isPrint() && !isTyping(text.at(0)))
            return true;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window taking the focus (a box) is no leaving of the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (isCell)
                cellLeft(edit);
            else if (watched == MemNumBox && MemNumBox->isEnabled())
                numberCheck(true);
            else if (watched == Memo1 || watched == Memo2 || watched == Memo3)
                MemoTxtComptRegistre(true);
        }
    }
    // Each key queues the texts, stored once typing pauses or the window
    // hides: a window closed with the keyboard still in a text keeps it.
    if (event->type() == QEvent::KeyRelease
        && (watched == Memo1 || watched == Memo2 || watched == Memo3))
        MemoTxtComptRegistre(false);
    return QDialog::eventFilter(watched, event);
}

bool ManualEntryWindow::focusNextPrevChild(bool next)
{
    QPushButton *button = cardButton();
    // Leaving the last cell forward goes straight to the button that writes the card, if it is
    // shown and enabled; otherwise the usual focus chain applies.
    if (next && m_lastCell && focusWidget() == m_lastCell && button->isVisibleTo(this)
        && button->isEnabled()) {
        button->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

QPushButton *ManualEntryWindow::cardButton() const
{
    // In numbered mode a hidden add button means the typed number is used, so the card is
    // modified. In append mode a listed card that is still the selected line goes to Modifier. For
    // example, after clicking line "00012…", m_listedCard and selectedNumber are both 12.
    if (m_mode == QLatin1String("N") && BtnAjoutNouveau->isHidden())
        return BtnModifierSCND; // a used number
    if (m_mode == QLatin1String("A") && m_listedCard > 0 && m_listedCard == selectedNumber())
        return BtnModifier;
    return BtnAjoutNouveau;
}

QLineEdit *ManualEntryWindow::firstCell() const
{
    // The first shown, enabled cell, which skips the bingo centre. It is null while the cells are
    // shut because no valid number has been typed.
    for (QLineEdit *e : m_cells)
        if (!e->isHidden() && e->isEnabled())
            return e;
    return nullptr;
}

QWidget *ManualEntryWindow::nextCardStart() const
{
    // Numbered mode starts a card at the number box; append mode starts at the first cell.
    if (MemNumBox->isEnabled())
        return MemNumBox;
    return firstCell();
}

void ManualEntryWindow::newCardAwaited()
{
    // Forgetting the listed card makes cardButton fall back to the add button, and the number box
    // again shows the last card.
    m_listedCard = 0;
    ListBoxCartes->setCurrentIndex(QModelIndex());
    ListBoxCartes->clearSelection();
    MemNumBox->setText(QString::number(ProchainNumeroCarte(m_profile.kind, gameName()) - 1));
}

bool ManualEntryWindow::cellLeft(QLineEdit *cell)
{
    // Stops a second check while the problem box is up and the focus is put back in the cell.
    if (m_checkingCell)
        return true;
    const CellCheck check = CtrlEtFormat(m_profile, cell->property("tag").toInt(), cell->text());
    if (!check.problem) {
        cell->setText(check.text);
        return true;
    }
    m_checkingCell = true;
    // A refused cell is emptied and gets the focus back, so the user has to retype it before
    // leaving.
    cell->clear();
    showProblem(*check.problem);
    cell->setFocus();
    m_checkingCell = false;
    return false;
}

void ManualEntryWindow::showProblem(const EntryProblem &problem)
{
    if (problem.kind == EntryProblem::Kind::Notice)
        notice(problem.text);
    else
        notices::box(problem.title, problem.text, problem.icon, Ok, NoButton, this);
}

namespace {

// The system's reason for a failed write of a card, when the disk gave one.
QString writeFailureOf(const GameFile &file)
{
    // Only a write failure carries the system's text. Other errors show the generic message alone.
    return file.error() == GameFile::Error::WriteFailed ? file.errorString() : QString();
}

} // namespace

void ManualEntryWindow::showWriteError(const QString &reason)
{
    // When a reason is given, it follows the generic message after a blank line.
    const QString why = reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason;
    if (m_profile.bingo)
        notices::error(QStringLiteral("Erreur..."),
                       QStringLiteral("Erreur durant le processus\nVérifiez la situation du "
                                      "programme (son dossier d'execution et les connexions de "
                                      "votre pc).")
                           + why,
                       this);
    else
        notices::error(Lgn(519), Lgns({517, 518}) + why, this);
}

void ManualEntryWindow::setCellsEnabled(bool enabled)
{
    for (QLineEdit *e : m_cells)
        e->setEnabled(enabled);
}

void ManualEntryWindow::Remiseazero()
{
    setCellTexts({});
    m_listedCard = 0;
    // Empty boxes keep the memory: the number check after an add would lose it.
    if (!EdtBoxNomDet->text().trimmed().isEmpty() || !EdtBoxPrenomDet->text().trimmed().isEmpty()) {
        PourMemoNom = EdtBoxNomDet->text().trimmed();
        PourMemoPrenom = EdtBoxPrenomDet->text().trimmed();
    }
    EdtBoxNomDet->clear();
    EdtBoxPrenomDet->clear();
}

void ManualEntryWindow::loadCard(int number)
{
    // A file that cannot be opened, a missing record, or a record whose line does not start with
    // the number on five digits (card 7 needs "00007") leaves the fields untouched.
    GameFile file(gamePath());
    if (!file.open())
        return;
    const std::optional<TCarte> card = file.read(number);
    if (!card
        || !card->text(TCarte::LgnCarte).startsWith(AddLeadingZeros(QString::number(number), 5)))
        return;
    setCellTexts(cellsOfLine(m_profile, card->text(TCarte::LgnCarte)));
    // Only the "J" state checks the in-play box; "E" and "B" uncheck it.
    ChkAjoutJeu->setChecked(card->text(TCarte::EtatCarte) == QLatin1String("J"));
    Memo1->setText(card->text(TCarte::InfA).trimmed());
    Memo2->setText(card->text(TCarte::InfB).trimmed());
    // Memo3 exists only in bingo.
    if (Memo3)
        Memo3->setText(memo3Of(*card));
    EdtBoxNomDet->setText(card->text(TCarte::Nom));
    EdtBoxPrenomDet->setText(card->text(TCarte::Prenom));
}

// Sets the fields and buttons for the typed number and returns the text for LblInfosCarte. The
// text is empty when the file is missing or unreadable. While AnnulRemiseZeroYN is set, as
// checkedNumber does just before a write, the typed cells and names are neither cleared nor
// replaced by a loaded card.
QString ManualEntryWindow::ControleNumeroLibre(const QString &number)
{
    const QString typed = number.trimmed();
    const CardNumberUse use = cardNumberUse(gameName(), typed);
    const bool numbered = m_mode == QLatin1String("N");
    switch (use) {
    case CardNumberUse::NoNumber:
        if (!AnnulRemiseZeroYN)
            Remiseazero();
        setCellsEnabled(false);
        LblInfosCarteSCND->setText(kStartHint);
        LED_Ajout_Haut->show();
        LED_Ajout_Haut->setLit(false);
        break;
    case CardNumberUse::Used:
        if (!AnnulRemiseZeroYN)
            loadCard(typed.toInt());
        setCellsEnabled(true);
        // The add and modify buttons, the hint and the lamp change only in numbered mode; in
        // append mode the number only loads or clears the fields.
        if (numbered) {
            BtnAjoutNouveau->hide();
            BtnModifierSCND->show();
            LblInfosCarteSCND->setText(
                QStringLiteral(" > Cliquer sur 'Modifier' après la mise à jour. >> Pour une "
                               "Nouvelle Carte - Choisir un autre numéro disponible."));
            LED_Ajout_Haut->show();
            LED_Ajout_Haut->setLit(true);
        }
        break;
    case CardNumberUse::Free:
        if (!AnnulRemiseZeroYN)
            Remiseazero();
        setCellsEnabled(true);
        if (numbered) {
            BtnAjoutNouveau->show();
            BtnModifierSCND->hide();
            LblInfosCarteSCND->setText(
                QStringLiteral(" > Saisir les données de la carte et cliquer sur 'Ajouter'."));
            LED_Ajout_Haut->hide();
        }
        break;
    case CardNumberUse::MissingFile:
        return {};
    case CardNumberUse::Unreadable:
        // An unreadable file shows the generic error, and the label is left empty.
        showWriteError();
        return {};
    }
    // The label follows the number box: the number is read there.
    return cardNumberUseText(use);
}

void ManualEntryWindow::numberCheck(bool leaving)
{
    // Does nothing in append mode, where the number box is read-only.
    if (m_mode != QLatin1String("N"))
        return;
    const QString typed = MemNumBox->text().trimmed();
    bool ok = false;
    const int n = typed.toInt(&ok);
    // Non-numeric text is cleared with a notice. "0" and "10001" are numbers but out of range:
    // they end below with "Numéro invalide" and shut cells.
    if (!typed.isEmpty() && !ok) {
        MemNumBox->clear();
        notice(QStringLiteral("Saisir une valeur numérique valide."));
        return;
    }
    if (ok && n >= 1 && n <= 10000) {
        LblInfosCarte->setText(ControleNumeroLibre(typed));
        return;
    }
    LblInfosCarte->setText(typed.isEmpty() ? kNoNumber : QStringLiteral("> Numéro invalide."));
    setCellsEnabled(false);
    // The lamp and the start hint change only on leaving the box, so typing a number digit by
    // digit does not flicker them.
    if (leaving) {
        LED_Ajout_Haut->show();
        LED_Ajout_Haut->setLit(false);
        LblInfosCarteSCND->setText(kStartHint);
    }
}

// Returns the checked number, or 0 after a notice. Since valid numbers run from 1 to 10000,
// callers can take 0 as a refusal.
int ManualEntryWindow::checkedNumber()
{
    const QString typed = MemNumBox->text().trimmed();
    bool ok = false;
    const int n = typed.toInt(&ok);
    QString problem;
    if (typed.isEmpty()) {
        LblInfosCarte->setText(kNoNumber);
        problem = QStringLiteral("Saisir un numéro de carte.");
    } else if (!ok) {
        problem = QStringLiteral("Saisir une valeur numérique valide.");
    } else if (n < 1 || n > 10000) {
        LblInfosCarte->setText(kNoNumber);
        problem = QStringLiteral("Saisir un numéro compris entre 1 et 10000.");
    }
    if (!problem.isEmpty()) {
        MemNumBox->clear();
        notice(problem);
        return 0;
    }
    // Checks the number's use without touching the cells, so the card typed for this number is the
    // one written.
    AnnulRemiseZeroYN = true;
    LblInfosCarte->setText(ControleNumeroLibre(typed));
    AnnulRemiseZeroYN = false;
    return n;
}

bool ManualEntryWindow::cardChecked(bool emptyColumns)
{
    const QStringList cells = cellTexts();
    // The whole-card check always runs. The empty-column rule is asked for only by the add button,
    // and the user can turn it off with ChBxArretCtrlCasesVides.
    if (std::optional<EntryProblem> p = validSaisiEdt(m_profile, cells)) {
        showProblem(*p);
        return false;
    }
    if (emptyColumns && !ChBxArretCtrlCasesVides->isChecked())
        if (std::optional<EntryProblem> p = validSaisiEdtSec(m_profile, cells)) {
            showProblem(*p);
            return false;
        }
    return true;
}

CardEntryTexts ManualEntryWindow::entryTexts() const
{
    CardEntryTexts t;
    // Whether texts are written comes from the stored setting, which setting() reads after
    // flushing the queued texts, and not from the buttons shown.
    t.mInfComp =
        setting(m_profile.bingo ? QStringLiteral("USMInfComp") : QStringLiteral("MInfComp"));
    t.inPlay = ChkAjoutJeu->isChecked();
    t.memo1 = Memo1->text();
    t.memo2 = Memo2->text();
    t.memo3 = Memo3 ? Memo3->text() : QString();
    t.nom = EdtBoxNomDet->text();
    t.prenom = EdtBoxPrenomDet->text();
    t.date = m_laDate;
    return t;
}

bool ManualEntryWindow::writeSlot(int number, const QString &cells)
{
    GameFile file(gamePath());
    // NotOwnSlot counts as a failure here too, and then only the generic message is shown, since
    // the file reports no write error.
    if (!file.open(GameFile::Mode::ReadWrite)
        || ChargFinCreaUnitMod(m_profile, file, number, cells, entryTexts())
               != CardWrite::Written) {
        showWriteError(writeFailureOf(file));
        return false;
    }
    return true;
}

void ManualEntryWindow::MemoTxtComptRegistre(bool now)
{
    const QString prefix = m_profile.bingo ? QStringLiteral("US") : QString();
    // Typing in the third bingo text turns the texts on ("O") again.
    if (m_profile.bingo && Memo3->hasFocus())
        m_textsWriter.set(QStringLiteral("USMInfComp"), QStringLiteral("O"));
    m_textsWriter.set(prefix + QStringLiteral("MInfCompA"), Memo1->text().trimmed());
    m_textsWriter.set(prefix + QStringLiteral("MInfCompB"), Memo2->text().trimmed());
    if (m_profile.bingo)
        m_textsWriter.set(QStringLiteral("USMInfCompC"), Memo3->text().trimmed());
    // With now false the values only wait in the writer, which the next flush, setting, store or
    // hide stores.
    if (now)
        m_textsWriter.flush();
}

void ManualEntryWindow::flashDone()
{
    LblnfosModif->show();
    m_doneTimer.start();
}

void ManualEntryWindow::BtnAjoutNouveauClick()
{
    // No mode means ActivationFrm found the game unusable.
    if (m_mode.isEmpty())
        return;
    // A card refused or not added stays in the cells to be mended.
    KeyboardBack back(firstCell());
    // The names are remembered before any check, so the "R" buttons give them back even for a
    // refused card.
    PourMemoNom = EdtBoxNomDet->text().trimmed();
    PourMemoPrenom = EdtBoxPrenomDet->text().trimmed();
    const bool numbered = m_mode == QLatin1String("N");
    int number = 0;
    if (numbered) {
        number = checkedNumber();
        if (number == 0) {
            back.to(MemNumBox);
            return;
        }
        // Only a blank slot takes a new card; a used number is modified instead.
        const CardNumberUse use = cardNumberUse(gameName(), QString::number(number));
        // A missing file is reported here. An unreadable file was already reported by
        // checkedNumber through ControleNumeroLibre, and a used number returns silently with its
        // modify button shown.
        if (use == CardNumberUse::MissingFile)
            showWriteError();
        if (use != CardNumberUse::Free)
            return;
    }
    if (!cardChecked(true))
        return;
    const QString cells = cellsText(m_profile, cellTexts());
    // Looks for the same cells in any record of the game file before writing.
    if (ControlDbl(cells, gamePath())) {
        const QString question =
            m_profile.bingo
                ? QStringLiteral("Présence d'un doublon une  %1 existe déja avec les mêmes "
                                 "numéros.\nVoulez-vous ajouter cette %1 ?")
                      .arg(sharedValues().Mp4)
                : Lgn(512);
        // "Non" by default: an Enter too many must not add the card twice.
        if (MessageDlgTraduit(Lgn(0), question, mtCustom, buttonSet({mbYes, mbNo}), 0, mbNo)
            != mrYes)
            return;
    }
    // Numbered mode writes into the card's own slot; append mode adds a record after the last one,
    // and why receives the system's reason on failure.
    if (numbered) {
        if (!writeSlot(number, cells))
            return;
    } else if (QString why; !WriteToBase(m_profile, gamePath(), cells, entryTexts(), &why)) {
        showWriteError(why);
        return;
    }
    if (ChBxRemiseCaseAVide->isChecked())
        Remiseazero();
    ChargtLBMan();
    MemoTxtComptRegistre(true);
    const int next = ProchainNumeroCarte(m_profile.kind, gameName());
    // Append mode shows the new last card. Numbered mode with automatic numbers proposes the next
    // number and checks it as if it had been typed; otherwise, for example when the next number
    // would be 10001, the box is cleared and the "no number" state is shown.
    if (!numbered) {
        MemNumBox->setText(QString::number(next - 1));
    } else if (ChkBxNumCarteAutom->isChecked() && next >= 1 && next <= 10000) {
        MemNumBox->setText(QString::number(next));
        LblInfosCarte->setText(ControleNumeroLibre(MemNumBox->text()));
    } else {
        MemNumBox->clear();
        LblInfosCarte->setText(ControleNumeroLibre(QString()));
    }
    back.to(nextCardStart());
}

void ManualEntryWindow::BtnModifierSCNDClick()
{
    if (m_mode.isEmpty())
        return;
    KeyboardBack back(firstCell());
    if (m_profile.bingo) {
        PourMemoNom = EdtBoxNomDet->text().trimmed();
        PourMemoPrenom = EdtBoxPrenomDet->text().trimmed();
    }
    // No empty-column rule here: only an add enforces it.
    if (!cardChecked(false))
        return;
    int number = 0;
    // Numbered mode writes the typed number; append mode writes the selected list line's card.
    if (m_mode == QLatin1String("N")) {
        number = checkedNumber();
        if (number == 0) {
            back.to(MemNumBox);
            return;
        }
    } else {
        number = selectedNumber();
        if (number <= 0) {
            back.to(ListBoxCartes);
            return;
        }
    }
    if (!writeSlot(number, cellsText(m_profile, cellTexts())))
        return;
    ChargtLBMan();
    LblInfosCarteSCND->setText(
        QStringLiteral("  > Pour Créer ou Modifier une carte - Saisir un nouveau numéro."));
    flashDone();
    back.to(nextCardStart());
}

int ManualEntryWindow::selectedNumber() const
{
    const QModelIndex current = ListBoxCartes->currentIndex();
    if (!current.isValid())
        return -1;
    bool ok = false;
    // The card number is the line's first five characters, so "00012 J …" gives 12. No current
    // row, or a non-numeric start, gives -1.
    const int n = current.data().toString().left(5).toInt(&ok);
    return ok ? n : -1;
}

void ManualEntryWindow::BtnModifierClick()
{
    KeyboardBack back(firstCell());
    // Checks the cells before the selection, so a bad card is reported even with no line selected.
    if (m_mode.isEmpty() || !cardChecked(false))
        return;
    const int number = selectedNumber();
    if (number <= 0) {
        back.to(ListBoxCartes);
        notices::information(Lgn(522), Lgns({520, 521}), this);
        return;
    }
    if (!writeSlot(number, cellsText(m_profile, cellTexts())))
        return;
    ChargtLBMan();
    MemoTxtComptRegistre(true);
    // After a change the fields are emptied and the window waits for a new card, with the list
    // selection cleared.
    Remiseazero();
    newCardAwaited();
    flashDone();
    back.to(nextCardStart());
}

void ManualEntryWindow::BtnBlocDeblocClick()
{
    if (m_mode.isEmpty())
        return;
    // Back to what names the card (the number typed, or the list's line),
    // unless the window then waits for a new card.
    KeyboardBack back(m_mode == QLatin1String("N") ? static_cast<QWidget *>(MemNumBox)
                                                   : ListBoxCartes);
    int number = 0;
    if (m_mode == QLatin1String("N")) {
        number = checkedNumber();
        if (number == 0)
            return;
    } else {
        number = selectedNumber();
        if (number <= 0) {
            notices::information(Lgn(526), Lgns({524, 525}), this);
            return;
        }
    }
    GameFile file(gamePath());
    // Only Failed is an error here. A number whose record is not its own slot is left as it was,
    // and the list is reloaded all the same.
    if (!file.open(GameFile::Mode::ReadWrite)
        || ChargFinCreaUnit(m_profile, file, number, ChkAjoutJeu->isChecked())
               == CardWrite::Failed) {
        showWriteError(writeFailureOf(file));
        return;
    }
    file.close();
    ChargtLBMan();
    // In append mode the shown card is dropped and the keyboard goes to the next card's start. In
    // numbered mode it stays on the number box.
    if (m_mode == QLatin1String("A")) {
        // The card was only shown to be chosen: its names are nothing typed
        // to remember.
        setCellTexts({});
        EdtBoxNomDet->clear();
        EdtBoxPrenomDet->clear();
        newCardAwaited();
        back.to(nextCardStart());
    }
    flashDone();
}

void ManualEntryWindow::ListBoxCartesClick()
{
    const int number = selectedNumber();
    if (number <= 0)
        return;
    if (!QFileInfo(gamePath()).isFile()) {
        notices::information(Lgn(302), Lgns({313, 312}), this);
        return;
    }
    // The name and text fields are emptied before the card is loaded; Memo3 is null in lotto.
    for (QLineEdit *e : {EdtBoxNomDet, EdtBoxPrenomDet, Memo1, Memo2, Memo3})
        if (e)
            e->clear();
    // The number is written on five digits, as list lines and card lines hold it.
    const QString text = AddLeadingZeros(QString::number(number), 5);
    MemNumBox->setText(text);
    LblInfosCarte->setText(ControleNumeroLibre(text));
    if (m_mode == QLatin1String("A")) {
        loadCard(number); // the number check loads cards in numbered mode only
        // Remembered so that cardButton makes Modifier the target while this line stays selected.
        m_listedCard = number;
    }
}

void ManualEntryWindow::ChargtLBMan()
{
    // A missing or unreadable file leaves the list with its previous lines.
    if (const std::optional<QStringList> lines = ::ChargtLBMan(m_profile, gamePath()))
        m_list->setStringList(*lines);
}

void ManualEntryWindow::Button4Click()
{
    // One example card per game, in component order. In the bingo table the 13th entry is "ZZ",
    // the centre.
    static const char *const lotto[] = {"01", "00", "00", "36", "00", "55", "67", "00", "86",
                                        "02", "00", "20", "00", "40", "00", "65", "78", "00",
                                        "00", "17", "00", "30", "48", "57", "00", "76", "00"};
    static const char *const bingo[] = {"14", "27", "34", "55", "67", "03", "19", "32", "46",
                                        "75", "11", "20", "ZZ", "58", "66", "08", "16", "43",
                                        "54", "68", "05", "28", "44", "50", "70"};
    QStringList cells;
    // cellCount matches the table's length for each profile: 27 lotto cells, 25 bingo cells.
    const int count = m_profile.cellCount();
    for (int i = 0; i < count; ++i)
        cells << QLatin1String(m_profile.bingo ? bingo[i] : lotto[i]);
    setCellTexts(cells);
}

void ManualEntryWindow::HelpClick()
{
    notices::information(
        QStringLiteral("Remarque"),
        QStringLiteral("Certaines cartes de loto vendues dans le commerce ont des colonnes où "
                       "toutes les cases sont vides.\nLe logiciel normalement ne permet pas la "
                       "saisie de ce type de carte. Cependant cette restriction peut être "
                       "débloquée.\nPour permettre la saisie de ces cartes, cliquez sur: Arrêt "
                       "contrôle des cases vides."),
        this);
}

void ManualEntryWindow::BtnMiseAJourTirageClick()
{
    // The button goes once the file is updated: the keyboard goes on to
    // where the next card starts, whatever came of it.
    KeyboardBack back(nextCardStart());
    const auto refused = [this] {
        notices::information(QStringLiteral("Mise à jour."),
                             QStringLiteral("Ce fichier ne peut pas être mis à jour.\nLe nombre "
                                            "de cartes du fichier est trop important."),
                             this);
    };
    // The state is checked again before asking, since the file may have changed since the button
    // was shown.
    if (EtatFichierManuel(m_profile.kind, gameName()) != QLatin1String("MAJP")) {
        refused();
        return;
    }
    if (notices::box(QApplication::applicationDisplayName(),
                     QStringLiteral("Voulez-vous mettre à jour ce fichier de jeu maintenant ?"),
                     NoticeIcon::Question, Yes | No, NoButton, this)
        != Yes)
        return;
    OldGameUpdateOptions options;
    // The update uses the current blank-file settings. The options leave the folder, generator and
    // writer empty, so their defaults apply.
    options.settings = BlankFileSettings::current();
    QString reason;
    const OldGameUpdate outcome = updateOldManualGame(gameName(), options, &reason);
    const QString error = QStringLiteral("Erreur pendant la mise à jour.");
    // Each failure shows its messages and returns; the old game stays under its name, unchanged.
    switch (outcome) {
    case OldGameUpdate::Updated:
        break;
    case OldGameUpdate::NotUpdatable:
        refused();
        return;
    case OldGameUpdate::NoGamesFolder:
        notices::information(Lgn(302), Lgns({313, 312}), this);
        notices::shortNotice(error, this);
        return;
    case OldGameUpdate::Missing:
        notices::shortNotice(QStringLiteral("Fichier à renommer inexistant."), this);
        notices::shortNotice(error, this);
        return;
    case OldGameUpdate::BackupNameTaken:
        notices::information(Lgn(302), Lgns({331, 332, 333}), this);
        notices::shortNotice(error, this);
        return;
    case OldGameUpdate::Failed:
        notices::error(Lgn(319), Lgns({338, 327}) + u'\n' + reason, this);
        return;
    }
    // The backup's path is built from "ANCIEN_" and the game's base name, so the game list can be
    // told of the rename.
    const QString backup =
        gameFilePath(TraiteNomFic(QStringLiteral("ANCIEN_") + manualGameBase(gameName()))
                     + QStringLiteral(".dat"));
    notifyGameListChanged();
    notifyGameRenamed(backup);
    notifyGameCreated(gamePath());
    // Runs again so the window reads the updated file's state and mode, and the update button goes
    // away once the file has left "MAJP".
    ActivationFrm();
    back.to(nextCardStart());
    notices::information(QStringLiteral("Mise à jour terminée."),
                         QStringLiteral("La mise à jour est terminée. Les nouvelles "
                                        "fonctionnalités sont actives.\nL'ancien fichier de "
                                        "cartes a été renommé:  ANCIEN_%1.\nCelui-ci pourra être "
                                        "supprimé par vos soins à partir de l'écran d'accueil.")
                             .arg(gameName()),
                         this);
}
