/*
 * Builds and drives the program's main window: a title bar with four icon-set buttons, a tab strip
 * of commands and options beside a skin selector, a side frame bar, and a centre that shows one of
 * four command layouts. The constructor builds every widget first. It then binds buttons, menu
 * actions and tiles to MainCommands, applies the stored skin and runs MainInitialisation. FormShow
 * restores the stored options each time the program itself shows the window. Centre geometry is
 * recomputed from layoutrules on resizes of the window and, through an event filter, of the centre
 * panels. SkinManager's change signals rebuild the style sheet from the skin palette and preset
 * colours. A file-level pointer set through setFrmMain lets other code reach the window.
 */
#include "mainwindow/main_window.h"

#include "mainwindow/artwork.h"
#include "mainwindow/frame_bar.h"
#include "mainwindow/game_list_frames.h"
#include "mainwindow/layout_rules.h"
#include "mainwindow/main_options.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/tile_control.h"
#include "mainwindow/winner_alert.h"
#include "platform/settings_store.h"
#include "shell/dialog_language.h"
#include "shell/shared_values.h"
#include "shell/skin_manager.h"
#include "shell/skin_table.h"
#include "shell/texts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Only setFrmMain sets this; the destructor clears it when it still points at the window being
// destroyed.
TfrmMain *g_frmMain = nullptr;

// The same value serves as the gap around the block and between panels. PnlContOuvResize adds
// twice this to the panel height for the block's height.
constexpr int kPanelMargin = 12; // margins of the four numbered panels

// The object names given here are what the style sheet's #name selectors and the findChild lookups
// in bindCommands and showLanguageItems match against.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A square-icon, auto-raised tool button with a hand cursor; iconSize sets both sides, e.g. 32
// gives 32×32.
QToolButton *pictureButton(QWidget *parent, const char *name, int iconSize)
{
    auto *b = named(new QToolButton(parent), name);
    b->setIconSize(QSize(iconSize, iconSize));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The linkLabel property is matched by the QPushButton[linkLabel="true"] rules of the style sheet,
// which draw the button as underlined text with no border.
QPushButton *linkButton(QWidget *parent, const char *name)
{
    auto *b = named(new QPushButton(parent), name);
    b->setProperty("linkLabel", true);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QGroupBox *group(QWidget *parent, const char *name)
{
    return named(new QGroupBox(parent), name);
}

// The #rrggbb form, with no alpha, that the style sheet rules accept.
QString hex(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

// The window's style sheet in the colours of a skin: the application palette
// of the skin, its tile colour for the title bar and the preset's colours for
// the four-step panel.
QString mainStyleSheet(const QPalette &pal, const QColor &accent, const skins::PanelLook &look)
{
    // Every @word in this text is a placeholder that the loop below replaces with a colour from
    // the table, looked up by the whole token including the @.
    QString css = QStringLiteral(R"(
QMainWindow, #centralPanel { background: @window; }
#sTitleBar { background: @bar; }
#sTitleBar QLabel { color: @barText; font-weight: bold; }
#sTitleBar QToolButton { color: @barText; background: transparent; border: 1px solid transparent;
    padding: 3px 10px; border-radius: 3px; }
#sTitleBar QToolButton:hover { background: @barHover; color: @barHoverText; }
#sTitleBar QToolButton:checked { background: @barChecked; color: @barCheckedText;
    border-color: @barCheckedText; }
QTabWidget#sPageControl1::pane { border: 1px solid @mid; background: @base; top: -1px; }
QTabWidget#sPageControl1 QTabBar::tab { padding: 4px 14px; background: @button; color: @text;
    border: 1px solid @mid; border-bottom: none; margin-right: 2px; }
QTabWidget#sPageControl1 QTabBar::tab:selected { background: @base; font-weight: bold; }
QTabWidget#sPageControl1 QTabBar::tab:first { background: @bar; color: @barText; }
#sTabSheet1 QToolButton { padding: 2px 6px; }
#sPanel33, #sPanel1 { background: @button; }
#sFrameBar1 { background: @alternate; border-right: 1px solid @mid; }
QToolButton[frameBarTitle="true"] { background: @bar; color: @barText; font-weight: bold;
    border: none; text-align: left; padding-left: 14px; }
QToolButton[frameBarTitle="true"]:checked { background: @barChecked; color: @barCheckedText; }
#sLabelFX1 { color: @link; text-decoration: underline; }
#spnlPanelCentreHt { background: @alternate; border-bottom: 1px solid @mid; }
#lblJeuSelection { font-weight: bold; color: @text; padding-left: 12px; }
#MultiPnlCentre { background: @window; }
#AncPanelClss QGroupBox { font-weight: bold; background: @base; border: 1px solid @mid;
    border-radius: 4px; margin-top: 10px; padding-top: 8px; }
#AncPanelClss QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px;
    color: @text; }
#AncPanelClss QPushButton { min-height: 36px; font-weight: normal; }
#AncPanelClss QLabel { font-weight: normal; }
QCommandLinkButton { background: @base; border: 1px solid @mid; border-radius: 4px; }
QCommandLinkButton:hover { background: @hoverBase; border-color: @highlight; }
#PnlGlobOuv { background: @panel; border-radius: 4px; }
QFrame[numberedPanel="true"] { background: @linkBack; border: 1px solid @mid; }
QLabel[panelTitle="true"] { background: @titleBack; color: @titleText; font-weight: bold;
    font-size: 13pt; padding-left: 12px; border-bottom: 1px solid @mid; }
QLabel[panelText="true"] { color: @bodyText; padding: 8px 12px; }
QPushButton[linkLabel="true"] { border: none; background: transparent; color: @linkText;
    text-decoration: underline; font-weight: bold; text-align: center; }
QPushButton[linkLabel="true"]:disabled { color: @linkDisabled; }
)");
    // The title bar uses the skin's tile colour darkened by factor 125, i.e. brought to 80% of its
    // brightness.
    const QColor bar = accent.darker(125);
    const QColor base = pal.color(QPalette::Base);
    const QColor highlight = pal.color(QPalette::Highlight);
    // The hover background mixes 85% base with 15% highlight, channel by channel. For example,
    // white base and highlight (0,120,215) give red 216.75→217, green 234.75→235 and blue 249.
    const QColor hoverBase(qRound(base.red() * 0.85 + highlight.red() * 0.15),
                           qRound(base.green() * 0.85 + highlight.green() * 0.15),
                           qRound(base.blue() * 0.85 + highlight.blue() * 0.15));
    // The disabled link colour is the channel midpoint of link text and link background,
    // truncated; text 0 and background 201 give 100.
    const QColor linkDisabled((look.linkText.red() + look.linkBackground.red()) / 2,
                              (look.linkText.green() + look.linkBackground.green()) / 2,
                              (look.linkText.blue() + look.linkBackground.blue()) / 2);
    // Keys carry the leading @ because the loop looks up the whole match. A token with no entry
    // gets a default-constructed QColor.
    const QHash<QString, QColor> colours = {
        // Each shade of the bar carries the text colour that reads on it.
        {QStringLiteral("@barCheckedText"), skins::textColourOn(bar.lighter(150))},
        {QStringLiteral("@barChecked"), bar.lighter(150)},
        {QStringLiteral("@barHoverText"), skins::textColourOn(bar.lighter(125))},
        {QStringLiteral("@barHover"), bar.lighter(125)},
        {QStringLiteral("@barText"), skins::textColourOn(bar)},
        {QStringLiteral("@bar"), bar},
        {QStringLiteral("@window"), pal.color(QPalette::Window)},
        {QStringLiteral("@alternate"), pal.color(QPalette::AlternateBase)},
        {QStringLiteral("@button"), pal.color(QPalette::Button)},
        {QStringLiteral("@mid"), pal.color(QPalette::Mid)},
        {QStringLiteral("@hoverBase"), hoverBase},
        {QStringLiteral("@base"), base},
        {QStringLiteral("@text"), pal.color(QPalette::WindowText)},
        {QStringLiteral("@link"), pal.color(QPalette::Link)},
        {QStringLiteral("@highlight"), highlight},
        {QStringLiteral("@panel"), look.panel},
        {QStringLiteral("@linkBack"), look.linkBackground},
        {QStringLiteral("@linkText"), look.linkText},
        {QStringLiteral("@linkDisabled"), linkDisabled},
        {QStringLiteral("@titleBack"), look.titleBackground},
        {QStringLiteral("@titleText"), look.titleText},
        {QStringLiteral("@bodyText"), look.bodyText},
    };
    // The greedy letter run matches "@barCheckedText" whole, not "@bar" followed by text. The
    // pattern is static, so it is compiled once.
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)"));
    QString out;
    qsizetype from = 0;
    // Copies the text between matches unchanged and puts each colour in place of its token;
    // "background: @bar;" becomes "background: " plus the bar's hex plus ";".
    for (const QRegularExpressionMatch &m : token.globalMatch(css)) {
        out += css.mid(from, m.capturedStart() - from);
        out += hex(colours.value(m.captured(0)));
        from = m.capturedEnd();
    }
    // The text after the last token, or the whole sheet when there is none.
    out += css.mid(from);
    return out;
}

std::optional<int> screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return qRound(screen->logicalDotsPerInch());
}

} // namespace

TfrmMain *frmMain()
{
    return g_frmMain;
}

void setFrmMain(TfrmMain *window)
{
    g_frmMain = window;
}

