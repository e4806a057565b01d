/*
 * Checks, under a running window manager, that the title it shows for each window is exactly the
 * widget's own caption. checkShown first compares the widget's windowTitle, then waits until its X
 * window is viewable, then reads the title back from the X server through wm::shownTitle.
 * initTestCase prepares names, language, models and a game file once, before any window exists.
 * The tests then open real windows: a draw window with its second screen, and the main window with
 * a modal window opened from it.
 */
#include "vq_test.h"
#include "wm_support.h"

#include "draw/draw_window.h"
#include "draw/second_screen_window.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "issuing_fixtures.h"
#include "main_window_fixture.h"
#include "mainwindow/app_start.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_openers.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "sales/direct_sale_window.h"
#include "shell/texts.h"

#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

// The titles the window manager shows are the windows' own captions: no
// program name appended to them.
class TestWindowTitles : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;

    static void checkShown(const QWidget *window, const QString &caption)
    {
        QCOMPARE(window->windowTitle(), caption);
        // The title is read from the X window with xprop, so the window manager must have mapped
        // it first.
        QVERIFY(wm::waitFor([&] { return wm::viewable(window); }));
        QCOMPARE(wm::shownTitle(window), caption);
    }

private slots:
    void initTestCase()
    {
        // As start-up names the program, before any window.
        setProgramNames();
        setLanguageCode(QStringLiteral("Frc"));
        issuefix::installModels();
        issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto, 600);
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
        m_notes = std::make_unique<RecordingNotifier>();
    }

    void drawWindowAndAudienceScreen()
    {
        const QString game = fixtures::writeGame(QStringLiteral("Soirée.dat"), {});
        QDir().mkpath(fixtures::resultsFolder());
        FakeSoundPlayer sound;
        draw::setDrawSoundPlayer(&sound);
        FakeProgramClock clock;
        setProgramClockOverride(&clock);
        {
            draw::TZTestBis screen;
            draw::DrawWindow w(draw::GameKind::Lotto);
            w.setSecondScreen(&screen);
            screen.setDrawWindow(&w);
            fixtures::openDrawWindow(w, game, clock, fixtures::drawLottoLines(1));
            checkShown(&w, QStringLiteral("Tirage"));
            // The second screen is checked only after this click, the one step of the test that
            // can show it.
            QTest::mouseClick(w.BtnMultiEcr, Qt::LeftButton);
            checkShown(&screen, QStringLiteral("ZTestBis"));
        }
        // Reset only after the block above has destroyed both windows, so neither outlives the
        // fake clock and sound player it was given.
        setProgramClockOverride(nullptr);
        draw::setDrawSoundPlayer(nullptr);
    }

    void mainWindowAndAWorkWindow()
    {
        const std::unique_ptr<TfrmMain> main = mwfixture::makeWindow();
        main->show();
        checkShown(main.get(), QStringLiteral("Velquarto et Bingo"));

        bool looked = false;
        // openWindow does not return while the modal window is open, so the check runs from a
        // zero-delay timer that fires inside its event loop; looked proves the timer ran.
        QTimer::singleShot(0, [&] {
            auto *window = dynamic_cast<TfrmVDir *>(QApplication::activeModalWidget());
            // A failed QVERIFY here returns from the lambda only, so looked stays false and the
            // check after openWindow fails the test.
            QVERIFY(window);
            // Closed on every path, so that a failed check never leaves it open.
            const auto close = qScopeGuard([window] { window->reject(); });
            checkShown(window, QStringLiteral("Edition - Vente Directe de cartons de jeu."));
            looked = true;
        });
        openWindow<TfrmVDir>(QStringLiteral("TfrmVDir"));
        QVERIFY(looked);
    }
};

VQ_WM_TEST_MAIN(TestWindowTitles)
#include "test_window_titles.moc"
