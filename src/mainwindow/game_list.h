#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;
class TBarPanel_AppStyle;
class TBarPanel_Visible;
class TfrmMain;

// The main window's game lists, the current game and the recent games.
//
// The hidden list `LBX1` and the side list `ListBox1` always hold the same
// lines and the same selection: the game the organiser chose in the list,
// whose name `lblJeuSelection` shows and whose position goes to the setting
// `ClicLB`. A refresh selects no line; `ClicLB` keeps naming its game for the
// work windows, which preselect it: it follows that game to its new place,
// and never points past the end.
namespace gamelist {

// The frames of the side bar, nullptr until first opened.
TBarPanel_Visible *gameListFrame(const TfrmMain &frm);
TBarPanel_AppStyle *recentGamesFrame(const TfrmMain &frm);

// Creation events of the side bar's two items.
QWidget *sFrameBar1Items0CreateFrame(TfrmMain &frm);
QWidget *sFrameBar1Items1CreateFrame(TfrmMain &frm);
// Shows or hides the frame's buttons.
void showGameListButtons(TfrmMain &frm, QWidget *frame, bool shown);

// Refills both game lists from the games folder.
void CreationListeCarte(TfrmMain &frm);

// How many games the lists hold (the "Créez un répertoire ..." line of a
// missing folder setting is no game): the reference list and the side list.
int gameCount(const TfrmMain &frm);
int sideListGameCount(const TfrmMain &frm);
// The games, in list order, and the folder they were listed from.
QStringList games(const TfrmMain &frm);
QString listedFolder(const TfrmMain &frm);
// The game chosen in the list since the last refresh, empty when none is.
QString currentGame(const TfrmMain &frm);

// A game chosen in the side list, by position.
void ListBox1Click(TfrmMain &frm, int row);
// The button of a recent slot (0 to 9).
void SpBtnZlblClick(TfrmMain &frm, int slot);
// Asks, then clears the recent list.
void SpBtnRemZeroClick(TfrmMain &frm);
// Deletes the current game to the trash after a question.
void btnBtnRpSupprClick(TfrmMain &frm);

// The recent-games routines (settings, slot labels and, once built, buttons).
void FichRecentsCreationNvFic(TfrmMain &frm, const QString &ChemDernCreation);
void FichRecentsRenommage(TfrmMain &frm, const QString &ChemNouveauNomFic);
void FichRecentsSuppListeEtPremOuv(TfrmMain &frm);
void DemandeSuppressionRaccRecent(TfrmMain &frm);
// Copies the slot labels onto the recent buttons.
void EquivalenceRecentMaj(TfrmMain &frm);

// The label of a slot: the label named "Zlbl..." whose "Tag" is the slot.
QLabel *slotLabel(const TfrmMain &frm, int slot);

} // namespace gamelist
