/*
 * Provides the editing panel for one element of a layout model, either a card or a picture, and a
 * name-keyed factory that creates it. The constructor builds every page once and hides them. A
 * Traitement* call then picks a slot (IdBddPosition) and a type ('C' or 'I'), sets captions, shows
 * the matching tab widgets and fills the controls from the model through showCard. User actions
 * come back through signal handlers and eventFilter. These write the slot's fields, then run a
 * ControleCalculMajArr* recompute, and ask the host to redraw only when that recompute returns
 * true. Several handlers do nothing while IdBddPosition is 0. Numeric edits keep an entry snapshot
 * (m_enteredEdit, m_valuesAtEntry) so a rejected value can be rolled back.
 */
#include "designer/element_frame.h"

#include "designer/edited_model.h"
#include "designer/element_editing.h"
#include "designer/element_widgets.h"
#include "designer/picture_library_window.h"
#include "models/element_checks.h"
#include "models/element_sizes.h"
#include "platform/notices.h"
#include "shell/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace pres;

namespace {

// Function-local static registry, built on first use with the one maker for TAncestorFrame1; every
// later lookup and registration shares this same hash.
QHash<QString, ElementFrameMaker> &frameMakers()
{
    static QHash<QString, ElementFrameMaker> makers{
        {QStringLiteral("TAncestorFrame1"),
         [](ElementHost &host, QWidget *parent) -> QWidget * {
             return new TAncestorFrame1(host, parent);
         }},
    };
    return makers;
}

// Which recompute follows an accepted value, and which info labels it uses.
enum class EditGroup { CardFirst, CellsFirst, Look, Picture };

// Numeric edit for the frame's pages. A maxLength of 0 or less leaves the QLineEdit default limit,
// which the two picture position edits rely on by passing 0; all others allow 3 characters.
QLineEdit *frameNumberEdit(QWidget *parent, int maxLength = 3)
{
    auto *edit = new QLineEdit(parent);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setMaximumWidth(70);
    return edit;
}

// Info labels wrap so the title and range sentence that eventFilter writes into them fit the page
// width.
QLabel *frameInfoLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #1a4f8a"));
    return label;
}

