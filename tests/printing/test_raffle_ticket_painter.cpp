/*
 * Tests the raffle ticket painter by running FormCreatePlanTbl on a PrintEngine and inspecting the
 * PageDocument that PrintPreview returns. The tests check that the on-screen preview repeats the
 * first printed ticket shifted up, and that texts land at fixed rectangles and fonts. They also
 * check that long texts shrink to fit and stay inside the stub and body frames, and that four
 * tickets share a landscape page while progress is reported per ticket. Coordinates are in
 * hundredths of a millimetre, so the 21000 by 29700 page is A4 portrait.
 */
#include "vq_test.h"

#include "printing/page_document.h"
#include "printing/paint_progress.h"
#include "printing/print_engine.h"
#include "printing/raffle_ticket_painter.h"
#include "printing_test_util.h"

namespace {

// Short texts in every field the ticket shows, so each one keeps the size the layout gives it.
RaffleTicketTexts sampleTexts()
{
    RaffleTicketTexts t;
    t.organiser = QStringLiteral("Comité des fêtes");
    t.event = QStringLiteral("GRANDE TOMBOLA");
    for (int i = 0; i < 5; ++i)
        t.lines[i] = QStringLiteral("Lot %1").arg(i + 1);
    t.smallPrint[0] = QStringLiteral("Tirage le 14 juillet");
    t.smallPrint[1] = QStringLiteral("Ne pas jeter sur la voie publique");
    t.stub[0] = QStringLiteral("Comité");
    t.stub[1] = QStringLiteral("Salle des fêtes");
    t.stub[2] = QStringLiteral("14/07");
    return t;
}

// Zero-padded five-digit numbers in base 10 from 1 to count; numbers(3) gives 00001, 00002, 00003,
// and a count of zero gives an empty list.
QStringList numbers(int count)
{
    QStringList l;
    for (int n = 1; n <= count; ++n)
        l.append(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
    return l;
}

// An operation moved down by `dy`, its number text replaced.
DrawOp moved(DrawOp op, int dy)
{
    // a[1] is the top y; a TextAt operation carries only a point, while rectangles and lines carry
    // a second y in a[3]. For example, a rectangle (0,1500,100,2000) moved by -1000 becomes
    // (0,500,100,1000).
    op.a[1] += dy;
    if (op.kind != DrawOp::TextAt)
        op.a[3] += dy;
    return op;
}

// Fonts are left out because each document numbers its fonts in its own table, so callers compare
// the fonts they resolve to instead.
bool sameOp(const DrawOp &a, const DrawOp &b)
{
    return a.kind == b.kind && a.flags == b.flags && std::equal(a.a, a.a + 4, b.a) && a.pen == b.pen
           && a.brush == b.brush && a.text == b.text;
}

// Records what the painter reports; maximum starts at -1 so a run that never calls start shows up.
class CountingProgress : public PaintProgress {
public:
    void start(int maximum) override { this->maximum = maximum; }
    void step(const QString &label, int position) override
    {
        labels.append(label);
        positions.append(position);
    }
    void finish() override { ++finished; }
    int maximum = -1, finished = 0;
    QStringList labels;
    QList<int> positions;
};

} // namespace

class TestRaffleTicketPainter : public QObject {
    Q_OBJECT

private slots:
    // The paper setup is global, so it is reset before each test; fourTicketsAPage switches it to
    // landscape.
    void init() { PrinterSetup::current().setPaper(PaperSetup{}); }

    void previewIsTheFirstSlotMovedUp()
    {
        const RaffleTicketTexts texts = sampleTexts();
        PageDocument preview;
        paintRaffleTicketPreview(preview, texts);
        QCOMPARE(preview.TotalPages(), 1);
        QCOMPARE(preview.page(0).width, 21000);
        QCOMPARE(preview.page(0).height, 7000);

        // One ticket printed through the engine fills the first slot, which the preview must
        // reproduce operation for operation, 1000 higher.
        PrintEngine engine;
        FormCreatePlanTbl(engine, {QStringLiteral("00000")}, texts);
        const std::vector<DrawOp> &printed = engine.PrintPreview().page(0).ops;
        const std::vector<DrawOp> &shown = preview.page(0).ops;
        QCOMPARE(shown.size(), printed.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QVERIFY2(sameOp(shown[i], moved(printed[i], -1000)), qPrintable(QString::number(i)));
            // Font indices differ between the two documents, so the test checks that both
            // operations have a font or neither does, and then compares the fonts those indices
            // resolve to.
            QCOMPARE(shown[i].font < 0, printed[i].font < 0);
            if (shown[i].font >= 0)
                QCOMPARE(preview.fonts().at(shown[i].font),
                         engine.PrintPreview().fonts().at(printed[i].font));
        }
        // Both number places show "00000"; the outer frame starts 5 mm down.
        QCOMPARE(std::count_if(shown.begin(), shown.end(),
                               [](const DrawOp &op) { return op.text == QLatin1String("00000"); }),
                 2);
        // The first operation is the outer frame: 1500 on the printed page minus the 1000 shift.
        QCOMPARE(shown.front().a[1], 500);
    }

