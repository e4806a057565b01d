#pragma once

#include <functional>

class QWidget;
class TfrmMain;

// The parts of the main window that other work plugs in: the two side-bar
// frames, the game lists and the recent games, and the commands. Each is
// empty until installed by installMainWindowParts(); an empty part is skipped.
struct MainWindowParts {
    // Content of side-bar item 0 "Liste des jeux" and item 1 "Récents",
    // built the first time the item opens.
    std::function<QWidget *(TfrmMain &)> createGameListFrame;
    std::function<QWidget *(TfrmMain &)> createRecentGamesFrame;
    // Shows or hides the button panel of the game-list frame.
    std::function<void(TfrmMain &, QWidget *gameListFrame, bool shown)> showGameListButtons;
    // Refills the game lists (`CreationListeCarte`).
    std::function<void(TfrmMain &)> CreationListeCarte;
    // Drops the first vanished game from the recent list.
    std::function<void(TfrmMain &)> FichRecentsSuppListeEtPremOuv;
    // Registers the openers of the commands (`TfrmMain::commands()`); runs
    // while the window is created, before its initialisation.
    std::function<void(TfrmMain &)> installCommands;
};

MainWindowParts &mainWindowParts();

// Installs the parts available in this build (called once by start-up).
void installMainWindowParts();