// Construction order matters. The menus are built before the page control and the centre because
// those connections copy the menu pointers when they are made. The centre exists before it joins
// the middle row. Bindings come after every widget exists, and Initialisations runs last.
TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent), m_random(QRandomGenerator::securelySeeded())
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(artwork::programIcon());
    setMinimumSize(880, 670);
    // FormShow and BtnTestEffetsGrilleClick call these members rather than screenDpi or the
    // generator directly. The chooser gives 0, 1 or 2, because bounded(3) excludes 3.
    m_dpiReader = screenDpi;
    m_chooser = [this] { return int(m_random.bounded(3)); };

    // The central column runs, top to bottom: title bar, tab strip with skin panel, frame bar with
    // centre (the only row that stretches), and the bottom panel.
    auto *central = named(new QWidget(this), "centralPanel");
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    buildTitleBar();
    column->addWidget(sTitleBar);
    buildMenus();
    buildPageControl();

    auto *top = new QHBoxLayout;
    top->setContentsMargins(4, 4, 4, 0);
    top->setSpacing(4);
    top->addWidget(sPageControl1, 1);
    top->addWidget(sPanel33);
    column->addLayout(top);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 4, 0, 0);
    middle->setSpacing(0);
    sFrameBar1 = new FrameBar(central);
    sFrameBar1->setFixedWidth(286);
    // The frame bar's own bottom label acts as the web link. bindCommands installs the filter that
    // turns its mouse release into a command.
    sLabelFX1 = sFrameBar1->bottomLabel();
    sLabelFX1->setCursor(Qt::PointingHandCursor);
    middle->addWidget(sFrameBar1);
    // buildCentre creates BackPanel, which the next line adds, so it must run here.
    buildCentre();
    middle->addWidget(BackPanel, 1);
    column->addLayout(middle, 1);

    sPanel1 = named(new QWidget(central), "sPanel1");
    sPanel1->setAttribute(Qt::WA_StyledBackground);
    auto *bottom = new QHBoxLayout(sPanel1);
    bottom->setContentsMargins(8, 4, 8, 4);
    sButton2 = named(new QPushButton(sPanel1), "sButton2");
    sButton2->setMinimumWidth(380);
    bottom->addWidget(sButton2);
    bottom->addStretch(1);
    sSkinSelector2Label = named(new QLabel(sPanel1), "sSkinSelector2Label");
    sSkinSelector2 = named(new QComboBox(sPanel1), "sSkinSelector2");
    sSkinSelector2->setMinimumWidth(170);
    // At most 11 skins show in the open list before it scrolls.
    sSkinSelector2->setMaxVisibleItems(11);
    sSkinSelector2Label->setBuddy(sSkinSelector2);
    bottom->addWidget(sSkinSelector2Label);
    bottom->addWidget(sSkinSelector2);
    column->addWidget(sPanel1);

    // Hidden members: two more skin lists, the dialog languages, the
    // reference game list and the recent-game slots.
    auto *hidden = named(new QWidget(central), "hiddenControls");
    // The hidden widget's children are never displayed. They still hold selections (the skin lists
    // and cbx_Lang are filled by fillSkinSelectors and listDialogLanguages) and can be found by
    // object name.
    hidden->setVisible(false);
    CbxHautSkins = named(new QComboBox(hidden), "CbxHautSkins");
    CbxSkinsComboBoxB = named(new QComboBox(hidden), "CbxSkinsComboBoxB");
    named(new QLabel(hidden), "CbxHautSkinsLabel")->setBuddy(CbxHautSkins);
    named(new QLabel(hidden), "CbxSkinsComboBoxBLabel")->setBuddy(CbxSkinsComboBoxB);
    cbx_Lang = named(new QComboBox(hidden), "cbx_Lang");
    LBX1 = named(new QListWidget(hidden), "LBX1");
    // Ten recent-game labels, Zlbl0 to Zlbl9, each tagged with its slot number 0 to 9 and kept in
    // Zlbl in that order.
    for (int slot = 0; slot < 10; ++slot) {
        auto *label = new QLabel(hidden);
        label->setObjectName(QStringLiteral("Zlbl%1").arg(slot));
        label->setProperty("Tag", slot);
        Zlbl.append(label);
    }
    // No member keeps these pointers; each button is reachable only as a named child of the hidden
    // widget.
    for (const char *name : {"BtnOuvertAjout", "BtnREnommage", "BtnNvFichier", "BtnTestLect",
                             "BtnTestModif", "BtnRecentRemZero", "sButton9"})
        named(new QPushButton(hidden), name);

    // Each item's frame comes from this callback. When mainWindowParts supplies no factory, the
    // item gets an empty QWidget, which later dynamic_casts to the frame types reject.
    sFrameBar1->addItem(QString(), [this]() -> QWidget * {
        const auto &make = mainWindowParts().createGameListFrame;
        return make ? make(*this) : new QWidget;
    });
    sFrameBar1->addItem(QString(), [this]() -> QWidget * {
        const auto &make = mainWindowParts().createRecentGamesFrame;
        return make ? make(*this) : new QWidget;
    });

    // Only the two visible selectors start a skin change; the hidden skin lists are only kept in
    // step by selectSkin and fillSkinSelectors.
    for (QComboBox *box : {sSkinSelector1, sSkinSelector2})
        connect(box, &QComboBox::currentIndexChanged, this,
                [this](int index) { onSkinChosen(index); });
    // Every skin change, whoever makes it, recolours this window.
    SkinManager &skin = SkinManager::instance();
    // Only the name of the skin being left is passed on; the incoming name is ignored.
    connect(
        &skin, &SkinManager::beforeChange, this,
        [this](const QString &leaving, const QString &) { sSkinManager1BeforeChange(leaving); });
    connect(&skin, &SkinManager::skinChanged, this,
            [this](int number) { sSkinManager1AfterChange(number); });
    // The stored skin's style sheet is applied before any command is bound or any initialisation
    // runs.
    applyPreset(skins::storedSkinNumber());

    // Widgets and menu actions are bound first, then the default menu openers are installed. Extra
    // commands from mainWindowParts come next, and button states are refreshed only once all of
    // these are in place.
    bindCommands();
    installDefaultOpeners();
    if (const auto &install = mainWindowParts().installCommands)
        install(*this);
    m_commands.refreshStates();

    // Maximised; the geometry also holds where no window manager maximises.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    // The state change comes after the geometry, so the screen-sized rectangle is what remains
    // where maximising has no effect.
    setWindowState(Qt::WindowMaximized);
    // The print window locks the skin selectors through this.
    sharedValues().lockSkinSelectors = [this] {
        sSkinSelector1->setEnabled(false);
        sSkinSelector2->setEnabled(false);
    };
    Initialisations();
}

TfrmMain::~TfrmMain()
{
    // Puts the frame bar on its first item without animation before the window's children go.
    sFrameBar1->openItem(0, false);
    sharedValues().lockSkinSelectors = nullptr;
    // The pointer is cleared only if it is still this window, so a window registered later through
    // setFrmMain keeps its entry.
    if (g_frmMain == this)
        g_frmMain = nullptr;
}

// Walks from the newest alert back. Entries whose alert has been deleted test false and are
// skipped, so an empty list or an all-deleted list gives nullptr.
QWidget *TfrmMain::lastAlert() const
{
    for (auto it = m_alerts.crbegin(); it != m_alerts.crend(); ++it)
        if (*it)
            return it->data();
    return nullptr;
}

// ---------------------------------------------------------------- building

void TfrmMain::buildTitleBar()
{
    sTitleBar = named(new QWidget(this), "sTitleBar");
    sTitleBar->setAttribute(Qt::WA_StyledBackground);
    // The title bar's height is fixed at 30 pixels, with a 20×20 program icon at its left.
    sTitleBar->setFixedHeight(30);
    auto *row = new QHBoxLayout(sTitleBar);
    row->setContentsMargins(10, 2, 8, 2);
    auto *icon = new QLabel(sTitleBar);
    icon->setPixmap(artwork::programIcon().pixmap(20, 20));
    row->addWidget(icon);
    sTitleBarCaption = named(new QLabel(sTitleBar), "sTitleBarCaption");
    row->addWidget(sTitleBarCaption);
    row->addStretch(1);
    sTitleBarItem5 = named(new QLabel(sTitleBar), "sTitleBarItem5");
    // Kept hidden, but showTitle still gives it the window title.
    sTitleBarItem5->setVisible(false);
    // QButtonGroup is exclusive by default, so ticking one icon-set button unticks the others;
    // ChangementIcones sets the same state explicitly.
    auto *sets = new QButtonGroup(sTitleBar);
    for (int i = 0; i < 4; ++i) {
        auto *item = new QToolButton(sTitleBar);
        item->setObjectName(QStringLiteral("tbItemTab%1").arg(i + 1));
        item->setText(QStringLiteral("Icn %1").arg(i + 1));
        item->setCheckable(true);
        item->setCursor(Qt::PointingHandCursor);
        sets->addButton(item, i);
        row->addWidget(item);
        sTitleBarItems.append(item);
        // A click stores the set index, 0 to 3, as text under ChoixIconesEcrPpal, then redraws
        // every icon in that set.
        connect(item, &QToolButton::clicked, this, [this, i] {
            EcritureRegistre(QStringLiteral("ChoixIconesEcrPpal"), QString::number(i));
            ChangementIcones(i);
        });
    }
}