    void ticketTextsAndGeometry()
    {
        PrintEngine engine;
        FormCreatePlanTbl(engine, {QStringLiteral("00042")}, sampleTexts());
        const PageDocument &doc = engine.PrintPreview();
        const Page &page = doc.page(0);
        QCOMPARE(page.width, 21000);
        QCOMPARE(page.height, 29700);
        // Returns the first operation whose text matches exactly, or null.
        auto textOp = [&](const QString &text) -> const DrawOp * {
            for (const DrawOp &op : page.ops)
                if (op.text == text)
                    return &op;
            return nullptr;
        };
        const DrawOp *event = textOp(QStringLiteral("GRANDE TOMBOLA"));
        QVERIFY(event);
        QCOMPARE(doc.fonts().at(event->font).size, 16);
        QVERIFY(doc.fonts().at(event->font).bold);
        // The event title sits in the ticket body, right of the stub: left 6200, top 2350, right
        // 20050, bottom 3700.
        QCOMPARE(QList<int>(event->a, event->a + 4), (QList<int>{6200, 2350, 20050, 3700}));
        // Small print comes after eight blanks, at 8 points.
        const DrawOp *small = textOp(QStringLiteral("        Tirage le 14 juillet"));
        QVERIFY(small);
        QCOMPARE(doc.fonts().at(small->font).size, 8);
        QVERIFY(!doc.fonts().at(small->font).bold);
        const DrawOp *place = textOp(QStringLiteral("Salle des fêtes"));
        QVERIFY(place);
        // The stub's second line stays in the stub column, x from 1450 to 5300.
        QCOMPARE(QList<int>(place->a, place->a + 4), (QList<int>{1450, 2500, 5300, 3000}));
        // The tear line is dotted, and the pen is solid again after it.
        int dotted = 0;
        // Exactly one dotted operation means the tear line alone uses DotLine; a pen left dotted
        // would make later frames count too.
        for (const DrawOp &op : page.ops)
            dotted += op.pen.style == Qt::DotLine;
        QCOMPARE(dotted, 1);
    }

    void longestTextsFitTheirPlaces()
    {
        // The English default place (30 characters, the field's width) and
        // lines of 120 characters print whole: smaller, never cut.
        RaffleTicketTexts t = sampleTexts();
        t.stub[1] = QStringLiteral("LOCATION - Location - LOCATION");
        t.lines[0] = QString(120, u'W');
        t.organiser = QString(120, u'M');
        PrintEngine engine;
        FormCreatePlanTbl(engine, {QStringLiteral("00001")}, t);
        const PageDocument &doc = engine.PrintPreview();
        PageDocument measure;
        // The measuring document is opened only so its Canvas can measure text widths in a given
        // font.
        measure.BeginDoc();
        int checked = 0;
        for (const DrawOp &op : doc.page(0).ops) {
            if (op.kind != DrawOp::TextInRect || op.text.isEmpty())
                continue;
            measure.Canvas().font = doc.fonts().at(op.font);
            // Each text's measured width must not exceed its rectangle's width, right minus left.
            QVERIFY2(measure.Canvas().TextWidth(op.text) <= op.a[2] - op.a[0], qPrintable(op.text));
            ++checked;
        }
        measure.EndDoc();
        // The ticket fills twelve text fields, so at least twelve texts must be measured.
        QVERIFY(checked >= 12);
        // Texts that fit keep the sizes the ticket gives them.
        for (const DrawOp &op : doc.page(0).ops)
            if (op.text == QStringLiteral("Salle des fêtes") || op.text == QStringLiteral("Lot 2"))
                QCOMPARE(doc.fonts().at(op.font).size, 10);
    }

