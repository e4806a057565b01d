#include "bench_support.h"

#include "draw/logo_picture.h"

#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace {

// A photo-like 4000 x 3000 logo saved as a JPEG of about 3 MB (gradients,
// shapes and grain, so it compresses as a photograph does), read back once
// as the overlay reads it.
const QImage &partnerPicture()
{
    static const QImage picture = [] {
        QImage img(4000, 3000, QImage::Format_ARGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, QColor(30, 80, 160));
        g.setColorAt(0.5, QColor(240, 220, 120));
        g.setColorAt(1, QColor(160, 30, 60));
        p.fillRect(img.rect(), g);
        QRandomGenerator rng(7);
        for (int i = 0; i < 400; ++i) {
            p.setBrush(QColor::fromRgb(rng.generate() | 0xFF000000));
            p.drawEllipse(QPoint(rng.bounded(4000), rng.bounded(3000)), rng.bounded(20, 300),
                          rng.bounded(20, 300));
        }
        p.end();
        for (int y = 0; y < 3000; ++y) {
            auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < 4000; ++x) {
                const int n = int(rng.bounded(24)) - 12;
                const QRgb c = row[x];
                row[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                              qBound(0, qBlue(c) + n, 255));
            }
        }
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/bench_logo.jpg";
        img.save(path, "JPEG", 84);
        const QImage read = draw::readLogoPicture(path);
        fprintf(stderr, "partner picture: %lld bytes, %dx%d\n", QFileInfo(path).size(),
                read.width(), read.height());
        QFile::remove(path);
        return read;
    }();
    return picture;
}

} // namespace

// One step of a drag on a handle: the full picture rendered at the logo's
// new size (here about 800 x 600, a little different at every step).
static void BM_LogoSizingStep(benchmark::State &state)
{
    const QImage &picture = partnerPicture();
    if (picture.isNull()) {
        state.SkipWithError("no picture");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const int grow = (step++ % 2) * 10;
        const QImage out = draw::lanczosResample(picture, 800 - grow, 600 - grow);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_LogoSizingStep)->Unit(benchmark::kMillisecond);
const BenchmarkGoal logoSizingStepGoal("BM_LogoSizingStep", 0.03);

// The first step after a logo is selected: its halvings are not made yet.
static void BM_LogoFirstSizingStep(benchmark::State &state)
{
    const QImage &picture = partnerPicture();
    if (picture.isNull()) {
        state.SkipWithError("no picture");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QImage fresh = picture.copy(); // a new picture to the cache
        state.ResumeTiming();
        const QImage out = draw::lanczosResample(fresh, 800, 600);
        benchmark::DoNotOptimize(out.constBits());
    }
}
BENCHMARK(BM_LogoFirstSizingStep)->Unit(benchmark::kMillisecond);
const BenchmarkGoal logoFirstSizingStepGoal("BM_LogoFirstSizingStep", 0.1);

// Reading the 3 MB file, as at every showing of a screen.
static void BM_ReadLogoPicture(benchmark::State &state)
{
    const QImage &picture = partnerPicture();
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/bench_logo_read.jpg";
    picture.save(path, "JPEG", 80);
    for (auto _ : state) {
        const QImage read = draw::readLogoPicture(path);
        benchmark::DoNotOptimize(read.constBits());
    }
    QFile::remove(path);
}
BENCHMARK(BM_ReadLogoPicture)->Unit(benchmark::kMillisecond);
const BenchmarkGoal readLogoPictureGoal("BM_ReadLogoPicture", 0.2);

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
