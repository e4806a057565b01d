// The draw window's pages and the regions of its normal page.
#include "draw/draw_window.h"
#include "draw/number_widgets.h"

#include "draw/grid_presentation_window.h"
#include "draw/typed_number_keeper.h"
#include "shell/program_minimise.h"
#include "shell/texts.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace draw {

namespace {

// Each box of the bottom band has the number i + kFirstListBox, so the six boxes are 4 to 9 in
// their object names and in listBoxClick. For example, box index 1 becomes "GroupListBox5", and
// that is the one hidden in bingo.
constexpr int kFirstListBox = 4;

// Cells painted by the window's colour rule: the selected state changes
// nothing, so a drawn number keeps its colour under the cursor.
class RuleCellDelegate : public QStyledItemDelegate {
public:
    using Colour = std::function<QColor(const QModelIndex &)>;
    using Font = std::function<QFont()>;
    // Both functions are called again at each paint. A change to the colour rule's data or to the
    // font's source shows at the next repaint, with no new delegate.
    RuleCellDelegate(Colour colour, Font font, QObject *parent)
        : QStyledItemDelegate(parent), m_colour(std::move(colour)), m_font(std::move(font))
    {
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // A rule that returns an invalid colour leaves the cell in the palette's Button colour, so
        // an uncoloured cell still gets a solid background.
        const QColor fill = m_colour(index);
        // The painter is shared by every cell in the view. Saving here and restoring at the end
        // keeps this cell's font and pen from leaking into the next one.
        p->save();
        p->fillRect(option.rect, fill.isValid() ? fill : option.palette.color(QPalette::Button));
        // A size too big for the cell shrinks to fit rather than touch the
        // neighbours; every cell by two digits, so that they all match.
        const QString text = index.data(Qt::DisplayRole).toString();
        p->setFont(fontFittingCell(m_font(), QStringLiteral("00"), option.rect.size()));
        // The text colour comes from m_textColour, which is black unless a creator replaces it.
        // The grid replaces it with the look's character colour.
        p->setPen(m_textColour(index));
        p->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        if (option.state & QStyle::State_HasFocus) {
            // Where the keyboard is, without hiding the colour.
            p->setPen(QPen(option.palette.color(QPalette::Highlight), 2, Qt::DotLine));
            // The 2-pixel dotted outline is pulled inside the cell's own rectangle. For a 40×30
            // cell it spans 37×27 from (1,1), so it stays clear of the cell's edges.
            p->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        p->restore();
    }
    // This field is public so that a creator can swap the text colour after construction, as
    // buildGridColumn does. The argument lets a rule vary by cell, but the default ignores it.
    std::function<QColor(const QModelIndex &)> m_textColour = [](const QModelIndex &) {
        return QColor(Qt::black);
    };

private:
    Colour m_colour;
    Font m_font;
};

// The plain drawn-numbers list: centred, or 4 pixels from the left with "F".
class DrawnListDelegate : public QStyledItemDelegate {
public:
    // The alignment is read through the function at every paint, so a change to the window's list
    // alignment shows at the list's next repaint.
    DrawnListDelegate(std::function<ListAlignment()> alignment, QObject *parent)
        : QStyledItemDelegate(parent), m_alignment(std::move(alignment))
    {
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        p->save();
        // Unlike RuleCellDelegate, this one shows selection: a selected row gets the Highlight
        // fill and HighlightedText pen.
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect,
                    option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The rectangle shifted 4 pixels right is used only for left alignment; centred text uses
        // the whole row. In a row starting at x = 0, left text starts at x = 4.
        const QRect r = option.rect.adjusted(4, 0, 0, 0);
        const Qt::Alignment a =
            m_alignment() == ListAlignment::Left ? Qt::AlignLeft : Qt::AlignHCenter;
        p->drawText(m_alignment() == ListAlignment::Left ? r : option.rect, a | Qt::AlignTop,
                    index.data(Qt::DisplayRole).toString());
        p->restore();
    }

private:
    std::function<ListAlignment()> m_alignment;
};

// The result is a 28×28 transparent pixmap holding a 24-pixel clock face centred on (14,14). One
// hand runs 8 pixels straight up to (14,6), the other to (20,16). Its size matches the icon size
// set on Image3.
QIcon clockIcon()
{
    QPixmap pix(28, 28);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(QRectF(2, 2, 24, 24));
    p.drawLine(QPointF(14, 14), QPointF(14, 6));
    p.drawLine(QPointF(14, 14), QPointF(20, 16));
    return QIcon(pix);
}

// Buttons start disabled unless enabled is true. Auto-default is off so that none of them takes
// Enter.
QPushButton *stripButton(const QString &text, QWidget *parent, bool enabled = false)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    b->setEnabled(enabled);
    return b;
}

} // namespace

