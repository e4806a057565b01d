/*
 * A modal dialog that lists the cards of one game. The constructor builds a game combo and a table
 * that shows CardListModel through a case-insensitive sort proxy. On the first show, FormShow sets
 * the captions, fills the combo, preselects an entry and loads it. Each later pick goes through
 * ComboBox1Change, which rebuilds the file path with takeEntry and reloads through showGame and
 * RechercheLwCarte. If the picked file is gone, it falls back on the first entry. Unreadable or
 * damaged files are reported as error notices.
 */
#include "games/card_viewer_window.h"

#include "games/card_list_model.h"
#include "games/game_header.h"
#include "games/game_listing.h"
#include "platform/notices.h"
#include "shell/caption_routine.h"
#include "shell/pick_only_combo.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

TFrmVisual::TFrmVisual(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVisual"));
    setWindowTitle(QStringLiteral("Visualisation des cartes"));
    setModal(true);
    resize(1124, 571);

    GroupBox1 = new QGroupBox(QStringLiteral("Liste des jeux:"), this);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(320);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ignoreTypedKeys(ComboBox1);
    auto *groupLayout = new QHBoxLayout(GroupBox1);
    groupLayout->addWidget(ComboBox1);
    groupLayout->addStretch();

    Label1 = new QLabel(this);
    LblTp = new QLabel(this);
    // LblTp only carries the game kind that showGame reads, so it stays hidden.
    LblTp->hide();

    m_model = new CardListModel(this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    Lwc = new QTableView(this);
    Lwc->setObjectName(QStringLiteral("Lwc"));
    Lwc->setModel(m_sorted);
    Lwc->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lwc->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lwc->setSelectionMode(QAbstractItemView::SingleSelection);
    Lwc->setShowGrid(true);
    Lwc->setWordWrap(false);
    Lwc->verticalHeader()->hide();
    Lwc->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Lwc->verticalHeader()->setDefaultSectionSize(18);
    // No sorting until a header is clicked: the rows come in record order.
    Lwc->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    Lwc->setSortingEnabled(true);
    Lwc->horizontalHeader()->setSortIndicatorShown(true);
    // Columns of width 0 keep the view's default width.
    for (int c = 0; c < CardListModel::ColumnCount; ++c)
        if (CardListModel::width(c) > 0)
            Lwc->setColumnWidth(c, CardListModel::width(c));

    sStatusBar1 = new QStatusBar(this);
    sStatusBar1->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox1);
    top->addWidget(Label1, 1, Qt::AlignBottom);
    layout->addLayout(top);
    layout->addWidget(Lwc, 1);
    layout->addWidget(sStatusBar1);
    layout->setContentsMargins(8, 8, 8, 0);

    // activated fires only for user picks, not for setCurrentIndex called from code, so the
    // fallback inside ComboBox1Change does not re-enter it.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
}

void TFrmVisual::MajCaptionNv()
{
    CaptionRoutine().add(1151, LblTp).add(1152, Label1).add(1153, GroupBox1).apply();
    setWindowTitle(QStringLiteral("Visualisation des cartes"));
}

void TFrmVisual::CreationListeCarteCbx()
{
    ComboBox1->clear();
    ComboBox1->addItems(gameEntriesOrNotice());
}

void TFrmVisual::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per showing: a box closing over the window must not reload it.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TFrmVisual::FormShow()
{
    MajCaptionNv();
    CreationListeCarteCbx();
    ComboBox1->setCurrentIndex(preselectedEntry(ComboBox1->count()));
    // takeEntry must run before showGame, because it sets the name and path that showGame reads.
    takeEntry(ComboBox1->currentIndex());
    showGame();
    ComboBox1->setFocus();
}

void TFrmVisual::takeEntry(int index)
{
    // A negative index (an empty combo) gives an empty name. An empty games-folder setting gives
    // an empty path, which the model loads as Missing.
    m_NomFichier = index >= 0 ? ComboBox1->itemText(index) : QString();
    const QString folder = gamesFolderSetting();
    m_nomf = folder.isEmpty() ? QString() : QDir(folder).filePath(m_NomFichier);
}

void TFrmVisual::showGame()
{
    LblTp->setText(RechercheTypeTir(m_NomFichier));
    // An empty kind means lotto and "US" means bingo. Any other text leaves m_TypeTirage as the
    // previous game set it.
    if (LblTp->text().isEmpty())
        m_TypeTirage = QStringLiteral("Loto");
    else if (LblTp->text() == u"US")
        m_TypeTirage = QStringLiteral("Bingo");
    // Updates are paused so that the table repaints once after the model reset.
    Lwc->setUpdatesEnabled(false);
    RechercheLwCarte();
    Lwc->setUpdatesEnabled(true);
}

void TFrmVisual::ComboBox1Change()
{
    takeEntry(ComboBox1->currentIndex());
    // An empty path also fails this test and takes the fallback.
    if (!QFileInfo(m_nomf).isFile()) {
        // The game vanished: the list falls back on its first entry, and the
        // grid shows that entry's cards, never those of the game before.
        ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
        notices::shortNotice(Lgn(402), this);
        // The entry is taken again after moving to entry 0, so the path is the fallback's. With an
        // empty list the index is -1, and the name and path become empty.
        takeEntry(ComboBox1->currentIndex());
    }
    showGame();
}

void TFrmVisual::RechercheLwCarte(const QString &)
{
    // Missing raises no notice; the grid simply stays empty.
    const CardListModel::Load load = m_model->load(m_nomf, m_TypeTirage, m_NomFichier);
    if (load == CardListModel::Load::Unreadable)
        notices::error(Lgn(358), Lgn(357) + u'\n' + Lgn(312), this);
    else if (load == CardListModel::Load::Damaged)
        notices::error(Lgn(358), notices::withReason(Lgn(321), m_model->damage()), this);
}
