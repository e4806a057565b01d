/*
 * A modal window with three stacked pages for the raffles of the data folder: the raffle page
 * creates, chooses and deletes them; the model page edits the ticket texts with a live preview and
 * saves them; and the printing page lists tickets by state, reprints a selection or takes a new
 * batch by quantity. Choosing a raffle goes through ModifVerTxt, which reads its model file into
 * the thirteen edits and switches to the model page. Saving turns the edits back into a model
 * through modelFromFields. Printing always marks the tickets printed in the series file first, and
 * only builds the print plan and shows the print window when every mark succeeded. Passage,
 * m_shown, m_closeConfirmed and m_quantityRefused are the window state that those steps share.
 */
#include "sales/raffle_window.h"

#include "games/quantity_field.h"
#include "games/series_selection_view.h"
#include "platform/notices.h"
#include "printing/preview_pane.h"
#include "printing/print_window.h"
#include "sales/raffle.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"
#include "shell/message_dialog.h"
#include "shell/pick_only_combo.h"
#include "shell/program_minimise.h"
#include "shell/texts.h"
#include "shell/window_placement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace frm_tbl {

QLabel *panelTitle(QWidget *parent)
{
    // The caption is left empty here; MajCaption sets it.
    auto *label = new QLabel(parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumHeight(36);
    return label;
}

QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    // Enter in a field never presses a button.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    // Callers pass the widths of the record fields, so a field can't hold more text than its
    // record keeps.
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

// A key that types a character (not a movement, a deletion or a shortcut).
bool typesCharacter(const QKeyEvent *event)
{
    const QString text = event->text();
    // Only the first character is checked; Ctrl or Alt with a key counts as a shortcut, and keys
    // with no text, such as arrows, are not typing.
    return !text.isEmpty() && text.at(0).isPrint()
           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

QString selectFirstText()
{
    return frEn(QStringLiteral("Merci de sélectionner ou créer une série avant de faire ce "
                               "choix.\rVous pouvez utiliser la liste déroulante (à gauche du "
                               "bouton Modifier) pour choisir une série."),
                QStringLiteral("Please select or create a series before making this choice.\rYou "
                               "can use the drop-down list (to the left of the Edit button) to "
                               "choose a series."));
}

QString seriesMissingText()
{
    // "\r" separates the lines of a notice, as in the other texts of this file.
    return Lgn(313) + QLatin1Char('\r') + Lgn(312);
}

// A raffle whose series is gone has no tickets to print or sell: it is
// said so, and deleting it frees its name.
QString halfRaffleText(const QStringList &names)
{
    // Each raffle name goes on a line of its own inside the message.
    return frEn(QStringLiteral("Les billets de ces tombolas sont absents (leur création a été "
                               "interrompue) :\r%1\rSupprimez-les avec « Supprimer », puis "
                               "créez-les de nouveau."),
                QStringLiteral("The tickets of these raffles are missing (their creation was "
                               "interrupted):\r%1\rDelete them with \"Delete\", then create "
                               "them again."))
        .arg(names.join(QLatin1Char('\r')));
}

QString markFailureText(const raffle::MarkResult &m, int asked)
{
    // The `arg` calls fill %1, %2 and %3 in turn. With 3 of 5 tickets marked, the message reads "3
    // sur 5" or "3 of 5", followed by the error.
    return frEn(QStringLiteral("Les billets n'ont pas pu être tous marqués imprimés : %1 sur %2 "
                               "l'ont été. Rien n'a été imprimé ; les billets marqués se "
                               "réimpriment depuis la liste « NON ».\r%3"),
                QStringLiteral("Not every ticket could be marked printed: %1 of %2 were. Nothing "
                               "was printed; the marked tickets can be printed again from the "
                               "\"NO\" list.\r%3"))
        .arg(m.marked.size())
        .arg(asked)
        .arg(m.error);
}

} // namespace frm_tbl

TFrmTbl::TFrmTbl(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTbl"));
    setModal(true);
    resize(1000, 720);
    // The pages in a scroll area: a screen too small for the model page
    // scrolls to the rest of it.
    auto *body = new QWidget(this);
    // The pages are built before they are added, because the build methods create sTabSheet1 to
    // sTabSheet3.
    PageControl = new QStackedWidget(body);
    buildRafflePage();
    buildModelPage();
    buildPrintingPage();
    PageControl->addWidget(sTabSheet1);
    PageControl->addWidget(sTabSheet2);
    PageControl->addWidget(sTabSheet3);
    // The window opens on the raffle page; the others are reached only through a chosen raffle.
    PageControl->setCurrentWidget(sTabSheet2);
    auto *layout = new QVBoxLayout(body);
    layout->addWidget(PageControl);
    new WindowScrollArea(body, this);

    // The print window is shown through this member; the default shows it modal and waits.
    showPrintWindow = [](TMainForm &form) { form.ShowModal(); };
    // Must run after every page is built, because it sets the captions of widgets on all three
    // pages.
    MajCaption();
    new ProgramMinimiser(this);
}

TFrmTbl::~TFrmTbl() = default;

void TFrmTbl::buildRafflePage()
{
    using namespace frm_tbl;
    sTabSheet2 = new QWidget;
    sTabSheet2->setObjectName(QStringLiteral("sTabSheet2"));
    sPanel3 = panelTitle(sTabSheet2);

    GroupBoxCreation = new QGroupBox(sTabSheet2);
    // Raffle names are at most 30 characters as typed; `createRaffle` gets the text untrimmed.
    Edit13 = edit(GroupBoxCreation, "Edit13", 30);
    Button2 = button(GroupBoxCreation, "Button2");
    auto *create = new QHBoxLayout(GroupBoxCreation);
    create->addWidget(Edit13, 1);
    create->addWidget(Button2);

    GroupBoxChoice = new QGroupBox(sTabSheet2);
    ComboBox1 = new QComboBox(GroupBoxChoice);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(320);
    ignoreTypedKeys(ComboBox1);
    sButton2 = button(GroupBoxChoice, "sButton2");
    sButton3 = button(GroupBoxChoice, "sButton3");
    sButton4 = button(GroupBoxChoice, "sButton4");
    auto *choice = new QHBoxLayout(GroupBoxChoice);
    choice->addWidget(ComboBox1, 1);
    choice->addWidget(sButton2);
    choice->addWidget(sButton3);
    choice->addWidget(sButton4);

    auto *page = new QVBoxLayout(sTabSheet2);
    page->addWidget(sPanel3);
    page->addWidget(GroupBoxCreation);
    page->addWidget(GroupBoxChoice);
    page->addStretch();

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // `activated` fires only on a choice made by the user, so the index changes made by
    // CreationListeTombola don't call ComboBox1Change.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(sButton2, &QPushButton::clicked, this, [this] { sButton2Click(); });
    connect(sButton3, &QPushButton::clicked, this, [this] { sButton3Click(); });
    connect(sButton4, &QPushButton::clicked, this, [this] { sButton4Click(); });
    // Enter in the name creates the raffle, as a name field is expected to.
    connect(Edit13, &QLineEdit::returnPressed, this, [this] { Button2Click(); });
}

void TFrmTbl::buildModelPage()
{
    using namespace frm_tbl;
    sTabSheet1 = new QWidget;
    sTabSheet1->setObjectName(QStringLiteral("sTabSheet1"));
    sPanel1 = panelTitle(sTabSheet1);

    GroupBoxPreview = new QGroupBox(sTabSheet1);
    PrintPreview1 = new PreviewPane(GroupBoxPreview);
    PrintPreview1->setObjectName(QStringLiteral("PrintPreview1"));
    PrintPreview1->setThumbnailsVisible(false);
    PrintPreview1->setPageTabsVisible(false);
    // The pane shows m_preview, which LctApercuTbl repaints from the edits.
    PrintPreview1->setDocument(&m_preview);
    PrintPreview1->setZoomState(ZoomState::WholePage);
    PrintPreview1->setMinimumHeight(300);
    auto *preview = new QVBoxLayout(GroupBoxPreview);
    preview->addWidget(PrintPreview1);

    // The limits are the widths the model record keeps, so that a loaded
    // text is never cut by its field and saved shorter.
    using M = TTombolaModele;
    GroupBoxFields = new QGroupBox(sTabSheet1);
    Edit2 = edit(GroupBoxFields, "Edit2", M::width(M::TxtOrganisateur));
    Edit3 = edit(GroupBoxFields, "Edit3", M::width(M::TxtEvenement));
    Edit4 = edit(GroupBoxFields, "Edit4", M::width(M::TxtLgn1));
    Edit5 = edit(GroupBoxFields, "Edit5", M::width(M::TxtLgn2));
    Edit6 = edit(GroupBoxFields, "Edit6", M::width(M::TxtLgn3));
    Edit7 = edit(GroupBoxFields, "Edit7", M::width(M::TxtLgn4));
    Edit77 = edit(GroupBoxFields, "Edit77", M::width(M::TxtLgn5));
    Edit8 = edit(GroupBoxFields, "Edit8", M::width(M::TxtLgn6));
    Edit9 = edit(GroupBoxFields, "Edit9", M::width(M::TxtLgn7));
    Edit10 = edit(GroupBoxFields, "Edit10", M::width(M::CpnOrganisateur));
    Edit11 = edit(GroupBoxFields, "Edit11", M::width(M::CpnLieu));
    Edit12 = edit(GroupBoxFields, "Edit12", M::width(M::CpnDate));
    Edit15 = edit(GroupBoxFields, "Edit15", M::width(M::CpnLgn));
    // Edit15 still holds CpnLgn: loadModel fills it and modelFromFields saves it, so a model read
    // and saved keeps that text.
    Edit15->setVisible(false); // saved and loaded, never printed
    LabelL1 = new QLabel(GroupBoxFields);
    LabelL2 = new QLabel(GroupBoxFields);
    LabelL3 = new QLabel(GroupBoxFields);
    LabelL4 = new QLabel(GroupBoxFields);
    LabelL5 = new QLabel(GroupBoxFields);

    auto *fields = new QGridLayout(GroupBoxFields);
    fields->addWidget(Edit2, 0, 1, 1, 3);
    fields->addWidget(Edit3, 1, 1, 1, 3);
    const std::pair<QLabel *, QLineEdit *> lines[] = {
        {LabelL1, Edit4}, {LabelL2, Edit5}, {LabelL3, Edit6}, {LabelL4, Edit7}, {LabelL5, Edit77}};
    int row = 2;
    for (auto [label, line] : lines) {
        label->setBuddy(line);
        fields->addWidget(label, row, 0);
        fields->addWidget(line, row++, 1, 1, 3);
    }
    fields->addWidget(Edit8, row++, 1, 1, 3);
    fields->addWidget(Edit9, row++, 1, 1, 3);
    fields->addWidget(Edit10, row, 1);
    fields->addWidget(Edit11, row, 2);
    fields->addWidget(Edit12, row++, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 1);
    fields->setColumnStretch(3, 1);

    sButton7 = button(sTabSheet1, "sButton7");
    sButton1 = button(sTabSheet1, "sButton1");
    sButton6 = button(sTabSheet1, "sButton6");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sButton7);
    buttons->addStretch();
    buttons->addWidget(sButton1);
    buttons->addWidget(sButton6);

    auto *page = new QVBoxLayout(sTabSheet1);
    page->addWidget(sPanel1);
    page->addWidget(GroupBoxPreview, 1);
    page->addWidget(GroupBoxFields);
    page->addLayout(buttons);

    // Typing in the fields the ticket prints redraws the preview.
    for (QLineEdit *e :
         {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12})
        e->installEventFilter(this);
    // All three buttons act on the raffle chosen in ComboBox1, which stays the current one while
    // the model page is open.
    connect(sButton7, &QPushButton::clicked, this, [this] { sButton7Click(); });
    connect(sButton1, &QPushButton::clicked, this, [this] { sButton1Click(); });
    connect(sButton6, &QPushButton::clicked, this, [this] { sButton6Click(); });
}