// The order matters. buildNumberPlace needs NumberArea, made inside buildNormalPage, and Panel20
// and PnlGaucheNb, used after buildFullScreenPages. The button loop runs last so that it sees
// every button all the builders made.
void DrawWindow::buildWindow()
{
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    new ProgramMinimiser(this);
    resize(1095, 694);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    // The stack holds the normal page and the full-screen pages; only one shows at a time, and
    // setCurrentWidget below starts on the normal page.
    PageControl1 = new QStackedWidget(this);
    root->addWidget(PageControl1);

    TabSheet1 = buildNormalPage();
    PageControl1->addWidget(TabSheet1);

    buildFullScreenPages();

    m_places.setPlace(NumberPage::Normal, buildNumberPlace(NumberArea, NumberPage::Normal));
    m_places.setPlace(NumberPage::FullScreen, buildNumberPlace(Panel20, NumberPage::FullScreen));
    m_places.setPlace(NumberPage::Grid, buildNumberPlace(PnlGaucheNb, NumberPage::Grid));
    // lblCodeBreaker and LblNumero are two names for the same counter label, the one on the normal
    // page.
    lblCodeBreaker = m_places.place(NumberPage::Normal).label;
    LblNumero = lblCodeBreaker;
    // All three number areas send their events to this window's eventFilter.
    for (QWidget *area : {NumberArea, Panel20, PnlGaucheNb})
        area->installEventFilter(this);
    buildDisplayMenu();
    wireWindowCommands();
    PageControl1->setCurrentWidget(TabSheet1);

    // Enter belongs to the number field and the grid: no button of the
    // window may take it over from them.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        // Clearing auto-default does not undo an explicit default, so both flags are cleared.
        b->setDefault(false);
    }
}

// The ball, gauge, wheel and counter label are all created as children of the given area, one set
// per page.
NumberPlace DrawWindow::buildNumberPlace(QWidget *parent, NumberPage page)
{
    NumberPlace place;
    place.ball = new BallPicture(parent);
    place.gauge = new SegmentGauge(parent);
    place.wheel = new WheelPicker(parent);
    place.label = new CounterLabel(parent);
    // Only the normal page's counter in a Lotto game ticks at 15. For example, the Grid page or a
    // Bingo game gets 5.
    place.label->setInterval(page == NumberPage::Normal && kind() == GameKind::Lotto ? 15 : 5);
    connect(place.label, &CounterLabel::stopped, this, [this] {
        // A counter that stops outside a draw in progress is ignored. Otherwise it calls
        // MajCtrlTir.
        if (m_inProgress)
            MajCtrlTir();
    });
    return place;
}

QWidget *DrawWindow::buildNormalPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(2, 2, 2, 2);
    // The vertical splitter puts the three columns above the bottom band. It starts them at 560
    // and 120 pixels, and extra height goes to the columns (stretch factor 0 set to 1).
    sSplitter2 = new QSplitter(Qt::Vertical, page);
    v->addWidget(sSplitter2);

    sSplitter1 = new QSplitter(Qt::Horizontal, sSplitter2);
    // No column can be dragged down to zero width.
    sSplitter1->setChildrenCollapsible(false);
    sSplitter1->addWidget(buildListColumn());
    sSplitter1->addWidget(buildGridColumn());
    sSplitter1->addWidget(buildNumberColumn());
    // Index 2 is the number column, so a wider window widens only it, while the list and grid keep
    // their widths.
    sSplitter1->setStretchFactor(2, 1);
    connect(sSplitter1, &QSplitter::splitterMoved, this, [this] {
        // Once the user drags a divider, the columns stop following the window. RedimStrGrd then
        // re-lays the grid cells to the new widths.
        m_columnsFollowWindow = false; // the organiser's widths from now on
        RedimStrGrd();
    });
    sSplitter2->addWidget(sSplitter1);
    sSplitter2->addWidget(buildBottomBand());
    sSplitter2->setStretchFactor(0, 1);
    sSplitter2->setSizes({560, 120});
    return page;
}

