// Reprinting from a full lotto game whose 10,000 cards are all issued: loading
// the card and batch lists, showing one card, and painting the whole list on
// the built-in "3 Cartes par page" model (3,334 pages).
#include "games/game_creation.h"
#include "games/game_header.h"
#include "games/random_source.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "printing/card_issuing.h"
#include "printing/print_engine.h"
#include "printing/reprint.h"
#include "shell/shared_values.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QDir>

namespace {

// Builds the benchmark game once per process, through a function-local static: the folders, the
// presentation file of a built-in lotto model, an automatic game from a fixed seed, then every
// card issued. The path is returned empty when issuing did not end in Issued, and each benchmark
// checks for that before timing.
QString &reprintBenchGame()
{
    static QString game = [] {
        QDir().mkpath(gamesFolder());
        QDir().mkpath(modelFolder(ModelKind::Lotto));
        QDir().mkpath(SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG));
        sharedValues().ControleNommageVariableBases();
        CreaFichPresentation(builtin_models::model(QStringLiteral("MDRESOURCELT_1")),
                             sharedValues().STR_NOMFICH_BSLT_NRM, ModelKind::Lotto);
        const QString path = gameFilePath(QStringLiteral("Banc.dat"));
        CreationSettings settings;
        settings.date = QDate(2024, 6, 21);
        SeededRandomSource random(7);
        createAutomaticGame(path, settings, random);
        // The quantity asked, "10000", covers the whole game, which the load benchmark checks as
        // 10,000 cards.
        const issuing::IssueOutcome out =
            issuing::issueCards(path, issuing::readCapacity(path), QStringLiteral("10000"),
                                issuing::presetTexts(GameKind::Lotto), GameKind::Lotto,
                                QStringLiteral("21/06/2024 20:30:00"));
        return out.status == issuing::IssueStatus::Issued ? path : QString();
    }();
    return game;
}

void BM_LoadCardAndBatchLists(benchmark::State &state)
{
    const QString path = reprintBenchGame();
    if (path.isEmpty()) {
        state.SkipWithError("no game");
        return;
    }
    // A fresh ReprintGame loads the file each iteration, so the time covers the read and both
    // batch orderings; any count but 10,000 means the setup did not issue every card.
    for (auto _ : state) {
        reprint::ReprintGame game;
        game.load(path);
        benchmark::DoNotOptimize(game.batchesByDate());
        benchmark::DoNotOptimize(game.batchesByName());
        if (game.cards().size() != 10000)
            state.SkipWithError("not every card issued");
    }
}
BENCHMARK(BM_LoadCardAndBatchLists)->Unit(benchmark::kMillisecond);
const BenchmarkGoal loadCardAndBatchListsGoal("BM_LoadCardAndBatchLists", 0.05);

void BM_ShowCard(benchmark::State &state)
{
    // Loaded once, outside the loop: only the lookup and formatting of one card are timed.
    reprint::ReprintGame game;
    if (reprintBenchGame().isEmpty()
        || game.load(reprintBenchGame()) != reprint::ReprintGame::Load::Loaded) {
        state.SkipWithError("no game");
        return;
    }
    for (auto _ : state) {
        // A card missing from the game gives an empty line rather than a failure; the line is
        // split into the 27 cells of a lotto card, each formatted as shown.
        const QString line = game.cardLine(QStringLiteral("05000")).value_or(QString());
        const QStringList cells = reprint::cardCells(line, 27);
        for (const QString &cell : cells)
            benchmark::DoNotOptimize(reprint::cardCell(GameKind::Lotto, cell, 60));
    }
}
BENCHMARK(BM_ShowCard)->Unit(benchmark::kMicrosecond);
// 0.001 s: one card shown within a millisecond.
const BenchmarkGoal showCardGoal("BM_ShowCard", 0.001);

void BM_PaintWholeList(benchmark::State &state)
{
    reprint::ReprintGame game;
    if (reprintBenchGame().isEmpty()
        || game.load(reprintBenchGame()) != reprint::ReprintGame::Load::Loaded) {
        state.SkipWithError("no game");
        return;
    }
    // Barcodes are switched on before the plan is built, and the engine's barcode fields are set
    // each iteration before painting.
    sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
    const reprint::ReprintPlan plan = reprint::reprintPlan(
        reprint::Button::List, GameKind::Lotto, true, sharedValues().STR_NOMFICH_BSLT_NRM, 0);
    // Kept from the last iteration and reported as a counter: 10,000 cards at three a page give
    // 3,334 pages, the last holding one card.
    int pages = 0;
    for (auto _ : state) {
        PrintEngine engine;
        reprint::setBarcodeFields(engine, reprint::Button::List, true, 1,
                                  QStringLiteral("Banc.dat"));
        if (!reprint::paint(engine, plan, game.printLines(game.cards())))
            state.SkipWithError("painting failed");
        pages = engine.PrintPreview().TotalPages();
    }
    state.counters["pages"] = pages;
}
// A single iteration: one paint of the whole list.
BENCHMARK(BM_PaintWholeList)->Unit(benchmark::kMillisecond)->Iterations(1);
const BenchmarkGoal paintWholeListGoal("BM_PaintWholeList", 3);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
