#pragma once

// 10,000 lotto and bingo card lines for the draw benchmarks, the same on every
// run: the draw tests' card generator with fixed seeds.
#include "../tests/draw/draw_fixtures.h"

namespace bench_draw_cards {

constexpr int kCards = 10000;

inline QStringList lottoCards()
{
    return fixtures::randomLottoCards(kCards, 1);
}

inline QStringList bingoCards()
{
    return fixtures::randomBingoCards(kCards, 2);
}

} // namespace bench_draw_cards