QWidget *DrawWindow::buildListColumn()
{
    Panel2 = new QWidget;
    // No fixed minimum: the column is as narrow as its buttons' whole
    // captions allow, in either language.
    auto *v = new QVBoxLayout(Panel2);
    v->setContentsMargins(2, 2, 2, 2);
    auto *header = new QLabel(QStringLiteral("Numéros tirés"), Panel2);
    header->setObjectName(QStringLiteral("JvLabel1"));
    header->setAlignment(Qt::AlignCenter);
    QFont hf = header->font();
    hf.setBold(true);
    header->setFont(hf);
    v->addWidget(header);

    // The drawn-numbers table has one column and no headers or grid lines. It is read-only, with
    // at most one selected row.
    StringGridTIRS = new QTableWidget(Panel2);
    StringGridTIRS->setColumnCount(1);
    StringGridTIRS->horizontalHeader()->hide();
    StringGridTIRS->verticalHeader()->hide();
    StringGridTIRS->setShowGrid(false);
    StringGridTIRS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridTIRS->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridTIRS->setTabKeyNavigation(false); // Tab leaves it, as it leaves the grid
    StringGridTIRS->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGridTIRS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    keepColumnFillingList(*StringGridTIRS);
    // Each row's colour comes from drawnColumnRowColour for that row. The font is a fixed 19-pixel
    // Tahoma, independent of the look chosen for the grid.
    auto *tirs =
        new RuleCellDelegate([this](const QModelIndex &i) { return drawnColumnRowColour(i.row()); },
                             [] {
                                 QFont f(QStringLiteral("Tahoma"));
                                 f.setPixelSize(19);
                                 return f;
                             },
                             StringGridTIRS);
    StringGridTIRS->setItemDelegate(tirs);
    // Its row selects the hidden list's entry, which the cancel reads.
    connect(StringGridTIRS, &QTableWidget::currentCellChanged, this,
            [this](int row) { ListBox1->setCurrentRow(row); });
    v->addWidget(StringGridTIRS, 1);

    // ListBox1 stays hidden but keeps its entries in step with the table. When shown, it is
    // painted by DrawnListDelegate with the window's list alignment.
    ListBox1 = new QListWidget(Panel2);
    ListBox1->setItemDelegate(new DrawnListDelegate([this] { return m_listAlignment; }, ListBox1));
    v->addWidget(ListBox1, 1);
    ListBox1->hide();

    auto *foot = new QHBoxLayout;
    BtnLBMenu = stripButton(QStringLiteral("(*)"), Panel2, true);
    BtnLBMenu->setMaximumWidth(40);
    // The two list styles are checkable actions of the "(*)" button's menu. They are not put in an
    // action group here.
    pmLB = new QMenu(BtnLBMenu);
    PmLBAnim = pmLB->addAction(QStringLiteral("Coloré"));
    PmLBNormal = pmLB->addAction(QStringLiteral("Normal"));
    PmLBAnim->setCheckable(true);
    PmLBNormal->setCheckable(true);
    connect(PmLBAnim, &QAction::triggered, this, [this] { PmLBAnimClick(); });
    connect(PmLBNormal, &QAction::triggered, this, [this] { PmLBNormalClick(); });
    BtnLBMenu->setMenu(pmLB);
    foot->addWidget(BtnLBMenu);
    // The cancel button starts disabled and takes all the spare width of the foot row.
    BtnButton8 = stripButton(QStringLiteral("Annuler un tirage"), Panel2);
    foot->addWidget(BtnButton8, 1);
    v->addLayout(foot);
    return Panel2;
}

