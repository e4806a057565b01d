/*
 * Exercises the card-model renderer in two ways: modelrender's geometry and text helpers on their
 * own, and the print entry points LancementImpressionLMI, LancementImpressionL (the designer
 * preview) and EnvoiInfosImpressionIM. Print output is read back from PrintEngine::PrintPreview as
 * draw operations in hundredths of a millimetre, so 33 mm becomes 3300. Models are built in memory
 * by model() and setCard(), card lines by lottoLine() or bingoLine(), and small finders pick
 * operations by kind, text or rectangle. init installs a counting progress sink and sets the
 * shared barcode flag and display DPI that the renderer reads; cleanup removes the sink. Some
 * tests write picture and model files into the shared folders or change the shared printer
 * orientation.
 */
#include "vq_test.h"

#include "models/layout_model.h"
#include "printing/model_renderer.h"
#include "printing/page_document.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "shell/shared_values.h"

#include <QDir>
#include <QImage>

using namespace pres;
using modelrender::MmRect;

namespace {

// A card element of the worked example: 145 x 67 mm, cells 13 x 16,
// spaces 6 / 2 / 6 across and 4 / 6 down.
void setCard(LayoutModel &m, int slot, int left, int top, const QString &coupon = QString())
{
    m.setText(slot, CarteOuImageCI, QStringLiteral("C"));
    m.setText(slot, ValidePourImpressYN, QStringLiteral("Y"));
    m.setText(slot, CarteOuImageVisibleYN, QStringLiteral("Y"));
    m.setNumber(slot, CarteLeftDmr, left);
    m.setNumber(slot, CarteTopDmr, top);
    // A 145 mm card holds nine 13 mm columns with 2 mm between them and 6 mm at each end: 6 + 9 *
    // 13 + 8 * 2 + 6 = 145.
    m.setNumber(slot, CarteLong, 145);
    m.setNumber(slot, CarteLarg, 67);
    m.setNumber(slot, CasesCsCtLong, 13);
    m.setNumber(slot, CasesCsCtLarg, 16);
    m.setNumber(slot, CartHrzIntervDmr, 6);
    m.setNumber(slot, CartHrzInterv, 2);
    m.setNumber(slot, CartHrzIntervFin, 6);
    // Down the card there are 4 mm, then three 16 mm rows with 6 mm between them, then 3 mm at the
    // bottom: 4 + 48 + 12 + 3 = 67.
    m.setNumber(slot, CartVrtIntervDmr, 4);
    m.setNumber(slot, CartVrtInterv, 6);
    m.setNumber(slot, CartVrtIntervFin, 3);
    m.setNumber(slot, TxtComtTxTaille, 10);
    m.setText(slot, TxtComtTxPolice, QStringLiteral("Arial"));
    m.setText(slot, TxtComtTxCouleur, QStringLiteral("clNavy"));
    m.setNumber(slot, TxtCasesNmTaille, 24);
    m.setText(slot, TxtCasesNmPolice, QStringLiteral("Arial"));
    m.setText(slot, TxtCasesNmCouleur, QStringLiteral("$00000000"));
    m.setText(slot, FondClrCasesVides, QStringLiteral("$0000FF00")); // green
    m.setText(slot, FondClrCasesNumer, QStringLiteral("$00FFFFFF"));
    m.setText(slot, FondClrCarteSeule, QStringLiteral("$00F0F0F0"));
    m.setText(slot, TraitsCasesClr, QStringLiteral("$00000000"));
    m.setText(slot, TraitsCarteClr, QStringLiteral("clRed"));
    m.setNumber(slot, TraitsCasesTaille, 5);
    m.setNumber(slot, TraitsCarteTaille, 7);
    // Source "2" takes the card's two text lines from the card line itself, as cardTextSources
    // shows.
    m.setText(slot, SpeTxtComtYN, QStringLiteral("2"));
    // An empty coupon flag leaves the card without a coupon; "Y" adds one.
    m.setText(slot, TxtCpnYN, coupon);
}

LayoutModel model(GameKind kind, const QList<QPoint> &places, const QString &coupon = QString())
{
    LayoutModel m;
    m.setModelWide(Orientation, QStringLiteral("Port"));
    m.setModelWide(FormatPageA4A3, QStringLiteral("A4"));
    m.setModelWide(SensCartCase1CaseCart2, QStringLiteral("1"));
    m.setModelWide(TypeLtBng,
                   kind == GameKind::Lotto ? QStringLiteral("LT") : QStringLiteral("BNG"));
    // Slots are numbered from 1, one card per place in the given order.
    int slot = 1;
    for (const QPoint &p : places)
        setCard(m, slot++, p.x(), p.y(), coupon);
    // Bingo cards become a 100 mm square with 17 x 14 mm cells and 2 mm row gaps; every other
    // field keeps setCard's lotto value.
    if (kind == GameKind::Bingo) {
        for (int s = 1; s < slot; ++s) {
            m.setNumber(s, CarteLong, 100);
            m.setNumber(s, CarteLarg, 100);
            m.setNumber(s, CasesCsCtLong, 17);
            m.setNumber(s, CasesCsCtLarg, 14);
            m.setNumber(s, CartVrtInterv, 2);
        }
    }
    return m;
}

int addPicture(LayoutModel &m, const QString &file, int left, int top)
{
    // Takes the first slot not yet marked printable, so a picture follows the cards already
    // placed.
    int slot = 1;
    while (m.flag(slot, ValidePourImpressYN))
        ++slot;
    m.setText(slot, CarteOuImageCI, QStringLiteral("I"));
    m.setText(slot, ValidePourImpressYN, QStringLiteral("Y"));
    m.setText(slot, CarteOuImageVisibleYNI, QStringLiteral("Y"));
    m.setText(slot, NomFichierImage, file);
    m.setNumber(slot, ImageLeftDmr, left);
    m.setNumber(slot, ImageTopDmr, top);
    m.setNumber(slot, ImageLong, 40);
    m.setNumber(slot, ImageLarg, 20);
    return slot;
}

// A lotto print line of card `n`: cells 11..37 with the first cell of each
// column empty, texts padded as the issuing writes them.
QString lottoLine(int n, const QString &upper = QString(), const QString &lower = QString())
{
    // The card number is zero-padded to five digits: 7 gives "00007".
    QStringList cells{QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'))};
    for (int i = 1; i <= 27; ++i)
        cells << (i % 3 == 1 ? QStringLiteral("00") : QString::number(10 + i));
    // "EN" closes the cells; each text is padded to 70 characters, and 34 spaces end the line.
    return cells.join(u',') + QStringLiteral("EN") + upper.leftJustified(70)
           + lower.leftJustified(70) + QString(34, u' ');
}

QString bingoLine(int n, const QString &upper = QString(), const QString &lower = QString())
{
    QStringList cells{QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'))};
    // The 13th of 25 cells, the centre of a 5 x 5 grid, is "ZZ"; the others are 01 to 25 without
    // 13.
    for (int i = 1; i <= 25; ++i)
        cells << (i == 13 ? QStringLiteral("ZZ")
                          : QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return cells.join(u',') + QStringLiteral("EN") + upper.leftJustified(70)
           + lower.leftJustified(70) + QString(34, u' ');
}

QList<const DrawOp *> ops(const PageDocument &doc, int page, DrawOp::Kind kind)
{
    QList<const DrawOp *> out;
    for (const DrawOp &op : doc.page(page).ops)
        if (op.kind == kind)
            out << &op;
    return out;
}

const DrawOp *textOp(const PageDocument &doc, int page, const QString &text)
{
    for (const DrawOp &op : doc.page(page).ops)
        if ((op.kind == DrawOp::TextInRect || op.kind == DrawOp::TextAt) && op.text == text)
            return &op;
    return nullptr;
}

// Only TextInRect texts are collected, so numbers and labels drawn with TextAt are left out.
QStringList texts(const PageDocument &doc, int page)
{
    QStringList out;
    for (const DrawOp &op : doc.page(page).ops)
        if (op.kind == DrawOp::TextInRect)
            out << op.text;
    return out;
}

// The rectangle must match exactly, in page units, on all four sides.
bool hasRect(const PageDocument &doc, int page, int l, int t, int r, int b)
{
    for (const DrawOp &op : doc.page(page).ops)
        if (op.kind == DrawOp::Rectangle && op.a[0] == l && op.a[1] == t && op.a[2] == r
            && op.a[3] == b)
            return true;
    return false;
}

// Counts start and finish calls, so a test can check that every progress it started was also
// finished.
class NullProgress : public PaintProgress {
public:
    void start(int) override { ++started; }
    void step(const QString &, int) override {}
    void finish() override { ++finished; }
    int started = 0, finished = 0;
};

} // namespace

// Lets GameKind serve as a QTest data column in the near-edge cases.
Q_DECLARE_METATYPE(GameKind)

class TestModelRenderer : public QObject {
    Q_OBJECT

private:
    NullProgress m_progress;

private slots:
    void init()
    {
        setPaintProgress(&m_progress);
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        // 100 is the baseline DPI; displayScalingLeavesThePageAlone raises it to 125, and the next
        // init restores it.
        sharedValues().DPI_INT = 100;
    }
    // Clears the global progress sink after each test, so later rendering does not report into
    // this object.
    void cleanup() { setPaintProgress(nullptr); }

    void workedGeometry()
    {
        const LayoutModel m = model(GameKind::Lotto, {{33, 35}});
        const modelrender::CardGeometry g = modelrender::cardGeometry(m, 1, GameKind::Lotto, false);
        // The card rectangle is left, top, right, bottom: 33 + 145 = 178 and 35 + 67 = 102.
        QCOMPARE(g.card, (MmRect{33, 35, 178, 102}));
        // Each column is 13 mm wide and the next begins 2 mm later: 39 = 33 + 6, 52 = 39 + 13, 54
        // = 52 + 2.
        const int cols[9][2] = {{39, 52},   {54, 67},   {69, 82},   {84, 97},  {99, 112},
                                {114, 127}, {129, 142}, {144, 157}, {159, 172}};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(g.colLeft[i], cols[i][0]);
            QCOMPARE(g.colRight[i], cols[i][1]);
        }
        // The rows follow the same rule: 39 = 35 + 4, 55 = 39 + 16, 61 = 55 + 6.
        const int rows[3][2] = {{39, 55}, {61, 77}, {83, 99}};
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(g.rowTop[j], rows[j][0]);
            QCOMPARE(g.rowBottom[j], rows[j][1]);
        }
        // The upper text fills the gap between rows 1 and 2 less 1 mm at each side (56 to 60
        // between 55 and 61); the lower text takes 78 to 82 between rows 2 and 3.
        QCOMPARE(g.upperText, (MmRect{39, 56, 172, 60}));
        QCOMPARE(g.lowerText, (MmRect{39, 78, 172, 82}));
        // The lower band is split into a number box from 39 to 59 and the text beside it from 60
        // to 172.
        QCOMPARE(g.numberBox, (MmRect{39, 78, 59, 82}));
        QCOMPARE(g.lowerBesideNumber, (MmRect{60, 78, 172, 82}));
    }

    void couponShiftsTheCardBy50mm()
    {
        const LayoutModel m = model(GameKind::Lotto, {{33, 35}}, QStringLiteral("Y"));
        QVERIFY(modelrender::elementHasCoupon(m, 1, QString()));
        QVERIFY(!modelrender::elementHasCoupon(m, 1, QStringLiteral("N")));
        const modelrender::CardGeometry g = modelrender::cardGeometry(m, 1, GameKind::Lotto, true);
        // The coupon takes 50 mm at the card's left. This pushes the card from 33 to 83 mm and its
        // first column to 83 + 6 = 89 mm.
        QCOMPARE(g.card, (MmRect{83, 35, 228, 102}));
        QCOMPARE(g.colLeft[0], 89);
        QCOMPARE(g.couponRect, (MmRect{33, 35, 83, 102}));
        // The second coupon line sits at half the card's height, with integer division: 35 + 67 /
        // 2 = 68.
        QCOMPARE(g.couponLineY[1], 35 + 67 / 2);
        QCOMPARE(g.couponNumber, (MmRect{45, 92, 71, 99}));

        PrintEngine engine;
        QVERIFY(LancementImpressionLMI(engine, m, {lottoLine(7)}, {}, QStringLiteral("N")));
        const PageDocument &doc = engine.PrintPreview();
        // Page units are millimetres times 100, so the card at 83..228 mm becomes 8300..22800.
        QVERIFY(hasRect(doc, 0, 8300, 3500, 22800, 10200)); // the card
        QVERIFY(hasRect(doc, 0, 3300, 3500, 8300, 10200));  // the coupon beside it
        QCOMPARE(ops(doc, 0, DrawOp::Line).size(), 3);
    }

    void fourPlacesTenCardsThreePages()
    {
        // Writes a 40 x 20 px blue picture into the shared picture folder, so one of the two
        // pictures in the model exists.
        const QString folder = SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG);
        QVERIFY(QDir().mkpath(folder));
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(folder + QStringLiteral("/logo.png")));

