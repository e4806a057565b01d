/*
 * Runs the winning-pattern editor: a list of the stored patterns read from the pattern file, a 5
 * by 5 grid of cells drawn black or white, and a name field. Choosing a row loads that record's
 * mask into the hidden Edit1 and from there into the cells. Add appends the drawn cells as a new
 * record, while Replace and Delete ask for confirmation and then overwrite the selected record in
 * place. After each change the list is reread from the file, and refreshPatternLists, when set,
 * lets the draw preparation refresh its own lists.
 */
#include "draw/pattern_editor_window.h"

#include "platform/notices.h"
#include "shell/button_keys.h"
#include "shell/message_dialog.h"
#include "shell/texts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace draw {

using namespace patterns;

namespace {

// Squares are 45 pixels with a 6-pixel gap, so the next square starts 51 pixels on; a double click
// in a gap falls on no cell.
constexpr int kCellSize = 45;
constexpr int kCellPitch = 51;
// The hidden third column holds each row's record number, which selectedPattern reads back.
constexpr int kIdColumn = 2;

// Message n, a line break and message 312, titled with message 302.
void patternFileBox(int n, QWidget *parent)
{
    notices::box(Lgn(302), Lgn(n) + u'\r' + Lgn(312), NoticeIcon::Information, Ok, NoButton,
                 parent);
}

void plainNotice(const QString &french, const QString &english, QWidget *parent)
{
    notices::shortNotice(frEn(french, english), parent);
}

void writeErrorBox(const QString &error, QWidget *parent)
{
    notices::error(QApplication::applicationDisplayName(), error, parent);
}

} // namespace

// --- Cells ------------------------------------------------------------------------

PatternCellsWidget::PatternCellsWidget(QWidget *parent) : QWidget(parent)
{
    // Four pitches plus one square, 4 × 51 + 45 = 249 pixels each way, fit the 5 by 5 grid
    // exactly.
    setFixedSize(4 * kCellPitch + kCellSize, 4 * kCellPitch + kCellSize);
}

void PatternCellsWidget::setCells(const PatternCells &cells)
{
    m_cells = cells;
    update();
}

void PatternCellsWidget::BToW(int k)
{
    // Anything outside 1 to 25 is ignored, such as the 0 that cellAt gives for a gap.
    if (k < 1 || k > 25)
        return;
    m_cells[k - 1] = !m_cells[k - 1];
    update();
}

QRect PatternCellsWidget::cellRect(int k) const
{
    const int tag = tagOfCell(k);
    // The tag's tens digit gives the column and its units digit the row, both counted from 1: a
    // tag of 23 puts the square at x = 51, y = 102.
    return QRect((tag / 10 - 1) * kCellPitch, (tag % 10 - 1) * kCellPitch, kCellSize, kCellSize);
}

int PatternCellsWidget::cellAt(QPoint point) const
{
    // Cells are tried in turn; a point in the gap between squares matches none and gives 0.
    for (int k = 1; k <= 25; ++k)
        if (cellRect(k).contains(point))
            return k;
    return 0;
}

void PatternCellsWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int k = 1; k <= 25; ++k) {
        const QRect r = cellRect(k);
        p.fillRect(r, m_cells[k - 1] ? Qt::black : Qt::white);
        p.setPen(QColor(128, 128, 128));
        // Shrinking by one pixel keeps the grey outline inside the filled square.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void PatternCellsWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    BToW(cellAt(event->position().toPoint()));
}

// --- Editor -------------------------------------------------------------------------