void TfrmMain::buildPageControl()
{
    sPageControl1 = named(new QTabWidget(this), "sPageControl1");
    // Height 113 matches sPanel33's fixed height, so the tab strip and the skin panel line up in
    // the top row.
    sPageControl1->setFixedHeight(113);
    sPageControl1->setDocumentMode(false);

    // The pages are created without a parent; addTab reparents them into the tab widget.
    sMenuTab = named(new QWidget, "sMenuTab");
    sTabSheet1 = named(new QWidget, "sTabSheet1");
    sTabSheet2 = named(new QWidget, "sTabSheet2");
    sTabSheet3 = named(new QWidget, "sTabSheet3");
    for (QWidget *page : {sMenuTab, sTabSheet1, sTabSheet2, sTabSheet3})
        sPageControl1->addTab(page, QString());
    // Opens on index 1, the commands page, because tab 0 only opens a menu.
    sPageControl1->setCurrentIndex(1);
    // The menu tab is a button: it shows the menu of every command and the
    // page stays as it was.
    connect(sPageControl1->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index != 0)
            return;
        const int previous = sPageControl1->currentIndex();
        const QRect tab = sPageControl1->tabBar()->tabRect(0);
        QTimer::singleShot(0, this, [this, previous] {
            sPageControl1->setCurrentIndex(previous == 0 ? 1 : previous);
        });
        // popup does not block, so the timer queued above runs while the menu is open.
        pm1->popup(sPageControl1->tabBar()->mapToGlobal(tab.bottomLeft()));
    });

    // Commands, one row of large picture buttons.
    {
        auto *row = new QHBoxLayout(sTabSheet1);
        row->setContentsMargins(6, 2, 6, 2);
        row->setSpacing(2);
        // Each command button shows its text under a 32-pixel icon and is at least 104 pixels
        // wide; the row's final stretch keeps them packed to the left.
        const auto make = [&](const char *name) {
            auto *b = pictureButton(sTabSheet1, name, 32);
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setMinimumWidth(104);
            row->addWidget(b);
            return b;
        };
        BtnHtNouveau = make("BtnHtNouveau");
        BtnHtCreationCartes = make("BtnHtCreationCartes");
        BtnHtReedition = make("BtnHtReedition");
        BtnHtDistribution = make("BtnHtDistribution");
        BtnHtJouer = make("BtnHtJouer");
        BtnHtVisualiser = make("BtnHtVisualiser");
        BtnHtMessageEcr = make("BtnHtMessageEcr");
        BtnHtMessageEcrB = make("BtnHtMessageEcrB");
        BtnHtMessageEcrB->setText(QStringLiteral("Divers"));
        row->addStretch(1);
        // A right click opens the matching menu at the click point. The menu pointer is copied at
        // connect time, which is why buildMenus runs before this; a left click goes through the
        // bound command instead.
        for (auto [button, menu] :
             {std::pair{BtnHtNouveau, &PopupMenu1}, std::pair{BtnHtMessageEcr, &PopupMenu2},
              std::pair{BtnHtMessageEcrB, &Pop_Men_Div}}) {
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QWidget::customContextMenuRequested, this,
                    [button = button, menu = *menu](const QPoint &pos) {
                        menu->popup(button->mapToGlobal(pos));
                    });
        }
    }

    // Links and options.
    {
        auto *row = new QHBoxLayout(sTabSheet2);
        row->setContentsMargins(6, 2, 6, 4);
        row->setSpacing(8);
        btnBtnSvgHaut = named(new QPushButton(sTabSheet2), "btnBtnSvgHaut");
        BtnHautSauvegardeGlobale = named(new QPushButton(sTabSheet2), "BtnHautSauvegardeGlobale");
        for (QPushButton *b : {btnBtnSvgHaut, BtnHautSauvegardeGlobale}) {
            b->setMinimumHeight(56);
            b->setMinimumWidth(190);
            row->addWidget(b);
        }

        sGroupBox11 = group(sTabSheet2, "sGroupBox11");
        auto *bc = new QGridLayout(sGroupBox11);
        bc->setContentsMargins(8, 2, 8, 4);
        RadioCodeBrActifYes = named(new QRadioButton(sGroupBox11), "RadioCodeBrActifYes");
        RadioCodeBrActifNo = named(new QRadioButton(sGroupBox11), "RadioCodeBrActifNo");
        // Both may be unticked (an unknown stored value): no exclusive group.
        RadioCodeBrActifYes->setAutoExclusive(false);
        RadioCodeBrActifNo->setAutoExclusive(false);
        BtnAideBc = named(new QPushButton(sGroupBox11), "BtnAideBc");
        sWebLabel1 = named(new QLabel(sGroupBox11), "sWebLabel1");
        sWebLabel1->setVisible(false);
        bc->addWidget(RadioCodeBrActifYes, 0, 0);
        bc->addWidget(RadioCodeBrActifNo, 1, 0);
        // The help button spans both rows, to the right of the two radio buttons.
        bc->addWidget(BtnAideBc, 0, 1, 2, 1);
        row->addWidget(sGroupBox11);
        // clicked is emitted only for user clicks, not by setChecked, so restoring these buttons
        // in showBarcodes or FormShow stores nothing. The same holds for every check box connected
        // below.
        connect(RadioCodeBrActifYes, &QRadioButton::clicked, this,
                [this] { RadioCodeBrActifYesClick(); });
        connect(RadioCodeBrActifNo, &QRadioButton::clicked, this,
                [this] { RadioCodeBrActifNoClick(); });

        sGroupBox13 = group(sTabSheet2, "sGroupBox13");
        auto *fx = new QGridLayout(sGroupBox13);
        fx->setContentsMargins(8, 2, 8, 4);
        ChckBxEffetsEcran = named(new QCheckBox(sGroupBox13), "ChckBxEffetsEcran");
        ChckBxAutreCartes = named(new QCheckBox(sGroupBox13), "ChckBxAutreCartes");
        ChckBxEffetsSon = named(new QCheckBox(sGroupBox13), "ChckBxEffetsSon");
        BtnTestEffetsGrille = named(new QPushButton(sGroupBox13), "BtnTestEffetsGrille");
        fx->addWidget(ChckBxEffetsEcran, 0, 0);
        fx->addWidget(ChckBxAutreCartes, 0, 1);
        fx->addWidget(ChckBxEffetsSon, 1, 0);
        fx->addWidget(BtnTestEffetsGrille, 1, 1);
        row->addWidget(sGroupBox13);
        connect(ChckBxEffetsEcran, &QCheckBox::clicked, this, [this] { ChckBxEffetsEcranClick(); });
        connect(ChckBxAutreCartes, &QCheckBox::clicked, this, [this] { ChckBxAutreCartesClick(); });
        connect(ChckBxEffetsSon, &QCheckBox::clicked, this, [this] { ChckBxEffetsSonClick(); });
        connect(BtnTestEffetsGrille, &QPushButton::clicked, this,
                [this] { BtnTestEffetsGrilleClick(); });

        // The card presentation options, behind the game check.
        BtnOptionsPresentation = named(new QPushButton(sTabSheet2), "BtnOptionsPresentation");
        BtnOptionsPresentation->setMinimumHeight(56);
        BtnOptionsPresentation->setText(Lgn(580));
        row->addWidget(BtnOptionsPresentation);

        GbxEditResultat = group(sTabSheet2, "GbxEditResultat");
        auto *res = new QVBoxLayout(GbxEditResultat);
        // FormShow hides this whole group, so its label and check box stay out of view unless
        // other code shows them again.
        LblPrintResults = named(new QLabel(GbxEditResultat), "LblPrintResults");
        LblPrintResults->setWordWrap(true);
        ChckBxEditRes = named(new QCheckBox(GbxEditResultat), "ChckBxEditRes");
        res->addWidget(LblPrintResults);
        res->addWidget(ChckBxEditRes);
        row->addWidget(GbxEditResultat);
        connect(ChckBxEditRes, &QCheckBox::clicked, this, [this] { ChckBxEditResClick(); });
        row->addStretch(1);
    }

    // Display. Its four groups hold side by side on a laptop's 1366 pixels
    // with room to spare only when kept tight: narrow margins, and the
    // designer button's caption on two lines.
    {
        auto *row = new QHBoxLayout(sTabSheet3);
        row->setContentsMargins(4, 2, 4, 4);
        row->setSpacing(4);

        sGroupBox = group(sTabSheet3, "sGroupBox");
        auto *bars = new QHBoxLayout(sGroupBox);
        bars->setContentsMargins(4, 2, 4, 4);
        ChkBxCdeGauche = named(new QCheckBox(sGroupBox), "ChkBxCdeGauche");
        ChkBxCdeHaut = named(new QCheckBox(sGroupBox), "ChkBxCdeHaut");
        bars->addWidget(ChkBxCdeGauche);
        bars->addWidget(ChkBxCdeHaut);
        row->addWidget(sGroupBox);
        connect(ChkBxCdeGauche, &QCheckBox::clicked, this, [this] { ChkBxCdeGaucheClick(); });
        connect(ChkBxCdeHaut, &QCheckBox::clicked, this, [this] { ChkBxCdeHautClick(); });

        Gbx1 = group(sTabSheet3, "Gbx1");
        auto *layouts = new QHBoxLayout(Gbx1);
        layouts->setContentsMargins(4, 2, 4, 4);
        layouts->setSpacing(4);
        RbtBtnsAffStandard = named(new QRadioButton(Gbx1), "RbtBtnsAffStandard");
        RbtBtnsAffMenus = named(new QRadioButton(Gbx1), "RbtBtnsAffMenus");
        RbtnIntermediaire = named(new QRadioButton(Gbx1), "RbtnIntermediaire");
        RbtnTuiles = named(new QRadioButton(Gbx1), "RbtnTuiles");
        for (QRadioButton *r : {RbtBtnsAffStandard, RbtBtnsAffMenus, RbtnIntermediaire, RbtnTuiles})
            layouts->addWidget(r);
        row->addWidget(Gbx1);
        connect(RbtBtnsAffStandard, &QRadioButton::clicked, this,
                [this] { RbtBtnsAffStandardClick(); });
        connect(RbtBtnsAffMenus, &QRadioButton::clicked, this, [this] { RbtBtnsAffMenusClick(); });
        connect(RbtnIntermediaire, &QRadioButton::clicked, this,
                [this] { RbtnIntermediaireClick(); });
        connect(RbtnTuiles, &QRadioButton::clicked, this, [this] { RbtnTuilesClick(); });

        sGroupBox7 = group(sTabSheet3, "sGroupBox7");
        auto *dpi = new QGridLayout(sGroupBox7);
        dpi->setContentsMargins(4, 2, 4, 4);
        LblScreen = named(new QLabel(sGroupBox7), "LblScreen");
        EdtCorrectifDpiLabel = named(new QLabel(sGroupBox7), "EdtCorrectifDpiLabel");
        EdtCorrectifDpi = named(new QLineEdit(sGroupBox7), "EdtCorrectifDpi");
        // Three characters at most, so a typed value can be at most 999; the text is converted by
        // BtnChangerDpiRectClick.
        EdtCorrectifDpi->setMaxLength(3);
        EdtCorrectifDpi->setFixedWidth(48);
        EdtCorrectifDpiLabel->setBuddy(EdtCorrectifDpi);
        BtnChangerDpiRect = named(new QPushButton(sGroupBox7), "BtnChangerDpiRect");
        dpi->addWidget(LblScreen, 0, 0, 1, 3);
        dpi->addWidget(EdtCorrectifDpiLabel, 1, 0);
        dpi->addWidget(EdtCorrectifDpi, 1, 1);
        dpi->addWidget(BtnChangerDpiRect, 1, 2);
        row->addWidget(sGroupBox7);
        connect(BtnChangerDpiRect, &QPushButton::clicked, this,
                [this] { BtnChangerDpiRectClick(); });
        // Enter in the field applies the value just as the button does.
        connect(EdtCorrectifDpi, &QLineEdit::returnPressed, this,
                [this] { BtnChangerDpiRectClick(); });

        sGroupBox8 = group(sTabSheet3, "sGroupBox8");
        sCheckBox1 = named(new QCheckBox(sGroupBox8), "sCheckBox1");
        // Never added to the row's layout and kept hidden, so sCheckBox1 is not displayed.
        sGroupBox8->setVisible(false);

        sGroupBox10 = group(sTabSheet3, "sGroupBox10");
        auto *pers = new QHBoxLayout(sGroupBox10);
        pers->setContentsMargins(4, 2, 4, 4);
        BtnPersonnalisationCartons =
            named(new QPushButton(sGroupBox10), "BtnPersonnalisationCartons");
        BtnPersonnalisationCartons->setIconSize(QSize(32, 32));
        BtnPersonnalisationCartons->setToolTip(
            QStringLiteral("Personnaliser les cartes, cartons de jeu."));
        pers->addWidget(BtnPersonnalisationCartons);
        row->addWidget(sGroupBox10);
        row->addStretch(1);
    }

    // Skin selector, top right.
    sPanel33 = named(new QWidget(this), "sPanel33");
    sPanel33->setAttribute(Qt::WA_StyledBackground);
    sPanel33->setFixedHeight(113);
    auto *skin = new QVBoxLayout(sPanel33);
    // The 30-pixel top margin pushes the label and selector down inside the 113-pixel panel.
    skin->setContentsMargins(10, 30, 10, 10);
    sSkinSelector1Label = named(new QLabel(sPanel33), "sSkinSelector1Label");
    sSkinSelector1 = named(new QComboBox(sPanel33), "sSkinSelector1");
    sSkinSelector1->setMinimumWidth(170);
    sSkinSelector1Label->setBuddy(sSkinSelector1);
    skin->addWidget(sSkinSelector1Label);
    skin->addWidget(sSkinSelector1);
    skin->addStretch(1);
}

