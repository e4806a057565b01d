// The draw window's full-screen pages, their commands, the board of number
// panels, the banner, the captions of both routines and the small window
// commands (menus at the pointer, winner lists shown or hidden).
#include "draw/draw_window.h"

#include "draw/draw_window_captions.h"
#include "draw/full_screen_pages.h"
#include "draw/partner_logo_overlay.h"
#include "draw/typed_number_keeper.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/caption_routine.h"
#include "shell/skin_manager.h"
#include "shell/skin_table.h"
#include "shell/texts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace draw {

namespace draw_window_fullscreen {

// A label whose text shrinks to fit where its font is too big for it: the
// board's and the banners' font sizes follow the page, not the text.
class FitLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Replaces QLabel's painting so that the text, not the font, gives way: the width is fitted
    // first, then the height. For example, a text 300 px wide in a 150 px area halves the pixel
    // size, so 40 px becomes 20 px, and no size goes below 6 px.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The board panels' colour comes from the palette's Window colour that MajTiragepanel
        // sets, so the fill follows autoFillBackground, which the panels turn on.
        if (autoFillBackground())
            p.fillRect(rect(), palette().color(QPalette::Window));
        // Two pixels are kept free on the left and on the right so the text does not touch the
        // frame.
        const QRect area = contentsRect().adjusted(2, 0, -2, 0);
        QFont f = font();
        const QFontMetrics metrics(f);
        const int need = metrics.horizontalAdvance(text());
        // A need of zero means an empty text, and the check keeps the scale from dividing by zero.
        if (need > area.width() && need > 0) {
            const qreal scale = qreal(area.width()) / need;
            // QFontInfo gives the size actually used in pixels, even when the font was set in
            // points, so the scale applies to real pixels.
            f.setPixelSize(qMax(6, int(QFontInfo(f).pixelSize() * scale)));
        }
        // The second fit works on the width-fitted font. For example, a 50 px line height in a 30
        // px area at 40 px becomes 40 × 30 / 50 = 24 px. Areas of 6 px or less are left as they
        // are.
        if (QFontMetrics(f).height() > area.height() && area.height() > 6)
            f.setPixelSize(
                qMax(6, int(QFontInfo(f).pixelSize() * area.height() / QFontMetrics(f).height())));
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        // Always one line, with the label's own alignment, so a long caption is shrunk rather than
        // wrapped.
        p.drawText(area, int(alignment()) | Qt::TextSingleLine, text());
        // Any frame shape is drawn as the same one-pixel rectangle in the Light colour. The shadow
        // set on the label plays no part here.
        if (frameShape() != QFrame::NoFrame) {
            p.setPen(palette().color(QPalette::Light));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

// A number panel of the board: a double click enters its number.
class BoardPanelLabel : public FitLabel {
public:
    // The caption becomes the text, and the number is kept for the double click. Panels whose
    // number is zero or less never call back.
    BoardPanelLabel(const BoardPanel &panel, std::function<void(int)> onDoubleClick,
                    QWidget *parent)
        : FitLabel(panel.caption, parent), m_number(panel.number),
          m_onDoubleClick(std::move(onDoubleClick))
    {
        // The tag is how boardPanel finds a panel and how PnlContResize asks the layout for its
        // cell.
        setProperty("tag", panel.tag);
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Raised);
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        // Only the left button counts, and only on panels that carry a positive number.
        if (event->button() == Qt::LeftButton && m_number > 0)
            m_onDoubleClick(m_number);
    }

private:
    int m_number;
    std::function<void(int)> m_onDoubleClick;
};

// Builds a bold banner label for one full-screen page. Its design text stays until setUpBanner or
// the banner field replaces it.
QLabel *bannerPanel(QWidget *parent, const QString &name)
{
    auto *banner = new FitLabel(bannerDesignText(), parent);
    banner->setObjectName(name);
    // The banner follows the board's font; it never widens the window.
    banner->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    banner->setAlignment(Qt::AlignCenter);
    QFont f = banner->font();
    f.setBold(true);
    // This is only the starting size: PnlContResize sets the banner's point size from the layout
    // each time the board is laid out.
    f.setPointSize(24);
    banner->setFont(f);
    banner->setMinimumHeight(40);
    return banner;
}

// Makes a push button with a design object name, which captionObjects later looks up to write its
// caption.
QPushButton *commandButton(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // The button does not turn itself into the default button when it takes the focus.
    b->setAutoDefault(false);
    return b;
}

// A text on whatever control shows it.
void setCaption(QObject *target, const QString &text, bool hint)
{
    // A hint on a widget goes only into its tooltip. A plain caption on a widget goes on to the
    // type checks below.
    if (auto *w = qobject_cast<QWidget *>(target); w && hint) {
        w->setToolTip(text);
        return;
    }
    // An action takes either text: a hint becomes its tooltip, and a caption becomes its text.
    if (auto *a = qobject_cast<QAction *>(target)) {
        if (hint)
            a->setToolTip(text);
        else
            a->setText(text);
        return;
    }
    // CRLF is replaced before a lone CR. In the other order each CRLF would turn into two line
    // breaks.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    // Other types of target are left unchanged.
    if (auto *m = qobject_cast<QMenu *>(target))
        m->setTitle(shown);
    else if (auto *g = qobject_cast<QGroupBox *>(target))
        g->setTitle(shown);
    else if (auto *b = qobject_cast<QAbstractButton *>(target))
        b->setText(shown);
    else if (auto *l = qobject_cast<QLabel *>(target))
        l->setText(shown);
}

// A menu at the mouse pointer; from the keyboard, under the button.
void popUpAtPointer(QMenu *menu, QWidget *button)
{
    // A pointer inside the button means a mouse click, so the menu opens at the pointer.
    // Otherwise, as after a key press, the menu opens under the button's bottom-left corner.
    const QPoint pointer = QCursor::pos();
    const QRect area(button->mapToGlobal(QPoint(0, 0)), button->size());
    menu->popup(area.contains(pointer) ? pointer
                                       : button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace draw_window_fullscreen

using namespace draw_window_fullscreen;

// Builds both full-screen pages and adds them to PageControl1, the number page first. The buttons
// made here get their connections in wireWindowCommands, so that must run later.
void DrawWindow::buildFullScreenPages()
{
    const bool bingo = kind() == GameKind::Bingo;

    // The full-screen number page.
    TabSheet2 = new QWidget;
    auto *l2 = new QVBoxLayout(TabSheet2);
    l2->setContentsMargins(0, 0, 0, 0);
    l2->setSpacing(0);
    PnlTextePE_B = bannerPanel(TabSheet2, QStringLiteral("PnlTextePE_B"));
    l2->addWidget(PnlTextePE_B);
    PnlTextePE_B->setVisible(!bingo); // the bingo number page has no banner
    Panel20 = new QWidget(TabSheet2);
    // With a stretch of 1, Panel20 takes all the height the banner, the status line and the
    // command bar leave.
    l2->addWidget(Panel20, 1);
    Label18 = new QLabel(TabSheet2);
    Label18->setObjectName(QStringLiteral("Label18"));
    Label18->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont status = Label18->font();
    status.setBold(true);
    Label18->setFont(status);
    l2->addWidget(Label18);

    Panel22 = new QWidget(TabSheet2);
    Panel22->setObjectName(QStringLiteral("Panel22"));
    auto *bar = new QHBoxLayout(Panel22);
    bar->setContentsMargins(4, 2, 4, 2);
    Button9 = commandButton(QStringLiteral("<< RETOUR"), "Button9", Panel22);
    bar->addWidget(Button9);
    auto *manual = new QGroupBox(QStringLiteral("Tirs manuels"), Panel22);
    manual->setObjectName(QStringLiteral("sGroupBox2"));
    auto *m = new QHBoxLayout(manual);
    m->setContentsMargins(4, 2, 4, 2);
    // The typed entry comes here with this page (placeTypedNumberField).
    m_typedRowBar = m;
    Button10 = commandButton(QStringLiteral("Tir aléatoire [autom.]"), "Button10", manual);
    m->addWidget(Button10);
    bar->addWidget(manual);
    // Partner logos come with their own part.
    auto *automatic = new QGroupBox(QStringLiteral("Tirs automatiques:"), Panel22);
    automatic->setObjectName(QStringLiteral("sGroupBox1"));
    auto *a = new QHBoxLayout(automatic);
    a->setContentsMargins(4, 2, 4, 2);
    Intervalle = commandButton(intervalButtonCaption(kind()), "Intervalle", automatic);
    a->addWidget(Intervalle);
    Edit4 = new QLineEdit(automatic);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    // The field only holds a number of seconds, so it is kept narrow.
    Edit4->setMaximumWidth(40);
    a->addWidget(Edit4);
    auto *seconds = new QLabel(QStringLiteral("Secondes..."), automatic);
    seconds->setObjectName(QStringLiteral("sLabel1"));
    a->addWidget(seconds);
    Button12 = commandButton(QStringLiteral("Arrêt des tirs automatiques"), "Button12", automatic);
    a->addWidget(Button12);
    bar->addWidget(automatic);
    auto *logos = new QGroupBox(QStringLiteral("Logos Partenaires"), Panel22);
    auto *lg = new QHBoxLayout(logos);
    lg->setContentsMargins(4, 2, 4, 2);
    BtnLogos = commandButton(bingo ? QStringLiteral("Insérer -  logos images partenaires")
                                   : QStringLiteral("Insérer Images - Logos partenaires"),
                             "BtnLogos", logos);
    lg->addWidget(BtnLogos);
    bar->addWidget(logos);
    bar->addStretch();
    l2->addWidget(Panel22);
    // Hidden until a page command asks for it. pageState reads this hidden state as commandBar.
    Panel22->hide();
    PageControl1->addWidget(TabSheet2);

    // The full-screen page with the board.
    TabSheet3 = new QWidget;
    auto *l3 = new QVBoxLayout(TabSheet3);
    l3->setContentsMargins(0, 0, 0, 0);
    l3->setSpacing(0);
    PnlTextePE = bannerPanel(TabSheet3, QStringLiteral("PnlTextePE"));
    l3->addWidget(PnlTextePE);
    // For bingo the board sits on top and the number half below it. For lotto the number half is
    // on the left and the board on the right.
    Splitter = new QSplitter(bingo ? Qt::Vertical : Qt::Horizontal, TabSheet3);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    // Neither half can be dragged down to nothing.
    Splitter->setChildrenCollapsible(false);
    // PnlNouveau names the same splitter, and fullScreenEvent compares against this name.
    PnlNouveau = Splitter;
    PnlGaucheNb = new QWidget;
    PnlCont = new QWidget;
    PnlCont->setObjectName(QStringLiteral("PnlCont"));
    if (bingo) {
        Splitter->addWidget(PnlCont);
        Splitter->addWidget(PnlGaucheNb);
    } else {
        Splitter->addWidget(PnlGaucheNb);
        Splitter->addWidget(PnlCont);
    }
    l3->addWidget(Splitter, 1);

    if (bingo) {
        // The second number grid, kept up to date behind the board.
        StringGrid2 = new QTableWidget(5, 16, PnlCont);
        StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
        StringGrid2->horizontalHeader()->hide();
        StringGrid2->verticalHeader()->hide();
        // A minimum section size of 1 lets RedimStrGrd2 make the rows and columns as small as the
        // page needs.
        StringGrid2->horizontalHeader()->setMinimumSectionSize(1);
        StringGrid2->verticalHeader()->setMinimumSectionSize(1);
        StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
        StringGrid2->setFocusPolicy(Qt::NoFocus);
        StringGrid2->hide(); // kept up to date behind the board
        static const char *letters[5] = {"B", "I", "N", "G", "O"};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 16; ++c) {
                auto *item = new QTableWidgetItem(c == 0 ? QString::fromLatin1(letters[r])
                                                         : numberText(15 * r + c));
                item->setTextAlignment(Qt::AlignCenter);
                StringGrid2->setItem(r, c, item);
            }
    }
    // PnlGlob is in no layout: PnlContResize sets its place and size, and those of every panel in
    // it.
    PnlGlob = new QWidget(PnlCont);
    PnlGlob->setObjectName(QStringLiteral("PnlGlob"));
    PnlGlob->setAutoFillBackground(true);
    for (const BoardPanel &panel : boardPanels(kind())) {
        auto *label = new BoardPanelLabel(
            panel, [this](int number) { ZpnlTg01DblClick(number); }, PnlGlob);
        // Panels with a number are named after it. A panel whose number is 0 is named after its
        // caption instead.
        label->setObjectName(QStringLiteral("ZpnlTg")
                             + (panel.number ? numberText(panel.number) : panel.caption));
        QFont f = label->font();
        // m_boardFontSize starts from its current value, and each PnlContResize replaces it with
        // the layout's font size.
        f.setPointSize(m_boardFontSize);
        f.setBold(true);
        label->setFont(f);
        // m_boardPanels is the list that MajTiragepanel colours and PnlContResize places.
        m_boardPanels.append(label);
    }
    // The strip of drawn numbers lies along the bottom of PnlCont. PnlContResize gives it its
    // place.
    LblNumTirePE = new QLabel(PnlCont);
    LblNumTirePE->setObjectName(QStringLiteral("LblNumTirePE"));
    LblNumTirePE->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont strip(QStringLiteral("Tahoma"));
    strip.setPointSize(16);
    strip.setBold(true);
    LblNumTirePE->setFont(strip);
    // fullScreenEvent reacts to resizes of exactly these two objects: PnlCont lays out the board
    // again, and the splitter shares its room.
    PnlCont->installEventFilter(this);
    PnlNouveau->installEventFilter(this);

    sPanel1 = new QWidget(TabSheet3);
    sPanel1->setObjectName(QStringLiteral("sPanel1"));
    auto *s1 = new QHBoxLayout(sPanel1);
    s1->setContentsMargins(4, 2, 4, 2);
    sSpeedButton2 =
        commandButton(QStringLiteral("RETOUR ÉCRAN PRÉCÉDENT (Tirage)"), "sSpeedButton2", sPanel1);
    s1->addWidget(sSpeedButton2);
    ChkAffGrlNum = new QCheckBox(QStringLiteral("N° et Grille"), sPanel1);
    ChkAffGrlNum->setObjectName(QStringLiteral("ChkAffGrlNum"));
    // Starts checked, so the number half is shown. ChkAffGrlNumClick shows or hides it with this
    // box.
    ChkAffGrlNum->setChecked(true);
    s1->addWidget(ChkAffGrlNum);
    // The same button gets a different design name for each game kind, which selects its caption
    // in the caption tables.
    Btn1 = commandButton(QStringLiteral("Tirage"), bingo ? "Btn11" : "Btn1", sPanel1);
    s1->addWidget(Btn1);
    m_typedRowGrid = s1; // the typed entry comes after "Tirage"
    // Bingo starts the field with the design banner text. For lotto, setUpBanner fills it or sets
    // a hint.
    EdtTitreCdr = new QLineEdit(bingo ? bannerDesignText() : QString(), sPanel1);
    EdtTitreCdr->setObjectName(QStringLiteral("EdtTitreCdr"));
    s1->addWidget(EdtTitreCdr, 1);
    // The help button is made only for lotto, and wireWindowCommands connects it only when it is
    // set.
    if (!bingo) {
        BtnAidePleinEcran = commandButton(QStringLiteral("?"), "BtnAidePleinEcran", sPanel1);
        BtnAidePleinEcran->setMaximumWidth(30);
        s1->addWidget(BtnAidePleinEcran);
    }
    BtnLogo = commandButton(QStringLiteral("Insérer image logo"), bingo ? "sButton1" : "BtnLogo",
                            sPanel1);
    s1->addWidget(BtnLogo);
    l3->addWidget(sPanel1);
    PageControl1->addWidget(TabSheet3);

    // The bingo board is laid out once, a second after the window is made.
    if (bingo) {
        m_boardTimer = programClock().createTimer(1000, true, [this] { PnlContResize(); });
        m_boardTimer->start();
    }
}

// Gives the controls the design names the caption tables use, maps caption names to the winner
// lists' titles and connects every command of the window. It uses ListBoxes, Button9 and the other
// full-screen controls, so those must already exist.
void DrawWindow::wireWindowCommands()
{
    const bool bingo = kind() == GameKind::Bingo;

    // The design names of the controls that the caption routines reach.
    const std::pair<QObject *, const char *> names[] = {
        {Button1, "Button1"},
        {BtnQuitter, "Button2"},
        {Button3, "Button3"},
        {Button4, "Button4"},
        {Button7, "Button7"},
        {Button11, "Button11"},
        {BtnLBMenu, "BtnLBMenu"},
        {BtnButton8, "BtnButton8"},
        {BtnMltEcr, "BtnMltEcr"},
        {BtnAffichage, "sButton"},
        {Permanent, "Permanent"},
        {GroupAnimationSon, "GroupBox1"},
        {GroupTirageNumero, "GroupBox2"},
        {GroupLectureNumero, "GroupBox3"},
        {GroupAnimCpt, "GroupBox4"},
        {GroupAffichage, "GroupBox5"},
        {GroupPleinEcr, "GroupBox6"},
        {RadioButton1, "RadioButton1"},
        {RadioButton2, "RadioButton2"},
        {RadioButton3, "RadioButton3"},
        {RadioButton4, "RadioButton4"},
        {RadioButton5, "RadioButton5"},
        {RadioButton6, "RadioButton6"},
        {RadioButton7, "RadioButton7"},
        {RadioButton8, "RadioButton8"},
        {Label11, "Label11"},
        {TxtNumTirNormal, "TxtNumTirNormal"},
        {D1, "D1"},
        {TxtNumTirDigits, "TxtNumTirDigits"},
        {TxtAffBalls, "TxtAffBalls"},
        {PmLBNormal, "PmLBNormal"},
        {PmLBAnim, "PmLBAnim"},
        {m_places.place(NumberPage::FullScreen).label, "lblCodeBreakerE"},
        {m_places.place(NumberPage::Grid).label, "JvBehaviorLabelGhx"},
    };
    // After this, captionObjects finds each control through findChildren by these names.
    // BtnQuitter answers to "Button2".
    for (const auto &[object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
    lblCodeBreaker->setObjectName(QStringLiteral("lblCodeBreaker"));

    // The winner lists' captions: a group title or the label above a list.
    auto group = [this](int box) -> QObject * { return ListBoxes[box - 4]->parentWidget(); };
    // Finds no label when no SubListBoxN exists. writeCaption then skips the null target.
    auto sub = [this](int box) -> QObject * {
        return findChild<QLabel *>(QStringLiteral("SubListBox%1").arg(box));
    };
    // One caption name can write on several controls: Label1 titles both groups of lists 4 and 5.
    m_captionTargets.insert(QStringLiteral("Label1"), {group(4), group(5)});
    m_captionTargets.insert(QStringLiteral("Label4"), {sub(4)});
    m_captionTargets.insert(QStringLiteral("Label5"), {sub(5)});
    m_captionTargets.insert(QStringLiteral("Label2"), {group(6), group(7)});
    m_captionTargets.insert(QStringLiteral("Label13"), {sub(6)});
    m_captionTargets.insert(QStringLiteral("Label7"), {sub(7)});
    m_captionTargets.insert(QStringLiteral("Label33"), {group(8), group(9)});
    m_captionTargets.insert(QStringLiteral("Label8"), {sub(8)});
    m_captionTargets.insert(QStringLiteral("Label9"), {sub(9)});
    // The count is shown with its caption, from the message of Label15.
    m_captionTargets.insert(QStringLiteral("Label15"), {});

    // "Pour afficher", "les résultats", "------>>" behind the hidden lists.
    if (!bingo) {
        static const char *behind[3] = {"Panel16", "Panel17", "Panel18"};
        // Six labels, two per name: i / 2 gives 0, 0, 1, 1, 2, 2, so Panel16 goes with lists 4 and
        // 5, Panel17 with 6 and 7, and Panel18 with 8 and 9.
        for (int i = 0; i < 6; ++i) {
            auto *box = static_cast<QWidget *>(group(i + 4));
            auto *label = new QLabel(box);
            label->setObjectName(QString::fromLatin1(behind[i / 2]));
            label->setAlignment(Qt::AlignCenter);
            // A box without a layout still gets the label as a child, but does not place it.
            if (auto *layout = box->layout())
                layout->addWidget(label);
            label->hide();
        }
    }

    // Winner lists shown or hidden.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b->objectName() == QLatin1String("Button5")) {
            Button5 = b;
            b->setEnabled(true);
            connect(b, &QPushButton::clicked, this, [this] { Button5Click(); });
        } else if (b->objectName() == QLatin1String("Button6")) {
            Button6 = b;
            b->setEnabled(true);
            connect(b, &QPushButton::clicked, this, [this] { Button6Click(); });
        }
    }

    // Menus at the pointer.
    BtnAffichage->setMenu(nullptr);
    connect(BtnAffichage, &QPushButton::clicked, this, [this] { sButtonClick(); });
    BtnLBMenu->setMenu(nullptr);
    connect(BtnLBMenu, &QPushButton::clicked, this, [this] { BtnLBMenuClick(); });
    // The menu of the two permanent modes is owned by the Permanent button and opened by
    // PermanentClick.
    pmECRAff = new QMenu(Permanent);
    PmPermAvecGrille = pmECRAff->addAction(QStringLiteral("Permanent - avec Grille"));
    PmPermAvecGrille->setObjectName(QStringLiteral("PmPermAvecGrille"));
    PmPermSansGrille = pmECRAff->addAction(QStringLiteral("Permanent - sans Grille"));
    PmPermSansGrille->setObjectName(QStringLiteral("PmPermSansGrille"));
    connect(PmPermAvecGrille, &QAction::triggered, this, [this] { PmPermAvecGrilleClick(); });
    connect(PmPermSansGrille, &QAction::triggered, this, [this] { PmPermSansGrilleClick(); });
    Permanent->setEnabled(true);
    connect(Permanent, &QPushButton::clicked, this, [this] { PermanentClick(); });

    // Page commands.
    Button7->setEnabled(true);
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    if (auto *img = findChild<QToolButton *>(QStringLiteral("imgECR"))) {
        img->setEnabled(true);
        connect(img, &QToolButton::clicked, this, [this] { imgECRClick(); });
    }
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(sSpeedButton2, &QPushButton::clicked, this, [this] { sSpeedButton2Click(); });
    // The clicked signal fires only on a user's click, so setChecked calls do not run the handler.
    connect(ChkAffGrlNum, &QCheckBox::clicked, this, [this] { ChkAffGrlNumClick(); });
    connect(Btn1, &QPushButton::clicked, this, [this] { Btn1Click(); });
    // Every change of the banner's text, also a paste with the mouse.
    connect(EdtTitreCdr, &QLineEdit::textChanged, this, [this] { EdtTitreCdrKeyUp(); });
    EdtTitreCdr->installEventFilter(this); // stored at once when left
    if (BtnAidePleinEcran)
        connect(BtnAidePleinEcran, &QPushButton::clicked, this,
                [this] { BtnAidePleinEcranClick(); });
    connect(BtnLogos, &QPushButton::clicked, this, [this] { BtnLogosClick(); });
    connect(BtnLogo, &QPushButton::clicked, this, [this] { BtnLogoClick(); });
    // The automatic draws are connected last, after all the page commands.
    wireAutomaticDraws();
}

// Chooses in turn: the overlay given, the window's own overlay, then the silent one. m_logos is
// therefore never null after this call.
void DrawWindow::setLogoOverlay(LogoOverlay *overlay)
{
    if (overlay)
        m_logos = overlay;
    else if (m_ownLogos)
        m_logos = m_ownLogos.get();
    else
        m_logos = &silentLogoOverlay();
}

void DrawWindow::BtnLogosClick()
{
    // The logo image is made for the screen of numbers alone, on the number page.
    m_logos->Creation_Nouv_Img(logoScreenAlone(kind()), Fich_INI, TabSheet2);
}

void DrawWindow::BtnLogoClick()
{
    m_logos->Creation_Nouv_Img(logoScreenWithGrid(kind()), Fich_INI, TabSheet3);
}

// Turns a number into its tag with boardTag and searches the panels one by one. It returns null
// when no panel has that tag.
QLabel *DrawWindow::boardPanel(int number) const
{
    const int tag = boardTag(kind(), number);
    for (QLabel *panel : m_boardPanels)
        if (panel->property("tag").toInt() == tag)
            return panel;
    return nullptr;
}

// --- Page commands -------------------------------------------------------------------

PageState DrawWindow::pageState() const
{
    // Any page other than the two full-screen ones counts as Normal.
    PageState s;
    const QWidget *current = PageControl1->currentWidget();
    s.page = current == TabSheet2   ? DrawPage::Number
             : current == TabSheet3 ? DrawPage::Grid
                                    : DrawPage::Normal;
    s.EtEcrNGPE = EtEcrNGPE;
    s.PMT = PMT;
    // isHidden is read rather than isVisible: the bar counts as shown even when its page is not
    // the current one.
    s.commandBar = !Panel22->isHidden();
    s.fullScreenYes = RadioButton7->isChecked();
    return s;
}

// pageTransition works out the whole change from the current state. The steps then run in a fixed
// order: the full grid before the page switch, the page and the typed field together, then logos,
// the board's visibility and, last, the board's layout.
void DrawWindow::applyPageCommand(PageCommand command)
{
    const PageTransition t = pageTransition(pageState(), command, kind(), ChkAffGrlNum->isChecked(),
                                            skins::storedSkinNumber());
    // The full grid is filled and sized before its page is shown.
    if (t.refreshFullGrid) {
        majStrGrdTir2();
        RedimStrGrd2();
    }
    if (t.logos == LogoStep::Reset)
        m_logos->Reset_Global();
    if (command == PageCommand::PermanentWithoutGrid) {
        // Checking "Oui" stores "O" through its own handler.
        RadioButton7->setChecked(true);
    } else if (t.PleinEcr) {
        setOption(DrawOption::PleinEcr, *t.PleinEcr);
        // m_pleinEcr follows the stored option. runAfterNumberPages and showNumberPageForNumber
        // read it.
        m_pleinEcr = *t.PleinEcr;
    }
    const PageState &s = t.state;
    QWidget *page = s.page == DrawPage::Number ? TabSheet2
                    : s.page == DrawPage::Grid ? TabSheet3
                                               : TabSheet1;
    // The page must be current before placeTypedNumberField, which chooses the row from
    // currentWidget and from the bar's hidden state.
    PageControl1->setCurrentWidget(page);
    EtEcrNGPE = s.EtEcrNGPE;
    PMT = s.PMT;
    Panel22->setVisible(s.commandBar);
    placeTypedNumberField();
    if (t.clearStatus)
        Label18->clear();
    if (t.enableCounterGroup)
        GroupAnimCpt->setEnabled(true);
    if (t.layOutGrids)
        RedimStrGrd();
    if (t.refreshBoard) {
        MajTiragepanel();
        if (kind() == GameKind::Bingo)
            m_second->refreshDrawnNumbers();
    }
    if (t.reapplyBlackSkin) {
        // The black skin is set again, then the board page and its banner are redrawn with it.
        SkinManager::instance().setSkin(skins::skinName(skins::kBlackSkin));
        TabSheet3->update();
        PnlTextePE->repaint();
    }
    // Logos are loaded onto the page that is now shown.
    if (t.logos == LogoStep::Load)
        m_logos->ChargementGlobal_Serie(t.logoScreen, Fich_INI, page);
    // The logo file's Global section decides whether the board is shown.
    if (t.boardFromLogoFile)
        PnlCont->setVisible(boardShownFor(m_logos->LectureIniFileL(
            QStringLiteral("Global"), boardVisibilityKey(kind()), Fich_INI)));
    // Laid out last, so the sizes follow the visibility and fonts set above.
    if (t.layOutBoard)
        PnlContResize();
}

void DrawWindow::Button7Click()
{
    // The button's enabled state decides whether the command runs.
    if (!Button7->isEnabled())
        return;
    applyPageCommand(PageCommand::OpenWithGrid);
}

void DrawWindow::imgECRClick()
{
    applyPageCommand(PageCommand::OpenWithGrid);
}

void DrawWindow::PermanentClick()
{
    popUpAtPointer(pmECRAff, Permanent);
}

void DrawWindow::PmPermAvecGrilleClick()
{
    applyPageCommand(PageCommand::PermanentWithGrid);
}

void DrawWindow::PmPermSansGrilleClick()
{
    applyPageCommand(PageCommand::PermanentWithoutGrid);
}

void DrawWindow::Button9Click()
{
    applyPageCommand(PageCommand::BackFromPermanent);
}

void DrawWindow::sSpeedButton2Click()
{
    applyPageCommand(PageCommand::LeaveGridPage);
}

void DrawWindow::ChkAffGrlNumClick()
{
    const bool on = ChkAffGrlNum->isChecked();
    PnlGaucheNb->setVisible(on);
    // The logo series follows the box: the screen with the grid when checked, the screen alone
    // when not.
    m_logos->ChargementGlobal_Serie(on ? logoScreenWithGrid(kind()) : logoScreenAlone(kind()),
                                    Fich_INI, TabSheet3);
    PnlContResize();
}

void DrawWindow::Btn1Click()
{
    if (m_closing || !Btn1->isEnabled())
        return;
    // In the "W" display mode the wheel timer starts before the draw.
    if (option(DrawOption::AffDigits) == QLatin1String("W"))
        m_wheelTimer->start();
    // Btn1 is disabled before the draw starts.
    Btn1->setEnabled(false);
    Button1Click();
}

void DrawWindow::Button10Click()
{
    if (m_closing || !Button10->isEnabled())
        return;
    // The typed entry is switched off before the random draw runs.
    setEntryEnabled(false);
    // The random draw behind "TIRER UN NUMERO", whatever its page.
    Button1->setEnabled(true);
    Button1Click();
}

void DrawWindow::ZpnlTg01DblClick(int number)
{
    enterClickedNumber(number, EntrySource::Panel);
}

// Moves Edit2 and Button11 into the row of the page now shown: after "Tirage" on the grid page, or
// at the start of the other rows. On the number page with the bar hidden, no row is chosen and the
// two widgets stay where they are.
void DrawWindow::placeTypedNumberField()
{
    const QWidget *page = PageControl1->currentWidget();
    QBoxLayout *row = page == TabSheet1      ? m_typedRowNormal
                      : page == TabSheet3    ? m_typedRowGrid
                      : !Panel22->isHidden() ? m_typedRowBar
                                             : nullptr; // the number alone, for a while
    if (row && row != m_typedRowNow) {
        // m_typedRowNow must already be the row the two widgets are in.
        m_typedRowNow->removeWidget(Edit2);
        m_typedRowNow->removeWidget(Button11);
        // For example, if Btn1 is at index 2 of the grid row, Edit2 goes to index 3 and Button11
        // to index 4.
        const int at = row == m_typedRowGrid ? row->indexOf(Btn1) + 1 : 0;
        row->insertWidget(at, Edit2);
        row->insertWidget(at + 1, Button11);
        // Shown at once, not once the event loop comes round.
        Edit2->show();
        Button11->show();
        setTabOrder(Edit2, Button11);
        m_typedRowNow = row;
    }
    // m_keys gets back whatever giveBack returns, on every call, whether or not the widgets moved.
    if (m_keys)
        m_keys->giveBack();
}

QList<QWidget *> DrawWindow::fullScreenEntryControls() const
{
    return {Button9, Button10, Btn1, Button7};
}

// --- Steps 13 and 14 of a number's display -------------------------------------------

void DrawWindow::runAfterNumberPages(std::function<void()> end)
{
    const AfterNumberPages after = draw::afterNumberPages(
        m_pleinEcr, PMT, m_engine.TAA == QLatin1String("OK"), DelayEE, ChkAffGrlNum->isChecked());
    // With nothing to do, end runs at once, before this function returns.
    if (!after.act) {
        end();
        return;
    }
    if (after.refreshBoard)
        m_second->refreshDrawnNumbers();
    // The number is taken now, so the label shows this number even if the engine draws again
    // during the wait.
    const int number = m_engine.resultrdm();
    m_steps.add(after.waitMs, [this, number, end = std::move(end)] {
        // The page follows the modes as they are once the wait is over: a
        // permanent mode chosen meanwhile keeps its page.
        const AfterNumberPages after =
            draw::afterNumberPages(m_pleinEcr, PMT, m_engine.TAA == QLatin1String("OK"), DelayEE,
                                   ChkAffGrlNum->isChecked());
        if (after.act && after.page) {
            PageControl1->setCurrentWidget(*after.page == DrawPage::Number ? TabSheet2
                                           : *after.page == DrawPage::Grid ? TabSheet3
                                                                           : TabSheet1);
        }
        // An empty EtEcrNGPE leaves the current value unchanged.
        if (after.act && !after.EtEcrNGPE.isEmpty())
            EtEcrNGPE = after.EtEcrNGPE;
        if (after.clearNumberPageLabel)
            m_places.place(NumberPage::FullScreen).label->setCurrentText(QString());
        m_places.place(NumberPage::Normal).label->setCurrentText(labelText(number));
        end();
    });
}

void DrawWindow::showNumberPageForNumber()
{
    // The number page is shown only in the "O" mode, and EtEcrNGPE then records "PE".
    if (m_pleinEcr == QLatin1String("O")) {
        PageControl1->setCurrentWidget(TabSheet2);
        EtEcrNGPE = QStringLiteral("PE");
    }
}

// --- Board -------------------------------------------------------------------------------

void DrawWindow::MajTiragepanel()
{
    // Colours every panel: not drawn; drawn if its text is in the engine's list; last if its text
    // equals the last two characters of Label10 while the drawn count is above 0. For example,
    // Label10 ending in "07" marks panel "07" as last, even though it is also drawn. An empty list
    // leaves every panel not drawn.
    const BoardColours &colours = m_places.board;
    const QStringList sl = m_engine.sl();
    const QString last = Label10->text().right(2);
    for (QLabel *panel : m_boardPanels) {
        QColor colour = colours.notDrawn;
        if (!sl.isEmpty()) {
            if (sl.contains(panel->text()))
                colour = colours.drawn;
            if (panel->text() == last && m_engine.drawnCount() > 0)
                colour = colours.last;
        }
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, colour);
        // The text colour is chosen from the background colour, so the text stays readable on each
        // of the three colours.
        pal.setColor(QPalette::WindowText, skins::textColourOn(colour));
        panel->setPalette(pal);
    }
    LblNumTirePE->setText(boardStrip(m_engine.slNTR()));
}

// PnlContResizeB computes every place and size from PnlCont's size, the grid box, PnlGlob's height
// and the last font size. The font size it returns is kept for the next call.
void DrawWindow::PnlContResize()
{
    const BoardLayout l = PnlContResizeB(kind(), PnlCont->size(), ChkAffGrlNum->isChecked(),
                                         PnlGlob->height(), m_boardFontSize);
    PnlGlob->setGeometry(l.first);
    m_boardFontSize = l.fontSize;
    for (QLabel *panel : m_boardPanels) {
        panel->setGeometry(l.cell(kind(), panel->property("tag").toInt()));
        QFont f = panel->font();
        // Each font size is held at 1 point or more, so a very small page still gets a valid size.
        f.setPointSize(qMax(1, l.fontSize));
        if (l.notBold)
            f.setBold(false);
        panel->setFont(f);
    }
    QFont strip = LblNumTirePE->font();
    strip.setPointSize(qMax(1, l.stripFontSize));
    LblNumTirePE->setFont(strip);
    // The bingo number page has no banner, so only the board page's banner gets the new size.
    for (QLabel *banner : {PnlTextePE, PnlTextePE_B}) {
        if (banner == PnlTextePE_B && kind() == GameKind::Bingo)
            continue;
        QFont f = banner->font();
        f.setPointSize(qMax(1, l.bannerFontSize));
        banner->setFont(f);
    }
    // PnlGlob is placed by l.first, and its size then ends up as l.glob.
    PnlGlob->resize(l.glob);
    QPalette pal = PnlGlob->palette();
    pal.setColor(QPalette::Window,
                 m_places.RecupColorFond.isValid() ? m_places.RecupColorFond : QColor(Qt::black));
    PnlGlob->setPalette(pal);
    // The strip is one line of its font plus 6 px, across the full width at the bottom of PnlCont.
    const int stripHeight = QFontMetrics(strip).height() + 6;
    LblNumTirePE->setGeometry(0, PnlCont->height() - stripHeight, PnlCont->width(), stripHeight);
    // The hidden grid covers the same area as the board.
    if (StringGrid2)
        StringGrid2->setGeometry(PnlGlob->geometry());
}

// The letter column takes the window's button colour. Every number cell takes gridCellColour, and
// all cells take the same character colour.
void DrawWindow::majStrGrdTir2()
{
    if (!StringGrid2)
        return;
    for (int r = 0; r < StringGrid2->rowCount(); ++r)
        for (int c = 0; c < StringGrid2->columnCount(); ++c) {
            QTableWidgetItem *item = StringGrid2->item(r, c);
            if (!item)
                continue;
            item->setBackground(c == 0 ? palette().color(QPalette::Button) : gridCellColour(r, c));
            item->setForeground(m_look.chars);
        }
}

void DrawWindow::RedimStrGrd2()
{
    if (!StringGrid2)
        return;
    // The sizes come from StringGrid1's parent, not from the area StringGrid2 covers.
    const QWidget *sPanel2 = StringGrid1->parentWidget();
    const int H = sPanel2->height(), W = sPanel2->width();
    for (int r = 0; r < 5; ++r)
        StringGrid2->setRowHeight(r, qMax(1, (H - H / 5) / 5));
    for (int c = 0; c < 16; ++c)
        StringGrid2->setColumnWidth(c, qMax(1, (W - W / 10) / 16));
}

void DrawWindow::fullScreenEvent(QObject *watched, QEvent *event)
{
    // Only resizes matter here, and every other event is left alone.
    if (event->type() != QEvent::Resize)
        return;
    if (watched == PnlCont) {
        PnlContResize();
    } else if (watched == PnlNouveau) {
        // The number half keeps half of the page. The splitter has not laid
        // itself out yet: its sizes are the old ones, none at all when the
        // page was resized while another page was shown, which left the
        // board no room.
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        // The handle is taken off first. For example, a width of 1001 with a 5 px handle gives
        // 996, or 498 each, and an odd total gives the extra pixel to the second half.
        const int total = (Splitter->orientation() == Qt::Horizontal ? size.width() : size.height())
                          - Splitter->handleWidth();
        if (total > 0)
            Splitter->setSizes({total / 2, total - total / 2});
    }
}

// --- Banner --------------------------------------------------------------------------------

void DrawWindow::EdtTitreCdrKeyUp()
{
    // setUpBanner sets this flag while it fills the field, since setText also sends textChanged
    // and would otherwise store the value back.
    if (m_bannerLoading)
        return;
    const QString text = EdtTitreCdr->text().trimmed();
    PnlTextePE->setText(text);
    // Only lotto shows the banner on the number page too.
    if (kind() == GameKind::Lotto)
        PnlTextePE_B->setText(text);
    m_second->setBanner(text);
    // Stored once typing pauses: a write per key rewrites the settings file.
    m_bannerWriter.set(optionName(kind(), DrawOption::TxtHtPE), text);
}

void DrawWindow::setUpBanner()
{
    // The flag covers the whole load, so EdtTitreCdrKeyUp ignores the text changes made here.
    m_bannerLoading = true;
    const QString name = optionName(kind(), DrawOption::TxtHtPE);
    // A stored banner, even an empty one, is shown. With none stored, lotto shows a hint in an
    // empty field and bingo keeps its design text.
    if (ExisteValeurRegistre(name)) {
        const QString text = option(DrawOption::TxtHtPE).trimmed();
        PnlTextePE->setText(text);
        if (kind() == GameKind::Lotto)
            PnlTextePE_B->setText(text);
        m_second->setBanner(text);
        if (kind() == GameKind::Lotto)
            EdtTitreCdr->setText(text);
    } else if (kind() == GameKind::Lotto) {
        EdtTitreCdr->setPlaceholderText(bannerHint());
        EdtTitreCdr->clear();
    }
    m_bannerLoading = false;
}

void DrawWindow::BtnAidePleinEcranClick()
{
    // The help lines are joined into one message with line breaks and shown with a single OK
    // button.
    notices::box(QApplication::applicationDisplayName(), fullScreenHelpLines().join(u'\n'),
                 NoticeIcon::None, Ok, NoButton, this);
}

// --- Winner lists and menus ------------------------------------------------------------------

void DrawWindow::Button5Click()
{
    // For bingo, lists 4 and 5 are always shown. Lists 2 and 3 are shown only when the engine's
    // matching text is not empty, and lists 0 and 1 are left as they are.
    if (kind() == GameKind::Bingo) {
        ListBoxes[4]->show();
        ListBoxes[5]->show();
        ListBoxes[2]->setVisible(!m_engine.StPTA().isEmpty());
        ListBoxes[3]->setVisible(!m_engine.StPTB().isEmpty());
        return;
    }
    for (QListView *view : ListBoxes)
        view->show();
    // The pattern matches the Panel16, Panel17 and Panel18 labels that wireWindowCommands puts
    // behind the lists.
    for (QLabel *behind :
         findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Panel1[678]$"))))
        behind->hide();
}

void DrawWindow::Button6Click()
{
    if (kind() == GameKind::Bingo) {
        // For bingo, lists 2 to 5 are hidden, and lists 0 and 1 are left as they are.
        for (int i = 2; i < 6; ++i)
            ListBoxes[i]->hide();
        return;
    }
    for (QListView *view : ListBoxes)
        view->hide();
    for (QLabel *behind :
         findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Panel1[678]$"))))
        behind->show();
}

void DrawWindow::sButtonClick()
{
    popUpAtPointer(PopupMenu, BtnAffichage);
}

void DrawWindow::BtnLBMenuClick()
{
    popUpAtPointer(pmLB, BtnLBMenu);
}

// --- Captions --------------------------------------------------------------------------------

QList<QObject *> DrawWindow::captionObjects(const char *control)
{
    // Looks in turn for the window title name, then an alias set in wireWindowCommands, then every
    // child with that object name. A name with no match gives an empty list.
    const QString name = QString::fromLatin1(control);
    if (name == QLatin1String(kWindowTitleControl))
        return {this};
    const auto alias = m_captionTargets.constFind(name);
    if (alias != m_captionTargets.constEnd())
        return *alias;
    return findChildren<QObject *>(name);
}

void DrawWindow::writeCaption(const char *control, const QString &text, bool hint)
{
    for (QObject *target : captionObjects(control)) {
        // The window itself takes the text as its title. Null targets, such as a missing sub-list
        // label, are skipped.
        if (target == this)
            setWindowTitle(text);
        else if (target)
            setCaption(target, text, hint);
    }
}

void DrawWindow::MajCaptionNv()
{
    // Each table entry adds a writer under its number, and apply then runs them. The literal hints
    // are written afterwards, in French or English through frEn.
    CaptionRoutine routine;
    for (const CaptionTarget &t : captionTableTargets(kind())) {
        const char *control = t.control;
        const bool hint = t.hint;
        routine.add(t.number, [this, control, hint](const QString &text) {
            writeCaption(control, text, hint);
        });
    }
    routine.apply();
    for (const LiteralCaption &l : captionTableHints(kind()))
        writeCaption(l.control, frEn(QString::fromUtf16(l.french), QString::fromUtf16(l.english)),
                     l.hint);
}

void DrawWindow::MajCaptionB()
{
    // Each entry's text comes from Lgn with the entry's number. The literal captions follow, so
    // they are written after the message texts.
    for (const CaptionTarget &t : messageTableTargets(kind()))
        writeCaption(t.control, Lgn(t.number), t.hint);
    for (const LiteralCaption &l : literalCaptions(kind()))
        writeCaption(l.control, frEn(QString::fromUtf16(l.french), QString::fromUtf16(l.english)),
                     l.hint);
    if (kind() == GameKind::Bingo) {
        // Written after both tables, so these texts from the engine are the last ones the two
        // sub-list labels receive in this call.
        writeCaption("Label13", m_engine.NPTA(), false);
        writeCaption("Label7", m_engine.NPTB(), false);
        if (auto *sound = findChild<QWidget *>(QStringLiteral("sSpeedButton1")))
            sound->setVisible(languageCode() != QLatin1String("Eng"));
    }
}

QString DrawWindow::countCaption() const
{
    // The count's caption is message 224.
    return Lgn(224);
}

} // namespace draw
