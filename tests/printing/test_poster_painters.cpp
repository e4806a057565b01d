/*
 * Checks the poster painters against a slot list filled as the designer saves it:
 * FormCreatePlanAff lays small posters four to an A4 page with crop marks, FormCreatePlanAffGrd
 * draws one large poster per page, and drawSmallPoster paints a single poster onto any canvas.
 * sampleSlots gives every slot a usable value, and each test changes only the slots it probes,
 * then reads the DrawOp list of the resulting PageDocument. A RecordingProgress is installed by
 * init and replaced by cleanup, so each test sees its own start, labels and finish. Each
 * operation's font is looked up by its index in the document's font table.
 */
#include "vq_test.h"

#include "models/poster_file.h"
#include "printing/page_document.h"
#include "printing/paint_progress.h"
#include "printing/poster_painters.h"
#include "printing/print_engine.h"
#include "printing_test_util.h"
#include "shell/font_faces.h"

using namespace poster;

namespace {

// A poster as the designer saves it.
QStringList sampleSlots()
{
    // Starts from a fresh slot list and puts the sample texts into the text slots in order.
    QStringList v = freshValSl();
    const QStringList texts = sampleTexts();
    for (int i = 0; i < textSlots().size(); ++i)
        v[textSlots()[i]] = texts[i];
    // Every band gets colour index 1 and, below, font index 0.
    for (int slot : {LHCBXCL, LTCBXCL, LMCBXCL, TDCBXCL, LBCBXCL})
        v[slot] = QStringLiteral("1");
    for (int slot : {LHCBXFT, LTCBXFT, LMCBXFT, TDCBXFT, LBCBXFT})
        v[slot] = QStringLiteral("0");
    // Band sizes in points: header 26, title 18, middle 16; outOfRangeIndexes expects the header
    // at 26.
    v[LHTT] = QStringLiteral("26");
    v[LTTT] = QStringLiteral("18");
    v[LMTT] = QStringLiteral("16");
    // "oui" and "non" are the bold switches; the middle band starts regular.
    v[LHTG] = v[LTTG] = v[TDTG] = v[LBTG] = QStringLiteral("oui");
    v[LMTG] = QStringLiteral("non");
    // The slanted texts are shown at position "ht".
    v[TDAFF] = QStringLiteral("oui");
    v[TDPOS] = QStringLiteral("ht");
    v[LBDIV1] = QStringLiteral("petite");
    setFixedSlots(v);
    return v;
}

// Keeps the operations of one kind, in page order.
QList<DrawOp> opsOf(const Page &page, DrawOp::Kind kind)
{
    QList<DrawOp> out;
    for (const DrawOp &op : page.ops)
        if (op.kind == kind)
            out.append(op);
    return out;
}

const FontState &fontOf(const PageDocument &doc, const DrawOp &op)
{
    return doc.fonts().at(op.font);
}

// The text-in-rectangle operation drawing `text`.
DrawOp textOp(const Page &page, const QString &text)
{
    // First match wins; with no match a default-constructed DrawOp comes back.
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::TextInRect && op.text == text)
            return op;
    return {};
}

// Keeps only the maximum, the step labels and whether start and finish were called.
class RecordingProgress : public PaintProgress {
public:
    void start(int maximum) override
    {
        started = true;
        max = maximum;
    }
    void step(const QString &label, int) override { labels.append(label); }
    void finish() override { finished = true; }
    bool started = false, finished = false;
    int max = 0;
    QStringList labels;
};

} // namespace

class TestPosterPainters : public QObject {
    Q_OBJECT

private slots:
    // Installed before every test; cleanup removes it and assigns a fresh recorder, which clears
    // the flags and labels.
    void init() { setPaintProgress(&m_progress); }
    void cleanup()
    {
        setPaintProgress(nullptr);
        m_progress = RecordingProgress();
    }

