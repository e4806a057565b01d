/*
 * Pins the layoutrules arithmetic to fixed numbers and checks the process-wide number and date
 * formats. Each slot feeds fixed inputs to one rule and compares the results, so a change in any
 * rounding or threshold shows up as a single failing comparison. dpiMapping reads its rows from
 * dpiMapping_data through QTest's _data naming.
 */
#include "vq_test.h"

#include "mainwindow/layout_rules.h"

#include <QDate>
#include <QLocale>

#include "mainwindow/initialisations.h"

using namespace layoutrules;

class TestLayoutRules : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an applied DPI with the scale expected from it. Rows 120, 144 and 192 map to
    // 125, 150 and 200; rows 96, 100, 0 and 121 all give 100.
    void dpiMapping_data()
    {
        QTest::addColumn<int>("applied");
        QTest::addColumn<int>("dpi");
        QTest::newRow("120") << 120 << 125;
        QTest::newRow("144") << 144 << 150;
        QTest::newRow("192") << 192 << 200;
        QTest::newRow("96") << 96 << 100;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("missing") << 0 << 100;
        // 121 gives 100 rather than 125, which shows that only exact values map and that
        // neighbouring values do not round to them.
        QTest::newRow("121") << 121 << 100;
    }
    void dpiMapping()
    {
        QFETCH(int, applied);
        QFETCH(int, dpi);
        QCOMPARE(dpiFromAppliedDpi(applied), dpi);
    }

    // Typed text that parses as a whole number is kept as it is. Letters, empty text and a decimal
    // all fall back to 100.
    void typedCorrection()
    {
        QCOMPARE(dpiFromTypedText(QStringLiteral("150")), 150);
        QCOMPARE(dpiFromTypedText(QStringLiteral("abc")), 100);
        QCOMPARE(dpiFromTypedText(QString()), 100);
        QCOMPARE(dpiFromTypedText(QStringLiteral("1.5")), 100);
        // Not limited to a range.
        QCOMPARE(dpiFromTypedText(QStringLiteral("999")), 999);
    }

    // The first argument is compared with 1000. 1001 gives 10 and 999 gives 8, whichever size is
    // passed, while exactly 1000 returns the given size unchanged, so 9 stays 9 and 10 stays 10.
    void buttonFontsAtTheThreshold()
    {
        QCOMPARE(standardButtonFontSize(1001, 9), 10);
        QCOMPARE(standardButtonFontSize(999, 9), 8);
        QCOMPARE(standardButtonFontSize(1000, 9), 9);
        QCOMPARE(standardButtonFontSize(1000, 10), 10);
    }

    void intermediateWorkedExample()
    {
        const IntermediateBlock b = intermediateBlock(1000, 700);
        QCOMPARE(b.h, 315);
        QCOMPARE(b.w, 900);
        QCOMPARE(b.m, 3);
        QCOMPARE(b.q, 221);
        QCOMPARE(b.left, 50);
        // (700 - 315) / 3 is 128 in integer division.
        QCOMPARE(b.top, (700 - 315) / 3);
        QCOMPARE(b.finalWidth, 899);
        QCOMPARE(numberedPanelWidth(900, 12), 210);
        const LinkTops t = linkTops(200, 30);
        // For a height of 200 and 30, the upper top is 52 and the lower top is 124, both measured
        // from the middle at 100.
        QCOMPARE(t.upper, 100 - 48);
        QCOMPARE(t.lower, 100 + 24);
    }

    void standardAndTileArithmetic()
    {
        const StandardWidths s = standardWidths(1001, 1041);
        QCOMPARE(s.halfButton, 420);
        QCOMPARE(s.topGroup, 500);
        QCOMPARE(s.thirdButton, 303);
        QCOMPARE(s.manualGroup, 520);
        // The tile is centred: 1239 - 1107 = 132, split into two margins of 66.
        const TilePlacement p = tilePlacement(1239);
        QCOMPARE(p.width, 1107);
        QCOMPARE(p.left, 66);
        // Computed as (700 - 301) / 3 = 399 / 3 = 133.
        QCOMPARE(thirdDown(700, 301), 133);
        // Toward zero when the child is larger than its container.
        QCOMPARE(thirdDown(100, 302), -67);
        // Computed as (101 - 51) / 2 = 25.
        QCOMPARE(centredLeft(101, 51), 25);
    }

    void drawWindowSizesOfAFirstRun()
    {
        // The sizes come back as strings. From a 1920 by 1080 screen the height is 1055, 25 below
        // the screen's, and the panel is 1152; a 1366-wide screen gives a panel of 816.
        const DrawWindowSizes s = firstRunDrawSizes(QSize(1920, 1080));
        QCOMPARE(s.width, QStringLiteral("1920"));
        QCOMPARE(s.height, QStringLiteral("1055"));
        QCOMPARE(s.panel, QStringLiteral("1152"));
        QCOMPARE(firstRunDrawSizes(QSize(1366, 768)).panel, QStringLiteral("816"));
    }

    void processFormatsIgnoreTheMachineLocale()
    {
        // The default locale is set to US English first, so the formats checked next cannot come
        // from the machine's own locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MainInitialisation::applyProcessFormats();
        const QLocale l;
        // After applyProcessFormats, numbers use a comma as the decimal point with no group
        // separator, and short dates read day, month, year.
        QCOMPARE(l.toString(1234.5, 'f', 2), QStringLiteral("1234,50"));
        QCOMPARE(l.toString(QDate(2024, 3, 7), QLocale::ShortFormat), QStringLiteral("07/03/2024"));
        QCOMPARE(l.decimalPoint(), QStringLiteral(","));
    }
};

VQ_TEST_MAIN(TestLayoutRules)
#include "test_layout_rules.moc"
