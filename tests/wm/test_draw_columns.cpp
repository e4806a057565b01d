#include "vq_test.h"
#include "wm_support.h"

#include "draw/draw_window.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "platform/notices.h"
#include "platform/sound_player.h"
#include "shell/program_clock.h"
#include "shell/texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>

#include <functional>

using namespace draw;

Q_DECLARE_METATYPE(draw::GameKind)

// The three columns of the draw window's normal page under a real window
// manager, which maximises the window a moment after it shows and resizes it
// again at every restore: the grid and the columns beside it stand where the
// window opened them, from one opening to the next, after every page and
// after a restore and a new maximise, with more numbers drawn than the
// "Numéros tirés" column shows at once.
class TestDrawColumns : public QObject {
    Q_OBJECT

    QString m_game;
    FakeSoundPlayer m_sound;

    // The window manager has given the window its size (the whole free area
    // of the screen when maximised), and the program laid its content out at
    // that size.
    static bool settledAt(DrawWindow &w, bool maximised)
    {
        if (maximised)
            return w.isMaximized() && wm::maximised(&w);
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        return !w.isMaximized() && wm::frameGeometry(&w) != free
               && w.geometry() == wm::clientGeometry(&w);
    }

    static bool settle(DrawWindow &w, bool maximised)
    {
        if (!wm::waitFor([&] { return settledAt(w, maximised); }))
            return false;
        QTest::qWait(200); // the window manager's last word on the size
        return settledAt(w, maximised);
    }

    // Numbers no card of the suite needs, so that no winner interrupts: more
    // than the column shows at once, even maximised.
    static QList<int> numbersToDraw()
    {
        QList<int> numbers;
        for (int n = 1; numbers.size() < 40; ++n)
            if ((n - 1) % 15 >= 6)
                numbers << n;
        return numbers;
    }

    // Typed into the number field and entered, as the organiser does, each
    // shown to its end on the program clock.
    static void drawByKeys(DrawWindow &w, FakeProgramClock &clock, const QList<int> &numbers)
    {
        for (int n : numbers) {
            const int before = w.engine().drawnCount();
            QVERIFY2(wm::waitFor([&] {
                         return QApplication::focusWidget() == static_cast<QWidget *>(w.Edit2);
                     }),
                     qPrintable(QStringLiteral("before %1: ").arg(n) + wm::focusReport(&w)));
            QTest::keyClicks(QApplication::focusWidget(), QString::number(n));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            bool shown = false;
            for (int step = 0; step < 2000 && !shown; ++step) {
                QCoreApplication::processEvents();
                shown = w.engine().drawnCount() == before + 1 && !w.numberInProgress()
                        && w.entryEnabled();
                if (!shown)
                    clock.advance(10);
            }
            QVERIFY2(shown, qPrintable(QStringLiteral("%1 not drawn").arg(n)));
        }
    }

    // Empty when the drawn-numbers column fills its list edge to edge, the
    // list scrolling: else what is wrong.
    static QString columnFault(DrawWindow &w)
    {
        QTableWidget *list = w.StringGridTIRS;
        if (!list->verticalScrollBar()->isVisible())
            return QStringLiteral("the list does not scroll");
        const int shows = list->viewport()->width();
        if (list->columnWidth(0) != shows)
            return QStringLiteral("the column is %1 wide in a list that shows %2")
                .arg(list->columnWidth(0))
                .arg(shows);
        const QImage seen = list->viewport()->grab().toImage();
        for (int row = list->rowAt(0); row >= 0 && row < list->rowCount(); ++row) {
            const int y = list->rowViewportPosition(row) + list->rowHeight(row) / 2;
            if (y >= seen.height())
                break;
            for (int x = seen.width() - 3; x < seen.width(); ++x)
                if (seen.pixelColor(x, y) == QColor(Qt::white))
                    return QStringLiteral("white at %1,%2 beside row %3 (%4)")
                        .arg(x)
                        .arg(y)
                        .arg(row)
                        .arg(list->item(row, 0)->text());
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        setLanguageCode(QStringLiteral("Frc"));
        m_game = fixtures::prepareKeyboardDraws(m_sound);
    }

    void cleanupTestCase() { setDrawSoundPlayer(nullptr); }

    void sameColumnsAtEveryOpeningPageAndSize_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::newRow("lotto") << GameKind::Lotto;
        QTest::newRow("bingo") << GameKind::Bingo;
    }

