/*
 * Checks the draw engine's winner detection for lotto and bingo cards, against fixed tables and
 * against the reference rules in draw_fixtures. The fixtures build cards as text lines and
 * FormCreation loads them. Numbers are then fed one at a time through chosenNumber. The engine's
 * winner lists, and the marked lines from ITG and ITGLine, are compared with expected values or
 * with what the reference functions compute from the same drawn set. classifyLotto, cellNumber and
 * RetourLettre are also tested directly.
 */
#include "vq_test.h"

#include "draw/card_scan.h"
#include "draw/draw_engine.h"
#include "draw_fixtures.h"

#include <QRandomGenerator>

#include <algorithm>
#include <set>

using namespace draw;

// Lets LottoRank be a QTest data column and a QCOMPARE operand.
Q_DECLARE_METATYPE(draw::LottoRank)

class TestWinnerDetection : public QObject {
    Q_OBJECT

private slots:
    // Each row gives how many drawn numbers lie in each of a card's three five-number rows, and
    // the rank expected for those counts.
    void lottoRankTable_data()
    {
        QTest::addColumn<int>("row1");
        QTest::addColumn<int>("row2");
        QTest::addColumn<int>("row3");
        QTest::addColumn<LottoRank>("rank");
        // Keeps each table entry on one line and fixes the column order.
        const auto row = [](const char *name, int a, int b, int c, LottoRank r) {
            QTest::newRow(name) << a << b << c << r;
        };
        row("full card", 5, 5, 5, LottoRank::TLG);
        row("5 5 4: one short of the full card only", 5, 5, 4, LottoRank::TLGU);
        row("4 5 5", 4, 5, 5, LottoRank::TLGU);
        row("two lines 1-2", 5, 5, 3, LottoRank::DL);
        row("two lines 2-3", 0, 5, 5, LottoRank::DL);
        row("two lines 1-3", 5, 2, 5, LottoRank::DL);
        row("5 4 2: one short of two lines only", 5, 4, 2, LottoRank::DLU);
        row("4 5 0", 4, 5, 0, LottoRank::DLU);
        // The pair that is one short need not include the first row.
        row("2 4 5 (pair 2-3)", 2, 4, 5, LottoRank::DLU);
        row("5 4 4", 5, 4, 4, LottoRank::DLU);
        row("5 3 3: one line only", 5, 3, 3, LottoRank::SLL);
        row("0 0 5", 0, 0, 5, LottoRank::SLL);
        row("4 4 0: one short of a line only", 4, 4, 0, LottoRank::SLU);
        row("4 4 4", 4, 4, 4, LottoRank::SLU);
        // A single 4 ranks even with a 0 in another row.
        row("0 3 4", 0, 3, 4, LottoRank::SLU);
        // Threes never rank, whatever their spread.
        row("3 3 3", 3, 3, 3, LottoRank::None);
        row("nothing", 0, 0, 0, LottoRank::None);
    }
    void lottoRankTable()
    {
        QFETCH(int, row1);
        QFETCH(int, row2);
        QFETCH(int, row3);
        QFETCH(LottoRank, rank);
        QCOMPARE(classifyLotto(row1, row2, row3), rank);
    }

    void cellsThatAreNotTwoDigitsInRangeAreEmpty()
    {
        // A cell counts only as exactly two digits, from 01 up to the given maximum. "07" gives 7;
        // "007", " 7" and "7" give 0, as does "91" when the maximum is 90.
        QCOMPARE(cellNumber(u"07", 90), 7);
        QCOMPARE(cellNumber(u"90", 90), 90);
        for (const char16_t *cell : {u"00", u"ZZ", u"VV", u"7", u"007", u" 7", u"7a", u"91", u""})
            QCOMPARE(cellNumber(cell, 90), 0);
        // The maximum is a parameter: with 75, "76" is empty.
        QCOMPARE(cellNumber(u"76", 75), 0);
    }

