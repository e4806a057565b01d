#include "program_start.h"
#include "vq_test.h"
#include "wm_support.h"

#include "draw/draw_options.h"
#include "draw/draw_window.h"
#include "draw/draw_window_links.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "mainwindow/main_window.h"
#include "platform/notices.h"
#include "platform/sound_player.h"
#include "shell/program_minimise.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include <memory>

using namespace draw;

// The typed-number field of the draw window holds the keyboard, as the X
// server sees it, from the opening, after a number and after the window
// comes back from the task bar, on the normal and the full-screen page: keys
// typed on the X server at a person's pace draw the number typed.
class TestDrawFocus : public QObject {
    Q_OBJECT

private:
    FakeSoundPlayer m_sound;
    QString m_game;

    static bool typedFieldHasTheKeyboard(DrawWindow &w)
    {
        return QApplication::focusWidget() == w.Edit2 && wm::focusedWindow() == w.winId();
    }

    // "4", a person's pause, "5", a pause, Enter, on the X server.
    static void typeOnServer(const QString &number)
    {
        for (QChar digit : number) {
            wm::typeKeys(QString(digit));
            QTest::qWait(vqtest::kPersonPauseMs);
        }
        wm::pressKey(QStringLiteral("Return"));
    }

    static bool idle(DrawWindow &w)
    {
        return w.Edit2->isVisible() && w.Edit2->isEnabled() && !w.numberInProgress()
               && w.steps().isIdle();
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

    void typedNumbersKeepTheKeyboard_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::newRow("lotto") << GameKind::Lotto;
        QTest::newRow("bingo") << GameKind::Bingo;
    }

    void typedNumbersKeepTheKeyboard()
    {
        QFETCH(GameKind, kind);
        RecordingNotifier notes;
        const std::unique_ptr<DrawWindow> w = fixtures::newDrawWindow(kind, vqtest::startProgram());
        fixtures::handOverDraw(*w, m_game, fixtures::drawLottoLines(2));
        linkNewDrawWindow(*w);
        w->show();
        QVERIFY(wm::waitFor([&] { return wm::viewable(w.get()); }));
        wm::activate(w.get());
        QVERIFY2(wm::waitFor([&] { return typedFieldHasTheKeyboard(*w); }),
                 qPrintable(QStringLiteral("at the opening: ") + wm::focusReport(w.get())));
        typeOnServer(QStringLiteral("7"));
        QVERIFY(wm::waitFor([&] { return w->engine().drawnCount() == 1 && idle(*w); }, 10000));

        // "TIRER UN NUMÉRO" disables itself while its number shows.
        w->engine().setNumberSource([](int, int) { return 12; });
        QTest::mouseClick(w->Button1, Qt::LeftButton);
        QVERIFY(wm::waitFor([&] { return w->engine().drawnCount() == 2 && idle(*w); }, 10000));

        // The audience screen opens for the hall; the keyboard stays here.
        QTest::mouseClick(w->BtnMultiEcr, Qt::LeftButton);
        QWidget *audience = nullptr;
        QVERIFY(wm::waitFor([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top != w.get() && top->inherits("QMainWindow") && top->isVisible()
                    && top != vqtest::startProgram())
                    audience = top;
            return audience && wm::viewable(audience);
        }));
        QTest::qWait(500); // the window manager's focus of a window just mapped
        QVERIFY2(wm::waitFor([&] { return typedFieldHasTheKeyboard(*w); }),
                 qPrintable(QStringLiteral("with the audience screen open: ")
                            + wm::focusReport(w.get())));
        typeOnServer(QStringLiteral("3"));
        QVERIFY(wm::waitFor([&] { return w->engine().isDrawn(3) && idle(*w); }, 10000));
        audience->hide();

        const struct {
            const char *page;
            QPushButton *DrawWindow::*opener;
            QWidget *DrawWindow::*sheet;
        } pages[] = {{"the normal page", nullptr, &DrawWindow::TabSheet1},
                     {"the full-screen page", &DrawWindow::Button7, &DrawWindow::TabSheet3}};
        for (const auto &page : pages) {
            const QString name = QString::fromLatin1(page.page);
            if (page.opener)
                QTest::mouseClick(w.get()->*page.opener, Qt::LeftButton);
            QCOMPARE(w->PageControl1->currentWidget(), w.get()->*page.sheet);
            QVERIFY2(wm::waitFor([&] { return typedFieldHasTheKeyboard(*w); }),
                     qPrintable(name + QStringLiteral(": ") + wm::focusReport(w.get())));

            // Minimised through the window manager, then given back.
            wm::minimise(w.get());
            QVERIFY(wm::waitFor([&] { return wm::iconic(w.get()); }));
            // A person comes back later than the window manager's last word
            // on the minimise, which the program waits for.
            QTest::qWait(ProgramMinimiser::kSettleMs + vqtest::kPersonPauseMs);
            wm::activate(w.get());
            QVERIFY(wm::waitFor([&] { return wm::viewable(w.get()); }));
            QVERIFY2(
                wm::waitFor([&] { return typedFieldHasTheKeyboard(*w); }),
                qPrintable(name + QStringLiteral(", given back: ") + wm::focusReport(w.get())));
            const QStringList before = w->engine().slNTR();
            typeOnServer(QStringLiteral("45"));
            QVERIFY2(
                wm::waitFor([&] { return w->engine().slNTR() == before + QStringList{"45"}; },
                            10000),
                qPrintable(name + QStringLiteral(": drawn ") + w->engine().slNTR().join(u' ')));
            QVERIFY(wm::waitFor([&] { return idle(*w); }, 10000));
            QVERIFY2(wm::waitFor([&] { return typedFieldHasTheKeyboard(*w); }),
                     qPrintable(name + QStringLiteral(", after 45: ") + wm::focusReport(w.get())));
            QCOMPARE(w->PageControl1->currentWidget(), w.get()->*page.sheet);
            QCOMPARE(w->engine().cancelNumber(45), DrawEngine::CancelStatus::Done);
        }
        QCOMPARE(notes.seen().size(), 0);
        notes.answerNext(Yes);
        w->close();
    }
};

VQ_WM_TEST_MAIN(TestDrawFocus)
#include "test_draw_focus.moc"
