#include "mainwindow/game_list.h"

#include "games/game_listing.h"
#include "mainwindow/frame_bar.h"
#include "mainwindow/game_list_frames.h"
#include "mainwindow/main_window.h"
#include "mainwindow/recent_games.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "shell/button_keys.h"
#include "shell/message_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace gamelist {

namespace {

// Marks the "Créez un répertoire ..." line, which is no game.
constexpr int kPlaceholderRole = Qt::UserRole + 1;
// The game chosen in the list this run, on `LBX1`.
constexpr char kCurrentName[] = "vqCurrentGame";
// The game `ClicLB` names and its position then, so that a refresh finds it
// again where the list moved it.
constexpr char kStoredName[] = "vqStoredGame";
constexpr char kStoredPos[] = "vqStoredPos";
constexpr char kFolder[] = "vqGamesFolder";
// Set by a deletion to the `ClicLB` of that moment: it names the game after
// the deleted one, which nobody chose, so it is not followed.
constexpr char kNoneChosen[] = "vqNoneChosen";

const QString kClicLB = QStringLiteral("ClicLB");

QListWidget *sideList(const TfrmMain &frm)
{
    const TBarPanel_Visible *f = gameListFrame(frm);
    return f ? f->ListBox1 : nullptr;
}

bool isPlaceholder(const QListWidgetItem *item)
{
    return item && item->data(kPlaceholderRole).toBool();
}

int countGames(const QListWidget *list)
{
    if (!list)
        return 0;
    int n = 0;
    for (int i = 0; i < list->count(); ++i)
        if (!isPlaceholder(list->item(i)))
            ++n;
    return n;
}

void fill(QListWidget *list, const QStringList &names, bool placeholder)
{
    if (!list)
        return;
    const QSignalBlocker block(list);
    list->clear();
    if (placeholder) {
        auto *item = new QListWidgetItem(Lgn(438), list);
        item->setData(kPlaceholderRole, true);
        item->setFlags(Qt::ItemIsEnabled);
        return;
    }
    list->addItems(names);
}

void rememberStored(TfrmMain &frm, const QString &name, int pos)
{
    frm.LBX1->setProperty(kStoredName, name.isEmpty() ? QVariant() : QVariant(name));
    frm.LBX1->setProperty(kStoredPos, name.isEmpty() ? QVariant() : QVariant(pos));
}

// Selects the same game in both lists and shows it; -1 shows none.
void showCurrent(TfrmMain &frm, QListWidget *side, int pos)
{
    const QStringList names = games(frm);
    if (pos < 0 || pos >= names.size()) {
        frm.LBX1->setCurrentRow(-1);
        frm.LBX1->clearSelection();
        if (side) {
            const QSignalBlocker block(side);
            side->setCurrentRow(-1);
            side->clearSelection();
        }
        frm.LBX1->setProperty(kCurrentName, QVariant());
        frm.lblJeuSelection->setText(LgnC(91));
        return;
    }
    frm.LBX1->setCurrentRow(pos);
    if (side && pos < side->count()) {
        const QSignalBlocker block(side);
        side->setCurrentRow(pos);
        side->scrollToItem(side->item(pos));
    }
    frm.LBX1->setProperty(kCurrentName, names[pos]);
    rememberStored(frm, names[pos], pos);
    frm.lblJeuSelection->setText(names[pos]);
}

// The game chosen at `pos` becomes the current one.
void choose(TfrmMain &frm, int pos)
{
    frm.LBX1->setProperty(kNoneChosen, QVariant());
    EcritureRegistre(kClicLB, QString::number(pos));
    showCurrent(frm, sideList(frm), pos);
}

// After a refresh no line is selected: a game is chosen by the organiser,
// never by the list. `ClicLB`, which the work windows preselect, still names
// the game it named: it follows that game to its new place, and a vanished
// game or a position outside the list gives the first game.
void checkStoredGame(TfrmMain &frm, QListWidget *side)
{
    showCurrent(frm, side, -1);
    const QStringList names = games(frm);
    const QString storedText = LectureRegistreTexte(kClicLB);
    const QVariant noneChosen = frm.LBX1->property(kNoneChosen);
    if (noneChosen.isValid() && noneChosen.toString() == storedText) {
        rememberStored(frm, QString(), -1);
        return;
    }
    frm.LBX1->setProperty(kNoneChosen, QVariant());
    bool ok = false;
    const int stored = storedText.trimmed().toInt(&ok);
    int pos = ok ? stored : 0;
    const QString known = frm.LBX1->property(kStoredName).toString();
    const QVariant knownPos = frm.LBX1->property(kStoredPos);
    // Only while nobody else wrote another position meanwhile.
    if (!known.isEmpty() && knownPos.isValid() && ok && knownPos.toInt() == stored) {
        const int now = names.indexOf(known);
        pos = now >= 0 ? now : 0;
    }
    if (pos < 0 || pos >= names.size())
        pos = 0;
    if (storedText != QString::number(pos))
        EcritureRegistre(kClicLB, QString::number(pos));
    rememberStored(frm, names.value(pos), pos);
}

// Steps 2 to 4 of the refresh, on the given side list.
void refill(TfrmMain &frm, QListWidget *side)
{
    const QString folder = gamesFolderSetting();
    const bool placeholder = folder.isEmpty();
    const QStringList names = placeholder ? QStringList() : listGameFiles(folder);
    fill(frm.LBX1, names, placeholder);
    fill(side, names, placeholder);
    frm.LBX1->setProperty(kFolder, placeholder ? QString() : folder);
    checkStoredGame(frm, side);
}

void applyLeftBarSetting(TBarPanel_Visible *frame)
{
    const QString value = LectureRegistreTexte(QStringLiteral("BarreCdeGauche"));
    if (value == QLatin1String("F"))
        frame->spnl1->setVisible(false);
    else if (value.isEmpty() || value == QLatin1String("O"))
        frame->spnl1->setVisible(true);
}

void showSlot(QLabel *label, const QString &caption, const QString &hint)
{
    if (!label)
        return;
    label->setText(caption);
    label->setToolTip(hint);
}

// Every slot empty: captions "n - " alone, the given hint and setting.
void resetSlots(TfrmMain &frm, const QString &value)
{
    for (int i = 0; i < recentgames::kSlots; ++i) {
        showSlot(slotLabel(frm, i), QString::number(i + 1) + QStringLiteral(" - "), value);
        EcritureRegistre(recentgames::settingName(i), value);
    }
}

void writeSlots(TfrmMain &frm, const recentgames::Slots &entries)
{
    for (int i = 0; i < recentgames::kSlots; ++i)
        showSlot(slotLabel(frm, i), recentgames::caption(i, entries[i]),
                 recentgames::hint(entries[i]));
    recentgames::writeStored(entries);
}

// The buttons follow the labels as soon as they exist.
void refreshButtons(TfrmMain &frm)
{
    if (recentGamesFrame(frm))
        EquivalenceRecentMaj(frm);
}

void copyLabels(const TfrmMain &frm, TBarPanel_AppStyle *frame)
{
    for (int i = 0; i < recentgames::kSlots; ++i) {
        const QLabel *label = slotLabel(frm, i);
        if (!label)
            continue;
        frame->SpBtnZlbl[i]->setText(label->text());
        frame->SpBtnZlbl[i]->setToolTip(label->toolTip());
    }
}

} // namespace

