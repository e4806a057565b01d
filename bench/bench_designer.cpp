// The layout designer on a full model: 24 cards and 5 pictures of about 1 MB
// each. Loading it builds its 29 tabs (goal: 500 ms); one preview redraw with
// the pictures already decoded (goal: 20 ms).
#include "designer/layout_designer_window.h"
#include "models/element_defaults.h"
#include "models/element_sizes.h"
#include "models/layout_model.h"
#include "platform/notices.h"
#include "shell/data_folders.h"
#include "shell/shared_values.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QRandomGenerator>
#include <QTabWidget>

#include <memory>

using namespace pres;

namespace {

const QString kModel = QStringLiteral("Banc complet");

void writeFixture()
{
    QString failure;
    createDataFolders(&failure);
    const QString pictures = SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG);
    LayoutModel m;
    m.setModelWide(Orientation, QStringLiteral("Port"));
    m.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
    m.setModelWide(SensCartCase1CaseCart2, QStringLiteral("1"));
    m.setModelWide(TypeLtBng, QStringLiteral("LT"));
    const ElementContext card = cardContext(m, {});
    for (int i = 0; i < 24; ++i) {
        const int slot = i + 1;
        writeNewCardDefaults(m, slot, card, QStringLiteral("Carte%1").arg(slot));
        m.setNumber(slot, CarteLeftDmr, 8 + (i % 2) * 60);
        m.setNumber(slot, CarteTopDmr, 8 + (i / 2) * 20);
        ControleCalculMajArrImpressA(m, slot, card.limits, QStringLiteral("LT"));
    }
    // Noise does not compress: each picture file is about 1 MB.
    QRandomGenerator random(7);
    for (int k = 0; k < 5; ++k) {
        QImage image(640, 520, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = 0xff000000u | (random.generate() & 0xffffffu);
        }
        const QString name = QStringLiteral("photo%1.png").arg(k + 1);
        image.save(pictures + u'/' + name);
        const int slot = 25 + k;
        writeNewPictureDefaults(m, slot, QStringLiteral("Image%1").arg(slot));
        m.setText(slot, NomFichierImage, name);
        m.setNumber(slot, ImageTopDmr, 10 + k * 50);
    }
    CreaFichPresentation(m, kModel, ModelKind::Lotto);
}

// The window and its notices live while the application does: main drops
// them before the application goes.
std::unique_ptr<RecordingNotifier> g_notes;
std::unique_ptr<TFrmPresntCart> g_window;

TFrmPresntCart &designer()
{
    if (!g_window) {
        g_notes = std::make_unique<RecordingNotifier>();
        writeFixture();
        g_window = std::make_unique<TFrmPresntCart>();
        g_window->show();
    }
    return *g_window;
}

void BM_LoadFullModel(benchmark::State &state)
{
    TFrmPresntCart &w = designer();
    for (auto _ : state) {
        w.BtnValiderClick(); // "Actualiser": the chosen model read again with its tabs
        benchmark::DoNotOptimize(w.PgCtrlElements->count());
    }
    state.counters["tabs"] = w.PgCtrlElements->count();
}
BENCHMARK(BM_LoadFullModel)->Unit(benchmark::kMillisecond);
const BenchmarkGoal loadGoal("BM_LoadFullModel", 0.5);

void BM_RedrawWithCachedPictures(benchmark::State &state)
{
    TFrmPresntCart &w = designer();
    w.LancementImpressionL(); // decodes the pictures once
    for (auto _ : state) {
        w.LancementImpressionL();
        benchmark::DoNotOptimize(w.previewDocument().TotalPages());
    }
    state.counters["decodes"] = w.pictureCache().decodes();
}
BENCHMARK(BM_RedrawWithCachedPictures)->Unit(benchmark::kMillisecond);
const BenchmarkGoal redrawGoal("BM_RedrawWithCachedPictures", 0.02);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv, [] {
        g_window.reset();
        g_notes.reset();
    });
}
