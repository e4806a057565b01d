#include "vq_test.h"
#include "wm_support.h"

#include "games/automatic_game_window.h"
#include "issuing_fixtures.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_openers.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/page_document.h"
#include "printing/paint_progress.h"
#include "printing/print_window.h"
#include "program_start.h"
#include "sales/direct_sale_window.h"
#include "shell/progress_dialog.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// Runs `onShown` once, inside the work, when the first painting's gauge is
// up: the work goes on only after it, however fast the machine writes.
class WhileTheGaugeShows : public PaintProgress {
public:
    explicit WhileTheGaugeShows(std::function<void()> onShown)
        : m_shown(paintProgress()), m_onShown(std::move(onShown))
    {
        setPaintProgress(this);
    }
    ~WhileTheGaugeShows() override { setPaintProgress(nullptr); }
    void start(int maximum) override
    {
        m_shown.start(maximum);
        if (std::exchange(m_done, true))
            return;
        m_onShown();
    }
    void step(const QString &label, int position) override { m_shown.step(label, position); }
    void finish() override { m_shown.finish(); }

private:
    PaintProgress &m_shown;
    std::function<void()> m_onShown;
    bool m_done = false;
};

// What the organiser sees after each step.
struct Seen {
    bool blockedAndHidden = false; // a window refuses clicks while the modal one is hidden
    bool wholeProgramMinimised = false;
    bool backWithText = false;
    bool mainBackWithIt = false;
    bool mainBackAfterClose = false;
    QString typed;
};

// Minimises the modal window through the window manager, gives it back from
// the task bar and closes it, watching the main window at each step.
template <typename Window>
void minimiseAndRestore(QMainWindow &main, QLineEdit *Window::*field, const QString &text,
                        Seen &seen, const QString &className)
{
    QTimer::singleShot(0, [&] {
        auto *window = dynamic_cast<Window *>(QApplication::activeModalWidget());
        // Closed on every path, so that a failed check never leaves it open.
        struct Closer {
            QDialog *dialog;
            ~Closer()
            {
                if (dialog)
                    dialog->reject();
                else if (QWidget *modal = QApplication::activeModalWidget())
                    modal->close();
            }
        } closer{window};
        QVERIFY(window);
        QVERIFY(wm::waitFor([&] { return wm::viewable(window); }));
        QTest::qWait(300); // the window manager has taken the window in
        QLineEdit *edit = window->*field;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        seen.typed = edit->text();

        wm::minimise(window);
        QVERIFY(wm::waitFor([&] { return wm::iconic(window); }));
        // Let the program answer the minimise, and the organiser come back later.
        QTest::qWait(1500);
        seen.blockedAndHidden = !wm::iconic(&main) && wm::iconic(window);
        seen.wholeProgramMinimised = wm::iconic(&main) && wm::iconic(window);

        wm::activate(window);
        wm::waitFor([&] { return wm::viewable(window) && wm::viewable(&main); });
        QTest::qWait(300);
        seen.backWithText = wm::viewable(window) && edit->text() == seen.typed;
        seen.mainBackWithIt = wm::viewable(&main);
    });
    if (className == QLatin1String("TfrmCreaTir"))
        openWindow<TfrmCreaTir>(className);
    else
        openWindow<TfrmVDir>(className);
    wm::waitFor([&] { return wm::viewable(&main); });
    QTest::qWait(300);
    seen.mainBackAfterClose = wm::viewable(&main) && !main.isMinimized();
}

// Clicks on the X server at a point of the screen, as the organiser's mouse
// does, and tells which widget of the program took the press (null: none).
QWidget *clickAt(const QPoint &global)
{
    struct PressWatch : QObject {
        QPointer<QWidget> pressed;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && !pressed)
                pressed = static_cast<QWidget *>(watched);
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(global.x()),
                       QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
    wm::waitFor([&] { return !watch.pressed.isNull(); }, 2000);
    qApp->removeEventFilter(&watch);
    return watch.pressed;
}

