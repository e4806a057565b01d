/*
 * Window that lists the manual games of one kind with their origin, lets the user check rows by
 * click or Space under decideCheck, and merges the checked rows through mergeManualGames. m_rows
 * and the tree's top-level items are kept in the same order, so item i stands for row i. FormShow
 * refills both, and an integrated file is appended to both. Extraction and integration open child
 * windows through openChild. While busy, during listing or merging, clicks, closing and Escape are
 * refused, and a guard is held on the content widget.
 */
#include "games/manual_merge_window.h"

#include "games/fusion_exchange_windows.h"
#include "games/game_header.h"
#include "games/manual_game_files.h"
#include "games/manual_games_window.h"
#include "games/shared_routines.h"
#include "platform/notices.h"
#include "shell/caption_routine.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace manual_merge_window {
namespace {

const QString kRemark = QStringLiteral("Remarque.");

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // Enter in the name field must never start a merge by accident.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// Grid lines between the cells; a style sheet would lose the selection colours.
class GridLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The default painting comes first, then the right and bottom edges are drawn in the palette's
    // Mid colour. save and restore keep the pen change from reaching the next cell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

void makeBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace
} // namespace manual_merge_window

using namespace manual_merge_window;

TFrmFusionTirage::TFrmFusionTirage(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFusionTirage"));
    // Modal, so the hub waits for the merge window before it goes on.
    setModal(true);
    setSizeGripEnabled(true);
    resize(820, 600);

    m_content = new QWidget(this);
    sGroupBox1 = new QGroupBox(QStringLiteral("Nom du nouveau jeu ."), m_content);
    LblNomNouveauTirage = new QLabel(QStringLiteral("Nom du nouveau fichier :  "), sGroupBox1);
    EdtNomNouveauTirage = new QLineEdit(sGroupBox1);
    EdtNomNouveauTirage->setMaxLength(60);
    LblNomNouveauTirage->setBuddy(EdtNomNouveauTirage);
    BtnLanctFusion = button(QStringLiteral("Démarrer la fusion."), sGroupBox1);
    BtnLanctFusion->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    makeBold(BtnLanctFusion);
    RadB_Loto = new QRadioButton(QStringLiteral("Loto"), sGroupBox1);
    RadB_Bingo = new QRadioButton(QStringLiteral("Bingo"), sGroupBox1);
    // The kind is set by setBingo and never by the user, so both buttons are disabled. Loto is
    // checked until setBingo says otherwise.
    RadB_Loto->setChecked(true);
    RadB_Loto->setEnabled(false);
    RadB_Bingo->setEnabled(false);
    auto *nameRow = new QHBoxLayout(sGroupBox1);
    nameRow->addWidget(LblNomNouveauTirage);
    nameRow->addWidget(EdtNomNouveauTirage, 1);
    nameRow->addWidget(BtnLanctFusion);
    nameRow->addWidget(RadB_Loto);
    nameRow->addWidget(RadB_Bingo);

    // These two buttons get their text from MajCaptionNv. Until then they show only an icon.
    BtnLanctExtraction = button(QString(), m_content);
    BtnLanctExtraction->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    BtnLanctIntegration = button(QString(), m_content);
    BtnLanctIntegration->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    BtnAide = button(QString(), m_content);
    BtnAide->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // When the style has no help icon, "?" keeps the button visible.
    if (BtnAide->icon().isNull())
        BtnAide->setText(QStringLiteral("?"));
    auto *exchangeRow = new QHBoxLayout;
    exchangeRow->addWidget(BtnLanctExtraction, 1);
    exchangeRow->addWidget(BtnLanctIntegration, 1);
    exchangeRow->addWidget(BtnAide);

    LblInfos = new QLabel(m_content);
    makeBold(LblInfos);
    LblInfosSelLW = new QLabel(m_content);
    auto *infoRow = new QHBoxLayout;
    infoRow->addWidget(LblInfos, 1);
    infoRow->addWidget(LblInfosSelLW);

    sListView1 = new QTreeWidget(m_content);
    // Column 0 holds the check box and the origin label, 1 the file name, 2 stateText and 3 the
    // state code.
    sListView1->setColumnCount(4);
    sListView1->setHeaderLabels({QString(), QStringLiteral("Nom du jeu / Fichier de cartes ..."),
                                 QStringLiteral("État / Emplacement du fichier."),
                                 QStringLiteral("Divers")});
    sListView1->setRootIsDecorated(false);
    sListView1->setUniformRowHeights(true);
    sListView1->setAllColumnsShowFocus(true);
    sListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    sListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sListView1->setItemDelegate(new GridLineDelegate(sListView1));
    sListView1->header()->setStretchLastSection(false);
    // Only the state column stretches, so long folders and damage texts get the spare width.
    sListView1->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    sListView1->setColumnWidth(0, 150);
    sListView1->setColumnWidth(1, 250);
    // Narrow, yet wide enough for the longest code.
    sListView1->setColumnWidth(
        3, std::max(35, sListView1->fontMetrics().horizontalAdvance(QStringLiteral("MAJP")) + 16));
    // The filter turns Space into the click rule. See eventFilter.
    sListView1->installEventFilter(this);

    LblErreurs = new QLabel(QStringLiteral("Liste des erreurs"), m_content);
    LstBoxErreurs = new QListView(m_content);
    LstBoxErreurs->setUniformItemSizes(true);
    LstBoxErreurs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_errors = new QStringListModel(this);
    LstBoxErreurs->setModel(m_errors);
    LblErreurs->setBuddy(LstBoxErreurs);

    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(sGroupBox1);
    content->addLayout(exchangeRow);
    content->addLayout(infoRow);
    // The game list gets three parts of the height for each part given to the error list.
    content->addWidget(sListView1, 3);
    content->addWidget(LblErreurs);
    content->addWidget(LstBoxErreurs, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_content);

    setTabOrder(EdtNomNouveauTirage, BtnLanctFusion);
    setTabOrder(BtnLanctFusion, BtnLanctExtraction);
    setTabOrder(BtnLanctExtraction, BtnLanctIntegration);
    setTabOrder(BtnLanctIntegration, BtnAide);
    setTabOrder(BtnAide, sListView1);
    setTabOrder(sListView1, LstBoxErreurs);

    connect(BtnLanctFusion, &QPushButton::clicked, this, [this] { BtnLanctFusionClick(); });
    connect(BtnLanctExtraction, &QPushButton::clicked, this, [this] { BtnLanctExtractionClick(); });
    connect(BtnLanctIntegration, &QPushButton::clicked, this,
            [this] { BtnLanctIntegrationClick(); });
    connect(BtnAide, &QPushButton::clicked, this, [this] { BtnAideClick(); });
    // Row clicks go through sListview1Click and its rule, since the items are not user-checkable.
    connect(sListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { sListview1Click(item); });
}

