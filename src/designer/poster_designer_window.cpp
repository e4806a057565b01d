/*
 * Runs the poster designer dialog, whose two pages sit in a tab widget with a hidden tab bar: the
 * list page creates, opens and deletes poster files, and the design page edits one poster beside a
 * live preview and a print group. Every edit field, colour list, font list and radio group is
 * registered with its slot index. SlVersEdit copies the controls into m_ValSl, and EditVersSl
 * copies the m_ValSlO values read from a file back into the controls. The m_loading flag keeps
 * those bulk fills from redrawing the preview once per control. Each redraw refills m_ValSl before
 * drawing the small or large poster, as RbGrandes decides. Saving and printing read m_ValSl, and
 * reject asks before the design page is left unsaved.
 */
#include "designer/poster_designer_window.h"

#include "games/quantity_field.h"
#include "models/colour_list.h"
#include "models/poster_file.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "printing/page_document.h"
#include "printing/poster_painters.h"
#include "printing/preview_pane.h"
#include "printing/print_window.h"
#include "shell/button_keys.h"
#include "shell/font_faces.h"
#include "shell/message_dialog.h"
#include "shell/pick_only_combo.h"
#include "shell/texts.h"
#include "shell/window_placement.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

// Each font name drawn in its own font.
class FontNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Takes the font family from the row's own text but keeps the point size the view chose, so
    // each name shows in its face at the list's normal size.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        QFont f(index.data().toString());
        f.setPointSizeF(option->font.pointSizeF());
        option->font = f;
    }
};

// One model of the font names for the five font lists of every poster window.
QStringListModel *posterFontModel()
{
    // The model is built on the first call and shared by every font list afterwards, so the names
    // are those installed at that first call; it is given no parent.
    static QStringListModel *model = new QStringListModel(installedFontNames());
    return model;
}

// Returns `index` when it lies inside the installed names, otherwise the Arial index, otherwise 0,
// or -1 when no font is installed. With 300 names, 999 falls back to the Arial index, or to 0 if
// arialFontIndex returns a negative value.
int fontIndexOrArial(int index)
{
    const QStringList &names = installedFontNames();
    if (index >= 0 && index < names.size())
        return index;
    const int arial = arialFontIndex();
    return arial >= 0 ? arial : (names.isEmpty() ? -1 : 0);
}

// The colour-list index used as the default colour and whenever a colour list has no current item.
constexpr int kPosterNoir = 1;

} // namespace

