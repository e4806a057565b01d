/*
 * Checks the EAN-13 encoder, its vector drawing, where a code is placed beside a card, and how the
 * print engine stamps codes. Encoder output is compared with a symbol built here from the
 * standard's tables. Drawn output is read back from the page document's recorded operations. Text
 * operations sorted by their left edge give the printed digits, and the union of all operation
 * rectangles gives the code's extent. init switches barcodes on before each test, because stamping
 * draws nothing while the shared switch is N.
 */
#include "vq_test.h"

#include "printing/barcode_placement.h"
#include "printing/ean13.h"
#include "printing/print_engine.h"
#include "shell/shared_values.h"

#include <algorithm>

namespace {

// The EAN-13 symbol built from the standard's tables, independently of the
// encoder the program uses.
QString referencePattern(const QString &digits13)
{
    static const char *L[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                              "0110001", "0101111", "0111011", "0110111", "0001011"};
    static const char *G[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                              "0111001", "0000101", "0010001", "0001001", "0010111"};
    static const char *parity[] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                   "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    auto d = [&](int i) { return digits13[i].digitValue(); };
    // Each digit becomes seven modules. The first digit chooses, through its parity row, whether
    // each of the next six uses the L or G pattern, and the last six use the L pattern inverted.
    // The guards 101, 01010 and 101 frame the two halves, 95 modules in all.
    QString s = QStringLiteral("101");
    for (int i = 0; i < 6; ++i)
        s += QLatin1String(parity[d(0)][i] == 'L' ? L[d(1 + i)] : G[d(1 + i)]);
    s += QStringLiteral("01010");
    for (int i = 0; i < 6; ++i) {
        QString r = QLatin1String(L[d(7 + i)]);
        for (QChar &c : r)
            c = c == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        s += r;
    }
    return s + QStringLiteral("101");
}

// The digits drawn by a code, left to right, from the recorded texts.
QString drawnDigits(const PageDocument &doc)
{
    std::vector<const DrawOp *> texts;
    for (const DrawOp &op : doc.page(0).ops)
        if (op.kind == DrawOp::TextInRect)
            texts.push_back(&op);
    // Sorting on the left x puts the digits in reading order, whatever order they were drawn in.
    std::sort(texts.begin(), texts.end(), [](auto *a, auto *b) { return a->a[0] < b->a[0]; });
    QString s;
    for (auto *op : texts)
        s += op->text;
    return s;
}

QRect extent(const PageDocument &doc)
{
    // A null QRect is ignored by united(), so the result covers only the recorded operations.
    QRect r;
    for (const DrawOp &op : doc.page(0).ops)
        r = r.united(QRect(QPoint(op.a[0], op.a[1]), QPoint(op.a[2], op.a[3])));
    return r;
}

} // namespace

