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