// The preview document is parented to the dialog. Both value lists start fresh before any control
// exists, because the redraws read them.
TFrmCraff::TFrmCraff(QWidget *parent) : QDialog(parent), m_previewDoc(new PageDocument(this))
{
    setObjectName(QStringLiteral("FrmCraff"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    m_ValSl = poster::freshValSl();
    m_ValSlO = poster::freshValSlO();

    // The pages in a scroll area: a screen too small for the design page
    // scrolls to the rest of it.
    auto *body = new QWidget(this);
    PageControl = new QTabWidget(body);
    // With the tab bar hidden, the user cannot switch pages; only code does, through
    // showDesignPage.
    PageControl->tabBar()->hide();
    sTabSheet1 = new QWidget(PageControl);
    sTabSheet2 = new QWidget(PageControl);
    PageControl->addTab(sTabSheet1, QString());
    PageControl->addTab(sTabSheet2, QString());
    auto *outer = new QVBoxLayout(body);
    outer->addWidget(PageControl);
    new WindowScrollArea(body, this);

    buildListPage();
    buildDesignPage();
    // Showing the print window modally is only the default; the member can be replaced with
    // another way of showing the form.
    showPrintWindow = [](TMainForm &form) { form.ShowModal(); };
    // Runs after both pages are built, because each builder registers its captions and apply sets
    // them all.
    MajCaption();
    resize(1100, 760);
}

TFrmCraff::~TFrmCraff() = default;

void TFrmCraff::buildListPage()
{
    auto *layout = new QVBoxLayout(sTabSheet1);
    LblTitre = new QLabel(sTabSheet1);
    QFont big = LblTitre->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    LblTitre->setFont(big);
    LblTitre->setAlignment(Qt::AlignCenter);
    layout->addWidget(LblTitre);

    GbxCrea = new QGroupBox(sTabSheet1);
    auto *crea = new QHBoxLayout(GbxCrea);
    ZEdtNomFich = new QLineEdit(GbxCrea);
    ZEdtNomFich->setObjectName(QStringLiteral("ZEdtNomFich"));
    ZEdtNomFich->setMaxLength(100);
    ZBtnCreaAff = new QPushButton(GbxCrea);
    crea->addWidget(ZEdtNomFich, 1);
    crea->addWidget(ZBtnCreaAff);
    layout->addWidget(GbxCrea);

    GbxModif = new QGroupBox(sTabSheet1);
    auto *modif = new QHBoxLayout(GbxModif);
    // Pick-only: every path comes from a listed name, never from typed text.
    ComboBox1 = new QComboBox(GbxModif);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ignoreTypedKeys(ComboBox1);
    ComboBox1->setMinimumWidth(300);
    ZbtnModif = new QPushButton(GbxModif);
    Zbtn = new QPushButton(GbxModif);
    BtnImpress = new QPushButton(GbxModif);
    modif->addWidget(ComboBox1, 1);
    modif->addWidget(ZbtnModif);
    modif->addWidget(Zbtn);
    modif->addWidget(BtnImpress);
    layout->addWidget(GbxModif);
    layout->addStretch();

    // With auto-default off, Enter in a field does not press the nearest button of the dialog.
    for (QPushButton *b : {ZBtnCreaAff, ZbtnModif, Zbtn, BtnImpress})
        b->setAutoDefault(false);
    connect(ZBtnCreaAff, &QPushButton::clicked, this, [this] { ZBtnCreaAffClick(); });
    connect(ZbtnModif, &QPushButton::clicked, this, [this] { ZbtnModifClick(); });
    // Print opens the listed poster exactly as Modify does; printing itself is done from the
    // design page.
    connect(BtnImpress, &QPushButton::clicked, this, [this] { ZbtnModifClick(); });
    connect(Zbtn, &QPushButton::clicked, this, [this] { ZbtnClick(); });
    // Enter in the name field creates the poster, as its button beside it.
    connect(ZEdtNomFich, &QLineEdit::returnPressed, this, [this] { ZBtnCreaAffClick(); });

    // Each widget is paired with a numbered text that m_captions.apply sets when MajCaption runs,
    // so a new language reaches these widgets as well.
    m_captions.add(1090, LblTitre).add(1091, GbxCrea).add(1092, ZBtnCreaAff).add(1093, GbxModif);
    m_captions.add(1094, ZbtnModif).add(1095, Zbtn).add(1096, BtnImpress);
}

void TFrmCraff::buildDesignPage()
{
    // The controls column is scrolled and takes three parts of the width; the preview and print
    // column takes two.
    auto *page = new QHBoxLayout(sTabSheet2);
    auto *scroll = new QScrollArea(sTabSheet2);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *left = new QWidget(scroll);
    scroll->setWidget(left);
    auto *column = new QVBoxLayout(left);
    page->addWidget(scroll, 3);

    // Redraws the preview at the chosen size, and does nothing while m_loading is set, so filling
    // many controls at once does not redraw once per control.
    const std::function<void()> redraw = [this] {
        if (!m_loading)
            RafraichirApercu();
    };
    // Redraws only the small preview. It is wired to the controls of m_smallOnly, which
    // TailleClick hides while the large size is chosen.
    const std::function<void()> redrawSmall = [this] {
        if (!m_loading)
            MajPreviewFrm();
    };
    // The field's length limit comes from the width of its slot in a default poster record.
    // textEdited, unlike textChanged, fires only on user edits, so setText from code does not
    // redraw.
    auto textField = [&](QWidget *parent, int slot, const char *name, bool smallOnly) {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(poster::TAffiche().fields[slot].width);
        m_texts.append({slot, edit});
        connect(edit, &QLineEdit::textEdited, this, smallOnly ? redrawSmall : redraw);
        // Enter moves on rather than closing the window through a button.
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
        return edit;
    };
    // The colour list is registered under its slot, so SlVersEdit stores its index and EditVersSl
    // restores it.
    auto colourList = [&](QWidget *parent, int slot, bool smallOnly) {
        auto *box = new QComboBox(parent);
        fillColourList(box);
        box->setMinimumWidth(150);
        m_colours.append({slot, box});
        connect(box, &QComboBox::currentIndexChanged, this, smallOnly ? redrawSmall : redraw);
        return box;
    };
    // Every font list shares one model but gets its own delegate, owned by the list.
    auto fontList = [&](QWidget *parent, int slot, bool smallOnly) {
        auto *box = new QComboBox(parent);
        box->setModel(posterFontModel());
        box->setItemDelegate(new FontNameDelegate(box));
        box->setMinimumWidth(180);
        box->setMaxVisibleItems(20);
        m_fonts.append({slot, box});
        connect(box, &QComboBox::currentIndexChanged, this, smallOnly ? redrawSmall : redraw);
        return box;
    };
    // Sets one radio button's caption, the string stored in the slot while it is checked, its
    // starting state, and an optional French and English tooltip.
    struct Choice {
        int caption;
        const char *value;
        bool checked;
        const char *hintFr = nullptr;
        const char *hintEn = nullptr;
    };
    // Builds a labelled row of exclusive radio buttons spanning all four grid columns. Each button
    // is paired with its value for SlVersEdit and EditVersSl, and the holder is returned so the
    // caller can add the whole row to m_smallOnly.
    auto radioRow = [&](QWidget *parent, QGridLayout *grid, int row, int labelCaption, int slot,
                        std::initializer_list<Choice> choices, bool smallOnly) {
        auto *holder = new QWidget(parent);
        auto *h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(holder);
        m_captions.add(labelCaption, label);
        h->addWidget(label);
        RadioGroup g{slot, new QButtonGroup(holder), {}};
        for (const Choice &c : choices) {
            auto *b = new QRadioButton(holder);
            m_captions.add(c.caption, b);
            if (c.hintFr)
                b->setToolTip(frEn(QString::fromUtf8(c.hintFr), QString::fromUtf8(c.hintEn)));
            b->setChecked(c.checked);
            g.group->addButton(b);
            g.buttons.append({b, QString::fromLatin1(c.value)});
            h->addWidget(b);
            connect(b, &QRadioButton::clicked, this, smallOnly ? redrawSmall : redraw);
        }
        h->addStretch();
        grid->addWidget(holder, row, 0, 1, 4);
        m_radios.append(g);
        return holder;
    };
    // The colour list spans columns 0 to 1 and the font list columns 2 to 3, under the two text
    // fields above them.
    auto styleRow = [&](QGridLayout *grid, int row, QWidget *parent, QComboBox *colour,
                        QComboBox *font) {
        grid->addWidget(colour, row, 0, 1, 2);
        grid->addWidget(font, row, 2, 1, 2);
        Q_UNUSED(parent);
    };

    // Top lines.
    auto *gTop = new QGroupBox(left);
    m_captions.add(1110, gTop);
    auto *top = new QGridLayout(gTop);
    ZLH1 = textField(gTop, poster::LH1, "ZLH1", false);
    ZLH2 = textField(gTop, poster::LH2, "ZLH2", false);
    top->addWidget(ZLH1, 0, 0, 1, 2);
    top->addWidget(ZLH2, 0, 2, 1, 2);
    ZLHCBXCL = colourList(gTop, poster::LHCBXCL, false);
    ZLHCBXFT = fontList(gTop, poster::LHCBXFT, false);
    styleRow(top, 1, gTop, ZLHCBXCL, ZLHCBXFT);
    radioRow(gTop, top, 2, 1111, poster::LHTG, {{1112, "oui", true}, {1113, "non", false}}, false);
    // The whole text-size row is added to m_smallOnly, so it is hidden while the large poster is
    // chosen.
    m_smallOnly.append(radioRow(gTop, top, 3, 1114, poster::LHTT,
                                {{1115, "18", false, "Petit", "Small"},
                                 {1116, "22", false, "Moyen", "Medium"},
                                 {1117, "26", true, "Grand", "Large"},
                                 {1118, "30", false, "Très grand", "Very large"}},
                                true));
    column->addWidget(gTop);

    // Title lines.
    auto *gTitle = new QGroupBox(left);
    m_captions.add(1119, gTitle);
    auto *title = new QGridLayout(gTitle);
    ZLT1 = textField(gTitle, poster::LT1, "ZLT1", false);
    ZLT2 = textField(gTitle, poster::LT2, "ZLT2", false);
    title->addWidget(ZLT1, 0, 0, 1, 2);
    title->addWidget(ZLT2, 0, 2, 1, 2);
    radioRow(gTitle, title, 1, 1120, poster::LTTG, {{1121, "oui", true}, {1122, "non", false}},
             false);
    m_smallOnly.append(radioRow(gTitle, title, 2, 1123, poster::LTTT,
                                {{1124, "16", false}, {1125, "18", true}, {1126, "20", false}},
                                true));
    ZLTCBXCL = colourList(gTitle, poster::LTCBXCL, false);
    ZLTCBXFT = fontList(gTitle, poster::LTCBXFT, false);
    styleRow(title, 3, gTitle, ZLTCBXCL, ZLTCBXFT);
    column->addWidget(gTitle);

    // Middle lines, with the diagonal texts inside.
    auto *gMid = new QGroupBox(left);
    m_captions.add(1127, gMid);
    auto *mid = new QGridLayout(gMid);
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "ZLM" + QByteArray::number(i + 1);
        QLineEdit *e = textField(gMid, poster::LM1 + i, name.constData(), i >= 2);
        ZLM.append(e);
        mid->addWidget(e, i / 2, (i % 2) * 2, 1, 2);
        if (i >= 2)
            m_smallOnly.append(e);
    }
    radioRow(gMid, mid, 4, 1139, poster::LMTG, {{1140, "oui", false}, {1141, "non", true}}, false);
    m_smallOnly.append(radioRow(gMid, mid, 5, 1142, poster::LMTT,
                                {{1143, "14", false}, {1144, "16", true}, {1145, "18", false}},
                                true));
    ZLMCBXCL = colourList(gMid, poster::LMCBXCL, false);
    ZLMCBXFT = fontList(gMid, poster::LMCBXFT, false);
    styleRow(mid, 6, gMid, ZLMCBXCL, ZLMCBXFT);
    auto *lblTexte = new QLabel(gMid);
    m_captions.add(1138, lblTexte);
    mid->addWidget(lblTexte, 7, 0, 1, 4);
    lblTexte->hide(); // the bold and size rows carry their own labels

    auto *gDiag = new QGroupBox(gMid);
    m_captions.add(1128, gDiag);
    auto *diag = new QGridLayout(gDiag);
    ZTD1 = textField(gDiag, poster::TD1, "ZTD1", true);
    ZTD2 = textField(gDiag, poster::TD2, "ZTD2", true);
    diag->addWidget(ZTD1, 0, 0, 1, 2);
    diag->addWidget(ZTD2, 0, 2, 1, 2);
    radioRow(gDiag, diag, 1, 1129, poster::TDAFF, {{1130, "oui", true}, {1131, "non", false}},
             true);
    radioRow(gDiag, diag, 2, 1132, poster::TDPOS, {{1133, "ht", true}, {1134, "bs", false}}, true);
    radioRow(gDiag, diag, 3, 1135, poster::TDTG, {{1136, "oui", true}, {1137, "non", false}}, true);
    ZTDCBXCL = colourList(gDiag, poster::TDCBXCL, true);
    ZTDCBXFT = fontList(gDiag, poster::TDCBXFT, true);
    styleRow(diag, 4, gDiag, ZTDCBXCL, ZTDCBXFT);
    // The diagonal-text group is added to m_smallOnly as a whole, so every control inside it is
    // hidden with it.
    mid->addWidget(gDiag, 8, 0, 1, 4);
    m_smallOnly.append(gDiag);
    LblInfo = new QLabel(gMid);
    LblInfo->setWordWrap(true);
    m_captions.add(1107, LblInfo);
    mid->addWidget(LblInfo, 9, 0, 1, 4);
    column->addWidget(gMid);

    // Bottom lines.
    auto *gBottom = new QGroupBox(left);
    m_captions.add(1146, gBottom);
    auto *bottom = new QGridLayout(gBottom);
    ZLB1 = textField(gBottom, poster::LB1, "ZLB1", false);
    // The second bottom line exists only on the small poster, while the first is used by both
    // sizes.
    ZLB2 = textField(gBottom, poster::LB2, "ZLB2", true);
    m_smallOnly.append(ZLB2);
    bottom->addWidget(ZLB1, 0, 0, 1, 4);
    bottom->addWidget(ZLB2, 1, 0, 1, 4);
    radioRow(gBottom, bottom, 2, 1147, poster::LBTG, {{1148, "oui", true}, {1149, "non", false}},
             false);
    ZLBCBXCL = colourList(gBottom, poster::LBCBXCL, false);
    ZLBCBXFT = fontList(gBottom, poster::LBCBXFT, false);
    styleRow(bottom, 3, gBottom, ZLBCBXCL, ZLBCBXFT);
    column->addWidget(gBottom);

    BtnRaz = new QPushButton(left);
    m_captions.add(1150, BtnRaz);
    column->addWidget(BtnRaz, 0, Qt::AlignLeft);
    column->addStretch();

    // Right: the preview and the print group.
    auto *right = new QVBoxLayout;
    page->addLayout(right, 2);
    auto *heading = new QLabel(sTabSheet2);
    m_captions.add(1108, heading);
    right->addWidget(heading);
    auto *gPreview = new QGroupBox(sTabSheet2);
    m_captions.add(1109, gPreview);
    auto *pv = new QVBoxLayout(gPreview);
    PrintPreview1 = new PreviewPane(gPreview);
    // The preview shows one page with no thumbnails or tabs. The redraw methods set its zoom to
    // 100 or 40, inside the 10 to 200 bounds.
    PrintPreview1->setThumbnailsVisible(false);
    PrintPreview1->setPageTabsVisible(false);
    PrintPreview1->setZoomBounds(10, 200);
    PrintPreview1->setDocument(m_previewDoc);
    PrintPreview1->setMinimumSize(380, 470);
    pv->addWidget(PrintPreview1);
    right->addWidget(gPreview, 1);

    auto *gPrint = new QGroupBox(sTabSheet2);
    m_captions.add(1098, gPrint);
    auto *print = new QGridLayout(gPrint);
    LblQuantite = new QLabel(gPrint);
    m_captions.add(1099, LblQuantite);
    Edit1 = new QLineEdit(gPrint);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The quantity has at most four characters; eventFilter and Edit1KeyUp check its content.
    Edit1->setMaxLength(4);
    Edit1->installEventFilter(this);
    // Set by user edits and by setText alike; Edit1KeyUp checks the quantity only while this flag
    // is set.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { m_quantityEdited = true; });
    print->addWidget(LblQuantite, 0, 0);
    print->addWidget(Edit1, 0, 1);
    auto *sizeHolder = new QWidget(gPrint);
    auto *sh = new QHBoxLayout(sizeHolder);
    sh->setContentsMargins(0, 0, 0, 0);
    auto *sizeLabel = new QLabel(sizeHolder);
    m_captions.add(1103, sizeLabel);
    RbPetites = new QRadioButton(sizeHolder);
    RbGrandes = new QRadioButton(sizeHolder);
    m_captions.add(1104, RbPetites).add(1105, RbGrandes);
    RbPetites->setChecked(true);
    auto *sizeGroup = new QButtonGroup(sizeHolder);
    sizeGroup->addButton(RbPetites);
    sizeGroup->addButton(RbGrandes);
    sh->addWidget(sizeLabel);
    sh->addWidget(RbPetites);
    sh->addWidget(RbGrandes);
    sh->addStretch();
    // The size choice is registered as a radio group on slot LBDIV1, so it is saved and loaded
    // like the other choices, as "petite" or "grande". Appended last, it is also the last group
    // that SlVersEdit and EditVersSl visit.
    m_radios.append({poster::LBDIV1, sizeGroup, {{RbPetites, "petite"}, {RbGrandes, "grande"}}});
    print->addWidget(sizeHolder, 1, 0, 1, 2);
    BtnEnvoi = new QPushButton(gPrint);
    BtnEnregistrer = new QPushButton(gPrint);
    m_captions.add(1100, BtnEnvoi).add(1102, BtnEnregistrer);
    print->addWidget(BtnEnvoi, 2, 0);
    print->addWidget(BtnEnregistrer, 2, 1);
    BtnApercu = new QPushButton(gPrint);
    BtnAide = new QPushButton(gPrint);
    m_captions.add(1101, BtnApercu).add(1106, BtnAide);
    // Both buttons stay connected but are hidden, and help is also disabled, so neither can be
    // clicked.
    BtnApercu->hide();
    BtnAide->hide();
    BtnAide->setEnabled(false);
    right->addWidget(gPrint);

    for (QPushButton *b : {BtnRaz, BtnEnvoi, BtnEnregistrer, BtnApercu, BtnAide})
        b->setAutoDefault(false);
    connect(RbPetites, &QRadioButton::clicked, this, [this] { TailleClick(); });
    connect(RbGrandes, &QRadioButton::clicked, this, [this] { TailleClick(); });
    connect(BtnRaz, &QPushButton::clicked, this, [this] { RazSaisiesClick(); });
    connect(BtnApercu, &QPushButton::clicked, this, [this] { MajPreviewFrm(); });
    connect(BtnEnvoi, &QPushButton::clicked, this, [this] { EnvoiImpressionClick(); });
    connect(BtnEnregistrer, &QPushButton::clicked, this, [this] { EnregistrerQuitterClick(); });
}

void TFrmCraff::MajCaption()
{
    setWindowTitle(
        frEn(QStringLiteral("Création d'affiches..."), QStringLiteral("Creating flyers...")));
    m_captions.apply();
}

// The reset in FormShow runs on the first show only, since m_shown is set and never cleared here;
// the window is also fitted to the screen once.
void TFrmCraff::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
    fitWindowToScreen(this);
}

