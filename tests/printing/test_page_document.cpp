/*
 * Qt test suite for PageDocument. It checks that each drawing call on the page canvas is recorded
 * as a DrawOp on the current page, capturing the pen, brush and font state at the time of the
 * call. Fonts and images are shared through document-wide tables. It also checks tab stops,
 * rotated text and picture fitting in page units, and how paper size and orientation move between
 * the document and the global PrinterSetup. init and cleanup save and restore that global paper
 * around every test, so no test sees another's paper.
 */
#include "vq_test.h"

#include "printing/page_document.h"
#include "printing/print_engine.h"
#include "shell/shared_values.h"

#include <QSignalSpy>

class TestPageDocument : public QObject {
    Q_OBJECT

private:
    // Printer paper found before each test, put back by cleanup.
    PaperSetup m_saved;

private slots:
    void init()
    {
        m_saved = PrinterSetup::current().paper();
        // Starts every test from default paper so paper sizes read later do not depend on the
        // order tests run in.
        PrinterSetup::current().setPaper(PaperSetup{});
    }
    void cleanup() { PrinterSetup::current().setPaper(m_saved); }

    void eachPrimitiveRecordsItsOperation()
    {
        PageDocument doc;
        doc.BeginDoc();
        PageCanvas &c = doc.Canvas();
        c.pen.color = qRgb(255, 0, 0);
        // Page units are hundredths of a millimetre, so 5 LoMetric (0.5 mm) becomes the width of
        // 50 checked below.
        c.pen.width = XFrom(PageUnit::LoMetric, 5);
        c.brush.color = qRgb(192, 192, 192);
        c.Rectangle(100, 200, 300, 400);
        c.FillRect(1, 2, 3, 4);
        c.FrameRect(5, 6, 7, 8);
        c.pen.style = Qt::DotLine;
        c.Line(5650, 1650, 5650, 7550);
        c.font.size = 16;
        c.font.bold = true;
        c.TextRect(6200, 2350, 20050, 3700, QStringLiteral("Super loto"));
        c.TextRect(0, 0, 10, 10, QStringLiteral("x"), Qt::AlignLeft | Qt::AlignTop, false);
        c.TextOut(2500, 3000, QStringLiteral("100% Loto"));
        doc.EndDoc();

        const auto &ops = doc.page(0).ops;
        // Seven calls give seven ops; the pen and font edits between calls add none.
        QCOMPARE(ops.size(), size_t(7));

        QCOMPARE(ops[0].kind, DrawOp::Rectangle);
        QCOMPARE(ops[0].pen.width, 50);
        QCOMPARE(ops[0].pen.color, qRgb(255, 0, 0));
        QVERIFY(!ops[0].brush.clear);
        QCOMPARE(ops[0].brush.color, qRgb(192, 192, 192));
        QCOMPARE(QList<int>(std::begin(ops[0].a), std::end(ops[0].a)),
                 QList<int>({100, 200, 300, 400}));

        // FillRect and FrameRect share the canvas state but record it differently: FillRect stores
        // NoPen, and FrameRect stores a clear brush with the solid pen.
        QCOMPARE(ops[1].pen.style, Qt::NoPen); // filled only
        QVERIFY(!ops[1].brush.clear);
        QVERIFY(ops[2].brush.clear); // framed only
        QCOMPARE(ops[2].pen.style, Qt::SolidLine);

        QCOMPARE(ops[3].kind, DrawOp::Line);
        QCOMPARE(ops[3].pen.style, Qt::DotLine);

        QCOMPARE(ops[4].kind, DrawOp::TextInRect);
        QCOMPARE(ops[4].text, QStringLiteral("Super loto"));
        QCOMPARE(ops[4].flags, quint8(0)); // centred both ways, clipped
        // Ops hold an index into the document's font table; the name comes out as Arial although
        // only size and bold were set.
        const FontState &f = doc.fonts().at(ops[4].font);
        QCOMPARE(f.size, 16);
        QVERIFY(f.bold);
        QCOMPARE(f.name, QStringLiteral("Arial"));

        // Passing false as the last TextRect argument is what adds NoClip.
        QCOMPARE(ops[5].flags, quint8(DrawOp::AlignLeft | DrawOp::AlignTop | DrawOp::NoClip));
        QCOMPARE(ops[6].kind, DrawOp::TextAt);
        QCOMPARE(ops[6].text, QStringLiteral("100% Loto"));
        QCOMPARE(ops[6].a[0], 2500);
        QCOMPARE(ops[6].a[1], 3000);
        // One font entry serves every text drawn in it.
        QCOMPARE(ops[6].font, ops[4].font);
    }