// Must be called before the window is shown, because FormShow lists games of the kind that bingo()
// reads.
void TFrmFusionTirage::setBingo(bool bingo)
{
    (bingo ? RadB_Bingo : RadB_Loto)->setChecked(true);
}

bool TFrmFusionTirage::bingo() const
{
    return RadB_Bingo->isChecked();
}

void TFrmFusionTirage::MajCaptionNv()
{
    setWindowTitle(QStringLiteral("Fusionner des tirages manuels."));
    LblNomNouveauTirage->setText(QStringLiteral("Nom du nouveau fichier :  "));
    CaptionRoutine()
        .add(408, LblInfos)
        .add(409, LblInfosSelLW)
        .add(410, sGroupBox1)
        .add(411, BtnLanctFusion)
        .add(414, BtnLanctExtraction)
        .add(415, BtnLanctIntegration)
        .apply();
}

void TFrmFusionTirage::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once per opening: a box closing over the window must not rebuild it.
    if (m_shown || event->spontaneous())
        return;
    m_shown = true;
    // Centres the window on the top window of its parent.
    if (parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(frame.topLeft());
    }
    FormShow();
}

void TFrmFusionTirage::FormShow()
{
    // The tree and m_rows are cleared together, then refilled in the same order, so their indices
    // stay aligned.
    MajCaptionNv();
    sListView1->clear();
    m_rows.clear();
    CreationListeFichiersManuels();
    RemplissageLW();
    ListerUniqueShaNmMajLW();
    TST_LIST_ERR.clear();
    ChargtLBFus();
    EdtNomNouveauTirage->setFocus();
}

void TFrmFusionTirage::setBusy(bool busy)
{
    // m_busy blocks clicks, the merge button and closing. The guard emplaced here lasts until
    // setBusy(false).
    m_busy = busy;
    // The contents, not the window: the boxes of the merge are its children.
    if (busy)
        m_contentBusy.emplace(m_content);
    else
        m_contentBusy.reset();
}