// Starts each opening from an empty name, fresh values and a refreshed list. Font lists go to the
// first installed name (or none if there is none) and colour lists to kPosterNoir, with m_loading
// set so none of these changes redraws.
void TFrmCraff::FormShow()
{
    MajCaption();
    m_PassageAff = false;
    ZEdtNomFich->clear();
    m_ValSl = poster::freshValSl();
    m_ValSlO = poster::freshValSlO();
    RemplirListe();
    m_loading = true;
    for (const auto &[slot, box] : m_fonts)
        box->setCurrentIndex(installedFontNames().isEmpty() ? -1 : 0);
    for (const auto &[slot, box] : m_colours)
        box->setCurrentIndex(kPosterNoir);
    m_loading = false;
    ZEdtNomFich->setFocus();
}

// Returns the first group registered for `slot`, or null when none is.
TFrmCraff::RadioGroup *TFrmCraff::radioGroup(int slot)
{
    for (RadioGroup &g : m_radios)
        if (g.slot == slot)
            return &g;
    return nullptr;
}

bool TFrmCraff::designPageShown() const
{
    return PageControl->currentWidget() == sTabSheet2;
}

bool TFrmCraff::largePoster() const
{
    return RbGrandes->isChecked();
}

// Empty while nothing is picked, which RemplirListe leaves after every refill, so each action
// needs a fresh pick.
QString TFrmCraff::listedText() const
{
    return ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
}

