/*
 * Tests for the draw engine and its redraw limiter, covering typed-number parsing, refused
 * entries, random draws, the limiter's take-back policy, cancelling a number and reset. `Script`
 * stands in for the random source so a test can fix the numbers a random draw sees, and the
 * fixtures build card lines and the expected marks. Each test builds its own engine and loads
 * cards with `FormCreation` before drawing. `rangeAndMessagesFollowTheGame` changes the shared
 * language value and sets it back to "Frc" before it returns.
 */
#include "vq_test.h"

#include "draw/draw_engine.h"
#include "draw/redraw_limiter.h"
#include "draw_fixtures.h"
#include "shell/shared_values.h"

#include <set>

using namespace draw;
using Status = EntryOutcome::Status;

namespace {

// A random source that gives the scripted numbers in turn.
struct Script {
    // Handed out front to back, one per request; the test must script at least as many numbers as
    // the engine will ask for, because `at()` is given no bound check here.
    QList<int> numbers;
    // Index of the next scripted number; it only grows, so a number refused by the engine is still
    // used up.
    int taken = 0;
    NumberSource source()
    {
        // The lambda captures `this`, so the Script must outlive any engine holding the source;
        // every test declares it before the engine.
        return [this](int lowest, int highest) {
            // The engine must always ask from 1 upward; the upper bound is ignored, so scripted
            // numbers are returned whatever range the game has.
            Q_ASSERT(lowest == 1);
            Q_UNUSED(highest);
            return numbers.at(taken++);
        };
    }
};

// Row 1 of the line-limiter cards; the fifth number completes the line.
QString lineCard(int card, int a, int b, int c, int d, int last)
{
    // Rows 2 and 3 never complete, so only row 1 can make a line; row 2 starts at 12 + card % 8,
    // e.g. 13 for card 1 and 16 for card 4, so cards that share row 1 still differ.
    return fixtures::lottoLine(
        card, {{{a, b, c, d, last}, {12 + card % 8, 32, 52, 72, 88}, {5, 15, 25, 35, 45}}});
}

// Eight cards in pairs: the 14 numbers of `kBase` plus one of 84, 85, 86, 87.
const QList<int> kBase = {1, 21, 41, 61, 81, 12, 32, 52, 72, 88, 5, 15, 25, 35};
// Cards 1–2 end in 84, 3–4 in 85, 5–6 in 86 and 7–8 in 87, so each of those numbers completes
// exactly two cards at once.
QStringList fullCardPairs()
{
    QStringList lines;
    int card = 1;
    for (int last : {84, 85, 86, 87})
        for (int twice = 0; twice < 2; ++twice)
            lines << fixtures::lottoLine(
                card++, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 88}, {5, 15, 25, 35, last}}});
    return lines;
}

} // namespace

// Registers the status enum with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(draw::EntryOutcome::Status)

