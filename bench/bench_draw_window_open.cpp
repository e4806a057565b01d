// Opening a draw window on a 10,000-card game: from the preparation's
// "COMMENCER LE TIRAGE" until the window's number grid, its drawn numbers and
// its number display have painted, its audience screen created and linked as
// the program does it (goal: under 1 s each).
#include "bench_support.h"

#include "draw/draw_preparation_window.h"
#include "draw/draw_window.h"
#include "draw/number_widgets.h"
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
#include <QSet>
#include <QTableWidget>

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

// Notes the first paint of each watched widget. The window's own first
// paint comes before its children's: the organiser sees the draw window
// once its grid and number displays have painted.
class FirstPaints : public QObject {
public:
    void watch(QWidget *widget)
    {
        if (!widget)
            return;
        widget->installEventFilter(this);
        m_waiting.insert(widget);
    }
    // Widgets hidden or of no size are never painted: only the shown ones
    // count.
    void dropUnseen()
    {
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            const auto *widget = static_cast<QWidget *>(*it);
            it = widget->isVisible() && !widget->size().isEmpty() ? std::next(it)
                                                                  : m_waiting.erase(it);
        }
    }
    bool allPainted() const { return m_waiting.isEmpty(); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_waiting.remove(watched);
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    QSet<QObject *> m_waiting;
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
            FirstPaints paints;
            paints.watch(window.StringGrid1->viewport());
            if (window.StringGridTIRS)
                paints.watch(window.StringGridTIRS->viewport());
            paints.watch(window.LblNumero);
            paints.watch(window.lblCodeBreaker);
            window.show();
            paints.dropUnseen();
            while (!paints.allPainted())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            slowest = qMax(slowest, clock.elapsed());
            state.counters["cards"] = double(window.engine().cardCount());
            state.PauseTiming();
            opened = true;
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
