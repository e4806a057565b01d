// What the organiser waits on: cards issued through the issuing window
// ("VALIDER", then "Oui" to print), the print window shown with its preview
// and thumbnails painted, then "Créer PDF" > "Exporter en Pdf" to a file.
// The quantity field takes four digits, so one issue is 9,999 cards of the
// automatic lotto game, printed with the built-in "3 Cartes par page" model
// and barcodes (3,333 pages). The phases are reported beside the total,
// and the wait from "VALIDER" to the print question beside the same wait on
// the code of the last round. The wait from the last card marked to the
// question is mostly the one sync of the marked game: seconds on a slow disk
// (bench/slow_disk.sh). Through it, the progress window should show the
// marking ended, and paint again when asked (as a window moved over it asks,
// here every 100 ms).
#include "games/game_header.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/issuing_window.h"
#include "printing/paint_progress.h"
#include "printing/print_window.h"
#include "shell/progress_dialog.h"
#include "shell/shared_values.h"
#include "shell/texts.h"

#include "bench_game_fixture.h"
#include "bench_support.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <unistd.h>

#include <atomic>
#include <mutex>

namespace {

constexpr int kCards = 9999;

// "VALIDER" to the print question on the last round's code (commit 6137af7,
// which scanned the game twice and asked the system for its size at every
// card): the median of 17 runs on the machine of this round, alternated with
// as many runs of this code (median 0.33 s), other builds running beside.
constexpr double kLastRoundToPrintQuestion = 0.40;

struct Phases {
    double toPrintQuestion = 0; // "VALIDER" to "print the cards now?": checks and issue
    double toPrintWindow = 0;   // "VALIDER" to the print window's first picture
    double printWindow = 0;     // the print window shown and painted
    double pdf = 0;             // "Exporter en Pdf" to the written file
    int pages = 0;
    qint64 pdfBytes = 0;
    double lastMarkToPrintQuestion = 0; // the last card's step to the question
    double issueSync = 0;               // the marked game's sync
    bool finalCountPaintedBeforeSync = false;
    int paintsDuringSync = 0;
};

// Watches the issue's progress: when its last card's step comes, what the
// progress window last painted, and the issue's sync of the game.
class IssueWatch : public PaintProgress, public QObject {
public:
    IssueWatch(const QElapsedTimer &clock, const QString &game)
        : m_clock(clock), m_game(game), m_gauge(paintProgress())
    {
        setPaintProgress(this);
        frmgauge().Label1->installEventFilter(this);
        m_askPaint.setInterval(100);
        QObject::connect(&m_askPaint, &QTimer::timeout, [] { frmgauge().Label1->update(); });
        m_askPaint.start();
        setDiskSyncCalls({[this](int fd) { return sync(fd); }, {}});
    }
    ~IssueWatch() override
    {
        setDiskSyncCalls({});
        frmgauge().Label1->removeEventFilter(this);
        setPaintProgress(nullptr);
    }

    void start(int maximum) override { m_gauge.start(maximum); }
    void step(const QString &label, int position) override
    {
        if (label == issueStepText(kCards, kCards) && lastStep < 0)
            lastStep = m_clock.nsecsElapsed() / 1e9;
        m_gauge.step(label, position);
    }
    void finish() override { m_gauge.finish(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const std::lock_guard<std::mutex> held(m_lock);
            m_painted = static_cast<QLabel *>(watched)->text();
            ++m_paints;
        }
        return false;
    }

    double lastStep = -1;
    double syncTime = 0;
    bool finalCountPainted = false;
    int paintsDuringSync = 0;

private:
    int sync(int fd)
    {
        // The issue's sync comes first; the print's barcode id syncs the game again.
        if (m_issueSynced
            || QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)) != m_game)
            return ::fsync(fd);
        m_issueSynced = true;
        int before = 0;
        {
            const std::lock_guard<std::mutex> held(m_lock);
            finalCountPainted = m_painted == issueStepText(kCards, kCards);
            before = m_paints;
        }
        QElapsedTimer took;
        took.start();
        const int done = ::fsync(fd);
        syncTime = took.nsecsElapsed() / 1e9;
        const std::lock_guard<std::mutex> held(m_lock);
        paintsDuringSync = m_paints - before;
        return done;
    }

    const QElapsedTimer &m_clock;
    QString m_game;
    PaintProgress &m_gauge;
    QTimer m_askPaint;
    std::mutex m_lock;
    QString m_painted;
    int m_paints = 0;
    bool m_issueSynced = false;
};