void TfrmMain::buildMenus()
{
    // Every menu is parented to the window. Each action added through item is a child of its menu,
    // so findChild on the window finds it by object name in bindCommands.
    const auto menu = [this](const char *name) { return named(new QMenu(this), name); };
    // Items start with empty text; only the items below that call setText get a caption here.
    const auto item = [](QMenu *m, const char *name) {
        auto *a = m->addAction(QString());
        a->setObjectName(QLatin1String(name));
        return a;
    };
    const auto separator = [](QMenu *m, const char *name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };
    // Headings framed by hyphens do nothing.
    const auto heading = [&](QMenu *m, const char *name) {
        // A heading is a disabled, bold action, so it cannot be triggered and still shows in the
        // menu.
        QAction *a = item(m, name);
        a->setEnabled(false);
        QFont f = a->font();
        f.setBold(true);
        a->setFont(f);
    };

    pm1 = menu("pm1");
    heading(pm1, "S2");
    item(pm1, "MenuImportExport");
    heading(pm1, "Skinned2");
    item(pm1, "MenuVenteDirecte");
    item(pm1, "MenuAttribuerCarton");
    item(pm1, "MenuCartonsHJ");
    heading(pm1, "S1");
    item(pm1, "MenuImpressListeCarte");
    item(pm1, "MenuListeRsultats1");
    item(pm1, "MenuImprAffiche");
    item(pm1, "MenuTombola");
    item(pm1, "Person_Carte_Menu");
    item(pm1, "Edt_Planche_90Num");
    heading(pm1, "MenuSeparVisualMess");
    item(pm1, "MenuVisualCartes");
    item(pm1, "MenuMessEcran");
    // DecAide is bolded with a fresh default font made bold, not with its own font as the headings
    // are.
    item(pm1, "DecAide")->setFont([] {
        QFont f;
        f.setBold(true);
        return f;
    }());
    item(pm1, "MenuRecupAnc_Vers")->setText(QStringLiteral("Récupération / anciennes versions"));
    item(pm1, "MenuReprises")->setText(QStringLiteral("Reprises"));
    item(pm1, "MenuAideMn");
    separator(pm1, "N3");
    item(pm1, "MenuQuitterProgramme");

    PopupMenu1 = menu("PopupMenu1");
    item(PopupMenu1, "irageAutomatique1");
    item(PopupMenu1, "iragemanuel1");

    PopupMenu2 = menu("PopupMenu2");
    item(PopupMenu2, "CreerPlanche90Num");
    item(PopupMenu2, "Visualiserlescartes1");
    item(PopupMenu2, "Crerunetombola1");
    item(PopupMenu2, "Creruneaffiche1");
    item(PopupMenu2, "PopupMenu2Item5");
    item(PopupMenu2, "Messagegrandcran1");

    Pop_Men_Div = menu("Pop_Men_Div");
    item(Pop_Men_Div, "Mn_RecupAnc_Vers")
        ->setText(QStringLiteral("Récupérations / Anciennes versions"));
    item(Pop_Men_Div, "Mn_Reprises")->setText(QStringLiteral("Reprises"));
    item(Pop_Men_Div, "Lanct_Util_Z")->setText(QStringLiteral("Utilitaire Assistance"));

    pmBt1 = menu("pmBt1");
    item(pmBt1, "PmCreaAutom");
    item(pmBt1, "PmCreaAutomEdt");
    separator(pmBt1, "N1");
    item(pmBt1, "PmCreaManuel");
    separator(pmBt1, "N5");
    item(pmBt1, "PmCreaPlanches");

    pmBt2 = menu("pmBt2");
    item(pmBt2, "PmReeditCartes");
    separator(pmBt2, "N2");
    item(pmBt2, "CrationPlanchede90Nuniques1");

    pmBt3 = menu("pmBt3");
    item(pmBt3, "PmEditionVteDirecte");
    separator(pmBt3, "N4");
    item(pmBt3, "PmGererDist");

    pmBt4 = menu("pmBt4");
    item(pmBt4, "PmJouer");

    LBPopUpMenu = menu("LBPopUpMenu");
    item(LBPopUpMenu, "C1");
    separator(LBPopUpMenu, "N6");
    item(LBPopUpMenu, "V1");
    item(LBPopUpMenu, "G1");
    separator(LBPopUpMenu, "N7");
    item(LBPopUpMenu, "R1");
    separator(LBPopUpMenu, "N8");
    item(LBPopUpMenu, "J1");
}

void TfrmMain::buildCentre()
{
    BackPanel = named(new QWidget(this), "BackPanel");
    auto *column = new QVBoxLayout(BackPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    spnlPanelCentreHt = named(new QWidget(BackPanel), "spnlPanelCentreHt");
    spnlPanelCentreHt->setAttribute(Qt::WA_StyledBackground);
    // The bar above the centre is 46 pixels high. ChkBxCdeHautClick and FormShow show or hide it
    // as a whole.
    spnlPanelCentreHt->setFixedHeight(46);
    auto *bar = new QHBoxLayout(spnlPanelCentreHt);
    bar->setContentsMargins(8, 2, 8, 2);
    btnBtnRpRenom = pictureButton(spnlPanelCentreHt, "btnBtnRpRenom", 32);
    btnBtnRpJouer = pictureButton(spnlPanelCentreHt, "btnBtnRpJouer", 32);
    BtnHtDoorOut = pictureButton(spnlPanelCentreHt, "BtnHtDoorOut", 32);
    btnBtnRpSuppr = pictureButton(spnlPanelCentreHt, "btnBtnRpSuppr", 32);
    btnBtnRpRenom->setToolTip(QStringLiteral("Renommer le jeu"));
    btnBtnRpJouer->setToolTip(QStringLiteral("Jouer - Lancer un tirage"));
    btnBtnRpSuppr->setToolTip(QStringLiteral("Supprimer le jeu"));
    lblJeuSelection = named(new QLabel(spnlPanelCentreHt), "lblJeuSelection");
    bar->addWidget(btnBtnRpRenom);
    bar->addWidget(btnBtnRpJouer);
    bar->addWidget(btnBtnRpSuppr);
    bar->addWidget(lblJeuSelection, 1);
    bar->addWidget(BtnHtDoorOut);
    // Right clicks on the rename and delete buttons open PopupMenu1 and PopupMenu2; the pointers
    // are copied now, so the menus must already exist.
    for (auto [button, menu] :
         {std::pair{btnBtnRpRenom, &PopupMenu1}, std::pair{btnBtnRpSuppr, &PopupMenu2}}) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                [button = button, menu = *menu](const QPoint &pos) {
                    menu->popup(button->mapToGlobal(pos));
                });
    }
    column->addWidget(spnlPanelCentreHt);

    // The four layouts fill the centre; their inner geometry is computed.
    MultiPnlCentre = named(new QWidget(BackPanel), "MultiPnlCentre");
    MultiPnlCentre->setAttribute(Qt::WA_StyledBackground);
    // Resizes of the centre reach eventFilter, which re-places the three layouts and runs
    // FormResize.
    MultiPnlCentre->installEventFilter(this);
    column->addWidget(MultiPnlCentre, 1);

    // All four layouts are children of MultiPnlCentre and overlap in it; showLayout leaves only
    // one visible.
    buildStandardButtons();
    buildCommandLinks();
    buildNumberedPanels();
    buildTiles();
}

void TfrmMain::buildStandardButtons()
{
    AncPanelClss = named(new QWidget(MultiPnlCentre), "AncPanelClss");
    auto *column = new QVBoxLayout(AncPanelClss);
    column->setContentsMargins(24, 14, 24, 14);
    column->setSpacing(12);
    // Stretch 1 above and 2 below split spare height 1:2, which sets the groups about a third of
    // the way down.
    column->addStretch(1);

    const auto button = [](QWidget *parent, const char *name) {
        auto *b = named(new QPushButton(parent), name);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };

    sPanel16 = named(new QWidget(AncPanelClss), "sPanel16");
    auto *row1 = new QHBoxLayout(sPanel16);
    row1->setContentsMargins(0, 0, 0, 0);
    sGroupBox1 = group(sPanel16, "sGroupBox1");
    sGroupBox2 = group(sPanel16, "sGroupBox2");
    BtnButton1 = button(sGroupBox1, "BtnButton1");
    BtnButton2 = button(sGroupBox2, "BtnButton2");
    // Each of the two top buttons sits centred in its own group.
    for (auto [g, b] : {std::pair{sGroupBox1, BtnButton1}, std::pair{sGroupBox2, BtnButton2}}) {
        auto *l = new QHBoxLayout(g);
        l->addWidget(b, 0, Qt::AlignCenter);
    }
    row1->addWidget(sGroupBox1);
    // The stretch between them pushes sGroupBox2 to the right edge.
    row1->addStretch(1);
    row1->addWidget(sGroupBox2);
    column->addWidget(sPanel16);

    sPanel17 = named(new QWidget(AncPanelClss), "sPanel17");
    auto *row2 = new QHBoxLayout(sPanel17);
    row2->setContentsMargins(0, 0, 0, 0);
    row2->setSpacing(12);
    sGroupBox3 = group(sPanel17, "sGroupBox3");
    sButton1 = button(sGroupBox3, "sButton1");
    BtnButton5 = button(sGroupBox3, "BtnButton5");
    BtnButton5->setToolTip(QStringLiteral("Pré - impression de cartons de jeu."));
    auto *g3 = new QVBoxLayout(sGroupBox3);
    g3->addWidget(sButton1, 0, Qt::AlignHCenter);
    g3->addWidget(BtnButton5, 0, Qt::AlignHCenter);
    sGroupBox4 = group(sPanel17, "sGroupBox4");
    lblLabel1 = named(new QLabel(sGroupBox4), "lblLabel1");
    lblLabel1->setWordWrap(true);
    BtnButton4 = button(sGroupBox4, "BtnButton4");
    auto *g4 = new QVBoxLayout(sGroupBox4);
    g4->addWidget(lblLabel1, 0, Qt::AlignHCenter);
    g4->addWidget(BtnButton4, 0, Qt::AlignHCenter);
    // The pre-print group takes whatever width the manual group leaves; FormResize fixes the
    // manual group's width.
    row2->addWidget(sGroupBox3, 1);
    row2->addWidget(sGroupBox4);
    column->addWidget(sPanel17);

    sGroupBox5 = group(AncPanelClss, "sGroupBox5");
    BtnButton6 = button(sGroupBox5, "BtnButton6");
    BtnButton7 = button(sGroupBox5, "BtnButton7");
    BtnButton6->setToolTip(QStringLiteral("Edition et mise en jeu immédiat des cartes"));
    BtnButton7->setToolTip(QStringLiteral("Gérer une distribution de cartes pré-éditées."));
    auto *g5 = new QHBoxLayout(sGroupBox5);
    g5->addStretch(1);
    g5->addWidget(BtnButton6);
    g5->addSpacing(40);
    g5->addWidget(BtnButton7);
    g5->addStretch(1);
    column->addWidget(sGroupBox5);

    sGroupBox6 = group(AncPanelClss, "sGroupBox6");
    BtnButton3 = button(sGroupBox6, "BtnButton3");
    BtnButton8 = button(sGroupBox6, "BtnButton8");
    BtnButton9 = button(sGroupBox6, "BtnButton9");
    auto *g6 = new QHBoxLayout(sGroupBox6);
    g6->addStretch(1);
    g6->addWidget(BtnButton3);
    g6->addWidget(BtnButton8);
    g6->addWidget(BtnButton9);
    g6->addStretch(1);
    column->addWidget(sGroupBox6);
    column->addStretch(2);
}

