/*
 * Checks the size calculations for card and picture elements on an A4 portrait page, using
 * LayoutModel slots built by small helpers. In entry A the card's width and height are given, and
 * the cell sizes, spaces and edges must be derived from them. In entry B the cells, spaces and
 * edges are given, and the card size must be computed from them. A successful calculation marks
 * the slot valid for printing, and the print-width functions must then give back the card width.
 * Invalid look values or out-of-limit sizes must be refused: entry A leaves the model's bytes
 * unchanged, and entry B leaves the card width unset.
 */
#include "vq_test.h"

#include "models/element_limits.h"
#include "models/element_sizes.h"
#include "models/layout_model.h"

using namespace pres;

namespace {

// Fetches the limits for the given kind on an A4 portrait page, so the tests below take their
// valid ranges from the limits code rather than hard-coding them.
ElementLimits a4Portrait(const QString &kind)
{
    ElementLimits l;
    RecupLimites(l, kind, QStringLiteral("A4"), QStringLiteral("Port"));
    return l;
}

// A card element whose look values are valid.
void setLook(LayoutModel &m, int slot)
{
    // anInvalidValueChangesNothing overwrites one of these four values afterwards to make an
    // otherwise valid slot invalid.
    m.setNumber(slot, TxtComtTxTaille, 10);
    m.setNumber(slot, TxtCasesNmTaille, 24);
    m.setNumber(slot, TraitsCasesTaille, 5);
    m.setNumber(slot, TraitsCarteTaille, 5);
}

// Builds slot 1 in entry A, with the card placed at 20,20 and given its width and height; the
// cells, spaces and edges are left for ControleCalculMajArrImpressA to derive.
LayoutModel cardA(int width, int height)
{
    LayoutModel m;
    setLook(m, 1);
    m.setNumber(1, CarteLeftDmr, 20);
    m.setNumber(1, CarteTopDmr, 20);
    m.setNumber(1, CarteLong, width);
    m.setNumber(1, CarteLarg, height);
    return m;
}

// Builds slot 1 in entry B, using one edge value for all four sides; the card's width and height
// are left for ControleCalculMajArrImpressB to compute.
LayoutModel cardB(int cellW, int cellH, int edge, int gapH, int gapV)
{
    LayoutModel m;
    setLook(m, 1);
    m.setNumber(1, CarteLeftDmrB, 20);
    m.setNumber(1, CarteTopDmrB, 20);
    m.setNumber(1, CasesCsCtLongB, cellW);
    m.setNumber(1, CasesCsCtLargB, cellH);
    m.setNumber(1, CartHrzIntervDmrB, edge);
    m.setNumber(1, CartHrzIntervFinB, edge);
    m.setNumber(1, CartVrtIntervDmrB, edge);
    m.setNumber(1, CartVrtIntervFinB, edge);
    m.setNumber(1, CartHrzIntervB, gapH);
    m.setNumber(1, CartVrtIntervB, gapV);
    return m;
}

} // namespace

class TestElementSizes : public QObject {
    Q_OBJECT

private slots:
    // Halves go to the even neighbour on both sides of zero, so -2.5 gives -2, while any value
    // past the half rounds to the nearer integer.
    void roundingGoesToTheEvenNeighbour()
    {
        QCOMPARE(roundHalfEven(2.5), 2);
        QCOMPARE(roundHalfEven(3.5), 4);
        QCOMPARE(roundHalfEven(-2.5), -2);
        QCOMPARE(roundHalfEven(2.51), 3);
        QCOMPARE(roundHalfEven(17.49), 17);
    }

