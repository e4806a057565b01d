/*
 * Tests the reprint path. ReprintGame reads a game file once and then answers card lists, batches
 * by date or name, card lines and print lines from memory. Stored batch modes are normalised, and
 * the card picture's geometry and cell contents are checked for lotto and bingo. reprintPlan is
 * checked for its choice of painter per button, and setBarcodeFields for creating a barcode id
 * only for some buttons. The last test checks that reprinting and issuing leave the same cards
 * without a code on every base model.
 */
#include "vq_test.h"

#include "games/card_record.h"
#include "games/game_header.h"
#include "issuing_fixtures.h"
#include "models/builtin_models.h"
#include "printing/card_print_line.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "printing/reprint.h"
#include "shell/shared_values.h"

using namespace reprint;
using issuefix::card;

namespace {

// Twenty-seven two-digit cells of a lotto card, with "00" for an empty cell.
const QString kCells = QStringLiteral(
    "03,08,00,00,00,10,25,00,00,37,34,33,00,45,44,51,00,53,00,61,00,00,71,78,84,00,00");

QString lotto(int n)
{
    // A card line: five-digit number, a comma, then the cells; lotto(3) is "00003,03,08,...".
    return QStringLiteral("%1,").arg(n, 5, 10, QLatin1Char('0')) + kCells;
}

QString strayThree()
{
    // A second record for card 3 whose first cell reads 11 instead of 03, so it can be told apart
    // from lotto(3).
    return QStringLiteral("00003,11") + kCells.mid(2);
}

// Header, cards 1 to 8 in every state, and a sheet record behind them.
QString smallGame()
{
    const QString d1 = QStringLiteral("01/06/2024 20:00:00");
    const QString d2 = QStringLiteral("02/06/2024 21:00:00");
    // Header record numbered 00000; the game lists it first.
    TCarte header = card(QStringLiteral("00000,00"), QStringLiteral("J"));
    // Each card's fields after the line are state, date and batch name. "martin" and "Albert"
    // differ in case so the name sort can be checked, and the stray copy of card 3 comes last.
    return issuefix::gameOf(
        QStringLiteral("Petit.dat"),
        {header, card(lotto(1), "D"), card(lotto(2), "E", d2), card(lotto(3), "J", d1, "martin"),
         card(lotto(4), "B", d1), card(lotto(5), "E", d1), card(lotto(6), "J", d2, "Albert"),
         card(lotto(7), "J", d2, "martin"), card(lotto(8), "J", d2), card(strayThree(), "J", d1)});
}

// Swallows progress calls so the paint loop in sameCardsWithoutCodeAsIssuing reports nothing.
class QuietProgress : public PaintProgress {
public:
    void start(int) override {}
    void step(const QString &, int) override {}
    void finish() override {}
};

} // namespace

