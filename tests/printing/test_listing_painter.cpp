/*
 * Checks two things: how listings are split into rows by their code, and how EnvoiTab lays those
 * rows out into pages that PrintEngine::PrintPreview returns as draw operations. Each test builds
 * a fresh engine and sends rows with a heading. It then reads each page's operations: a Rectangle
 * for the heading box, TextInRect for the heading and TextAt for each row, all in page units where
 * the heading box spans 2000 to 19000 across. Paper setup is reset before each test, because one
 * test turns the shared printer setup to landscape.
 */
#include "vq_test.h"

#include "printing/listing_painter.h"
#include "printing/print_engine.h"

namespace {

// Builds n numbered strings, "Ligne 0" up to "Ligne n-1" by default; an empty prefix gives bare
// numbers.
QStringList items(int n, const QString &prefix = QStringLiteral("Ligne "))
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l.append(prefix + QString::number(i));
    return l;
}

// Texts of a page, in drawing order, and the heading boxes on it.
QStringList pageTexts(const Page &page, DrawOp::Kind kind)
{
    QStringList l;
    for (const DrawOp &op : page.ops)
        if (op.kind == kind)
            l.append(op.text);
    return l;
}

} // namespace

class TestListingPainter : public QObject {
    Q_OBJECT

private slots:
    // The printer setup is shared by every test, so it goes back to a default PaperSetup before
    // each one.
    void init() { PrinterSetup::current().setPaper(PaperSetup{}); }