// --- list page ---------------------------------------------------------------

void TFrmCraff::RemplirListe()
{
    QStringList names;
    ComboBox1->clear();
    if (!poster::listPosterFiles(&names)) {
        // Placeholders only: they name no file, and opening or deleting
        // them finds none.
        ComboBox1->addItem(
            frEn(QStringLiteral("Images indisponibles"), QStringLiteral("Unavailable Images")));
        ComboBox1->addItem(
            frEn(QStringLiteral("Créez un répertoire ..."), QStringLiteral("Create directory...")));
        // Nothing is selected, so listedText stays empty and no action can reach the placeholders
        // by accident.
        ComboBox1->setCurrentIndex(-1);
        return;
    }
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(-1);
}

namespace {

QString posterNameInUseText()
{
    return frEn(QStringLiteral("Ce nom de fichier est déjà utilisé. Merci d'en choisir un autre."),
                QStringLiteral("This file name is already in use. Please choose another one."));
}

} // namespace

// Returns the result so the caller can react. The list is refilled only when the file was made.
// AlreadyExists shows nothing here, because ZBtnCreaAffClick reports it itself; any other failure
// shows the library's error text.
poster::PosterIo TFrmCraff::CreateTblTbl(const QString &name)
{
    QString error;
    const poster::PosterIo result = poster::createPosterFile(name, &error);
    switch (result) {
    case poster::PosterIo::Ok:
        RemplirListe();
        break;
    case poster::PosterIo::FolderMissing:
        notices::information(frEn(QStringLiteral("Remarque"), QStringLiteral("Note")),
                             frEn(QStringLiteral("problème de dossier absent\nremettre le "
                                                 "programme dans son dossier d'origine"),
                                  QStringLiteral("missing folder problem\nreturn the program to "
                                                 "its original folder")),
                             this);
        break;
    case poster::PosterIo::AlreadyExists:
        break;
    default:
        notices::error(Lgn(0), error, this);
        break;
    }
    return result;
}