TBarPanel_Visible *gameListFrame(const TfrmMain &frm)
{
    return dynamic_cast<TBarPanel_Visible *>(frm.sFrameBar1->frame(0));
}

TBarPanel_AppStyle *recentGamesFrame(const TfrmMain &frm)
{
    return dynamic_cast<TBarPanel_AppStyle *>(frm.sFrameBar1->frame(1));
}

QLabel *slotLabel(const TfrmMain &frm, int slot)
{
    const QList<QLabel *> labels = frm.findChildren<QLabel *>();
    for (QLabel *label : labels) {
        const QVariant tag = label->property("Tag");
        if (label->objectName().startsWith(QLatin1String("Zlbl")) && tag.isValid()
            && tag.toInt() == slot)
            return label;
    }
    return nullptr;
}

QWidget *sFrameBar1Items0CreateFrame(TfrmMain &frm)
{
    auto *frame = new TBarPanel_Visible;
    frame->btn1Frm->setToolTip(QStringLiteral("Jouer - Lancer un tirage"));
    frame->btn2Frm->setToolTip(QStringLiteral("Supprimer le jeu"));
    frame->btn3Frm->setToolTip(QStringLiteral("Renommer le jeu"));
    QListWidget *list = frame->ListBox1;
    // A choice is a selection (a click, the arrow keys): the list taking
    // the focus moves its current row alone, and must choose nothing.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [&frm, list] {
        const QList<QListWidgetItem *> chosen = list->selectedItems();
        if (chosen.isEmpty())
            return;
        try {
            ListBox1Click(frm, list->row(chosen.first()));
        } catch (...) {
        }
    });
    QObject::connect(list, &QWidget::customContextMenuRequested, list,
                     [&frm, list](const QPoint &pos) {
                         frm.LBPopUpMenu->popup(list->viewport()->mapToGlobal(pos));
                     });
    frm.commands().bind(frame->btn1Frm, MainCommand::Button8Click);
    frm.commands().bind(frame->btn2Frm, MainCommand::btnBtnRpSupprClick);
    frm.commands().bind(frame->btn3Frm, MainCommand::btnBtnRpRenomClick);
    frame->onFrameClick = [frame] { applyLeftBarSetting(frame); };
    refill(frm, list);
    applyLeftBarSetting(frame);
    return frame;
}

