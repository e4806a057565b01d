/*
 * Lets the organiser pick a game file, list its cards in play and withdraw the selected ones.
 * Choosing a game runs ComboBox1Change, which resets the list and fields, checks the file and
 * loads it through ChargtLB into m_lists and m_itg, the strings of the list's model. Cards are
 * selected in the list or through the range and series fields, which VerActSL applies.
 * Button1Click hands the selection to withdrawCards and reloads the list from the file afterwards.
 * m_loading keeps the combo's own changes during filling from loading a game.
 */
#include "draw/withdrawal_window.h"

#include "draw/withdrawal.h"
#include "games/game_header.h"
#include "games/game_listing.h"
#include "games/series_selection_view.h"
#include "platform/notices.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"
#include "shell/message_dialog.h"
#include "shell/pick_only_combo.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Two messages, one per line: linesOf(311, 312) gives message 311, a '\r', then message 312.
QString linesOf(int a, int b)
{
    return Lgn(a) + u'\r' + Lgn(b);
}

} // namespace

TfrmRetir::TfrmRetir(QWidget *parent) : QDialog(parent)
{
    resize(560, 600);
    auto *root = new QVBoxLayout(this);

    m_gameGroup = new QGroupBox(this);
    auto *gameRow = new QHBoxLayout(m_gameGroup);
    ComboBox1 = new QComboBox(m_gameGroup);
    ComboBox1->setMinimumWidth(320);
    ignoreTypedKeys(ComboBox1);
    gameRow->addWidget(ComboBox1, 1);
    LblTp = new QLabel(m_gameGroup);
    // Hidden from the start, although ComboBox1Change still sets its text.
    LblTp->hide();
    gameRow->addWidget(LblTp);
    root->addWidget(m_gameGroup);

    GroupCartes = new QGroupBox(this);
    auto *cards = new QVBoxLayout(GroupCartes);
    gbl = new QLabel(GroupCartes);
    cards->addWidget(gbl);
    // A model over the numbers: the view draws only the rows in sight, so
    // ten thousand cards in play load and scroll at once.
    ListBox1 = new QListView(GroupCartes);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setUniformItemSizes(true);
    m_model = new QStringListModel(this);
    ListBox1->setModel(m_model);
    cards->addWidget(ListBox1, 1);
    Button1 = new QPushButton(GroupCartes);
    cards->addWidget(Button1);
    root->addWidget(GroupCartes, 1);

    GroupPlage = new QGroupBox(this);
    auto *fields = new QGridLayout(GroupPlage);
    LblDu = new QLabel(GroupPlage);
    LblAu = new QLabel(GroupPlage);
    LblSerie = new QLabel(GroupPlage);
    Edit1 = new QLineEdit(GroupPlage);
    Edit2 = new QLineEdit(GroupPlage);
    Edit11 = new QLineEdit(GroupPlage);
    Edit1->setMaxLength(10);
    Edit2->setMaxLength(10);
    Edit11->setMaxLength(5000);
    Button4 = new QPushButton(GroupPlage);
    fields->addWidget(LblDu, 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(LblAu, 0, 2);
    fields->addWidget(Edit2, 0, 3);
    fields->addWidget(LblSerie, 1, 0);
    fields->addWidget(Edit11, 1, 1, 1, 3);
    fields->addWidget(Button4, 0, 4, 2, 1);
    root->addWidget(GroupPlage);

    // Each change in any of the fields reapplies the range and series to the list's selection.
    for (QLineEdit *e : {Edit1, Edit2, Edit11}) {
        series::installVerNum(e);
        connect(e, &QLineEdit::textChanged, this, [this] { VerActSL(); });
    }
    // The count follows the view, whether the organiser selects by hand or VerActSL does.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { showSelectionCount(int(ListBox1->selectionModel()->selectedRows().size())); });
    // Index changes made while the combo is filled or reset are not a choice; FormShow calls
    // ComboBox1Change itself once filling is done.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            ComboBox1Change();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    // Enter in the fields moves on; it never withdraws cards by accident.
    for (QPushButton *b : {Button1, Button4}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void TfrmRetir::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only; later shows keep the chosen game and its list.
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TfrmRetir::MajCaption()
{
    setWindowTitle(Lgn(189));
    m_gameGroup->setTitle(Lgn(190));
    GroupCartes->setTitle(Lgn(191));
    gbl->setText(Lgn(192));
    GroupPlage->setTitle(Lgn(193));
    LblDu->setText(Lgn(194));
    LblAu->setText(Lgn(195));
    Button4->setText(Lgn(196));
    LblSerie->setText(Lgn(197));
    Button1->setText(Lgn(198));
}

void TfrmRetir::MajCaptionNv()
{
    CaptionRoutine r;
    r.add(804, m_gameGroup)
        .add(805, LblTp)
        .add(806, GroupCartes)
        .add(807, gbl)
        .add(808, Button1)
        .add(809, GroupPlage)
        .add(810, LblDu)
        .add(811, LblAu)
        .add(812, LblSerie)
        .add(813, Button4);
    r.apply();
}

void TfrmRetir::FormShow()
{
    MajCaption();
    // MajCaptionNv runs after MajCaption and covers the same widgets plus LblTp; the window title
    // comes from MajCaption alone.
    MajCaptionNv();
    m_loading = true;
    // The combo is emptied first, so with no games folder ComboBox1Change below finds no entry and
    // tells the organiser so.
    ComboBox1->clear();
    m_loading = false;
    const QString folder = gamesFolder();
    if (!folder.isEmpty() && QDir(folder).exists())
        CreationListeCarteCbx();
    else
        notices::information(Lgn(302), linesOf(313, 312), this);
    // Runs even when the folder is missing, so the list and fields are reset in every case.
    ComboBox1Change();
}

void TfrmRetir::CreationListeCarteCbx()
{
    m_loading = true;
    ComboBox1->clear();
    if (gamesFolderSetting().isEmpty())
        notices::shortNotice(Lgn(329), this);
    else
        ComboBox1->addItems(listGames());
    // The m_loading guard keeps this index change from loading a game; FormShow loads it right
    // after.
    ComboBox1->setCurrentIndex(preselectedEntry(ComboBox1->count()));
    m_loading = false;
}

QString TfrmRetir::chosenEntry() const
{
    // An index of -1 means nothing is chosen, giving an empty entry.
    return ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
}

QString TfrmRetir::pathOf(const QString &entry) const
{
    const QString folder = gamesFolderSetting();
    // Empty when either the entry or the folder setting is empty, so callers test a single string.
    return entry.isEmpty() || folder.isEmpty() ? QString() : folder + u'/' + entry;
}

void TfrmRetir::ComboBox1Change()
{
    // Everything from the previous game goes first, so each exit below starts from an empty list.
    m_lists.clear();
    m_itg.clear();
    m_model->setStringList({});
    showSelectionCount(0);
    for (QLineEdit *e : {Edit1, Edit2, Edit11}) {
        e->setEnabled(true);
        e->clear();
    }
    const QString entry = chosenEntry();
    m_nomf = pathOf(entry);
    // A missing file puts the combo back on its first entry, without loading it, and tells the
    // organiser.
    if (m_nomf.isEmpty() || !QFileInfo(m_nomf).isFile()) {
        if (ComboBox1->count() > 0) {
            m_loading = true;
            ComboBox1->setCurrentIndex(0);
            m_loading = false;
        }
        notices::shortNotice(Lgn(451), this);
        return;
    }
    // A game there but unreadable or cut short was told as such: it is no
    // game without cards in play.
    if (!ChargtLB()) {
        shutFields();
        return;
    }
    // A readable game with no card in play gets two notices and shut fields.
    if (m_itg.isEmpty()) {
        notices::shortNotice(Lgn(452) + entry + Lgn(414), this);
        notices::warning(Lgn(302), linesOf(453, 454), this);
        shutFields();
        return;
    }
    LblTp->setText(RechercheTypeTir(entry));
}

bool TfrmRetir::ChargtLB()
{
    // Reloads m_lists from the file and shows its cards in play. A read failure is told here and
    // returns false, yet m_itg is still taken from m_lists as the failed load left it. With no
    // file, the list is emptied.
    m_itg.clear();
    bool readable = true;
    m_nomf = pathOf(chosenEntry());
    if (!m_nomf.isEmpty() && QFileInfo(m_nomf).isFile()) {
        // Told as the draw preparation tells it: the file is there, so it is
        // never called absent.
        if (m_lists.ChargtLB(m_nomf) == preparation::CardLists::Load::ReadFailed) {
            notices::error(Lgn(302), preparation::unreadableGameText(m_lists.loadError()), this);
            readable = false;
        }
        m_itg = m_lists.ITGJ();
    }
    m_model->setStringList(m_itg);
    // The new rows have no selection, so the count restarts at 0.
    showSelectionCount(0);
    return readable;
}

void TfrmRetir::shutFields()
{
    for (QLineEdit *e : {Edit1, Edit2, Edit11})
        e->setEnabled(false);
}

void TfrmRetir::showSelectionCount(int count)
{
    gbl->setText(withdrawal::selectionText(count));
}

void TfrmRetir::VerActSL()
{
    const int n = series::VerActSL(ListBox1, Edit1->text(), Edit2->text(), Edit11->text());
    // A negative result leaves the shown count as it was.
    if (n >= 0)
        showSelectionCount(n);
}

QStringList TfrmRetir::selectedNumbers() const
{
    QModelIndexList rows = ListBox1->selectionModel()->selectedRows();
    // Sorted by row so the numbers go to withdrawCards in list order, whatever order the selection
    // model returns them in.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QStringList numbers;
    numbers.reserve(rows.size());
    for (const QModelIndex &i : rows)
        numbers.append(m_itg.value(i.row()));
    return numbers;
}

void TfrmRetir::Button1Click()
{
    KeyboardBack back(ListBox1);
    // The path is taken afresh from the combo at the click.
    m_nomf = pathOf(chosenEntry());
    const auto confirm = [](const QString &question) {
        // Only a Yes answer confirms; any other result counts as no.
        return MessageDlgTraduit(Lgn(0), question, mtCustom, buttonSet({mbYes, mbNo}), 0) == mrYes;
    };
    const auto result = withdrawal::withdrawCards(m_lists, selectedNumbers(), m_nomf, confirm);
    using Status = preparation::MoveResult::Status;
    // A missing game or an empty selection returns with no reload. A failure is told, then the
    // list is reloaded from the file as after a success, since m_lists may hold the moves made
    // before the error.
    switch (result.status) {
    case Status::GameMissing:
        notices::information(Lgn(302), linesOf(311, 312), this);
        return;
    case Status::NothingSelected:
        notices::information(Lgn(302), linesOf(314, 316), this);
        return;
    case Status::Failed:
        notices::error(Lgn(302), withdrawal::failureText(result), this);
        break;
    default:
        break;
    }
    // The fields are cleared only after a full withdrawal, so a failed one keeps the range as
    // typed.
    if (result.status == Status::Moved)
        for (QLineEdit *e : {Edit1, Edit2, Edit11})
            e->clear();
    // A file unreadable after the withdrawal shuts the fields, as a game change does.
    if (!ChargtLB())
        shutFields();
}

void TfrmRetir::Button4Click()
{
    // Only shows a notice; the range fields already apply as they are typed.
    notices::shortNotice(Lgn(317), this);
}
