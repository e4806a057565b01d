#pragma once
// Only areas below: nothing to report.
#include "printing/card_issuing.h"
#include "games/game_file.h"
#include <QString>
