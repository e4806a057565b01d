/*
 * Checks the geometry of printed cards for every built-in layout model, and for the fixed painters
 * and numbered predefined styles. Each test lays out or paints cards into a PrintEngine and
 * inspects the page's draw operations. Those operations use hundredths of a millimetre, as the
 * 400-unit margin is called 4 mm, while the model geometry uses whole millimetres. codeFaults is
 * the shared check for barcodes: it compares every placed code against the page's earlier drawing
 * and against the other codes. init installs a silent PaintProgress and sets Utils_Code_Barre_YN,
 * and cleanup detaches that progress again.
 */
#include "vq_test.h"

#include "issuing_fixtures.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "platform/notices.h"
#include "printing/barcode_room.h"
#include "printing/card_issuing.h"
#include "printing/card_painters.h"
#include "printing/card_print_line.h"
#include "printing/model_renderer.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "shell/shared_values.h"

#include <QMap>

#include <functional>
#include <memory>

using namespace pres;
using modelrender::MmRect;

namespace {

// A PaintProgress that ignores start, step and finish, so painting runs with no progress display.
class QuietProgress : public PaintProgress {
public:
    void start(int) override {}
    void step(const QString &, int) override {}
    void finish() override {}
};

// A card line with a real number (the sample "EX000" makes no code).
QString numberedLine(GameKind kind, int n)
{
    // Overwrites the first five characters of the sample line with n, zero-padded to five digits;
    // for example, n = 7 puts "00007" where the sample's number was.
    return cardprint::sampleLine(kind).replace(
        0, 5, QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
}
// One numbered line per card, numbered from 1 to count; a count of 0 gives an empty list.
QStringList numberedLines(GameKind kind, int count)
{
    QStringList out;
    for (int n = 1; n <= count; ++n)
        out << numberedLine(kind, n);
    return out;
}

// The four values tried for BC_POS; every test that places codes runs all four.
const QStringList kCorners{QStringLiteral("HG"), QStringLiteral("HD"), QStringLiteral("BG"),
                           QStringLiteral("BD")};

// Builds a QRect that includes both given points whatever their order, because a draw op's
// coordinates may run right to left or bottom to top; for example, (10, 5, 2, 8) gives left 2, top
// 5, right 10, bottom 8.
QRect inclusive(int l, int t, int r, int b)
{
    return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r), std::max(t, b)));
}

// What a code meets on its page: a cell, a text, a line, or a frame other
// than its own card's (which it may cross into the card's margin).
QStringList codeFaults(const PrintEngine &engine)
{
    // Collects one readable message per clash, so a failing test can print all of them at once; an
    // empty list means every code is clear.
    QStringList faults;
    const PageDocument &doc = engine.PrintPreview();
    const auto &codes = engine.placedCodes();
    for (const PrintEngine::PlacedCode &code : codes) {
        const Page &page = doc.page(code.page);
        // Printers leave a few millimetres of the sheet unprinted.
        if (!QRect(0, 0, page.width, page.height).adjusted(400, 400, -400, -400).contains(code.box))
            faults << QStringLiteral("page %1: code at (%2,%3)-(%4,%5), within 4 mm of the paper's "
                                     "edge")
                          .arg(code.page)
                          .arg(code.box.left())
                          .arg(code.box.top())
                          .arg(code.box.right())
                          .arg(code.box.bottom());
        // Only ops drawn before the first code on this page count as content. Taking the smallest
        // firstOp among this page's codes leaves every code's own drawing, and anything after it,
        // out of the check.
        int contentEnd = int(page.ops.size());
        for (const PrintEngine::PlacedCode &c : codes)
            if (c.page == code.page)
                contentEnd = std::min(contentEnd, c.firstOp);
        for (int i = 0; i < contentEnd; ++i) {
            const DrawOp &op = page.ops[size_t(i)];
            const QRect r = inclusive(op.a[0], op.a[1], op.a[2], op.a[3]);
            // A non-empty text box clashes on any overlap, and an empty one is skipped. A
            // rectangle clashes only if it overlaps the code without enclosing the code's frame
            // shrunk by 20 units; for example, a frame at (1000,1000)-(5000,3000) shrinks to
            // (1020,1020)-(4980,2980), so the card's own border around the code passes. A line is
            // widened by one unit above and below before the test.
            bool meets = false;
            if (op.kind == DrawOp::TextInRect && !op.text.isEmpty())
                meets = r.intersects(code.box);
            else if (op.kind == DrawOp::Rectangle)
                meets =
                    r.intersects(code.box) && !r.contains(code.frame.adjusted(20, 20, -20, -20));
            else if (op.kind == DrawOp::Line)
                meets = r.adjusted(0, -1, 0, 1).intersects(code.box);
            // Each clash is reported with the op's kind, its box and its text, so the faulty
            // element can be found on the page.
            if (meets)
                faults << QStringLiteral("page %1: %2 at (%3,%4)-(%5,%6) \"%7\"")
                              .arg(code.page)
                              .arg(op.kind)
                              .arg(r.left())
                              .arg(r.top())
                              .arg(r.right())
                              .arg(r.bottom())
                              .arg(op.text);
        }
        // Codes never meet each other either.
        for (const PrintEngine::PlacedCode &other : codes)
            if (&other != &code && other.page == code.page && other.box.intersects(code.box))
                faults << QStringLiteral("two codes meet");
    }
    return faults;
}

} // namespace

