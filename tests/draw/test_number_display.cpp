/*
 * Checks the number display's rules through direct calls: label digits, wheel indexes, stored
 * styles and themes, ball folders, grid geometry, option names, stored numbers and restored sizes,
 * each compared with fixed expected values. The data-driven slot pairs a _data method that fills
 * QTest columns with a body that fetches one row per run. Only drawnColumnFillsItsList shows a
 * widget, and it polls with QTRY_COMPARE because layout and scroll bars settle after events. The
 * last two slots drive FakeProgramClock by hand, so timers and StepQueue waits fire only as
 * advance moves time past them.
 */
#include "vq_test.h"

#include "draw/draw_options.h"
#include "draw/draw_sequence.h"
#include "draw/grid_presentation.h"
#include "draw/number_display.h"
#include "draw/number_widgets.h"
#include "games/partner_logo_file.h"
#include "shell/program_clock.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

using namespace draw;

// The rules behind the number display and the stored options: text in,
// text out, no window (a bare list for the drawn-numbers column).
class TestNumberDisplay : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a label, whether it belongs to a bingo game, and the digits expected back.
    void gaugeDigitsOfAChangingLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<QString>("digits");
        QTest::newRow("empty") << QStringLiteral("") << false << QStringLiteral("");
        QTest::newRow("number") << QStringLiteral("07") << false << QStringLiteral("07");
        // Letters become digits in place: A gives 6 and Z gives 0, at either position.
        QTest::newRow("letter first") << QStringLiteral("A5") << false << QStringLiteral("65");
        QTest::newRow("letter second") << QStringLiteral("7Z") << false << QStringLiteral("70");
        QTest::newRow("two letters") << QStringLiteral("AZ") << false << QStringLiteral("60");
        QTest::newRow("one letter") << QStringLiteral("A") << false << QStringLiteral("6");
        // For bingo the leading character is dropped before the same rule applies, so "QA5" ends
        // as "65" like the lotto "A5".
        QTest::newRow("bingo keeps the digits")
            << QStringLiteral("B07") << true << QStringLiteral("07");
        QTest::newRow("bingo scrambled") << QStringLiteral("QA5") << true << QStringLiteral("65");
    }
    // The bool column picks the GameKind passed on, so the same function serves both games.
    void gaugeDigitsOfAChangingLabel()
    {
        QFETCH(QString, text);
        QFETCH(bool, bingo);
        QFETCH(QString, digits);
        QCOMPARE(TraiteAffNumb(text, bingo ? GameKind::Bingo : GameKind::Lotto), digits);
    }

    // The pairs cover both ways of landing on 0, from (9, 0) and (9, 9), as well as steps that do
    // not wrap.
    void wheelsWrapToZero()
    {
        QCOMPARE(nextWheelIndex(9, 0), 0);
        QCOMPARE(nextWheelIndex(9, 9), 0);
        QCOMPARE(nextWheelIndex(8, 7), 9);
        QCOMPARE(nextWheelIndex(8, 8), 0);
        QCOMPARE(nextWheelIndex(3, 9), 5);
    }

    // Stored option letters map to display styles; any other text, the empty string included,
    // falls back to Balls.
    void storedStylesAndIndexes()
    {
        QCOMPARE(displayStyleFromStored("N"), DisplayStyle::Counter);
        QCOMPARE(displayStyleFromStored("O"), DisplayStyle::Plain);
        QCOMPARE(displayStyleFromStored("S"), DisplayStyle::Decorated);
        QCOMPARE(displayStyleFromStored("W"), DisplayStyle::Wheel);
        // Each unknown code is turned into a QString the same way the real stored value would be.
        for (const char *balls : {"B", "", "x"})
            QCOMPARE(displayStyleFromStored(QString::fromLatin1(balls)), DisplayStyle::Balls);
        QCOMPARE(decoratedStyleName(4), QStringLiteral("Cosmic"));
        QCOMPARE(decoratedStyleName(20), QStringLiteral("YellowSubmarine"));
        QCOMPARE(decoratedStyleIndex("4"), 4);
        // Surrounding spaces are trimmed before parsing, so " 20 " still gives the last style.
        QCOMPARE(decoratedStyleIndex(" 20 "), 20);
        // Past the 21 items, or not a whole number: the first style.
        for (const char *bad : {"21", "-1", "4.5", "abc", ""})
            QCOMPARE(decoratedStyleIndex(QString::fromLatin1(bad)), 0);
    }

    // The index picks a colour theme; indexes 0 and 40 have no theme, so callers must check the
    // result before using it.
    void themes()
    {
        const auto black = themeColours(3);
        QVERIFY(black);
        QCOMPARE(black->lit, QColor(0xFF, 0xFB, 0xF0)); // $F0FBFF: red is the low byte
        QCOMPARE(black->unlit, QColor(0x40, 0x48, 0x53));
        const BoardColours dark = boardColours(3);
        QCOMPARE(dark.drawn, QColor(0, 0x80, 0));
        QCOMPARE(dark.last, QColor(255, 0, 0));
        QCOMPARE(dark.notDrawn, QColor(0x40, 0x48, 0x53));

        const auto grey = themeColours(14);
        QCOMPARE(grey->lit, QColor(0x2D, 0x2D, 0x2D));
        QCOMPARE(grey->unlit, QColor(0xF9, 0xF9, 0xF9));
        const BoardColours light = boardColours(14);
        QCOMPARE(light.drawn, QColor(0, 255, 0));
        QCOMPARE(light.last, QColor(255, 255, 0));
        QCOMPARE(light.notDrawn, QColor(255, 255, 255));

        QCOMPARE(themeColours(11)->lit, QColor(0, 0, 255)); // "Celestine" $FF0000 is blue
        // themeColours returns an empty result rather than a default theme for indexes out of
        // range.
        QVERIFY(!themeColours(0));
        QVERIFY(!themeColours(40));
        // Stored text that is empty, zero, not a number or out of range gives no theme either.
        for (const char *bad : {"", "0", "abc", "40"})
            QVERIFY(!themeFromStored(QString::fromLatin1(bad)));
    }

    // Ball picture names run from 1 to 90, with -1 as the one special case; other numbers give an
    // empty name.
    void ballFilesAndFolders()
    {
        QCOMPARE(ballFileName(7), QStringLiteral("7.png"));
        QCOMPARE(ballFileName(90), QStringLiteral("90.png"));
        QCOMPARE(ballFileName(-1), QStringLiteral("XXA.png"));
        for (int none : {0, 91, -2})
            QVERIFY(ballFileName(none).isEmpty());

        // One row per window: game kind, page, whether the window is the second screen, and the
        // folder expected.
        struct Case {
            GameKind kind;
            NumberPage page;
            bool second;
            const char *folder;
        };
        const Case cases[] = {
            {GameKind::Lotto, NumberPage::Normal, false, "balls400"},
            {GameKind::Lotto, NumberPage::Grid, false, "balls550"},
            {GameKind::Lotto, NumberPage::FullScreen, false, "balls650"},
            {GameKind::Lotto, NumberPage::Grid, true, "balls550"},
            {GameKind::Bingo, NumberPage::Normal, false, "balls400"},
            {GameKind::Bingo, NumberPage::Grid, false, "balls400"},
            {GameKind::Bingo, NumberPage::FullScreen, false, "balls650"},
            {GameKind::Bingo, NumberPage::FullScreen, true, "balls400"},
        };
        for (const Case &c : cases)
            QCOMPARE(windowBallFolder(c.kind, c.page, c.second), QString::fromLatin1(c.folder));
        // An unknown page code falls back to the Normal page.
        QCOMPARE(pageFromCode("?"), NumberPage::Normal);
        QCOMPARE(secondScreenBallFolder(GameKind::Lotto), QStringLiteral("balls550"));
        // For bingo the three flags decide the folder: only the first set gives balls550, and
        // setting the third as well brings back balls400.
        QCOMPARE(secondScreenBallFolder(GameKind::Bingo, {true, false, false}),
                 QStringLiteral("balls550"));
        QCOMPARE(secondScreenBallFolder(GameKind::Bingo, {true, false, true}),
                 QStringLiteral("balls400"));
        QCOMPARE(secondScreenBallFolder(GameKind::Bingo), QStringLiteral("balls400"));
    }

    // Cell colours on the full-screen grid use the light theme 14 so each state has its own
    // colour.
    void boardOfTheFullScreenGridPage()
    {
        const BoardColours colours = boardColours(14);
        const QStringList sl{"07", "23", "88"};
        // With the first argument false the panel shows notDrawn whatever the cell state.
        QCOMPARE(boardPanelColour(false, CellState::NotDrawn, colours), colours.notDrawn);
        QCOMPARE(boardPanelColour(true, cellState("23", sl, "23"), colours), colours.last);
        QCOMPARE(boardPanelColour(true, cellState("07", sl, "23"), colours), colours.drawn);
        // A key that is not among the drawn numbers counts as not drawn.
        QCOMPARE(boardPanelColour(true, cellState("B", sl, "23"), colours), colours.notDrawn);
        // The strip lists the drawn numbers in reverse order, each after four spaces.
        QCOMPARE(drawnStrip({"88", "07", "23"}), QStringLiteral("    23    07    88"));
        // For bingo the letter is dropped from the last number, leaving "45" from "N45".
        QCOMPARE(lastNumberKey(GameKind::Bingo, "N45"), QStringLiteral("45"));
    }

    // Cell sizes and the rectangles of each page's parts follow from the page size given.
    void gridGeometry()
    {
        QCOMPARE(numberGridCellSize(GameKind::Lotto, QSize(481, 540), 9, 10), QSize(43, 40));
        QCOMPARE(numberGridCellSize(GameKind::Bingo, QSize(500, 400), 5, 16), QSize(28, 40));
        QCOMPARE(fullScreenGridCellSize(QSize(1600, 500)), QSize(90, 80));
        const PlaceGeometry normal =
            numberPlaceGeometry(GameKind::Lotto, NumberPage::Normal, QSize(800, 480), 800, 0);
        QCOMPARE(normal.gauge, QRect(40, 60, 720, 160));
        QCOMPARE(normal.wheel, QRect(80, 60, 640, 240));
        QVERIFY(normal.wheelLineHeight);
        const PlaceGeometry bingoGrid =
            numberPlaceGeometry(GameKind::Bingo, NumberPage::Grid, QSize(600, 300), 600, 0);
        QCOMPARE(bingoGrid.wheel, QRect(210, 37, 180, 200));
        QVERIFY(!bingoGrid.wheelLineHeight);
        // A bingo grid page has no label rectangle and no wheel line height.
        QVERIFY(bingoGrid.label.isEmpty());
        // The roulette's digit pictures by its height.
        QCOMPARE(wheelPictureSize(false, 400), 0);
        QCOMPARE(wheelPictureSize(false, 450), 100);
        QCOMPARE(wheelPictureSize(false, 700), 165);
        QCOMPARE(wheelPictureSize(true, 750), 150);
        QCOMPARE(wheelPictureSize(true, 250), 0);
    }

    // The drawn-numbers column fills its list edge to edge through every
    // change: rows enough to scroll or not, the list wider or narrower.
    void drawnColumnFillsItsList()
    {
        // A bare one-column list stands in for the drawn-numbers column; headers are hidden so
        // only the viewport counts.
        QTableWidget list;
        list.setColumnCount(1);
        list.horizontalHeader()->hide();
        list.verticalHeader()->hide();
        // With the horizontal bar always off, only the vertical bar can change the viewport width.
        list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Installed before the first show, so every resize and row change below goes through it.
        keepColumnFillingList(list);
        list.resize(178, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Each step sets rows and width; 40 rows overflow the 300-pixel height and need a scroll
        // bar, 5 do not.
        const struct {
            int rows;
            int width;
            bool scrolls;
        } steps[] = {{0, 178, false}, {5, 178, false}, {40, 178, true},
                     {40, 120, true}, {40, 240, true}, {5, 240, false}};
        for (const auto &step : steps) {
            list.setRowCount(step.rows);
            list.resize(step.width, 300);
            // QTRY_COMPARE polls until the queued layout catches up, since the bar appears or
            // hides after events run.
            QTRY_COMPARE(list.verticalScrollBar()->isVisible(), step.scrolls);
            QTRY_COMPARE(list.columnWidth(0), list.viewport()->width());
        }
    }

    // The arrows cycle > to >> to >>>, then back to a single >.
    void lastDrawArrows()
    {
        QCOMPARE(nextArrowCaption("DERNIER TIRAGE >>>"), QStringLiteral("DERNIER TIRAGE >"));
        QCOMPARE(nextArrowCaption("DERNIER TIRAGE >"), QStringLiteral("DERNIER TIRAGE >>"));
        // A caption already at four arrows is returned unchanged.
        QCOMPARE(nextArrowCaption("LAST DRAW >>>>"), QStringLiteral("LAST DRAW >>>>"));
    }

    // Bingo stores most options under its own names: SonTirNm becomes USonTirN, with U added and
    // the final letter dropped.
    void optionNamesOfTheTwins()
    {
        QCOMPARE(optionName(GameKind::Lotto, DrawOption::SonTirNm), QStringLiteral("SonTirNm"));
        QCOMPARE(optionName(GameKind::Bingo, DrawOption::SonTirNm), QStringLiteral("USonTirN"));
        QCOMPARE(optionName(GameKind::Bingo, DrawOption::AffDigits_Stag),
                 QStringLiteral("UAffDigits_Stag"));
        // Some options are shared by both games and keep the same name.
        QCOMPARE(optionName(GameKind::Bingo, DrawOption::Lt_Aff_TimerChrono),
                 QStringLiteral("Lt_Aff_TimerChrono"));
        // Grid look names for bingo take a BN prefix.
        QCOMPARE(gridLookName(GameKind::Bingo, "FrmsgfZ"), QStringLiteral("BNFrmsgfZ"));
    }

    void flagPairsAndNumbers()
    {
        // With no stored letter the bool picks the state; "O" and "N" choose a state whatever the
        // bool, and any other letter gives Neither.
        QCOMPARE(flagPairState("", true), FlagPair::First);
        QCOMPARE(flagPairState("", false), FlagPair::Second);
        QCOMPARE(flagPairState("O", false), FlagPair::First);
        QCOMPARE(flagPairState("N", true), FlagPair::Second);
        QCOMPARE(flagPairState("P", true), FlagPair::Neither);

        QCOMPARE(storedWholeNumber(" 42 ", 7), 42);
        // Fractions, exponents, text, the empty string and a value too big for an int all give
        // back the fallback 7.
        for (const char *bad : {"", "12.5", "abc", "1e3", "99999999999"})
            QCOMPARE(storedWholeNumber(QString::fromLatin1(bad), 7), 7);
        // A negative value is refused here too and the fallback 9 comes back.
        QCOMPARE(storedPositiveNumber("-5", 9), 9);
        QCOMPARE(steppedGridFontSize(GameKind::Lotto, 52, true), 52);
        QCOMPARE(steppedGridFontSize(GameKind::Bingo, 45, true), 45);
        QCOMPARE(steppedGridFontSize(GameKind::Lotto, 15, false), 15);
        // Outside the limits: back step by step from the side that works.
        QCOMPARE(steppedGridFontSize(GameKind::Lotto, 60, false), 59);
        // From below the limits, 10 is raised to 11.
        QCOMPARE(steppedGridFontSize(GameKind::Lotto, 10, true), 11);
    }

    // Stored panel width, window width and window height come as text, checked against the height
    // available.
    void restoredSizes()
    {
        RestoredSize s = restoredSize(GameKind::Lotto, "", "1400", "900", 1200);
        // With 1200 available, 1400 x 900 asked for comes back as 1095 x 694.
        QCOMPARE(s.panel3Width, 481); // the width is ignored without Pnl3W
        QCOMPARE(*s.window, QSize(1095, 694));
        // A panel width makes the stored window width count; the bad height still gives 694.
        s = restoredSize(GameKind::Lotto, "500", "1400", "x", 1200);
        QCOMPARE(s.panel3Width, 500);
        QCOMPARE(*s.window, QSize(1400, 694));
        // Bingo with nothing stored gives a 900 panel on 1000 available, and no window size at
        // all.
        s = restoredSize(GameKind::Bingo, "", "", "", 1000);
        QCOMPARE(s.panel3Width, 900);
        QVERIFY(!s.window);
        // A stored height of 700 is kept while the missing width gives 1095.
        s = restoredSize(GameKind::Bingo, "600", "", "700", 1000);
        QCOMPARE(*s.window, QSize(1095, 700));
    }

    // Every ".dat" is replaced with ".ini", whatever its case and wherever it stands in the name.
    void logoFileNames()
    {
        QCOMPARE(IniLogoJeuName("Soirée.DAT"), QStringLiteral("Soirée.ini"));
        QCOMPARE(IniLogoJeuName("a.dat.b.Dat"), QStringLiteral("a.ini.b.ini"));
    }

    // Timers of the fake clock fire only as advance moves time forward, so the order is fixed.
    void fakeClockFiresInTimeOrder()
    {
        FakeProgramClock clock;
        QStringList fired;
        auto repeating = clock.createTimer(100, false, [&] { fired << "r"; });
        auto once = clock.createTimer(250, true, [&] { fired << "s"; });
        repeating->start();
        once->start();
        // In 320 ms: the repeating timer at 100 and 200, the single one at 250, then the repeating
        // one again at 300.
        clock.advance(320);
        QCOMPARE(fired, (QStringList{"r", "r", "s", "r"}));
        QVERIFY(!once->isActive());
        // Dropping the handle must stop its timer, so 1000 further ms add nothing.
        repeating.reset(); // a destroyed timer never fires
        clock.advance(1000);
        QCOMPARE(fired.size(), 4);
        // Time adds up across calls: 320 plus 1000.
        QCOMPARE(clock.nowMs(), 1320);
    }

    // The display's waits run on the clock: nothing before its time, nothing
    // after a cancel.
    void stepQueueOnTheClock()
    {
        // A null parent and the fake clock, so the queue's waits run on time the test moves.
        FakeProgramClock clock;
        StepQueue steps(nullptr, clock);
        QStringList done;
        steps.add(100, [&] { done << "a"; });
        // This second step is not done at 50 ms, so its wait does not run alongside the first.
        steps.add(50, [&] { done << "b"; });
        clock.advance(99);
        QVERIFY(done.isEmpty());
        // The step of 100 ms runs exactly when time reaches 100, not one ms before.
        clock.advance(1);
        QCOMPARE(done, QStringList{"a"});
        // Cancelling drops the pending step, so it never runs however far time goes.
        steps.cancel();
        clock.advance(1000);
        QCOMPARE(done, QStringList{"a"});
        // Cancel also leaves no timer behind on the clock.
        QCOMPARE(clock.activeTimers(), 0);
    }
};

// Builds the test program's main for this class; the moc include supplies the slot metadata.
VQ_TEST_MAIN(TestNumberDisplay)
#include "test_number_display.moc"
