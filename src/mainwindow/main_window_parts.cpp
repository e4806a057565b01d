/*
 * Keeps one shared set of main-window parts and fills it from the game-list and command functions;
 * installMainWindowParts also sets the notice button texts.
 */
#include "mainwindow/main_window_parts.h"

#include "shell/dialog_language.h"

#include "mainwindow/game_list.h"
#include "mainwindow/main_window_commands.h"

MainWindowParts &mainWindowParts()
{
    // Function-local static: created on the first call, and the same object for every caller
    // afterwards.
    static MainWindowParts parts;
    return parts;
}

void installMainWindowParts()
{
    MainWindowParts &parts = mainWindowParts();
    parts.createGameListFrame = gamelist::sFrameBar1Items0CreateFrame;
    parts.createRecentGamesFrame = gamelist::sFrameBar1Items1CreateFrame;
    parts.showGameListButtons = gamelist::showGameListButtons;
    parts.CreationListeCarte = gamelist::CreationListeCarte;
    parts.FichRecentsSuppListeEtPremOuv = gamelist::FichRecentsSuppListeEtPremOuv;
    parts.installCommands = maincommands::installCommands;
    installNoticeButtonTexts();
}