void TFrmTbl::buildPrintingPage()
{
    using namespace frm_tbl;
    sTabSheet3 = new QWidget;
    sTabSheet3->setObjectName(QStringLiteral("sTabSheet3"));
    sPanel6 = panelTitle(sTabSheet3);

    GroupBoxSelection = new QGroupBox(sTabSheet3);
    LabelFrom = new QLabel(GroupBoxSelection);
    LabelTo = new QLabel(GroupBoxSelection);
    LabelSeries = new QLabel(GroupBoxSelection);
    // Ticket numbers have five digits, hence the limit of 5 on both bounds.
    Edit111 = edit(GroupBoxSelection, "Edit111", 5);
    Edit222 = edit(GroupBoxSelection, "Edit222", 5);
    Edit1111 = edit(GroupBoxSelection, "Edit1111", 120);
    Edit111->setMaximumWidth(90);
    Edit222->setMaximumWidth(90);
    LabelFrom->setBuddy(Edit111);
    LabelTo->setBuddy(Edit222);
    LabelSeries->setBuddy(Edit1111);
    auto *selection = new QGridLayout(GroupBoxSelection);
    selection->addWidget(LabelFrom, 0, 0);
    selection->addWidget(Edit111, 0, 1);
    selection->addWidget(LabelTo, 0, 2);
    selection->addWidget(Edit222, 0, 3);
    selection->setColumnStretch(4, 1);
    selection->addWidget(LabelSeries, 1, 0);
    selection->addWidget(Edit1111, 1, 1, 1, 4);

    GroupBoxList = new QGroupBox(sTabSheet3);
    sListBox1 = new QListView(GroupBoxList);
    sListBox1->setObjectName(QStringLiteral("sListBox1"));
    // Several tickets, not always next to each other, can be picked for one reprint.
    sListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sListBox1->setUniformItemSizes(true);
    m_tickets = new QStringListModel(this);
    sListBox1->setModel(m_tickets);
    auto *list = new QVBoxLayout(GroupBoxList);
    list->addWidget(sListBox1);

    GroupBoxShown = new QGroupBox(sTabSheet3);
    RadioButton1 = new QRadioButton(GroupBoxShown);
    RadioButton2 = new QRadioButton(GroupBoxShown);
    // The list starts on the not-printed tickets, matching what showPrintingPage loads.
    RadioButton1->setChecked(true);
    LabelReprint = new QLabel(GroupBoxShown);
    LabelReprint->setWordWrap(true);
    auto *shown = new QVBoxLayout(GroupBoxShown);
    auto *radios = new QHBoxLayout;
    radios->addWidget(RadioButton1);
    radios->addWidget(RadioButton2);
    radios->addStretch();
    shown->addLayout(radios);
    shown->addWidget(LabelReprint);
    sButton5 = button(sTabSheet3, "sButton5");

    GroupBoxNew = new QGroupBox(sTabSheet3);
    LabelQuantity = new QLabel(GroupBoxNew);
    // Four characters means a quantity of at most 9999 when only digits are typed.
    Edit14 = edit(GroupBoxNew, "Edit14", 4);
    Edit14->setMaximumWidth(90);
    LabelQuantity->setBuddy(Edit14);
    Button3 = button(GroupBoxNew, "Button3");
    auto *fresh = new QHBoxLayout(GroupBoxNew);
    fresh->addWidget(LabelQuantity);
    fresh->addWidget(Edit14);
    fresh->addWidget(Button3);
    fresh->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(GroupBoxSelection);
    right->addWidget(GroupBoxShown);
    auto *reprint = new QHBoxLayout;
    reprint->addStretch();
    reprint->addWidget(sButton5);
    right->addLayout(reprint);
    right->addStretch();
    right->addWidget(GroupBoxNew);
    auto *body = new QHBoxLayout;
    GroupBoxList->setMaximumWidth(320);
    body->addWidget(GroupBoxList, 1);
    body->addLayout(right, 2);
    auto *page = new QVBoxLayout(sTabSheet3);
    page->addWidget(sPanel6);
    page->addLayout(body, 1);

    // Each bound and the series text re-apply the selection in the ticket list as they change,
    // both when edited and on each key release caught by eventFilter.
    for (QLineEdit *e : {Edit111, Edit222, Edit1111}) {
        series::installVerNum(e);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this] { VerActSL(); });
    }
    Edit14->installEventFilter(this);
    // Typing again takes away the red of a quantity that was just refused.
    connect(Edit14, &QLineEdit::textEdited, this, [this] { setQuantityRefused(false); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
    connect(sButton5, &QPushButton::clicked, this, [this] { sButton5Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TFrmTbl::MajCaption()
{
    setWindowTitle(frEn(QStringLiteral("Tombola"), QStringLiteral("Raffle")));
    // Pages are not windows, so they get their caption through their window title; the other
    // widgets get theirs directly.
    const auto name = [](QWidget *w) {
        return [w](const QString &text) { w->setWindowTitle(text); };
    };
    CaptionRoutine()
        .add(814, name(sTabSheet1))
        .add(815, GroupBoxPreview)
        .add(816, GroupBoxFields)
        .add(817, LabelL1)
        .add(818, LabelL2)
        .add(819, LabelL3)
        .add(820, LabelL5)
        .add(821, LabelL4)
        .add(822, sButton7)
        .add(823, sButton1)
        .add(824, sButton6)
        .add(825, sPanel1)
        .add(827, name(sTabSheet2))
        .add(828, GroupBoxCreation)
        .add(829, Button2)
        .add(830, GroupBoxChoice)
        .add(831, sButton2)
        .add(832, sButton3)
        .add(833, sButton4)
        .add(834, sPanel3)
        .add(835, name(sTabSheet3))
        .add(836, sPanel6)
        .add(837, GroupBoxSelection)
        .add(838, LabelFrom)
        .add(839, LabelTo)
        .add(840, LabelSeries)
        .add(841, GroupBoxList)
        .add(842, GroupBoxShown)
        .add(843, RadioButton2)
        .add(844, RadioButton1)
        .add(845, LabelReprint)
        .add(846, GroupBoxNew)
        .add(847, LabelQuantity)
        .add(848, Button3)
        .add(850, sButton5)
        .apply();
}

void TFrmTbl::setActivePage(QWidget *page)
{
    PageControl->setCurrentWidget(page);
}

QWidget *TFrmTbl::activePage() const
{
    return PageControl->currentWidget();
}

// --- Opening -----------------------------------------------------------------

void TFrmTbl::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per opening: a box closing or the program coming back from
    // minimised must not reset the window.
    if (m_shown)
        return;
    // Set before FormShow, so that a box FormShow opens and closes can't run it a second time.
    m_shown = true;
    FormShow();
    // Fitted after FormShow, once the list and captions have their final content.
    fitWindowToScreen(this);
}

void TFrmTbl::FormShow()
{
    MajCaption();
    Passage = false;
    Edit13->clear();
    // Blank series left by interrupted creations are removed before the list is filled and
    // checked.
    raffle::removeLeftOverSeries();
    CreationListeTombola();
    QStringList half;
    // Each listed raffle whose series is gone is gathered, so a single notice names all of them.
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (raffle::seriesMissing(ComboBox1->itemText(i)))
            half.append(ComboBox1->itemText(i));
    if (!half.isEmpty())
        notices::information(Lgn(302), frm_tbl::halfRaffleText(half), this);
    // Focus goes to the name field only when the window opens on the raffle page.
    if (activePage() == sTabSheet2)
        Edit13->setFocus();
}

void TFrmTbl::CreationListeTombola()
{
    const std::optional<QStringList> raffles = raffle::listRaffles();
    // Each refill starts from an empty list: the placeholder stands once.
    ComboBox1->clear();
    // A missing model folder leaves a single placeholder entry, which has no model file behind it.
    if (!raffles) {
        ComboBox1->addItem(
            frEn(QStringLiteral("Créez un répertoire ..."), QStringLiteral("Create directory...")));
    } else {
        ComboBox1->addItems(*raffles);
    }
    // -1 when the folder holds no raffles, so chosenRaffle() gives an empty name and the buttons
    // ask for a choice.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

void TFrmTbl::ComboBox1Change()
{
    const QString path = raffle::modelPath(chosenRaffle());
    // An entry with no model file, such as the placeholder, or a raffle deleted meanwhile, sends
    // the choice back to the first entry.
    if (ComboBox1->count() > 0 && (path.isEmpty() || !QFileInfo(path).isFile()))
        ComboBox1->setCurrentIndex(0);
}

QString TFrmTbl::chosenRaffle() const
{
    // A name in the combo is used as the file name, trimmed of spaces.
    return ComboBox1->currentText().trimmed();
}

// --- Creation ------------------------------------------------------------------

void TFrmTbl::Button2Click()
{
    using S = raffle::CreateStatus;
    const raffle::CreateResult r = raffle::createRaffle(Edit13->text(), languageCode());
    // Every case except Created returns without clearing Edit13, so a refused name can be
    // corrected in place.
    switch (r.status) {
    case S::NameInUse:
        notices::shortNotice(
            frEn(QStringLiteral("Ce nom de fichier est déjà utilisé. Merci d'en choisir un autre."),
                 QStringLiteral("This file name is already in use. Please choose another one.")),
            this);
        return;
    case S::EmptyName:
        notices::information(frEn(QStringLiteral("Information incomplète"),
                                  QStringLiteral("Incomplete information")),
                             frEn(QStringLiteral("Donner un nom au fichier de base de données"),
                                  QStringLiteral("Name the database file")),
                             this);
        Edit13->setFocus();
        return;
    case S::ModelFolderMissing:
        notices::information(frEn(QStringLiteral("Remarque"), QStringLiteral("Note")),
                             frEn(QStringLiteral("problème de dossier absent\rremettre le "
                                                 "programme dans son dossier d'origine"),
                                  QStringLiteral("missing folder problem\rreturn the program to "
                                                 "its original folder")),
                             this);
        return;
    case S::ModelExists:
        notices::information(frEn(QStringLiteral("Remarque"), QStringLiteral("Remark")),
                             frEn(QStringLiteral("Problème de fichier absent\rremarque"),
                                  QStringLiteral("File missing problem\rremark")),
                             this);
        return;
    case S::WriteFailed:
        notices::error(Lgn(0), r.error, this);
        // The list is read again so that it shows the folder as the failed creation left it.
        CreationListeTombola();
        return;
    case S::Created:
        break;
    }
    // The list is refilled before the new raffle is looked up, or findText would miss it.
    CreationListeTombola();
    // The new raffle is the one worded next, wherever it stands in the list.
    ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findText(r.fileName)));
    // Opens the new raffle's default texts on the model page and draws them.
    if (ModifVerTxt())
        LctApercuTbl();
    Edit13->clear();
}

// --- Opening a raffle ------------------------------------------------------------

void TFrmTbl::loadModel(const TTombolaModele &model)
{
    // The edits and kWordedFields are two lists of thirteen in the same order: edit i shows field
    // i, so Edit15 holds CpnLgn. Reordering one without the other swaps texts between fields.
    const QList<QLineEdit *> edits = modelEdits();
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(model.text(TTombolaModele::kWordedFields[std::size_t(i)]));
}

QList<QLineEdit *> TFrmTbl::modelEdits() const
{
    // The same order as TTombolaModele::kWordedFields; loadModel and modelFromFields rely on it.
    return {Edit2, Edit3, Edit4,  Edit5,  Edit6,  Edit7, Edit77,
            Edit8, Edit9, Edit10, Edit11, Edit12, Edit15};
}

TTombolaModele TFrmTbl::modelFromFields() const
{
    // Starts from a blank model, so the constant texts and Flag come from the constructor and not
    // from the file that was read.
    TTombolaModele model;
    const QList<QLineEdit *> edits = modelEdits();
    for (int i = 0; i < edits.size(); ++i)
        model.setText(TTombolaModele::kWordedFields[std::size_t(i)], edits[i]->text());
    return model;
}

RaffleTicketTexts TFrmTbl::ticketTexts() const
{
    // The preview and the print both use these texts, taken from the edits as they stand, saved or
    // not.
    return raffle::ticketTexts(modelFromFields());
}

bool TFrmTbl::ModifVerTxt()
{
    // Checked before the model, so a half-made raffle gets the notice naming it instead of an
    // editor.
    if (raffle::seriesMissing(chosenRaffle())) {
        notices::information(Lgn(302), frm_tbl::halfRaffleText({chosenRaffle()}), this);
        return false;
    }
    const raffle::ModelRead read = raffle::readModel(chosenRaffle());
    if (read.status == raffle::ModelStatus::Missing) {
        notices::information(frEn(QStringLiteral("remarque"), QStringLiteral("remark")),
                             frEn(QStringLiteral("Le fichier n'existe pas ou est absent.\rVérifier "
                                                 "votre sélection."),
                                  QStringLiteral("The file does not exist or is missing.\rCheck "
                                                 "your selection.")),
                             this);
        return false;
    }
    if (read.status == raffle::ModelStatus::Unreadable) {
        notices::error(Lgn(0), read.error, this);
        return false;
    }
    // Reached only with a readable model; on each failure the page and the fields stay as they
    // were.
    loadModel(read.model);
    setActivePage(sTabSheet1);
    // A freshly loaded model has nothing unsaved yet, but closing from the model page still asks
    // until it is saved.
    Passage = false;
    Edit2->setFocus();
    return true;
}

void TFrmTbl::sButton2Click()
{
    // The name is empty when the list is empty or its entry is blank after trimming.
    if (chosenRaffle().isEmpty()) {
        notices::shortNotice(frm_tbl::selectFirstText(), this);
        return;
    }
    if (ModifVerTxt())
        LctApercuTbl();
}

void TFrmTbl::sButton4Click()
{
    if (chosenRaffle().isEmpty()) {
        notices::shortNotice(frm_tbl::selectFirstText(), this);
        return;
    }
    if (ModifVerTxt())
        showPrintingPage();
}

void TFrmTbl::showPrintingPage()
{
    setActivePage(sTabSheet3);
    // The not-printed list is the one shown each time the printing page is reached.
    RadioButton1->setChecked(true);
    ChargtQZV(QLatin1String(ticketstate::NotPrinted));
    Edit14->setFocus();
}

// --- Deletion ----------------------------------------------------------------------

void TFrmTbl::sButton3Click()
{
    KeyboardBack back(ComboBox1);
    const QString title =
        frEn(QStringLiteral("Pas de fichier en selection"), QStringLiteral("No file in selection"));
    const QString name = chosenRaffle();
    if (name.isEmpty()) {
        notices::information(title,
                             frEn(QStringLiteral("Problème de selection de fichier\rMerci de "
                                                 "choisir un élement à supprimer"),
                                  QStringLiteral("Problem selecting file\rPlease choose an item "
                                                 "to delete")),
                             this);
        return;
    }
    const QString model = raffle::modelPath(name);
    const QString series = raffle::seriesPath(name);
    // Deleting goes ahead when either file exists, so a raffle that lost its series can still be
    // removed.
    if (!QFileInfo(model).isFile() && !QFileInfo(series).isFile()) {
        notices::information(
            title,
            frEn(QStringLiteral("Absence de fichier\rMerci de choisir un élement à supprimer"),
                 QStringLiteral("No file\rPlease choose an item to delete")),
            this);
        return;
    }
    const int answer = MessageDlgTraduit(
        frEn(QStringLiteral("Supprimer la série"), QStringLiteral("Delete series")),
        frEn(QStringLiteral("Voulez-vous supprimer la série en sélection ?"),
             QStringLiteral("Do you want to delete the selected series?")),
        mtCustom, buttonSet({mbYes, mbNo}), 0);
    if (answer != mrYes)
        return;
    // The list is read again after every deletion, including a partial one, so a removed model no
    // longer appears.
    const raffle::DeleteResult r = raffle::deleteRaffle(name);
    if (!r.notTrashed.isEmpty()) {
        QStringList shown;
        for (const QString &p : r.notTrashed)
            shown.append(QDir::toNativeSeparators(p));
        notices::error(Lgn(0),
                       frEn(QStringLiteral("Ces fichiers n'ont pas pu être mis à la corbeille :"),
                            QStringLiteral("These files could not be moved to the trash:"))
                           + QLatin1Char('\r') + shown.join(QLatin1Char('\r')),
                       this);
    }
    CreationListeTombola();
}

// --- Model page ----------------------------------------------------------------------

void TFrmTbl::LctApercuTbl()
{
    // Redrawn from the edits, not the file, so unsaved typing shows at once.
    paintRaffleTicketPreview(m_preview, ticketTexts());
}

void TFrmTbl::sButton7Click()
{
    KeyboardBack back(Edit2); // the ticket is typed again from its first line
    const int answer = MessageDlgTraduit(
        frEn(QStringLiteral("Remise à zéro des informations saisies ..."),
             QStringLiteral("Resetting the information entered...")),
        frEn(QStringLiteral("Voulez-vous effacer toutes les informations saisies ?"),
             QStringLiteral("Do you want to erase all the information entered?")),
        mtCustom, buttonSet({mbYes, mbNo}), 0);
    if (answer != mrYes)
        return;
    // All thirteen edits are cleared, the hidden Edit15 too.
    for (QLineEdit *e : modelEdits())
        e->clear();
    LctApercuTbl();
}

bool TFrmTbl::MajBdd()
{
    QString why;
    // Unreadable stands here for a model that could not be written, and `why` gives the reason.
    switch (raffle::saveModel(chosenRaffle(), modelFromFields(), &why)) {
    case raffle::ModelStatus::Ok:
        return true;
    case raffle::ModelStatus::Missing:
        notices::information(frEn(QStringLiteral("remarque"), QStringLiteral("remark")),
                             frEn(QStringLiteral("dossier tbl Absent\rrelancer le programme"),
                                  QStringLiteral("tbl folder missing\rrestart the program")),
                             this);
        return false;
    case raffle::ModelStatus::Unreadable:
        notices::error(Lgn(0),
                       frEn(QStringLiteral("Le modèle n'a pas pu être enregistré."),
                            QStringLiteral("The model could not be saved."))
                           + QLatin1Char('\r') + why,
                       this);
        return false;
    }
    // Reached only for a status value outside the three handled.
    return false;
}

void TFrmTbl::sButton1Click()
{
    // What was typed is never lost: the window stays open when the save fails.
    if (!MajBdd())
        return;
    // Set before accept(), so FormCloseQuery lets the window close without asking.
    Passage = true;
    accept();
}

void TFrmTbl::sButton6Click()
{
    if (!MajBdd())
        return;
    // The model is read back from the file just saved before the printing page opens, so the page
    // uses what is on disk.
    if (ModifVerTxt())
        showPrintingPage();
}

bool TFrmTbl::FormCloseQuery()
{
    // Only the model page can hold unsaved typing; the other pages, or a model just saved, close
    // without a question.
    if (activePage() != sTabSheet1 || Passage)
        return true;
    const int answer = MessageDlgTraduit(
        frEn(QStringLiteral("Fermeture écran de création."),
             QStringLiteral("Closing authoring screen.")),
        frEn(QStringLiteral("Pour 'Enregistrer et Quitter' , cliquez sur 'Enregistrer et "
                            "Quitter'.\rVoulez-vous quitter sans enregistrer ?"),
             QStringLiteral("For 'Save and Exit' , click 'Save and Exit'.\rDo you want to exit "
                            "without saving?")),
        mtCustom, buttonSet({mbYes, mbNo}), 0);
    return answer == mrYes;
}

void TFrmTbl::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The dialog's own closing goes through reject(): asked once is enough.
    m_closeConfirmed = true;
    QDialog::closeEvent(event);
    // Cleared again, so a later Escape asks as before.
    m_closeConfirmed = false;
}

void TFrmTbl::reject()
{
    // Escape asks as the close box does.
    if (m_closeConfirmed || FormCloseQuery())
        QDialog::reject();
}

// --- Ticket list and selection ------------------------------------------------------

void TFrmTbl::ChargtQZV(const QString &state)
{
    QStringList numbers;
    const QString path = raffle::seriesPath(chosenRaffle());
    // The list ends up empty when the folder or the series file is missing, or when the series
    // can't be read.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QString why;
        if (const auto series = raffle::TicketSeries::read(path, &why))
            numbers = series->tickets(state);
        else
            notices::error(Lgn(0),
                           frEn(QStringLiteral("La série de billets n'a pas pu être lue :"),
                                QStringLiteral("The ticket series could not be read:"))
                               + u'\r' + QDir::toNativeSeparators(path) + u'\r' + why,
                           this);
    }
    m_tickets->setStringList(numbers);
}