    // The default texts in both languages and long typed lines print whole
    // inside their frames: the stub's lines stop short of the perforation.
    void textsStayInsideTheirFrames()
    {
        RaffleTicketTexts french;
        french.organiser = QStringLiteral(
            "ORGANISATEUR - organisateur - ORGANISATEUR - organisateur - ORGANISATEUR");
        french.event = QStringLiteral("EVENEMENT - TOMBOLA - EVENEMENT");
        // Each line gets its own digit: for i = 1 every '1' becomes '2', giving "Ligne 2 - LIGNE 2
        // ...".
        for (int i = 0; i < 5; ++i)
            french.lines[i] = QStringLiteral("Ligne 1 - LIGNE 1 - Ligne 1 - LIGNE 1 - Ligne 1 - "
                                             "LIGNE 1 - Ligne 1 - LIGNE 1 - Ligne 1")
                                  .replace(u'1', QChar(u'1' + i));
        // The small print reuses two long lines so that they are also checked at the small-print
        // size.
        french.smallPrint[0] = french.lines[0];
        french.smallPrint[1] = french.lines[1];
        french.stub[0] = QStringLiteral("ORGANISATEUR");
        french.stub[1] = QStringLiteral("LIEU - Lieu - LIEU - Lieu");
        french.stub[2] = QStringLiteral("DATE - Date - DATE");
        RaffleTicketTexts english = french;
        english.stub[0] = QStringLiteral("ORGANIZER");
        english.stub[1] = QStringLiteral("LOCATION - Location - LOCATION");
        RaffleTicketTexts typed = french;
        // Twenty-five W characters, one of the widest letters, fill each stub line to its length,
        // and 60 M characters fill the event title.
        typed.stub[0] = typed.stub[1] = typed.stub[2] = QString(25, u'W'); // the field's limit
        typed.event = QString(60, u'M');
        // Inside the frames' pens (0.5 mm, centred on the lines), and 1 mm
        // clear of their sides: a line that touches its side reads as cut.
        const QRect stub(QPoint(1375, 1675), QPoint(5375, 7525));
        const QRect body(QPoint(5925, 1675), QPoint(20225, 7525));
        for (const RaffleTicketTexts &t : {french, english, typed}) {
            PrintEngine engine;
            FormCreatePlanTbl(engine, {QStringLiteral("00001")}, t);
            const PageDocument &doc = engine.PrintPreview();
            int checked = 0;
            for (const DrawOp &op : doc.page(0).ops) {
                if (op.kind != DrawOp::TextInRect || op.text.trimmed().isEmpty())
                    continue;
                // 5650 falls in the gap between the stub's right edge (5375) and the body's left
                // edge (5925), so a text's left edge tells which frame it belongs to.
                const QRect frame = op.a[0] < 5650 ? stub : body;
                const QRect ink = printtest::inkOfText(doc, 0, op);
                QVERIFY2(frame.contains(ink),
                         qPrintable(QStringLiteral("\"%1\" inked (%2,%3)-(%4,%5)")
                                        .arg(op.text)
                                        .arg(ink.left())
                                        .arg(ink.top())
                                        .arg(ink.right())
                                        .arg(ink.bottom())));
                ++checked;
            }
            // Each text set must give exactly 14 checked texts, so a text that vanished or was
            // drawn twice fails the test.
            QCOMPARE(checked, 14);
        }
    }

    void fourTicketsAPage()
    {
        CountingProgress progress;
        // The progress sink is global and points at a local object, so it is unhooked right after
        // painting.
        setPaintProgress(&progress);
        PrinterSetup::current().setOrientation(QPageLayout::Landscape);
        PrintEngine engine;
        FormCreatePlanTbl(engine, numbers(5), sampleTexts());
        setPaintProgress(nullptr);
        const PageDocument &doc = engine.PrintPreview();
        QCOMPARE(doc.TotalPages(), 2);
        // Every ticket draws the same number of operations, so four tickets on page 1 make four
        // times the count of page 2's single ticket.
        QCOMPARE(doc.page(0).ops.size(), 4 * doc.page(1).ops.size());
        // The fifth ticket sits in the top slot of page 2.
        QCOMPARE(doc.page(1).ops.front().a[1], 1500);
        // The fourth ticket starts at index three times the per-ticket count, and its frame is
        // 20400 below the first slot's 1500.
        QCOMPARE(doc.page(0).ops.at(3 * doc.page(1).ops.size()).a[1], 20400 + 1500);
        QCOMPARE(progress.maximum, 2);
        // Progress is counted in pages: maximum 2, one step per ticket carrying its page number,
        // and finish once.
        QCOMPARE(progress.positions, (QList<int>{1, 1, 1, 1, 2}));
        QCOMPARE(progress.labels.last(), pageStepText(2, 2));
        QCOMPARE(progress.finished, 1);
        // The run must leave the printer setup in portrait, even though the test chose landscape.
        QCOMPARE(PrinterSetup::current().paper().orientation, QPageLayout::Portrait);
    }

    void noTicketGivesOneBlankPage()
    {
        PrintEngine engine;
        // An empty number list still gives one page, with nothing drawn on it.
        FormCreatePlanTbl(engine, {}, sampleTexts());
        QCOMPARE(engine.PrintPreview().TotalPages(), 1);
        QVERIFY(engine.PrintPreview().page(0).ops.empty());
    }
};

VQ_TEST_MAIN(TestRaffleTicketPainter)
#include "test_raffle_ticket_painter.moc"