// Writes m_ValSl exactly as it stands, so callers must have refilled it from the controls first.
// Returns true only when the write succeeded; each failure is reported here.
bool TFrmCraff::FinalisationBdd(const QString &name)
{
    QString error;
    switch (poster::writePosterFile(name, m_ValSl, &error)) {
    case poster::PosterIo::Ok:
        return true;
    case poster::PosterIo::FileMissing:
        notices::information(frEn(QStringLiteral("remarque"), QStringLiteral("remark")),
                             frEn(QStringLiteral("dossier tbl Absent\nrelancer le programme"),
                                  QStringLiteral("tbl folder missing\nrestart the program")),
                             this);
        return false;
    default:
        notices::error(Lgn(0), error, this);
        return false;
    }
}

// Copies the kSlotCount values into m_ValSlO only when the read succeeded; on any other result
// m_ValSlO is left as it was.
poster::PosterIo TFrmCraff::ModifVerTxt(const QString &name, QString *error)
{
    QStringList values;
    const poster::PosterIo result = poster::readPosterFile(name, &values, error);
    if (result == poster::PosterIo::Ok)
        for (int i = 0; i < poster::kSlotCount; ++i)
            m_ValSlO[i] = values[i];
    return result;
}

// The name-in-use check runs only for a non-blank name, and the blank check follows. Once the file
// is created, it is selected, given the sample texts and shown. TailleClick's redraw fills
// m_ValSl, so the save that follows writes the sample poster, and reading it back brings m_ValSlO
// in line with the file.
void TFrmCraff::ZBtnCreaAffClick()
{
    const QString typed = ZEdtNomFich->text();
    const QString fileName = poster::posterFileName(typed);
    QStringList names;
    poster::listPosterFiles(&names);
    if (!typed.trimmed().isEmpty() && names.contains(fileName)) {
        notices::information(QString(), posterNameInUseText(), this);
        return;
    }
    if (typed.trimmed().isEmpty()) {
        notices::information(frEn(QStringLiteral("Information incomplète"),
                                  QStringLiteral("Incomplete information")),
                             frEn(QStringLiteral("Donner un nom au fichier de base de données"),
                                  QStringLiteral("Name the database file")),
                             this);
        return;
    }
    switch (CreateTblTbl(typed)) {
    case poster::PosterIo::Ok:
        break;
    case poster::PosterIo::AlreadyExists: // made by someone else since the check
        notices::information(QString(), posterNameInUseText(), this);
        return;
    default:
        return;
    }
    // CreateTblTbl has just refilled the list, so the new file's name is normally found. findText
    // returns -1 if it is not, which leaves nothing selected.
    ComboBox1->setCurrentIndex(ComboBox1->findText(fileName));
    ZEdtNomFich->clear();

    // The new poster takes the sample texts with the style choices shown.
    m_loading = true;
    // samples[i] belongs to the slot textSlots()[i]. Each edit registered for that slot gets the
    // sample, and m_loading keeps a redraw from running until TailleClick draws the preview once.
    const QStringList samples = poster::sampleTexts();
    const QList<int> &values = poster::textSlots();
    for (int i = 0; i < values.size(); ++i)
        for (const auto &[slot, edit] : m_texts)
            if (slot == values[i])
                edit->setText(samples[i]);
    m_loading = false;
    showDesignPage();
    TailleClick();
    // Reading back runs only after a successful write, so a failed save leaves m_ValSlO unchanged.
    if (FinalisationBdd(typed))
        ModifVerTxt(typed);
}