QStringList TFrmTbl::listedTickets() const
{
    // The numbers are the five-digit texts from the series, as shown in the list.
    return m_tickets->stringList();
}

void TFrmTbl::RadioButton1Click()
{
    // Either radio button replaces the whole list with the tickets of its state.
    ChargtQZV(QLatin1String(ticketstate::NotPrinted));
}

void TFrmTbl::RadioButton2Click()
{
    ChargtQZV(QLatin1String(ticketstate::Printed));
}

void TFrmTbl::VerActSL()
{
    // The selection is worked out from the two bounds and the series text as they stand.
    series::VerActSL(sListBox1, Edit111->text(), Edit222->text(), Edit1111->text());
}

// --- Printing ------------------------------------------------------------------------

void TFrmTbl::afterEdition()
{
    // Tickets just printed leave the not-printed list, so it is shown again from the file.
    RadioButton1->setChecked(true);
    ChargtQZV(QLatin1String(ticketstate::NotPrinted));
}

void TFrmTbl::sButton5Click()
{
    const QString path = raffle::seriesPath(chosenRaffle());
    // The series is checked before anything else, so a raffle without tickets can't be marked or
    // printed.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        notices::information(Lgn(302), frm_tbl::seriesMissingText(), this);
        return;
    }
    QModelIndexList rows = sListBox1->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        notices::information(Lgn(302), Lgn(314) + QLatin1Char('\r') + Lgn(316), this);
        return;
    }
    // selectedRows() returns rows in no set order, so sorting by row keeps the printed tickets in
    // list order.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList numbers;
    numbers.reserve(rows.size());
    for (const QModelIndex &i : rows)
        numbers.append(i.data().toString());
    // Tickets are marked printed before anything is printed; one failed mark stops printing for
    // the whole selection.
    const raffle::MarkResult marks = raffle::markPrinted(path, numbers);
    if (marks.ok())
        ImpressionTB(numbers);
    else
        notices::error(Lgn(0), frm_tbl::markFailureText(marks, int(numbers.size())), this);
    // The list is reloaded whether or not marking succeeded, so tickets marked before a failure
    // leave it.
    afterEdition();
}