    void rotatedTextKeepsItsFontOnTheCanvas()
    {
        PageDocument doc;
        doc.BeginDoc();
        // The angle 342 is stored in the op itself, and the canvas font keeps that escapement
        // after the call.
        RotateText(doc.Canvas(), QStringLiteral("Gros lots"), QStringLiteral("DejaVu Sans"), 14,
                   342, 300, 5700);
        const DrawOp &op = doc.page(0).ops.at(0);
        QCOMPARE(op.kind, DrawOp::TextAt);
        QCOMPARE(op.angle, qint16(342));
        QCOMPARE(doc.fonts().at(op.font).name, QStringLiteral("DejaVu Sans"));
        QCOMPARE(doc.fonts().at(op.font).color, qRgb(0, 0, 0));
        QCOMPARE(doc.Canvas().font.escapement, 342);
    }

    void tabbedRowsStopOnTheGridOfTheOrigin()
    {
        PageDocument doc;
        doc.BeginDoc();
        PageCanvas &c = doc.Canvas();
        c.font.size = 8;
        // The stop grid is anchored at 20000, right of the text, so stops also lie to its left:
        // 20000 - 15 * 1100 = 3500.
        c.TabbedTextOut(2500, 100, QStringLiteral("A\tB\t\tC"), 1100, 20000);
        const auto &ops = doc.page(0).ops;
        // Three pieces for four fields: the empty field between the double tab draws nothing.
        QCOMPARE(ops.size(), size_t(3));
        QCOMPARE(ops[0].a[0], 2500);
        // Stops lie at 20000 + k * 1100: ..., 2400, 3500, 4600, 5700 ...
        const int afterA = 2500 + c.TextWidth(QStringLiteral("A"));
        // Guards the expected 3500: if "A" reached past that stop at this font, the next stop
        // would be 4600 instead.
        QVERIFY(afterA < 3500);
        QCOMPARE(ops[1].a[0], 3500);
        QCOMPARE(ops[2].a[0], 5700); // two tabs: 4600, then 5700
        for (const DrawOp &op : ops)
            QCOMPARE(op.a[1], 100);
    }

    void picturesFitKeepingTheirProportions()
    {
        PageDocument doc;
        doc.BeginDoc();
        QImage wide(400, 100, QImage::Format_RGB32);
        wide.fill(Qt::red);
        // 400x100 is scaled by 5 to 2000x500, leaving (2000 - 500) / 2 = 750 above and below.
        doc.Canvas().Picture(0, 0, 2000, 2000, wide);
        QImage tiny(10, 10, QImage::Format_RGB32);
        tiny.fill(Qt::blue);
        // Passing false keeps the small image at its own size instead of enlarging it.
        doc.Canvas().Picture(0, 0, 2000, 2000, tiny, false);
        doc.Canvas().Picture(5000, 5000, 6000, 6000, wide); // same picture again
        const auto &ops = doc.page(0).ops;
        // 4:1 into a square: full width, a quarter of the height, centred.
        QCOMPARE(QList<int>(std::begin(ops[0].a), std::end(ops[0].a)),
                 QList<int>({0, 750, 2000, 1250}));
        // Small enough: its own size (10 px at 96 dpi = 265 units), centred.
        QCOMPARE(ops[1].a[2] - ops[1].a[0], 265);
        // (2000 - 265) / 2 truncates to 867, and the expected left edge is one more, 868.
        QCOMPARE(ops[1].a[0], (2000 - 265) / 2 + 1);
        // Drawing the wide image a second time reuses its table entry, so there are only two
        // images.
        QCOMPARE(doc.images().size(), 2);
        QCOMPARE(ops[2].image, ops[0].image);
    }