// Whether the X server finds `window` under a point of the screen, as for
// a click there: the top window there is its frame.
bool showsAt(const QWidget *window, const QPoint &global)
{
    auto output = [](const QStringList &arguments) {
        QProcess p;
        p.start(arguments.first(), arguments.mid(1));
        p.waitForFinished(10000);
        return QString::fromLatin1(p.readAllStandardOutput());
    };
    output({QStringLiteral("xdotool"), QStringLiteral("mousemove"), QString::number(global.x()),
            QString::number(global.y())});
    // X=683 Y=384 SCREEN=0 WINDOW=12582919
    const QString location = output(
        {QStringLiteral("xdotool"), QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    const qsizetype at = location.indexOf(QLatin1String("WINDOW="));
    if (at < 0)
        return false;
    const QString frame = location.mid(at + 7).section(u'\n', 0, 0).trimmed();
    const QString tree =
        output({QStringLiteral("xwininfo"), QStringLiteral("-tree"), QStringLiteral("-id"), frame});
    return tree.contains(QStringLiteral("0x%1 ").arg(window->winId(), 0, 16));
}

// Whether `inner` is `outer` or one of its widgets.
bool within(const QWidget *inner, const QWidget *outer)
{
    return inner && outer && (inner == outer || outer->isAncestorOf(inner));
}

} // namespace

// A modal window minimised by the window manager takes the whole program
// along, and comes back whole with what was typed in it.
class TestModalMinimise : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RecordingNotifier> m_notes;

private slots:
    void initTestCase()
    {
        issuefix::installModels();
        issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto, 600);
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        m_notes = std::make_unique<RecordingNotifier>();
        QVERIFY(vqtest::startProgram());
    }

    void cleanupTestCase() { vqtest::stopProgram(); }

    void minimisingAModalWindow_data()
    {
        QTest::addColumn<QString>("className");
        QTest::newRow("CRÉER UN JEU AUTOMATIQUE") << QStringLiteral("TfrmCreaTir");
        QTest::newRow("VENTES DIRECTES") << QStringLiteral("TfrmVDir");
    }

    void minimisingAModalWindow()
    {
        QFETCH(QString, className);
        TfrmMain &main = *vqtest::startProgram();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&main); }));

        Seen seen;
        if (className == QLatin1String("TfrmCreaTir"))
            minimiseAndRestore<TfrmCreaTir>(main, &TfrmCreaTir::EdtNomTirage,
                                            QStringLiteral("Soiree 12"), seen, className);
        else
            minimiseAndRestore<TfrmVDir>(main, &TfrmVDir::Edit9, QStringLiteral("12"), seen,
                                         className);
        QVERIFY(!seen.typed.isEmpty());
        QVERIFY2(!seen.blockedAndHidden, "the main window stays blocked with nothing to answer");
        QVERIFY2(seen.wholeProgramMinimised, "the window did not take the program along");
        QVERIFY2(seen.backWithText, "the window did not come back with what was typed");
        QVERIFY2(seen.mainBackWithIt, "the main window did not come back with the window");
        QVERIFY2(seen.mainBackAfterClose, "the main window stays minimised after the close");
    }

    // The print window minimised while it writes a PDF of hundreds of pages
    // takes the program along, the gauge with it, and the work goes on. Given back once the PDF is
    // written, every window comes back live: no gauge left mapped over them
    // (blank, taking the clicks), and the gauge of the next work shows.
    void minimisedDuringLongWork()
    {
        TfrmMain &main = *vqtest::startProgram();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&main); }));
        const QString pdf = vqtest::sandboxDir() + QStringLiteral("/long.pdf");

        auto form = std::make_unique<TMainForm>(&main);
        PageDocument &doc = form->PrintPreview();
        doc.BeginDoc();
        for (int page = 1; page <= 500; ++page) {
            if (page > 1)
                doc.NewPage();
            doc.Canvas().TextOut(2000, 2000, QStringLiteral("Page %1").arg(page));
        }
        doc.EndDoc();
        form->choosePdfFile = [&] { return pdf; };

        bool minimisedDuringWork = false, gaugeLeftMapped = true;
        bool programBack = false;
        QWidget *pressedInPrintWindow = nullptr;
        QPoint gaugeCentre;
        QTimer::singleShot(0, [&] {
            TMainForm *shown = form.get();
            struct Closer {
                TMainForm *form;
                ~Closer() { form->close(); }
            } closer{shown};
            QVERIFY(wm::waitFor([&] { return wm::viewable(shown); }));
            // Minimised from its title bar once the gauge shows and has the
            // keyboard. Mapped by the X server is too soon: the program has
            // yet to take in the map, and the activation it then asks for
            // (the modal gauge's, relayed from a blocked window's focus)
            // reaches the window manager after the minimise and undoes it.
            // The work waits for that before its first page (a few hundred
            // pages take a mere 50 ms on a quiet machine), so the minimise
            // lands while the gauge shows and the pages are written minimised.
            WhileTheGaugeShows minimiseDuringWork([&] {
                if (!wm::waitFor(
                        [] { return wm::viewable(&frmgauge()) && frmgauge().isActiveWindow(); }))
                    return;
                gaugeCentre = frmgauge().frameGeometry().center();
                wm::minimise(shown);
                minimisedDuringWork = wm::waitFor(
                    [&] { return wm::iconic(&main) && frmgauge().isMinimized(); }, 5000);
            });
            shown->SsMnPdf_A->trigger();
            QVERIFY(minimisedDuringWork);
            QVERIFY(!frmgauge().isVisible());

            // The organiser comes back a while after.
            QTest::qWait(1000);
            wm::activate(shown);
            programBack = wm::waitFor([&] { return wm::viewable(shown) && wm::viewable(&main); });
            QTest::qWait(500);
            gaugeLeftMapped = wm::viewable(&frmgauge());
            pressedInPrintWindow = clickAt(gaugeCentre);
        });
        form->ShowModal();
        QTest::qWait(300);
        // The main window takes clicks again where the gauge stood (a click
        // there would start a command).
        const bool mainUnderThePointer = showsAt(&main, gaugeCentre);

        QVERIFY(QFileInfo(pdf).isFile());
        QVERIFY2(programBack, "the program did not come back");
        QVERIFY2(!gaugeLeftMapped, "the gauge stays mapped after the work");
        QVERIFY2(within(pressedInPrintWindow, form.get()),
                 qPrintable(QStringLiteral("a click on the print window went to ")
                            + vqtest::describe(pressedInPrintWindow)));
        QVERIFY2(mainUnderThePointer, "the main window is covered where the gauge stood");

        // The next work's gauge shows, not minimised.
        {
            ProgressSession next(&main, 10);
            QVERIFY(wm::waitFor([] { return wm::viewable(&frmgauge()); }));
            QVERIFY(!frmgauge().isMinimized());
        }
    }
};

VQ_WM_TEST_MAIN(TestModalMinimise)
#include "test_modal_minimise.moc"