    void sameColumnsAtEveryOpeningPageAndSize()
    {
        QFETCH(GameKind, kind);
        RecordingNotifier notes;
        FakeProgramClock clock;
        setProgramClockOverride(&clock);
        const auto unset = qScopeGuard([] { setProgramClockOverride(nullptr); });
        QString first;
        for (int opening = 1; opening <= 2; ++opening) {
            DrawWindow w(kind);
            fixtures::openDrawWindow(w, m_game, clock, fixtures::drawLottoLines(1));
            QVERIFY(wm::waitFor([&] { return wm::viewable(&w); }));
            QVERIFY2(settle(w, true), qPrintable(QStringLiteral("opening %1: ").arg(opening)
                                                 + wm::describeWindow(&w)));
            drawByKeys(w, clock, numbersToDraw());
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(columnFault(w).isEmpty(), qPrintable(columnFault(w)));
            const QString opened = fixtures::drawLayoutOf(w);
            if (opening == 1)
                first = opened;
            else
                QCOMPARE(opened, first);

            const auto click = [](QAbstractButton *b) {
                QVERIFY(b->isVisible() && b->isEnabled());
                QTest::mouseClick(b, Qt::LeftButton);
            };
            const auto choose = [&w, click](QAction *action) {
                click(w.Permanent);
                QMenu *menu = nullptr;
                QVERIFY(wm::waitFor([&] {
                    menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                    return menu && menu->isVisible();
                }));
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            };
            // Made as narrow as it goes by its edge, where the grid column
            // gives way to the number column.
            const auto narrow = [&w] {
                wm::resize(&w, QSize(600, 560));
                QVERIFY(wm::waitFor([&] { return w.width() == w.minimumWidth(); }));
            };
            const struct {
                const char *name;
                std::function<void()> change;
                bool maximised;
            } changes[] = {
                {"Plein écran", [&] { click(w.Button7); }, true},
                {"RETOUR ÉCRAN PRÉCÉDENT", [&] { click(w.sSpeedButton2); }, true},
                {"restored", [&] { w.showNormal(); }, false},
                {"narrowed", narrow, false},
                {"maximised again", [&] { w.showMaximized(); }, true},
                {"restored again", [&] { w.showNormal(); }, false},
                {"narrowed again", narrow, false},
                {"Plein écran, narrow", [&] { click(w.Button7); }, false},
                {"maximised on the full-screen page", [&] { w.showMaximized(); }, true},
                {"RETOUR ÉCRAN PRÉCÉDENT, maximised meanwhile", [&] { click(w.sSpeedButton2); },
                 true},
                {"Permanent - sans Grille", [&] { choose(w.PmPermSansGrille); }, true},
                {"<< RETOUR", [&] { click(w.Button9); }, true},
                {"Permanent - avec Grille", [&] { choose(w.PmPermAvecGrille); }, true},
                {"RETOUR ÉCRAN PRÉCÉDENT after the permanent page", [&] { click(w.sSpeedButton2); },
                 true},
            };
            for (const auto &[name, change, maximised] : changes) {
                const QString what = QStringLiteral("opening %1, %2").arg(opening).arg(name);
                change();
                QVERIFY2(!QTest::currentTestFailed(), qPrintable(what));
                QVERIFY2(settle(w, maximised),
                         qPrintable(what + QStringLiteral(": ") + wm::describeWindow(&w)));
                if (w.PageControl1->currentWidget() == w.TabSheet1)
                    QVERIFY2(columnFault(w).isEmpty(),
                             qPrintable(QStringLiteral("%1: %2").arg(what, columnFault(w))));
                if (w.PageControl1->currentWidget() == w.TabSheet1 && maximised)
                    QVERIFY2(fixtures::drawLayoutOf(w) == opened,
                             qPrintable(QStringLiteral("%1:\n%2\nopened with\n%3")
                                            .arg(what, fixtures::drawLayoutOf(w), opened)));
            }
            QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        }
    }
};

VQ_WM_TEST_MAIN(TestDrawColumns)
#include "test_draw_columns.moc"
