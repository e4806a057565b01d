/*
 * A modal dialog for taking over files of older editions. On its first show it clears both name
 * fields, fetches the conversion lines into m_lines and fills a three-column table from them, so
 * that table row r stands for m_lines[r]. Picking a row copies its name, minus the last four
 * characters, into the old-name field. Validation passes the selected line and both names, with
 * FileCopy1 for the copy progress, to convertOlderFile.
 */
#include "games/conversion_window.h"

#include "platform/notices.h"
#include "shell/button_keys.h"
#include "shell/caption_routine.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace oldereditions;

TFrmReprt::TFrmReprt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmReprt"));
    setModal(true);
    setWindowTitle(QStringLiteral("Reprises"));
    resize(643, 404);

    LabelList = new QLabel(QStringLiteral("Sélectionner une ligne, un jeu à reprendre ..."), this);
    // The table starts with no row; RemplissageLW sets the row count from m_lines.
    sListView1 = new QTableWidget(0, 3, this);
    sListView1->setObjectName(QStringLiteral("sListView1"));
    sListView1->setHorizontalHeaderLabels({QStringLiteral("Type de jeu"),
                                           QStringLiteral("Nom du Jeu"),
                                           QStringLiteral("Emplacement")});
    sListView1->setColumnWidth(0, 180);
    sListView1->setColumnWidth(1, 330);
    sListView1->setColumnWidth(2, 410);
    sListView1->verticalHeader()->hide();
    sListView1->setShowGrid(true);
    sListView1->setWordWrap(false);
    sListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    sListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    sListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sListView1->setTabKeyNavigation(false);
    LabelList->setBuddy(sListView1);
    // The keyboard picks a line as the mouse does.
    connect(sListView1, &QTableWidget::itemSelectionChanged, this, [this] { sListView1Click(); });

    LabelAncNom = new QLabel(QStringLiteral("Ancien Nom"), this);
    EdtAncNom = new QLineEdit(this);
    EdtAncNom->setObjectName(QStringLiteral("EdtAncNom"));
    LabelAncNom->setBuddy(EdtAncNom);
    LabelNouvNom = new QLabel(QStringLiteral("Nouveau Nom"), this);
    EdtNouvNom = new QLineEdit(this);
    EdtNouvNom->setObjectName(QStringLiteral("EdtNouvNom"));
    // A new name can be at most 60 characters.
    EdtNouvNom->setMaxLength(60);
    LabelNouvNom->setBuddy(EdtNouvNom);

    BtnValiderReprise = new QPushButton(QStringLiteral("Valider"), this);
    BtnValiderReprise->setObjectName(QStringLiteral("BtnValiderReprise"));
    // Enter in a name field must not start a conversion.
    BtnValiderReprise->setAutoDefault(false);
    BtnValiderReprise->setDefault(false);
    connect(BtnValiderReprise, &QPushButton::clicked, this, [this] { BtnValiderRepriseClick(); });

    sStatusBar = new QStatusBar(this);
    sStatusBar->setSizeGripEnabled(false);

    auto *names = new QGridLayout;
    names->addWidget(LabelAncNom, 0, 0);
    names->addWidget(EdtAncNom, 1, 0);
    names->addWidget(LabelNouvNom, 0, 1);
    names->addWidget(EdtNouvNom, 1, 1);
    names->addWidget(BtnValiderReprise, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelList);
    layout->addWidget(sListView1, 1);
    layout->addLayout(names);
    layout->addWidget(sStatusBar);
    layout->setContentsMargins(10, 10, 10, 0);
    // Tab moves from the list through both names to the button.
    setTabOrder(sListView1, EdtAncNom);
    setTabOrder(EdtAncNom, EdtNouvNom);
    setTabOrder(EdtNouvNom, BtnValiderReprise);
}

void TFrmReprt::MajCaptionNv()
{
    CaptionRoutine().add(380, BtnValiderReprise).apply();
}

void TFrmReprt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per showing: a box closing over the window must not reset it.
    if (m_shown)
        return;
    m_shown = true;
    MajCaptionNv();
    EdtAncNom->clear();
    EdtNouvNom->clear();
    // The list is read here only, so later calls to RemplissageLW show the same lines until this
    // runs again.
    m_lines = conversionLines();
    RemplissageLW();
    sListView1->setFocus();
}

void TFrmReprt::RemplissageLW()
{
    // clearContents deletes the old items, and setRowCount then sizes the table to the list; for
    // example, three lines give three rows of label, name and path.
    sListView1->clearContents();
    sListView1->setRowCount(int(m_lines.size()));
    for (int row = 0; row < m_lines.size(); ++row) {
        const ConversionLine &l = m_lines[row];
        sListView1->setItem(row, 0, new QTableWidgetItem(l.label));
        sListView1->setItem(row, 1, new QTableWidgetItem(l.name));
        sListView1->setItem(row, 2, new QTableWidgetItem(l.path));
    }
}

void TFrmReprt::sListView1Click()
{
    // A current row with nothing selected leaves the old-name field as it is.
    const int row = sListView1->currentRow();
    if (row < 0 || row >= m_lines.size() || sListView1->selectedItems().isEmpty())
        return;
    const QString name = m_lines[row].name.trimmed();
    // The text is trimmed first; for example, " JEU1.dat " becomes "JEU1". A name of four
    // characters or fewer becomes empty.
    EdtAncNom->setText(name.left(qMax(0, name.size() - 4)));
}

void TFrmReprt::BtnValiderRepriseClick()
{
    KeyboardBack back(sListView1);
    // Only a selected row counts; otherwise the row is -1, and two notices are shown one after the
    // other.
    const int row = sListView1->selectedItems().isEmpty() ? -1 : sListView1->currentRow();
    if (row < 0 || row >= m_lines.size()) {
        notices::shortNotice(QStringLiteral("Sélectionner un fichier dans la liste."), this);
        notices::shortNotice(
            QStringLiteral("Problème de sélection. Choisir un fichier à reprendre."), this);
        return;
    }
    // Both names are passed exactly as typed.
    convertOlderFile(m_lines[row], EdtAncNom->text(), EdtNouvNom->text(), FileCopy1, this);
}
