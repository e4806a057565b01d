// A whole game to PDF: 10,000 lotto cards on the built-in "3 Cartes par
// page" model with barcodes (3,334 pages), painted and written to a file.
// The file's size is reported beside the time.
#include "models/builtin_models.h"
#include "printing/card_print_line.h"
#include "printing/model_renderer.h"
#include "printing/page_output.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "shell/shared_values.h"

#include "bench_support.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Counts the steps the progress dialog would show.
class CountingProgress : public PaintProgress {
public:
    // Incremented on every step call and reported after the run as the progress_steps counter.
    int steps = 0;
    void start(int) override {}
    void step(const QString &, int) override { ++steps; }
    void finish() override {}
};

// Each line is the lotto sample line with its first five characters replaced by the card number,
// zero-padded: card 42 gives 00042; then EN and 174 spaces follow.
QStringList gameLines(int count)
{
    QStringList out;
    out.reserve(count);
    for (int n = 1; n <= count; ++n) {
        QString line = cardprint::sampleLine(GameKind::Lotto);
        line.replace(0, 5, QString::number(n % 100000).rightJustified(5, u'0'));
        out << line + QStringLiteral("EN") + QString(174, u' ');
    }
    return out;
}

void BM_WholeGameToPdf(benchmark::State &state)
{
    // Barcodes are switched on for the whole run, before any painting.
    sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
    const LayoutModel model = builtin_models::model(QStringLiteral("MDRESOURCELT_1"));
    const QStringList lines = gameLines(10000);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("jeu.pdf"));
    CountingProgress progress;
    // The counter is installed for the whole loop and removed after it, so no later painting
    // reaches this local object once the function returns.
    setPaintProgress(&progress);
    qint64 size = 0;
    int pages = 0;
    double paintSeconds = 0, writeSeconds = 0;
    for (auto _ : state) {
        PrintEngine engine;
        engine.BC_POS = QStringLiteral("BD");
        engine.BC_PREFIX_PPAL = QStringLiteral("0042173");
        QElapsedTimer clock;
        clock.start();
        LancementImpressionLMI(engine, model, lines, {}, QStringLiteral("N"));
        // nsecsElapsed counts nanoseconds, hence the division by 1e9; the clock runs on, so the
        // write time is the total less the paint time.
        paintSeconds = clock.nsecsElapsed() / 1e9;
        pages = engine.PrintPreview().TotalPages();
        if (SaveAsPDF(engine.PrintPreview(), file) != PdfResult::Written)
            state.SkipWithError("the PDF could not be written");
        writeSeconds = clock.nsecsElapsed() / 1e9 - paintSeconds;
        size = QFileInfo(file).size();
    }
    setPaintProgress(nullptr);
    // The counters hold the last iteration's values, which with Iterations(1) are those of the
    // single run.
    state.counters["pages"] = pages;
    state.counters["pdf_MB"] = double(size) / (1024.0 * 1024.0);
    state.counters["paint_s"] = paintSeconds;
    state.counters["write_s"] = writeSeconds;
    state.counters["progress_steps"] = progress.steps;
}
// One iteration only: each run paints and writes the whole game.
BENCHMARK(BM_WholeGameToPdf)->Unit(benchmark::kSecond)->Iterations(1);
const BenchmarkGoal wholeGameToPdfGoal("BM_WholeGameToPdf", 5);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
