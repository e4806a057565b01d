#pragma once

#include <QString>

#include <functional>

// How the windows that create games tell the main window about them. The main
// window sets the functions when it starts; until then they do nothing.
struct GameListHooks {
    // Refill the game lists from the games folder (`CreationListeCarte`).
    std::function<void()> refreshGameList;
    // Put a new game (full path of its file) at the head of the recent games
    // (`FichRecentsCreationNvFic`).
    std::function<void(const QString &path)> recordNewGame;
    // A recorded game now has another name (full path of the renamed file;
    // `FichRecentsRenommage`).
    std::function<void(const QString &path)> recordRename;
};

GameListHooks &gameListHooks();

// Call the hooks when they are set: the list refresh, and the recent-games
// entries of a new or renamed game.
void notifyGameListChanged();
void notifyGameCreated(const QString &path);
void notifyGameRenamed(const QString &path);
