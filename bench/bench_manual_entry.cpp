// One card added to a full manual lotto game (10,000 cards entered): the
// card checks, the identical-card scan of every record, the slot write and
// the rebuild of the card list.
#include "games/game_file.h"
#include "games/manual_card_rules.h"
#include "games/manual_game_files.h"
#include "games/random_source.h"
#include "platform/file_writes.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QStringList exampleCard()
{
    return QStringList{"01", "00", "00", "36", "00", "55", "67", "00", "86",
                       "02", "00", "20", "00", "40", "00", "65", "78", "00",
                       "00", "17", "00", "30", "48", "57", "00", "76", "00"};
}

void addCardToFullManualLotto(benchmark::State &state, bool synced)
{
    const ManualCardProfile &profile = ManualCardProfile::forLotto();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Plein.dat"));
    SeededRandomSource random(1);
    BlankFileSettings settings;
    settings.date = QDate(2024, 3, 9);
    QByteArray bytes = blankLottoFile(random, settings);
    // Every slot filled with a card in play (the same cells: only the scan matters).
    const QString cells = cellsText(profile, exampleCard());
    CardEntryTexts texts;
    texts.mInfComp = QStringLiteral("N");
    texts.inPlay = true;
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("can't write the game");
            return;
        }
    }
    {
        // A sync per card would make the fixture take minutes: the filled
        // game goes on the disk once, and the timed entry syncs its own card.
        setSyncsSkipped(true);
        GameFile game(path);
        game.open(GameFile::Mode::ReadWrite);
        for (int n = 1; n <= 10000; ++n)
            ChargFinCreaUnitMod(profile, game, n, cells, texts);
        setSyncsSkipped(false);
        if (!syncPath(path)) {
            state.SkipWithError("can't sync the game");
            return;
        }
    }
    QStringList card = exampleCard();
    card[0] = QStringLiteral("03");
    setSyncsSkipped(!synced);
    for (auto _ : state) {
        benchmark::DoNotOptimize(validSaisiEdt(profile, card));
        benchmark::DoNotOptimize(validSaisiEdtSec(profile, card));
        const QString line = cellsText(profile, card);
        benchmark::DoNotOptimize(ControlDbl(line, path));
        GameFile game(path);
        game.open(GameFile::Mode::ReadWrite);
        benchmark::DoNotOptimize(ChargFinCreaUnitMod(profile, game, 5000, line, texts));
        game.close();
        benchmark::DoNotOptimize(ChargtLBMan(profile, path));
    }
    setSyncsSkipped(false);
}

void BM_AddCardToFullManualLotto(benchmark::State &state)
{
    addCardToFullManualLotto(state, true);
}
BENCHMARK(BM_AddCardToFullManualLotto)->Unit(benchmark::kMillisecond);
const BenchmarkGoal addCardToFullManualLottoGoal("BM_AddCardToFullManualLotto", 0.05);

// The same entry with the card's sync skipped: the difference is what it costs.
void BM_AddCardToFullManualLottoWithoutSyncs(benchmark::State &state)
{
    addCardToFullManualLotto(state, false);
}
BENCHMARK(BM_AddCardToFullManualLottoWithoutSyncs)->Unit(benchmark::kMillisecond);
const BenchmarkGoal
    addCardToFullManualLottoWithoutSyncsGoal("BM_AddCardToFullManualLottoWithoutSyncs", 0.05);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithGoals(argc, argv);
}