QWidget *DrawWindow::buildGridColumn()
{
    const bool bingo = kind() == GameKind::Bingo;
    Panel3 = new QWidget;
    Panel3->installEventFilter(this);
    auto *v = new QVBoxLayout(Panel3);
    v->setContentsMargins(0, 0, 0, 0);
    // The vertical splitter puts the grid above the card view. Moving it changes the grid's room,
    // so the cells are re-laid.
    sSplitter4 = new QSplitter(Qt::Vertical, Panel3);
    v->addWidget(sSplitter4, 1);
    connect(sSplitter4, &QSplitter::splitterMoved, this, [this] { RedimStrGrd(); });

    auto *sPanel2 = new QWidget;
    auto *g = new QVBoxLayout(sPanel2);
    g->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = new QTableWidget(sPanel2);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the window's buttons and fields; the arrows
    // still move through its cells.
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // The cell sizes come from the re-layout alone, whatever the font.
    StringGrid1->horizontalHeader()->setMinimumSectionSize(1);
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->installEventFilter(this);
    // Each cell's colour comes from gridCellColour for its row and column. The font is rebuilt at
    // each paint from the look's font name, boldness and m_gridFontSize, so a size change shows at
    // the next repaint.
    auto *cells = new RuleCellDelegate(
        [this](const QModelIndex &i) { return gridCellColour(i.row(), i.column()); },
        [this] {
            QFont f(shownFontName(m_look.fontName));
            f.setPointSize(m_gridFontSize);
            f.setBold(m_look.bold);
            return f;
        },
        StringGrid1);
    cells->m_textColour = [this](const QModelIndex &) { return m_look.chars; };
    StringGrid1->setItemDelegate(cells);
    // A click enters the number of its cell; so does a double click, whose
    // first click enters it.
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // The cell's click handler runs first, then m_keys->giveBack().
        StringGrid1Click(row, column);
        m_keys->giveBack();
    });
    g->addWidget(StringGrid1);
    // The two square buttons floating at the grid's bottom-right corner.
    // An icon: no installed font has the two-squares sign.
    BtnMltEcr = stripButton(QString(), StringGrid1, true);
    BtnMltEcr->setIcon(style()->standardIcon(QStyle::SP_TitleBarNormalButton));
    BtnMltEcr->setToolTip(QStringLiteral("Multi-Écrans"));
    BtnMltEcr->setFixedSize(50, 50);
    connect(BtnMltEcr, &QPushButton::clicked, this, [this] {
        // Settings and banner are written before the screen opens so that it reads the stored
        // values. Here openScreen gets true; the strip's Multi-Écrans button passes false.
        m_settingsWriter.flush();
        m_bannerWriter.flush(); // the screen reads the banner text stored
        m_second->openScreen(true);
    });
    BtnStrg = stripButton(QStringLiteral("✎"), StringGrid1, true);
    BtnStrg->setToolTip(QStringLiteral("Personnaliser la grille"));
    BtnStrg->setFixedSize(50, 25);
    connect(BtnStrg, &QPushButton::clicked, this, [this] { BtnStrgClick(); });
    sSplitter4->addWidget(sPanel2);

    // The card view comes with its own part.
    Panel6 = new QWidget;
    // The card view is at least 220 pixels high in bingo and 150 otherwise. It starts disabled,
    // and the grid above it takes the splitter's extra height.
    Panel6->setMinimumHeight(bingo ? 220 : 150);
    Panel6->setEnabled(false);
    Panel6->setAutoFillBackground(true);
    sSplitter4->addWidget(Panel6);
    sSplitter4->setStretchFactor(0, 1);

    auto *strip = new QHBoxLayout;
    strip->setSpacing(2);
    Button3 = stripButton(QStringLiteral("--"), Panel3, true);
    Button4 = stripButton(QStringLiteral("+"), Panel3, true);
    // "--" and "+" share one tooltip and a 36-pixel cap on width.
    for (QPushButton *b : {Button3, Button4}) {
        b->setToolTip(QStringLiteral("Taille des numéros (grille)."));
        b->setMaximumWidth(36);
    }
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // Full screen starts disabled.
    Button7 = stripButton(QStringLiteral("Plein écran"), Panel3);
    // Named for the caption routines.
    auto named = [](QPushButton *b, const char *name) {
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    // The game sets the strip's buttons and their order. Bingo has Button8, Multi Ecrans, full
    // screen, then the size pair. Lotto has the size pair, full screen, Button13, Button14, then
    // Multi-Écrans. Button8 exists only in bingo; Button13 and Button14 exist only in the other
    // branch.
    if (bingo) {
        Button8 = named(stripButton(QStringLiteral("Voir combinaisons gagnantes"), Panel3, true),
                        "Button8");
        strip->addWidget(Button8);
        BtnMultiEcr =
            named(stripButton(QStringLiteral("Multi Ecrans"), Panel3, true), "BtnMultiEcr");
        strip->addWidget(BtnMultiEcr);
        strip->addWidget(Button7);
        strip->addWidget(Button3);
        strip->addWidget(Button4);
    } else {
        strip->addWidget(Button3);
        strip->addWidget(Button4);
        strip->addWidget(Button7);
        Button13 = named(stripButton(QStringLiteral("Eff."), Panel3, true), "Button13");
        Button14 = named(stripButton(QStringLiteral("-M-"), Panel3, true), "Button14");
        strip->addWidget(Button13);
        strip->addWidget(Button14);
        BtnMultiEcr =
            named(stripButton(QStringLiteral("Multi-Écrans"), Panel3, true), "BntMultiEcran");
        strip->addWidget(BtnMultiEcr);
    }
    // BtnMultiEcr is created in both branches, so this connection is always made. Its object name
    // differs by game: "BtnMultiEcr" or "BntMultiEcran".
    connect(BtnMultiEcr, &QPushButton::clicked, this, [this] {
        m_settingsWriter.flush();
        m_bannerWriter.flush(); // the screen reads the banner text stored
        m_second->openScreen(false);
    });
    v->addLayout(strip);
    Panel12 = new QLabel(Panel3);
    Panel12->setFrameShape(QFrame::StyledPanel);
    Panel12->setMinimumHeight(22);
    v->addWidget(Panel12);
    // The card view is built last, after Panel6 and the grid exist.
    buildCardView();
    return Panel3;
}