void TFrmTbl::setQuantityRefused(bool refused)
{
    // Nothing changes when the state is already the asked one, so the palette isn't reset on every
    // keystroke.
    if (m_quantityRefused == refused)
        return;
    m_quantityRefused = refused;
    QPalette red;
    red.setColor(QPalette::Base, Qt::red);
    // An empty palette gives the field its window's colours back.
    Edit14->setPalette(refused ? red : QPalette());
}

void TFrmTbl::Button3Click()
{
    const QuantityResult check = checkQuantity(Edit14->text());
    // An empty field and a zero each get their own message, and nothing is read from the file.
    if (check.check == QuantityCheck::Empty || check.check == QuantityCheck::Zero) {
        notices::information(Lgn(302), Lgn(check.check == QuantityCheck::Empty ? 473 : 474), this);
        setQuantityRefused(true);
        Edit14->setFocus();
        return;
    }
    const std::optional<int> quantity = raffle::wholeQuantity(Edit14->text());
    if (!quantity) {
        // Refused before anything is marked: "1,5" tickets can't be printed.
        notices::shortNotice(frEn(QStringLiteral("Nombre incorrect. Merci de le modifier."),
                                  QStringLiteral("Invalid number. Please change it.")),
                             this);
        setQuantityRefused(true);
        Edit14->setFocus();
        return;
    }
    const QString path = raffle::seriesPath(chosenRaffle());
    // With 30 tickets left unprinted and 50 asked, the result is Limit and none are marked; the
    // quantity is refused whole.
    const raffle::NewEdition e = raffle::newEdition(path, *quantity);
    switch (e.status) {
    case raffle::NewEdition::Status::Missing:
        notices::information(Lgn(302), frm_tbl::seriesMissingText(), this);
        break;
    case raffle::NewEdition::Status::Limit:
        notices::shortNotice(raffle::limitMessage(e.limit), this);
        break;
    case raffle::NewEdition::Status::Failed:
        notices::error(Lgn(0), frm_tbl::markFailureText(e.marks, *quantity), this);
        break;
    case raffle::NewEdition::Status::Marked:
        notices::information(Lgn(302), Lgn(471), this);
        // Prints exactly the tickets newEdition marked, in ascending order.
        ImpressionTB(e.marks.marked);
        break;
    }
    // Whatever the outcome, the list is reloaded and the field emptied and uncoloured for the next
    // quantity.
    afterEdition();
    Edit14->clear();
    setQuantityRefused(false);
}