TFrmPat::TFrmPat(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmPat"));
    setFixedSize(737, 583);
    auto *root = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSortingEnabled(false);
    // A style sheet for the items takes over their painting, selection
    // included: give the selected row the palette's highlight back.
    ListView1->setStyleSheet(
        QStringLiteral("QTreeWidget::item { border-bottom: 1px solid #d0d0d0; }"
                       "QTreeWidget::item:selected { background: palette(highlight);"
                       " color: palette(highlighted-text); }"));
    // Up and Down move the selection without a click, so key releases in the list are watched and
    // show the newly selected pattern too.
    ListView1->installEventFilter(this);
    left->addWidget(Label1);
    left->addWidget(ListView1, 1);
    root->addLayout(left, 1);
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1Click(); });

    auto *right = new QVBoxLayout;
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    for (QLabel *l : {Label2, Label3})
        l->setWordWrap(true);
    right->addWidget(Label2);
    right->addWidget(Label3);
    auto *whiteRow = new QHBoxLayout;
    Label4 = new QLabel(this);
    Button4 = new QPushButton(this);
    whiteRow->addWidget(Label4, 1);
    whiteRow->addWidget(Button4);
    right->addLayout(whiteRow);
    JvEmbeddedFormPanels = new PatternCellsWidget(this);
    right->addWidget(JvEmbeddedFormPanels, 0, Qt::AlignHCenter);
    GroupBox1 = new QGroupBox(this);
    auto *nameRow = new QVBoxLayout(GroupBox1);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setMaxLength(20);
    nameRow->addWidget(Edit2);
    right->addWidget(GroupBox1);
    Edit1 = new QLineEdit(this);
    // Edit1 is never shown: it carries the chosen record's mask from ClicOnLWB to MajCases.
    Edit1->hide();
    auto *buttons = new QHBoxLayout;
    Button2 = new QPushButton(this);
    Button1 = new QPushButton(this);
    Button3 = new QPushButton(this);
    for (QPushButton *b : {Button2, Button1, Button3})
        buttons->addWidget(b);
    right->addLayout(buttons);
    right->addStretch(1);
    root->addLayout(right);
    // Enter in the name never fires a button by accident.
    for (QPushButton *b : {Button1, Button2, Button3, Button4}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    Edit2->installEventFilter(this);

    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    setTabOrder(ListView1, Edit2);
    setTabOrder(Edit2, Button2);
    setTabOrder(Button2, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, Button4);
}

void TFrmPat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Back from minimised: what was typed stays.
    if (event->spontaneous())
        return;
    // Only an explicit show centres the dialog on its screen and runs FormShow, which empties the
    // cells, the name and the list.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
}

bool TFrmPat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ListView1 && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            ListView1Click();
    }
    if (watched == Edit2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true swallows Return and Enter in the name before the dialog can act on them.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmPat::MajCaptionNv()
{
    Label1->setText(LgnC(223));
    Label2->setText(LgnC(224));
    Label3->setText(LgnC(225));
    Label4->setText(LgnC(226));
    GroupBox1->setTitle(LgnC(227));
    Button2->setText(LgnC(228));
    Button1->setText(LgnC(229));
    Button3->setText(LgnC(230));
    Button4->setText(LgnC(231));
    setWindowTitle(frEn(QStringLiteral("Modèle - combinaisons gagnantes"),
                        QStringLiteral("Pattern - winning combinations")));
    Supp_Note = frEn(QStringLiteral("Suppression du modèle"), QStringLiteral("Delete model"));
    Supp_Quest = frEn(QStringLiteral("Etes-vous certain de vouloir supprimer le modèle: "),
                      QStringLiteral("Are you sure you want to delete the model: "));
    // The third header belongs to the hidden record-number column.
    ListView1->setHeaderLabels(
        {frEn(QStringLiteral("Nom du masque"), QStringLiteral("Template Name")),
         frEn(QStringLiteral("Code"), QStringLiteral("ID.")), QStringLiteral("ID")});
}

bool TFrmPat::ensureFolder()
{
    const QString folder = patternFolder();
    // An empty folder path means no data folder is known; mkpath also succeeds when the folder
    // already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        notices::error(QApplication::applicationDisplayName(),
                       QStringLiteral("Impossible de créer le repertoire des cartes"), this);
        return false;
    }
    // Once the folder exists, the empty pattern file is created in it when missing.
    CreaBaseMasque();
    return true;
}

