#include "vq_test.h"
#include "wm_support.h"

#include "draw/draw_window.h"
#include "draw/exit_question.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "main_window_fixture.h"
#include "mainwindow/main_window.h"
#include "platform/sound_player.h"
#include "shell/texts.h"

#include <QDialog>
#include <QDir>
#include <QProcess>
#include <QPushButton>

using namespace draw;

Q_DECLARE_METATYPE(draw::GameKind)

// "Sortie / Tirage" as the window manager shows it: centred on the main
// window, whatever window the draw was opened from, with a system menu and
// no minimise or maximise button.
class TestExitQuestionPlace : public QObject {
    Q_OBJECT

    QString m_game;
    FakeSoundPlayer m_sound;

    // The decorations and functions the window asks of the window manager
    // (_MOTIF_WM_HINTS: flags, functions, decorations).
    static QList<uint> motifHints(const QWidget *window)
    {
        QProcess p;
        p.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->windowHandle()->winId()),
                 QStringLiteral("_MOTIF_WM_HINTS")});
        p.waitForFinished(10000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).section(u'=', 1);
        QList<uint> values;
        for (const QString &v : out.split(u',', Qt::SkipEmptyParts))
            values << v.trimmed().toUInt(nullptr, 16);
        return values;
    }

private slots:
    void initTestCase()
    {
        setLanguageCode(QStringLiteral("Frc"));
        m_game = fixtures::writeGame(QStringLiteral("Soirée.dat"), {});
        QDir().mkpath(fixtures::resultsFolder());
        setDrawSoundPlayer(&m_sound);
    }

    void centredOnTheMainWindow_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::newRow("lotto") << GameKind::Lotto;
        QTest::newRow("bingo") << GameKind::Bingo;
    }

    void centredOnTheMainWindow()
    {
        QFETCH(GameKind, kind);
        FakeProgramClock clock;
        setProgramClockOverride(&clock);
        const auto unset = qScopeGuard([] { setProgramClockOverride(nullptr); });
        // The main window in a corner of the screen, the draw preparation
        // (opened by itself, as the program opens it) in another.
        const std::unique_ptr<TfrmMain> main = mwfixture::makeWindow();
        main->show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(main.get()); }));
        main->setGeometry(60, 60, 700, 500);
        QDialog preparation;
        preparation.setWindowTitle(QStringLiteral("Préparation Jeu"));
        preparation.setGeometry(800, 300, 450, 350);
        preparation.show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(&preparation); }));
        DrawWindow w(kind, &preparation);
        fixtures::openDrawWindow(w, m_game, clock, fixtures::drawLottoLines(1));
        QVERIFY(wm::waitFor([&] { return wm::viewable(&w); }));
        QTest::qWait(300);
        const QPoint centre = wm::frameGeometry(main.get()).center();

        QTest::mouseClick(w.BtnQuitter, Qt::LeftButton);
        ExitQuestion *question = nullptr;
        QVERIFY(wm::waitFor([&] {
            question = w.findChild<ExitQuestion *>();
            return question && wm::viewable(question);
        }));
        QTest::qWait(300);
        const QRect frame = wm::frameGeometry(question);
        const QPoint off = frame.center() - centre;
        const QList<uint> hints = motifHints(question);
        QTest::mouseClick(question->Button3, Qt::LeftButton);
        QVERIFY(wm::waitFor([&] { return !w.findChild<ExitQuestion *>(); }));

        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2,
                 qPrintable(QStringLiteral("centred %1,%2 away from the main window's centre")
                                .arg(off.x())
                                .arg(off.y())));
        // A system menu and a close box; no minimise or maximise, neither
        // button nor function. (openbox draws its buttons whatever a window
        // asks: what it shows is not the program's to choose.)
        enum : uint {
            Functions = 1,
            Decorations = 2,
            FuncMinimise = 0x8,
            FuncMaximise = 0x10,
            FuncClose = 0x20,
            DecorMenu = 0x10,
            DecorMinimise = 0x20,
            DecorMaximise = 0x40
        };
        QCOMPARE(hints.size(), 5);
        QCOMPARE(hints[0] & (Functions | Decorations), uint(Functions | Decorations));
        QCOMPARE(hints[1] & (FuncMinimise | FuncMaximise | FuncClose), uint(FuncClose));
        QCOMPARE(hints[2] & (DecorMenu | DecorMinimise | DecorMaximise), uint(DecorMenu));
    }
};

VQ_WM_TEST_MAIN(TestExitQuestionPlace)
#include "test_exit_question_place.moc"