    // Card 01212 holds 12 in its second row: drawing 12 marks the cell, never
    // the "12" inside the card number, and the row counts it.
    void markingReplacesCellsNotText()
    {
        const QString line = fixtures::lottoLine(
            1212, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 88}, {5, 15, 25, 35, 45}}});
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation({line}, QStringLiteral("/games/Soirée.dat"));
        for (int n : {32, 52, 72, 88, 90}) // the row is one short, plus one more number
            QVERIFY(engine.chosenNumber(n, EntrySource::Typed).accepted());
        // Four of the five numbers in row two, and nothing elsewhere, put the card in SLU alone,
        // its number padded to five digits.
        QCOMPARE(engine.SLU(), QStringList{QStringLiteral("01212")});
        QVERIFY(engine.chosenNumber(12, EntrySource::Typed).accepted());

        const QString marked = engine.ITGLine(0);
        QVERIFY(marked.startsWith(QStringLiteral("01212,")));
        // Five VV for the five numbers of row two. A match inside "01212" would break either the
        // count or the prefix check.
        QCOMPARE(marked.count(QStringLiteral("VV")), 5);
        QCOMPARE(marked, fixtures::referenceMark(line, {12, 32, 52, 72, 88}, false));
        QCOMPARE(engine.SLL(), QStringList{QStringLiteral("01212")});
        // ITGS keeps the lines as loaded, while ITGLine gives the marked copy.
        QCOMPARE(engine.ITGS(), QStringList{line}); // the pristine copy is never marked
    }

    void damagedCellsNeverCount()
    {
        // Row 1 holds "7" and "ab" where 01 and 21 would be: they can't be drawn.
        QString line = fixtures::lottoLine(
            3, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 88}, {5, 15, 25, 35, 45}}});
        // The commas make the replacements hit whole cells only, not digits inside other cells or
        // the card number.
        line.replace(QStringLiteral(",01,"), QStringLiteral(",7,"));
        line.replace(QStringLiteral(",21,"), QStringLiteral(",ab,"));
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation({line}, {});
        // 1 and 21 find no cell now, and "7" is not two digits, so only 41, 61 and 81 mark,
        // leaving row one at three.
        for (int n : {1, 7, 21, 41, 61, 81})
            engine.chosenNumber(n, EntrySource::Grid);
        QCOMPARE(engine.ITGLine(0).count(QStringLiteral("VV")), 3);
        // Three marks rank nothing, so both single-row lists stay empty.
        QVERIFY(engine.SLU().isEmpty() && engine.SLL().isEmpty());
    }

    void lottoThreeNumbersMakeNoScan()
    {
        // A card whose first row holds 1, 21, 41: after three numbers all lists
        // are empty (no row can hold four yet).
        DrawEngine engine(GameKind::Lotto);
        // Fixed seeds make the cards, and the order below, the same on every run.
        engine.FormCreation(fixtures::randomLottoCards(50, 7), {});
        for (int n = 1; n <= 3; ++n)
            engine.chosenNumber(n, EntrySource::Typed);
        // Every WinnerList index from 0 to 5 is checked for an empty list.
        for (int l = 0; l < 6; ++l)
            QCOMPARE(engine.count(WinnerList(l)), 0);
        QCOMPARE(engine.TCalcLUU(), 0);
    }

    // The fast core against the rules applied to the text of the lines, over
    // whole draws of random cards: same lists, same order, same marks.
    void fastCoreMatchesTheTextRules()
    {
        const QStringList cards = fixtures::randomLottoCards(400, 11);
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(cards, {});
        QRandomGenerator random(5);
        std::set<int> drawn;
        // Repeated numbers are skipped before chosenNumber sees them, so each accepted call adds a
        // new number until allDrawn holds.
        while (!engine.allDrawn()) {
            const int n = random.bounded(1, 91);
            if (drawn.count(n))
                continue;
            drawn.insert(n);
            QVERIFY(engine.chosenNumber(n, EntrySource::Grid).accepted());
            QStringList marked;
            for (const QString &line : cards)
                marked << fixtures::referenceMark(line, drawn, false);
            // Marks are compared from the first number on; the lists only once more than three are
            // drawn, matching lottoThreeNumbersMakeNoScan.
            QCOMPARE(engine.ITG(), marked);
            if (drawn.size() <= 3)
                continue;
            const auto ref = fixtures::referenceLotto(marked);
            QCOMPARE(engine.TLG(), ref.TLG);
            QCOMPARE(engine.TLGU(), ref.TLGU);
            QCOMPARE(engine.DL(), ref.DL);
            QCOMPARE(engine.DLU(), ref.DLU);
            QCOMPARE(engine.SLL(), ref.SLL);
            QCOMPARE(engine.SLU(), ref.SLU);
            QCOMPARE(engine.TCalcLUU(), ref.SLU.size());
        }
        // After the whole draw, TCalcGG is expected to equal the card count.
        QCOMPARE(engine.TCalcGG(), 400);
    }

    void bingoCentreNeverNeedsANumber()
    {
        DrawEngine engine(GameKind::Bingo);
        engine.FormCreation({fixtures::bingoLine(9)}, {}, {}, {}, {}, {});
        QList<int> numbers;
        // Gathers the card's 24 numbers, column by column, skipping column 2, row 2.
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                if (!(c == 2 && r == 2))
                    numbers << fixtures::bingoNumber(c, r);
        // Every cell but one: one short; the last one: full.
        for (int i = 0; i < 23; ++i)
            engine.chosenNumber(numbers[i], EntrySource::Typed);
        QCOMPARE(engine.TLGU(), QStringList{QStringLiteral("00009")});
        QVERIFY(engine.TLG().isEmpty());
        engine.chosenNumber(numbers[23], EntrySource::Typed);
        QCOMPARE(engine.TLG(), QStringList{QStringLiteral("00009")});
        QVERIFY(engine.TLGU().isEmpty());
        // The centre holds ZZ rather than a number, so the 24 VV marks are all the drawn cells.
        QVERIFY(engine.ITGLine(0).contains(QStringLiteral(",ZZ,")));
        QCOMPARE(engine.ITGLine(0).count(QStringLiteral("VV")), 24);
    }

    void bingoPatterns_data()
    {
        QTest::addColumn<QString>("maskA");
        QTest::addColumn<bool>("inPlay");
        QTest::addColumn<QList<int>>("drawn");
        QTest::addColumn<bool>("won");

        const QList<int> topRow = {fixtures::bingoNumber(0, 0), fixtures::bingoNumber(1, 0),
                                   fixtures::bingoNumber(2, 0), fixtures::bingoNumber(3, 0),
                                   fixtures::bingoNumber(4, 0)};
        const QString top = fixtures::mask({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
        QTest::newRow("top row complete") << top << true << topRow << true;
        QTest::newRow("top row one short") << top << true << topRow.mid(0, 4) << false;
        // The centre counts as covered: the middle row is won by its four numbers.
        const QString middle = fixtures::mask({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}});
        QTest::newRow("pattern through the centre")
            << middle << true
            << QList<int>{fixtures::bingoNumber(0, 2), fixtures::bingoNumber(1, 2),
                          fixtures::bingoNumber(3, 2), fixtures::bingoNumber(4, 2)}
            << true;
        // Faults mended: neither the centre alone nor a damaged mask is in play.
        QTest::newRow("centre alone")
            << fixtures::mask({{2, 2}}) << false << QList<int>{1} << false;
        QTest::newRow("no cell") << fixtures::mask({}) << false << QList<int>{1} << false;
        QTest::newRow("24 letters") << top.left(top.size() - 2) << false << topRow << false;
        // Replacing the first character with X makes the mask unusable though its length is
        // unchanged.
        QTest::newRow("bad letter") << QString(top).replace(0, 1, u'X') << false << topRow << false;
        QTest::newRow("empty mask") << QString() << false << topRow << false;
    }
    void bingoPatterns()
    {
        QFETCH(QString, maskA);
        QFETCH(bool, inPlay);
        QFETCH(QList<int>, drawn);
        QFETCH(bool, won);
        DrawEngine engine(GameKind::Bingo);
        engine.FormCreation({fixtures::bingoLine(1), fixtures::bingoLine(2, 5)}, {},
                            QStringLiteral("Ligne"), maskA, {}, {});
        QCOMPARE(engine.patternInPlay(0), inPlay);
        QVERIFY(!engine.patternInPlay(1));
        // Every drawn number must be accepted, including the lone 1 used where the mask is out of
        // play.
        for (int n : drawn)
            QVERIFY(engine.chosenNumber(n, EntrySource::Typed).accepted());
        // Only card 00001 can win, and only when its mask is in play and all its cells are drawn.
        QCOMPARE(engine.TLPA(), won ? QStringList{QStringLiteral("00001")} : QStringList{});
        QCOMPARE(engine.TCalcPA(), won ? 1 : 0);
        QVERIFY(engine.TLPB().isEmpty());
    }

    void bingoPatternOverAnEmptyCellIsNeverWon()
    {
        QString line = fixtures::bingoLine(4);
        // Card 4's cell holding 01 becomes 00, which cellNumber treats as empty.
        line.replace(QStringLiteral(",01,"), QStringLiteral(",00,"));
        DrawEngine engine(GameKind::Bingo);
        const QString corners = fixtures::mask({{0, 0}, {4, 0}, {0, 4}, {4, 4}});
        engine.FormCreation({line, fixtures::bingoLine(5)}, {}, QStringLiteral("Coins"), corners,
                            QStringLiteral("Coins"), corners);
        // Drawing all 75 numbers covers every valid cell, so only an empty cell can keep a card
        // from winning.
        for (int n = 1; n <= 75; ++n)
            engine.chosenNumber(n, EntrySource::Typed);
        QCOMPARE(engine.TLPA(), QStringList{QStringLiteral("00005")});
        QCOMPARE(engine.TLPB(), QStringList{QStringLiteral("00005")});
        // Card 4 misses the full card as well, through the same empty cell.
        QCOMPARE(engine.TLG(), QStringList{QStringLiteral("00005")});
        QCOMPARE(engine.TLGU(), QStringList{QStringLiteral("00004")}); // 23 cells can be drawn
    }

    void retourLettre()
    {
        // Letters change every 15 numbers, from B at 1 to O at 75; 0 and 76 lie outside and give
        // an empty string.
        const QList<QPair<int, QString>> cases = {{0, ""},   {1, "B"},  {15, "B"}, {16, "I"},
                                                  {30, "I"}, {31, "N"}, {45, "N"}, {46, "G"},
                                                  {60, "G"}, {61, "O"}, {75, "O"}, {76, ""}};
        for (const auto &[n, letter] : cases)
            QCOMPARE(RetourLettre(n), letter);
    }
};

VQ_TEST_MAIN(TestWinnerDetection)
#include "test_winner_detection.moc"