// The command links get no layout; placeCommandLinks sets their sizes and positions.
void TfrmMain::buildCommandLinks()
{
    NvPanelBtn = named(new QWidget(MultiPnlCentre), "NvPanelBtn");
    const auto link = [this](const char *name) {
        auto *b = named(new QCommandLinkButton(NvPanelBtn), name);
        b->setIconSize(QSize(24, 24));
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    BtnGrdCreation = link("BtnGrdCreation");
    BtnCreerCartons = link("BtnCreerCartons");
    BtnGrdManuel = link("BtnGrdManuel");
    BtnGrdReedition = link("BtnGrdReedition");
    BtnGrdVenteDist = link("BtnGrdVenteDist");
    BtnGrdJouer = link("BtnGrdJouer");
    // Right clicks open each link's own menu at the click point.
    for (auto [button, menu] :
         {std::pair{BtnGrdManuel, &pmBt1}, std::pair{BtnGrdReedition, &pmBt2},
          std::pair{BtnGrdVenteDist, &pmBt3}, std::pair{BtnGrdJouer, &pmBt4}}) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                [button = button, menu = *menu](const QPoint &pos) {
                    menu->popup(button->mapToGlobal(pos));
                });
    }
}

void TfrmMain::buildNumberedPanels()
{
    PnlContOuv = named(new QWidget(MultiPnlCentre), "PnlContOuv");
    // Resizes of this container reach PnlContOuvResize through eventFilter. PnlGlobOuv has no
    // layout of its own; its geometry and its panels' are computed.
    PnlContOuv->installEventFilter(this);
    PnlGlobOuv = named(new QWidget(PnlContOuv), "PnlGlobOuv");
    PnlGlobOuv->setAttribute(Qt::WA_StyledBackground);

    // Pointers to the member pointers let one loop build the four panels and store each part in
    // its named member.
    QFrame **panels[] = {&ZpnlTg01, &ZpnlTg02, &ZpnlTg03, &ZpnlTg04};
    QLabel **titles[] = {&PnlTitre1, &PnlTitre2, &PnlTitre3, &PnlTitre4};
    QWidget **bodies[] = {&PnlCorps1, &PnlCorps2, &PnlCorps3, &PnlCorps4};
    QLabel **texts[] = {&LblPresent1, &LblPresent2, &LblPresent3, &LblPresent4};
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QFrame(PnlGlobOuv);
        panel->setObjectName(QStringLiteral("ZpnlTg0%1").arg(i + 1));
        panel->setProperty("numberedPanel", true);
        panel->setContentsMargins(0, 0, 0, 0);
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(1, 1, 1, 1);
        column->setSpacing(0);
        auto *title = new QLabel(panel);
        title->setObjectName(QStringLiteral("PnlTitre%1").arg(i + 1));
        title->setProperty("panelTitle", true);
        title->setFixedHeight(44);
        auto *body = new QWidget(panel);
        body->setObjectName(QStringLiteral("PnlCorps%1").arg(i + 1));
        auto *text = new QLabel(panel);
        text->setObjectName(QStringLiteral("LblPresent%1").arg(i + 1));
        text->setProperty("panelText", true);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->addWidget(title);
        // Under the fixed 44-pixel title, the body and the text share the rest in a 2:3 ratio.
        column->addWidget(body, 2);
        column->addWidget(text, 3);
        *panels[i] = panel;
        *titles[i] = title;
        *bodies[i] = body;
        *texts[i] = text;
    }
    // A resize of the first body re-places the link buttons of all four panels, whose tops depend
    // on that body's height.
    PnlCorps1->installEventFilter(this);
    // The links have no layout and are placed by PnlGlob_Lct_ResizeOuv; panel 4 has only an upper
    // link.
    PnlLienHaut1 = linkButton(PnlCorps1, "PnlLienHaut1");
    PnlLienBas1 = linkButton(PnlCorps1, "PnlLienBas1");
    PnlLienHaut2 = linkButton(PnlCorps2, "PnlLienHaut2");
    PnlLienBas2 = linkButton(PnlCorps2, "PnlLienBas2");
    PnlLienHaut3 = linkButton(PnlCorps3, "PnlLienHaut3");
    PnlLienBas3 = linkButton(PnlCorps3, "PnlLienBas3");
    PnlLienHaut4 = linkButton(PnlCorps4, "PnlLienHaut4");
}

void TfrmMain::buildTiles()
{
    // Tiles are known by these names. bindCommands attaches commands by name, and PresTilesColor
    // recolours every name tileNames returns. The second argument pairs them 0,0,1,1,2,2,3, and
    // only Tile_Jouer passes true.
    dxTileControl1 = named(new TileControl(MultiPnlCentre), "dxTileControl1");
    dxTileControl1->addTile(QStringLiteral("Tile_CreerAuto"), 0, false, QStringLiteral("✚"));
    dxTileControl1->addTile(QStringLiteral("Tile_CreerMan"), 0, false, QStringLiteral("✎"));
    dxTileControl1->addTile(QStringLiteral("Tile_EditerCarte"), 1, false, QStringLiteral("▦"));
    dxTileControl1->addTile(QStringLiteral("Tile_REEditerCarte"), 1, false, QStringLiteral("↻"));
    dxTileControl1->addTile(QStringLiteral("Tile_Vente"), 2, false, QStringLiteral("€"));
    dxTileControl1->addTile(QStringLiteral("Tile_Distribuer"), 2, false, QStringLiteral("⇄"));
    dxTileControl1->addTile(QStringLiteral("Tile_Jouer"), 3, true, QStringLiteral("▶"));
}