    // Each row gives a kind, a card size and the six values entry A must produce, in the order
    // named in the comment below.
    void cardToCells_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // cell w, cell h, column space, row space, left/right, top/bottom
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("lotto 120x60") << "LT" << 120 << 60 << QList<int>{11, 14, 2, 5, 2, 4};
        // This row's kind is empty; the fit check further down counts any kind other than BNG as
        // lotto.
        QTest::newRow("lotto 145x67, the worked page")
            << "" << 145 << 67 << QList<int>{13, 16, 2, 6, 6, 4};
        QTest::newRow("lotto 150x65") << "LT" << 150 << 65 << QList<int>{13, 15, 3, 6, 4, 4};
        QTest::newRow("lotto 125x60") << "LT" << 125 << 60 << QList<int>{11, 14, 2, 5, 5, 4};
        QTest::newRow("lotto 170x80") << "LT" << 170 << 80 << QList<int>{15, 19, 3, 7, 6, 4};
        QTest::newRow("bingo 110x110") << "BNG" << 110 << 110 << QList<int>{17, 14, 3, 3, 6, 6};
        QTest::newRow("bingo 95x90") << "BNG" << 95 << 90 << QList<int>{15, 12, 3, 2, 4, 4};
        QTest::newRow("bingo 95x95") << "BNG" << 95 << 95 << QList<int>{15, 12, 3, 2, 4, 6};
    }

    void cardToCells()
    {
        QFETCH(QString, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QList<int>, expected);
        LayoutModel m = cardA(width, height);
        // A successful call writes the derived values into slot 1 and marks the slot as a card
        // valid for printing.
        QVERIFY(ControleCalculMajArrImpressA(m, 1, a4Portrait(kind), kind));
        const QList<int> got{m.number(1, CasesCsCtLong),    m.number(1, CasesCsCtLarg),
                             m.number(1, CartHrzInterv),    m.number(1, CartVrtInterv),
                             m.number(1, CartHrzIntervDmr), m.number(1, CartVrtIntervDmr)};
        QCOMPARE(got, expected);
        // The right and bottom edges must equal the left and top edges.
        QCOMPARE(m.number(1, CartHrzIntervFin), expected[4]);
        QCOMPARE(m.number(1, CartVrtIntervFin), expected[5]);
        QCOMPARE(m.text(1, CarteOuImageCI), QStringLiteral("C"));
        QCOMPARE(m.text(1, ValidePourImpressYN), QStringLiteral("Y"));

        // Every row and column lies inside the card.
        const bool lotto = kind != QLatin1String("BNG");
        const int columns = lotto ? 9 : 5, rows = lotto ? 3 : 6;
        QVERIFY(m.number(1, CartHrzIntervDmr) > 0 && m.number(1, CartVrtIntervDmr) > 0);
        // Lotto uses 9 columns by 3 rows and bingo 5 by 6. For lotto 120x60 the check gives 2 +
        // 9×11 + 8×2 = 117 ≤ 120 across and 4 + 3×14 + 2×5 = 56 ≤ 60 down.
        QVERIFY(m.number(1, CartHrzIntervDmr) + columns * m.number(1, CasesCsCtLong)
                    + (columns - 1) * m.number(1, CartHrzInterv)
                <= width);
        QVERIFY(m.number(1, CartVrtIntervDmr) + rows * m.number(1, CasesCsCtLarg)
                    + (rows - 1) * m.number(1, CartVrtInterv)
                <= height);
        // Once the values are derived, the print-width calculation must return the width that was
        // entered.
        QCOMPARE(FctCalculLongImpressA(m, 1, a4Portrait(kind)), std::optional<int>(width));
    }

    void bingoRowsFitEveryValidHeight()
    {
        const ElementLimits l = a4Portrait(QStringLiteral("BNG"));
        // Runs entry A at width 95 for every height the bingo limits accept, and prints the
        // failing height if the top edge drops below 1 or the six rows overflow the card.
        for (int h = l.CarteLarg.min; h <= l.CarteLarg.max; ++h) {
            LayoutModel m = cardA(95, h);
            QVERIFY(ControleCalculMajArrImpressA(m, 1, l, QStringLiteral("BNG")));
            const int used = m.number(1, CartVrtIntervDmr) + 6 * m.number(1, CasesCsCtLarg)
                             + 5 * m.number(1, CartVrtInterv);
            QVERIFY2(m.number(1, CartVrtIntervDmr) >= 1 && used <= h,
                     qPrintable(QString::number(h)));
        }
    }

    void cellsToCard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("given"); // cell w, cell h, edge, column space, row space
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Entry B adds up left edge, cells, spaces and right edge. Lotto gives 5 + 9×15 + 8×3 + 5
        // = 169 across and 5 + 3×20 + 2×6 + 5 = 82 down. Bingo gives 5 + 5×15 + 4×2 + 5 = 93 and 5
        // + 6×15 + 5×2 + 5 = 110.
        QTest::newRow("lotto") << "LT" << QList<int>{15, 20, 5, 3, 6} << 169 << 82;
        QTest::newRow("bingo") << "BNG" << QList<int>{15, 15, 5, 2, 2} << 93 << 110;
    }

    void cellsToCard()
    {
        QFETCH(QString, kind);
        QFETCH(QList<int>, given);
        QFETCH(int, width);
        QFETCH(int, height);
        LayoutModel m = cardB(given[0], given[1], given[2], given[3], given[4]);
        const ElementLimits l = a4Portrait(kind);
        QVERIFY(ControleCalculMajArrImpressB(m, 1, l, kind));
        QCOMPARE(m.number(1, CarteLongB), width);
        QCOMPARE(m.number(1, CarteLargB), height);
        QCOMPARE(m.text(1, ValidePourImpressYN), QStringLiteral("Y"));
        // The entry B print width must equal the card width just computed.
        QCOMPARE(FctCalculLongImpressB(m, 1, l, kind), std::optional<int>(width));
    }

    void anInvalidValueChangesNothing_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        // Each row puts one of the four look values from setLook outside its limits, while the
        // other three stay valid.
        QTest::newRow("text size 0") << int(TxtComtTxTaille) << 0;
        QTest::newRow("text size too big") << int(TxtComtTxTaille) << 51;
        QTest::newRow("number size too small") << int(TxtCasesNmTaille) << 3;
        QTest::newRow("cell line 0") << int(TraitsCasesTaille) << 0;
        QTest::newRow("card line too wide") << int(TraitsCarteTaille) << 11;
    }

    void anInvalidValueChangesNothing()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        const ElementLimits l = a4Portrait(QStringLiteral("LT"));
        LayoutModel a = cardA(145, 67);
        a.setNumber(1, Field(field), value);
        // The model is serialised first, so that after the refused call the test can show that
        // nothing was written.
        const QByteArray before = a.toFileBytes();
        // The look check returns 3 for every row, whichever of the four values is out of range.
        QCOMPARE(ControleCalculTailleTraitPolice(a, 1, l), 3);
        QVERIFY(!ControleCalculMajArrImpressA(a, 1, l, QStringLiteral("LT")));
        QCOMPARE(a.toFileBytes(), before);
        QVERIFY(!FctCalculLongImpressA(a, 1, l).has_value());

        LayoutModel b = cardB(15, 20, 5, 3, 6);
        b.setNumber(1, Field(field), value);
        QVERIFY(!ControleCalculMajArrImpressB(b, 1, l, QStringLiteral("LT")));
        // Entry B must not compute a card width when a look value is invalid, so CarteLongB keeps
        // its default of 0.
        QCOMPARE(b.number(1, CarteLongB), 0);
        QVERIFY(!FctCalculLongImpressB(b, 1, l, QStringLiteral("LT")).has_value());
    }

    void cardValuesOutsideTheirLimits()
    {
        const ElementLimits l = a4Portrait(QStringLiteral("LT"));
        LayoutModel narrow = cardA(119, 67); // lotto cards are at least 120 wide
        QVERIFY(!ControleCalculMajArrImpressA(narrow, 1, l, QStringLiteral("LT")));
        // A refused card also gets no derived cell width.
        QCOMPARE(narrow.number(1, CasesCsCtLong), 0);

        LayoutModel noGap = cardB(15, 20, 5, 0, 6); // a space of 0 is never valid
        QVERIFY(!ControleCalculMajArrImpressB(noGap, 1, l, QStringLiteral("LT")));
        LayoutModel thinEdge = cardB(15, 20, 1, 3, 6); // edges are at least 2
        QVERIFY(!ControleCalculMajArrImpressB(thinEdge, 1, l, QStringLiteral("LT")));
    }

    void picture()
    {
        const ElementLimits l = a4Portrait(QStringLiteral("LT"));
        LayoutModel m;
        m.setNumber(1, ImageLeftDmr, 10);
        m.setNumber(1, ImageTopDmr, 10);
        m.setNumber(1, ImageLong, 50);
        // A picture needs both a width and a height; with only the width it is refused, and the
        // slot is marked neither card nor picture.
        QVERIFY(!ControleCalculMajArrImageCarte(m, 1, l));
        QVERIFY(m.text(1, CarteOuImageCI).isEmpty());
        m.setNumber(1, ImageLarg, 40);
        QVERIFY(ControleCalculMajArrImageCarte(m, 1, l));
        // Once the picture is accepted, the slot is marked I, where cards are marked C.
        QCOMPARE(m.text(1, CarteOuImageCI), QStringLiteral("I"));
    }
};

VQ_TEST_MAIN(TestElementSizes)
#include "test_element_sizes.moc"