void TFrmFusionTirage::CreationListeFichiersManuels()
{
    setBusy(true);
    // After each file, progress goes to listingProgress, which the hub connects to its gauge, and
    // then Tfrmgauge::pump is called.
    m_rows = listMergeCandidates(bingo(), [this](int seen, int total) {
        if (listingProgress)
            listingProgress(seen, total);
        Tfrmgauge::pump();
    });
    setBusy(false);
}

void TFrmFusionTirage::addRow(const MergeRow &row)
{
    auto *item = new QTreeWidgetItem(sListView1);
    item->setText(1, row.name);
    item->setText(2, row.stateText());
    item->setText(3, row.code());
    // Checked by the row-click rule only, never by Qt on its own.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Column 0's text is set afterwards by ListerUniqueShaNmMajLW.
    item->setCheckState(0, Qt::Unchecked);
}

void TFrmFusionTirage::RemplissageLW()
{
    for (const MergeRow &row : m_rows)
        addRow(row);
}

// The labels are rebuilt over all rows each time. Adding an integrated file can therefore renumber
// the external PCs already shown.
void TFrmFusionTirage::ListerUniqueShaNmMajLW()
{
    QStringList identities;
    for (const MergeRow &row : m_rows)
        identities << row.identity;
    const QStringList labels = originLabels(identities, stationIdentity());
    for (int i = 0; i < labels.size() && i < sListView1->topLevelItemCount(); ++i)
        sListView1->topLevelItem(i)->setText(0, labels[i]);
}