void TfrmMain::bindCommands()
{
    using C = MainCommand;
    MainCommands &c = m_commands;
    // Several controls share a command. Button8Click, for one, is bound to BtnHtJouer,
    // btnBtnRpJouer, BtnButton2, BtnGrdJouer, PnlLienHaut4, Tile_Jouer and the PopupMenu2Item5,
    // PmJouer and J1 actions.
    c.bind(BtnHtNouveau, C::BtnHtNouveauClick);
    c.bind(BtnHtCreationCartes, C::Button11Click);
    c.bind(BtnHtReedition, C::Button5Click);
    c.bind(BtnHtDistribution, C::Button6Click);
    c.bind(BtnHtJouer, C::Button8Click);
    c.bind(BtnHtVisualiser, C::Visualiserlescartes1Click);
    c.bind(BtnHtMessageEcr, C::BtnHtMessageEcrClick);
    c.bind(BtnHtMessageEcrB, C::BtnHtMessageEcrBClick);
    c.bind(btnBtnSvgHaut, C::MenuImportExportClick);
    c.bind(BtnHautSauvegardeGlobale, C::BtnHautSauvegardeGlobaleClick);
    c.bind(BtnAideBc, C::BtnAideBcClick);
    c.bind(BtnOptionsPresentation, C::BtnOptionsPresentationClick);
    c.bind(BtnPersonnalisationCartons, C::BtnPersonnalisationCartonsClick);
    c.bind(btnBtnRpRenom, C::btnBtnRpRenomClick);
    c.bind(btnBtnRpJouer, C::Button8Click);
    c.bind(BtnHtDoorOut, C::BtnHtDoorOutClick);
    c.bind(btnBtnRpSuppr, C::btnBtnRpSupprClick);
    c.bind(BtnButton1, C::BtnButton1Click);
    c.bind(BtnButton2, C::Button8Click);
    c.bind(BtnButton5, C::Button11Click);
    c.bind(sButton1, C::BtnGrdCreationClick);
    c.bind(BtnButton4, C::BtnGrdManuelClick);
    c.bind(BtnButton6, C::Button7Click);
    c.bind(BtnButton7, C::Button6Click);
    c.bind(BtnButton3, C::Button5Click);
    c.bind(BtnButton8, C::Button9Click);
    c.bind(BtnButton9, C::Button13Click);
    c.bind(BtnGrdCreation, C::BtnGrdCreationClick);
    c.bind(BtnCreerCartons, C::BtnCreerCartonsClick);
    c.bind(BtnGrdManuel, C::BtnGrdManuelClick);
    c.bind(BtnGrdReedition, C::BtnGrdReeditionClick);
    c.bind(BtnGrdVenteDist, C::BtnGrdVenteDistClick);
    c.bind(BtnGrdJouer, C::Button8Click);
    c.bind(PnlLienHaut1, C::BtnGrdCreationClick);
    c.bind(PnlLienBas1, C::BtnGrdManuelClick);
    c.bind(PnlLienHaut2, C::BtnCreerCartonsClick);
    c.bind(PnlLienBas2, C::PmReeditCartesClick);
    c.bind(PnlLienHaut3, C::Button7Click);
    c.bind(PnlLienBas3, C::Button6Click);
    c.bind(PnlLienHaut4, C::Button8Click);
    c.bindTile(dxTileControl1, QStringLiteral("Tile_CreerAuto"), C::BtnGrdCreationClick);
    c.bindTile(dxTileControl1, QStringLiteral("Tile_CreerMan"), C::BtnGrdManuelClick);
    c.bindTile(dxTileControl1, QStringLiteral("Tile_EditerCarte"), C::BtnCreerCartonsClick);
    c.bindTile(dxTileControl1, QStringLiteral("Tile_REEditerCarte"), C::PmReeditCartesClick);
    c.bindTile(dxTileControl1, QStringLiteral("Tile_Vente"), C::Button7Click);
    c.bindTile(dxTileControl1, QStringLiteral("Tile_Distribuer"), C::Button6Click);
    c.bindTile(dxTileControl1, QStringLiteral("Tile_Jouer"), C::Button8Click);
    c.bind(sButton2, C::sButton2Click);

    // Looks a menu action up by the object name that buildMenus gave it.
    const auto action = [this](const char *name) {
        return findChild<QAction *>(QLatin1String(name));
    };
    // Each name must match an object name set in buildMenus exactly.
    const std::pair<const char *, C> items[] = {
        {"irageAutomatique1", C::BtnGrdCreationClick},
        {"iragemanuel1", C::BtnGrdManuelClick},
        {"CreerPlanche90Num", C::Edt_Planche_90NumClick},
        {"Visualiserlescartes1", C::Visualiserlescartes1Click},
        {"Crerunetombola1", C::MenuTombolaClick},
        {"Creruneaffiche1", C::sButton9Click},
        {"PopupMenu2Item5", C::Button8Click},
        {"Messagegrandcran1", C::Messagegrandcran1Click},
        {"Mn_RecupAnc_Vers", C::Mn_RecupAnc_VersClick},
        {"Mn_Reprises", C::Mn_ReprisesClick},
        {"Lanct_Util_Z", C::Lanct_Util_ZClick},
        {"MenuImportExport", C::MenuImportExportClick},
        {"MenuVenteDirecte", C::Button7Click},
        {"MenuAttribuerCarton", C::MenuAttribuerCartonClick},
        {"MenuCartonsHJ", C::MenuCartonsHJClick},
        {"MenuImpressListeCarte", C::MenuImpressListeCarteClick},
        {"MenuListeRsultats1", C::MenuListeRsultats1Click},
        {"MenuImprAffiche", C::MenuImprAfficheClick},
        {"MenuTombola", C::MenuTombolaClick},
        {"Person_Carte_Menu", C::BtnPersonnalisationCartonsClick},
        {"Edt_Planche_90Num", C::Edt_Planche_90NumClick},
        {"MenuVisualCartes", C::MenuVisualCartesClick},
        {"MenuMessEcran", C::MenuMessEcranClick},
        {"DecAide", C::DecAideClick},
        {"MenuRecupAnc_Vers", C::Mn_RecupAnc_VersClick},
        {"MenuReprises", C::Mn_ReprisesClick},
        {"MenuAideMn", C::MenuAideMnClick},
        {"MenuQuitterProgramme", C::MenuQuitterProgrammeClick},
        {"PmCreaAutom", C::BtnGrdCreationClick},
        {"PmCreaAutomEdt", C::Button11Click},
        {"PmCreaManuel", C::BtnGrdManuelClick},
        {"PmCreaPlanches", C::Button13Click},
        {"PmReeditCartes", C::PmReeditCartesClick},
        {"CrationPlanchede90Nuniques1", C::Button13Click},
        {"PmEditionVteDirecte", C::Button7Click},
        {"PmGererDist", C::Button6Click},
        {"PmJouer", C::Button8Click},
        {"C1", C::BtnCreerCartonsClick},
        {"V1", C::Button7Click},
        {"G1", C::Button6Click},
        {"R1", C::PmReeditCartesClick},
        {"J1", C::Button8Click},
    };
    // A name that finds no action is skipped without error, so a misspelt entry leaves that menu
    // item unbound.
    for (const auto &[name, command] : items)
        if (QAction *a = action(name))
            c.bind(a, command);

    // The web label is a link.
    sLabelFX1->installEventFilter(this);
}

void TfrmMain::installDefaultOpeners()
{
    // The pop-up menus of the buttons need no other window.
    using C = MainCommand;
    // These openers show the buttons' pop-up menus, so the command is handled without opening any
    // other window.
    m_commands.setOpener(C::BtnHtNouveauClick, [this] { popUpBelow(PopupMenu1, BtnHtNouveau); });
    m_commands.setOpener(C::BtnHtMessageEcrClick,
                         [this] { popUpBelow(PopupMenu2, BtnHtMessageEcr); });
    // The misc menu drops below BtnHtMessageEcr's height rather than its own button's, so it lines
    // up with the message menu.
    m_commands.setOpener(C::BtnHtMessageEcrBClick,
                         [this] { popUpBelow(Pop_Men_Div, BtnHtMessageEcrB, BtnHtMessageEcr); });
    // These two menus open at the mouse pointer, not under a button.
    m_commands.setOpener(C::BtnGrdReeditionClick, [this] { pmBt2->popup(QCursor::pos()); });
    m_commands.setOpener(C::BtnGrdVenteDistClick, [this] { pmBt3->popup(QCursor::pos()); });
}

void TfrmMain::popUpBelow(QMenu *menu, QWidget *button, QWidget *heightOf)
{
    // With a button 70 pixels high, the menu opens at the button's local (0,70) mapped to global,
    // just under its bottom-left corner.
    const int h = (heightOf ? heightOf : button)->height();
    menu->popup(button->mapToGlobal(QPoint(0, h)));
}

void TfrmMain::ChangementIcones(int set)
{
    // Out-of-range sets are clamped, e.g. 7 gives 3 and -1 gives 0, so the stored value and the
    // title buttons always match one of the four sets.
    set = std::clamp(set, 0, 3);
    m_iconSet = set;
    // Only the title button of the chosen set stays checked.
    for (int i = 0; i < sTitleBarItems.size(); ++i)
        sTitleBarItems[i]->setChecked(i == set);
    // Each icon is drawn from the symbol in the chosen set at the given size: 32 for the tab and
    // top-bar buttons, 24 for the command links.
    const auto give = [set](QAbstractButton *button, const char *symbol, int size) {
        button->setIcon(artwork::commandIcon(QString::fromUtf8(symbol), set, size));
    };
    try {
        // The tab of the card commands and the customisation button.
        const std::pair<QAbstractButton *, const char *> tab[] = {
            {BtnHtNouveau, "✚"},      {BtnHtCreationCartes, "▦"}, {BtnHtReedition, "↻"},
            {BtnHtDistribution, "⇄"}, {BtnHtJouer, "▶"},          {BtnHtVisualiser, "☰"},
            {BtnHtMessageEcr, "✉"},   {BtnHtMessageEcrB, "…"},    {BtnPersonnalisationCartons, "✎"},
        };
        for (const auto &[button, symbol] : tab)
            give(button, symbol, 32);
        const std::pair<QAbstractButton *, const char *> links[] = {
            {BtnGrdCreation, "✚"},  {BtnCreerCartons, "▦"}, {BtnGrdManuel, "✎"},
            {BtnGrdReedition, "↻"}, {BtnGrdVenteDist, "€"}, {BtnGrdJouer, "▶"},
        };
        for (const auto &[button, symbol] : links)
            give(button, symbol, 24);
        // The top bar.
        give(btnBtnRpRenom, "✎", 32);
        // The play button draws its icon with playIcon instead of a symbol.
        btnBtnRpJouer->setIcon(artwork::playIcon(set, 32));
        give(BtnHtDoorOut, "✕", 32);
        give(btnBtnRpSuppr, "✖", 32);
        // The side-bar frames, once they are built.
        if (auto *list = dynamic_cast<TBarPanel_Visible *>(sFrameBar1->frame(0)))
            list->applyIconSet(set);
        if (auto *recent = dynamic_cast<TBarPanel_AppStyle *>(sFrameBar1->frame(1)))
            recent->applyIconSet(set);
    } catch (...) {
        // The remaining buttons keep their icons.
    }
}

// ---------------------------------------------------------- initialisation

void TfrmMain::Initialisations()
{
    // The initialisation object is kept as a member, so it outlives run(); calling this again
    // replaces it.
    m_init = std::make_unique<MainInitialisation>(*this);
    m_init->run();
}

void TfrmMain::openGameListItem(bool animated)
{
    sFrameBar1->openItem(0, animated);
}

void TfrmMain::fillSkinSelectors(const QStringList &names)
{
    // The flag stops onSkinChosen from calling setSkin while clear, addItems and setCurrentIndex
    // emit index changes.
    m_syncingSkins = true;
    for (QComboBox *box : {CbxHautSkins, CbxSkinsComboBoxB, sSkinSelector1, sSkinSelector2}) {
        box->clear();
        box->addItems(names);
    }
    // Thumbnails: medium at the top, small in the bottom bar.
    for (const auto &[box, size] : {std::pair{sSkinSelector1, 20}, std::pair{sSkinSelector2, 14}}) {
        box->setIconSize(QSize(size, size));
        // Item i shows skin number i+1, matching onSkinChosen's index-to-number mapping.
        for (int i = 0; i < box->count(); ++i)
            box->setItemIcon(
                i, artwork::skinThumbnail(skins::palette(i + 1), skins::tileColour(i + 1), size));
    }
    const int n = skins::storedSkinNumber();
    // A stored number of 0 or less leaves the selectors on the first item that addItems made
    // current.
    if (n > 0) {
        sSkinSelector1->setCurrentIndex(n - 1);
        sSkinSelector2->setCurrentIndex(n - 1);
    }
    m_syncingSkins = false;
}

void TfrmMain::selectSkin(int index)
{
    // Selects the same 0-based index in all four lists without starting another skin change.
    m_syncingSkins = true;
    for (QComboBox *box : {CbxHautSkins, CbxSkinsComboBoxB, sSkinSelector1, sSkinSelector2})
        box->setCurrentIndex(index);
    m_syncingSkins = false;
}