// QtTest runs init before and cleanup after each private slot.
class TestPrintedGeometry : public QObject {
    Q_OBJECT

    QuietProgress m_progress;
    // Created per test in init; tests count the notices that painting raised.
    std::unique_ptr<RecordingNotifier> m_notes;

private slots:
    // Each test paints through the silent progress, with Utils_Code_Barre_YN set to "Y".
    void init()
    {
        m_notes = std::make_unique<RecordingNotifier>();
        setPaintProgress(&m_progress);
        sharedValues().Utils_Code_Barre_YN = QStringLiteral("Y");
    }
    // Clears the global paint progress, so it no longer points at this object's m_progress once
    // the test ends.
    void cleanup()
    {
        setPaintProgress(nullptr);
        m_notes.reset();
    }

    // Every card of every built-in model: its cells, spaces and text boxes
    // inside the card, texts clear of the cells, cards clear of each other
    // and on the page.
    void builtinModelsLayOutCleanly()
    {
        for (const builtin_models::Entry &e : builtin_models::entries()) {
            const LayoutModel m = builtin_models::model(e.resource);
            const modelrender::PagePlan plan = modelrender::pagePlan(m);
            // A Lotto model entry maps to GameKind::Lotto; any other entry kind is treated as
            // Bingo.
            const GameKind kind = e.kind == ModelKind::Lotto ? GameKind::Lotto : GameKind::Bingo;
            // Page size in millimetres: 297 by 210 in landscape, 210 by 297 otherwise.
            const int pageW = plan.landscape ? 297 : 210, pageH = plan.landscape ? 210 : 297;
            QList<MmRect> cards;
            for (int slot : plan.cardSlots) {
                const QByteArray what =
                    (e.name + QStringLiteral(" card ") + QString::number(slot)).toUtf8();
                // When the slot carries a coupon, the card's extent starts at the coupon's left
                // edge, so the coupon counts in the page and overlap checks.
                const bool coupon = modelrender::elementHasCoupon(m, slot, QString());
                const modelrender::CardGeometry g =
                    modelrender::cardGeometry(m, slot, kind, coupon);
                const MmRect whole{coupon ? g.couponRect.left : g.card.left, g.card.top,
                                   g.card.right, g.card.bottom};
                QVERIFY2(whole.left >= 0 && whole.right <= pageW && whole.top >= 0
                             && whole.bottom <= pageH,
                         what);
                // Two cards are apart when one lies wholly to the left, right, top or bottom of
                // the other; because the comparisons use <=, shared edges count as apart.
                for (const MmRect &other : cards)
                    QVERIFY2(other.right <= whole.left || whole.right <= other.left
                                 || other.bottom <= whole.top || whole.bottom <= other.top,
                             what);
                cards << whole;
                // Cells inside the card, with a space on every side.
                QVERIFY2(g.colLeft[0] > g.card.left && g.colRight[g.columns - 1] < g.card.right,
                         what);
                QVERIFY2(g.rowTop[0] > g.card.top
                             && g.rowBottom[g.rowPositions - 1] < g.card.bottom,
                         what);
                if (kind == GameKind::Lotto) {
                    // The text lines sit in the spaces between the rows, and
                    // those spaces take a line of the model's text size with
                    // half a millimetre to spare on each side.
                    const double em = m.number(slot, TxtComtTxTaille) * 25.4 / 72;
                    const int gap = g.rowTop[1] - g.rowBottom[0];
                    QVERIFY2(gap >= em + 1, what + " gap " + QByteArray::number(gap));
                    // upperText must lie strictly inside the gap between rows 0 and 1, and
                    // lowerText strictly inside the gap between rows 1 and 2.
                    QVERIFY2(g.upperText.top > g.rowBottom[0] && g.upperText.bottom < g.rowTop[1],
                             what);
                    QVERIFY2(g.lowerText.top > g.rowBottom[1] && g.lowerText.bottom < g.rowTop[2],
                             what);
                    QVERIFY2(g.upperText.left >= g.card.left && g.upperText.right <= g.card.right,
                             what);
                }
            }
        }
    }