        // Four places per page and ten cards give pages of 4, 4 and 2 cards, numbered straight on
        // across the pages.
        LayoutModel m = model(GameKind::Lotto, {{30, 10}, {30, 80}, {30, 150}, {30, 220}});
        addPicture(m, QStringLiteral("logo.png"), 5, 5);
        addPicture(m, QStringLiteral("absent.png"), 100, 5);
        QStringList lines;
        for (int n = 1; n <= 10; ++n)
            lines << lottoLine(n);
        PrintEngine engine;
        QVERIFY(LancementImpressionLMI(engine, m, lines, {}, QStringLiteral("N")));
        const PageDocument &doc = engine.PrintPreview();
        QCOMPARE(doc.TotalPages(), 3);
        QCOMPARE(doc.page(0).width, 21000);
        QCOMPARE(doc.page(0).height, 29700);
        QVERIFY(textOp(doc, 0, QStringLiteral("00004")));
        QVERIFY(textOp(doc, 2, QStringLiteral("00010")));
        QVERIFY(!textOp(doc, 2, QStringLiteral("00011")));
        for (int p = 0; p < 3; ++p)
            QCOMPARE(ops(doc, p, DrawOp::Picture).size(), 1); // the missing one is skipped
        QCOMPARE(doc.images().size(), 1);                     // decoded once for all pages
        // Small pictures keep their own size: 40 px at 96 dpi, centred.
        const DrawOp *pic = ops(doc, 0, DrawOp::Picture).first();
        QCOMPARE(pic->a[2] - pic->a[0], XFrom(PageUnit::Pixel96, 40));
        // The last page's card places that got no card stay empty.
        QCOMPARE(ops(doc, 2, DrawOp::Rectangle).size() * 2, ops(doc, 0, DrawOp::Rectangle).size());
        // Every progress that the print started has also been finished.
        QCOMPARE(m_progress.started, m_progress.finished);
    }

    void cardTextSources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("callerUpper");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<bool>("hash");
        // Source "1" takes both lines from the model's TxtSpeLgn1 and TxtSpeLgn2, "2" from the
        // card line, and "3" prints none. A # becomes the card number, and spaces around the text
        // are trimmed.
        QTest::newRow("model") << "1"
                               << ""
                               << "Carte 00042"
                               << "Bonne chance" << true;
        QTest::newRow("card") << "2"
                              << ""
                              << "Haut 00042"
                              << "Bas" << true;
        QTest::newRow("none") << "3"
                              << ""
                              << ""
                              << "" << false;
        // A caller's upper text wins over the card line's even with source "2", and it is trimmed
        // and has its # replaced; the expected lower text is then the model's TxtSpeLgn2.
        QTest::newRow("caller wins") << "2"
                                     << "  Soirée #  "
                                     << "Soirée 00042"
                                     << "Bonne chance" << true;
    }
    void cardTextSources()
    {
        QFETCH(QString, source);
        QFETCH(QString, callerUpper);
        LayoutModel m = model(GameKind::Lotto, {{33, 35}});
        m.setText(1, SpeTxtComtYN, source);
        m.setText(1, TxtSpeLgn1, QStringLiteral(" Carte # "));
        m.setText(1, TxtSpeLgn2, QStringLiteral("Bonne chance"));
        modelrender::CallerTexts caller;
        caller.TxtCartHt = callerUpper;
        const modelrender::CardTexts t = modelrender::cardTexts(
            m, 1, GameKind::Lotto, lottoLine(42, QStringLiteral("Haut #"), QStringLiteral("Bas")),
            caller);
        QTEST(t.upper, "upper");
        QTEST(t.lower, "lower");
        QTEST(t.hashReplaced, "hash");
    }

    void hashTakesTheNumberOutOfItsBox()
    {
        LayoutModel m = model(GameKind::Lotto, {{33, 35}});
        PrintEngine plain;
        QVERIFY(LancementImpressionLMI(
            plain, m, {lottoLine(12, QStringLiteral("Loto"), QStringLiteral("Bas"))}, {},
            QStringLiteral("N")));
        // Without a #, the number is drawn in its own box at 39 mm and the lower text starts
        // beside it at 60 mm.
        const DrawOp *number = textOp(plain.PrintPreview(), 0, QStringLiteral("00012"));
        QVERIFY(number);
        QCOMPARE(number->a[0], 3900); // the number box
        QCOMPARE(textOp(plain.PrintPreview(), 0, QStringLiteral("Bas"))->a[0], 6000);

        PrintEngine hashed;
        QVERIFY(LancementImpressionLMI(
            hashed, m, {lottoLine(12, QStringLiteral("Carte #"), QStringLiteral("Bas"))}, {},
            QStringLiteral("N")));
        // With a # in the upper text, the number joins that text and is not drawn alone, so the
        // lower text gets the whole band from 39 to 172 mm.
        const PageDocument &doc = hashed.PrintPreview();
        QVERIFY(textOp(doc, 0, QStringLiteral("Carte 00012")));
        QVERIFY(!textOp(doc, 0, QStringLiteral("00012")));
        const DrawOp *lower = textOp(doc, 0, QStringLiteral("Bas"));
        QCOMPARE(lower->a[0], 3900); // the full lower box
        QCOMPARE(lower->a[2], 17200);
    }

    void emptyCellsAndTheFreeCentre()
    {
        const LayoutModel lotto = model(GameKind::Lotto, {{33, 35}});
        PrintEngine e1;
        QVERIFY(LancementImpressionLMI(e1, lotto, {lottoLine(3)}, {}, QStringLiteral("N")));
        int greenFills = 0;
        // Only the nine "00" cells get a solid fill of the empty-cell colour, and "00" itself is
        // never printed.
        for (const DrawOp *op : ops(e1.PrintPreview(), 0, DrawOp::Rectangle))
            if (op->brush.color == qRgb(0, 255, 0) && !op->brush.clear)
                ++greenFills;
        QCOMPARE(greenFills, 9); // the first cell of every column
        QVERIFY(!textOp(e1.PrintPreview(), 0, QStringLiteral("00")));
        QVERIFY(textOp(e1.PrintPreview(), 0, QStringLiteral("12")));

        const LayoutModel bingo = model(GameKind::Bingo, {{50, 15}});
        PrintEngine e2;
        // In bingo, the "ZZ" centre prints the card number at 12 pt instead, and each of the
        // letters B, I, N, G and O is drawn.
        QVERIFY(LancementImpressionLMI(e2, bingo, {bingoLine(77)}, {}, QStringLiteral("N")));
        const PageDocument &doc = e2.PrintPreview();
        QVERIFY(!textOp(doc, 0, QStringLiteral("ZZ")));
        const DrawOp *centre = textOp(doc, 0, QStringLiteral("00077"));
        QVERIFY(centre);
        QCOMPARE(doc.fonts().at(centre->font).size, 12);
        const QStringList letters{QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N"),
                                  QStringLiteral("G"), QStringLiteral("O")};
        for (const QString &letter : letters)
            QVERIFY(textOp(doc, 0, letter));
    }

    void bingoTextFrame()
    {
        LayoutModel m = model(GameKind::Bingo, {{50, 15}});
        // Collects the bottoms of rectangles that start at the card's bottom, 15 + 100 = 115 mm.
        const auto frames = [&](const QString &upper, const QString &lower) {
            PrintEngine e;
            LancementImpressionLMI(e, m, {bingoLine(5, upper, lower)}, {}, QStringLiteral("N"));
            QList<int> bottoms;
            for (const DrawOp *op : ops(e.PrintPreview(), 0, DrawOp::Rectangle))
                if (op->a[1] == 11500) // frames start at the card's bottom
                    bottoms << op->a[3];
            return bottoms;
        };
        // Both texts give a 19 mm frame (11500 to 13400); the upper text alone gives an 11 mm
        // frame, and a lower text alone gives none.
        QCOMPARE(frames(QStringLiteral("Haut"), QStringLiteral("Bas")), QList<int>{13400});
        QCOMPARE(frames(QStringLiteral("Haut"), QString()), QList<int>{12600});
        QCOMPARE(frames(QString(), QStringLiteral("Bas")), QList<int>{});
    }

    void displayScalingLeavesThePageAlone()
    {
        const LayoutModel m = model(GameKind::Lotto, {{33, 35}});
        PrintEngine at100;
        QVERIFY(LancementImpressionLMI(at100, m, {lottoLine(1)}, {}, QStringLiteral("N")));
        // Only the display scaling changes: MltDpiRectFctM still reports 100, and every coordinate
        // and font must match the run at 100.
        sharedValues().DPI_INT = 125;
        PrintEngine at125;
        QVERIFY(LancementImpressionLMI(at125, m, {lottoLine(1)}, {}, QStringLiteral("N")));
        QCOMPARE(modelrender::MltDpiRectFctM(), 100);
        const auto &a = at100.PrintPreview().page(0).ops;
        const auto &b = at125.PrintPreview().page(0).ops;
        QCOMPARE(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            QVERIFY(std::equal(std::begin(a[i].a), std::end(a[i].a), std::begin(b[i].a)));
        QCOMPARE(at125.PrintPreview().fonts(), at100.PrintPreview().fonts());
        QVERIFY(hasRect(at125.PrintPreview(), 0, 3300, 3500, 17800, 10200));
    }

    void unknownFontPrintsInArial()
    {
        // A family name that is not found falls back to Arial, and a found one is kept as given.
        QCOMPARE(modelrender::CtrleNomPolice(QStringLiteral("No Such Font Family 7")),
                 QStringLiteral("Arial"));
        QCOMPARE(modelrender::CtrleNomPolice(QStringLiteral("DejaVu Sans")),
                 QStringLiteral("DejaVu Sans"));
    }

    void overlappingCardsAreFlagged()
    {
        // Cards 1 and 2 share a place. Card 3 at 120 mm clears card 1's bottom at 102 mm, so
        // exactly one overlap warning is expected.
        const LayoutModel m = model(GameKind::Lotto, {{33, 35}, {33, 35}, {33, 120}});
        PrintEngine e;
        QVERIFY(LancementImpressionLMI(e, m, {lottoLine(1), lottoLine(2), lottoLine(3)}, {},
                                       QStringLiteral("N")));
        const PageDocument &doc = e.PrintPreview();
        const QString first =
            QStringLiteral("Attention, cette nouvelle carte est superposée avec la précédente.");
        QCOMPARE(texts(doc, 0).count(first), 1);
        const DrawOp *warn = textOp(doc, 0, first);
        QCOMPARE(doc.fonts().at(warn->font).color, qRgb(255, 0, 0));
        const DrawOp *second =
            textOp(doc, 0,
                   QStringLiteral(
                       "Modifier la position (Haut, gauche...) ou mettre la carte non visible."));
        QVERIFY(second);
        // The second warning line sits 8 mm below the first.
        QCOMPARE(second->a[1] - warn->a[1], 800);
    }

    // A card partly off the paper (top 279 mm, 60 mm high) is flagged in red
    // as an overlap is, on the part of the page that shows, in print and in
    // the designer's preview; a card on the page is not.
    void cardsOffThePageAreFlagged()
    {
        LayoutModel m = model(GameKind::Lotto, {{33, 35}, {33, 279}});
        // Card 2 then spans 279 to 339 mm on 297 mm paper.
        m.setNumber(2, CarteLarg, 60);
        const QString first = QStringLiteral("Attention, cette carte dépasse de la page.");
        for (bool designer : {false, true}) {
            PrintEngine e;
            if (designer)
                QVERIFY(LancementImpressionL(e, m, DesignerPreview{}));
            else
                QVERIFY(LancementImpressionLMI(e, m, {lottoLine(1), lottoLine(2)}, {},
                                               QStringLiteral("N")));
            const PageDocument &doc = e.PrintPreview();
            QCOMPARE(texts(doc, 0).count(first), 1);
            const DrawOp *warn = textOp(doc, 0, first);
            QCOMPARE(doc.fonts().at(warn->font).color, qRgb(255, 0, 0));
            QVERIFY(warn->a[1] >= 18300 && warn->a[3] <= 27900); // on the page, above the card
            QVERIFY(texts(doc, 0).contains(QStringLiteral(
                "Modifier la position (Haut, gauche...) ou la taille de la carte.")));
        }
        // Off the right side too; the warning stays within the paper.
        LayoutModel wide = model(GameKind::Lotto, {{100, 100}});
        PrintEngine e;
        QVERIFY(LancementImpressionL(e, wide, DesignerPreview{}));
        const DrawOp *warn = textOp(e.PrintPreview(), 0, first);
        QVERIFY(warn);
        QVERIFY(warn->a[2] <= 21000);
    }

    // A card wholly off the paper (Haut 500, Gauche 300) has its warning on
    // the page, where it shows; a bingo card with texts is not brought up
    // over the others to give its text frame room.
    void cardsWhollyOffThePageAreFlaggedOnIt()
    {
        const QString first = QStringLiteral("Attention, cette carte dépasse de la page.");
        // Caller texts with two filled lines, so the bingo print has texts to frame.
        const modelrender::CallerTexts both{QString(), QStringLiteral("Haut"),
                                            QStringLiteral("Bas"), QString(), QString()};
        for (const GameKind kind : {GameKind::Lotto, GameKind::Bingo})
            for (const QPoint place : {QPoint(33, 500), QPoint(300, 35), QPoint(300, 500)}) {
                const LayoutModel m = model(kind, {{33, 35}, place});
                const bool lotto = kind == GameKind::Lotto;
                for (bool designer : {false, true}) {
                    PrintEngine e;
                    if (designer)
                        QVERIFY(LancementImpressionL(e, m, DesignerPreview{}));
                    else if (lotto)
                        QVERIFY(LancementImpressionLMI(e, m, {lottoLine(1), lottoLine(2)}, {},
                                                       QStringLiteral("N")));
                    else
                        QVERIFY(LancementImpressionLMI(e, m, {bingoLine(1), bingoLine(2)}, both,
                                                       QStringLiteral("N")));
                    const PageDocument &doc = e.PrintPreview();
                    QCOMPARE(texts(doc, 0).count(first), 1);
                    for (const QString &text : texts(doc, 0))
                        QVERIFY2(!text.contains(QStringLiteral("remontée")), qPrintable(text));
                    for (const QString &line :
                         {first, QStringLiteral("Modifier la position (Haut, gauche...) ou la "
                                                "taille de la carte.")}) {
                        const DrawOp *warn = textOp(doc, 0, line);
                        QVERIFY(warn);
                        QCOMPARE(doc.fonts().at(warn->font).color, qRgb(255, 0, 0));
                        // Wherever the card leaves the page, each warning line must fit within 4
                        // mm of every edge.
                        QVERIFY2(QRect(QPoint(400, 400), QPoint(20600, 29300))
                                     .contains(QRect(QPoint(warn->a[0], warn->a[1]),
                                                     QPoint(warn->a[2], warn->a[3]))),
                                 qPrintable(QStringLiteral("(%1,%2)-(%3,%4)")
                                                .arg(warn->a[0])
                                                .arg(warn->a[1])
                                                .arg(warn->a[2])
                                                .arg(warn->a[3])));
                    }
                }
            }
    }

    // Most printers print nothing within 4 mm of the paper's edge: the
    // designer warns a card there as it warns an overlap, counting what the
    // issued cards print with it (a coupon, a bingo card's text frame). A
    // print keeps the organiser's model as it is.
    void cardsNearThePapersEdgeAreFlaggedInTheDesigner_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<bool>("near");
        // A 67 mm lotto card at 229 mm ends at 296 mm, 1 mm from the 297 mm edge; at 225 mm it
        // ends at 292 mm, 5 mm away.
        QTest::newRow("lotto, 1 mm from the bottom")
            << GameKind::Lotto << QPoint(33, 229) << "" << true;
        QTest::newRow("lotto, 5 mm from the bottom")
            << GameKind::Lotto << QPoint(33, 225) << "" << false;
        QTest::newRow("lotto, 2 mm from the top") << GameKind::Lotto << QPoint(33, 2) << "" << true;
        QTest::newRow("lotto, 3 mm from the left")
            << GameKind::Lotto << QPoint(3, 35) << "" << true;
        // 61 + 145 = 206 leaves only 4 mm to 210 and is flagged; 60 leaves 5 mm and is not.
        QTest::newRow("lotto, its line over 4 mm from the right")
            << GameKind::Lotto << QPoint(61, 35) << "" << true;
        QTest::newRow("lotto, 5 mm from the right")
            << GameKind::Lotto << QPoint(60, 35) << "" << false;
        // With a coupon, the element reaches from 3 mm across the coupon's 50 mm and the card.
        QTest::newRow("coupon 3 mm from the left")
            << GameKind::Lotto << QPoint(3, 35) << "Y" << true;
        // A 100 mm bingo card at 175 mm ends at 275 mm, and its 19 mm frame ends at 294 mm, 3 mm
        // from the edge; at 170 mm the frame ends at 289 mm.
        QTest::newRow("bingo, its text frame 3 mm from the bottom")
            << GameKind::Bingo << QPoint(50, 175) << "" << true;
        QTest::newRow("bingo, its text frame 8 mm from the bottom")
            << GameKind::Bingo << QPoint(50, 170) << "" << false;
    }

    void cardsNearThePapersEdgeAreFlaggedInTheDesigner()
    {
        QFETCH(GameKind, kind);
        QFETCH(QPoint, place);
        QFETCH(QString, coupon);
        QFETCH(bool, near);
        const LayoutModel m = model(kind, {place}, coupon);
        const QString first =
            QStringLiteral("Attention, cette carte est à moins de 4 mm du bord de la page.");
        const auto line = [kind](int n) {
            return kind == GameKind::Lotto ? lottoLine(n) : bingoLine(n);
        };
        PrintEngine designer;
        QVERIFY(LancementImpressionL(designer, m, DesignerPreview{}));
        const PageDocument &doc = designer.PrintPreview();
        QCOMPARE(texts(doc, 0).count(first), near ? 1 : 0);
        // A card near the edge but still on the paper never gets the off-page warning.
        QVERIFY(
            !texts(doc, 0).contains(QStringLiteral("Attention, cette carte dépasse de la page.")));
        if (near) {
            for (const QString &text :
                 {first, QStringLiteral(
                             "Modifier la position (Haut, gauche...) ou la taille de la carte.")}) {
                const DrawOp *warn = textOp(doc, 0, text);
                QVERIFY(warn);
                QCOMPARE(doc.fonts().at(warn->font).color, qRgb(255, 0, 0));
                QVERIFY(warn->a[0] >= 0 && warn->a[1] >= 0 && warn->a[2] <= 21000
                        && warn->a[3] <= 29700);
            }
        }
        PrintEngine print;
        // A real print of the same model carries no near-edge warning.
        QVERIFY(LancementImpressionLMI(print, m, {line(1)}, {}, QStringLiteral("N")));
        QVERIFY(!texts(print.PrintPreview(), 0).contains(first));
    }

    void sampleFlagGivesOnePageOfSamples()
    {
        const LayoutModel m = model(GameKind::Lotto, {{33, 35}, {33, 122}, {33, 210}});
        PrintEngine e;
        // The sample flag "Y" fills each of the three places once with an EX000 card and prints no
        // issued number, even with four lines given.
        QVERIFY(LancementImpressionLMI(e, m,
                                       {lottoLine(1), lottoLine(2), lottoLine(3), lottoLine(4)}, {},
                                       QStringLiteral("Y")));
        QCOMPARE(e.PrintPreview().TotalPages(), 1);
        QCOMPARE(texts(e.PrintPreview(), 0).count(QStringLiteral("EX000")), 3);
        QCOMPARE(texts(e.PrintPreview(), 0).count(QStringLiteral("00001")), 0);
    }

    void sampleBarcodeBottomRight()
    {
        const LayoutModel m = model(GameKind::Lotto, {{33, 35}});
        PrintEngine e;
        e.BC_POS = QStringLiteral("BD");
        e.BC_PREFIX_PPAL = QString::fromLatin1(kSampleBarcodeId);
        QVERIFY(LancementImpressionLMI(e, m, {lottoLine(9)}, {}, QStringLiteral("N")));
        QCOMPARE(e.BC_PREFIX + e.BC_NUMCART, QStringLiteral("888888800000"));
        // With BC_POS "BD", the code sits at the card's bottom right: 4500 left of its right edge
        // at 17800 and 40 below its bottom at 10200.
        QCOMPARE(e.Bc_Left, 17800 - 4500);
        QCOMPARE(e.Bc_Top, 10200 + 40);

        // With the shared barcode flag off, BC_NUMCART stays empty even though a position and a
        // prefix are set.
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("N");
        PrintEngine off;
        off.BC_POS = QStringLiteral("BD");
        off.BC_PREFIX_PPAL = QStringLiteral("1234567");
        QVERIFY(LancementImpressionLMI(off, m, {lottoLine(9)}, {}, QStringLiteral("N")));
        QVERIFY(off.BC_NUMCART.isEmpty());
    }

    // The designer's own preview: sample cards, no code, markers on demand,
    // its texts in the designer's language, printer left alone.
    void designerPreview()
    {
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        const QString folder = SharedValues::absolute(sharedValues().STR_CHEM_PRES_IMG);
        QVERIFY(QDir().mkpath(folder));
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(folder + QStringLiteral("/marque.png")));

        // Two overlapping cards and a picture, each with a marker label. The model is landscape
        // while the printer is set to portrait.
        LayoutModel m = model(GameKind::Lotto, {{33, 35}, {33, 35}});
        m.setText(1, SpecialOYH, QStringLiteral("Carte1"));
        m.setText(2, SpecialOYH, QStringLiteral("Carte2"));
        const int pic = addPicture(m, QStringLiteral("marque.png"), 20, 200);
        m.setText(pic, SpecialOYH, QStringLiteral("Image3"));
        m.setModelWide(Orientation, QStringLiteral("Pays"));
        PrinterSetup::current().setOrientation(QPageLayout::Portrait);

        PrintEngine e;
        e.BC_POS = QStringLiteral("BD");
        e.BC_PREFIX_PPAL = QStringLiteral("1234567");
        PictureCache cache;
        DesignerPreview options;
        options.english = true;
        options.pictures = &cache;
        QVERIFY(LancementImpressionL(e, m, options));
        const PageDocument &doc = e.PrintPreview();
        QCOMPARE(doc.TotalPages(), 1);
        // The page follows the model, while the printer setup stays portrait.
        QCOMPARE(doc.page(0).orientation(), QPageLayout::Landscape);
        QCOMPARE(PrinterSetup::current().paper().orientation, QPageLayout::Portrait);
        QVERIFY(e.BC_NUMCART.isEmpty());
        QCOMPARE(texts(doc, 0).count(QStringLiteral("EX000")), 2);
        QVERIFY(textOp(
            doc, 0,
            QStringLiteral("Attention, this new card is superimposed with the previous one.")));
        // Marker labels stay hidden until options.markers is set.
        QVERIFY(!textOp(doc, 0, QStringLiteral("Carte1")));
        QCOMPARE(cache.decodes(), 1);

        options.markers = true;
        QVERIFY(LancementImpressionL(e, m, options));
        QCOMPARE(cache.decodes(), 1); // the picture is not decoded again
        const DrawOp *card = textOp(e.PrintPreview(), 0, QStringLiteral("Carte2"));
        QVERIFY(card);
        QCOMPARE(e.PrintPreview().fonts().at(card->font).color, kMarkerColour);
        QCOMPARE(e.PrintPreview().fonts().at(card->font).size, 14);
        // A card's marker spans from 5 mm to 35 mm right of the card's left edge.
        QCOMPARE(card->a[0], (33 + 5) * 100);
        QCOMPARE(card->a[2], (33 + 35) * 100);
        const DrawOp *image = textOp(e.PrintPreview(), 0, QStringLiteral("Image3"));
        QVERIFY(image);
        QCOMPARE(image->a[0], (20 + 5) * 100);

        // A changed picture file is read again.
        QTest::qWait(20);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder + QStringLiteral("/marque.png")));
        QVERIFY(LancementImpressionL(e, m, options));
        QCOMPARE(cache.decodes(), 2);

        LayoutModel empty;
        options.noCardText = QStringLiteral("There are no visible cards for this model...");
        // With no cards in the model, the preview shows the noCardText given in the options.
        QVERIFY(LancementImpressionL(e, empty, options));
        QVERIFY(textOp(e.PrintPreview(), 0, options.noCardText));
    }

    void pagesWithoutCards()
    {
        LayoutModel pictureOnly;
        pictureOnly.setModelWide(TypeLtBng, QStringLiteral("LT"));
        addPicture(pictureOnly, QStringLiteral("logo.png"), 5, 5);
        // An empty model and a model holding only a picture each give a single page with the
        // no-card message.
        for (const LayoutModel &m : {LayoutModel(), pictureOnly}) {
            PrintEngine e;
            QVERIFY(LancementImpressionLMI(e, m, {lottoLine(1)}, {}, QStringLiteral("N")));
            QCOMPARE(e.PrintPreview().TotalPages(), 1);
            QCOMPARE(texts(e.PrintPreview(), 0),
                     QStringList{QStringLiteral("Aucune carte n'est visible pour ce modèle...")});
        }
        // A model read from a file that is not there: the same page.
        PrintEngine missing;
        // A model name with no file behind it still succeeds and gives that same single page.
        QVERIFY(EnvoiInfosImpressionIM(missing, QStringLiteral("Pas de tel modèle"), {lottoLine(1)},
                                       {}, {}, {}, {}, {}, QStringLiteral("N")));
        QCOMPARE(missing.PrintPreview().TotalPages(), 1);

        // Cards to place but no card line: no page at all.
        PrintEngine none;
        // Cards to place but no card lines: the call succeeds with zero pages.
        QVERIFY(LancementImpressionLMI(none, model(GameKind::Lotto, {{33, 35}}), {}, {},
                                       QStringLiteral("N")));
        QCOMPARE(none.PrintPreview().TotalPages(), 0);
    }

    void landscapeModelsTurnThePage()
    {
        LayoutModel m = model(GameKind::Lotto, {{12, 8}});
        m.setModelWide(Orientation, QStringLiteral("Pays"));
        PrintEngine e;
        QVERIFY(LancementImpressionLMI(e, m, {lottoLine(1)}, {}, QStringLiteral("N")));
        // A landscape model swaps the A4 sides to 297 x 210 mm.
        QCOMPARE(e.PrintPreview().page(0).width, 29700);
        QCOMPARE(e.PrintPreview().page(0).height, 21000);
        // Puts the shared printer back to portrait for the tests that follow.
        PrinterSetup::current().setOrientation(QPageLayout::Portrait);
    }

    void modelsAreReadFromTheirFolder()
    {
        LayoutModel m = model(GameKind::Lotto, {{33, 35}});
        m.setText(1, SpeTxtComtYN, QStringLiteral("1"));
        m.setText(1, TxtSpeLgn1, QStringLiteral("Du modèle"));
        QVERIFY(QDir().mkpath(modelFolder(ModelKind::Lotto)));
        // Saves the model as Essai in the lotto model folder; the spaces around " Essai " below do
        // not stop it being found.
        QVERIFY(CreaFichPresentation(m, QStringLiteral("Essai"), ModelKind::Lotto));
        PrintEngine e;
        QVERIFY(EnvoiInfosImpressionIM(e, QStringLiteral(" Essai "), {lottoLine(4)}, {}, {}, {}, {},
                                       {}, QStringLiteral("N")));
        QVERIFY(textOp(e.PrintPreview(), 0, QStringLiteral("Du modèle")));
        // The caller's text replaces the model's.
        PrintEngine c;
        // The fifth argument, a caller text, replaces the model's TxtSpeLgn1 text.
        QVERIFY(EnvoiInfosImpressionIM(c, QStringLiteral("Essai"), {lottoLine(4)}, {},
                                       QStringLiteral("Le club"), {}, {}, {}, QStringLiteral("N")));
        QVERIFY(textOp(c.PrintPreview(), 0, QStringLiteral("Le club")));
    }

    // A model whose numbers no editor accepts would print blank pages and
    // report success: it is refused, naming the element and the value.
    void outOfRangeModelsAreRefused()
    {
        LayoutModel m = model(GameKind::Lotto, {{33, 35}, {33, 122}});
        m.setText(2, SpecialOYH, QStringLiteral("Carte2"));
        // Every listed field of card 2 gets 99999, yet the error names only the left margin, whose
        // allowed range is 6 to 192 mm.
        for (Field f : {CarteLeftDmr, CarteTopDmr, CarteLong, CarteLarg, CasesCsCtLong,
                        CasesCsCtLarg, TxtComtTxTaille, TxtCasesNmTaille})
            m.setNumber(2, f, 99999);
        QVERIFY(QDir().mkpath(modelFolder(ModelKind::Lotto)));
        QVERIFY(CreaFichPresentation(m, QStringLiteral("Enorme"), ModelKind::Lotto));
        PrintEngine e;
        QString error;
        QVERIFY(!EnvoiInfosImpressionIM(e, QStringLiteral("Enorme"), {lottoLine(1), lottoLine(2)},
                                        {}, {}, {}, {}, {}, QStringLiteral("N"), &error));
        QCOMPARE(error, QStringLiteral("Le modèle « Enorme » ne peut pas être imprimé : l'élément "
                                       "« Carte2 » : Marge de gauche - Entre la page et la carte = "
                                       "99999. La valeur doit être comprise entre 6 et 192 "
                                       "millimètres."));
        // A refused model leaves no page in the preview.
        QCOMPARE(e.PrintPreview().TotalPages(), 0);
    }
};

VQ_TEST_MAIN(TestModelRenderer)
#include "test_model_renderer.moc"