QWidget *DrawWindow::buildNumberColumn()
{
    Panel4 = new QWidget;
    auto *v = new QVBoxLayout(Panel4);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);

    // The banner label is 20-point bold and starts hidden.
    JvLbl = new QLabel(Panel4);
    JvLbl->setAlignment(Qt::AlignCenter);
    QFont banner = JvLbl->font();
    banner.setPointSize(20);
    banner.setBold(true);
    JvLbl->setFont(banner);
    JvLbl->hide();
    v->addWidget(JvLbl);

    // The number area takes the column's spare height. The widgets of the normal page's number
    // place are put into it later, in buildWindow.
    NumberArea = new QWidget(Panel4);
    NumberArea->setMinimumHeight(160);
    v->addWidget(NumberArea, 1);

    // The picture strip.
    Panel21 = new QWidget(Panel4);
    // The 41-pixel strip fits the 28-pixel clock icon plus its 2-pixel margins.
    Panel21->setFixedHeight(41);
    auto *s = new QHBoxLayout(Panel21);
    s->setContentsMargins(2, 2, 2, 2);
    BtnAffichage = stripButton(QStringLiteral("Affichage"), Panel21, true);
    s->addWidget(BtnAffichage);
    s->addStretch();
    Image3 = new QToolButton(Panel21);
    Image3->setIcon(clockIcon());
    Image3->setIconSize(QSize(28, 28));
    Image3->setToolTip(QStringLiteral("Chronomètre / Heure"));
    connect(Image3, &QToolButton::clicked, this, [this] { Image3Click(); });
    s->addWidget(Image3);
    // Each of the three disabled tool buttons shows the first character of its hint as text. For
    // example, "Tir aléatoire [autom.]" shows "T", and the full hint is its tooltip.
    for (const auto &[hint, name] : {std::pair{"Affichage en plein écran ...", "imgECR"},
                                     std::pair{"Arrêt des tirs automatiques", "Image1"},
                                     std::pair{"Tir aléatoire [autom.]", "Image2"}}) {
        auto *b = new QToolButton(Panel21);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(hint).left(1));
        b->setToolTip(QString::fromUtf8(hint));
        b->setEnabled(false);
        s->addWidget(b);
    }
    v->addWidget(Panel21);

    // "Affichage": counter animation and full screen.
    GroupAffichage = new QGroupBox(QStringLiteral("Affichage"), Panel4);
    // As high as its two option groups need, whatever the font.
    GroupAffichage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *a = new QHBoxLayout(GroupAffichage);
    a->setContentsMargins(4, 2, 4, 2);
    GroupAnimCpt = new QGroupBox(QStringLiteral("Animation compteur."), GroupAffichage);
    RadioButton5 = new QRadioButton(QStringLiteral("Activer"), GroupAnimCpt);
    RadioButton6 = new QRadioButton(QStringLiteral("Désactiver"), GroupAnimCpt);
    GroupPleinEcr = new QGroupBox(QStringLiteral("Plein écran"), GroupAffichage);
    RadioButton7 = new QRadioButton(QStringLiteral("Oui"), GroupPleinEcr);
    RadioButton8 = new QRadioButton(QStringLiteral("Non"), GroupPleinEcr);
    // Permanent starts disabled inside the full-screen group and joins that group's row in the
    // loop below.
    Permanent = stripButton(QStringLiteral("Permanent"), GroupPleinEcr);
    // The two option groups share the width, each never below its content.
    a->addWidget(GroupAnimCpt, 1);
    a->addWidget(GroupPleinEcr, 1);
    v->addWidget(GroupAffichage);

    GroupAnimationSon = new QGroupBox(QStringLiteral("Animation son."), Panel4);
    GroupAnimationSon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *b = new QHBoxLayout(GroupAnimationSon);
    b->setContentsMargins(4, 2, 4, 2);
    GroupTirageNumero = new QGroupBox(QStringLiteral("Tirage numéro"), GroupAnimationSon);
    RadioButton1 = new QRadioButton(QStringLiteral("Oui"), GroupTirageNumero);
    RadioButton2 = new QRadioButton(QStringLiteral("Non"), GroupTirageNumero);
    GroupLectureNumero = new QGroupBox(QStringLiteral("Lecture numéro"), GroupAnimationSon);
    RadioButton3 = new QRadioButton(QStringLiteral("Oui"), GroupLectureNumero);
    RadioButton4 = new QRadioButton(QStringLiteral("Non"), GroupLectureNumero);
    b->addWidget(GroupTirageNumero, 1);
    b->addWidget(GroupLectureNumero, 1);
    v->addWidget(GroupAnimationSon);
    // Each option group gets a horizontal row of its child widgets in creation order. For example,
    // Permanent lands after Oui and Non. The new layout is itself a child of the group, so the
    // cast to QWidget keeps it out of its own row.
    for (QGroupBox *group : {GroupAnimCpt, GroupPleinEcr, GroupTirageNumero, GroupLectureNumero}) {
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(6, 0, 6, 0);
        for (QObject *child : group->children())
            if (auto *w = qobject_cast<QWidget *>(child))
                row->addWidget(w);
        row->addStretch();
    }
    // Radio buttons are exclusive per parent, so each Oui/Non pair in its own group box switches
    // separately from the other pairs.
    const std::pair<QRadioButton *, void (DrawWindow::*)()> radios[] = {
        {RadioButton1, &DrawWindow::RadioButton1Click},
        {RadioButton2, &DrawWindow::RadioButton2Click},
        {RadioButton3, &DrawWindow::RadioButton3Click},
        {RadioButton4, &DrawWindow::RadioButton4Click},
        {RadioButton5, &DrawWindow::RadioButton5Click},
        {RadioButton6, &DrawWindow::RadioButton6Click},
        {RadioButton7, &DrawWindow::RadioButton7Click},
        {RadioButton8, &DrawWindow::RadioButton8Click}};
    for (const auto &[radio, slot] : radios) {
        const auto handler = slot; // clang 14 can't capture a structured binding
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool on) {
            // toggled fires both for the button turned on and for the one turned off. Acting only
            // on true makes one click call exactly one handler.
            if (on)
                (this->*handler)();
        });
    }

    // The band of the last number and the count.
    Panel5 = new QWidget(Panel4);
    // The band's height is fixed at 65 pixels. The facts column takes its width and the quit
    // button keeps its own.
    Panel5->setFixedHeight(65);
    auto *p5 = new QHBoxLayout(Panel5);
    p5->setContentsMargins(4, 2, 4, 2);
    auto *facts = new QVBoxLayout;
    auto *lastRow = new QHBoxLayout;
    Label11 = new QLabel(QStringLiteral("DERNIER TIRAGE >>>"), Panel5);
    Label10 = new QLabel(QStringLiteral("XX"), Panel5);
    QFont lastFont = Label10->font();
    lastFont.setBold(true);
    lastFont.setPointSize(14);
    Label10->setFont(lastFont);
    Label10->hide();
    lastRow->addWidget(Label11);
    lastRow->addWidget(Label10);
    lastRow->addStretch();
    LblCompte = new QLabel(Lgn(224) + QStringLiteral(" 0"), Panel5);
    facts->addLayout(lastRow);
    facts->addWidget(LblCompte);
    p5->addLayout(facts, 1);
    // Carriage returns in the caption text become newlines, so a multi-line caption breaks inside
    // the button.
    BtnQuitter = new QPushButton(Lgn(225).replace(u'\r', u'\n'), Panel5);
    BtnQuitter->setAutoDefault(false);
    connect(BtnQuitter, &QPushButton::clicked, this, [this] { openExitQuestion(); });
    p5->addWidget(BtnQuitter);
    v->addWidget(Panel5);

    // The draw clock floats above the picture strip.
    LblHorloge = new QLabel(Panel4);
    QFont clockFont = LblHorloge->font();
    clockFont.setPointSize(16);
    clockFont.setBold(true);
    LblHorloge->setFont(clockFont);
    LblHorloge->setAlignment(Qt::AlignCenter);
    LblHorloge->setFixedSize(130, 30);
    DxTimer = LblHorloge;
    Panel4->installEventFilter(this);
    return Panel4;
}