QWidget *sFrameBar1Items1CreateFrame(TfrmMain &frm)
{
    auto *frame = new TBarPanel_AppStyle;
    for (int slot = 0; slot < recentgames::kSlots; ++slot)
        QObject::connect(frame->SpBtnZlbl[slot], &QPushButton::clicked, frame,
                         [&frm, slot] { SpBtnZlblClick(frm, slot); });
    QObject::connect(frame->SpBtnRemZero, &QPushButton::clicked, frame,
                     [&frm] { SpBtnRemZeroClick(frm); });
    FichRecentsCreationNvFic(frm, QString());
    copyLabels(frm, frame);
    return frame;
}

void showGameListButtons(TfrmMain &, QWidget *frame, bool shown)
{
    if (auto *f = dynamic_cast<TBarPanel_Visible *>(frame))
        f->spnl1->setVisible(shown);
}

void CreationListeCarte(TfrmMain &frm)
{
    try {
        frm.sFrameBar1->openItem(0, false);
    } catch (...) {
        // The lists are filled all the same.
    }
    refill(frm, sideList(frm));
}

int gameCount(const TfrmMain &frm)
{
    return countGames(frm.LBX1);
}

int sideListGameCount(const TfrmMain &frm)
{
    const QListWidget *side = sideList(frm);
    return side ? countGames(side) : gameCount(frm);
}

QStringList games(const TfrmMain &frm)
{
    QStringList names;
    for (int i = 0; i < frm.LBX1->count(); ++i)
        if (!isPlaceholder(frm.LBX1->item(i)))
            names.append(frm.LBX1->item(i)->text());
    return names;
}

QString listedFolder(const TfrmMain &frm)
{
    return frm.LBX1->property(kFolder).toString();
}

QString currentGame(const TfrmMain &frm)
{
    return frm.LBX1->property(kCurrentName).toString();
}

void ListBox1Click(TfrmMain &frm, int row)
{
    const QListWidget *side = sideList(frm);
    if (!side || row < 0 || row >= side->count() || isPlaceholder(side->item(row)))
        return;
    choose(frm, row);
}

void SpBtnZlblClick(TfrmMain &frm, int slot)
{
    if (gameCount(frm) == 0 || slot < 0 || slot >= recentgames::kSlots)
        return;
    QString hint;
    if (const TBarPanel_AppStyle *frame = recentGamesFrame(frm))
        hint = frame->SpBtnZlbl[slot]->toolTip();
    else if (const QLabel *label = slotLabel(frm, slot))
        hint = label->toolTip();
    const int pos = games(frm).indexOf(hint);
    if (hint.isEmpty() || pos < 0)
        return;
    // The side list follows, so what the user sees selected is the game
    // that a deletion takes.
    choose(frm, pos);
}