int TFrmFusionTirage::ComptageLWChecked() const
{
    int n = 0;
    for (int i = 0; i < sListView1->topLevelItemCount(); ++i)
        if (sListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
            ++n;
    return n;
}

void TFrmFusionTirage::sListview1Click(QTreeWidgetItem *item)
{
    if (!item || m_busy)
        return;
    // Unchecking is always allowed. Only checking goes through decideCheck, with the count taken
    // before this row.
    if (item->checkState(0) == Qt::Checked) {
        item->setCheckState(0, Qt::Unchecked);
    } else {
        const int at = sListView1->indexOfTopLevelItem(item);
        // value() gives a default row for an index past m_rows. Its code is empty, so the rule
        // leaves it unchecked with no box.
        const MergeRow row = m_rows.value(at);
        const CheckDecision d = decideCheck(row, ComptageLWChecked());
        if (d.damaged)
            reportUnusableSource(row.source(), this, row.damage);
        if (d.limitReached)
            notices::information(QStringLiteral("Limite atteinte."), limitReachedText(), this);
        if (d.notMergeable)
            notices::information(QStringLiteral("Fichier invalide."), notMergeableText(), this);
        if (d.check)
            item->setCheckState(0, Qt::Checked);
    }
    // Every click updates the count and clears the error list from the last merge.
    LblInfos->setText(QStringLiteral("Nombre de fichiers à fusionner: %1 - [en sélection]")
                          .arg(ComptageLWChecked()));
    LblInfosSelLW->setText(QStringLiteral("-"));
    TST_LIST_ERR.clear();
    ChargtLBFus();
}

bool TFrmFusionTirage::eventFilter(QObject *watched, QEvent *event)
{
    // Space checks the current row as a click does.
    if (watched == sListView1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        sListview1Click(sListView1->currentItem());
        // Returning true consumes the key, so the tree's own Space handling does not run as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmFusionTirage::ChargtLBFus()
{
    m_errors->setStringList(TST_LIST_ERR);
}

void TFrmFusionTirage::openChild(QDialog &window, const QString &className)
{
    // A window-set showChild comes first, then the hub's showModal, and a plain exec otherwise.
    if (showChild)
        showChild(window, className);
    else if (manualGameWindows().showModal)
        manualGameWindows().showModal(window, className);
    else
        window.exec();
}

void TFrmFusionTirage::BtnLanctExtractionClick()
{
    QList<int> checked;
    for (int i = 0; i < sListView1->topLevelItemCount(); ++i)
        if (sListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
            checked << i;
    // Extraction takes exactly one checked row. None or several show the same box.
    if (checked.size() != 1) {
        notices::information(kRemark,
                             QStringLiteral("Il faut choisir dans la liste un seul fichier à "
                                            "extraire.\nCliquez sur la ligne du fichier concerné "
                                            "et recommencez l'opération.\n"),
                             this);
        return;
    }
    const QString name = m_rows.value(checked.first()).name.trimmed();
    // Only a plain file name is resolved in the games folder. Anything else gets an empty path and
    // the "not available" box.
    const QString path = isPlainFileName(name) ? gameFilePath(name) : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        notices::information(kRemark,
                             QStringLiteral("Ce fichier n'est pas disponible à l'extraction.\n"
                                            "Cliquez sur une autre ligne / Mettre à jour le "
                                            "fichier et recommencez l'opération.\n"),
                             this);
        return;
    }
    if (EtatFichierManuel(manualgame::Lotto, name) != u"NOUV") {
        notices::information(kRemark,
                             QStringLiteral("Ce fichier n'est pas à jour ou non disponible. \n"
                                            "Le mettre à jour si nécessaire.\nCliquez sur une "
                                            "autre ligne / Mettre à jour le fichier et "
                                            "recommencez l'opération.\n"),
                             this);
        return;
    }
    // The child window is created on the stack with this window as its parent, and lives only
    // during openChild.
    TAAExtraireFRM window(this);
    window.LblNomFichierSelectionLW->setText(name);
    openChild(window, QStringLiteral("TAAExtraireFRM"));
}

void TFrmFusionTirage::BtnLanctIntegrationClick()
{
    TZZIntegrerFrm window(this);
    window.TypeJeuIntgr = (bingo() ? manualgame::Bingo : manualgame::Lotto).toString();
    // The integration window hands a file over through these members, which
    // BtnAjoutFichParcourirClick then reads.
    window.handOver = [this](const fusionexchange::IntegratedFile &file) {
        Nom_Fich_AIntegrer = file.name;
        Chem_Fich_AIntegrer = file.folder;
        Sha_Fich_AIntegrer = file.identity;
        BtnAjoutFichParcourirClick();
    };
    openChild(window, QStringLiteral("TZZIntegrerFrm"));
}

void TFrmFusionTirage::BtnAjoutFichParcourirClick()
{
    const std::optional<MergeRow> row =
        integratedMergeRow(Nom_Fich_AIntegrer, Chem_Fich_AIntegrer, Sha_Fich_AIntegrer);
    if (!row) {
        notices::information(kRemark,
                             QStringLiteral("Ce fichier ne peut pas être ajouté à la liste.\n"
                                            "Problème de lecture du fichier. Fichier Invalide.\n"
                                            "Comptage invalide."),
                             this);
        return;
    }
    // The row is appended to m_rows and to the tree together, so index i still matches.
    m_rows.append(*row);
    addRow(*row);
    ListerUniqueShaNmMajLW();
}

void TFrmFusionTirage::BtnLanctFusionClick()
{
    if (m_busy)
        return;
    QList<MergeSource> sources;
    // Sources follow the list order, and the bound on both counts keeps m_rows[i] valid.
    for (int i = 0; i < sListView1->topLevelItemCount() && i < m_rows.size(); ++i)
        if (sListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
            sources.append(m_rows[i].source());
    MergeOptions options;
    options.parent = this;
    // Runs only once the new game is written. It shows the error lines and empties the name, so a
    // refused or failed merge keeps what was typed.
    options.merged = [this](const QStringList &errors) {
        TST_LIST_ERR = errors;
        ChargtLBFus();
        EdtNomNouveauTirage->clear();
    };
    setBusy(true);
    mergeManualGames(bingo(), EdtNomNouveauTirage->text(), sources, options);
    setBusy(false);
    EdtNomNouveauTirage->setFocus();
}

void TFrmFusionTirage::BtnAideClick()
{
    notices::shortNotice(
        QStringLiteral("Cliquez sur les boutons spécifiques pour rapatrier /extraire un fichier "
                       "d'un poste de travail à un autre.\n\n"
                       "Vérifiez que les cartes saisies ne contiennent pas des numéros similaires "
                       "sur plusieurs fichiers (doubles N° / saisies...)\n\n"
                       "Après la fusion la liste d'erreur s'affichera avec les cartes bloquées "
                       "car présentes avec le même numéro dans plusieurs fichiers.\n\n"
                       "Pour la mise à jour d'un fichier (version), Simulez une modification (ex: "
                       "ajout carte...) de celui-ci et choisir 'Mise à jour' "),
        this);
}

void TFrmFusionTirage::closeEvent(QCloseEvent *event)
{
    // While busy, closing the window is ignored.
    if (m_busy)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFrmFusionTirage::reject()
{
    // While busy, Escape and other rejects do nothing, so the window stays open.
    if (!m_busy)
        QDialog::reject();
}
