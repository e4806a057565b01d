// Opening a draw window on a 10,000-card game: from the preparation's
// "COMMENCER LE TIRAGE" to the first paint of the draw window, its audience
// screen created and linked as the program does it (goal: under 1 s each).
#include "bench_support.h"

#include "draw/draw_preparation_window.h"
#include "draw/draw_window.h"
#include "games/card_record.h"
#include "games/game_creation.h"
#include "games/game_file.h"
#include "games/random_source.h"
#include "mainwindow/window_registry.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>

namespace {

// A whole automatic game of that kind, every card in play, alone in the
// games folder; false when it could not be made.
bool makeGameInPlay(GameKind kind)
{
    QDir games(gamesFolder());
    games.removeRecursively();
    QDir().mkpath(gamesFolder());
    const QString path = gameFilePath(kind == GameKind::Bingo ? QStringLiteral("Bingo.dat")
                                                              : QStringLiteral("Loto.dat"));
    CreationSettings settings = CreationSettings::forKind(kind);
    settings.date = QDate(2024, 6, 21);
    SeededRandomSource random(7);
    if (!createAutomaticGame(path, settings, random).ok)
        return false;
    GameFile file(path);
    if (!file.open(GameFile::Mode::ReadWrite))
        return false;
    for (qint64 n = 1; n <= settings.cards; ++n) {
        TCarte card = *file.read(n);
        card.setText(TCarte::EtatCarte, QStringLiteral("J"));
        file.write(n, card);
    }
    file.close();
    EcritureRegistre(QStringLiteral("LocaAppCart"), gamesFolder());
    EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
    return true;
}

// Notes the first paint of a widget.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void openDrawWindow(benchmark::State &state, GameKind kind)
{
    static bool registered = false;
    if (!registered) {
        registerProgramWindows();
        registered = true;
    }
    RecordingNotifier notes;
    notes.responder = [](const Notice &) { return int(Yes); };
    if (!makeGameInPlay(kind)) {
        state.SkipWithError("the game could not be made");
        return;
    }
    qint64 slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TfrmEchange preparation;
        preparation.show();
        QCoreApplication::processEvents();
        QPushButton *start = kind == GameKind::Bingo ? preparation.Button1 : preparation.Button7;
        bool opened = false;
        QElapsedTimer clock;
        preparation.showDrawWindow = [&](draw::DrawWindow &window) {
            FirstPaint paint;
            window.installEventFilter(&paint);
            window.show();
            while (!paint.painted)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            slowest = qMax(slowest, clock.elapsed());
            state.counters["cards"] = double(window.engine().cardCount());
            state.PauseTiming();
            opened = true;
            window.removeEventFilter(&paint);
        };
        state.ResumeTiming();
        clock.start();
        start->click();
        if (!opened) {
            const std::string why =
                (QStringLiteral("no draw window opened: ") + notes.texts().join(u'|') + u' '
                 + preparation.ComboBox1->currentText())
                    .toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = double(slowest);
}

const BenchmarkGoal lottoGoal("BM_OpenLottoDrawWindow", 1);
const BenchmarkGoal bingoGoal("BM_OpenBingoDrawWindow", 1);

void BM_OpenLottoDrawWindow(benchmark::State &state)
{
    openDrawWindow(state, GameKind::Lotto);
}
BENCHMARK(BM_OpenLottoDrawWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenBingoDrawWindow(benchmark::State &state)
{
    openDrawWindow(state, GameKind::Bingo);
}
BENCHMARK(BM_OpenBingoDrawWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