    // No built-in model needs a warning: in the designer's preview and in
    // print, no warning is drawn and nothing leaves the paper.
    void builtinModelsNeedNoWarning()
    {
        for (const builtin_models::Entry &e : builtin_models::entries()) {
            const LayoutModel m = builtin_models::model(e.resource);
            const GameKind kind = e.kind == ModelKind::Lotto ? GameKind::Lotto : GameKind::Bingo;
            const int cards = int(modelrender::pagePlan(m).cardSlots.size());
            // The designer counts the text frame any bingo card may carry;
            // the cards of "6 Grilles par page" carry none.
            const bool textless = issuing::modelFamily(e.name) == issuing::ModelFamily::NoCardTexts;
            // Each model runs twice, as the designer preview and as a print of numbered lines; the
            // designer pass is skipped for the NoCardTexts family.
            for (bool designer : {true, false}) {
                if (designer && textless)
                    continue;
                PrintEngine engine;
                if (designer)
                    QVERIFY(LancementImpressionL(engine, m, DesignerPreview{}));
                else
                    QVERIFY(LancementImpressionLMI(engine, m, numberedLines(kind, cards), {},
                                                   QStringLiteral("N")));
                const PageDocument &doc = engine.PrintPreview();
                const Page &page = doc.page(0);
                for (const DrawOp &op : page.ops) {
                    const QByteArray what = (e.name + u' ' + op.text).toUtf8();
                    // A drawn text that starts with "Attention" counts as a warning and fails the
                    // model.
                    QVERIFY2(!op.text.startsWith(QLatin1String("Attention")), what);
                    // TextAt ops are left out of the bounds check; for every other op, the larger
                    // x and the larger y must lie within the page.
                    if (op.kind != DrawOp::TextAt)
                        QVERIFY2(std::max(op.a[0], op.a[2]) <= page.width
                                     && std::max(op.a[1], op.a[3]) <= page.height,
                                 what);
                }
            }
        }
    }

