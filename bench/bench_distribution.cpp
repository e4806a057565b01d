// Handing 500 cards of a full lotto game (11,201 records) to one player: the
// game is read once for the lists and the holders, then each card is written.
#include "games/card_record.h"
#include "games/game_creation.h"
#include "games/game_file.h"
#include "games/game_header.h"
#include "games/random_source.h"
#include "sales/card_distribution.h"

#include "bench_game_fixture.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

namespace {

struct DistributionFixture {
    QString game;
    // Bytes of the game as made, written back before each turn.
    QByteArray issued; // every card issued, none handed out
};

// The game is made on the first call only; empty issued bytes stand for a game that could not be
// made.
DistributionFixture &distributionFixture()
{
    static DistributionFixture f = [] {
        DistributionFixture out;
        out.issued = makeBenchLottoGame(out.game, u"E");
        return out;
    }();
    return f;
}

void BM_Distribute500Cards(benchmark::State &state)
{
    DistributionFixture &f = distributionFixture();
    if (f.issued.isEmpty()) {
        state.SkipWithError("no game");
        return;
    }
    HolderDetails player;
    player.nom = QStringLiteral("DUPONT");
    player.ville = QStringLiteral("Lyon");
    for (auto _ : state) {
        // Rewriting the issued bytes is not timed; every turn then starts from the same game with
        // no card handed out.
        state.PauseTiming();
        {
            QFile file(f.game);
            if (!file.open(QIODevice::WriteOnly) || file.write(f.issued) != f.issued.size()) {
                state.SkipWithError("cannot reset the game");
                break;
            }
        }
        state.ResumeTiming();
        // Reading the game for the lists and holders is part of the timed work, as in the program.
        distribution::CardTable table;
        if (table.load(f.game) != distribution::CardTable::Load::Loaded) {
            state.SkipWithError("cannot read the game");
            break;
        }
        // The 1,001st to the 1,500th issued cards.
        const QStringList cards = table.cardsInState(CardState::Issued).mid(1000, 500);
        GameFile file(f.game);
        file.open(GameFile::Mode::ReadWrite);
        const distribution::Outcome out =
            distribution::distribute(file, table, cards, player, [](const QString &) { return 0; });
        // The run only counts when all 500 cards were written.
        if (out.written.size() != 500) {
            state.SkipWithError("distribution failed");
            break;
        }
    }
}
BENCHMARK(BM_Distribute500Cards)->Unit(benchmark::kMillisecond);
const BenchmarkGoal distribute500CardsGoal("BM_Distribute500Cards", 0.5);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
