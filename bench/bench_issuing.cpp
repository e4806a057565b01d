// Issuing 500 cards of an automatic lotto game and printing them with the
// built-in "3 Cartes par page" model and barcodes into a PDF: the scan of the
// game, the marking, the look-up of the print lines, the rendering of 167
// pages and the PDF export. VQ_BENCH_KEEP_PDF=<file> keeps the last PDF.
#include "games/game_creation.h"
#include "games/game_header.h"
#include "games/random_source.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "printing/card_issuing.h"
#include "printing/model_renderer.h"
#include "printing/page_output.h"
#include "printing/print_engine.h"
#include "shell/shared_values.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

constexpr int kCards = 500;

struct Fixture {
    QString game;     // the game file issued from
    QByteArray fresh; // its bytes before any issue
    QString pdf;
};

Fixture &fixture()
{
    static Fixture f = [] {
        Fixture out;
        QDir().mkpath(gamesFolder());
        QDir().mkpath(modelFolder(ModelKind::Lotto));
        QDir().mkpath(SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG));
        sharedValues().ControleNommageVariableBases();
        CreaFichPresentation(builtin_models::model(QStringLiteral("MDRESOURCELT_1")),
                             sharedValues().STR_NOMFICH_BSLT_NRM, ModelKind::Lotto);
        out.game = gameFilePath(QStringLiteral("Banc.dat"));
        CreationSettings settings;
        settings.date = QDate(2024, 6, 21);
        SeededRandomSource random(7);
        createAutomaticGame(out.game, settings, random);
        // A fixed game id: the kept PDF is the same from one run to the next.
        QRandomGenerator idRandom(7);
        CreaEnrgCodeBarre(QStringLiteral("Banc.dat"), &idRandom);
        QFile file(out.game);
        if (file.open(QIODevice::ReadOnly))
            out.fresh = file.readAll();
        out.pdf = QDir(gamesFolder()).filePath(QStringLiteral("../banc.pdf"));
        return out;
    }();
    return f;
}

void BM_IssueAndPrintToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    if (f.fresh.isEmpty()) {
        state.SkipWithError("no game");
        return;
    }
    sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
    const issuing::IssueTexts texts = issuing::presetTexts(GameKind::Lotto);
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            QFile file(f.game);
            if (!file.open(QIODevice::WriteOnly) || file.write(f.fresh) != f.fresh.size()) {
                state.SkipWithError("cannot reset the game");
                break;
            }
        }
        state.ResumeTiming();

        const issuing::IssueOutcome outcome =
            issuing::issueCards(f.game, QStringLiteral("11200"), QString::number(kCards), texts,
                                GameKind::Lotto, issuing::issueDateText());
        if (outcome.status != issuing::IssueStatus::Issued) {
            state.SkipWithError("issue failed");
            break;
        }
        const QStringList lines = *issuing::printLinesOf(f.game, outcome.issued);
        PrintEngine engine;
        engine.BC_POS = QStringLiteral("HD");
        engine.BC_PREFIX_PPAL = CreationEnregistrementCodeBarre(QStringLiteral("Banc.dat"));
        const issuing::PrintPlan plan = issuing::printPlan(
            GameKind::Lotto, true, sharedValues().STR_NOMFICH_BSLT_NRM, 0, texts);
        if (!issuing::paint(engine, plan, lines)
            || SaveAsPDF(engine.PrintPreview(), f.pdf) != PdfResult::Written) {
            state.SkipWithError("print failed");
            break;
        }
        pages = engine.PrintPreview().TotalPages();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_IssueAndPrintToPdf)->Unit(benchmark::kMillisecond);
const BenchmarkGoal issueAndPrintToPdfGoal("BM_IssueAndPrintToPdf", 1);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv, [] {
        if (qEnvironmentVariableIsSet("VQ_BENCH_KEEP_PDF")) {
            // A copy never replaces a file: the last run's PDF goes first.
            QFile::remove(qEnvironmentVariable("VQ_BENCH_KEEP_PDF"));
            QFile::copy(fixture().pdf, qEnvironmentVariable("VQ_BENCH_KEEP_PDF"));
        }
    });
}
