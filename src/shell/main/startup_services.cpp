#include "shell/main/startup_services.h"

StartupServices &startupServices()
{
    static StartupServices services;
    return services;
}

void installStartupServices()
{
    // The databases, the embedded sample game and the dialog-language files
    // are plugged in here as their code lands.
}