// Drives one issue the way the organiser does and times each phase.
bool issueToPdf(const QString &game, const QString &pdf, Phases &out)
{
    RecordingNotifier notes;
    notes.answerNext(Yes); // "print the cards now?"
    QElapsedTimer clock;
    notes.responder = [&](const Notice &notice) {
        if (notice.text == Lgn(325) + u'\n' + Lgn(326))
            out.toPrintQuestion = clock.nsecsElapsed() / 1e9;
        return NoButton; // the scripted answer
    };
    EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
    TfrmCreaCar issuing;
    issuing.show(); // prepares the window as the program shows it
    QCoreApplication::processEvents();
    issuing.CbxCodeBarre->setCurrentIndex(3); // bottom right
    issuing.EdtNbCart->setText(QString::number(kCards));

    bool written = false;
    issuing.showPrintWindow = [&](TMainForm &form) {
        out.toPrintWindow = clock.nsecsElapsed() / 1e9;
        form.choosePdfFile = [&pdf] { return pdf; };
        // Inside the print window's own loop, once it is up: what the screen
        // shows is painted, then the export is asked from the menu.
        QTimer::singleShot(0, &form, [&] {
            QCoreApplication::processEvents();
            form.grab();
            out.printWindow = clock.nsecsElapsed() / 1e9 - out.toPrintWindow;
            emit form.CrerPDF1->aboutToShow();
            form.SsMnPdf_A->trigger();
            out.pdf = clock.nsecsElapsed() / 1e9 - out.toPrintWindow - out.printWindow;
            out.pages = form.PrintPreview().TotalPages();
            written = true;
            form.close();
        });
        form.ShowModal();
    };
    IssueWatch watch(clock, QFileInfo(game).canonicalFilePath());
    clock.start();
    issuing.BtnValider->click();
    out.lastMarkToPrintQuestion = out.toPrintQuestion - watch.lastStep;
    out.issueSync = watch.syncTime;
    out.finalCountPaintedBeforeSync = watch.finalCountPainted;
    out.paintsDuringSync = watch.paintsDuringSync;
    out.pdfBytes = QFileInfo(pdf).size();
    return written && out.pdfBytes > 0 && notes.seen().size() == 1;
}

void BM_IssueToPdfThroughWindows(benchmark::State &state)
{
    sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
    QDir().mkpath(modelFolder(ModelKind::Lotto));
    QDir().mkpath(modelFolder(ModelKind::Bingo));
    QDir().mkpath(SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG));
    sharedValues().ControleNommageVariableBases();
    OuvertureMajFichBase();
    QString game;
    const QByteArray fresh = makeBenchLottoGame(game, u"D");
    if (fresh.isEmpty()) {
        state.SkipWithError("no game");
        return;
    }
    const QString pdf = QFileInfo(game).dir().filePath(QStringLiteral("../banc.pdf"));
    Phases phases;
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(game);
        if (!file.open(QIODevice::WriteOnly) || file.write(fresh) != fresh.size()) {
            state.SkipWithError("cannot reset the game");
            break;
        }
        file.close();
        QFile::remove(pdf);
        state.ResumeTiming();
        if (!issueToPdf(game, pdf, phases)) {
            state.SkipWithError("the window path did not write the PDF");
            break;
        }
    }
    state.counters["pages"] = phases.pages;
    state.counters["to_print_question_s"] = phases.toPrintQuestion;
    state.counters["to_print_question_last_round_s"] = kLastRoundToPrintQuestion;
    state.counters["last_mark_to_print_question_s"] = phases.lastMarkToPrintQuestion;
    state.counters["issue_sync_s"] = phases.issueSync;
    state.counters["final_count_painted_before_sync"] = phases.finalCountPaintedBeforeSync;
    state.counters["paints_during_sync"] = phases.paintsDuringSync;
    state.counters["to_print_window_s"] = phases.toPrintWindow;
    state.counters["print_window_s"] = phases.printWindow;
    state.counters["pdf_s"] = phases.pdf;
    state.counters["pdf_MB"] = double(phases.pdfBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_IssueToPdfThroughWindows)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
const BenchmarkGoal pathGoal("BM_IssueToPdfThroughWindows", 5);
const BenchmarkCounterGoal questionGoal("BM_IssueToPdfThroughWindows", "to_print_question_s", 0.35);

} // namespace

int main(int argc, char **argv)
{
    return runSandboxedBenchmarks(argc, argv);
}