class TestEan13 : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test. The switched-off case overwrites the value itself, and this resets
    // it for the next test.
    void init() { sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y"); }

    void checkDigitAndBars_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("digits");
        QTest::newRow("sample id") << "888888800000"
                                   << "8888888000006";
        QTest::newRow("counting") << "123456789012"
                                  << "1234567890128";
        // Blanks around the twelve digits are trimmed before encoding. A blank between digits is
        // refused, as the refusal rows show.
        QTest::newRow("game card") << " 004217310042 "
                                   << "0042173100422";
        QTest::newRow("zeros") << "000000000000"
                               << "0000000000000";
    }
    void checkDigitAndBars()
    {
        QFETCH(QString, input);
        QFETCH(QString, digits);
        const auto code = encodeEan13(input);
        QVERIFY(code);
        QCOMPARE(code->digits, digits);
        // The encoder's module string must match the reference bit for bit, guards included.
        QCOMPARE(code->modules, referencePattern(digits));
    }

    void refusesAnythingButTwelveDigits_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("empty") << "";
        QTest::newRow("eleven") << "88888880000";
        QTest::newRow("thirteen") << "8888888000006";
        QTest::newRow("letters") << "88888AB00000";
        QTest::newRow("inner blank") << "888888 00000";
    }
    void refusesAnythingButTwelveDigits()
    {
        QFETCH(QString, input);
        QString error;
        // A refused input gives no code and fills the error text.
        QVERIFY(!encodeEan13(input, &error));
        QVERIFY(!error.isEmpty());
    }

    void drawnCodeIsVectorBarsAndDigits()
    {
        PageDocument doc;
        doc.BeginDoc();
        // Draws at x 1000, y 2000 with each module 40 units wide.
        QVERIFY(drawEan13(doc.Canvas(), QStringLiteral("123456789012"), 1000, 2000, 40));
        const auto code = encodeEan13(QStringLiteral("123456789012"));
        int darkModules = 0;
        int maxBottom = 0;
        for (const DrawOp &op : doc.page(0).ops) {
            if (op.kind == DrawOp::Rectangle) {
                QCOMPARE(op.pen.style, Qt::NoPen);
                QCOMPARE(op.brush.color, qRgb(0, 0, 0));
                // Every bar starts a whole number of modules from x 1200.
                QCOMPARE((op.a[0] - 1200) % 40, 0);
                // Adjacent dark modules are drawn as one wide bar, so each bar adds its width in
                // modules. The total must equal the count of 1s in the pattern.
                darkModules += (op.a[2] - op.a[0]) / 40;
                maxBottom = std::max(maxBottom, op.a[3]);
            }
        }
        QCOMPARE(darkModules, int(code->modules.count(QLatin1Char('1'))));
        // The drawn text is the thirteen digits, check digit 8 included, followed by a > sign.
        QCOMPARE(drawnDigits(doc), QStringLiteral("1234567890128>"));
        // Digits included, the code is 32 modules high and 107 wide.
        const QRect all = extent(doc);
        QCOMPARE(all.top(), 2000);
        // 32 modules of 40 is 1280 high, and 107 modules is 4280 wide. 4280 is the box width used
        // by the placement rows below.
        QCOMPARE(all.bottom(), 2000 + 32 * 40);
        QCOMPARE(all.left(), 1000);
        QCOMPARE(all.right(), 1000 + 107 * 40);
        // The canvas state is left alone.
        QCOMPARE(doc.Canvas().brush, BrushState());
        QCOMPARE(doc.Canvas().font, FontState());
    }

    void anchorAtTheFourCorners_data()
    {
        QTest::addColumn<QString>("corner");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QPoint>("anchor");
        // A fixed painter's card, page units (scale 1).
        // A card this near the top of the page keeps a top code 4 mm inside
        // the paper, with shorter bars.
        QTest::newRow("HG") << "HG" << 1 << QPoint(1105, barcodeplace::kPaperMargin);
        // HD and BD anchors put the code's left edge at 20500 - 4500, inside the card's right
        // edge.
        QTest::newRow("HD") << "HD" << 1 << QPoint(20500 - 4500, barcodeplace::kPaperMargin);
        QTest::newRow("BG") << "BG" << 1 << QPoint(1105, 7300 + 40);
        QTest::newRow("BD") << "BD" << 1 << QPoint(20500 - 4500, 7300 + 40);
        // A layout model's card in millimetres (factor 100).
        QTest::newRow("HG mm") << "HG" << 100 << QPoint(1100 + 500, barcodeplace::kPaperMargin);
        QTest::newRow("BD mm") << "BD" << 100 << QPoint(20500 - 4500, 7300 + 40);
    }
    void anchorAtTheFourCorners()
    {
        QFETCH(QString, corner);
        QFETCH(int, scale);
        QFETCH(QPoint, anchor);
        // Page-unit rows pass the card bounds unchanged. Millimetre rows divide them by 100 and
        // pass scale 100, so the bounds to check are l * scale and r * scale: 11 * 100 gives 1100
        // again.
        const int k = scale == 1 ? 1 : 100;
        const int l = 1100 / k, t = 700 / k, r = 20500 / k, b = 7300 / k;
        PrintEngine engine;
        engine.PrintPreview().BeginDoc();
        engine.BC_POS = corner;
        engine.BC_PREFIX_PPAL = QStringLiteral("0042173");
        QVERIFY(engine.stampBarcode(QStringLiteral("10042"), l, t, r, b, scale));
        engine.PrintPreview().EndDoc(); // codes go on a page once it is complete
        // Bc_Left and Bc_Top hold the chosen top-left corner. It must also be the top-left of
        // everything that was drawn.
        QCOMPARE(QPoint(engine.Bc_Left, engine.Bc_Top), anchor);
        QCOMPARE(engine.BC_NUMCART, QStringLiteral("10042"));
        QCOMPARE(engine.BC_MLT_RECT, scale);
        const QRect all = extent(engine.PrintPreview());
        QCOMPARE(all.topLeft(), anchor);
        // Whatever the corner, the code stays within the card's width.
        QVERIFY(all.left() >= l * scale);
        QVERIFY(all.right() <= r * scale);
        // The first twelve drawn digits are the seven-digit prefix followed by the five-digit card
        // number.
        QCOMPARE(drawnDigits(engine.PrintPreview()).left(12), QStringLiteral("004217310042"));
    }

    void placementKeepsClearOfWhatIsPrinted_data()
    {
        using barcodeplace::kFullHeight;
        const int c = barcodeplace::kClearance;
        QTest::addColumn<int>("corner");
        QTest::addColumn<QList<QRect>>("obstacles");
        QTest::addColumn<QRect>("expected"); // empty: no room
        // The card: 11 to 205 mm across, 70 to 140 mm down; its cells from
        // 75 to 135 mm.
        const QRect cells(QPoint(1600, 7500), QPoint(20000, 13499));
        const QRect above(QPoint(1100, 0), QPoint(20500, 5599));      // a card ending at 56 mm
        const QRect tightAbove(QPoint(1100, 0), QPoint(20500, 6499)); // at 65 mm
        const QRect below(QPoint(1100, 16000), QPoint(20500, 20000)); // from 160 mm
        const int tl = int(BarcodeCorner::TopLeft), br = int(BarcodeCorner::BottomRight);
        // With room above, the code starts at the cells' left edge, 1600, at full height. It ends
        // 70 above the card's top at 7000.
        QTest::newRow("room above") << tl << QList<QRect>{cells, above}
                                    << QRect(1600, 7000 - 70 - kFullHeight, 4280, kFullHeight);
        // 12 mm between the card above and the first row: the code moves
        // into the card's top margin and its bars get shorter.
        QTest::newRow("tight above") << tl << QList<QRect>{cells, tightAbove}
                                     << QRect(1600, 6500 + c, 4280, 7500 - 6500 - 2 * c);
        // A card above reaching 7099 is already past this card's top at 7000, and no placement is
        // returned.
        QTest::newRow("no room above")
            << tl << QList<QRect>{cells, QRect(QPoint(1100, 0), QPoint(20500, 7099))} << QRect();
        // Below the card's bottom at 13999, a full-height box starts at 14040 at x 16000.
        QTest::newRow("room below")
            << br << QList<QRect>{cells, below} << QRect(16000, 14040, 4280, kFullHeight);
        // 9.1 mm under the card: the code stays outside, with shorter bars.
        QTest::newRow("short below")
            << br << QList<QRect>{cells, QRect(QPoint(1100, 15000), QPoint(20500, 20000))}
            << QRect(16000, 14040, 4280, 15000 - c - 14040);
        // With an obstacle from 14500, the box moves into the card's bottom margin, from one
        // clearance under the cells' end at 13500 to one clearance above 14500.
        QTest::newRow("tight below")
            << br << QList<QRect>{cells, QRect(QPoint(1100, 14500), QPoint(20500, 20000))}
            << QRect(16000, 13500 + c, 4280, 14500 - 13500 - 2 * c);
        // A text frame under the card (a bingo card's) is jumped over.
        QTest::newRow("under the text frame")
            << br
            << QList<QRect>{cells, QRect(QPoint(1100, 14000), QPoint(20500, 15899)),
                            QRect(QPoint(1100, 15000), QPoint(20500, 20000))}
            << QRect();
        QTest::newRow("under the text frame, room")
            << br << QList<QRect>{cells, QRect(QPoint(1100, 14000), QPoint(20500, 15899))}
            << QRect(16000, 15900 + c, 4280, kFullHeight);
        // Something beside the code's column does not count.
        QTest::newRow("beside") << tl
                                << QList<QRect>{cells, QRect(QPoint(6000, 0), QPoint(8000, 6999))}
                                << QRect(1600, 7000 - 70 - kFullHeight, 4280, kFullHeight);
    }
    void placementKeepsClearOfWhatIsPrinted()
    {
        QFETCH(int, corner);
        QFETCH(QList<QRect>, obstacles);
        QFETCH(QRect, expected);
        const QRect card(QPoint(1100, 7000), QPoint(20499, 13999));
        const std::vector<QRect> list(obstacles.begin(), obstacles.end());
        const auto at = barcodeplace::place(BarcodeCorner(corner), card, 500, 21000, 29700, list);
        // A null expected rectangle marks a row where no placement may be found.
        if (expected.isNull()) {
            QVERIFY(!at);
            return;
        }
        QVERIFY(at);
        QCOMPARE(at->box, expected);
        // The box height is the bar height plus the digit band. The bars never drop below
        // kMinBars, and the box must miss every obstacle.
        QCOMPARE(at->barHeight, expected.height() - barcodeplace::kDigits);
        QVERIFY(at->barHeight >= barcodeplace::kMinBars);
        for (const QRect &o : obstacles)
            QVERIFY(!o.intersects(at->box));
    }

    void shortenedBarsKeepTheirDigitsUnder()
    {
        PageDocument doc;
        doc.BeginDoc();
        const auto code = encodeEan13(QStringLiteral("123456789012"));
        // A bar height of 600 shortens the bars. The digits still sit under them, 7 modules or 280
        // units deeper, so the bottom is 2000 + 880.
        drawEan13(doc.Canvas(), *code, 1000, 2000, 40, 600);
        const QRect all = extent(doc);
        QCOMPARE(all.top(), 2000);
        QCOMPARE(all.bottom(), 2000 + 600 + 7 * 40);
        QCOMPARE(drawnDigits(doc), QStringLiteral("1234567890128>"));
    }

    void sampleIdPrintsZerosAsTheCardPart()
    {
        PrintEngine engine;
        engine.PrintPreview().BeginDoc();
        engine.BC_POS = QStringLiteral("BD");
        engine.BC_PREFIX_PPAL = QLatin1String(kSampleBarcodeId);
        // With the sample id as prefix, the card number is replaced by 00000 and the drawn digits
        // are the sample code.
        QVERIFY(engine.stampBarcode(QStringLiteral("00017"), 1100, 650, 20500, 7300));
        engine.PrintPreview().EndDoc();
        QCOMPARE(engine.BC_NUMCART, QStringLiteral("00000"));
        QCOMPARE(drawnDigits(engine.PrintPreview()), QStringLiteral("8888888000006>"));
    }

    void noCodeWhenBarcodesAreOffOrNoCornerIsSet_data()
    {
        QTest::addColumn<QString>("switch_");
        QTest::addColumn<QString>("corner");
        QTest::newRow("switched off") << "N"
                                      << "HG";
        QTest::newRow("no corner") << "Y"
                                   << "";
    }
    void noCodeWhenBarcodesAreOffOrNoCornerIsSet()
    {
        QFETCH(QString, switch_);
        QFETCH(QString, corner);
        sharedValues().Utils_Code_Barre_YN = switch_;
        PrintEngine engine;
        engine.PrintPreview().BeginDoc();
        engine.BC_POS = corner;
        engine.BC_PREFIX_PPAL = QStringLiteral("0042173");
        // Stamping still reports success when barcodes are off or no corner is set, but the page
        // receives nothing.
        QVERIFY(engine.stampBarcode(QStringLiteral("00001"), 1100, 650, 20500, 7300));
        engine.PrintPreview().EndDoc();
        QVERIFY(engine.PrintPreview().page(0).ops.empty());
    }

    void aBadIdIsReportedAndDrawsNothing()
    {
        PrintEngine engine;
        engine.PrintPreview().BeginDoc();
        engine.BC_POS = QStringLiteral("HG");
        engine.BC_PREFIX_PPAL = QString(); // no id could be made
        QString error;
        // An empty prefix makes stamping fail with an error text and draw nothing.
        QVERIFY(!engine.stampBarcode(QStringLiteral("00001"), 1100, 650, 20500, 7300, 1, &error));
        QVERIFY(!error.isEmpty());
        engine.PrintPreview().EndDoc();
        QVERIFY(engine.PrintPreview().page(0).ops.empty());
    }
};

VQ_TEST_MAIN(TestEan13)
#include "test_ean13.moc"