class TestDrawEngine : public QObject {
    Q_OBJECT

private slots:
    // Leading spaces, zeros and a plus sign are tolerated and 90 is the top of the lotto range;
    // anything else gives 0, including decimals, hex, inner spaces and a value too big for an int.
    void typedNumberRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        for (const char *text : {"7", "07", "007", "+7", "  7 ", " +007"})
            QTest::newRow(text) << QString::fromLatin1(text) << 7;
        QTest::newRow("90") << "90" << 90;
        for (const char *text :
             {"7.0", "7,5", "1e1", "0", "91", "-7", "", "  ", "+", "7 7", "0x7", "99999999999"})
            QTest::newRow(text) << QString::fromLatin1(text) << 0;
    }
    void typedNumberRule()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        // A return of 0 means refused; 90 is the game's highest number.
        QCOMPARE(typedNumberValue(typed, 90), value);

        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(fixtures::randomLottoCards(5, 1), {});
        const EntryOutcome out = engine.typedNumber(typed);
        // Every refused text, the empty one included, reports OutOfRange.
        QCOMPARE(out.status, value ? Status::Accepted : Status::OutOfRange);
        // The accepted number is stored in its text form, e.g. 7 as "07".
        QCOMPARE(engine.sl(), value ? QStringList{numberText(value)} : QStringList{});
        QVERIFY(!out.startsClock); // only a random first number starts the clock
    }

    void rangeAndMessagesFollowTheGame()
    {
        // The bound is the second argument, so 75 passes and 76 fails under a 75-number game.
        QCOMPARE(typedNumberValue(QStringLiteral("75"), 75), 75);
        QCOMPARE(typedNumberValue(QStringLiteral("76"), 75), 0);
        QCOMPARE(typedNumberRangeMessage(90),
                 QStringLiteral("La valeur doit être comprise entre 1 et 90."));
        // The message language follows the shared `Langue` value, which is why it is put back to
        // "Frc" afterwards for the other tests.
        sharedValues().Langue = QStringLiteral("Eng");
        QCOMPARE(typedNumberRangeMessage(75),
                 QStringLiteral("The value must be between 1 and 75."));
        sharedValues().Langue = QStringLiteral("Frc");
    }

    void refusedEntriesChangeNothing()
    {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(fixtures::randomLottoCards(20, 2), {});
        QVERIFY(engine.typedNumber(QStringLiteral("7")).accepted());
        // Snapshot of every card's marks, compared at the end to prove the refusals left the cards
        // untouched.
        const QStringList before = engine.ITG();

        // "07" parses to 7, which is already out, so the duplicate is caught whether typed or
        // chosen on the grid.
        QCOMPARE(engine.typedNumber(QStringLiteral("07")).status, Status::AlreadyDrawn);
        QCOMPARE(engine.chosenNumber(7, EntrySource::Grid).status, Status::AlreadyDrawn);

        // With this set to "OK", grid and panel entries are both refused.
        engine.DdeBlocStrGrd = QStringLiteral("OK");
        QCOMPARE(engine.chosenNumber(8, EntrySource::Grid).status, Status::GridBlocked);
        QCOMPARE(engine.chosenNumber(8, EntrySource::Panel).status, Status::GridBlocked);
        engine.DdeBlocStrGrd = QStringLiteral("NO");

        // With "OK" here, typed and grid entries are refused while automatic draws run.
        engine.TAA = QStringLiteral("OK");
        QCOMPARE(engine.typedNumber(QStringLiteral("8")).status, Status::AutomaticDrawsRunning);
        QCOMPARE(engine.chosenNumber(8, EntrySource::Grid).status, Status::AutomaticDrawsRunning);
        // Out of range is said first, as the typed text is checked first.
        QCOMPARE(engine.typedNumber(QStringLiteral("91")).status, Status::OutOfRange);

        // After all the refusals only the first 7 is drawn, in both the sorted and the draw-order
        // list.
        QCOMPARE(engine.sl(), QStringList{QStringLiteral("07")});
        QCOMPARE(engine.slNTR(), QStringList{QStringLiteral("07")});
        QCOMPARE(engine.ITG(), before);
        // Clearing the value, rather than setting "NO", is enough to let entries through again.
        engine.TAA.clear();
        QVERIFY(engine.chosenNumber(8, EntrySource::Panel).accepted());
    }

    void randomDrawUntilEveryNumberIsOut()
    {
        Script script;
        // Trace: 5 is accepted; the next 5 is skipped and 9 accepted; 5 and 9 are skipped and 1
        // accepted, so six numbers give three draws.
        script.numbers = {5, 5, 9, 5, 9, 1};
        DrawEngine engine(GameKind::Bingo, script.source());
        engine.FormCreation({fixtures::bingoLine(1)}, QStringLiteral("/data/Cartes/Bingo.dat"), {},
                            {}, {}, {});
        EntryOutcome first = engine.randomDraw();
        QCOMPARE(first.number, 5);
        // Only the first random draw starts the clock; later ones do not.
        QVERIFY(first.startsClock);
        EntryOutcome second = engine.randomDraw(); // 5 again is skipped
        QCOMPARE(second.number, 9);
        QVERIFY(!second.startsClock);
        QCOMPARE(engine.randomDraw().number, 1);
        // `slNTR` keeps draw order, while `sl` is sorted.
        QCOMPARE(engine.slNTR(), (QStringList{"05", "09", "01"}));
        QCOMPARE(engine.sl(), (QStringList{"01", "05", "09"}));
        QCOMPARE(engine.resultrdm(), 1);

        // The default generator then runs the draw to its end.
        engine.setNumberSource({});
        while (!engine.allDrawn())
            QVERIFY(engine.randomDraw().accepted());
        QCOMPARE(engine.drawnCount(), 75);
        const QStringList order = engine.slNTR();
        // 75 distinct texts prove the generator never returns a drawn number twice.
        QCOMPARE(QSet<QString>(order.begin(), order.end()).size(), 75);
        const EntryOutcome none = engine.randomDraw();
        QCOMPARE(none.status, Status::AllDrawn);
        // A draw with nothing left reports AllDrawn and changes nothing.
        QCOMPARE(engine.slNTR(), order);
        QCOMPARE(engine.TLG(), QStringList{QStringLiteral("00001")});
    }

    // The limiter as a table over its inputs (lotto unless said).
    void limiterPolicy_data()
    {
        // Columns: the winner counts before the draw and now, each given as full cards, two lines
        // and one line; `increm` as the redraw counter; `blocked` for an operator's entry; and
        // whether the number is taken back.
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<QList<int>>("baseline"); // BAVal = AVal: full, two lines, one line
        QTest::addColumn<QList<int>>("now");
        QTest::addColumn<int>("increm");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("takesBack");
        using L = QList<int>;
        // Two new one-line winners are taken back from a baseline of 1 or 3 but not from 4, and a
        // single new one (1 -> 2) passes.
        QTest::newRow("one line 1 -> 3") << false << L{0, 0, 1} << L{0, 0, 3} << 1 << false << true;
        QTest::newRow("one line 4 -> 6")
            << false << L{0, 0, 4} << L{0, 0, 6} << 1 << false << false;
        QTest::newRow("one line 3 -> 5") << false << L{0, 0, 3} << L{0, 0, 5} << 1 << false << true;
        QTest::newRow("one line 1 -> 2")
            << false << L{0, 0, 1} << L{0, 0, 2} << 1 << false << false;
        QTest::newRow("two lines 0 -> 2")
            << false << L{0, 0, 9} << L{0, 2, 7} << 1 << false << true;
        // Two new full cards are taken back from a baseline of 2 but not from 3.
        QTest::newRow("full 2 -> 4") << false << L{2, 5, 5} << L{4, 5, 5} << 1 << false << true;
        QTest::newRow("full 3 -> 5") << false << L{3, 5, 5} << L{5, 5, 5} << 1 << false << false;
        // With `increm` at 3 the number can still be taken back; at 4 it always stands.
        QTest::newRow("third redraw") << false << L{0, 0, 0} << L{0, 0, 2} << 3 << false << true;
        QTest::newRow("fourth number") << false << L{0, 0, 0} << L{0, 0, 2} << 4 << false << false;
        // An operator's number stands even with two new winners in every column.
        QTest::newRow("operator's number")
            << false << L{0, 0, 0} << L{2, 2, 2} << 1 << true << false;
        QTest::newRow("bingo full 0 -> 2")
            << true << L{0, 0, 0} << L{2, 0, 0} << 1 << false << true;
        QTest::newRow("bingo ignores lines")
            << true << L{0, 0, 0} << L{0, 2, 2} << 1 << false << false;
    }
    void limiterPolicy()
    {
        QFETCH(bool, bingo);
        QFETCH(QList<int>, baseline);
        QFETCH(QList<int>, now);
        QFETCH(int, increm);
        QFETCH(bool, blocked);
        QFETCH(bool, takesBack);
        // The same baseline is given twice, as both the before and the current reference counts.
        const WinnerCounts base{baseline[0], baseline[1], baseline[2]};
        QCOMPARE(RedrawLimiter::takesBack(bingo ? GameKind::Bingo : GameKind::Lotto, base, base,
                                          {now[0], now[1], now[2]}, increm, blocked),
                 takesBack);
    }

    // SLL holds one card; the random 81 would bring it to three: it is taken
    // back and the next random number is accepted. With four cards in SLL
    // the same 81 is accepted.
    void limiterTakesBackTwoNewLines()
    {
        for (const bool fourBefore : {false, true}) {
            QStringList lines = {lineCard(1, 1, 21, 41, 61, 81), lineCard(2, 2, 22, 42, 62, 81),
                                 lineCard(3, 3, 23, 43, 63, 83)};
            // These complete only card 3's row 1, so one line is won; cards 1 and 2 still lack 81.
            QList<int> before = {1, 21, 41, 61, 2, 22, 42, 62, 3, 23, 43, 63, 83};
            if (fourBefore) {
                // Cards 5 and 6 repeat card 4's row 1, so 84 gives three more lines, four in all.
                lines << lineCard(4, 4, 24, 44, 64, 84) << lineCard(5, 4, 24, 44, 64, 84)
                      << lineCard(6, 4, 24, 44, 64, 84);
                before << 4 << 24 << 44 << 64 << 84;
            }
            Script script;
            // 81 completes cards 1 and 2 at once: from 1 that is 1 -> 3 and is taken back, so 50
            // is drawn next; from 4 it is 4 -> 6 and stands.
            script.numbers = {81, 50};
            DrawEngine engine(GameKind::Lotto, script.source());
            engine.FormCreation(lines, {});
            for (int n : before)
                QVERIFY(engine.chosenNumber(n, EntrySource::Typed).accepted());
            QCOMPARE(engine.TCalcLU(), fourBefore ? 4 : 1);
            // The baseline follows the line count after operator entries.
            QCOMPARE(engine.BAValL(), engine.TCalcLU());

            const EntryOutcome out = engine.randomDraw();
            QVERIFY(out.accepted());
            if (fourBefore) {
                QCOMPARE(out.number, 81);
                QVERIFY(out.takenBack.isEmpty());
                QCOMPARE(engine.TCalcLU(), 6);
            } else {
                QCOMPARE(out.number, 50);
                QCOMPARE(out.takenBack, QList<int>{81});
                QVERIFY(!engine.isDrawn(81));
                QVERIFY(!engine.slNTR().contains(QStringLiteral("81")));
                std::set<int> drawn(before.begin(), before.end());
                drawn.insert(50);
                // The marks equal a draw of `before` plus 50, with 81 left unmarked.
                QCOMPARE(engine.ITGLine(0), fixtures::referenceMark(lines[0], drawn, false));
                QCOMPARE(engine.TCalcLU(), 1);
            }
            QCOMPARE(engine.BAValL(), engine.TCalcLU());
            // The redraw counter is back to 1 once a number is accepted.
            QCOMPARE(engine.increm(), 1);
        }
    }

    // Four random numbers in a row each making two new full cards: the
    // first three are taken back, the fourth accepted.
    void limiterGivesUpAfterThreeRedraws()
    {
        Script script;
        // Each number makes two new full cards against the baseline; 84, 85 and 86 are taken back
        // as `increm` counts 1 to 3, and 87 stands.
        script.numbers = {84, 85, 86, 87};
        DrawEngine engine(GameKind::Lotto, script.source());
        engine.FormCreation(fullCardPairs(), {});
        for (int n : kBase)
            engine.chosenNumber(n, EntrySource::Typed);
        // Each of the eight cards now lacks one number.
        QCOMPARE(engine.TCalcGGU(), 8);

        const EntryOutcome out = engine.randomDraw();
        QCOMPARE(out.takenBack, (QList<int>{84, 85, 86}));
        QCOMPARE(out.number, 87);
        // Only cards 7 and 8, completed by 87, are full; the three refused numbers left no marks.
        QCOMPARE(engine.TLG(), (QStringList{"00007", "00008"}));
        QCOMPARE(engine.BAValG(), 2);
        QCOMPARE(engine.increm(), 1);
        QCOMPARE(engine.slNTR().last(), QStringLiteral("87"));
        // 14 entries plus the one accepted random number.
        QCOMPARE(engine.drawnCount(), 15);
    }

    void operatorNumbersAreNeverTakenBack()
    {
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(fullCardPairs(), {});
        for (int n : kBase)
            engine.chosenNumber(n, EntrySource::Typed);
        // Typed and grid entries are both accepted although each makes two new full cards: 84 then
        // 85 give four full cards.
        QCOMPARE(engine.typedNumber(QStringLiteral("84")).number, 84);
        QCOMPARE(engine.chosenNumber(85, EntrySource::Grid).number, 85);
        QCOMPARE(engine.TCalcGG(), 4);
    }

    void bingoLimiterWatchesFullCardsOnly()
    {
        // Two identical cards: the number completing both is taken back once.
        Script script;
        // The loops mark every cell of both identical cards but the centre and (4, 4), so `last`
        // completes both at once: 23 grid entries.
        const int last = fixtures::bingoNumber(4, 4);
        // 3 + 60 + 10 = 73, which must complete neither card, as the final full count of 0 shows.
        script.numbers = {last, 3 + 60 + 10};
        DrawEngine engine(GameKind::Bingo, script.source());
        engine.FormCreation({fixtures::bingoLine(1), fixtures::bingoLine(2)}, {}, {}, {}, {}, {});
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r)
                if (!(c == 2 && r == 2) && !(c == 4 && r == 4))
                    engine.chosenNumber(fixtures::bingoNumber(c, r), EntrySource::Grid);
        const EntryOutcome out = engine.randomDraw();
        // Both cards are completed by one number, yet it is taken back only once.
        QCOMPARE(out.takenBack, QList<int>{last});
        QCOMPARE(out.number, 73);
        // 23 grid entries plus the accepted 73.
        QCOMPARE(engine.slNTR().size(), 24);
        QVERIFY(!engine.slNTR().contains(numberText(last)));
        QCOMPARE(engine.TCalcGG(), 0);
    }

    void cancelRebuildsFromTheOtherNumbers()
    {
        const QStringList cards = fixtures::randomLottoCards(300, 4);
        DrawEngine engine(GameKind::Lotto);
        engine.FormCreation(cards, {});
        // Cancelling with nothing drawn gives NoNumber, with one drawn gives OnlyOneNumber, and
        // for a number not drawn gives NotDrawn.
        QCOMPARE(engine.cancelNumber(5), DrawEngine::CancelStatus::NoNumber);
        engine.chosenNumber(40, EntrySource::Typed);
        QCOMPARE(engine.cancelNumber(40), DrawEngine::CancelStatus::OnlyOneNumber);

        const QList<int> order = {40, 7, 88, 13, 61, 2, 77, 35, 50, 19, 90, 24, 66, 8, 45};
        for (int n : order.mid(1))
            engine.chosenNumber(n, EntrySource::Typed);
        QCOMPARE(engine.cancelNumber(3), DrawEngine::CancelStatus::NotDrawn);

        // The reference: a fresh draw of the same numbers but 61, in their order.
        DrawEngine reference(GameKind::Lotto);
        reference.FormCreation(cards, {});
        QList<int> rest = order;
        rest.removeOne(61);
        for (int n : rest)
            reference.chosenNumber(n, EntrySource::Typed);

        // The engine must rebuild marks, sorted and ordered lists and winner lists to match a
        // fresh draw without 61.
        QCOMPARE(engine.cancelNumber(61), DrawEngine::CancelStatus::Done);
        QCOMPARE(engine.ITG(), reference.ITG());
        QCOMPARE(engine.sl(), reference.sl());
        // The others keep their draw order: the last drawn stays the last.
        QCOMPARE(engine.slNTR(), reference.slNTR());
        QCOMPARE(engine.drawOrder(), rest);
        // Since 61 was not last, the last drawn number is still 45.
        QCOMPARE(engine.resultrdm(), 45);
        for (int l = 0; l < 6; ++l)
            QCOMPARE(engine.list(WinnerList(l)), reference.list(WinnerList(l)));
        QCOMPARE(engine.BAValL(), reference.BAValL());
    }

    void cancellingTheOnlyLineEmptiesTheLists()
    {
        DrawEngine engine(GameKind::Lotto);
        // A single card whose row 1 is won by 81.
        engine.FormCreation({lineCard(1, 1, 21, 41, 61, 81)}, {});
        for (int n : {1, 21, 41, 61, 81})
            engine.chosenNumber(n, EntrySource::Typed);
        QCOMPARE(engine.TCalcLU(), 1);
        engine.cancelNumber(81);
        QCOMPARE(engine.TCalcLU(), 0);
        // The card's entry in `SLU` is kept after its line is undone.
        QCOMPARE(engine.SLU(), QStringList{QStringLiteral("00001")});
        // Replayed numbers are the operator's: the limiter stays out and the
        // next random number goes through it again.
        QCOMPARE(engine.increm(), 1);
    }

    void resetStartsANewDrawWithTheSameCards()
    {
        // 50 bingo cards with a pattern over the five cells whose second coordinate is 0.
        const QStringList cards = fixtures::randomBingoCards(50, 3);
        DrawEngine engine(GameKind::Bingo);
        engine.FormCreation(cards, QStringLiteral("/x/Cartes/Soir.dat"), QStringLiteral("Ligne"),
                            fixtures::mask({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}), {}, {});
        // Every number drawn: every card is full, whatever order chance gives
        // (60 numbers left a chance that no card had its pattern).
        while (!engine.allDrawn())
            engine.randomDraw();
        QCOMPARE(engine.TCalcGG(), 50);
        engine.TAA = QStringLiteral("OK");
        // Reset clears the draw, winner lists, baseline and the automatic flag, but keeps the
        // cards, the file name and the pattern.
        engine.reset();
        QCOMPARE(engine.ITG(), cards);
        QVERIFY(engine.sl().isEmpty() && engine.slNTR().isEmpty());
        for (int l = 0; l < kWinnerListCount; ++l)
            QCOMPARE(engine.count(WinnerList(l)), 0);
        QCOMPARE(engine.BAValG(), 0);
        QVERIFY(engine.TAA.isEmpty());
        QCOMPARE(engine.ITGB().size(), 50);
        // Only the file name is kept, without its directory.
        QCOMPARE(engine.SecoursNf(), QStringLiteral("Soir.dat"));
        QVERIFY(engine.patternInPlay(0));
        // The first random draw after reset starts the clock again.
        QVERIFY(engine.randomDraw().startsClock);
    }

    // A whole bingo draw through random numbers: the lists always describe
    // the marks of the working lines.
    void wholeBingoDrawKeepsTheInvariant()
    {
        const QStringList cards = fixtures::randomBingoCards(200, 8);
        DrawEngine engine(GameKind::Bingo);
        // The five cells where both coordinates match, the pattern checked through `TLPA` below.
        const QString diagonal = fixtures::mask({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
        engine.FormCreation(cards, {}, QStringLiteral("Diagonale"), diagonal, {}, {});
        while (!engine.allDrawn()) {
            const EntryOutcome out = engine.randomDraw();
            QVERIFY(out.accepted());
            std::set<int> drawn;
            for (int n : engine.drawnNumbers())
                drawn.insert(n);
            const QStringList itg = engine.ITG();
            QStringList full, almost, diag;
            for (int i = 0; i < itg.size(); ++i) {
                // After every draw each card's marks must equal the reference built from the drawn
                // set.
                QCOMPARE(itg[i], fixtures::referenceMark(cards[i], drawn, true));
                // Item 0 is the card id and items 1 to 25 its cells; the checks treat the centre,
                // item 13, as never marked, so a full card counts 24 "VV" and the diagonal test
                // skips it.
                const QStringList items = itg[i].split(u',');
                const int vv = items.count(QStringLiteral("VV"));
                if (vv == 24)
                    full << items[0];
                if (vv == 23)
                    almost << items[0];
                // Items 1, 7, 19 and 25 are cells (0,0), (1,1), (3,3) and (4,4) of the 5 x 5 grid.
                if (items[1] == "VV" && items[7] == "VV" && items[19] == "VV" && items[25] == "VV")
                    diag << items[0];
            }
            // Cards with all 24 marks, cards one short and cards with the diagonal must match
            // these three lists exactly and in card order.
            QCOMPARE(engine.TLG(), full);
            QCOMPARE(engine.TLGU(), almost);
            QCOMPARE(engine.TLPA(), diag);
        }
    }
};

VQ_TEST_MAIN(TestDrawEngine)
#include "test_draw_engine.moc"
