// A direct sale at the end of a full automatic lotto game: every card but the
// last sheet's is already in play, so each sale reads the whole file before it
// finds the cards still on sale, then writes them.
#include "games/card_record.h"
#include "games/game_creation.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/random_source.h"
#include "platform/file_writes.h"
#include "sales/direct_sale.h"

#include "bench_game_fixture.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

struct Fixture {
    QString game;
    QByteArray nearlySold; // the file with only the last six cards on sale
};

Fixture &fixture()
{
    static Fixture f = [] {
        Fixture out;
        out.nearlySold = makeBenchLottoGame(out.game, u"J", 6);
        return out;
    }();
    return f;
}

void sellLastCards(benchmark::State &state, bool synced)
{
    Fixture &f = fixture();
    if (f.nearlySold.isEmpty()) {
        state.SkipWithError("no game");
        return;
    }
    const directsale::Buyer buyer{
        QStringLiteral("Martin"), QStringLiteral("Jeanne"), {}, {}, {}, QStringLiteral("Lyon"), {}};
    setSyncsSkipped(!synced);
    for (auto _ : state) {
        state.PauseTiming();
        {
            // On the disk, as a game is before a sale: the sale's sync then
            // writes its own cards, not the whole rewritten file. The
            // system's own call, which no skipped sync passes by.
            QFile file(f.game);
            if (!file.open(QIODevice::WriteOnly) || file.write(f.nearlySold) != f.nearlySold.size()
                || !file.flush() || ::fsync(file.handle()) != 0) {
                state.SkipWithError("cannot reset the game");
                break;
            }
        }
        state.ResumeTiming();
        const directsale::SaleOutcome out =
            directsale::sellCards(f.game, 6, buyer, directsale::SaleTexts{});
        if (out.status != directsale::SaleStatus::Sold) {
            state.SkipWithError("sale failed");
            break;
        }
    }
    setSyncsSkipped(false);
}

void BM_SellLastCards(benchmark::State &state)
{
    sellLastCards(state, true);
}
BENCHMARK(BM_SellLastCards)->Unit(benchmark::kMillisecond);
const BenchmarkGoal sellLastCardsGoal("BM_SellLastCards", 0.1);

// The same sale with its sync skipped: the difference is what the sync costs.
void BM_SellLastCardsWithoutSyncs(benchmark::State &state)
{
    sellLastCards(state, false);
}
BENCHMARK(BM_SellLastCardsWithoutSyncs)->Unit(benchmark::kMillisecond);
const BenchmarkGoal sellLastCardsWithoutSyncsGoal("BM_SellLastCardsWithoutSyncs", 0.1);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