// Flags are stored as "Y"/"N" text. Readers differ: visibility boxes count anything but "N" as
// ticked, while the coupon flag needs exactly "Y".
QString frameYesNo(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

// Checks the event type before casting, so it is safe to call for any event reaching the filter.
bool frameIsEnterPress(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Casts without checking the event type, so callers use it only once they know the event is a key
// release, as both uses in eventFilter do.
bool frameIsEnterRelease(QEvent *event)
{
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// QHash::insert replaces an earlier maker under the same class name, so a later registration
// overrides the built-in one.
void registerElementFrame(const QString &className, ElementFrameMaker maker)
{
    frameMakers().insert(className, std::move(maker));
}

// Returns nullptr for a class name with no registered maker; the created widget is owned by parent
// through Qt's object tree.
QWidget *createElementFrame(const QString &className, ElementHost &host, QWidget *parent)
{
    const auto it = frameMakers().constFind(className);
    return it == frameMakers().constEnd() ? nullptr : (*it)(host, parent);
}

// dynamic_cast yields nullptr when the frame does not implement IMyInterface1.
IMyInterface1 *elementInterface(QWidget *frame)
{
    return dynamic_cast<IMyInterface1 *>(frame);
}

// One numeric edit: the check kind used for range tests, the fields it writes (all receive the
// same number, and the first one is what the edit displays), and the group that picks the
// recompute and the info labels.
struct TAncestorFrame1::NumberEdit {
    QLineEdit *edit;
    CheckedValue check;
    QList<Field> fields;
    EditGroup group;
};

// Widgets that need no member of their own, plus the lookup tables used later: texts maps each
// free-text edit to its field, and colourLabels pairs each colour selector with the caption label
// placed beside it.
struct TAncestorFrame1::Controls {
    QList<NumberEdit> numbers;
    QHash<QLineEdit *, Field> texts;
    QWidget *pageCard = nullptr, *pageCells = nullptr, *pagePicture = nullptr;
    QList<QWidget *> lookPages;
    QGroupBox *sGroupBox = nullptr, *GbxB = nullptr, *GbxCases = nullptr, *GbxCasesCC = nullptr,
              *GbxCasesIntEntreCases = nullptr, *GbxCasesInf = nullptr, *GbxImgHt = nullptr,
              *GbxSelectionImg = nullptr;
    QLabel *LblBB = nullptr, *Lbl1 = nullptr, *Lbl2 = nullptr, *Lbl4 = nullptr;
    // Labels of edits and lists, with their French and English literals.
    QList<std::tuple<QLabel *, QString, QString>> literals;
    QList<std::pair<QWidget *, int>> captions; // control, caption id
    QHash<ColourSelector *, QLabel *> colourLabels;
};

// Only builds the controls. All three tab widgets stay hidden and no slot is chosen until one of
// the Traitement* methods runs.
TAncestorFrame1::TAncestorFrame1(ElementHost &host, QWidget *parent)
    : QWidget(parent), m_host(host), m_c(std::make_unique<Controls>())
{
    setObjectName(QStringLiteral("TAncestorFrame1"));
    buildControls();
}

TAncestorFrame1::~TAncestorFrame1() = default;

// One runner shared by every frame, returned by reference so it can be replaced.
// openPictureLibrary and openHelp both show their dialogs through it, and by default it calls
// exec().
std::function<void(QDialog &)> &TAncestorFrame1::runModal()
{
    static std::function<void(QDialog &)> run = [](QDialog &d) { d.exec(); };
    return run;
}

// Reached through the host on every call, so the frame never holds its own copy of the model.
LayoutModel &TAncestorFrame1::model()
{
    return m_host.editedModel().model;
}

// Reads a field of the slot currently shown; the result is only meaningful after a Traitement*
// call has set IdBddPosition.
QString TAncestorFrame1::slotText(Field field) const
{
    return m_host.editedModel().model.text(IdBddPosition, field);
}

// Builds the pages in the order their tab indexes and captions depend on: card-first page,
// cells-first page, five look pages, picture page. The literal helper records each label with both
// its French and English text for TraitementUn. The number helper registers the edit and installs
// this frame as its event filter, so every numeric input is checked and written only in
// eventFilter.
void TAncestorFrame1::buildControls()
{
    Controls &c = *m_c;
    const auto literal = [&](QWidget *page, const QString &fr, const QString &en) {
        auto *label = new QLabel(fr, page);
        c.literals.append({label, fr, en});
        return label;
    };
    const auto number = [&](QLineEdit *edit, CheckedValue check, QList<Field> fields,
                            EditGroup group) {
        c.numbers.append({edit, check, fields, group});
        edit->installEventFilter(this);
        return edit;
    };

    // Card > cells.
    PgCtrl1 = new QTabWidget(this);
    // Card-first page: card size and its left/top margins from the page edge, written to the plain
    // (unsuffixed) fields.
    c.pageCard = new QWidget(PgCtrl1);
    {
        QWidget *p = c.pageCard;
        EdtLong =
            number(frameNumberEdit(p), CheckedValue::CarteLong, {CarteLong}, EditGroup::CardFirst);
        EdtLarg =
            number(frameNumberEdit(p), CheckedValue::CarteLarg, {CarteLarg}, EditGroup::CardFirst);
        EdtGauche = number(frameNumberEdit(p), CheckedValue::CarteLeftDmr, {CarteLeftDmr},
                           EditGroup::CardFirst);
        EdtTop = number(frameNumberEdit(p), CheckedValue::CarteTopDmr, {CarteTopDmr},
                        EditGroup::CardFirst);
        c.sGroupBox = new QGroupBox(p);
        auto *size = new QGridLayout(c.sGroupBox);
        size->addWidget(
            literal(c.sGroupBox, QStringLiteral("Longueur  "), QStringLiteral("Length    ")), 0, 0);
        size->addWidget(EdtLong, 0, 1);
        size->addWidget(
            literal(c.sGroupBox, QStringLiteral("Largeur   "), QStringLiteral("Width   ")), 0, 2);
        size->addWidget(EdtLarg, 0, 3);
        c.GbxB = new QGroupBox(p);
        auto *pos = new QGridLayout(c.GbxB);
        pos->addWidget(literal(c.GbxB, QStringLiteral("Gauche "), QStringLiteral("Left ")), 0, 0);
        pos->addWidget(EdtGauche, 0, 1);
        c.LblBB = new QLabel(c.GbxB);
        pos->addWidget(c.LblBB, 0, 2);
        pos->addWidget(literal(c.GbxB, QStringLiteral("Haut     "), QStringLiteral("Top     ")), 1,
                       0);
        pos->addWidget(EdtTop, 1, 1);
        c.Lbl1 = new QLabel(c.GbxB);
        pos->addWidget(c.Lbl1, 1, 2);
        ChkCartCaseVisible = new QCheckBox(p);
        ChkCouponCartCase = new QCheckBox(p);
        BtnCentrageA = new QPushButton(p);
        Btn2 = new QPushButton(p);
        BtnInfosCarte = new QPushButton(p);
        LblInfCarteA = frameInfoLabel(p);
        LblInfCarteB = frameInfoLabel(p);
        auto *grid = new QGridLayout(p);
        grid->addWidget(c.sGroupBox, 0, 0, 1, 3);
        grid->addWidget(c.GbxB, 1, 0, 1, 3);
        grid->addWidget(ChkCartCaseVisible, 2, 0);
        grid->addWidget(ChkCouponCartCase, 2, 1);
        grid->addWidget(BtnCentrageA, 3, 0);
        grid->addWidget(Btn2, 3, 1);
        grid->addWidget(BtnInfosCarte, 3, 2);
        grid->addWidget(LblInfCarteA, 4, 0, 1, 3);
        grid->addWidget(LblInfCarteB, 5, 0, 1, 3);
        grid->setRowStretch(6, 1);
        c.captions << std::pair<QWidget *, int>{c.sGroupBox, 0}
                   << std::pair<QWidget *, int>{c.GbxB, 0};
    }
    // Tab texts stay empty here; TraitementUn fills them in the current language.
    PgCtrl1->addTab(c.pageCard, QString());

    // Cells > card.
    c.pageCells = new QWidget(PgCtrl1);
    {
        QWidget *p = c.pageCells;
        // Cells-first page: fields ending in B, so the two directions keep separate values in the
        // same slot.
        EdtCaseLong = number(frameNumberEdit(p), CheckedValue::CasesCsCtLong, {CasesCsCtLongB},
                             EditGroup::CellsFirst);
        EdtCasesLarg = number(frameNumberEdit(p), CheckedValue::CasesCsCtLarg, {CasesCsCtLargB},
                              EditGroup::CellsFirst);
        // One typed value goes to both the left and right fields. For example, entering 5 writes 5
        // to CartHrzIntervDmrB and CartHrzIntervFinB, and the edit later redisplays the first one.
        EdtCasesIntervDrtGch =
            number(frameNumberEdit(p), CheckedValue::CartHrzIntervDmrFin,
                   {CartHrzIntervDmrB, CartHrzIntervFinB}, EditGroup::CellsFirst);
        EdtCasesIntervHtBas = number(frameNumberEdit(p), CheckedValue::CartVrtIntervDmrFin,
                                     {CartVrtIntervDmrB, CartVrtIntervFinB}, EditGroup::CellsFirst);
        EdtIntervEntrCasesHrzt = number(frameNumberEdit(p), CheckedValue::CartHrzInterv,
                                        {CartHrzIntervB}, EditGroup::CellsFirst);
        EdtIntervEntrCasesVrt = number(frameNumberEdit(p), CheckedValue::CartVrtInterv,
                                       {CartVrtIntervB}, EditGroup::CellsFirst);
        // Uses the card page's check kinds for its range test but writes the B margin fields.
        EdtCasesMargeGch = number(frameNumberEdit(p), CheckedValue::CarteLeftDmr, {CarteLeftDmrB},
                                  EditGroup::CellsFirst);
        EdtCasesMargeHaut = number(frameNumberEdit(p), CheckedValue::CarteTopDmr, {CarteTopDmrB},
                                   EditGroup::CellsFirst);
        // Builds a group box holding two labelled edits side by side, with a stretch keeping them
        // packed to the left.
        const auto pairBox = [&](QGroupBox *&box, QLineEdit *a, const QString &frA,
                                 const QString &enA, QLineEdit *b, const QString &frB,
                                 const QString &enB) {
            box = new QGroupBox(p);
            auto *row = new QHBoxLayout(box);
            row->addWidget(literal(box, frA, enA));
            row->addWidget(a);
            row->addWidget(literal(box, frB, enB));
            row->addWidget(b);
            row->addStretch(1);
            return box;
        };
        pairBox(c.GbxCases, EdtCaseLong, QStringLiteral("Longueur  "), QStringLiteral("Length  "),
                EdtCasesLarg, QStringLiteral("Largeur   "), QStringLiteral("Width   "));
        pairBox(c.GbxCasesCC, EdtCasesIntervDrtGch, QStringLiteral("Gauche et Droit  "),
                QStringLiteral("Left and Right  "), EdtCasesIntervHtBas,
                QStringLiteral("Haut et Bas  "), QStringLiteral("Top and Bottom  "));
        pairBox(c.GbxCasesIntEntreCases, EdtIntervEntrCasesHrzt, QStringLiteral("Horizontaux  "),
                QStringLiteral("Horizontal  "), EdtIntervEntrCasesVrt,
                QStringLiteral("Verticaux  "), QStringLiteral("Verticals  "));
        pairBox(c.GbxCasesInf, EdtCasesMargeGch, QStringLiteral("A Gauche  "),
                QStringLiteral("To the left  "), EdtCasesMargeHaut, QStringLiteral("En Haut  "),
                QStringLiteral("At the top  "));
        ChkCaseCartVisible = new QCheckBox(p);
        ChkCouponCaseCart = new QCheckBox(p);
        BtnCentrageB = new QPushButton(p);
        Btn1 = new QPushButton(p);
        BtnCasesInfos = new QPushButton(p);
        LblInfCasesA = frameInfoLabel(p);
        LblInfCasesB = frameInfoLabel(p);
        auto *grid = new QGridLayout(p);
        grid->addWidget(c.GbxCases, 0, 0, 1, 3);
        grid->addWidget(c.GbxCasesCC, 1, 0, 1, 3);
        grid->addWidget(c.GbxCasesIntEntreCases, 2, 0, 1, 3);
        grid->addWidget(c.GbxCasesInf, 3, 0, 1, 3);
        grid->addWidget(ChkCaseCartVisible, 4, 0);
        grid->addWidget(ChkCouponCaseCart, 4, 1);
        grid->addWidget(BtnCentrageB, 5, 0);
        grid->addWidget(Btn1, 5, 1);
        grid->addWidget(BtnCasesInfos, 5, 2);
        grid->addWidget(LblInfCasesA, 6, 0, 1, 3);
        grid->addWidget(LblInfCasesB, 7, 0, 1, 3);
        grid->setRowStretch(8, 1);
    }
    PgCtrl1->addTab(c.pageCells, QString());

    // The five look pages.
    PgCtrlPresBas = new QTabWidget(this);
    const auto lookPage = [&]() {
        auto *page = new QWidget(PgCtrlPresBas);
        c.lookPages.append(page);
        PgCtrlPresBas->addTab(page, QString());
        return page;
    };
    // Both font lists share the installed-families model and are not editable, so only listed
    // families can be chosen.
    const auto fontList = [&](QWidget *page) {
        auto *list = new QComboBox(page);
        list->setModel(installedFontFamilies());
        list->setEditable(false);
        return list;
    };
    // Each selector gets a caption label kept in colourLabels. A chosen colour text goes straight
    // into the slot's field, followed by a recompute for the current card direction.
    const auto colour = [&](QWidget *page, Field field) {
        auto *selector = new ColourSelector(page);
        c.colourLabels.insert(selector, new QLabel(page));
        selector->onChosen = [this, field](const QString &text) {
            model().setText(IdBddPosition, field, text);
            recomputeByKind();
        };
        return selector;
    };
    // Look edits pass through the same eventFilter path as the page edits, with group Look.
    const auto lookEdit = [&](QWidget *page, CheckedValue check, Field field) {
        return number(frameNumberEdit(page), check, {field}, EditGroup::Look);
    };
    // The numbers' and the comments' pages: colour, size, font and bold.
    const auto textPage = [&](ColourSelector *&selector, Field colourField, QLineEdit *&size,
                              CheckedValue check, Field sizeField, QComboBox *&font,
                              QCheckBox *&bold) {
        QWidget *p = lookPage();
        selector = colour(p, colourField);
        size = lookEdit(p, check, sizeField);
        font = fontList(p);
        bold = new QCheckBox(p);
        auto *g = new QGridLayout(p);
        g->addWidget(c.colourLabels[selector], 0, 0);
        g->addWidget(selector, 0, 1);
        g->addWidget(literal(p, QStringLiteral("Taille"), QStringLiteral("Size")), 0, 2);
        g->addWidget(size, 0, 3);
        g->addWidget(
            literal(p, QStringLiteral("Police [N° / cartes]"), QStringLiteral("Font [N° on Card]")),
            1, 0);
        g->addWidget(font, 1, 1);
        g->addWidget(bold, 1, 2, 1, 2);
        g->setRowStretch(2, 1);
    };
    // The numbers page comes first and the comments page second, matching the first two look tab
    // titles.
    textPage(ClrNumCases, TxtCasesNmCouleur, EdtTailleNumCases, CheckedValue::TxtCasesNmTaille,
             TxtCasesNmTaille, CbxPoliceNumCases, ChkTxtCasesNmGrasYN);
    textPage(ClrComtCases, TxtComtTxCouleur, EdtComtCases, CheckedValue::TxtComtTxTaille,
             TxtComtTxTaille, CbxPoliceCmtCases, ChkTxtComtTxGrasYN);
    {
        // Backgrounds page: three selectors stacked, each with its caption label on the left.
        QWidget *p = lookPage();
        ClrFondCasePleine = colour(p, FondClrCasesNumer);
        ClrFondCaseVides = colour(p, FondClrCasesVides);
        ClrFondCartePleine = colour(p, FondClrCarteSeule);
        auto *g = new QGridLayout(p);
        int row = 0;
        for (ColourSelector *s : {ClrFondCasePleine, ClrFondCaseVides, ClrFondCartePleine}) {
            g->addWidget(c.colourLabels[s], row, 0);
            g->addWidget(s, row++, 1);
        }
        g->setRowStretch(row, 1);
    }
    {
        // Borders page: a colour and a line width each for the card and the cells.
        QWidget *p = lookPage();
        CltTraitCartes = colour(p, TraitsCarteClr);
        ClrTraitCases = colour(p, TraitsCasesClr);
        EdtTailleTraitCarte = lookEdit(p, CheckedValue::TraitsCarteTaille, TraitsCarteTaille);
        EdtTailleTraitCases = lookEdit(p, CheckedValue::TraitsCasesTaille, TraitsCasesTaille);
        auto *g = new QGridLayout(p);
        g->addWidget(c.colourLabels[CltTraitCartes], 0, 0);
        g->addWidget(CltTraitCartes, 0, 1);
        g->addWidget(literal(p, QStringLiteral("Taille traits / Carte"),
                             QStringLiteral("Border Size / Card")),
                     0, 2);
        g->addWidget(EdtTailleTraitCarte, 0, 3);
        g->addWidget(c.colourLabels[ClrTraitCases], 1, 0);
        g->addWidget(ClrTraitCases, 1, 1);
        g->addWidget(literal(p, QStringLiteral("Taille traits / Cases"),
                             QStringLiteral("Border Size / Boxes")),
                     1, 2);
        g->addWidget(EdtTailleTraitCases, 1, 3);
        g->setRowStretch(2, 1);
    }
    {
        // Text page: the display mode radios, two free text lines and two coupon lines.
        QWidget *p = lookPage();
        RbtAfficherTxt = new QRadioButton(p);
        RbtTexteDefaut = new QRadioButton(p);
        RbtPasDeTexte = new QRadioButton(p);
        // Each edit takes its field's width, so a loaded text is never cut.
        const auto textEdit = [&](Field field) {
            auto *edit = new QLineEdit(p);
            edit->setMaxLength(pres::layout().fields[field].width);
            c.texts.insert(edit, field);
            edit->installEventFilter(this);
            return edit;
        };
        EdtTxtA = textEdit(TxtSpeLgn1);
        EdtTxtB = textEdit(TxtSpeLgn2);
        EdtCouponHaut = textEdit(TxtCpnLgn1);
        EdtCouponBas = textEdit(TxtCpnLgn2);
        EdtCouponHaut->setPlaceholderText(QStringLiteral("Coupon"));
        EdtCouponBas->setPlaceholderText(QStringLiteral("Coupon"));
        auto *radios = new QHBoxLayout;
        radios->addWidget(RbtAfficherTxt);
        radios->addWidget(RbtTexteDefaut);
        radios->addWidget(RbtPasDeTexte);
        radios->addStretch(1);
        auto *g = new QGridLayout(p);
        g->addLayout(radios, 0, 0, 1, 2);
        g->addWidget(EdtTxtA, 1, 0);
        g->addWidget(EdtCouponHaut, 1, 1);
        g->addWidget(EdtTxtB, 2, 0);
        g->addWidget(EdtCouponBas, 2, 1);
        g->setColumnStretch(0, 1);
        g->setRowStretch(3, 1);
        // The buttons store codes 1, 2 and 3 in their creation order, and showLook maps the same
        // codes back. Only the button turning on writes, so the one turning off adds no second
        // write.
        int code = 1;
        for (QRadioButton *r : {RbtAfficherTxt, RbtTexteDefaut, RbtPasDeTexte}) {
            connect(r, &QRadioButton::toggled, this, [this, code](bool on) {
                if (!on || IdBddPosition == 0)
                    return;
                model().setText(IdBddPosition, SpeTxtComtYN, QString::number(code));
                recomputeByKind();
            });
            ++code;
        }
    }

    // Picture.
    PageCtrlImg = new QTabWidget(this);
    // Picture page: position edits without a length limit, plus size, file choice and visibility.
    c.pagePicture = new QWidget(PageCtrlImg);
    {
        QWidget *p = c.pagePicture;
        EdtGauchImage = number(frameNumberEdit(p, 0), CheckedValue::ImageLeftDmr, {ImageLeftDmr},
                               EditGroup::Picture);
        EdtHautImage = number(frameNumberEdit(p, 0), CheckedValue::ImageTopDmr, {ImageTopDmr},
                              EditGroup::Picture);
        EdtImageLong =
            number(frameNumberEdit(p), CheckedValue::ImageLong, {ImageLong}, EditGroup::Picture);
        EdtImageLargeur =
            number(frameNumberEdit(p), CheckedValue::ImageLarg, {ImageLarg}, EditGroup::Picture);
        CbxChoixImage = new QComboBox(p);
        CbxChoixImage->setEditable(false);
        CbxChoixImage->setMinimumContentsLength(25);
        ChkImageVisible = new QCheckBox(p);
        BtnAjoutImage = new QPushButton(p);
        BtnAjoutImage->setToolTip(QStringLiteral("Mettre à jour la bibliothèque d'images"));
        LblInfImgA = frameInfoLabel(p);
        LblInfImgB = frameInfoLabel(p);
        c.GbxImgHt = new QGroupBox(p);
        auto *pos = new QGridLayout(c.GbxImgHt);
        pos->addWidget(literal(c.GbxImgHt, QStringLiteral("Gauche "), QStringLiteral("Left ")), 0,
                       0);
        pos->addWidget(EdtGauchImage, 0, 1);
        c.Lbl2 = new QLabel(c.GbxImgHt);
        pos->addWidget(c.Lbl2, 0, 2);
        pos->addWidget(
            literal(c.GbxImgHt, QStringLiteral("Haut      "), QStringLiteral("Top      ")), 1, 0);
        pos->addWidget(EdtHautImage, 1, 1);
        c.Lbl4 = new QLabel(c.GbxImgHt);
        pos->addWidget(c.Lbl4, 1, 2);
        c.GbxSelectionImg = new QGroupBox(p);
        auto *sel = new QGridLayout(c.GbxSelectionImg);
        sel->addWidget(literal(c.GbxSelectionImg, QStringLiteral("Sélection de l'image"),
                               QStringLiteral("Picture selection")),
                       0, 0);
        sel->addWidget(CbxChoixImage, 0, 1);
        sel->addWidget(BtnAjoutImage, 0, 2);
        sel->addWidget(literal(c.GbxSelectionImg, QStringLiteral("Longueur (en mm)"),
                               QStringLiteral("Length (mm)")),
                       1, 0);
        sel->addWidget(EdtImageLong, 1, 1);
        sel->addWidget(literal(c.GbxSelectionImg, QStringLiteral("Largeur (en mm) "),
                               QStringLiteral("Width (mm) ")),
                       2, 0);
        sel->addWidget(EdtImageLargeur, 2, 1);
        sel->addWidget(ChkImageVisible, 3, 0, 1, 2);
        auto *v = new QVBoxLayout(p);
        v->addWidget(c.GbxImgHt);
        v->addWidget(c.GbxSelectionImg);
        v->addWidget(LblInfImgA);
        v->addWidget(LblInfImgB);
        v->addStretch(1);
    }
    PageCtrlImg->addTab(c.pagePicture, QString());

    // Hidden labels that only carry the slot index and the element type letter set by the
    // Traitement* methods.
    LblIndxMemo = new QLabel(this);
    LblTypeElement = new QLabel(this);
    LblIndxMemo->hide();
    LblTypeElement->hide();

    // All three tab widgets are hidden here; modelContext shows the card ones and the picture
    // methods show only the picture one.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PgCtrl1);
    layout->addWidget(PgCtrlPresBas);
    layout->addWidget(PageCtrlImg);
    PgCtrl1->hide();
    PgCtrlPresBas->hide();
    PageCtrlImg->hide();

    // Flags and lists: user actions write; code that shows a value does not.
    const auto flag = [this](QCheckBox *box, Field field, bool coupon = false) {
        // clicked writes the box's state as a Y/N flag. For coupon boxes, couponLayout then
        // re-reads the stored flag to show or hide the coupon text lines before the recompute.
        connect(box, &QCheckBox::clicked, this, [this, box, field, coupon] {
            setFlag(field, box->isChecked());
            if (coupon)
                couponLayout();
            recomputeByKind();
        });
    };
    flag(ChkCartCaseVisible, CarteOuImageVisibleYN);
    flag(ChkCaseCartVisible, CarteOuImageVisibleYNB);
    // Both coupon boxes write the same TxtCpnYN field, and showCard ticks both from it, so the two
    // pages stay in step.
    flag(ChkCouponCartCase, TxtCpnYN, true);
    flag(ChkCouponCaseCart, TxtCpnYN, true);
    flag(ChkTxtCasesNmGrasYN, TxtCasesNmGrasYN);
    flag(ChkTxtComtTxGrasYN, TxtComtTxGrasYN);
    // Picture visibility uses recomputePicture, because recomputeByKind returns at once for
    // anything but a card.
    connect(ChkImageVisible, &QCheckBox::clicked, this, [this] {
        setFlag(CarteOuImageVisibleYNI, ChkImageVisible->isChecked());
        recomputePicture();
    });
    // activated fires only on a user choice, so setting the index in showLook writes nothing back.
    for (auto [list, field] : {std::pair{CbxPoliceNumCases, TxtCasesNmPolice},
                               std::pair{CbxPoliceCmtCases, TxtComtTxPolice}}) {
        connect(list, &QComboBox::activated, this, [this, list = list, field = field] {
            model().setText(IdBddPosition, field, list->currentText());
            recomputeByKind();
        });
    }
    // A name that isn't a picture file name, such as an entry that is not a file, is not stored;
    // showCard puts the selection back to the stored name.
    connect(CbxChoixImage, &QComboBox::activated, this, [this] {
        const QString name = CbxChoixImage->currentText();
        if (!isPictureFileName(name)) {
            showCard();
            return;
        }
        // The model keeps 25 characters of the name: a longer one would be
        // cut and print nothing.
        if (!pictureNameFitsModel(name)) {
            notices::information(
                Lgn(0),
                frEn(QStringLiteral("Le nom de fichier de cette image est trop long (25 caractères "
                                    "au maximum). Renommer l'image dans la bibliothèque."),
                     QStringLiteral("This picture's file name is too long (25 characters at "
                                    "most). Rename the picture in the library.")),
                this);
            showCard();
            return;
        }
        // The name is written only once it passes both the file-name test and the 25-character
        // limit.
        model().setText(IdBddPosition, NomFichierImage, name);
        recomputePicture();
    });
    // Both centring buttons share one action; CentrageCarte picks which margin to set from the
    // slot's direction field.
    connect(BtnCentrageA, &QPushButton::clicked, this, [this] { CentrageCarte(); });
    connect(BtnCentrageB, &QPushButton::clicked, this, [this] { CentrageCarte(); });
    connect(Btn1, &QPushButton::clicked, this, [this] { RepriseCartePreced(); });
    connect(Btn2, &QPushButton::clicked, this, [this] { RepriseCartePreced(); });
    connect(BtnInfosCarte, &QPushButton::clicked, this, [this] { openHelp(1); });
    connect(BtnCasesInfos, &QPushButton::clicked, this, [this] { openHelp(2); });
    connect(BtnAjoutImage, &QPushButton::clicked, this, [this] { openPictureLibrary(); });
    // No push button may become an auto-default button, so Enter in an edit is left to
    // eventFilter, which moves the focus instead.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

// Sets every caption for the current language and is called at the start of each Traitement*. For
// LgnC ids, the cast order matters: group boxes take a title; any QAbstractButton (check box,
// radio, push button) takes text; a ColourSelector's text goes to its paired label; a plain QLabel
// takes text.
void TAncestorFrame1::TraitementUn()
{
    Controls &c = *m_c;
    const std::pair<QWidget *, int> ids[] = {
        {c.GbxImgHt, 1387},
        {c.GbxSelectionImg, 1388},
        {ChkImageVisible, 1389},
        {LblInfCarteA, 1390},
        {LblInfCarteB, 1391},
        {c.sGroupBox, 1392},
        {c.GbxB, 1393},
        {BtnInfosCarte, 1394},
        {ChkCartCaseVisible, 1395},
        {ChkCouponCartCase, 1396},
        {Btn2, 1397},
        {LblInfCasesA, 1398},
        {LblInfCasesB, 1399},
        {c.GbxCases, 1400},
        {c.GbxCasesCC, 1401},
        {c.GbxCasesIntEntreCases, 1402},
        {c.GbxCasesInf, 1403},
        {ChkCaseCartVisible, 1404},
        {ChkCouponCaseCart, 1405},
        {Btn1, 1406},
        {ClrNumCases, 1407},
        {ChkTxtCasesNmGrasYN, 1408},
        {ClrComtCases, 1409},
        {ChkTxtComtTxGrasYN, 1410},
        {ClrFondCasePleine, 1411},
        {ClrFondCaseVides, 1412},
        {ClrFondCartePleine, 1413},
        {CltTraitCartes, 1414},
        {ClrTraitCases, 1415},
        {RbtAfficherTxt, 1416},
        {RbtTexteDefaut, 1417},
        {RbtPasDeTexte, 1418},
    };
    for (const auto &[widget, id] : ids) {
        const QString text = LgnC(id);
        if (auto *box = qobject_cast<QGroupBox *>(widget))
            box->setTitle(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(text);
        else if (auto *selector = dynamic_cast<ColourSelector *>(widget))
            c.colourLabels[selector]->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(text);
    }
    // Only the code "Eng" selects English; any other code gives the French texts.
    const bool english = languageCode() == QLatin1String("Eng");
    const auto fe = [english](const char *fr, const char *en) {
        return english ? QString::fromUtf8(en) : QString::fromUtf8(fr);
    };
    PageCtrlImg->setTabText(0, fe("Image", "Picture"));
    PgCtrl1->setTabText(0, fe("Carte > Cases", "Card > Boxes"));
    PgCtrl1->setTabText(1, fe("Cases > Carte", "Boxes > Card"));
    c.LblBB->setText(fe("[Entre le côté gauche de la page et le côté gauche de la carte]",
                        "[Between the left side of the page and the left side of the card]"));
    c.Lbl1->setText(fe("[Entre le haut de la page et le haut de la carte]",
                       "[Between the top of the page and the top of the card]"));
    BtnCentrageA->setText(fe("Centrer Carte", "Center Card"));
    BtnCentrageB->setText(fe("Centrer", "Center"));
    const char *look[][2] = {{"Texte - Numéros", "Text - Numbers"},
                             {"Commentaire Près.", "Comment Pres."},
                             {"Fonds", "Background"},
                             {"Traits", "Borders"},
                             {"Texte/Carte", "Text / Card"}};
    // Titles the five look tabs by index, in the order lookPage created them.
    for (int i = 0; i < 5; ++i)
        PgCtrlPresBas->setTabText(i, fe(look[i][0], look[i][1]));
    // Switches every label recorded by the literal helper to the text for the current language.
    for (const auto &[label, fr, en] : c.literals)
        label->setText(english ? en : fr);
    EdtTxtA->setPlaceholderText(fe("Saisir # pour indiquer le numéro de la carte.",
                                   "Enter # to indicate the card number."));
    EdtTxtB->setPlaceholderText(
        fe("Commentaire ici - # pour le numéro carte -", "Comment here - # for card number -"));
    c.Lbl2->setText(fe("[Entre la côté gauche de la page et le côté gauche de l'image]",
                       "[Between the left side of the page and the left side of the picture]"));
    c.Lbl4->setText(fe("[Entre le haut de la page et le haut de l'image]",
                       "[Between top of page and top of picture]"));
    BtnAjoutImage->setText(fe(" + Ajout Images", "Add a Picture ..."));
    // The two help buttons are shown only for French.
    BtnInfosCarte->setVisible(!english);
    BtnCasesInfos->setVisible(!english);
    // The question of the style take-over, in both languages (an empty box
    // would ask nothing).
    m_takeOverQuestion = fe("Souhaitez-vous reprendre le style de la dernière carte ?",
                            "Do you want to take over the style of the last card?");
    m_takeOverTitle = fe("Reprise Style - Carte", "Style take-over - Card");
}

// Takes the game kind, limits and card kind from the model and the stored new-model choices. It
// shows the card and look tab widgets and hides the picture one; the picture methods do the
// reverse instead of calling this.
void TAncestorFrame1::modelContext()
{
    const ElementContext c = cardContext(model(), NewModelChoices::fromSettings());
    TYPE_JEU_BN_LT = c.gameKind;
    limits = c.limits;
    m_cardKind = c.cardKind;
    PgCtrl1->show();
    PgCtrlPresBas->show();
    PageCtrlImg->hide();
}

// Kind "2" means cells-first and shows only the cells tab; any other value shows only the card tab
// and selects it.
void TAncestorFrame1::showKindPage(const QString &kind)
{
    const bool cells = kind == QLatin1String("2");
    PgCtrl1->setTabVisible(0, !cells);
    PgCtrl1->setTabVisible(1, cells);
    PgCtrl1->setCurrentIndex(cells ? 1 : 0);
}

// Sets up a new card. IdBddPosition is set before anything reads or writes the slot. The card kind
// is reduced to "1" or "2" (for example an empty kind becomes "1"), and that kind both picks the
// page and is passed to writeNewCardDefaults. The defaults are written before showCard so the
// controls display them, and recomputeByKind then lays out the fresh card.
void TAncestorFrame1::TraitementCartInit(int IntAPorter, const QString &StrInfo)
{
    TraitementUn();
    modelContext();
    IdBddPosition = IntAPorter;
    m_type = u'C';
    LblIndxMemo->setText(QString::number(IntAPorter));
    LblTypeElement->setText(QStringLiteral("C"));
    m_cardKind = m_cardKind == QLatin1String("2") ? m_cardKind : QStringLiteral("1");
    showKindPage(m_cardKind);
    ElementContext context{TYPE_JEU_BN_LT, m_cardKind, limits};
    writeNewCardDefaults(model(), IntAPorter, context, StrInfo);
    showCard();
    recomputeByKind();
}

// Loads an existing card: no defaults are written and no recompute runs. Only the info text is
// stored in SpecialOYH. The kind from modelContext is used as it is, so any value other than "2"
// shows the card-first page.
void TAncestorFrame1::TraitementCart(int IntAPorter, const QString &StrInfo)
{
    TraitementUn();
    modelContext();
    IdBddPosition = IntAPorter;
    m_type = u'C';
    LblIndxMemo->setText(QString::number(IntAPorter));
    LblTypeElement->setText(QStringLiteral("C"));
    showKindPage(m_cardKind);
    model().setText(IntAPorter, SpecialOYH, StrInfo);
    showCard();
}

// Sets up a new picture. It uses the picture limits instead of modelContext, writes the picture
// defaults, and refills the file list before showCard so the stored name can be found in it. It
// then recomputes the picture placement.
void TAncestorFrame1::TraitementImgInit(int IntAPorter, const QString &StrInfo)
{
    TraitementUn();
    PgCtrl1->hide();
    PgCtrlPresBas->hide();
    PageCtrlImg->show();
    limits = pictureContext(model()).limits;
    IdBddPosition = IntAPorter;
    m_type = u'I';
    LblIndxMemo->setText(QString::number(IntAPorter));
    LblTypeElement->setText(QStringLiteral("I"));
    writeNewPictureDefaults(model(), IntAPorter, StrInfo);
    CreationListeImgCbx();
    showCard();
    recomputePicture();
}

// Loads an existing picture in the same order as TraitementImgInit but writes no defaults and runs
// no recompute.
void TAncestorFrame1::TraitementImg(int IntAPorter, const QString &StrInfo)
{
    TraitementUn();
    PgCtrl1->hide();
    PgCtrlPresBas->hide();
    PageCtrlImg->show();
    limits = pictureContext(model()).limits;
    IdBddPosition = IntAPorter;
    m_type = u'I';
    LblIndxMemo->setText(QString::number(IntAPorter));
    LblTypeElement->setText(QStringLiteral("I"));
    model().setText(IntAPorter, SpecialOYH, StrInfo);
    CreationListeImgCbx();
    showCard();
}

// Shows the slot's values in every control; writes nothing.
void TAncestorFrame1::showCard()
{
    // Keeps the list silent while its index is set from the slot.
    const QSignalBlocker blockList(CbxChoixImage);
    if (m_type == u'I') {
        const QString name = slotText(NomFichierImage);
        // findText gives -1 for a name missing from the library list; the list then selects
        // nothing and shows the stored name as placeholder text.
        const int index = CbxChoixImage->findText(name);
        CbxChoixImage->setCurrentIndex(index);
        CbxChoixImage->setPlaceholderText(index < 0 ? name : QString());
        // Only an exact "N" unticks a visibility box, so an empty field shows as visible.
        ChkImageVisible->setChecked(slotText(CarteOuImageVisibleYNI) != QLatin1String("N"));
        showNumbers();
        return;
    }
    ChkCartCaseVisible->setChecked(slotText(CarteOuImageVisibleYN) != QLatin1String("N"));
    ChkCaseCartVisible->setChecked(slotText(CarteOuImageVisibleYNB) != QLatin1String("N"));
    const bool coupon = slotText(TxtCpnYN) == QLatin1String("Y");
    ChkCouponCartCase->setChecked(coupon);
    ChkCouponCaseCart->setChecked(coupon);
    couponLayout();
    // For cards, the coupon lines are shown or hidden before the numbers and look values are
    // filled in.
    showNumbers();
    showLook();
}

void TAncestorFrame1::showNumbers()
{
    // Another element, or the same one reloaded: the values in force are
    // those shown now, also for an edit that keeps the focus.
    m_enteredEdit = nullptr;
    m_valuesAtEntry.clear();
    // Each edit shows the first of its fields. The edit holding the focus also gets a fresh entry
    // snapshot. For example, if a focused edit had typed 280 and the slot reloads with 150, a
    // later rejected value rolls back to 150, not to what was there before.
    for (const NumberEdit &n : m_c->numbers) {
        n.edit->setText(QString::number(model().number(IdBddPosition, n.fields.first())));
        if (n.edit->hasFocus()) {
            m_enteredEdit = n.edit;
            for (Field f : n.fields)
                m_valuesAtEntry.append(model().number(IdBddPosition, f));
        }
    }
}

// Fills the look pages from the slot without writing back. A stored font is mapped to a listed
// family; if that family is not listed, indexOf gives -1 and the list shows nothing.
void TAncestorFrame1::showLook()
{
    const QStringList families = installedFontFamilies()->stringList();
    for (auto [list, field] : {std::pair{CbxPoliceNumCases, TxtCasesNmPolice},
                               std::pair{CbxPoliceCmtCases, TxtComtTxPolice}}) {
        const QSignalBlocker block(list);
        list->setCurrentIndex(families.indexOf(shownFontFamily(slotText(field), families)));
    }
    const std::pair<ColourSelector *, Field> colours[] = {
        {ClrNumCases, TxtCasesNmCouleur},        {ClrComtCases, TxtComtTxCouleur},
        {ClrFondCasePleine, FondClrCasesNumer},  {ClrFondCaseVides, FondClrCasesVides},
        {ClrFondCartePleine, FondClrCarteSeule}, {CltTraitCartes, TraitsCarteClr},
        {ClrTraitCases, TraitsCasesClr}};
    for (const auto &[selector, field] : colours)
        selector->setColourText(slotText(field));
    ChkTxtCasesNmGrasYN->setChecked(slotText(TxtCasesNmGrasYN) != QLatin1String("N"));
    ChkTxtComtTxGrasYN->setChecked(slotText(TxtComtTxGrasYN) != QLatin1String("N"));
    for (auto it = m_c->texts.constBegin(); it != m_c->texts.constEnd(); ++it)
        it.key()->setText(slotText(it.value()));
    // Ticking the radio button would store the same value again.
    const QSignalBlocker b1(RbtAfficherTxt), b2(RbtTexteDefaut), b3(RbtPasDeTexte);
    // A code other than 1, 2 or 3 leaves the radios as they were.
    const QString code = slotText(SpeTxtComtYN);
    if (code == QLatin1String("1"))
        RbtAfficherTxt->setChecked(true);
    else if (code == QLatin1String("2"))
        RbtTexteDefaut->setChecked(true);
    else if (code == QLatin1String("3"))
        RbtPasDeTexte->setChecked(true);
}

// Reads the stored flag rather than either check box, so it must run after setFlag or after the
// slot is loaded.
void TAncestorFrame1::couponLayout()
{
    const bool coupon = slotText(TxtCpnYN) == QLatin1String("Y");
    EdtCouponHaut->setVisible(coupon);
    EdtCouponBas->setVisible(coupon);
}

void TAncestorFrame1::setFlag(Field field, bool on)
{
    model().setText(IdBddPosition, field, frameYesNo(on));
}

// Recomputes only for a card with a slot. Direction "2" runs the cells-first (B) recompute, and
// any other value runs the card-first (A) one. The host redraws only when that recompute reports a
// change.
void TAncestorFrame1::recomputeByKind()
{
    if (IdBddPosition == 0 || m_type != u'C')
        return;
    const bool redraw =
        slotText(SensCartCase1CaseCart2) == QLatin1String("2")
            ? ControleCalculMajArrImpressB(model(), IdBddPosition, limits, TYPE_JEU_BN_LT)
            : ControleCalculMajArrImpressA(model(), IdBddPosition, limits, TYPE_JEU_BN_LT);
    if (redraw)
        m_host.EnvoiInfosImpression();
}

// Unlike recomputeByKind, this does not check the element type; callers use it only from picture
// controls and picture setup.
void TAncestorFrame1::recomputePicture()
{
    if (IdBddPosition == 0)
        return;
    if (ControleCalculMajArrImageCarte(model(), IdBddPosition, limits))
        m_host.EnvoiInfosImpression();
}

// Handles input for every line edit that has this filter, once a slot is loaded. Enter presses are
// consumed and move the focus on. Free-text edits store trimmed text on each key release. Numeric
// edits take an entry snapshot on focus-in, write accepted values while typing, and roll back
// rejected ones. On leaving, a rejected value is reported and reverted, and the focus returns to
// the edit.
bool TAncestorFrame1::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit || IdBddPosition == 0)
        return QWidget::eventFilter(watched, event);
    // Enter moves on and never reaches a default button.
    if (frameIsEnterPress(event)) {
        focusNextChild();
        return true;
    }

    // Free-text edits store their text as typed, with no check, on each key release other than
    // Enter. Leaving the edit just recomputes.
    if (m_c->texts.contains(edit)) {
        const Field field = m_c->texts.value(edit);
        if (event->type() == QEvent::KeyRelease && !frameIsEnterRelease(event)) {
            model().setText(IdBddPosition, field, edit->text().trimmed());
            recomputeByKind();
        } else if (event->type() == QEvent::FocusOut) {
            recomputeByKind();
        } else if (event->type() == QEvent::FocusIn && (edit == EdtTxtA || edit == EdtTxtB)) {
            edit->setStyleSheet(QString());
        }
        return QWidget::eventFilter(watched, event);
    }

    // Finds the record for this edit. The pointer stays valid because the numbers list is not
    // changed while the filter runs.
    const NumberEdit *n = nullptr;
    for (const NumberEdit &candidate : m_c->numbers)
        if (candidate.edit == edit)
            n = &candidate;
    if (!n)
        return QWidget::eventFilter(watched, event);

    // Picks where hints go. Card-first and cells-first edits use their own page's labels. Look
    // edits use the page of the current card kind, for example LblInfCasesA/B when the kind is
    // "2". Picture edits use the picture labels.
    QLabel *infoA = nullptr, *infoB = nullptr;
    switch (n->group) {
    case EditGroup::CardFirst:
        infoA = LblInfCarteA, infoB = LblInfCarteB;
        break;
    case EditGroup::CellsFirst:
        infoA = LblInfCasesA, infoB = LblInfCasesB;
        break;
    case EditGroup::Look:
    case EditGroup::Picture:
        infoA = m_cardKind == QLatin1String("2") ? LblInfCasesA : LblInfCarteA;
        infoB = m_cardKind == QLatin1String("2") ? LblInfCasesB : LblInfCarteB;
        if (n->group == EditGroup::Picture)
            infoA = LblInfImgA, infoB = LblInfImgB;
        break;
    }
    // Writes the trimmed integer to every field of the edit; it runs only after the check has
    // accepted the text.
    const auto write = [&] {
        for (Field f : n->fields)
            model().setNumber(IdBddPosition, f, edit->text().trimmed().toInt());
    };
    // Puts back the values the edit had when entered; true when any changed.
    const auto restore = [&] {
        // Rolls back only when the snapshot belongs to this edit and holds one value per field.
        if (m_enteredEdit != edit || m_valuesAtEntry.size() != n->fields.size())
            return false;
        bool changed = false;
        for (qsizetype i = 0; i < n->fields.size(); ++i) {
            if (model().number(IdBddPosition, n->fields.at(i)) != m_valuesAtEntry.at(i)) {
                model().setNumber(IdBddPosition, n->fields.at(i), m_valuesAtEntry.at(i));
                changed = true;
            }
        }
        return changed;
    };
    // Card-first and cells-first edits run their own recompute whatever the slot's direction; look
    // edits go through recomputeByKind, which reads the direction.
    const auto recomputeGroup = [&] {
        switch (n->group) {
        case EditGroup::CardFirst:
            if (ControleCalculMajArrImpressA(model(), IdBddPosition, limits, TYPE_JEU_BN_LT))
                m_host.EnvoiInfosImpression();
            break;
        case EditGroup::CellsFirst:
            if (ControleCalculMajArrImpressB(model(), IdBddPosition, limits, TYPE_JEU_BN_LT))
                m_host.EnvoiInfosImpression();
            break;
        case EditGroup::Look:
            recomputeByKind();
            break;
        case EditGroup::Picture:
            recomputePicture();
            break;
        }
    };

    const QString langue = languageCode();
    switch (event->type()) {
    case QEvent::FocusIn: {
        edit->setStyleSheet(QString());
        // Back from a box or a menu the edit is not entered anew.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A new snapshot is taken unless the same edit regains the focus from a window change or
        // popup. For example, after a notice box opened on focus-out closes, the earlier values
        // stay restorable.
        if (m_enteredEdit != edit
            || (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)) {
            m_enteredEdit = edit;
            m_valuesAtEntry.clear();
            for (Field f : n->fields)
                m_valuesAtEntry.append(model().number(IdBddPosition, f));
        }
        // Picture edits get no range hint on entry.
        if (n->group == EditGroup::Picture)
            break;
        // The Enter form of the check only supplies the hint texts; nothing is written on entry.
        const CheckOutcome out =
            checkElementValue(n->check, edit->text(), CheckForm::Enter, limits, langue);
        if (out.report == CheckReport::Labels) {
            infoA->setText(out.title);
            infoB->setText(out.rangeSentence);
        }
        break;
    }
    case QEvent::KeyRelease: {
        if (frameIsEnterRelease(event))
            break;
        const CheckOutcome out =
            checkElementValue(n->check, edit->text(), CheckForm::Typing, limits, langue);
        // Accepted text is written and recomputed at once, so the preview follows the typing.
        if (out.accepted) {
            write();
            recomputeGroup();
        } else if (restore()) {
            // A value that passed on the way ("28" before "280") is not kept.
            recomputeGroup();
        } else if (n->group == EditGroup::Look) {
            recomputeByKind();
        }
        break;
    }
    case QEvent::FocusOut: {
        // Another window (a box, a minimised designer) takes the focus for a
        // while: the edit is not being left.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing the focus to another window or a popup is not treated as leaving, so no check
        // runs and the snapshot stays.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        // Leaving uses its own check form. Only a rejected value is reported and reverted.
        const CheckOutcome out =
            checkElementValue(n->check, edit->text(), CheckForm::Leave, limits, langue);
        if (out.accepted) {
            write();
        } else {
            if (out.report == CheckReport::NotANumber) {
                // The red background stays until the edit next gets the focus, when the FocusIn
                // branch clears its style sheet.
                edit->setStyleSheet(QStringLiteral("background: #ffd0d0"));
                notices::information(Lgn(0), notANumberMessage(langue), this);
            } else {
                notices::information(Lgn(0), out.rangeSentence, this);
            }
            if (restore())
                recomputeGroup();
            // The edit shows the value in force, and gets the focus back
            // once the focus change is over.
            edit->setText(QString::number(model().number(IdBddPosition, n->fields.first())));
            QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
        }
        // Look edits clear all four card and cells info labels, since either pair may have been
        // used; other groups clear only their own pair.
        if (n->group == EditGroup::Look) {
            for (QLabel *l : {LblInfCarteA, LblInfCarteB, LblInfCasesA, LblInfCasesB})
                l->clear();
        } else {
            infoA->clear();
            infoB->clear();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Asks before centring. centredLeftMargin returns nothing when the card cannot be centred.
// Otherwise the margin goes to the B field for direction "2", or to the card field otherwise. The
// matching edit's text is set directly, which does not pass through eventFilter, so the recompute
// is called here.
void TAncestorFrame1::CentrageCarte()
{
    if (notices::box(Lgn(0),
                     frEn(QStringLiteral("Voulez-vous centrer la carte horizontalement ?"),
                          QStringLiteral("Do you want to center the card horizontally?")),
                     NoticeIcon::Question, Yes | No, NoButton, this)
        != Yes)
        return;
    const std::optional<int> left =
        centredLeftMargin(model(), IdBddPosition, limits, TYPE_JEU_BN_LT);
    if (!left) {
        notices::information(Lgn(0), QStringLiteral("Centrage impossible - Ln 418..."), this);
        return;
    }
    if (slotText(SensCartCase1CaseCart2) == QLatin1String("2")) {
        model().setNumber(IdBddPosition, CarteLeftDmrB, *left);
        EdtCasesMargeGch->setText(QString::number(*left));
        if (ControleCalculMajArrImpressB(model(), IdBddPosition, limits, TYPE_JEU_BN_LT))
            m_host.EnvoiInfosImpression();
    } else {
        model().setNumber(IdBddPosition, CarteLeftDmr, *left);
        EdtGauche->setText(QString::number(*left));
        if (ControleCalculMajArrImpressA(model(), IdBddPosition, limits, TYPE_JEU_BN_LT))
            m_host.EnvoiInfosImpression();
    }
}

// styleSourceSlot reports through refusal why no earlier card can lend its style; any refusal is
// shown and nothing is copied. Both No and Cancel abort. The copy maps each font to a listed
// family so the font lists can display it. The controls are then refilled and the card recomputed.
void TAncestorFrame1::RepriseCartePreced()
{
    TakeOverRefusal refusal = TakeOverRefusal::None;
    const int from = styleSourceSlot(model(), IdBddPosition, &refusal);
    if (refusal != TakeOverRefusal::None) {
        notices::information(Lgn(0), takeOverRefusalText(refusal), this);
        return;
    }
    if (notices::box(m_takeOverTitle, m_takeOverQuestion, NoticeIcon::Question, Yes | No | Cancel,
                     NoButton, this)
        != Yes)
        return;
    const QStringList families = installedFontFamilies()->stringList();
    copyCardStyle(model(), from, IdBddPosition,
                  [&](const QString &font) { return shownFontFamily(font, families); });
    showCard();
    recomputeByKind();
}

// Rebuilds the picture list with its signals blocked. When libraryPictureNames returns nothing,
// the Lgn(329) text is added as an item and the method returns; otherwise the list is cleared and
// filled with the names.
void TAncestorFrame1::CreationListeImgCbx()
{
    const QSignalBlocker block(CbxChoixImage);
    const std::optional<QStringList> names = libraryPictureNames(pictureLibraryFolder());
    if (!names) {
        CbxChoixImage->addItem(Lgn(329));
        return;
    }
    CbxChoixImage->clear();
    CbxChoixImage->addItems(*names);
}

void TAncestorFrame1::openPictureLibrary()
{
    {
        TFrmChxImage library(window());
        runModal()(library);
    }
    CreationListeImgCbx();
    showCard();
}

// Opens the help dialog on the given tab: 1 from the card-first page's button, 2 from the
// cells-first page's button.
void TAncestorFrame1::openHelp(int tab)
{
    TFrmAidePerson help(window());
    help.tabs->setCurrentIndex(tab);
    runModal()(help);
}