    // Five posters at four a page give two pages, the first A4 wide at 21000.
    void fiveSmallPostersOnTwoPages()
    {
        PrintEngine engine;
        FormCreatePlanAff(engine, sampleSlots(), 5);
        const PageDocument &doc = engine.PrintPreview();
        QCOMPARE(doc.TotalPages(), 2);
        QCOMPARE(doc.page(0).width, 21000);
        QCOMPARE(m_progress.max, 2);
        QVERIFY(m_progress.finished);
        // labels.value(1) is the second step's label, or empty if there were fewer steps.
        QVERIFY(m_progress.labels.value(1).contains(QStringLiteral("2 / 2")));

        // Page 1: four posters, each with eight crop strokes in a 0.2 mm pen.
        QCOMPARE(opsOf(doc.page(0), DrawOp::Line).size(), 32);
        for (const DrawOp &op : opsOf(doc.page(0), DrawOp::Line))
            QCOMPARE(op.pen.width, SmallPosterLayout::kCropPen);
        // Page 2: one poster at the upper left.
        const Page &second = doc.page(1);
        QCOMPARE(opsOf(second, DrawOp::Line).size(), 8);
        const QList<DrawOp> lines = opsOf(second, DrawOp::TextInRect);
        // Fourteen text boxes for the one poster on page 2, all starting at x 1700 and lying
        // between y 3200 and 15000: the upper-left slot.
        QCOMPARE(lines.size(), 14);
        for (const DrawOp &op : lines) {
            QCOMPARE(op.a[0], 1700);
            QVERIFY(op.a[1] >= 3200 && op.a[3] <= 15000);
        }
        const DrawOp top = textOp(second, QStringLiteral("SOIREE - LOTO"));
        // The title box in hundredths of a millimetre: from (17, 32) mm to (103, 44) mm.
        QCOMPARE(QList<int>(top.a, top.a + 4), (QList<int>{1700, 3200, 10300, 4400}));
        // A crop mark: horizontal stroke at the top-left corner.
        const DrawOp mark = opsOf(second, DrawOp::Line).first();
        // The first crop stroke is horizontal at y 3000, 2 mm above the poster's top at 3200,
        // running from x 1100 to 1900.
        QCOMPARE(QList<int>(mark.a, mark.a + 4), (QList<int>{1100, 3000, 1900, 3000}));
    }

