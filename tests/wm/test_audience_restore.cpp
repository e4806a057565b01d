#include "program_start.h"
#include "vq_test.h"
#include "wm_support.h"

#include "draw/draw_window.h"
#include "draw/draw_window_links.h"
#include "draw/second_screen_window.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_registry.h"
#include "platform/notices.h"
#include "platform/sound_player.h"
#include "shell/program_minimise.h"

#include <QPushButton>
#include <QScopeGuard>

#include <memory>

using namespace draw;

// The program minimised from its draw window and given back from the task
// bar: the audience screen comes back over the draw window, still kept on
// top, so that the hall sees the numbers again on a single screen, and the
// keyboard comes back to the draw window alone.
class TestAudienceRestore : public QObject {
    Q_OBJECT

private:
    FakeSoundPlayer m_sound;
    QString m_game;

    // Main window, draw window and audience screen, bottom to top, as the
    // window manager stacks them, and whether it keeps the screen on top.
    static QString order(const QWidget *main, const QWidget *draw, const QWidget *audience)
    {
        return QStringLiteral("main %1, draw %2, audience %3, audience kept above: %4")
            .arg(wm::stackIndex(main))
            .arg(wm::stackIndex(draw))
            .arg(wm::stackIndex(audience))
            .arg(wm::keptAbove(audience) ? "yes" : "no");
    }

    static bool inOrder(const QWidget *main, const QWidget *draw, const QWidget *audience)
    {
        const int m = wm::stackIndex(main), d = wm::stackIndex(draw), a = wm::stackIndex(audience);
        return m >= 0 && m < d && d < a && wm::keptAbove(audience);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vqtest::startProgram());
        m_game = fixtures::prepareKeyboardDraws(m_sound);
    }

    void cleanupTestCase()
    {
        setDrawSoundPlayer(nullptr);
        vqtest::stopProgram();
    }

    void restoredAboveTheDrawWindow_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::newRow("lotto") << GameKind::Lotto;
        QTest::newRow("bingo") << GameKind::Bingo;
    }

    void restoredAboveTheDrawWindow()
    {
        QFETCH(GameKind, kind);
        RecordingNotifier notes;
        TfrmMain *main = vqtest::startProgram();
        QVERIFY(wm::waitFor([&] { return wm::viewable(main); }));
        const std::unique_ptr<DrawWindow> w = fixtures::newDrawWindow(kind, main);
        fixtures::handOverDraw(*w, m_game, fixtures::drawLottoLines(2));
        linkNewDrawWindow(*w);
        // Modal, as the game preparation runs it.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(w.get()); }));
        wm::activate(w.get());
        QVERIFY2(wm::waitFor([&] { return QApplication::activeWindow() == w.get(); }),
                 qPrintable(QStringLiteral("opening: ") + wm::focusReport(w.get())));

        auto *audience = qobject_cast<QWidget *>(windowregistry::instance(
            QLatin1String(kind == GameKind::Bingo ? "TAAEZBis" : "TZTestBis")));
        QVERIFY(audience);
        // Also when a check fails: the next row starts from no screen shown.
        const auto closeBoth = qScopeGuard([&] {
            audience->hide();
            notes.answerNext(Yes);
            w->close();
        });
        QTest::mouseClick(w->BtnMultiEcr, Qt::LeftButton);
        QVERIFY(wm::waitFor([&] { return wm::viewable(audience); }));
        QVERIFY2(wm::waitFor([&] { return inOrder(main, w.get(), audience); }),
                 qPrintable(QStringLiteral("opened: ") + order(main, w.get(), audience)));

        for (int round = 1; round <= 2; ++round) {
            const QString when = QStringLiteral("round %1, ").arg(round);
            // Minimised from the draw window's title bar, as the organiser does.
            wm::minimise(w.get());
            QVERIFY(wm::waitFor(
                [&] { return wm::iconic(w.get()) && wm::iconic(audience) && wm::iconic(main); }));
            // The organiser comes back after the window manager's last word.
            QTest::qWait(ProgramMinimiser::kSettleMs + vqtest::kPersonPauseMs);
            const wm::ActivationRequests requests;
            wm::activate(w.get());
            QVERIFY(wm::waitFor([&] {
                return wm::viewable(w.get()) && wm::viewable(audience) && wm::viewable(main);
            }));
            QVERIFY2(
                wm::waitFor([&] { return inOrder(main, w.get(), audience); }),
                qPrintable(when + QStringLiteral("given back: ") + order(main, w.get(), audience)));

            // Still on top when the organiser goes back to the draw window.
            wm::activate(w.get());
            QVERIFY2(wm::waitFor([&] { return QApplication::activeWindow() == w.get(); }),
                     qPrintable(when + QStringLiteral("back to the draw window: ")
                                + wm::focusReport(w.get())));
            QTest::qWait(vqtest::kPersonPauseMs);
            // The program asked for the keyboard for the draw window alone. A
            // request for the audience screen too reached the window manager
            // before or after the draw window's, as it mapped the windows, and
            // the last one took the keyboard off the draw window.
            QVERIFY2(requests.onlyFor(w.get()),
                     qPrintable(when + QStringLiteral("the program asked for the keyboard for ")
                                + requests.describe()));
            QVERIFY2(inOrder(main, w.get(), audience),
                     qPrintable(when + QStringLiteral("draw window active: ")
                                + order(main, w.get(), audience)));
        }

        QCOMPARE(notes.seen().size(), 0);
    }
};

VQ_WM_TEST_MAIN(TestAudienceRestore)
#include "test_audience_restore.moc"