    // What the cards of every built-in model print keeps 4 mm inside the
    // paper, as their codes do: most printers leave that much unprinted.
    // Each model prints with the texts its issued cards carry.
    void builtinCardsKeepOffThePapersEdge()
    {
        for (const builtin_models::Entry &e : builtin_models::entries()) {
            const LayoutModel m = builtin_models::model(e.resource);
            const GameKind kind = e.kind == ModelKind::Lotto ? GameKind::Lotto : GameKind::Bingo;
            const int cards = int(modelrender::pagePlan(m).cardSlots.size());
            // Every model outside the NoCardTexts family gets an upper and a lower text, so their
            // text frames are printed and checked too.
            modelrender::CallerTexts texts;
            if (issuing::modelFamily(e.name) != issuing::ModelFamily::NoCardTexts)
                texts = {QString(), QStringLiteral("Haut"), QStringLiteral("Bas"), QString(),
                         QString()};
            PrintEngine engine;
            QVERIFY(LancementImpressionLMI(engine, m, numberedLines(kind, cards), texts,
                                           QStringLiteral("N")));
            const Page &page = engine.PrintPreview().page(0);
            // The printable area is the page shrunk by 400 units (4 mm) on every side.
            const QRect printable(QPoint(400, 400), QPoint(page.width - 400, page.height - 400));
            for (const DrawOp &op : page.ops) {
                // TextAt ops and empty text boxes draw no checked ink, so they are skipped.
                if (op.kind == DrawOp::TextAt
                    || (op.kind == DrawOp::TextInRect && op.text.isEmpty()))
                    continue;
                // A stroked shape spreads half its pen width past its outline, and (width + 1) / 2
                // rounds that up; for example, a pen of width 5 adds 3 units on each side. Text
                // boxes, pictures and NoPen shapes add nothing.
                const bool stroked = op.kind != DrawOp::TextInRect && op.kind != DrawOp::Picture
                                     && op.pen.style != Qt::NoPen;
                const int half = stroked ? (op.pen.width + 1) / 2 : 0;
                const QRect ink = inclusive(op.a[0], op.a[1], op.a[2], op.a[3])
                                      .adjusted(-half, -half, half, half);
                QVERIFY2(printable.contains(ink),
                         qPrintable(QStringLiteral("%1: %2 at (%3,%4)-(%5,%6) \"%7\"")
                                        .arg(e.name)
                                        .arg(op.kind)
                                        .arg(ink.left())
                                        .arg(ink.top())
                                        .arg(ink.right())
                                        .arg(ink.bottom())
                                        .arg(op.text)));
            }
        }
    }

