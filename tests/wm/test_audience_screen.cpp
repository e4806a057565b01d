#include "vq_test.h"
#include "wm_support.h"

#include "draw/draw_window.h"
#include "draw/exit_question.h"
#include "draw/second_screen.h"
#include "draw/second_screen_window.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "shell/texts.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

using namespace draw;

// The audience screen as the window manager holds it on a 1600x900 monitor:
// its frame neither grows with the numbers drawn nor leaves the screen.
class TestAudienceScreen : public QObject {
    Q_OBJECT

    QString m_game;
    FakeSoundPlayer m_sound;
    FakeProgramClock *m_clock = nullptr;
    // Answers every box: a real one would wait for a click that never comes.
    std::unique_ptr<RecordingNotifier> m_notes;

    // "none", or how many boxes and their texts, each once.
    QString boxesShown() const
    {
        const qsizetype count = m_notes ? m_notes->seen().size() : 0;
        if (count == 0)
            return QStringLiteral("none");
        QStringList texts = m_notes->texts();
        texts.removeDuplicates();
        return QStringLiteral("%1: %2").arg(count).arg(texts.join(QStringLiteral(" | ")));
    }

    // Runs the program clock and the event loop until the window is idle.
    bool settle(DrawWindow &w, qint64 limitMs = 60000)
    {
        for (qint64 spent = 0; spent <= limitMs; spent += 50) {
            QCoreApplication::processEvents();
            if (!w.numberInProgress())
                return true;
            m_clock->advance(50);
        }
        return false;
    }

    // The draw window and its audience screen, opened with the organiser's
    // click on "Multi Ecrans", once the window manager shows both.
    void openBoth(TZTestBis &screen, DrawWindow &w)
    {
        w.setSecondScreen(&screen);
        screen.setDrawWindow(&w);
        fixtures::openDrawWindow(w, m_game, *m_clock, fixtures::drawLottoLines(1));
        QVERIFY(wm::waitFor([&] { return wm::viewable(&w); }));
        QTest::mouseClick(w.BtnMultiEcr, Qt::LeftButton);
        QVERIFY(wm::waitFor([&] { return wm::viewable(&screen); }));
        // The window's own layout passes on the program clock, then the window
        // manager's answer to its placement.
        for (int i = 0; i < 20; ++i) {
            m_clock->advance(50);
            QCoreApplication::processEvents();
        }
        QTest::qWait(500);
    }

    // Opens and closes a box of the draw window as the organiser does: the
    // exit question, answered "Annuler".
    void openAndCloseABox(DrawWindow &w, QWidget &screen)
    {
        QTest::mouseClick(w.BtnQuitter, Qt::LeftButton);
        ExitQuestion *question = nullptr;
        QVERIFY(wm::waitFor([&] {
            question = w.findChild<ExitQuestion *>();
            return question && wm::viewable(question);
        }));
        // Over the audience screen while it is open.
        QVERIFY(wm::waitFor([&] { return wm::stackIndex(question) > wm::stackIndex(&screen); }));
        QTest::mouseClick(question->Button3, Qt::LeftButton);
        QVERIFY(wm::waitFor([&] { return !w.findChild<ExitQuestion *>(); }));
        QTest::qWait(500);
    }

    static QString describe(const QRect &r)
    {
        return QStringLiteral("%1x%2%3%4%5%6")
            .arg(r.width())
            .arg(r.height())
            .arg(r.left() < 0 ? QString() : QStringLiteral("+"))
            .arg(r.left())
            .arg(r.top() < 0 ? QString() : QStringLiteral("+"))
            .arg(r.top());
    }

private slots:
    void initTestCase()
    {
        m_game = fixtures::writeGame(QStringLiteral("Soirée.dat"), {});
        QDir().mkpath(fixtures::resultsFolder());
        setDrawSoundPlayer(&m_sound);
        QCOMPARE(wm::rootGeometry(), QRect(0, 0, 1600, 900));
        // On a busy machine xdotool can let go of a key more than half a
        // second after pressing it: the server's repeat then types a digit
        // or a Return twice, and the number field shows its box.
        QVERIFY(wm::setKeyRepeat(false));
    }

    void cleanupTestCase() { wm::setKeyRepeat(true); }

