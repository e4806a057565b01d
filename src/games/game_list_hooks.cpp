/*
 * Holds one process-wide set of hook functions and calls each one only when it is set, so a
 * notification sent before the main window fills them in does nothing.
 */
#include "games/game_list_hooks.h"

GameListHooks &gameListHooks()
{
    static GameListHooks hooks;
    return hooks;
}

void notifyGameListChanged()
{
    if (gameListHooks().refreshGameList)
        gameListHooks().refreshGameList();
}

void notifyGameCreated(const QString &path)
{
    if (gameListHooks().recordNewGame)
        gameListHooks().recordNewGame(path);
}

void notifyGameRenamed(const QString &path)
{
    if (gameListHooks().recordRename)
        gameListHooks().recordRename(path);
}