void TFrmPat::FormShow()
{
    MiseABlancB();
    Edit2->clear();
    Edit1->clear();
    ListView1->clear();
    ListView1->setColumnCount(3);
    MajCaptionNv();
    ListView1->setColumnWidth(0, 250);
    ListView1->setColumnWidth(1, 55);
    ListView1->setColumnHidden(kIdColumn, true);
    const QString folder = patternFolder();
    // When the folder is missing and cannot be made, the list stays empty and the error has
    // already been shown.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        if (!ensureFolder())
            return;
    }
    // A folder left without its file (removed by hand) gets it back, so
    // that a pattern can be added.
    CreaBaseMasque();
    MajLWBP();
}

void TFrmPat::MajLWBP()
{
    ListView1->clear();
    // The file is reread on each refresh, so the list shows the file as it stands; an unreadable
    // file shows message 411 and leaves the list empty.
    const auto records = readPatternFile(patternFilePath());
    if (!records) {
        patternFileBox(411, this);
        return;
    }
    // listedPatterns chooses which records become rows; each row keeps the record's number, not
    // its place in the list.
    for (const PatternRow &row : listedPatterns(*records)) {
        auto *item = new QTreeWidgetItem(ListView1);
        item->setText(0, row.Nom);
        item->setText(1, row.IdMasque);
        item->setText(kIdColumn, QString::number(row.NumEnrg));
    }
}

void TFrmPat::MiseABlancB()
{
    JvEmbeddedFormPanels->setCells(PatternCells{});
}

QString TFrmPat::SortChaine() const
{
    return patterns::SortChaine(JvEmbeddedFormPanels->cells());
}

void TFrmPat::MajCases()
{
    // An empty mask means no record was loaded and passes silently; a mask of spaces only is
    // refused with a notice.
    const QString mask = Edit1->text();
    if (mask.isEmpty())
        return;
    if (mask.trimmed().isEmpty()) {
        plainNotice(QStringLiteral("Problème de selection. Selection invalide dans la liste."),
                    QStringLiteral("Selection problem. Invalid selection in the list."), this);
        return;
    }
    // The cells are whitened before the mask is applied, so a pattern never shows over the
    // previous one.
    MiseABlancB();
    // A malformed mask leaves the cells white.
    if (const auto cells = maskCells(mask))
        JvEmbeddedFormPanels->setCells(*cells);
}

void TFrmPat::ClicOnLWB(int ValRech)
{
    // Edit1 is cleared first, so a failed read or an out-of-range number leaves MajCases with
    // nothing to draw.
    Edit1->clear();
    const auto records = readPatternFile(patternFilePath());
    // The record number is used as the position in the file; this holds because writeRecordAt
    // stores each record's position as its NumEnrg.
    if (!records || ValRech < 0 || ValRech >= records->size())
        return;
    const TMasque &m = records->at(ValRech);
    Edit2->setText(m.Nom);
    Edit1->setText(m.MChaine);
}

bool TFrmPat::selectedPattern(int *number, QString *name) const
{
    const QTreeWidgetItem *item = ListView1->currentItem();
    // A current row that is no longer selected counts as no selection.
    if (!item || !item->isSelected())
        return false;
    bool ok = false;
    *number = item->text(kIdColumn).toInt(&ok);
    *name = item->text(0);
    // A hidden-column text that is not a number answers false.
    return ok;
}

void TFrmPat::ListView1Click()
{
    int number = 0;
    QString name;
    if (!selectedPattern(&number, &name))
        return;
    // With the file gone, box 411 is shown and an empty file is made again instead of loading the
    // pattern.
    if (!QFileInfo(patternFilePath()).isFile()) {
        patternFileBox(411, this);
        CreaBaseMasque();
        return;
    }
    ClicOnLWB(number);
    MajCases();
}

void TFrmPat::Button4Click()
{
    MiseABlancB();
    Edit2->clear();
}

void TFrmPat::resetCells()
{
    MiseABlancB();
    Edit2->clear();
    Edit1->clear();
}

void TFrmPat::refreshPreparation(bool enableFirst)
{
    if (refreshPatternLists)
        refreshPatternLists(enableFirst);
}