QWidget *DrawWindow::buildBottomBand()
{
    const bool bingo = kind() == GameKind::Bingo;
    Panel1 = new QWidget;
    auto *h = new QHBoxLayout(Panel1);
    h->setContentsMargins(2, 2, 2, 2);

    struct BoxCaption {
        const char *group;
        const char *sub;
    };
    // Each entry gives a box's group title and its sub-caption, by box index 0 to 5. In bingo,
    // index 1 is empty and its box is hidden below.
    static const BoxCaption lotto[6] = {{"> une ligne", "proche"},   {"> une ligne", "complète"},
                                        {"> deux lignes", "proche"}, {"> deux lignes", "complète"},
                                        {"> Grille", "proche"},      {"> Grille", "complète"}};
    static const BoxCaption bingoCaptions[6] = {{">> Cartes", "Ttes cartes"},
                                                {"", ""},
                                                {"> Modèle gagnant", ""},
                                                {"> Modèle gagnant", ""},
                                                {"> Carte pleine", "Bientôt pleine"},
                                                {"> Carte pleine", "Pleine"}};
    for (int i = 0; i < 6; ++i) {
        const BoxCaption &c = bingo ? bingoCaptions[i] : lotto[i];
        auto *group = new QGroupBox(QString::fromUtf8(c.group), Panel1);
        group->setObjectName(QStringLiteral("GroupListBox%1").arg(i + kFirstListBox));
        auto *v = new QVBoxLayout(group);
        v->setContentsMargins(3, 2, 3, 2);
        v->setSpacing(1);
        auto *head = new QHBoxLayout;
        auto *sub = new QLabel(QString::fromUtf8(c.sub), group);
        sub->setObjectName(QStringLiteral("SubListBox%1").arg(i + kFirstListBox));
        head->addWidget(sub);
        head->addStretch();
        // Each box starts with its empty sign shown and its winners sign hidden.
        ImgEmpty[i] = new QLabel(QStringLiteral("○"), group);
        ImgWinners[i] = new QLabel(QStringLiteral("★"), group);
        ImgWinners[i]->hide();
        head->addWidget(ImgEmpty[i]);
        head->addWidget(ImgWinners[i]);
        v->addLayout(head);
        auto *view = new QListView(group);
        view->setUniformItemSizes(true);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setModel(listModel(i));
        const int box = i + kFirstListBox;
        connect(view, &QListView::clicked, this,
                [this, box](const QModelIndex &index) { listBoxClick(box, index.row()); });
        // The arrow keys choose a winner as a click does; a click on a new
        // row makes it current too, and is answered by its click alone.
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, box](const QModelIndex &index) {
                    if (index.isValid() && QApplication::mouseButtons() == Qt::NoButton)
                        listBoxClick(box, index.row());
                });
        v->addWidget(view);
        // ListBoxes is indexed 0 to 5, while box numbers run from 4 to 9.
        ListBoxes[i] = view;
        h->addWidget(group, 1);
        if (bingo && i == 1)
            group->hide(); // no ListBox5 in bingo
    }

    auto *results = new QGroupBox(QStringLiteral("Résultats"), Panel1);
    auto *r = new QVBoxLayout(results);
    r->setContentsMargins(3, 2, 3, 2);
    results->setObjectName(QStringLiteral("Label16"));
    // Both result buttons start disabled. They are named by their order in the layout: Voir is
    // Button5 and Masquer is Button6.
    r->addWidget(stripButton(QStringLiteral("Voir"), results));
    r->addWidget(stripButton(QStringLiteral("Masquer"), results));
    r->itemAt(0)->widget()->setObjectName(QStringLiteral("Button5"));
    r->itemAt(1)->widget()->setObjectName(QStringLiteral("Button6"));
    LblTemps = new QLabel(results);
    LblTempsCalc = new QLabel(results);
    // The times appear after the first number: their room is there from the
    // start, so the button and the field beside them never move under the mouse.
    const int timesWidth =
        LblTempsCalc->fontMetrics().horizontalAdvance(QStringLiteral("Temps calcul: 99999"));
    LblTemps->setMinimumWidth(timesWidth);
    LblTempsCalc->setMinimumWidth(timesWidth);
    r->addWidget(LblTemps);
    r->addWidget(LblTempsCalc);
    h->addWidget(results);

    auto *entry = new QVBoxLayout;
    // The draw button is 13-point bold and at least 48 pixels high. It takes the entry column's
    // spare height above the typed-number row.
    Button1 = new QPushButton(QStringLiteral("TIRER UN NUMERO"), Panel1);
    Button1->setAutoDefault(false);
    Button1->setMinimumHeight(48);
    QFont big = Button1->font();
    big.setBold(true);
    big.setPointSize(13);
    Button1->setFont(big);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    entry->addWidget(Button1, 1);
    // The typed number: here on this page, in the command bars of the
    // full-screen pages (placeTypedNumberField).
    auto *typed = new QHBoxLayout;
    // At start the typed-number field sits on this page, so the normal row and the current row are
    // the same layout.
    m_typedRowNormal = typed;
    m_typedRowNow = typed;
    Edit2 = new QLineEdit(Panel1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaximumWidth(70);
    // Enter in the field calls typedNumberEntered; the "Tirer n° >>" button calls Button11Click
    // instead.
    connect(Edit2, &QLineEdit::returnPressed, this, [this] { typedNumberEntered(); });
    typed->addWidget(Edit2);
    Button11 = new QPushButton(QStringLiteral("Tirer n° >>"), Panel1);
    Button11->setAutoDefault(false);
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    typed->addWidget(Button11);
    entry->addLayout(typed);
    // The entry column gets stretch 2 against 1 for each list box. The results box, added with
    // none, keeps its own width.
    h->addLayout(entry, 2);
    return Panel1;
}