    // Rows: the shown flag, the position, and the first slanted text's expected offset in
    // millimetres below the slot's top, or -1 for no slanted text: "xx" is no known position and
    // "non" hides them.
    void slantedTexts_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("firstMm");
        QTest::newRow("ht") << "oui"
                            << "ht" << 57;
        QTest::newRow("bs") << "oui"
                            << "bs" << 72;
        QTest::newRow("xx") << "oui"
                            << "xx" << -1;
        QTest::newRow("hidden") << "non"
                                << "ht" << -1;
    }
    void slantedTexts()
    {
        QFETCH(QString, shown);
        QFETCH(QString, position);
        QFETCH(int, firstMm);
        QStringList v = sampleSlots();
        v[TDAFF] = shown;
        v[TDPOS] = position;
        v[TDCBXCL] = QStringLiteral("13"); // red
        PrintEngine engine;
        FormCreatePlanAff(engine, v, 1);
        const PageDocument &doc = engine.PrintPreview();
        const QList<DrawOp> slanted = opsOf(doc.page(0), DrawOp::TextAt);
        if (firstMm < 0) {
            QVERIFY(slanted.isEmpty());
            return;
        }
        // Two slanted texts, the second 800 units (8 mm) lower: with "ht", 57 mm and 65 mm below
        // the top.
        QCOMPARE(slanted.size(), 2);
        const int top = SmallPosterLayout::kSlotY[0];
        QCOMPARE(slanted[0].a[1] - top, firstMm * 100);
        QCOMPARE(slanted[1].a[1] - top, firstMm * 100 + 800);
        // 3 mm in from the slot's left edge.
        QCOMPARE(slanted[0].a[0], SmallPosterLayout::kSlotX[0] + 300);
        QCOMPARE(slanted[0].angle, 342);
        QCOMPARE(slanted[0].text, QStringLiteral("Entrée"));
        // In the chosen colour, as the preview shows them; always 14 points.
        QCOMPARE(fontOf(doc, slanted[0]).color, qRgb(255, 0, 0));
        QCOMPARE(fontOf(doc, slanted[0]).size, 14);
        QVERIFY(fontOf(doc, slanted[0]).bold);
    }

    // Rows: title bold, middle bold and the expected middle boldness; upper-case "OUI" is not read
    // as "oui", so the middle keeps whatever the title left, while "oui" and "non" set it.
    void boldSlotKeepsPreviousStyle_data()
    {
        QTest::addColumn<QString>("titleBold");
        QTest::addColumn<QString>("middleBold");
        QTest::addColumn<bool>("middleIsBold");
        QTest::newRow("OUI after bold") << "oui"
                                        << "OUI" << true;
        QTest::newRow("OUI after regular") << "non"
                                           << "OUI" << false;
        QTest::newRow("non") << "oui"
                             << "non" << false;
        QTest::newRow("oui") << "non"
                             << "oui" << true;
    }
    void boldSlotKeepsPreviousStyle()
    {
        QFETCH(QString, titleBold);
        QFETCH(QString, middleBold);
        QFETCH(bool, middleIsBold);
        QStringList v = sampleSlots();
        v[LTTG] = titleBold;
        v[LMTG] = middleBold;
        PageDocument doc;
        doc.BeginDoc();
        // Drawn straight onto a page canvas, without the engine or its slot layout.
        drawSmallPoster(doc.Canvas(), v);
        doc.EndDoc();
        // LM1 + 5 is the sixth middle line, which holds a sample text.
        const DrawOp middle = textOp(doc.page(0), v[LM1 + 5]);
        QCOMPARE(fontOf(doc, middle).bold, middleIsBold);
    }

    // Draws one poster alone on a 90 x 120 mm page and one through the engine, then compares them
    // operation by operation once the engine's crop lines are dropped.
    void previewAndPainterDrawAlike()
    {
        const QStringList v = sampleSlots();
        PageDocument preview;
        preview.setPaperSize(9000, 12000);
        preview.BeginDoc();
        drawSmallPoster(preview.Canvas(), v);
        preview.EndDoc();

        PrintEngine engine;
        FormCreatePlanAff(engine, v, 1);
        const PageDocument &printed = engine.PrintPreview();
        QList<DrawOp> posterOps;
        for (const DrawOp &op : printed.page(0).ops)
            if (op.kind != DrawOp::Line)
                posterOps.append(op);
        const std::vector<DrawOp> &shown = preview.page(0).ops;
        QCOMPARE(posterOps.size(), qsizetype(shown.size()));
        // The printed poster sits in the first slot; subtracting that slot's origin should give
        // the preview's coordinates.
        const int dx = SmallPosterLayout::kSlotX[0], dy = SmallPosterLayout::kSlotY[0];
        for (qsizetype i = 0; i < posterOps.size(); ++i) {
            const DrawOp &p = posterOps[i];
            const DrawOp &s = shown[i];
            QCOMPARE(p.kind, s.kind);
            QCOMPARE(p.text, s.text);
            QCOMPARE(p.a[0] - dx, s.a[0]);
            QCOMPARE(p.a[1] - dy, s.a[1]);
            QCOMPARE(p.angle, s.angle);
            // The font states themselves must match, not just their indices in two different
            // tables.
            QCOMPARE(fontOf(printed, p), fontOf(preview, s));
        }
    }

    // Colour indices 17 and -1 and font indices one past the list and -1 are out of range; colour
    // 4 is valid.
    void outOfRangeIndexes()
    {
        QStringList v = sampleSlots();
        v[LHCBXCL] = QStringLiteral("17");
        v[LTCBXCL] = QStringLiteral("-1");
        v[LMCBXCL] = QStringLiteral("4"); // fuchsia
        v[LHCBXFT] = QString::number(installedFontNames().size());
        v[LTCBXFT] = QStringLiteral("-1");
        PageDocument doc;
        doc.BeginDoc();
        drawSmallPoster(doc.Canvas(), v);
        doc.EndDoc();
        // Header and title fall back to black and Arial; the middle keeps font index 0 from
        // sampleSlots, so it uses the first installed font.
        const FontState header = fontOf(doc, textOp(doc.page(0), v[LH1]));
        const FontState title = fontOf(doc, textOp(doc.page(0), v[LT1]));
        const FontState middle = fontOf(doc, textOp(doc.page(0), v[LM1 + 5]));
        QCOMPARE(header.color, qRgb(0, 0, 0));
        QCOMPARE(title.color, qRgb(0, 0, 0));
        QCOMPARE(middle.color, qRgb(255, 0, 255));
        QCOMPARE(header.name, QStringLiteral("Arial"));
        QCOMPARE(title.name, QStringLiteral("Arial"));
        QCOMPARE(middle.name, installedFontNames().value(0));
        // The fallbacks leave the size slot untouched.
        QCOMPARE(header.size, 26);
    }

    // Each row puts "abc" into one numeric slot and gives the band name the error must quote
    // between guillemets.
    void slotWithoutNumberStopsThePrint_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("band");
        QTest::addColumn<bool>("large");
        QTest::newRow("size") << int(LHTT) << "Lignes du haut" << false;
        QTest::newRow("colour") << int(LBCBXCL) << "Ligne du bas" << false;
        QTest::newRow("font") << int(TDCBXFT) << "Texte diagonale" << false;
        QTest::newRow("large middle size") << int(LMTT) << "Lignes au milieu de l'affiche" << true;
    }
    void slotWithoutNumberStopsThePrint()
    {
        QFETCH(int, slot);
        QFETCH(QString, band);
        QFETCH(bool, large);
        QStringList v = sampleSlots();
        v[slot] = QStringLiteral("abc");
        PrintEngine engine;
        QString message;
        // With no throw, message stays empty and the check below fails.
        try {
            if (large)
                FormCreatePlanAffGrd(engine, v, 3);
            else
                FormCreatePlanAff(engine, v, 3);
        } catch (const PosterSlotError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(QStringLiteral("« ") + band + QStringLiteral(" »")),
                 qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("abc")));
        // The progress was started before the bad slot was read and finished on the way out.
        QVERIFY(m_progress.started);
        QVERIFY(m_progress.finished); // the progress is hidden again
    }

    void largePosters()
    {
        PrintEngine engine;
        FormCreatePlanAffGrd(engine, sampleSlots(), 3);
        const PageDocument &doc = engine.PrintPreview();
        // One large poster per page: three posters, three pages, with neither crop marks nor
        // slanted texts.
        QCOMPARE(doc.TotalPages(), 3);
        const Page &page = doc.page(2);
        QCOMPARE(opsOf(page, DrawOp::Line).size(), 0);
        QCOMPARE(opsOf(page, DrawOp::TextAt).size(), 0);
        const QList<DrawOp> texts = opsOf(page, DrawOp::TextInRect);
        QCOMPARE(texts.size(), 7);
        // The first text box spans x 700 to 20500, nearly the whole A4 width.
        QCOMPARE(QList<int>(texts[0].a, texts[0].a + 4), (QList<int>{700, 500, 20500, 5300}));
        QCOMPARE(texts[6].text, QStringLiteral("Pour plus d'informations"));
        // Each band's size plus its fixed amount, for lines short enough.
        QStringList shortLines = sampleSlots();
        // Short lines keep the bands from being shrunk to fit, so each size below is the band's
        // own.
        for (int slot : {int(LH1), int(LH2), int(LT1), int(LT2), int(LM1), LM1 + 1, int(LB1)})
            shortLines[slot] = QStringLiteral("Loto");
        PrintEngine shortEngine;
        FormCreatePlanAffGrd(shortEngine, shortLines, 1);
        const PageDocument &shortDoc = shortEngine.PrintPreview();
        const QList<DrawOp> sized = opsOf(shortDoc.page(0), DrawOp::TextInRect);
        // With the header at 26, the first box's 126 leaves 100 as the header band's fixed amount.
        QCOMPARE(fontOf(shortDoc, sized[0]).size, 126);
        QCOMPARE(fontOf(shortDoc, sized[2]).size, 93);
        QCOMPARE(fontOf(shortDoc, sized[4]).size, 101);
        QCOMPARE(fontOf(shortDoc, sized[6]).size, 58);
    }

    // The example texts and a long typed line, at every size the designer
    // offers, bold, in the stand-in for Arial: every line of both posters
    // prints whole inside its box, at its band's size when it fits.
    void linesStayWholeInTheirBoxes()
    {
        const int arial = arialFontIndex();
        // The rest of the test needs the Arial replacement font installed.
        QVERIFY(arial >= 0);
        const QString typed = QStringLiteral("GRAND SUPER LOTO DU COMITÉ DES FÊTES DE SAINT-JEAN");
        // Sizes offered per band; title and middle have only three, so std::min reuses their
        // largest for k = 3.
        const int header[] = {18, 22, 26, 30}, title[] = {16, 18, 20}, middle[] = {14, 16, 18};
        // Arial's stand-in, and the first font of the list (DejaVu here,
        // wider still).
        for (int font : {arial, 0})
            for (int k = 0; k < 4; ++k) {
                // Short runs keep the sample texts and set the header's second line to LOTO, whose
                // size is checked; long runs put the typed line into five slots to force
                // shrinking.
                for (bool long_ : {false, true}) {
                    QStringList v = sampleSlots();
                    for (int slot : {LHCBXFT, LTCBXFT, LMCBXFT, TDCBXFT, LBCBXFT})
                        v[slot] = QString::number(font);
                    v[LHTG] = v[LTTG] = v[LMTG] = v[LBTG] = QStringLiteral("oui");
                    v[LHTT] = QString::number(header[k]);
                    v[LTTT] = QString::number(title[std::min(k, 2)]);
                    v[LMTT] = QString::number(middle[std::min(k, 2)]);
                    if (long_)
                        v[LH1] = v[LT1] = v[LM1] = v[LM1 + 1] = v[LB1] = typed;
                    else
                        v[LH2] = QStringLiteral("LOTO");
                    for (bool large : {false, true}) {
                        PrintEngine engine;
                        if (large)
                            FormCreatePlanAffGrd(engine, v, 1);
                        else
                            FormCreatePlanAff(engine, v, 1);
                        const PageDocument &doc = engine.PrintPreview();
                        int checked = 0;
                        for (const DrawOp &op : opsOf(doc.page(0), DrawOp::TextInRect)) {
                            if (op.text.trimmed().isEmpty())
                                continue;
                            // The ink's left and right are compared with the box's a[0] and a[2].
                            const QRect ink = printtest::inkOfText(doc, 0, op);
                            const QByteArray what =
                                QStringLiteral("%1 poster, size %2: \"%3\" inked "
                                               "%4 to %5 in %6 to %7")
                                    .arg(large ? "large" : "small")
                                    .arg(fontOf(doc, op).size)
                                    .arg(op.text)
                                    .arg(ink.left())
                                    .arg(ink.right())
                                    .arg(op.a[0])
                                    .arg(op.a[2])
                                    .toUtf8();
                            QVERIFY2(!ink.isNull(), what);
                            // One pixel of the rendering (17 page units) to spare.
                            QVERIFY2(ink.left() >= op.a[0] - 17 && ink.right() <= op.a[2] + 17,
                                     what);
                            ++checked;
                            // Only on the small poster must LOTO keep its band's size exactly.
                            if (!large && op.text == QLatin1String("LOTO"))
                                QCOMPARE(fontOf(doc, op).size, header[k]);
                        }
                        // At least 13 small or 7 large non-blank lines must have been checked, so
                        // a page that lost its text cannot pass.
                        QVERIFY(checked >= (large ? 7 : 13));
                    }
                }
            }
    }

    // Zero posters still give one page, and on the small layout it is empty.
    void noPosterGivesOneBlankPage()
    {
        PrintEngine engine;
        FormCreatePlanAff(engine, sampleSlots(), 0);
        QCOMPARE(engine.PrintPreview().TotalPages(), 1);
        QVERIFY(engine.PrintPreview().page(0).ops.empty());
        // The same engine is reused; the large layout also ends with one page.
        FormCreatePlanAffGrd(engine, sampleSlots(), 0);
        QCOMPARE(engine.PrintPreview().TotalPages(), 1);
    }

private:
    RecordingProgress m_progress;
};

VQ_TEST_MAIN(TestPosterPainters)
#include "test_poster_painters.moc"
