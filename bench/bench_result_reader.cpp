#include "bench_game_fixture.h"
#include "bench_support.h"

#include "draw/result_reader.h"
#include "shell/texts.h"

#include <QStringList>

// The detailed listing of a result file that names every card of a full
// lotto game: each card's record is read by its number.
static void BM_DetailedListingOfTenThousandCards(benchmark::State &state)
{
    // Google Benchmark calls this more than once: make the game once.
    static QString path;
    static const bool made = !makeBenchLottoGame(path, u"J").isEmpty();
    if (!made) {
        state.SkipWithError("no game");
        return;
    }
    QStringList lines{Lgn(491)};
    for (int n = 1; n <= 10000; ++n)
        lines.append(QString::number(n).rightJustified(5, u'0'));
    GameFile game(path);
    if (!game.open()) {
        state.SkipWithError("game file");
        return;
    }
    for (auto _ : state) {
        const QStringList out = results::detailedLines(game, results::CardShape::Lotto, lines);
        if (out.size() != 10000)
            state.SkipWithError("cards missing from the listing");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_DetailedListingOfTenThousandCards)->Unit(benchmark::kMillisecond);
const BenchmarkGoal detailedListingOfTenThousandCardsGoal("BM_DetailedListingOfTenThousandCards",
                                                          1);

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
