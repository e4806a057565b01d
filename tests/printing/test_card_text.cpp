/*
 * Checks the card text helpers: how a caller's text replaces a stored one, the coupon shift,
 * reading cells by row and column, the stored-colour conversion, and drawing one cell's box. The
 * cell checks split a sample card line into values whose first entry is the card id and address
 * the rest column by column. The drawing check reads back the operations the page document records
 * for each drawing call, with their pen and brush.
 */
#include "vq_test.h"

#include "printing/card_print_line.h"
#include "printing/card_text.h"
#include "printing/page_document.h"

class TestCardText : public QObject {
    Q_OBJECT

private slots:
    void callerTextWinsWhenNotEmpty_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("override");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty override") << "  Loto du club  "
                                        << ""
                                        << "Loto du club";
        QTest::newRow("blanks only") << "Loto du club"
                                     << "   "
                                     << "";
        QTest::newRow("override") << "Loto du club"
                                  << " Salle des fêtes "
                                  << "Salle des fêtes";
    }
    void callerTextWinsWhenNotEmpty()
    {
        QFETCH(QString, origin);
        QFETCH(QString, override);
        QFETCH(QString, expected);
        // All five text functions follow one rule. A caller text with non-blank content wins after
        // trimming, an empty one keeps the trimmed stored text, and a blank-only one yields empty
        // text.
        for (auto *f : {&LctCpnYN, &LctTxtCartHt, &LctTxtCartBas, &LctTxtCpnHt, &LctTxtCpnBas})
            QCOMPARE(f(origin, override), expected);
    }

    void couponShift()
    {
        // A set flag moves the position 50 further and a zero flag leaves it alone, so 120 becomes
        // 170 or stays 120.
        QCOMPARE(DecalCpn(120, 1), 170);
        QCOMPARE(DecalCpn(120, 0), 120);
    }

    void cellsAreAddressedColumnByColumn()
    {
        const auto lotto =
            cardtext::cardValues(cardprint::sampleLine(GameKind::Lotto), GameKind::Lotto);
        // A lotto card yields 28 values: the id first, then 27 cells in three rows by nine
        // columns.
        QCOMPARE(lotto.size(), 28);
        QCOMPARE(lotto.first(), QStringLiteral("EX000"));
        // Column 2 holds 00, 00, 10 from top to bottom; row 3 of column 9 is
        // the last cell.
        QCOMPARE(cardtext::cellValue(lotto, GameKind::Lotto, 1, 1), QStringLiteral("03"));
        QCOMPARE(cardtext::cellValue(lotto, GameKind::Lotto, 3, 2), QStringLiteral("10"));
        QCOMPARE(cardtext::cellValue(lotto, GameKind::Lotto, 1, 3), QStringLiteral("25"));
        QCOMPARE(cardtext::cellValue(lotto, GameKind::Lotto, 3, 9), QStringLiteral("00"));
        QCOMPARE(cardtext::cellValue(lotto, GameKind::Lotto, 1, 9), QStringLiteral("84"));

        // A full print line: only the card line at its head is split.
        const QString line =
            cardprint::sampleLine(GameKind::Bingo).leftJustified(80) + "EC" + QString(70, u'x');
        const auto bingo = cardtext::cardValues(line, GameKind::Bingo);
        // A bingo card yields 26 values: the id and 25 cells in five rows by five. Row 3, column 3
        // is the centre and holds the free-cell mark ZZ.
        QCOMPARE(bingo.size(), 26);
        QCOMPARE(cardtext::cellValue(bingo, GameKind::Bingo, 3, 3), QStringLiteral("ZZ"));
        QCOMPARE(cardtext::cellValue(bingo, GameKind::Bingo, 5, 5), QStringLiteral("75"));
        QVERIFY(cardtext::isFreeCell(cardtext::cellValue(bingo, GameKind::Bingo, 3, 3)));
        // A short line has no value for the missing cells.
        QVERIFY(cardtext::cellValue({QStringLiteral("00001"), QStringLiteral("05")},
                                    GameKind::Lotto, 3, 9)
                    .isEmpty());
    }

    void storedColoursHaveRedInTheLowByte()
    {
        // The low byte is red. 52479 has low byte 255 and next byte 204, giving red 255, green
        // 204, blue 0. 16711680 has only its third byte set, which gives pure blue.
        QCOMPARE(cardtext::colorFromNumber(52479), qRgb(255, 204, 0));
        QCOMPARE(cardtext::colorFromNumber(16711680), qRgb(0, 0, 255));
        QCOMPARE(cardtext::colorFromNumber(0), qRgb(0, 0, 0));
    }

    void anEmptyCellIsFilledAndFramedAgain()
    {
        PageDocument doc;
        doc.BeginDoc();
        PageCanvas &c = doc.Canvas();
        // The brush is set to white first so the test can later check that drawing a box does not
        // change it.
        c.brush.color = qRgb(255, 255, 255);
        QVERIFY(
            cardtext::drawCellBox(c, 0, 0, 100, 100, QStringLiteral("12"), qRgb(1, 2, 3), true));
        QCOMPARE(doc.page(0).ops.size(), size_t(1));
        QVERIFY(
            !cardtext::drawCellBox(c, 0, 0, 100, 100, QStringLiteral("00"), qRgb(1, 2, 3), false));
        const auto &ops = doc.page(0).ops;
        QCOMPARE(ops.size(), size_t(4));
        QVERIFY(ops[1].brush.clear);                 // framed only
        QCOMPARE(ops[2].brush.color, qRgb(1, 2, 3)); // then filled
        QCOMPARE(ops[2].pen.style, Qt::NoPen);
        QVERIFY(ops[3].brush.clear);                  // and framed again
        QCOMPARE(c.brush.color, qRgb(255, 255, 255)); // the brush is left alone
        doc.EndDoc();
    }
};

VQ_TEST_MAIN(TestCardText)
#include "test_card_text.moc"