    void documentTakesThePrinterPaperAtItsStart()
    {
        PageDocument doc;
        // With printer options on, BeginDoc copies the printer's paper: Letter landscape swaps to
        // 27940 wide by 21590 high.
        doc.setUsePrinterOptions(true);
        PrinterSetup::current().setPaper(PaperSetup{21590, 27940, QPageLayout::Landscape});
        QSignalSpy changed(&doc, &PageDocument::changed);
        doc.BeginDoc();
        QCOMPARE(doc.PaperWidth(), 27940);
        QCOMPARE(doc.PaperHeight(), 21590);
        // Asked while drawing: the next document only (the printer turns now).
        doc.setOrientation(QPageLayout::Portrait);
        doc.NewPage();
        doc.EndDoc();
        QCOMPARE(doc.TotalPages(), 2);
        QCOMPARE(doc.page(1).width, 27940);
        QCOMPARE(doc.page(1).orientation(), QPageLayout::Landscape);
        // Exactly one changed signal is expected over the whole BeginDoc to EndDoc sequence.
        QCOMPARE(changed.count(), 1);
        // The orientation request reaches the printer setup at once, even though the open document
        // keeps landscape.
        QCOMPARE(PrinterSetup::current().paper().orientation, QPageLayout::Portrait);
        doc.BeginDoc();
        QCOMPARE(doc.PaperWidth(), 21590);
        QCOMPARE(doc.PaperType(), QPageSize::Letter);
    }

    void embeddedPreviewsKeepTheirOwnPaper()
    {
        PageDocument doc;
        PrinterSetup::current().setPaper(PaperSetup{21590, 27940, QPageLayout::Portrait});
        // Without printer options the document keeps its own A4 landscape and leaves the printer's
        // Portrait alone.
        doc.setPaperSize(21000, 29700);
        doc.setOrientation(QPageLayout::Landscape);
        doc.BeginDoc();
        doc.EndDoc();
        QCOMPARE(doc.PaperWidth(), 29700);
        QCOMPARE(doc.PaperHeight(), 21000);
        QCOMPARE(doc.PaperType(), QPageSize::A4);
        QCOMPARE(PrinterSetup::current().paper().orientation, QPageLayout::Portrait);
    }

    void paperDetection_data()
    {
        // Each row gives a size, the orientation asked for, and whether Letter is expected;
        // otherwise A4 is expected.
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("letter");
        QTest::newRow("A4 portrait") << 21000 << 29700 << false << false;
        QTest::newRow("Letter portrait") << 21590 << 27940 << false << true;
        QTest::newRow("Letter portrait, rounded driver") << 21600 << 27900 << false << true;
        // A landscape-shaped size asked as Portrait is not recognised as Letter and falls to A4,
        // as do Legal and the near-Letter row.
        QTest::newRow("A4 landscape asked portrait") << 29700 << 21000 << false << false;
        QTest::newRow("Letter landscape asked portrait") << 27940 << 21590 << false << false;
        QTest::newRow("A4 landscape") << 29700 << 21000 << true << false;
        QTest::newRow("Letter landscape") << 27940 << 21590 << true << true;
        QTest::newRow("Letter landscape, rounded driver") << 27900 << 21600 << true << true;
        QTest::newRow("Legal") << 21590 << 35560 << false << false;
        QTest::newRow("almost Letter") << 21590 << 27900 << false << false;
    }
    void paperDetection()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, landscape);
        QFETCH(bool, letter);
        QCOMPARE(detectPaper(w, h, landscape ? QPageLayout::Landscape : QPageLayout::Portrait),
                 letter ? PaperGeometry::Letter : PaperGeometry::A4);
    }

    void displayScalingLeavesPrintedSizesAlone()
    {
        // Pages are laid out in physical units on every device: the display
        // correction would only push cards off the page.
        const int saved = sharedValues().DPI_INT;
        for (int dpi : {100, 125, 150, 200}) {
            // Every DPI tried must leave the size unchanged.
            sharedValues().DPI_INT = dpi;
            QCOMPARE(CorrectifDpiPolice(10), 10);
        }
        // Puts back the shared DPI so later tests see the original value.
        sharedValues().DPI_INT = saved;
    }

    void unitsAndFontSizes()
    {
        QCOMPARE(XFrom(PageUnit::LoMetric, 5), 50);
        QCOMPARE(XFrom(PageUnit::Millimetre, 13), 1300);
        // 72 points is one inch, 25.4 mm, which gives 2540 units.
        QCOMPARE(pageUnitsFromPoints(72), 2540);
        // 8 points is 8 / 72 * 2540 = 282.2 units, so the pixel size is expressed in page units.
        QCOMPARE(pageFont(FontState{QStringLiteral("Arial"), 8}).pixelSize(), 282);
    }
};

VQ_TEST_MAIN(TestPageDocument)
#include "test_page_document.moc"
