// Cancelling a number at 89 drawn with 10,000 cards in play, lotto and
// bingo: the rebuild on the engine alone, and the whole click of "Annuler un
// tirage" on the window, question answered, until the window is usable again.
#include "bench_draw_cards.h"
#include "bench_support.h"

#include "draw/draw_window.h"
#include "platform/notices.h"
#include "platform/sound_player.h"

#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>

#include <set>

using namespace draw;
using namespace bench_draw_cards;

namespace {

// Bingo gets one pattern named "Ligne" with an empty second one; lotto gets the card lines alone.
void handOver(DrawEngine &engine)
{
    if (engine.kind() == GameKind::Bingo)
        engine.FormCreation(bingoCards(), QStringLiteral("Bingo.dat"), QStringLiteral("Ligne"),
                            QStringLiteral("B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W,B,W,W,W,W"),
                            QString(), QString());
    else
        engine.FormCreation(lottoCards(), QStringLiteral("Loto.dat"));
}

// All but one number drawn, then one of the middle numbers drawn last.
void drawAllButOne(DrawEngine &engine)
{
    // Draws 1 to max - 1 in order, leaving only the highest number out: 89 numbers drawn for
    // lotto's 90.
    const int max = engine.profile().maxNumber;
    for (int n = 1; n < max; ++n)
        engine.chosenNumber(n, EntrySource::Typed);
}

void engineCancel(benchmark::State &state, GameKind kind)
{
    DrawEngine engine(kind);
    handOver(engine);
    drawAllButOne(engine);
    for (auto _ : state) {
        // Only the cancel is timed; 45 is always drawn at that point.
        benchmark::DoNotOptimize(engine.cancelNumber(45));
        state.PauseTiming();
        // Drawing 45 again, untimed, brings back the state before the cancel for the next turn.
        engine.chosenNumber(45, EntrySource::Typed);
        state.ResumeTiming();
    }
}

void BM_LottoCancelEngine(benchmark::State &state)
{
    engineCancel(state, GameKind::Lotto);
}
BENCHMARK(BM_LottoCancelEngine)->Unit(benchmark::kMillisecond);
const BenchmarkGoal lottoCancelEngineGoal("BM_LottoCancelEngine", 0.05);

void BM_BingoCancelEngine(benchmark::State &state)
{
    engineCancel(state, GameKind::Bingo);
}
BENCHMARK(BM_BingoCancelEngine)->Unit(benchmark::kMillisecond);
const BenchmarkGoal bingoCancelEngineGoal("BM_BingoCancelEngine", 0.05);

void windowCancel(benchmark::State &state, GameKind kind)
{
    FakeSoundPlayer sound;
    // A fake sound player for the window, removed after the loop.
    setDrawSoundPlayer(&sound);
    RecordingNotifier notes;
    // Every question is answered Yes, so the cancel's confirmation goes through without a dialog
    // stopping the loop.
    notes.responder = [](const Notice &) { return int(Yes); };
    std::unique_ptr<DrawWindow> window;
    if (kind == GameKind::Bingo)
        window = std::make_unique<TfrmAAETirage>();
    else
        window = std::make_unique<TfrmTirage>();
    handOver(window->engine());
    window->show();
    drawAllButOne(window->engine());
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed setup: 45 is drawn again, the list is refilled from the engine's drawn numbers
        // and row 44 is selected, which the click then acts on.
        window->engine().chosenNumber(45, EntrySource::Typed);
        window->ListBox1->clear();
        window->ListBox1->addItems(window->engine().sl());
        window->ListBox1->setCurrentRow(44);
        state.ResumeTiming();
        window->BtnButton8Click();
        // Reading the button's state keeps the click's result in use.
        benchmark::DoNotOptimize(window->BtnButton8->isEnabled());
    }
    setDrawSoundPlayer(nullptr);
}

void BM_LottoCancelWindow(benchmark::State &state)
{
    windowCancel(state, GameKind::Lotto);
}
BENCHMARK(BM_LottoCancelWindow)->Unit(benchmark::kMillisecond);
const BenchmarkGoal lottoCancelWindowGoal("BM_LottoCancelWindow", 0.1);

void BM_BingoCancelWindow(benchmark::State &state)
{
    windowCancel(state, GameKind::Bingo);
}
BENCHMARK(BM_BingoCancelWindow)->Unit(benchmark::kMillisecond);
const BenchmarkGoal bingoCancelWindowGoal("BM_BingoCancelWindow", 0.1);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
