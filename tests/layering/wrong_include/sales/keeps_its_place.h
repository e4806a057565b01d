#pragma once
// Only areas below: nothing to report.
#include "games/game_file.h"
#include "printing/card_issuing.h"
#include <QString>
