#pragma once
// A games header that reaches up into the draw: the check must name it.
#include "draw/draw_engine.h"
#include "games/card_record.h"