void TFrmTbl::Edit14Exit()
{
    const QString text = Edit14->text().trimmed();
    // Only the decimal form is checked when leaving the field; whether the number is whole is
    // checked in Button3Click.
    if (text.isEmpty() || readDecimal(text))
        return;
    notices::shortNotice(frEn(QStringLiteral("Nombre incorrect. Merci de le modifier."),
                              QStringLiteral("Invalid number. Please change it.")),
                         this);
    Edit14->clear();
}

void TFrmTbl::ImpressionTB(const QStringList &numbers)
{
    const QString path = raffle::seriesPath(chosenRaffle());
    // Checked again here, because the series may have gone since the tickets were marked.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        notices::information(Lgn(302), frm_tbl::seriesMissingText(), this);
        return;
    }
    try {
        // The print window belongs to this call and is destroyed when showPrintWindow returns or
        // throws.
        auto form = std::make_unique<TMainForm>(this);
        FormCreatePlanTbl(form->engine(), numbers, ticketTexts());
        showPrintWindow(*form);
    } catch (const std::exception &e) {
        // A failure to build the plan or to show the window becomes an error notice instead of
        // leaving this method.
        notices::error(Lgn(0), QString::fromLocal8Bit(e.what()), this);
    }
}

// --- Keys ------------------------------------------------------------------------------

bool TFrmTbl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit14) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Return, Enter and Tab all move on to the next field and are swallowed, so the
            // focus-out check runs as the field is left.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                || key->key() == Qt::Key_Tab) {
                focusNextChild();
                return true;
            }
            // Returning true swallows a typed character the quantity field doesn't accept;
            // movement and deletion keys pass through.
            return frm_tbl::typesCharacter(key) && !acceptQuantityKey(key->text().at(0));
        }
        if (event->type() == QEvent::FocusOut) {
            // Leaving the field, not the program's window losing the focus.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Edit14Exit();
        }
        return QDialog::eventFilter(watched, event);
    }
    // A key release in a selection field updates the ticket selection; in any other filtered edit,
    // the eleven printed model fields, it redraws the preview.
    if (event->type() == QEvent::KeyRelease) {
        if (watched == Edit111 || watched == Edit222 || watched == Edit1111)
            VerActSL();
        else if (qobject_cast<QLineEdit *>(watched))
            LctApercuTbl();
    }
    return QDialog::eventFilter(watched, event);
}