class TestReprint : public QObject {
    Q_OBJECT

private slots:
    void listsComeFromOneReading()
    {
        ReprintGame game;
        QCOMPARE(game.load(smallGame()), ReprintGame::Load::Loaded);
        // "E" and "J" only, record order, the header (state "J") never.
        QCOMPARE(game.cards(),
                 (QStringList{"00002", "00003", "00005", "00006", "00007", "00008", "00003"}));
        QCOMPARE(game.batchesByDate(), (QStringList{"01/06/2024 20:00:00", "02/06/2024 21:00:00"}));
        // Sorted without regard to case, each once; only cards in play.
        QCOMPARE(game.batchesByName(), (QStringList{"Albert", "martin"}));
        QCOMPARE(game.cardsOfBatch(QStringLiteral("martin")), (QStringList{"00003", "00007"}));
        // Card 3 appears once, although its stray copy shares the first date.
        QCOMPARE(game.cardsOfBatch(QStringLiteral("01/06/2024 20:00:00")),
                 (QStringList{"00003", "00005"}));
        QVERIFY(game.cardsOfBatch(QString()).isEmpty());

        // The file goes away: a click still answers from what was read.
        QFile::remove(gameFilePath(QStringLiteral("Petit.dat")));
        // Deleting the file before these calls shows the answers come from memory.
        QCOMPARE(game.cardLine(QStringLiteral("00006")), lotto(6));
        // Showing a card takes the last record holding it.
        QCOMPARE(game.cardLine(QStringLiteral("00003")), strayThree());
        QVERIFY(!game.cardLine(QStringLiteral("00099")));
        // Record n holds card n; the stray copy of card 3 at the end is not printed twice.
        const QStringList lines = game.printLines({"00006", "00002", "00099", "00003"});
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(2).startsWith(lotto(3)));
        QVERIFY(lines.at(0).startsWith(lotto(6)));
        QVERIFY(lines.at(1).startsWith(lotto(2)));
    }

    void emptyAndMissingGames()
    {
        ReprintGame game;
        const QString path = issuefix::gameOf(
            QStringLiteral("Vide.dat"),
            {card(QStringLiteral("00000,00"), "E"), card(lotto(1), "D"), card(lotto(2), "B")});
        QCOMPARE(game.load(path), ReprintGame::Load::Loaded);
        QVERIFY(game.cards().isEmpty());
        QVERIFY(game.batchesByDate().isEmpty());
        // A failed load clears what an earlier load had read.
        QCOMPARE(game.load(path + QStringLiteral(".gone")), ReprintGame::Load::Missing);
        QVERIFY(game.cards().isEmpty());
    }

    void storedBatchMode_data()
    {
        // Stored E and V are kept; any other value, including empty and lower-case v, becomes E
        // and asks for a rewrite.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("rewrite");
        QTest::newRow("dates") << "E"
                               << "E" << false;
        QTest::newRow("names") << "V"
                               << "V" << false;
        QTest::newRow("absent") << ""
                                << "E" << true;
        QTest::newRow("other") << "X"
                               << "E" << true;
        QTest::newRow("lower case") << "v"
                                    << "E" << true;
    }
    void storedBatchMode()
    {
        QFETCH(QString, stored);
        QFETCH(QString, mode);
        QCOMPARE(batchMode(stored), mode);
        QFETCH(bool, rewrite);
        bool rewritten = false;
        // The second form reports through the flag whether the stored value must be rewritten.
        batchMode(stored, &rewritten);
        QCOMPARE(rewritten, rewrite);
    }

    void pictureGeometryPerKind()
    {
        // Area 400 high: frame 360, b = 20 (lotto) or 12 (bingo).
        const PictureGeometry l = pictureGeometry(GameKind::Lotto, QSize(1000, 400));
        QCOMPARE(l.b, 20);
        QCOMPARE(l.Tw, 780);
        QCOMPARE(l.Th, 360);
        // The frame is the card plus 6 each way, centred: 780 + 6 = 786 wide, so left = 500 - 393
        // = 107.
        QCOMPARE(l.frame, QRect(500 - 393, 200 - 183, 786, 366));
        // Lotto cells are 60 by 80 with a gap of b = 20 and a margin of 2b = 40; 40 + 9·60 + 8·20
        // + 40 = 780 = Tw.
        QCOMPARE(l.cell(1, 1), QRect(40, 40, 60, 80));
        QCOMPARE(l.cell(3, 9), QRect(40 + 8 * 80, 40 + 2 * 100, 60, 80));
        QVERIFY(QRect(0, 0, l.Tw, l.Th).contains(l.cell(3, 9)));

        const PictureGeometry b = pictureGeometry(GameKind::Bingo, QSize(301, 255));
        QCOMPARE(b.b, 8); // 255 -> 225 -> 8
        QCOMPARE(b.Wc, 40);
        QCOMPARE(b.Hc, 32);
        QCOMPARE(b.Tw, 264);
        QCOMPARE(b.Th, 224);
        QCOMPARE(b.frame, QRect(150 - 135, 127 - 115, 270, 230));
        // Bingo pitch is Wc + b = 48 across and Hc + b = 40 down; 16 + 5·40 + 4·8 + 16 = 264 = Tw.
        QCOMPARE(b.cell(5, 5), QRect(16 + 4 * 48, 16 + 4 * 40, 40, 32));

        // Too narrow for its height: the width bounds the card.
        const PictureGeometry narrow = pictureGeometry(GameKind::Lotto, QSize(400, 400));
        QCOMPARE(narrow.b, 10);
        QVERIFY(narrow.frame.left() >= 0 && narrow.frame.right() < 400);

        // Cells are numbered down each column, so lotto cell 6 is row 3 of column 2, and bingo
        // cell 13 is the middle of column 3.
        QCOMPARE(cellPlace(GameKind::Lotto, 1), QPoint(1, 1));
        QCOMPARE(cellPlace(GameKind::Lotto, 6), QPoint(2, 3));
        QCOMPARE(cellPlace(GameKind::Bingo, 13), QPoint(3, 3));
    }

    void cellsOfThePicture()
    {
        const CellView empty = cardCell(GameKind::Lotto, QStringLiteral("00"), 60);
        // "00" is an empty lotto cell: no text, silver background.
        QVERIFY(empty.text.isEmpty() && empty.silver);
        QCOMPARE(cardCell(GameKind::Lotto, QStringLiteral("37"), 60).pointSize, 37);
        // A bingo cell that is not a number shows "Free" on silver.
        const CellView free = cardCell(GameKind::Bingo, QStringLiteral("ZZ"), 40);
        QCOMPARE(free.text, QStringLiteral("Free"));
        QVERIFY(free.silver);
        QCOMPARE(free.pointSize, 14);
        QCOMPARE(emptyCell(40).text, QStringLiteral("XX"));
        QCOMPARE(emptyCell(40).pointSize, 22);

        // A damaged line gives as many cells as the card has, never more.
        QCOMPARE(cardCells(lotto(4), 27).size(), 27);
        const QStringList cut = cardCells(QStringLiteral("00004,03,123,7"), 27);
        QCOMPARE(cut.size(), 27);
        // The too-long "123" is cut to "12", and missing cells are filled with empty strings up to
        // the card's count.
        QCOMPARE(cut.mid(0, 4), (QStringList{"03", "12", "7", ""}));
        QCOMPARE(cardCells(QStringLiteral("00004"), 25), QStringList(25, QString()));

        // Only the number 3 turns cells dark, and surrounding spaces are ignored.
        QVERIFY(darkCells(QStringLiteral("3")));
        QVERIFY(darkCells(QStringLiteral(" 3 ")));
        QVERIFY(!darkCells(QStringLiteral("2")));
        QVERIFY(!darkCells(QStringLiteral("trois")));
        QVERIFY(!darkCells(QString()));
    }

    void painterPerButtonModeAndStyle_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("painter");
        QTest::addColumn<int>("issuingPainter");
        const int L = int(GameKind::Lotto), B = int(GameKind::Bingo);
        const int I = int(Painter::Issuing);
        using IP = issuing::Painter;
        // Arguments passed to reprintPlan are button, kind, custom flag and style entry; -1 marks
        // rows with no issuing painter to check.
        QTest::newRow("selection lotto model")
            << int(Button::Selection) << L << true << 5 << I << int(IP::Model);
        QTest::newRow("list lotto no style")
            << int(Button::List) << L << false << 0 << I << int(IP::PlainLotto);
        QTest::newRow("list lotto style")
            << int(Button::List) << L << false << 7 << I << int(IP::StyleLotto);
        QTest::newRow("selection bingo no style")
            << int(Button::Selection) << B << false << 0 << I << int(IP::Model);
        // Without a custom model, a style entry chooses the style painter and entry 0 falls back
        // to the model painter.
        QTest::newRow("selection bingo style")
            << int(Button::Selection) << B << false << 60 << I << int(IP::StyleBingo);
        QTest::newRow("six lotto")
            << int(Button::SixLotto) << L << true << 0 << int(Painter::SixLotto) << -1;
        QTest::newRow("six bingo")
            << int(Button::SixBingo) << B << false << 3 << int(Painter::SixBingo) << -1;
    }
    void painterPerButtonModeAndStyle()
    {
        QFETCH(int, button);
        QFETCH(int, kind);
        QFETCH(int, issuingPainter);
        QFETCH(bool, custom);
        QFETCH(int, entry);
        QFETCH(int, painter);
        const ReprintPlan plan = reprintPlan(Button(button), GameKind(kind), custom,
                                             QStringLiteral(" Mon modèle "), entry);
        QCOMPARE(int(plan.painter), painter);
        if (issuingPainter < 0)
            return;
        QCOMPARE(int(plan.issuing.painter), issuingPainter);
        // Reprints carry no card texts.
        QVERIFY(plan.issuing.texts.upperCard.isEmpty() && plan.issuing.texts.lowerCoupon.isEmpty());
        if (plan.issuing.painter == issuing::Painter::Model)
            QCOMPARE(plan.issuing.model, QStringLiteral("Mon modèle"));
    }

    void barcodeIdOnlyWhereTheButtonSetsIt_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("barcodesOn");
        QTest::addColumn<bool>("created");
        QTest::newRow("selection, codes off") << int(Button::Selection) << false << true;
        QTest::newRow("list, codes off") << int(Button::List) << false << true;
        QTest::newRow("six bingo, codes off") << int(Button::SixBingo) << false << true;
        // Only the six-lotto button with barcodes off creates no id.
        QTest::newRow("six lotto, codes off") << int(Button::SixLotto) << false << false;
        QTest::newRow("six lotto, codes on") << int(Button::SixLotto) << true << true;
    }
    void barcodeIdOnlyWhereTheButtonSetsIt()
    {
        QFETCH(int, button);
        QFETCH(bool, barcodesOn);
        const QString name = QStringLiteral("Codes.dat");
        issuefix::automaticGame(name, GameKind::Lotto, 20);
        // The new game starts without a barcode id, so any id found afterwards was made by
        // setBarcodeFields.
        QVERIFY(RechercheCodeBarre(name).isEmpty());
        PrintEngine engine;
        setBarcodeFields(engine, Button(button), barcodesOn, 2, name);
        QFETCH(bool, created);
        QCOMPARE(!RechercheCodeBarre(name).isEmpty(), created);
        if (created) {
            // When an id is made, the code goes in the HG corner and the prefix is that id.
            QCOMPARE(engine.BC_POS, QStringLiteral("HG"));
            QCOMPARE(engine.BC_PREFIX_PPAL, RechercheCodeBarre(name));
        } else {
            QVERIFY(engine.BC_POS.isEmpty() && engine.BC_PREFIX_PPAL.isEmpty());
        }
    }

    // A card that gets no code in a reprint gets none when it is issued on
    // the same model at the same corner, and the other way round.
    void sameCardsWithoutCodeAsIssuing()
    {
        issuefix::installModels();
        QuietProgress quiet;
        setPaintProgress(&quiet);
        // Barcodes are switched on globally for both runs.
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
        int bare = 0;
        for (const builtin_models::Entry &e : builtin_models::entries()) {
            // Only base models are compared.
            if (!e.base)
                continue;
            const GameKind kind = e.kind == ModelKind::Lotto ? GameKind::Lotto : GameKind::Bingo;
            QStringList lines;
            for (int n = 1; n <= 13; ++n)
                lines << cardprint::sampleLine(kind).replace(
                    0, 5, QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
            for (int entry = 1; entry <= 4; ++entry) {
                const auto run = [&](bool issuingWindow) {
                    PrintEngine engine;
                    engine.PrintPreview().setUsePrinterOptions(false);
                    // Each of the four entries puts the barcode at its own corner.
                    engine.BC_POS = issuing::barcodeCorner(entry);
                    engine.BC_PREFIX_PPAL = QStringLiteral("0042173");
                    const bool painted =
                        issuingWindow
                            ? issuing::paint(engine,
                                             issuing::printPlan(kind, true, e.name, 0,
                                                                issuing::presetTexts(kind)),
                                             lines)
                            : reprint::paint(engine,
                                             reprintPlan(Button::Selection, kind, true, e.name, 0),
                                             lines);
                    // A failed paint returns "?", which no card number matches, so a run that
                    // painted nothing cannot pass as one where every card got a code.
                    return painted ? engine.cardsWithoutCode() : QStringList{QStringLiteral("?")};
                };
                const QStringList issued = run(true);
                QCOMPARE(run(false), issued);
                bare += int(issued.size());
            }
        }
        setPaintProgress(nullptr);
        // Guards against a comparison where every list was empty.
        QVERIFY(bare > 0); // the comparison met cards without a code
    }
};

VQ_TEST_MAIN(TestReprint)
#include "test_reprint.moc"