void TFrmCraff::ZbtnModifClick()
{
    const QString entry = listedText();
    if (entry.trimmed().isEmpty()) {
        notices::information(
            QString(),
            frEn(QStringLiteral("Merci de sélectionner ou créer une série avant de faire ce "
                                "choix.\nVous pouvez utiliser la liste déroulante (à gauche du "
                                "bouton Modifier) pour choisir une série."),
                 QStringLiteral("Please select or create a series before making this choice.\n"
                                "You can use the drop-down list (to the left of the Edit button) "
                                "to choose a series.")),
            this);
        return;
    }
    openPoster(entry);
}

// Each failed read gets its own message and leaves the list page showing. On success the controls
// are filled before the page is shown, so TailleClick sees the size stored in the file and draws
// that preview.
void TFrmCraff::openPoster(const QString &entry)
{
    const QString name = poster::posterNameOfEntry(entry);
    QString error;
    switch (ModifVerTxt(name, &error)) {
    case poster::PosterIo::Ok:
        break;
    case poster::PosterIo::Damaged:
        notices::error(Lgn(0),
                       frEn(QStringLiteral("Le fichier « %1 » est endommagé : il ne contient pas "
                                           "d'affiche complète."),
                            QStringLiteral("The file \"%1\" is damaged: it holds no whole "
                                           "poster."))
                           .arg(entry),
                       this);
        return;
    case poster::PosterIo::FileMissing:
        notices::information(frEn(QStringLiteral("remarque"), QStringLiteral("remark")),
                             frEn(QStringLiteral("Le fichier n'existe pas ou est "
                                                 "absent.\nVérifier votre sélection."),
                                  QStringLiteral("The file does not exist or is missing.\nCheck "
                                                 "your selection.")),
                             this);
        return;
    default:
        notices::error(Lgn(0), error, this);
        return;
    }
    EditVersSl();
    showDesignPage();
    TailleClick();
}

void TFrmCraff::ZbtnClick()
{
    KeyboardBack back(ComboBox1);
    const QString title =
        frEn(QStringLiteral("Pas de fichier en selection"), QStringLiteral("No file in selection"));
    const QString choose = frEn(QStringLiteral("Merci de choisir un élement à supprimer"),
                                QStringLiteral("Please choose an item to delete"));
    const QString entry = listedText();
    if (entry.trimmed().isEmpty()) {
        notices::information(title,
                             frEn(QStringLiteral("Problème de selection de fichier"),
                                  QStringLiteral("Problem selecting file"))
                                 + u'\n' + choose,
                             this);
        return;
    }
    // Only a file the folder lists is ever deleted: a name is never joined
    // to the folder as typed.
    if (!poster::isListedPoster(entry)) {
        notices::information(title,
                             frEn(QStringLiteral("Absence de fichier"), QStringLiteral("No file"))
                                 + u'\n' + choose,
                             this);
        return;
    }
    // Deletion goes ahead only after an explicit Yes; No or closing the question leaves the file
    // alone.
    if (MessageDlgTraduit(
            frEn(QStringLiteral("Supprimer la série"), QStringLiteral("Delete series")),
            frEn(QStringLiteral("Voulez-vous supprimer la série en sélection ?"),
                 QStringLiteral("Do you want to delete the selected series?")),
            mtConfirmation, buttonSet({mbYes, mbNo}), 0)
        != mrYes)
        return;
    if (!DeleteFileToRecycleBin(poster::posterFolder() + u'/' + entry))
        notices::error(Lgn(0),
                       frEn(QStringLiteral("Le fichier « %1 » n'a pas pu être mis à la corbeille."),
                            QStringLiteral("The file \"%1\" could not be moved to the trash."))
                           .arg(entry),
                       this);
    // The list is refilled whether or not the file went to the trash, which also clears the
    // selection.
    RemplirListe();
}