void TfrmMain::onSkinChosen(int index)
{
    // Index -1, sent when a list is cleared, is ignored. Otherwise the 0-based index becomes a
    // skin number, e.g. index 2 asks for skin 3.
    if (m_syncingSkins || index < 0)
        return;
    SkinManager::instance().setSkin(skins::skinName(index + 1));
}

void TfrmMain::showLanguageItems(bool french)
{
    if (QAction *help = findChild<QAction *>(QStringLiteral("MenuAideMn")))
        help->setVisible(french);
    BtnHtMessageEcrB->setVisible(french);
}

void TfrmMain::showBarcodes(std::optional<bool> active)
{
    // Nothing unticks both; true ticks only Yes and false only No. This works because the pair is
    // not auto-exclusive.
    RadioCodeBrActifYes->setChecked(active && *active);
    RadioCodeBrActifNo->setChecked(active && !*active);
}

void TfrmMain::showWinnerEffect(WinnerEffect which, bool ticked)
{
    // setChecked emits no clicked, so showing a stored state does not write it back.
    switch (which) {
    case WinnerEffect::FullCard:
        ChckBxEffetsEcran->setChecked(ticked);
        break;
    case WinnerEffect::OtherGrids:
        ChckBxAutreCartes->setChecked(ticked);
        break;
    case WinnerEffect::Sound:
        ChckBxEffetsSon->setChecked(ticked);
        break;
    case WinnerEffect::ResultsPreview:
        ChckBxEditRes->setChecked(ticked);
        break;
    }
}

void TfrmMain::rebuildRecentGames()
{
    // Does nothing when mainWindowParts supplies no rebuild callback; refreshGameLists below
    // behaves the same way.
    if (const auto &rebuild = mainWindowParts().FichRecentsSuppListeEtPremOuv)
        rebuild(*this);
}

void TfrmMain::listDialogLanguages()
{
    cbx_Lang->clear();
    ListLangFiles(cbx_Lang);
    const int wanted = userDefaultLanguageId();
    // Each item's data holds a language id. The loop does not stop at a match, so with duplicates
    // the last matching item becomes current; with no match, the selection ListLangFiles left
    // stays.
    for (int i = 0; i < cbx_Lang->count(); ++i)
        if (cbx_Lang->itemData(i).toInt() == wanted)
            cbx_Lang->setCurrentIndex(i);
}

void TfrmMain::setCaptions()
{
    MajCaption();
    MajCaptionNv();
}

void TfrmMain::refreshGameLists()
{
    if (const auto &refresh = mainWindowParts().CreationListeCarte)
        refresh(*this);
}

void TfrmMain::showIconSet(int set)
{
    ChangementIcones(set);
}

// The label is re-centred after its text changes, as its width may have changed.
void TfrmMain::showWebLabel(const QString &text)
{
    sLabelFX1->setText(text);
    sFrameBar1->centreLabel();
}

// The title goes to the system title, the caption in the custom title bar and the hidden
// sTitleBarItem5 alike.
void TfrmMain::showTitle(const QString &title)
{
    setWindowTitle(title);
    sTitleBarCaption->setText(title);
    sTitleBarItem5->setText(title);
}

void TfrmMain::finishLayout()
{
    // The link height is measured once from the first upper link's size hint and shared through
    // Haut_Fixe_LiensEcrPal. A hint of 30 gives the first body a minimum height of 120.
    PnlLienHaut1->adjustSize();
    sharedValues().Haut_Fixe_LiensEcrPal = PnlLienHaut1->sizeHint().height();
    PnlCorps1->setMinimumHeight(4 * sharedValues().Haut_Fixe_LiensEcrPal);
    // The layouts run after the shared height is set, because PnlGlob_Lct_ResizeOuv uses it to
    // place the links.
    FormResize();
    PnlContOuvResize();
}

QSize TfrmMain::screenSize() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 1920×1080 is returned.
    return screen ? screen->size() : QSize(1920, 1080);
}

// -------------------------------------------------------------------- show

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous shows come from the window system, not from the program; FormShow runs only for
    // the program's own show calls, and again on each of them.
    if (!event->spontaneous())
        FormShow();
}

void TfrmMain::FormShow()
{
    SharedValues &v = sharedValues();
    GbxEditResultat->setVisible(false);

    // With no DPI reader, or no value from it, DPI_INT becomes 100 and the correction field is
    // disabled.
    const std::optional<int> applied = m_dpiReader ? m_dpiReader() : std::nullopt;
    if (applied) {
        // The label shows Lgn(645) followed by the number, and the field starts with the same
        // value.
        v.DPI_INT = layoutrules::dpiFromAppliedDpi(*applied);
        LblScreen->setText(Lgn(645) + QString::number(v.DPI_INT));
        EdtCorrectifDpi->setText(QString::number(v.DPI_INT));
        EdtCorrectifDpi->setEnabled(true);
    } else {
        v.DPI_INT = 100;
        LblScreen->setText(QStringLiteral("Valeur recommandée : 100"));
        EdtCorrectifDpi->setText(QStringLiteral("100"));
        EdtCorrectifDpi->setEnabled(false);
    }

    // A failure from here on leaves the window as it is.
    try {
        // An unknown stored text gives nothing, and the current layout stays. A known letter ticks
        // its radio button and runs its click handler, which writes the same letter back and shows
        // the layout. The default case handles 'T', the only other letter returned.
        if (const std::optional<QChar> layout = mainoptions::storedCommandLayout()) {
            switch (layout->unicode()) {
            case u'S':
                RbtBtnsAffStandard->setChecked(true);
                RbtBtnsAffStandardClick();
                break;
            case u'M':
                RbtBtnsAffMenus->setChecked(true);
                RbtBtnsAffMenusClick();
                break;
            case u'I':
                RbtnIntermediaire->setChecked(true);
                RbtnIntermediaireClick();
                break;
            default:
                RbtnTuiles->setChecked(true);
                RbtnTuilesClick();
                break;
            }
        }
        // The left bar reads absent as shown. On a first start, the tick therefore runs the click
        // handler, which writes "O". A stored "F" only hides the list's buttons and writes
        // nothing.
        if (const std::optional<bool> left = mainoptions::storedLeftBar()) {
            ChkBxCdeGauche->setChecked(*left);
            if (*left)
                ChkBxCdeGaucheClick(); // ticking runs the click action
            else if (const auto &show = mainWindowParts().showGameListButtons)
                show(*this, sFrameBar1->frame(0), false);
        }
        // Absent and "F" both give false, which hides the bar without writing, so an absent
        // setting stays absent.
        if (const std::optional<bool> top = mainoptions::storedTopBar()) {
            ChkBxCdeHaut->setChecked(*top);
            if (*top)
                ChkBxCdeHautClick();
            else
                spnlPanelCentreHt->setVisible(false);
        }
        FormResize();
        BackPanel->update();
        PresTilesColor();
        // Handles pending events, such as the geometry and paint updates queued above, before
        // FormShow returns.
        QCoreApplication::processEvents();
    } catch (...) {
    }
}

// ------------------------------------------------------------------ layout

QChar TfrmMain::shownLayout() const
{
    // The first layout not explicitly hidden wins, in the order S, M, I. 'T' is answered when
    // those three are hidden, without looking at the tile control.
    if (!AncPanelClss->isHidden())
        return u'S';
    if (!NvPanelBtn->isHidden())
        return u'M';
    if (!PnlContOuv->isHidden())
        return u'I';
    return u'T';
}

void TfrmMain::showLayout(QChar layout)
{
    // One of the four letters leaves exactly its own layout visible; any other character hides all
    // four.
    AncPanelClss->setVisible(layout == u'S');
    NvPanelBtn->setVisible(layout == u'M');
    PnlContOuv->setVisible(layout == u'I');
    dxTileControl1->setVisible(layout == u'T');
    // The intermediate block and the tiles place themselves on the panels'
    // current size.
    if (layout == u'I')
        PnlContOuvResize();
    if (layout == u'M')
        placeCommandLinks();
}