    void init()
    {
        m_notes = std::make_unique<RecordingNotifier>();
        m_clock = new FakeProgramClock;
        setProgramClockOverride(m_clock);
        setLanguageCode(QStringLiteral("Frc"));
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("N"));
        for (const char *name : {"Width", "Height", "Left", "Top", "State"})
            SettingsStore::instance().remove(QStringLiteral("1.0"), QString::fromLatin1(name));
    }

    void cleanup()
    {
        setProgramClockOverride(nullptr);
        delete m_clock;
        m_clock = nullptr;
        const bool none = m_notes->seen().isEmpty();
        const QString boxes = boxesShown();
        m_notes.reset();
        QVERIFY2(none, qPrintable(QStringLiteral("boxes shown: %1").arg(boxes)));
    }

    // Ninety numbers typed on the keyboard into the draw window's number
    // field: the audience screen keeps the frame it opened with.
    void ninetyNumbersLeaveTheFrameAlone()
    {
        TZTestBis screen;
        DrawWindow w(GameKind::Lotto);
        openBoth(screen, w);
        const QRect root = wm::rootGeometry();
        const QRect frame = wm::frameGeometry(&screen);
        QVERIFY2(root.contains(frame), qPrintable(describe(frame)));

        // Back to the draw window and into its number field, as the organiser does.
        wm::activate(&w);
        QVERIFY2(wm::waitFor([&] { return QApplication::activeWindow() == &w; }),
                 qPrintable(wm::focusReport(&w)));
        QTest::mouseClick(w.Edit2, Qt::LeftButton);
        QVERIFY2(w.Edit2->hasFocus(), qPrintable(wm::focusReport(&w)));
        for (int n = 1; n <= 90; ++n) {
            QVERIFY2(wm::waitFor([&] { return w.Edit2->hasFocus(); }),
                     qPrintable(QStringLiteral("before number %1: ").arg(n) + wm::focusReport(&w)));
            QStringList keys = QString::number(n).split(QString(), Qt::SkipEmptyParts);
            wm::pressKeys(keys << QStringLiteral("Return"));
            // A box ends the wait at once: nothing more is entered behind it.
            QVERIFY2(wm::waitFor([&] {
                         return w.latestNumberText().toInt() == n || !m_notes->seen().isEmpty();
                     }) && m_notes->seen().isEmpty(),
                     qPrintable(QStringLiteral("number %1 typed: the latest entered is \"%2\", "
                                               "the field holds \"%3\", boxes shown: %4")
                                    .arg(n)
                                    .arg(w.latestNumberText(), w.Edit2->text(), boxesShown())));
            QVERIFY(settle(w));
        }
        QTest::qWait(500);

        const QRect after = wm::frameGeometry(&screen);
        QVERIFY2(after == frame, qPrintable(QStringLiteral("%1 became %2 after 90 numbers")
                                                .arg(describe(frame), describe(after))));
        QVERIFY2(root.contains(after), qPrintable(describe(after)));
        QVERIFY(screen.strip()->text().startsWith(QStringLiteral("    90    89")));
    }

    // A box during the draw takes the screen off the top and puts it back;
    // closed and opened again, twice, then on the next evening, it comes
    // back where it was left, its title bar on the screen.
    void boxesAndReopeningsKeepItsPlace()
    {
        const QRect root = wm::rootGeometry();
        QRect left;
        {
            TZTestBis screen;
            DrawWindow w(GameKind::Lotto);
            openBoth(screen, w);
            const QRect opened = wm::frameGeometry(&screen);
            QVERIFY2(root.contains(opened), qPrintable(describe(opened)));
            left = opened;
            for (int round = 1; round <= 2; ++round) {
                openAndCloseABox(w, screen);
                QVERIFY(wm::waitFor([&] { return wm::viewable(&screen); }));
                const QRect afterBox = wm::frameGeometry(&screen);
                QVERIFY2(afterBox == left,
                         qPrintable(QStringLiteral("round %1: %2 became %3 after a box")
                                        .arg(round)
                                        .arg(describe(left), describe(afterBox))));
                // On top again: the draw window, brought forward, stays under it.
                wm::activate(&w);
                QVERIFY2(wm::waitFor([&] { return QApplication::activeWindow() == &w; }),
                         qPrintable(QStringLiteral("round %1: ").arg(round) + wm::focusReport(&w)));
                QVERIFY(wm::waitFor([&] { return wm::stackIndex(&screen) > wm::stackIndex(&w); }));
                // Closed with Escape, opened again with "Multi-Écrans".
                QTest::keyClick(&screen, Qt::Key_Escape);
                QVERIFY(wm::waitFor([&] { return !screen.isVisible(); }));
                QTest::mouseClick(w.BtnMultiEcr, Qt::LeftButton);
                QVERIFY(wm::waitFor([&] { return wm::viewable(&screen); }));
                QTest::qWait(500);
                const QRect reopened = wm::frameGeometry(&screen);
                QVERIFY2(reopened == left,
                         qPrintable(QStringLiteral("round %1: closed at %2, opened at %3")
                                        .arg(round)
                                        .arg(describe(left), describe(reopened))));
            }
            QTest::keyClick(&screen, Qt::Key_Escape);
            QVERIFY(wm::waitFor([&] { return !screen.isVisible(); }));
        }
        // The next evening: new windows, the stored place.
        TZTestBis screen;
        DrawWindow w(GameKind::Lotto);
        openBoth(screen, w);
        const QRect next = wm::frameGeometry(&screen);
        QVERIFY2(next == left, qPrintable(QStringLiteral("left at %1, opened at %2 the next time")
                                              .arg(describe(left), describe(next))));
        QVERIFY2(root.contains(next), qPrintable(describe(next)));
    }

    // A placement stored when the window had grown past the monitor opens
    // fitted to it: the whole inside on the screen, the title bar too.
    void oversizedPlacementOpensOnTheScreen()
    {
        SettingsStore &store = SettingsStore::instance();
        store.writeInteger(QStringLiteral("1.0"), QStringLiteral("Width"), 3007);
        store.writeInteger(QStringLiteral("1.0"), QStringLiteral("Height"), 720);
        store.writeInteger(QStringLiteral("1.0"), QStringLiteral("Left"), 20);
        store.writeInteger(QStringLiteral("1.0"), QStringLiteral("Top"), 40);
        TZTestBis screen;
        DrawWindow w(GameKind::Lotto);
        openBoth(screen, w);
        const QRect root = wm::rootGeometry();
        const QRect client = wm::clientGeometry(&screen);
        const QRect frame = wm::frameGeometry(&screen);
        QVERIFY2(root.contains(client), qPrintable(describe(client)));
        QVERIFY2(frame.top() >= root.top(), qPrintable(describe(frame)));
        // Fitted, not shrunk to a corner: the monitor's width.
        QCOMPARE(client.width(), root.width());
        QCOMPARE(client.height(), 720);
    }
};

VQ_WM_TEST_MAIN(TestAudienceScreen)
#include "test_audience_screen.moc"