// --- design page -------------------------------------------------------------

void TFrmCraff::showDesignPage()
{
    PageControl->setCurrentWidget(sTabSheet2);
    ZLH1->setFocus();
}

// Fills m_ValSl from the controls. A colour list with no item stores kPosterNoir, and fonts go
// through fontIndexOrArial. A radio group with no checked button leaves its slot's previous value
// in place. setFixedSlots then gets the filled list.
void TFrmCraff::SlVersEdit()
{
    for (const auto &[slot, edit] : m_texts)
        m_ValSl[slot] = edit->text();
    for (const auto &[slot, box] : m_colours)
        m_ValSl[slot] =
            QString::number(box->currentIndex() < 0 ? kPosterNoir : box->currentIndex());
    for (const auto &[slot, box] : m_fonts)
        m_ValSl[slot] = QString::number(fontIndexOrArial(box->currentIndex()));
    // The size is taken last, as in the record's order.
    for (const RadioGroup &g : m_radios)
        for (const auto &[button, value] : g.buttons)
            if (button->isChecked())
                m_ValSl[g.slot] = value;
    poster::setFixedSlots(m_ValSl);
}

// Fills the controls from m_ValSlO under m_loading, so nothing redraws. value() yields an empty
// string for a slot past the end of the list. A colour such as " 3 " becomes index 3 if the list
// has that many items; unparsable or out-of-range text gives kPosterNoir, and unparsable fonts
// fall back through fontIndexOrArial.
void TFrmCraff::EditVersSl()
{
    m_loading = true;
    for (const auto &[slot, edit] : m_texts)
        edit->setText(m_ValSlO.value(slot));
    for (const auto &[slot, box] : m_colours) {
        bool ok = false;
        const int i = m_ValSlO.value(slot).trimmed().toInt(&ok);
        box->setCurrentIndex(ok && i >= 0 && i < box->count() ? i : kPosterNoir);
    }
    for (const auto &[slot, box] : m_fonts) {
        bool ok = false;
        const int i = m_ValSlO.value(slot).trimmed().toInt(&ok);
        box->setCurrentIndex(fontIndexOrArial(ok ? i : -1));
    }
    // Every button first cleared; a value matching no button leaves its
    // group unselected. The poster size comes last: it switches the page.
    for (const RadioGroup &g : m_radios) {
        // An exclusive group will not let its checked button be unchecked, so exclusivity is
        // lifted while every button is cleared and the stored value is matched.
        g.group->setExclusive(false);
        for (const auto &[button, value] : g.buttons)
            button->setChecked(false);
        for (const auto &[button, value] : g.buttons)
            if (value == m_ValSlO.value(g.slot))
                button->setChecked(true);
        g.group->setExclusive(true);
    }
    m_loading = false;
}

void TFrmCraff::setSmallOnlyVisible(bool on)
{
    for (QWidget *w : m_smallOnly)
        w->setVisible(on);
}

// Besides redrawing, a size change shows or hides the small-only controls, so hidden controls
// cannot be edited while the large poster is drawn.
void TFrmCraff::TailleClick()
{
    if (largePoster()) {
        setSmallOnlyVisible(false);
        MajPreviewFrmGrd();
    } else {
        setSmallOnlyVisible(true);
        MajPreviewFrm();
    }
}

void TFrmCraff::RafraichirApercu()
{
    if (largePoster())
        MajPreviewFrmGrd();
    else
        MajPreviewFrm();
}

// Refills m_ValSl first, so both the drawing and any later save or print use the current controls.
// A PosterSlotError ends the drawing early, but EndDoc still runs, so the preview shows whatever
// page was drawn. The zoom is set after the document is complete.
void TFrmCraff::redrawPreview(int width, int height, int zoom,
                              const std::function<void(PageCanvas &)> &draw)
{
    SlVersEdit();
    m_previewDoc->setOrientation(QPageLayout::Portrait);
    m_previewDoc->setPaperSize(width, height);
    m_previewDoc->BeginDoc();
    try {
        draw(m_previewDoc->Canvas());
    } catch (const PosterSlotError &) {
        // The controls always give numbers: nothing to show but the page.
    }
    m_previewDoc->EndDoc();
    PrintPreview1->setZoom(zoom);
}

void TFrmCraff::MajPreviewFrm()
{
    // The small poster uses its layout's own page size at 100%.
    redrawPreview(SmallPosterLayout::kWidth, SmallPosterLayout::kHeight, 100,
                  [this](PageCanvas &canvas) { drawSmallPoster(canvas, m_ValSl); });
}

void TFrmCraff::MajPreviewFrmGrd()
{
    // The large poster is drawn on a 21000 by 29700 page and shown at 40% so that the whole page
    // fits the pane.
    redrawPreview(21000, 29700, 40,
                  [this](PageCanvas &canvas) { drawLargePoster(canvas, m_ValSl); });
}

void TFrmCraff::RazSaisiesClick()
{
    KeyboardBack back(ZLH1); // the poster is typed again from its top line
    if (MessageDlgTraduit(frEn(QStringLiteral("Remise à zéro des informations saisies ..."),
                               QStringLiteral("Resetting the information entered...")),
                          frEn(QStringLiteral("Voulez-vous effacer toutes les informations "
                                              "saisies ?"),
                               QStringLiteral("Do you want to erase all the information "
                                              "entered?")),
                          mtConfirmation, buttonSet({mbYes, mbNo}), 0)
        != mrYes)
        return;
    // Only the text fields are cleared; colours, fonts and radio choices stay. clear() does not
    // emit textEdited, so the preview is redrawn explicitly.
    for (const auto &[slot, edit] : m_texts)
        edit->clear();
    // The preview keeps showing the size that is chosen.
    RafraichirApercu();
}