void SpBtnRemZeroClick(TfrmMain &frm)
{
    // "Non" leaves the recent games shown; once they are cleared the game
    // list shows again.
    const TBarPanel_AppStyle *frame = recentGamesFrame(frm);
    KeyboardBack back(frame ? frame->SpBtnZlbl[0] : nullptr);
    const int answer = notices::box(sharedValues().STR_NOM_PROG,
                                    QStringLiteral("Supprimer la liste des récents ?"),
                                    NoticeIcon::None, Yes | No, NoButton, &frm);
    if (answer == Yes) {
        back.to(sideList(frm));
        DemandeSuppressionRaccRecent(frm);
    }
}

void btnBtnRpSupprClick(TfrmMain &frm)
{
    try {
        QString name;
        if (const QListWidget *side = sideList(frm)) {
            const QListWidgetItem *item = side->currentItem();
            if (item && item->isSelected() && !isPlaceholder(item))
                name = item->text();
        }
        if (name.isEmpty()) {
            notices::information(Lgn(302), Lgn(309) + QLatin1Char('\r') + Lgn(310), &frm);
        } else {
            // The folder the list was read from: the file the user sees.
            const QString path = QDir(listedFolder(frm)).filePath(name);
            if (!listedFolder(frm).isEmpty() && QFileInfo(path).isFile()) {
                // The name under the question: the organiser sees what goes.
                const int answer = MessageDlgTraduit(Lgn(0), Lgn(431) + QLatin1Char('\r') + name,
                                                     mtCustom, buttonSet({mbYes, mbNo}), 0);
                if (answer == mrYes && DeleteFileToRecycleBin(path))
                    frm.LBX1->setProperty(kNoneChosen, LectureRegistreTexte(kClicLB));
                else if (answer == mrYes)
                    notices::error(Lgn(302),
                                   frEn(QStringLiteral("Le jeu n'a pas pu être mis à la "
                                                       "corbeille ; il reste dans la liste."),
                                        QStringLiteral("The game could not be moved to the "
                                                       "trash; it stays in the list."))
                                       + QLatin1Char('\r') + QDir::toNativeSeparators(path),
                                   &frm);
            } else {
                notices::information(Lgn(302), Lgn(311) + QLatin1Char('\r') + Lgn(312), &frm);
            }
        }
    } catch (...) {
        // The lists are refreshed all the same.
    }
    CreationListeCarte(frm);
    FichRecentsSuppListeEtPremOuv(frm);
}

void FichRecentsCreationNvFic(TfrmMain &frm, const QString &ChemDernCreation)
{
    recentgames::Slots stored = recentgames::readStored();
    if (stored[0].isEmpty()) {
        // A first game is recorded at once rather than lost.
        if (!recentgames::namesFile(ChemDernCreation)) {
            resetSlots(frm, QStringLiteral("..."));
            refreshButtons(frm);
            return;
        }
        stored.fill(QStringLiteral("..."));
    }
    writeSlots(frm, recentgames::recordNew(stored, ChemDernCreation));
    refreshButtons(frm);
}

void FichRecentsRenommage(TfrmMain &frm, const QString &ChemNouveauNomFic)
{
    const recentgames::Slots stored = recentgames::readStored();
    if (stored[0].isEmpty())
        resetSlots(frm, QString());
    else
        writeSlots(frm, recentgames::afterRename(stored, ChemNouveauNomFic));
    refreshButtons(frm);
}

void FichRecentsSuppListeEtPremOuv(TfrmMain &frm)
{
    const recentgames::Slots stored = recentgames::readStored();
    if (stored[0].isEmpty())
        resetSlots(frm, QString());
    else
        writeSlots(frm, recentgames::dropFirstVanished(stored));
    refreshButtons(frm);
}

void DemandeSuppressionRaccRecent(TfrmMain &frm)
{
    recentgames::clearStored();
    CreationListeCarte(frm);
    // The entries show the cleared list at once.
    for (int i = 0; i < recentgames::kSlots; ++i)
        showSlot(slotLabel(frm, i), QString::number(i + 1) + QStringLiteral(" - "), QString());
    refreshButtons(frm);
}

void EquivalenceRecentMaj(TfrmMain &frm)
{
    if (TBarPanel_AppStyle *frame = recentGamesFrame(frm))
        copyLabels(frm, frame);
}

} // namespace gamelist