void TfrmMain::placeCentre()
{
    // The three widget layouts take the full centre rectangle. The tile control is not resized
    // here; FormResize places it.
    const QRect all = MultiPnlCentre->rect();
    for (QWidget *w : {AncPanelClss, NvPanelBtn, PnlContOuv})
        w->setGeometry(all);
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes of the three watched widgets each trigger their own layout pass. The event is always
    // passed on, never consumed.
    if (event->type() == QEvent::Resize) {
        if (watched == MultiPnlCentre) {
            placeCentre();
            FormResize();
        } else if (watched == PnlContOuv) {
            PnlContOuvResize();
        } else if (watched == PnlCorps1) {
            // The three arguments are ignored by PnlGlob_Lct_ResizeOuv.
            PnlGlob_Lct_ResizeOuv(0, 0, 0);
        }
    } else if (watched == sLabelFX1 && event->type() == QEvent::MouseButtonRelease) {
        // A mouse release on the web label runs its command as a click.
        m_commands.run(MainCommand::sLabelFX1Click);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::FormResize()
{
    // Returns until the standard layout has been built, so resize events that arrive during
    // construction do nothing.
    if (!sGroupBox5)
        return;
    const layoutrules::StandardWidths s =
        layoutrules::standardWidths(sGroupBox5->width(), sPanel16->width());
    // Computed widths have floors of 60 for buttons and 80 for groups; a half-button width of 45
    // becomes 60.
    const int w = std::max(s.halfButton, 60);
    for (QWidget *b : {static_cast<QWidget *>(lblLabel1), static_cast<QWidget *>(BtnButton4),
                       static_cast<QWidget *>(BtnButton6), static_cast<QWidget *>(BtnButton7),
                       static_cast<QWidget *>(sButton1), static_cast<QWidget *>(BtnButton5)})
        b->setFixedWidth(w);
    sGroupBox1->setFixedWidth(std::max(s.topGroup, 80));
    sGroupBox2->setFixedWidth(std::max(s.topGroup, 80));
    BtnButton2->setFixedWidth(w);
    BtnButton1->setFixedWidth(w);
    const int third = std::max(s.thirdButton, 60);
    for (QPushButton *b : {BtnButton8, BtnButton3, BtnButton9})
        b->setFixedWidth(third);
    sFrameBar1->centreLabel();
    placeCommandLinks();
    sGroupBox4->setFixedWidth(std::max(s.manualGroup, 80));
    for (QPushButton *b : {sButton1, BtnButton4, BtnButton3, BtnButton9, BtnButton6}) {
        QFont f = b->font();
        // The font size of each listed button is chosen from the window's width, and setFont is
        // called only when it differs from the current size.
        const int size = layoutrules::standardButtonFontSize(width(), f.pointSize());
        if (size != f.pointSize()) {
            f.setPointSize(size);
            b->setFont(f);
        }
    }
    BackPanel->update();

    // Tile width and left edge come from the centre width, and the height from the tile control
    // for that width. The tiles and the numbered block are set a third down PnlContOuv, which
    // placeCentre gives the centre's full rectangle.
    const layoutrules::TilePlacement tiles = layoutrules::tilePlacement(MultiPnlCentre->width());
    const int tileHeight = dxTileControl1->heightForWidth(tiles.width);
    PnlGlobOuv->move(PnlGlobOuv->x(),
                     layoutrules::thirdDown(PnlContOuv->height(), PnlGlobOuv->height()));
    dxTileControl1->setGeometry(tiles.left,
                                layoutrules::thirdDown(PnlContOuv->height(), tileHeight),
                                tiles.width, tileHeight);
}

void TfrmMain::placeCommandLinks()
{
    // Design sizes: four wide buttons in a column, the first row split in two.
    const int wide = std::min(620, std::max(360, NvPanelBtn->width() * 6 / 10));
    const int rowHeight = 72;
    const int gap = 10;
    // Five 72-pixel rows and four 10-pixel gaps make 400 pixels, which are placed a third down but
    // at least 10 pixels from the top.
    const int total = 5 * rowHeight + 4 * gap;
    int top = std::max(10, layoutrules::thirdDown(NvPanelBtn->height(), total));
    // The first row is split with a 6-pixel gap; a width of 480 gives two 237-pixel buttons, and
    // an odd remainder goes to the right one.
    const int half = (wide - 6) / 2;
    BtnGrdCreation->resize(half, rowHeight);
    BtnCreerCartons->resize(wide - half - 6, rowHeight);
    for (QCommandLinkButton *b : {BtnGrdManuel, BtnGrdReedition, BtnGrdVenteDist, BtnGrdJouer})
        b->resize(wide, rowHeight);
    const int pw = NvPanelBtn->width();
    // BtnGrdJouer already has the full width, so its centred left edge also centres the split
    // first row.
    const int jouerLeft = layoutrules::centredLeft(pw, BtnGrdJouer->width());
    BtnGrdCreation->move(jouerLeft, top);
    BtnCreerCartons->move(jouerLeft + BtnGrdCreation->width() + 6, top);
    for (QCommandLinkButton *b : {BtnGrdManuel, BtnGrdReedition, BtnGrdVenteDist, BtnGrdJouer}) {
        // Each later row is 82 pixels below the one before and centred on its own width.
        top += rowHeight + gap;
        b->move(layoutrules::centredLeft(pw, b->width()), top);
    }
}

void TfrmMain::PnlContOuvResize()
{
    const int W = PnlContOuv->width();
    const int H = PnlContOuv->height();
    const layoutrules::IntermediateBlock b = layoutrules::intermediateBlock(W, H);
    // The block is first set to the computed rectangle, so the panel pass below works from that
    // height.
    PnlGlobOuv->setGeometry(b.left, b.top, b.w, b.h);
    dxTileControl1->move(dxTileControl1->x(), layoutrules::thirdDown(H, dxTileControl1->height()));
    // The panels are laid out inside the provisional block; the block then takes its final width
    // and the first panel's height plus both margins, e.g. a 300-pixel panel gives 324.
    PnlGlob_Lct_ResizeOuv(0, 0, 0);
    PnlGlobOuv->resize(b.finalWidth, ZpnlTg01->height() + 2 * kPanelMargin);
}

void TfrmMain::PnlGlob_Lct_ResizeOuv(int, int, int)
{
    // The four panels side by side with their margins.
    const int panelWidth = layoutrules::numberedPanelWidth(PnlGlobOuv->width(), kPanelMargin);
    // Panel height is the block height less both margins, never below 0.
    const int panelHeight = std::max(0, PnlGlobOuv->height() - 2 * kPanelMargin);
    int left = kPanelMargin;
    for (QFrame *panel : {ZpnlTg01, ZpnlTg02, ZpnlTg03, ZpnlTg04}) {
        panel->setGeometry(left, kPanelMargin, std::max(panelWidth, 0), panelHeight);
        left += panelWidth + kPanelMargin;
    }
    // Link tops are computed from the first body's height alone and used in all four bodies.
    const layoutrules::LinkTops tops =
        layoutrules::linkTops(PnlCorps1->height(), sharedValues().Haut_Fixe_LiensEcrPal);
    const auto place = [](QPushButton *link, int top) {
        QWidget *body = link->parentWidget();
        // Each link spans its body less 8 pixels on each side and is at least 1 pixel high.
        const int w = std::max(0, body->width() - 16);
        link->setGeometry(8, top, w, std::max(link->sizeHint().height(), 1));
    };
    for (QPushButton *l : {PnlLienHaut1, PnlLienHaut2, PnlLienHaut3, PnlLienHaut4})
        place(l, tops.upper);
    for (QPushButton *l : {PnlLienBas1, PnlLienBas2, PnlLienBas3})
        place(l, tops.lower);
}

// ----------------------------------------------------------------- options

void TfrmMain::RbtBtnsAffStandardClick()
{
    mainoptions::setCommandLayout(u'S');
    showLayout(u'S');
    // Only the standard layout needs FormResize afterwards for its computed button widths;
    // showLayout places the links and the numbered block itself.
    FormResize();
}

void TfrmMain::RbtBtnsAffMenusClick()
{
    mainoptions::setCommandLayout(u'M');
    showLayout(u'M');
}

void TfrmMain::RbtnIntermediaireClick()
{
    mainoptions::setCommandLayout(u'I');
    showLayout(u'I');
}

void TfrmMain::RbtnTuilesClick()
{
    mainoptions::setCommandLayout(u'T');
    showLayout(u'T');
}

void TfrmMain::ChkBxCdeGaucheClick()
{
    const bool shown = ChkBxCdeGauche->isChecked();
    // The setting is written before the list is updated; with no list frame built yet, only the
    // setting changes.
    mainoptions::setLeftBar(shown);
    // Also while "Récents" is open: the list keeps its frame, folded.
    if (QWidget *list = sFrameBar1->frame(0))
        if (const auto &show = mainWindowParts().showGameListButtons)
            show(*this, list, shown);
}

void TfrmMain::ChkBxCdeHautClick()
{
    const bool shown = ChkBxCdeHaut->isChecked();
    // The centre's top bar follows the box at once; FormShow does the same on show, from the
    // stored value.
    mainoptions::setTopBar(shown);
    spnlPanelCentreHt->setVisible(shown);
}

void TfrmMain::RadioCodeBrActifYesClick()
{
    mainoptions::setBarcodes(true);
    // Both buttons are set explicitly because they are not auto-exclusive; the click's own toggle
    // may also have unticked the clicked one.
    RadioCodeBrActifYes->setChecked(true);
    RadioCodeBrActifNo->setChecked(false);
}

void TfrmMain::RadioCodeBrActifNoClick()
{
    mainoptions::setBarcodes(false);
    RadioCodeBrActifYes->setChecked(false);
    RadioCodeBrActifNo->setChecked(true);
}

void TfrmMain::ChckBxEffetsEcranClick()
{
    // The setting names come from shared values, so each box writes to whatever name those fields
    // hold.
    mainoptions::setWinnerEffect(sharedValues().STR_REG_CP_ECRAN, ChckBxEffetsEcran->isChecked());
}

void TfrmMain::ChckBxAutreCartesClick()
{
    mainoptions::setWinnerEffect(sharedValues().STR_REG_CP_ECRAN_B, ChckBxAutreCartes->isChecked());
}

void TfrmMain::ChckBxEffetsSonClick()
{
    mainoptions::setWinnerEffect(sharedValues().STR_REG_CP_LCSON, ChckBxEffetsSon->isChecked());
}

void TfrmMain::ChckBxEditResClick()
{
    mainoptions::setWinnerEffect(sharedValues().STR_REG_RS_LCT_APERCU, ChckBxEditRes->isChecked());
}

void TfrmMain::BtnTestEffetsGrilleClick()
{
    // The picture index stays within 0 to 2 even if the chooser is replaced; with no chooser,
    // picture 0 is used.
    const int picture = std::clamp(m_chooser ? m_chooser() : 0, 0, 2);
    auto *alert =
        new WinnerAlert(QStringLiteral("CARTE GAGNANTE - GRILLE COMPLÈTE"), picture, this);
    // The alert is parented to the window and recorded, so lastAlert can return the newest one
    // still alive.
    m_alerts.append(alert);
    alert->popUp();
}

void TfrmMain::BtnChangerDpiRectClick()
{
    // The typed text is converted by layoutrules and applied only on the button or Enter, not
    // while typing.
    sharedValues().DPI_INT = layoutrules::dpiFromTypedText(EdtCorrectifDpi->text());
}

// ------------------------------------------------------------------- skins

void TfrmMain::sSkinManager1BeforeChange(const QString &leaving)
{
    // A preset of 0 means nothing to apply before the change.
    if (const int preset = skins::presetBeforeLeaving(leaving))
        applyPreset(preset);
}

void TfrmMain::sSkinManager1AfterChange(int number)
{
    // The style sheet and tile colours follow the stored skin. Only a number within 1 to
    // kSkinCount moves the four selectors, to index number-1; other numbers leave them.
    PresentAppli();
    PresTilesColor();
    if (number >= 1 && number <= skins::kSkinCount)
        selectSkin(number - 1);
}

void TfrmMain::PresentAppli()
{
    applyPreset(skins::storedSkinNumber());
}

void TfrmMain::applyPreset(int number)
{
    try {
        // When the skin has no panel look, the previous m_look is kept. The accent comes from the
        // skin manager's current skin name, not from the number passed.
        if (const auto look = skins::panelLook(number))
            m_look = *look;
        const QColor accent =
            skins::tileColour(skins::RetourIndexSkn(SkinManager::instance().skinName()));
        setStyleSheet(mainStyleSheet(QApplication::palette(), accent, m_look));
    } catch (...) {
        // What was applied stays.
    }
    // Repaints the numbered block even when an exception kept the previous sheet.
    PnlGlobOuv->update();
}

void TfrmMain::PresTilesColor()
{
    const QColor colour = skins::tileColour(skins::storedSkinNumber());
    // An invalid colour, such as for an unknown skin number, leaves the tiles as they are;
    // otherwise each tile gets this colour for both of its colours.
    if (!colour.isValid())
        return;
    for (const QString &tile : dxTileControl1->tileNames())
        dxTileControl1->setTileColours(tile, colour, colour);
}