// This runs after buildNormalPage, since the menu belongs to BtnAffichage in the picture strip.
void DrawWindow::buildDisplayMenu()
{
    PopupMenu = new QMenu(BtnAffichage);
    TxtNumTirNormal = PopupMenu->addAction(QStringLiteral("Normal"));
    D1 = PopupMenu->addMenu(QStringLiteral("Digital Décoration"));
    TxtNumTirDigits = PopupMenu->addAction(QStringLiteral("Digital Sans Décoration"));
    // Bingo names the balls entry "Boules"; other games name it "Boules Numérotées".
    TxtAffBalls = PopupMenu->addAction(
        kind() == GameKind::Bingo ? QStringLiteral("Boules") : QStringLiteral("Boules Numérotées"));
    Txt_Wheel_Pick = PopupMenu->addAction(QStringLiteral("Roulette Numérotée"));
    // All five entries are checkable, the submenu's own entry included. Only the four plain
    // actions get a click handler here.
    for (QAction *a :
         {TxtNumTirNormal, D1->menuAction(), TxtNumTirDigits, TxtAffBalls, Txt_Wheel_Pick})
        a->setCheckable(true);
    connect(TxtNumTirNormal, &QAction::triggered, this, [this] { TxtNumTirNormalClick(); });
    connect(TxtNumTirDigits, &QAction::triggered, this, [this] { TxtNumTirDigitsClick(); });
    connect(TxtAffBalls, &QAction::triggered, this, [this] { TxtAffBallsClick(); });
    connect(Txt_Wheel_Pick, &QAction::triggered, this, [this] { Txt_Wheel_PickClick(); });
    BtnAffichage->setMenu(PopupMenu);
}

} // namespace draw
