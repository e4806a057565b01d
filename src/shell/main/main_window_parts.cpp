#include "shell/main/main_window_parts.h"

MainWindowParts &mainWindowParts()
{
    static MainWindowParts parts;
    return parts;
}

void installMainWindowParts()
{
    // The game lists, recent games and the commands' openers are set here.
}