void TFrmPat::Button2Click()
{
    KeyboardBack back(Edit2); // the next pattern starts with its name
    if (Edit2->text().trimmed().isEmpty()) {
        plainNotice(QStringLiteral("Entrer un nom de modèle."),
                    QStringLiteral("Enter a template name."), this);
        return;
    }
    // makesPattern decides whether the drawn cells are enough to form a pattern.
    if (!makesPattern(JvEmbeddedFormPanels->cells())) {
        plainNotice(QStringLiteral("Double - cliquez sur les carrés blancs pour faire un modèle."),
                    QStringLiteral("Double - click on the white squares to make a pattern."), this);
        return;
    }
    const QString folder = patternFolder();
    // A missing folder is only recreated here: nothing is written, and the organiser must click
    // Add again.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        ensureFolder();
        return;
    }
    const QString path = patternFilePath();
    if (!QFileInfo(path).isFile()) {
        // Nothing was written: what the organiser drew stays for another try.
        patternFileBox(407, this);
        return;
    }
    const QString mask = SortChaine();
    QString error;
    // The name doubles as the description and the mask as the second mask; both hide flags are
    // false, and the record goes at the end of the file, where it gets its number and code.
    if (!WriteToTable(Edit2->text(), Edit2->text(), mask, mask, QString(), QString(), path, false,
                      false, &error)) {
        writeErrorBox(error, this);
        return;
    }
    // Only after a successful write is the list reread, the editor emptied and the preparation
    // told with enableFirst set.
    MajLWBP();
    resetCells();
    plainNotice(QStringLiteral("Ajouté avec succès"), QStringLiteral("Added successfully"), this);
    refreshPreparation(true);
}

void TFrmPat::Button1Click()
{
    KeyboardBack back(Edit2);
    if (Edit2->text().trimmed().isEmpty()) {
        plainNotice(QStringLiteral("Entrer un nom de modèle."),
                    QStringLiteral("Enter a template name."), this);
        return;
    }
    if (!makesPattern(JvEmbeddedFormPanels->cells())) {
        plainNotice(
            QStringLiteral("Cliquez sur des carrés blancs pour préparer un masque (combinaison "
                           "gagnante). "),
            QStringLiteral("Click on white squares to prepare a mask (winning combination). "),
            this);
        return;
    }
    const QString pattern = Edit2->text(), mask = SortChaine();
    // Replace returns the keyboard to the list rather than to the name, as it acts on the selected
    // row.
    back.to(ListView1);
    rewriteSelected(QStringLiteral(" '?"), [&](const QString &path, int number, QString *error) {
        // The selected record is overwritten with the new name and mask and both hide flags false;
        // its description and display fields are written empty.
        return UpdateTableReplace(path, false, number, pattern, mask, error);
    });
}

void TFrmPat::Button3Click()
{
    KeyboardBack back(ListView1);
    rewriteSelected(QStringLiteral(" ' ?"), [](const QString &path, int number, QString *error) {
        // Deleting writes an empty record with both hide flags set at the same position, so the
        // other records keep their numbers.
        return UpdateTable(path, true, number, error);
    });
}

void TFrmPat::rewriteSelected(const QString &questionEnd, const RecordRewrite &rewrite)
{
    int number = 0;
    QString name;
    if (!selectedPattern(&number, &name))
        return;
    const QString path = patternFilePath();
    if (!QFileInfo(path).isFile()) {
        patternFileBox(411, this);
        return;
    }
    // The question is the fixed text, the pattern's name, then the caller's questionEnd.
    const int answer = MessageDlgTraduit(Supp_Note, Supp_Quest + name + questionEnd, mtConfirmation,
                                         buttonSet({mbYes, mbNo}), 0);
    if (answer == mrYes) {
        QString error;
        const bool written = rewrite(path, number, &error);
        // A failed write says so; the list shows the file as it is.
        if (!written)
            writeErrorBox(error, this);
        MajLWBP();
        if (written)
            resetCells();
    }
    // The preparation is refreshed whether the answer was yes or no, but not when no row is
    // selected or the file is missing.
    refreshPreparation(false);
}

} // namespace draw
