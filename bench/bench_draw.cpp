// One drawn number over 10,000 cards in play: marking and the rebuild of every
// winner list, for lotto and for bingo. Each iteration runs a whole draw of
// the same numbers; the counter gives the time per number (goal: 0.5 ms a
// number, so 45 ms a whole lotto draw of 90 and 37.5 ms a bingo draw of 75).
#include "bench_draw_cards.h"
#include "draw/draw_engine.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>

#include <algorithm>
#include <set>

using namespace draw;
using namespace bench_draw_cards;

namespace {

void runDraw(benchmark::State &state, DrawEngine &engine)
{
    QList<int> order;
    for (int n = 1; n <= engine.profile().maxNumber; ++n)
        order << n;
    std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
    for (auto _ : state) {
        engine.reset();
        for (int n : order)
            benchmark::DoNotOptimize(engine.chosenNumber(n, EntrySource::Grid).number);
    }
    state.counters["per_number"] =
        benchmark::Counter(double(order.size()), benchmark::Counter::kIsIterationInvariantRate
                                                     | benchmark::Counter::kInvert);
}

void BM_LottoNumber(benchmark::State &state)
{
    DrawEngine engine(GameKind::Lotto);
    engine.FormCreation(lottoCards(), QStringLiteral("Loto.dat"));
    runDraw(state, engine);
}
BENCHMARK(BM_LottoNumber)->Unit(benchmark::kMillisecond);
const BenchmarkGoal lottoNumberGoal("BM_LottoNumber", 0.045);
const BenchmarkCounterGoal lottoPerNumberGoal("BM_LottoNumber", "per_number", 0.0005);

void BM_BingoNumber(benchmark::State &state)
{
    DrawEngine engine(GameKind::Bingo);
    const QString top = QStringLiteral("B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W");
    const QString corners = QStringLiteral("B,W,W,W,B,W,W,W,W,W,W,W,W,W,W,W,W,W,W,W,B,W,W,W,B");
    engine.FormCreation(bingoCards(), QStringLiteral("Bingo.dat"), QStringLiteral("Ligne"), top,
                        QStringLiteral("Coins"), corners);
    runDraw(state, engine);
}
BENCHMARK(BM_BingoNumber)->Unit(benchmark::kMillisecond);
const BenchmarkGoal bingoNumberGoal("BM_BingoNumber", 0.0375);
const BenchmarkCounterGoal bingoPerNumberGoal("BM_BingoNumber", "per_number", 0.0005);

// The hand-over: every card line parsed once.
void BM_LottoHandOver(benchmark::State &state)
{
    const QStringList cards = lottoCards();
    for (auto _ : state) {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(cards, QStringLiteral("Loto.dat"));
        benchmark::DoNotOptimize(engine.cardCount());
    }
}
BENCHMARK(BM_LottoHandOver)->Unit(benchmark::kMillisecond);
const BenchmarkGoal lottoHandOverGoal("BM_LottoHandOver", 0.1);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithGoals(argc, argv);
}