void TFrmCraff::setQuantityColour(const QColor &c)
{
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Base, c);
    Edit1->setPalette(pal);
}

// In the quantity field, Return, Enter and Tab move the focus on and are consumed. A single
// printable character typed without Ctrl or Alt is dropped when acceptQuantityKey refuses it, so
// shortcuts such as paste still pass. Releases that are not auto-repeat go to Edit1KeyUp.
bool TFrmCraff::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || key->key() == Qt::Key_Tab) {
            focusNextChild();
            return true;
        }
        const QString typed = key->text();
        if (typed.size() == 1 && typed.at(0).isPrint()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && !acceptQuantityKey(typed.at(0)))
            return true;
    } else if (watched == Edit1 && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat())
            Edit1KeyUp(key->key());
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmCraff::Edit1KeyUp(int key)
{
    // The check runs only for keys that quantityKeyUpChecked accepts, never for Escape, and only
    // after an edit since the last check. Clearing the flag first keeps a refused quantity from
    // being reported again on the next key release.
    if (!quantityKeyUpChecked(key) || key == Qt::Key_Escape || !m_quantityEdited)
        return;
    m_quantityEdited = false;
    const QuantityResult r = checkQuantity(Edit1->text());
    if (reportQuantity(r.check))
        return;
    // setText sets m_quantityEdited again through textChanged, so the flag is cleared once more
    // after it; the field then turns green.
    if (Edit1->text() != r.text) // keeps the cursor where it is
        Edit1->setText(r.text);
    m_quantityEdited = false;
    setQuantityColour(QColor(0, 255, 0));
}

// Returns false when the quantity is valid. Otherwise it shows the message for that kind of check,
// marks the field red, puts the focus back in it and returns true.
bool TFrmCraff::reportQuantity(QuantityCheck check)
{
    switch (check) {
    case QuantityCheck::Ok:
        return false;
    case QuantityCheck::Empty:
    case QuantityCheck::Zero:
        notices::information(Lgn(302), Lgn(check == QuantityCheck::Empty ? 473 : 474), this);
        break;
    case QuantityCheck::NotNumber:
        MessageDlgTraduit(Lgn(0), Lgn(476), mtError, buttonSet({mbOK}), 0);
        break;
    }
    setQuantityColour(Qt::red);
    Edit1->setFocus();
    return true;
}

// Checks the trimmed text and, when it is accepted, writes the checked form back, so the toInt
// that follows reads that form.
bool TFrmCraff::quantityRefused()
{
    const QuantityResult r = checkQuantity(Edit1->text().trimmed());
    if (reportQuantity(r.check))
        return true;
    Edit1->setText(r.text);
    return false;
}

// Refuses to print without a valid quantity or a poster that the folder lists. The plan is built
// from m_ValSl as the last preview redraw left it. A PosterSlotError from the plan is shown with
// its message, and any other standard exception with its own text.
void TFrmCraff::EnvoiImpressionClick()
{
    if (quantityRefused())
        return;
    if (!poster::isListedPoster(listedText())) {
        notices::information(Lgn(302), Lgn(313) + u'\n' + Lgn(312), this);
        return;
    }
    const int quantity = Edit1->text().toInt();
    try {
        // The print form is owned here and deleted when the method returns, after showPrintWindow
        // has come back.
        auto form = std::make_unique<TMainForm>(this);
        try {
            if (largePoster())
                FormCreatePlanAffGrd(form->engine(), m_ValSl, quantity);
            else
                FormCreatePlanAff(form->engine(), m_ValSl, quantity);
        } catch (const PosterSlotError &e) {
            notices::error(Lgn(0), e.message(), this);
            return;
        }
        showPrintWindow(*form);
    } catch (const std::exception &e) {
        notices::error(Lgn(0), QString::fromLocal8Bit(e.what()), this);
    }
}

void TFrmCraff::EnregistrerQuitterClick()
{
    // Set before the save and kept only when the file was written and the dialog accepted.
    m_PassageAff = true;
    SlVersEdit();
    if (FinalisationBdd(poster::posterNameOfEntry(listedText()))) {
        accept();
        return;
    }
    // Nothing was saved: the window stays, and asks again before closing.
    m_PassageAff = false;
}

// Asks before closing only while the design page shows and nothing has just been saved; the list
// page closes without a question.
void TFrmCraff::reject()
{
    // The title bar's close and Escape both come here.
    if (designPageShown() && !m_PassageAff) {
        const int answer = MessageDlgTraduit(
            frEn(QStringLiteral("Fermeture écran de création."),
                 QStringLiteral("Closing authoring screen.")),
            frEn(QStringLiteral("Pour 'Enregistrer et Quitter' , cliquez sur 'Enregistrer et "
                                "Quitter'.\nVoulez-vous quitter sans enregistrer ?"),
                 QStringLiteral("For 'Save and Exit' , click 'Save and Exit'.\nDo you want to "
                                "exit without saving?")),
            mtConfirmation, buttonSet({mbYes, mbNo}), 0);
        if (answer != mrYes)
            return;
    }
    QDialog::reject();
}
