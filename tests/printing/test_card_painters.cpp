/*
 * Exercises the painters that lay lotto and bingo cards out on pages. Each is run through a
 * PrintEngine, and the tests inspect the recorded PageDocument: page counts, rectangle corners,
 * fonts, barcodes and PDF output. The helpers build print lines, dispatch a Painter value to its
 * painting function, and pull rectangles and text operations out of a page. Before each test, init
 * gives it a fresh settings file in a temporary folder, resets the paper, turns barcodes off and
 * installs a recording progress sink, which cleanup unhooks. Coordinates are in hundredths of a
 * millimetre, as the Letter size 21590 × 27940 shows.
 */
#include "vq_test.h"

#include "models/presentation_options.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/card_painters.h"
#include "printing/card_print_line.h"
#include "printing/ean13.h"
#include "printing/page_output.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "printing/print_window.h"
#include "printing_test_util.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <memory>

namespace {

// Full print lines: the sample cells under card number n, state "E", the
// coupon flag and padded texts.
QStringList lines(GameKind kind, int count, const QString &coupon = QStringLiteral("N"))
{
    QStringList out;
    for (int n = 1; n <= count; ++n) {
        QString card = cardprint::sampleLine(kind);
        // Overwrites the leading five characters so each card has its own number; for example, n =
        // 7 gives "00007".
        card.replace(0, 5, QString::number(n).rightJustified(5, u'0'));
        // Appends the state E, the coupon flag and blank fields of 70, 70 and 34 characters.
        // couponStubAndNumberSizes also prints a line that lacks these fields.
        out << card + QStringLiteral("E") + coupon + QString(70, u' ') + QString(70, u' ')
                   + QString(34, u' ');
    }
    return out;
}

enum class Painter { Ech, AA, BB, BBSix, Style, StyleBng };

// Returns the painter's success flag. The six-a-page lotto painter is given the texts "a" and "b",
// and the style cases take the style number, which defaults to 1. The final return is reached only
// by a value outside the enum.
bool run(Painter p, PrintEngine &e, const QStringList &l, int style = 1)
{
    switch (p) {
    case Painter::Ech:
        return FormCreate(e, l);
    case Painter::AA:
        return FormCreateAA(e, l, QStringLiteral("a"), QStringLiteral("b"));
    case Painter::BB:
        return FormCreateBB(e, l);
    case Painter::BBSix:
        return FormCreateBBParSix(e, l);
    case Painter::Style:
        return printPredefinedStyle(e, l, style, GameKind::Lotto);
    case Painter::StyleBng:
        return printPredefinedStyle(e, l, style, GameKind::Bingo);
    }
    return false;
}

// The BB, BBSix and StyleBng painters take bingo lines and the rest take lotto lines, so the
// generated data matches each layout.
GameKind kindOf(Painter p)
{
    return p == Painter::BB || p == Painter::BBSix || p == Painter::StyleBng ? GameKind::Bingo
                                                                             : GameKind::Lotto;
}

// Matches an op's four stored values against r's left, top, right() and bottom(). For a QRect
// built from two corner points these are exactly the given corners, so the expected rectangles are
// written as corners.
bool hasRect(const Page &page, const QRect &r)
{
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Rectangle && op.a[0] == r.left() && op.a[1] == r.top()
            && op.a[2] == r.right() && op.a[3] == r.bottom())
            return true;
    return false;
}

// Text operations of a page with their rectangle's top-left and font.
struct TextOp {
    QString text;
    QRect rect; // left, top, right, bottom kept as given
    FontState font;
    // The op's alignment flags; styleNumbersAndFonts uses AlignTop to tell a cell's big number
    // from its small copy.
    quint8 flags;
};
// Keeps only the TextInRect ops of one page and resolves each op's font index through the
// document's font table.
QList<TextOp> texts(const PageDocument &doc, int page)
{
    QList<TextOp> out;
    for (const DrawOp &op : doc.page(page).ops)
        if (op.kind == DrawOp::TextInRect)
            out.append({op.text, QRect(QPoint(op.a[0], op.a[1]), QPoint(op.a[2], op.a[3])),
                        doc.fonts().at(op.font), op.flags});
    return out;
}

