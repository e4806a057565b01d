#include "shell/texts.h"

// The tables are filled in by the texts work; until then every number is empty.
QString Lgn(int)
{
    return {};
}

QString LgnC(int)
{
    return {};
}