    void rowsByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        // Result packs eight items into each tab-joined row and drops a tail of fewer than eight:
        // 20 items give rows of items 0..7 and 8..15, and items 16..19 are not listed.
        QTest::newRow("Result, 20 items: two rows of eight") << "Result" << 20 << 2;
        QTest::newRow("Result, 7 items: none") << "Result" << 7 << 0;
        QTest::newRow("ResultN") << "ResultN" << 20 << 20;
        QTest::newRow("Jeu") << "Jeu" << 3 << 3;
        QTest::newRow("Editee") << "Editee" << 1 << 1;
        QTest::newRow("unknown code: one per item") << "Autre" << 4 << 4;
    }
    void rowsByCode()
    {
        QFETCH(QString, code);
        QFETCH(int, count);
        QFETCH(int, rows);
        const QStringList r = listingRows(items(count), code);
        QCOMPARE(r.size(), rows);
        // The second Result row must hold items 8 to 15, joined by tabs in their order.
        if (code == QLatin1String("Result") && rows > 0)
            QCOMPARE(r[1], items(16).mid(8).join(QLatin1Char('\t')));
    }

    void rowsArePrintedAsTheyAre()
    {
        PrintEngine engine;
        // Percent signs and format-like sequences must reach the page unchanged, three rows and
        // the heading on one page.
        const QStringList rows = {QStringLiteral("100% Loto"), QStringLiteral("%d %s %0"),
                                  QStringLiteral("50 %")};
        EnvoiTab(engine, rows, QLatin1String(ListingCode::Jeu),
                 QStringLiteral("Cartes du jeu « Noël »"));
        const PageDocument &doc = engine.PrintPreview();
        QCOMPARE(doc.TotalPages(), 1);
        QCOMPARE(pageTexts(doc.page(0), DrawOp::TextAt), rows);
        QCOMPARE(pageTexts(doc.page(0), DrawOp::TextInRect),
                 QStringList{QStringLiteral("Cartes du jeu « Noël »")});
    }

    void headingBoxAndRowPositions()
    {
        PrintEngine engine;
        EnvoiTab(engine, items(2), QLatin1String(ListingCode::ResultN),
                 QStringLiteral("Résultats"));
        const Page &page = engine.PrintPreview().page(0);
        // The heading frame is the first operation drawn, with a clear brush so only its outline
        // shows.
        const DrawOp &box = page.ops.at(0);
        QCOMPARE(box.kind, DrawOp::Rectangle);
        QVERIFY(box.brush.clear);
        QCOMPARE(QList<int>(std::begin(box.a), std::end(box.a)),
                 QList<int>({2000, 1000, 19000, 2200}));
        QCOMPARE(page.orientation(), QPageLayout::Portrait);

        std::vector<const DrawOp *> rows;
        for (const DrawOp &op : page.ops)
            if (op.kind == DrawOp::TextAt)
                rows.push_back(&op);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0]->a[0], 2500);
        const FontState &font = engine.PrintPreview().fonts().at(rows[0]->font);
        QCOMPARE(font.name, QStringLiteral("Arial"));
        QCOMPARE(font.size, 8);
        // Row tops are spaced by the line height plus 2, so the gap between two tops, less 2,
        // gives h.
        const int h = rows[1]->a[1] - rows[0]->a[1] - 2; // the line height
        QVERIFY(h > 250 && h < 400);
        // The first row sits one line below 2210, which is 10 below the heading box's bottom at
        // 2200: with h = 300 its top is 2512.
        QCOMPARE(rows[0]->a[1], 2210 + h + 2);
    }

    void eightItemsOfAResultRowSitOnTheTabGrid()
    {
        PrintEngine engine;
        EnvoiTab(engine, items(8, QString()), QLatin1String(ListingCode::Result),
                 QStringLiteral("Tirage"));
        QList<int> xs;
        for (const DrawOp &op : engine.PrintPreview().page(0).ops)
            if (op.kind == DrawOp::TextAt)
                xs.append(op.a[0]);
        QCOMPARE(xs.size(), 8);
        // The first item starts at the 2500 margin; each of the other seven lands at a position
        // that differs from 20000 by a whole multiple of 1100.
        QCOMPARE(xs[0], 2500);
        for (int i = 1; i < 8; ++i)
            QCOMPARE((xs[i] - 20000) % 1100, 0);
    }

    void longListingsContinueWithTheHeadingOnEveryPage()
    {
        PrintEngine engine;
        EnvoiTab(engine, items(100), QLatin1String(ListingCode::ResultN),
                 QStringLiteral("Résultats"));
        const PageDocument &doc = engine.PrintPreview();
        // 100 rows cannot fit on one page, so the listing must carry over with its heading
        // repeated.
        QVERIFY(doc.TotalPages() >= 2);
        int printed = 0;
        for (const Page &page : doc.pages()) {
            QCOMPARE(pageTexts(page, DrawOp::TextInRect), QStringList{QStringLiteral("Résultats")});
            const QStringList rows = pageTexts(page, DrawOp::TextAt);
            // No page is left with its heading only.
            QVERIFY(!rows.isEmpty());
            for (const DrawOp &op : page.ops)
                if (op.kind == DrawOp::TextAt)
                    QVERIFY(op.a[1] <= ListingLayout::kPageEnd + 400);
            // Each page resumes where the previous one stopped, so its first row's number equals
            // the count already printed.
            QCOMPARE(rows.first(), QStringLiteral("Ligne %1").arg(printed));
            printed += rows.size();
        }
        QCOMPARE(printed, 100);
    }

    void rowsThatFillAPageExactlyAddNoBlankPage()
    {
        PrintEngine engine;
        EnvoiTab(engine, items(1), QLatin1String(ListingCode::Jeu), QStringLiteral("x"));
        // In a one-row listing the last operation is that row, whose top is 2210 + h + 2; this
        // reads h from the engine instead of fixing the font metrics.
        const int h = engine.PrintPreview().page(0).ops.back().a[1] - 2210 - 2;
        // The rows of one page: every row whose top stays at or above the end.
        int perPage = 0;
        // With h = 300, the tops run 2512, 2814 and so on, and the count stops at the last top not
        // past kPageEnd.
        for (int y = 2210 + h + 2; y <= ListingLayout::kPageEnd; y += h + 2)
            ++perPage;
        // The engine is reused: the page count checked below is that of the latest listing only.
        EnvoiTab(engine, items(perPage), QLatin1String(ListingCode::Jeu), QStringLiteral("x"));
        QCOMPARE(engine.PrintPreview().TotalPages(), 1);
        // One row more than a page holds must open exactly one extra page.
        EnvoiTab(engine, items(perPage + 1), QLatin1String(ListingCode::Jeu), QStringLiteral("x"));
        QCOMPARE(engine.PrintPreview().TotalPages(), 2);
    }

    void emptyListGivesOnePageWithTheHeading()
    {
        PrintEngine engine;
        // An empty list still gives one page, carrying the heading alone.
        EnvoiTab(engine, {}, QLatin1String(ListingCode::Editee), QStringLiteral("Cartes éditées"));
        QCOMPARE(engine.PrintPreview().TotalPages(), 1);
        QCOMPARE(pageTexts(engine.PrintPreview().page(0), DrawOp::TextInRect),
                 QStringList{QStringLiteral("Cartes éditées")});
    }

    void aLandscapePrinterStillGivesPortraitListings()
    {
        // This changes the shared printer setup; init resets it before the next test.
        PrinterSetup::current().setOrientation(QPageLayout::Landscape);
        PrintEngine engine;
        EnvoiTab(engine, items(3), QLatin1String(ListingCode::Jeu), QStringLiteral("x"));
        QCOMPARE(engine.PrintPreview().page(0).orientation(), QPageLayout::Portrait);
    }
};

VQ_TEST_MAIN(TestListingPainter)
#include "test_listing_painter.moc"