// A progress display that records its steps.
class RecordingProgress : public PaintProgress {
public:
    // Stays −1 until start is called, so a test can see whether a painter announced its step
    // count.
    int maximum = -1;
    QStringList labels;
    QList<int> positions;
    bool finished = false;
    void start(int m) override { maximum = m; }
    void step(const QString &label, int position) override
    {
        labels << label;
        positions << position;
    }
    void finish() override { finished = true; }
};

// Writes one setting by its C-string key into the settings file that init set for this test.
void put(const char *name, const QString &value)
{
    EcritureRegistre(QLatin1String(name), value);
}

} // namespace

// Needed so Painter can be used as a QTest data column.
Q_DECLARE_METATYPE(Painter)

class TestCardPainters : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Incremented on each init, so every test function and data row gets its own settings file and
    // no setting carries over.
    int m_run = 0;
    // Reset and reinstalled by init. cleanup sets the progress back to null, so the painters hold
    // no pointer to it between tests.
    RecordingProgress m_progress;

private slots:
    void init()
    {
        SettingsStore::setDefaultPathOverride(
            m_dir.filePath(QStringLiteral("s%1.conf").arg(++m_run)));
        // A default PaperSetup, so a test that switches to Letter or landscape does not affect the
        // next one.
        PrinterSetup::current().setPaper(PaperSetup{});
        // Barcodes are off by default; the barcode tests turn them on after init.
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("N");
        m_progress = RecordingProgress();
        setPaintProgress(&m_progress);
    }
    void cleanup() { setPaintProgress(nullptr); }
    void cleanupTestCase() { SettingsStore::setDefaultPathOverride(QString()); }

    // Pages follow from the cards per page. At four a page, five cards give two pages with one
    // card on the last, and eight cards fill both. Lotto style fits three a page and bingo style
    // four. With no cards there is still one blank page.
    void pageCounts_data()
    {
        QTest::addColumn<Painter>("painter");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("lastPageCards");
        QTest::newRow("lotto 4: five cards") << Painter::Ech << 5 << 2 << 1;
        QTest::newRow("lotto 4: eight cards") << Painter::Ech << 8 << 2 << 4;
        QTest::newRow("lotto 4: none, one blank page") << Painter::Ech << 0 << 1 << 0;
        QTest::newRow("lotto 6: seven cards") << Painter::AA << 7 << 2 << 1;
        QTest::newRow("bingo 4: nine cards") << Painter::BB << 9 << 3 << 1;
        QTest::newRow("bingo 6: seven cards") << Painter::BBSix << 7 << 2 << 1;
        QTest::newRow("bingo 6: none") << Painter::BBSix << 0 << 1 << 0;
        QTest::newRow("lotto style: four cards") << Painter::Style << 4 << 2 << 1;
        QTest::newRow("bingo style: eight cards") << Painter::StyleBng << 8 << 2 << 4;
    }
    void pageCounts()
    {
        QFETCH(Painter, painter);
        QFETCH(int, cards);
        QFETCH(int, pages);
        QFETCH(int, lastPageCards);
        PrintEngine engine;
        QVERIFY(run(painter, engine, lines(kindOf(painter), cards)));
        const PageDocument &doc = engine.PrintPreview();
        // When the painter returns, the document must no longer be in its drawing state.
        QVERIFY(!doc.drawing());
        QCOMPARE(doc.TotalPages(), pages);
        // Each card prints its number once or more; count the distinct ones.
        QSet<QString> numbers;
        for (const TextOp &t : texts(doc, pages - 1))
            if (t.text.size() == 5)
                numbers.insert(t.text);
        QCOMPARE(int(numbers.size()), lastPageCards);
        QVERIFY(m_progress.finished);
        QCOMPARE(m_progress.labels.size(), cards); // one step per card, none when empty
        QVERIFY(engine.ILG.isEmpty());
    }

    void progressCountsLinesOrPages()
    {
        PrintEngine engine;
        // The lotto four-a-page painter counts cards: maximum 5, positions 0 to 4, and a last
        // label for page 2 of 2.
        FormCreate(engine, lines(GameKind::Lotto, 5));
        QCOMPARE(m_progress.maximum, 5);
        QCOMPARE(m_progress.positions, (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(m_progress.labels.last(), pageStepText(2, 2));
        m_progress = RecordingProgress();
        PrintEngine six;
        // The bingo six-a-page painter counts pages: for seven cards, maximum 2, six steps at page
        // 1 and one step at page 2.
        FormCreateBBParSix(six, lines(GameKind::Bingo, 7));
        QCOMPARE(m_progress.maximum, 2);
        QCOMPARE(m_progress.positions, (QList<int>{1, 1, 1, 1, 1, 1, 2}));
    }

    void framesAndCells_data()
    {
        QTest::addColumn<Painter>("painter");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QRect>("firstFrame");
        QTest::addColumn<QRect>("firstCell");
        QTest::addColumn<QRect>("lastFrame"); // of the last card on page 1
        QTest::addColumn<QRect>("lastCell");  // its last cell
        // Builds a rectangle from its corners, matching the way hasRect compares them.
        const auto r = [](int l, int t, int rr, int b) {
            return QRect(QPoint(l, t), QPoint(rr, b));
        };
        // The four cards are 7020 apart, so the fourth sits 3 × 7020 = 21060 below the first. Its
        // last cell ends at 20150 on the right.
        QTest::newRow("lotto 4 A4")
            << Painter::Ech << 4 << r(1100, 650, 20500, 7300) << r(1600, 950, 3300, 2300)
            << r(1100, 21060 + 650, 20500, 21060 + 7300)
            << r(18400, 21060 + 5610, 20150, 21060 + 6960);
        // The sixth card sits 13700 to the right of and 12250 below the first. Its last cell is in
        // the ninth column, eight steps of 1380 from the first column.
        QTest::newRow("lotto 6 A4")
            << Painter::AA << 6 << r(1300, 1450, 14690, 7200) << r(1900, 1900, 3150, 3100)
            << r(13700 + 1300, 12250 + 1450, 13700 + 14690, 12250 + 7200)
            << r(13700 + 1900 + 8 * 1380, 12250 + 5500, 13700 + 1900 + 8 * 1380 + 1250,
                 12250 + 6700);
        // The fourth card is offset 10100 across and 12300 down, and its last cell shares the
        // frame's bottom-right corner.
        QTest::newRow("bingo 4") << Painter::BB << 4 << r(1200, 2400, 9450, 13500)
                                 << r(1200, 6000, 2850, 7500)
                                 << r(10100 + 1200, 12300 + 2400, 10100 + 9450, 12300 + 13500)
                                 << r(10100 + 7800, 12300 + 12000, 10100 + 9450, 12300 + 13500);
        // For six a page, the sixth card is offset 9900 across and 15900 down.
        QTest::newRow("bingo 6") << Painter::BBSix << 6 << r(1100, 950, 9750, 9900)
                                 << r(1300, 2700, 2750, 3950)
                                 << r(9900 + 1300, 15900 + 3350, 9900 + 9950, 15900 + 12300)
                                 << r(9900 + 8300, 15900 + 10900, 9900 + 9750, 15900 + 12150);
        // At three a page, the third card sits 17600 below the first, and its cells are 2070
        // apart.
        QTest::newRow("lotto style")
            << Painter::Style << 3 << r(1200, 1000, 20000, 9600) << r(1370, 1350, 3270, 3450)
            << r(1200, 17600 + 1000, 20000, 17600 + 9600)
            << r(1370 + 8 * 2070, 17600 + 7150, 3270 + 8 * 2070, 17600 + 9250);
        QTest::newRow("bingo style")
            << Painter::StyleBng << 4 << r(1200, 2400, 9450, 13500) << r(1200, 6000, 2850, 7500)
            << r(10100 + 1200, 12300 + 2400, 10100 + 9450, 25800)
            << r(10100 + 7800, 12300 + 12000, 10100 + 9450, 25800);
    }
    void framesAndCells()
    {
        QFETCH(Painter, painter);
        QFETCH(int, cards);
        QFETCH(QRect, firstFrame);
        QFETCH(QRect, firstCell);
        QFETCH(QRect, lastFrame);
        QFETCH(QRect, lastCell);
        PrintEngine engine;
        QVERIFY(run(painter, engine, lines(kindOf(painter), cards)));
        const Page &page = engine.PrintPreview().page(0);
        QVERIFY(hasRect(page, firstFrame));
        QVERIFY(hasRect(page, firstCell));
        QVERIFY(hasRect(page, lastFrame));
        QVERIFY(hasRect(page, lastCell));
        // Everything stays on the paper.
        for (const DrawOp &op : page.ops) {
            QVERIFY(op.a[0] >= 0 && op.a[1] >= 0);
            // TextAt ops are checked only at their anchor, not against the page's width and
            // height.
            if (op.kind != DrawOp::TextAt) {
                QVERIFY(op.a[2] <= page.width);
                QVERIFY(op.a[3] <= page.height);
            }
        }
    }

    void orientationAndLetterPaper()
    {
        // A Letter printer left in landscape: four-per-page cards still get a
        // portrait page, with the Letter geometry.
        PrinterSetup::current().setPaper(PaperSetup{21590, 27940, QPageLayout::Landscape});
        PrintEngine four;
        FormCreate(four, lines(GameKind::Lotto, 1));
        QCOMPARE(four.PrintPreview().page(0).orientation(), QPageLayout::Portrait);
        // On Letter paper the first lotto frame ends at 7000 instead of the 7300 it has on A4.
        QVERIFY(
            hasRect(four.PrintPreview().page(0), QRect(QPoint(1100, 650), QPoint(20500, 7000))));
        // Six per page on a Letter printer reported as 27900 x 21600.
        PrinterSetup::current().setPaper(PaperSetup{21600, 27900, QPageLayout::Portrait});
        PrintEngine six;
        FormCreateAA(six, lines(GameKind::Lotto, 2), QString(), QString());
        // The six-a-page painter turns its page to landscape although the printer reports
        // portrait.
        QCOMPARE(six.PrintPreview().page(0).orientation(), QPageLayout::Landscape);
        QVERIFY(hasRect(six.PrintPreview().page(0),
                        QRect(QPoint(13000 + 800, 1450), QPoint(13000 + 13600, 7200))));
        // detectPaper still recognises the reported 21600 × 27900 size as Letter, even though it
        // differs from 21590 × 27940.
        QCOMPARE(detectPaper(six.PrintPreview().PaperWidth(), six.PrintPreview().PaperHeight(),
                             QPageLayout::Landscape),
                 PaperGeometry::Letter);
        // The bingo painters leave the printer in portrait.
        PrintEngine bingo;
        FormCreateBB(bingo, lines(GameKind::Bingo, 1));
        // PrinterSetup::current() is shared, so this reads the orientation that the bingo painter
        // leaves behind for the next print.
        QCOMPARE(PrinterSetup::current().paper().orientation, QPageLayout::Portrait);
    }

    void couponStubAndNumberSizes()
    {
        // The number size 30 is read from the settings; the card with a coupon is expected at 24
        // instead.
        put(presentation::kSize, QStringLiteral("30"));
        PrintEngine engine;
        QStringList l = lines(GameKind::Lotto, 1, QStringLiteral("C"));
        l << lines(GameKind::Lotto, 2).last();
        l << cardprint::sampleLine(GameKind::Lotto); // short: no character 88
        FormCreate(engine, l);
        const PageDocument &doc = engine.PrintPreview();
        const Page &page = doc.page(0);
        // Card 1 with its coupon: the stub and cells moved right, 24 points.
        QVERIFY(hasRect(page, QRect(QPoint(1200, 750), QPoint(5150, 7200))));
        QVERIFY(hasRect(page, QRect(QPoint(5500, 950), QPoint(6900, 2300))));
        QVERIFY(hasRect(page, QRect(QPoint(2500, 6200), QPoint(4000, 6800))));
        QMap<QString, QList<int>> sizes; // "card/cell text" -> sizes
        for (const TextOp &t : texts(doc, 0)) {
            // Cards are 7020 apart on the page, so dividing a text's top by 7020 gives the card's
            // index: 0, 1 or 2.
            const int card = t.rect.top() / 7020;
            if (t.text == QLatin1String("03"))
                sizes[QString::number(card)] << t.font.size;
        }
        QCOMPARE(sizes.value("0"), QList<int>{24});
        // Only the card with coupon flag C shrinks its numbers. The short third line has no flag
        // and prints at the set size.
        QCOMPARE(sizes.value("1"), QList<int>{30});
        QCOMPARE(sizes.value("2"), QList<int>{30});
        // No stub frame is drawn for the second card, whose flag is N.
        QVERIFY(!hasRect(page, QRect(QPoint(1200, 7020 + 750), QPoint(5150, 7020 + 7200))));
    }

    void sizeAndBoldnessReadings()
    {
        put(presentation::kSize, QStringLiteral("25"));
        put(presentation::kBold, QStringLiteral("X"));
        PrintEngine lotto;
        FormCreate(lotto, lines(GameKind::Lotto, 2));
        for (const TextOp &t : texts(lotto.PrintPreview(), 0))
            if (t.text == QLatin1String("84")) {
                QCOMPARE(t.font.size, 26);
                QVERIFY(!t.font.bold); // "X" keeps the style: regular for the first card
            }
        // Size 25 prints at 26 in the lotto painter, while the stored setting stays 25.
        QCOMPARE(LectureRegistreTexte(QLatin1String(presentation::kSize)), QStringLiteral("25"));

        put(presentation::kBold, QStringLiteral("O"));
        // Bold "O" gives bold numbers, and the test expects colour setting 13 to give a red pen on
        // the first bingo frame.
        put(presentation::kColour, QStringLiteral("13"));
        PrintEngine bingo;
        FormCreateBB(bingo, lines(GameKind::Bingo, 1));
        bool sawNumber = false;
        for (const TextOp &t : texts(bingo.PrintPreview(), 0))
            if (t.text == QLatin1String("75")) {
                sawNumber = true;
                QCOMPARE(t.font.size, 26);
                QVERIFY(t.font.bold);
            }
        QVERIFY(sawNumber);
        // The bingo painter also prints at 26, but unlike the lotto painter it writes 26 back to
        // the setting.
        QCOMPARE(LectureRegistreTexte(QLatin1String(presentation::kSize)), QStringLiteral("26"));
        // The card's lines take the chosen colour.
        const Page &page = bingo.PrintPreview().page(0);
        QVERIFY(std::any_of(page.ops.begin(), page.ops.end(), [](const DrawOp &op) {
            return op.kind == DrawOp::Rectangle && op.a[0] == 1200 && op.a[1] == 2400
                   && op.pen.color == qRgb(255, 0, 0);
        }));
    }

    void bingoCentreShowsFreeAndTheNumber()
    {
        PrintEngine engine;
        QStringList l = lines(GameKind::Bingo, 1);
        // A distinctive number, so both places where it prints can be found by its text.
        l[0].replace(0, 5, QStringLiteral("00417"));
        FormCreateBB(engine, l);
        QStringList centre, box;
        for (const TextOp &t : texts(engine.PrintPreview(), 0)) {
            // Collects the texts in the centre cell's band at x 4600, and those in the exact
            // number box near the card's top left. The centre must hold FREE and then the number,
            // in that order.
            if (t.rect.top() >= 9300 && t.rect.bottom() <= 10400 && t.rect.left() == 4600)
                centre << t.text;
            if (t.rect == QRect(QPoint(1350, 4050), QPoint(2800, 4500)))
                box << t.text;
        }
        QCOMPARE(centre, (QStringList{QStringLiteral("FREE"), QStringLiteral("00417")}));
        QCOMPARE(box, QStringList{QStringLiteral("00417")});
        // The free centre never prints "ZZ".
        for (const TextOp &t : texts(engine.PrintPreview(), 0))
            QVERIFY(t.text != QLatin1String("ZZ"));
    }

    void styleNumbersAndFonts()
    {
        // Style 2: Go Long, two numbers, Rectif1 200.
        PrintEngine engine;
        QVERIFY(printPredefinedStyle(engine, lines(GameKind::Lotto, 1), 2, GameKind::Lotto));
        // The family of the first text on the page.
        const QString family = texts(engine.PrintPreview(), 0).first().font.name;
        const bool fontShipped = !styleFontPath(QStringLiteral("Golong.ttf")).isEmpty();
        QVERIFY(fontShipped);
        QVERIFY2(family != QLatin1String("Go Long"),
                 qPrintable(family)); // the shipped file's family
        bool sawLarge = false, sawSmall = false;
        for (const TextOp &t : texts(engine.PrintPreview(), 0)) {
            if (t.text != QLatin1String("03"))
                continue;
            // At the style's sizes (44 and 12) or smaller, where the
            // stand-in font is wider than the style's own.
            if (t.flags & DrawOp::AlignTop) {
                sawLarge = true;
                QVERIFY(t.font.size <= 44 && t.font.size >= 30);
                // The big number is top-aligned 200 below the cell's top, the style's offset. The
                // small copy sits at the cell's lower right, from 1550 down to the cell's bottom
                // at 3450.
                QCOMPARE(t.rect, QRect(QPoint(1370, 1350 + 200), QPoint(1370 + 1900, 1350 + 1550)));
            } else {
                sawSmall = true;
                QVERIFY(t.font.size <= 12 && t.font.size >= 8);
                QCOMPARE(t.rect,
                         QRect(QPoint(1370 + 1100, 1350 + 1550), QPoint(1370 + 1800, 3450)));
            }
        }
        QVERIFY(sawLarge && sawSmall);
        // Empty cells take the style's colour; the card its background.
        const Page &page = engine.PrintPreview().page(0);
        // True when any rectangle with a filled brush on the page uses the given colour.
        const auto filled = [&](QRgb colour) {
            return std::any_of(page.ops.begin(), page.ops.end(), [&](const DrawOp &op) {
                return op.kind == DrawOp::Rectangle && !op.brush.clear && op.brush.color == colour;
            });
        };
        QVERIFY(filled(qRgb(150, 150, 150))); // 9868950
        QVERIFY(filled(qRgb(128, 128, 128))); // 8421504

        // A style whose font file is missing draws in its font name.
        PrintEngine missing;
        FormCreatePlanCartStyle(missing, lines(GameKind::Lotto, 1), QStringLiteral("Nulle Part"),
                                QStringLiteral("NullePart.ttf"), 1, 44, 44, 12, 12, 12, 12, 100, 0,
                                0, 16777215, QString());
        QCOMPARE(texts(missing.PrintPreview(), 0).first().font.name, QStringLiteral("Nulle Part"));
        // printPredefinedStyle refuses style 61 and returns false, even with no lines to print.
        QVERIFY(!printPredefinedStyle(missing, {}, 61, GameKind::Lotto));
    }

    // Whatever font stands in for a style's own, every number stays in its
    // cell, the small copy clear of the big one, and "EX000" in its box.
    void predefinedStylesFitTheirBoxes()
    {
        for (GameKind kind : {GameKind::Lotto, GameKind::Bingo})
            for (int style = 1; style <= 60; ++style) {
                PrintEngine engine;
                QStringList l{cardprint::sampleLine(kind)};
                // Styles that printPredefinedStyle refuses are skipped; each other style prints
                // one sample card.
                if (!printPredefinedStyle(engine, l, style, kind))
                    continue;
                const PageDocument &doc = engine.PrintPreview();
                const QList<TextOp> all = texts(doc, 0);
                for (const TextOp &t : all) {
                    if (t.text.isEmpty())
                        continue;
                    const QFontMetricsF fm(pageFont(t.font));
                    const QByteArray what = QByteArray::number(style) + ' ' + t.text.toUtf8();
                    // The text width, measured with pageFont, and the point size, converted to
                    // page units, must each fit the rectangle with one unit of slack.
                    QVERIFY2(fm.horizontalAdvance(t.text) <= t.rect.width() + 1, what);
                    QVERIFY2(pageUnitsFromPoints(t.font.size) <= t.rect.height() + 1, what);
                    // Two copies of the same two-character number may meet only if they share the
                    // same rectangle. Both rectangles are shrunk by one unit first, so rectangles
                    // that only touch at an edge don't count.
                    for (const TextOp &u : all)
                        if (&u != &t && u.text == t.text && u.text.size() == 2
                            && u.rect.adjusted(0, 0, -1, -1)
                                   .intersects(t.rect.adjusted(0, 0, -1, -1)))
                            QVERIFY2(u.rect == t.rect, what + " overlaps its copy");
                }
            }
    }

    void styleFontLastsAsLongAsThePrintWindow()
    {
        auto form = std::make_unique<TMainForm>();
        // Records whether the system already had the family. The style's font must stay registered
        // while the TMainForm lives and be gone after it is destroyed, unless the system provides
        // it anyway.
        const bool systemHasIt = QFontDatabase::families().contains(QStringLiteral("Bebas Neue"));
        QVERIFY(
            printPredefinedStyle(form->engine(), lines(GameKind::Bingo, 5), 4, GameKind::Bingo));
        // Five bingo cards at four a page give two pages.
        QCOMPARE(form->PrintPreview().TotalPages(), 2);
        QCOMPARE(texts(form->PrintPreview(), 0).last().font.name, QStringLiteral("Bebas Neue"));
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Bebas Neue")));
        form.reset();
        if (!systemHasIt)
            QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Bebas Neue")));
    }

    void barcodesStayOnTheCardAndThePage_data()
    {
        QTest::addColumn<Painter>("painter");
        QTest::addColumn<QString>("corner");
        QTest::addColumn<bool>("room");
        // The first card of four a page starts 6.5 mm from the paper's top:
        // its top code would be cut by the printer's margin.
        QTest::newRow("lotto 4 HD") << Painter::Ech << "HD" << false;
        QTest::newRow("lotto 4 HG") << Painter::Ech << "HG" << false;
        QTest::newRow("lotto 6 BD") << Painter::AA << "BD" << true;
        QTest::newRow("lotto 6 HG") << Painter::AA << "HG" << true;
        QTest::newRow("bingo 4 HD") << Painter::BB << "HD" << true;
        QTest::newRow("bingo 6 BD") << Painter::BBSix << "BD" << true;
        QTest::newRow("lotto style HD") << Painter::Style << "HD" << true;
    }
    void barcodesStayOnTheCardAndThePage()
    {
        QFETCH(Painter, painter);
        QFETCH(QString, corner);
        QFETCH(bool, room);
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        PrintEngine engine;
        engine.BC_POS = corner;
        engine.BC_PREFIX_PPAL = QStringLiteral("0042173");
        QVERIFY(run(painter, engine, lines(kindOf(painter), 2)));
        // Without room, the engine places no code and counts each card it had to skip: two here.
        if (!room) {
            QVERIFY(engine.placedCodes().isEmpty());
            QCOMPARE(engine.codesWithoutRoom(), 2);
            return;
        }
        const Page &page = engine.PrintPreview().page(0);
        // The code of the first card: its bars and digits.
        const int width = Ean13Layout::kWidth * kBarcodeModuleWidth;
        QVERIFY(engine.Bc_Top >= 0);
        QVERIFY(engine.Bc_Left >= engine.BC_CRT_LEFT);
        QVERIFY(engine.Bc_Left + width <= engine.BC_CRT_RIGHT);
        QVERIFY(engine.Bc_Top + Ean13Layout::kHeight * kBarcodeModuleWidth <= page.height);
        // After two cards, the engine holds the last card's number.
        QCOMPARE(engine.BC_NUMCART, QStringLiteral("00002"));
    }

    void barcodeErrors()
    {
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        RecordingNotifier notes;
        // The A4 four-per-page painter prints the cards without their codes.
        PrintEngine a4;
        a4.BC_POS = QStringLiteral("BG");
        // Prefix "12" in place of the seven-digit prefix used in the other tests.
        a4.BC_PREFIX_PPAL = QStringLiteral("12");
        QVERIFY(FormCreate(a4, lines(GameKind::Lotto, 5)));
        QCOMPARE(a4.PrintPreview().TotalPages(), 2);
        QVERIFY(notes.seen().isEmpty());
        // The others stop with the error.
        PrintEngine bingo;
        bingo.BC_POS = QStringLiteral("BG");
        bingo.BC_PREFIX_PPAL = QStringLiteral("12");
        QVERIFY(!FormCreateBB(bingo, lines(GameKind::Bingo, 5)));
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Error);
        // The failing painter still finishes the progress and leaves the document out of its
        // drawing state.
        QVERIFY(m_progress.finished);
        QVERIFY(!bingo.PrintPreview().drawing());
        QVERIFY(bingo.ILG.isEmpty());
    }

    void pdfPagesLookLikeCards_data()
    {
        QTest::addColumn<Painter>("painter");
        QTest::addColumn<int>("style");
        QTest::addColumn<QSizeF>("points");
        // The expected first-page size in PDF points: A4 portrait is 595 × 842, turned for the
        // landscape six-a-page lotto painter.
        QTest::newRow("lotto 4") << Painter::Ech << 0 << QSizeF(595, 842);
        QTest::newRow("lotto 6") << Painter::AA << 0 << QSizeF(842, 595);
        QTest::newRow("bingo 4") << Painter::BB << 0 << QSizeF(595, 842);
        QTest::newRow("bingo 6") << Painter::BBSix << 0 << QSizeF(595, 842);
        QTest::newRow("lotto style 11") << Painter::Style << 11 << QSizeF(595, 842);
        QTest::newRow("lotto style 2") << Painter::Style << 2 << QSizeF(595, 842);
        QTest::newRow("lotto style 35") << Painter::Style << 35 << QSizeF(595, 842);
        QTest::newRow("lotto style 58") << Painter::Style << 58 << QSizeF(595, 842);
        QTest::newRow("bingo style 44") << Painter::StyleBng << 44 << QSizeF(595, 842);
    }
    void pdfPagesLookLikeCards()
    {
        QFETCH(Painter, painter);
        QFETCH(int, style);
        QFETCH(QSizeF, points);
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        PrintEngine engine;
        engine.BC_POS = QStringLiteral("BD");
        engine.BC_PREFIX_PPAL = QStringLiteral("0042173");
        // Seven cards are more than fit on one page for every painter, so each PDF has several
        // pages.
        QVERIFY(run(painter, engine, lines(kindOf(painter), 7), style));
        // Set VELQUARTO_CARD_PDFS to a folder to keep the files for a look.
        const QString keep = qEnvironmentVariable("VELQUARTO_CARD_PDFS");
        // The file name comes from the data tag with spaces turned into underscores, so each row
        // writes its own PDF.
        const QString file = (keep.isEmpty() ? m_dir.path() : keep) + QLatin1Char('/')
                             + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_')
                             + QStringLiteral(".pdf");
        QString error;
        QCOMPARE(SaveAsPDF(engine.PrintPreview(), file, &error), PdfResult::Written);
        const QList<QSizeF> sizes = printtest::pdfPageSizes(file);
        QCOMPARE(sizes.size(), engine.PrintPreview().TotalPages());
        // Both sides of the first page must be within one point of the expected size.
        QVERIFY(qAbs(sizes.first().width() - points.width()) <= 1);
        QVERIFY(qAbs(sizes.first().height() - points.height()) <= 1);
        // Ink on the first card's area.
        const QImage img = printtest::rasterisePdfPage(file, 1, 30);
        QVERIFY(!img.isNull());
        // The rendered first page must contain dark pixels, so something was drawn on it.
        QVERIFY(!printtest::darkBounds(img).isEmpty());
    }
};

VQ_TEST_MAIN(TestCardPainters)
#include "test_card_painters.moc"