    // Pins the first card of MDRESOURCELT_1 to fixed millimetres. The expected values agree with
    // the model's numbers: 33 + 6 = 39 and 178 - 6 = 172 across, and 35 + 4 = 39 down. Rows are 16
    // mm tall with 6 mm between them (39-55, 61-77, 83-99), and the text boxes keep 1 mm clear of
    // the rows: 56-60 sits in the 55-61 gap and 78-82 in the 77-83 gap.
    void theWorkedPageIsTheBuiltInOne()
    {
        const LayoutModel m = builtin_models::model(QStringLiteral("MDRESOURCELT_1"));
        const modelrender::CardGeometry g = modelrender::cardGeometry(m, 1, GameKind::Lotto, false);
        QCOMPARE(g.card, (MmRect{33, 35, 178, 102}));
        QCOMPARE(m.number(1, CartHrzIntervDmr), 6);
        QCOMPARE(m.number(1, CartHrzInterv), 2);
        QCOMPARE(m.number(1, CartHrzIntervFin), 6);
        QCOMPARE(m.number(1, CartVrtIntervDmr), 4);
        QCOMPARE(m.number(1, CartVrtInterv), 6);
        QCOMPARE(g.colLeft[0], 39);
        QCOMPARE(g.colRight[8], 172);
        const int rows[3][2] = {{39, 55}, {61, 77}, {83, 99}};
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(g.rowTop[j], rows[j][0]);
            QCOMPARE(g.rowBottom[j], rows[j][1]);
        }
        QCOMPARE(g.upperText, (MmRect{39, 56, 172, 60}));
        QCOMPARE(g.numberBox, (MmRect{39, 78, 59, 82}));
        // The number box spans 39 to 59, and the lower text starts one millimetre after it at 60
        // and runs to the last column's edge at 172.
        QCOMPARE(g.lowerBesideNumber, (MmRect{60, 78, 172, 82}));
    }

    // The number of the sixteen small cards of model 5 stands in its own
    // space, clear of the cells.
    void modelFiveShowsItsNumbers()
    {
        const LayoutModel m = builtin_models::model(QStringLiteral("MDRESOURCEL_5"));
        PrintEngine engine;
        const QStringList lines = numberedLines(GameKind::Lotto, 16);
        QVERIFY(LancementImpressionLMI(engine, m, lines, {}, QStringLiteral("N")));
        const Page &page = engine.PrintPreview().page(0);
        int numbers = 0;
        for (const DrawOp &op : page.ops) {
            // Only text boxes of exactly five characters count as card numbers, matching the
            // five-digit numbers from numberedLine; all 16 cards must show one.
            if (op.kind != DrawOp::TextInRect || op.text.size() != 5)
                continue;
            ++numbers;
            const QRect box = inclusive(op.a[0], op.a[1], op.a[2], op.a[3]);
            // Each number box must be at least 250 units (2.5 mm) tall.
            QVERIFY(box.height() >= 250);
            // Filled rectangles 900 units wide are the cells checked here. Each is shrunk by one
            // unit at the right and bottom before the overlap test, so a cell that only shares an
            // edge with the number box passes.
            for (const DrawOp &cell : page.ops)
                if (cell.kind == DrawOp::Rectangle && cell.brush.clear == false
                    && cell.a[2] - cell.a[0] == 900)
                    QVERIFY(!inclusive(cell.a[0], cell.a[1], cell.a[2] - 1, cell.a[3] - 1)
                                 .intersects(box));
        }
        QCOMPARE(numbers, 16);
    }

    // "6 Grilles par page" puts its bottom cards' text frames below the
    // paper: those cards come up, and say so.
    void bingoFramesStayOnThePage()
    {
        const LayoutModel m = builtin_models::model(QStringLiteral("MDRESOURCEBNG_5"));
        PrintEngine engine;
        const modelrender::CallerTexts texts{QString(), QStringLiteral("Haut"),
                                             QStringLiteral("Bas"), QString(), QString()};
        QVERIFY(LancementImpressionLMI(engine, m, numberedLines(GameKind::Bingo, 6), texts,
                                       QStringLiteral("N")));
        const Page &page = engine.PrintPreview().page(0);
        int raised = 0;
        for (const DrawOp &op : page.ops) {
            // Apart from TextAt ops, nothing may reach below 29700 units (297 mm).
            QVERIFY(std::max(op.a[1], op.a[3]) <= 29700 || op.kind == DrawOp::TextAt);
            // Counts the text boxes that carry the raise message; exactly two cards must carry it.
            if (op.kind == DrawOp::TextInRect
                && op.text.contains(QStringLiteral("remontée de 8 mm")))
                ++raised;
        }
        QCOMPARE(raised, 2);
    }

    void unknownColourNamesAreToldOnce()
    {
        LayoutModel m = builtin_models::model(QStringLiteral("MDRESOURCELT_1"));
        // Sets the same two colour names on slots 1 to 3; the test expects clMauve to be reported
        // as unknown.
        for (int slot = 1; slot <= 3; ++slot) {
            m.setText(slot, TxtCasesNmCouleur, QStringLiteral("clMauve"));
            m.setText(slot, FondClrCasesNumer, QStringLiteral("clBtnFace"));
        }
        PrintEngine engine;
        QVERIFY(LancementImpressionLMI(engine, m, numberedLines(GameKind::Lotto, 6), {},
                                       QStringLiteral("N")));
        // Three slots carry the unknown name, yet exactly one notice must be raised, and it must
        // name clMauve.
        QCOMPARE(m_notes->seen().size(), 1);
        QVERIFY(m_notes->seen().first().text.contains(QStringLiteral("clMauve")));
        const PageDocument &doc = engine.PrintPreview();
        bool buttonFace = false;
        for (const DrawOp &op : doc.page(0).ops) {
            // The "03" text must be drawn in black, and some rectangle must be filled with
            // (240,240,240).
            if (op.kind == DrawOp::TextInRect && op.text == QStringLiteral("03"))
                QCOMPARE(doc.fonts().at(op.font).color, qRgb(0, 0, 0)); // the field's default
            buttonFace = buttonFace
                         || (op.kind == DrawOp::Rectangle && op.brush.color == qRgb(240, 240, 240));
        }
        QVERIFY(buttonFace);
    }

    // Every built-in model at every corner: each code keeps clear of every
    // cell, text and other card; where a corner leaves some card no room,
    // the issuing window's check says so.
    void codesOfTheBuiltInModels()
    {
        QStringList noRoom;
        for (const builtin_models::Entry &e : builtin_models::entries()) {
            const LayoutModel m = builtin_models::model(e.resource);
            const GameKind kind = e.kind == ModelKind::Lotto ? GameKind::Lotto : GameKind::Bingo;
            const int cards = int(modelrender::pagePlan(m).cardSlots.size());
            // Bingo cards with both lines print their text frame.
            modelrender::CallerTexts texts;
            if (kind == GameKind::Bingo)
                texts = {QString(), QStringLiteral("Haut"), QStringLiteral("Bas"), QString(),
                         QString()};
            for (const QString &corner : kCorners) {
                PrintEngine engine;
                // Each corner is painted in a fresh engine, so codes placed for one corner never
                // affect the next.
                engine.BC_POS = corner;
                engine.BC_PREFIX_PPAL = QStringLiteral("0042173");
                const QStringList lines = numberedLines(kind, cards);
                QVERIFY(LancementImpressionLMI(engine, m, lines, texts, QStringLiteral("N")));
                const QStringList faults = codeFaults(engine);
                QVERIFY2(faults.isEmpty(),
                         qPrintable(e.name + u' ' + corner + u' ' + faults.join(u'\n')));
                // Every card either gets a placed code or counts as without room, the list of
                // cards without a code matches that count, and every card asked for a code.
                QCOMPARE(int(engine.placedCodes().size()) + engine.codesWithoutRoom(), cards);
                QCOMPARE(int(engine.cardsWithoutCode().size()), engine.codesWithoutRoom());
                QCOMPARE(engine.codesWanted(), cards);
                // A corner that leaves some card without room is only listed through qInfo, never
                // failed.
                if (engine.codesWithoutRoom() > 0)
                    noRoom << e.name + u' ' + corner;
            }
        }
        qInfo() << "no room:" << noRoom;
    }

    // The check the issuing window runs on a choice, and the one it runs at
    // "- VALIDER -", agree with the print of issued cards, for every
    // built-in model at every corner, with the texts the window gives the
    // cards: a corner passed on the choice leaves no code out, and the
    // count told before the issue is the count the print finds.
    void roomCheckAgreesWithThePrint()
    {
        issuefix::installModels();
        QVERIFY(OuvertureMajFichModele());
        constexpr int kCards = 31; // more than the fullest page, and not a whole number of pages
        QMap<QString, QStringList> printed; // issued cards by kind and texts
        // Issues kCards cards once per kind and per whether an upper card text is set, caching
        // their print lines under a key such as "L 1"; models that share a kind and texts reuse
        // the same issue.
        const auto issuedLines = [&](GameKind kind, const issuing::IssueTexts &texts) {
            const QString key = QStringLiteral("%1 %2")
                                    .arg(kind == GameKind::Lotto ? u'L' : u'B')
                                    .arg(texts.upperCard.isEmpty() ? 0 : 1);
            if (!printed.contains(key)) {
                const QString game =
                    issuefix::automaticGame(key + QStringLiteral(".dat"), kind, 1200);
                const issuing::IssueOutcome out =
                    issuing::issueCards(game, QStringLiteral("1200"), QString::number(kCards),
                                        texts, kind, issuing::issueDateText());
                printed.insert(key,
                               issuing::printLinesOf(game, out.issued).value_or(QStringList()));
            }
            return printed.value(key);
        };
        for (const builtin_models::Entry &e : builtin_models::entries()) {
            const GameKind kind = e.kind == ModelKind::Lotto ? GameKind::Lotto : GameKind::Bingo;
            issuing::IssueTexts texts = issuing::presetTexts(kind);
            // The NoCardTexts family prints with both card texts cleared, as the issuing window
            // gives it.
            if (issuing::modelFamily(e.name) == issuing::ModelFamily::NoCardTexts)
                texts.upperCard = texts.lowerCard = QString();
            const issuing::PrintPlan plan = issuing::printPlan(kind, true, e.name, 0, texts);
            const QStringList lines = issuedLines(kind, texts);
            QCOMPARE(lines.size(), kCards);
            const int perPage =
                int(modelrender::pagePlan(builtin_models::model(e.resource)).cardSlots.size());
            for (const QString &corner : kCorners) {
                const QString what = e.name + u' ' + corner;
                // Paints the first count lines with printer options off and returns how many codes
                // found no room, or -1 if painting failed.
                const auto missingInPrint = [&](int count) {
                    PrintEngine engine;
                    engine.PrintPreview().setUsePrinterOptions(false);
                    engine.BC_POS = corner;
                    engine.BC_PREFIX_PPAL = QStringLiteral("0042173");
                    return issuing::paint(engine, plan, lines.mid(0, count))
                               ? engine.codesWithoutRoom()
                               : -1;
                };
                const int missing = missingInPrint(kCards);
                QVERIFY2(missing >= 0, qPrintable(what));
                // The prediction must equal the print exactly, once for all 31 cards and once for
                // a single page of cards.
                QVERIFY2(codesWithoutRoom(plan, kind, texts, corner, kCards) == missing,
                         qPrintable(what
                                    + QStringLiteral(": %1 told, %2 printed")
                                          .arg(codesWithoutRoom(plan, kind, texts, corner, kCards))
                                          .arg(missing)));
                QCOMPARE(codesWithoutRoom(plan, kind, texts, corner, perPage),
                         missingInPrint(perPage));
                // barcodeRoomAtCorner must say there is room exactly when the full print leaves no
                // code out.
                const bool room = barcodeRoomAtCorner(plan, kind, texts, corner);
                QVERIFY2(room == (missing == 0), qPrintable(what));
            }
        }
    }

    void codesOfThePainters()
    {
        struct Job {
            const char *name;
            GameKind kind;
            std::function<bool(PrintEngine &, const QStringList &)> run;
        };
        // Four named painters plus predefined styles 1 to 60 for each kind, which gives 4 + 120 =
        // 124 jobs, each tried at all four corners.
        QList<Job> jobs{
            {"FormCreate", GameKind::Lotto,
             [](PrintEngine &e, const QStringList &l) { return FormCreate(e, l); }},
            {"FormCreateAA", GameKind::Lotto,
             [](PrintEngine &e, const QStringList &l) { return FormCreateAA(e, l, {}, {}); }},
            {"FormCreateBB", GameKind::Bingo,
             [](PrintEngine &e, const QStringList &l) { return FormCreateBB(e, l); }},
            {"FormCreateBBParSix", GameKind::Bingo,
             [](PrintEngine &e, const QStringList &l) { return FormCreateBBParSix(e, l); }},
        };
        for (int style = 1; style <= 60; ++style)
            for (GameKind kind : {GameKind::Lotto, GameKind::Bingo})
                jobs.append({kind == GameKind::Lotto ? "lotto style" : "bingo style", kind,
                             [style, kind](PrintEngine &e, const QStringList &l) {
                                 return printPredefinedStyle(e, l, style, kind);
                             }});
        QStringList noRoom;
        // The running index, with the job's name and corner, identifies a failing style in the
        // messages.
        int index = 0;
        for (const Job &job : jobs) {
            ++index;
            for (const QString &corner : kCorners) {
                PrintEngine engine;
                engine.PrintPreview().setUsePrinterOptions(false);
                engine.BC_POS = corner;
                engine.BC_PREFIX_PPAL = QStringLiteral("0042173");
                const QStringList lines = numberedLines(job.kind, 6);
                if (!job.run(engine, lines))
                    continue; // no such style
                const QString what =
                    QStringLiteral("%1 #%2 %3").arg(QLatin1String(job.name)).arg(index).arg(corner);
                const QStringList faults = codeFaults(engine);
                QVERIFY2(faults.isEmpty(), qPrintable(what + u' ' + faults.join(u'\n')));
                // Each of the six lines must get a placed code or be counted as without room.
                QCOMPARE(int(engine.placedCodes().size()) + engine.codesWithoutRoom(),
                         int(lines.size()));
                // Like the model test, corners without room are listed through qInfo rather than
                // failed.
                if (engine.codesWithoutRoom() > 0)
                    noRoom << what;
            }
        }
        qInfo() << "no room:" << noRoom;
    }
};

// The moc include after this line is needed because this Q_OBJECT class is declared in a .cpp file
// rather than a header.
VQ_TEST_MAIN(TestPrintedGeometry)
#include "test_printed_geometry.moc"
