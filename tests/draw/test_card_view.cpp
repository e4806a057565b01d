/*
 * Checks how a lotto or bingo card is laid out, coloured and drawn: the size arithmetic of
 * cardSizes, the cell lists of markedCells and plainCells, the pages that VoirClick and
 * VoirClickPP record into a PageDocument, and the draw windows that show a winner's card when a
 * winner-list entry is clicked. initTestCase installs one fake sound player and stores "N" for
 * AnimCpt and UAnimCpt before any window opens, while init removes AppliPresNv before every test.
 * Drawing is checked through the recorded DrawOps, read back by fillAt, textsOf and dump. Windows
 * are driven through their handlers and closed after a Yes is queued on a RecordingNotifier.
 */
#include "vq_test.h"

#include "draw/bingo_card_page.h"
#include "draw/card_panel.h"
#include "draw/card_view_window.h"
#include "draw/display_scaling.h"
#include "draw/draw_window.h"
#include "game_fixture.h"
#include "platform/notices.h"
#include "platform/sound_player.h"
#include "printing/page_document.h"
#include "printing/preview_pane.h"
#include "shell/texts.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace draw;

namespace {

// Cell colours the card code is expected to produce: kLime marks a drawn number in the light
// presentation, kGreen one in the dark presentation (markedCells with true, or a window with
// AppliPresNv "3"), and kSilver an empty cell in both.
const QColor kLime(0, 255, 0);
const QColor kGreen(0, 128, 0);
const QColor kSilver(192, 192, 192);

// Enters a number the way a user would, through the entry field and then the handler of the button
// that reads it, so the number takes the same path as a typed one.
void type(DrawWindow &w, int number)
{
    w.Edit2->setText(QString::number(number));
    w.Button11Click();
}

// The fill of the last rectangle drawn exactly at (l, t, r, b).
QRgb fillAt(const Page &page, int l, int t, int r, int b)
{
    // Stays 0 when no rectangle has exactly these bounds; bingoPage compares with QRgb(0) to show
    // that a cell past the end of a short line was never drawn.
    QRgb fill = 0;
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::Rectangle && op.a[0] == l && op.a[1] == t && op.a[2] == r
            && op.a[3] == b)
            fill = op.brush.color;
    return fill;
}

// Keeps only TextInRect operations, in drawing order, so bingoPage can expect the five column
// letters first and count the numbers after them.
QStringList textsOf(const Page &page)
{
    QStringList texts;
    for (const DrawOp &op : page.ops)
        if (op.kind == DrawOp::TextInRect)
            texts << op.text;
    return texts;
}

// The operations of a page as comparable text.
QStringList dump(const PageDocument &doc)
{
    // One line for each page's size and one for each operation with its kind, four coordinates,
    // hex brush colour, font and text, so two dumps are equal only if the pages hold the same
    // operations in the same order.
    QStringList out;
    for (const Page &page : doc.pages()) {
        out << QStringLiteral("page %1x%2").arg(page.width).arg(page.height);
        for (const DrawOp &op : page.ops)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(op.kind)
                       .arg(op.a[0])
                       .arg(op.a[1])
                       .arg(op.a[2])
                       .arg(op.a[3])
                       .arg(op.brush.color, 0, 16)
                       .arg(op.font)
                       .arg(op.text);
    }
    return out;
}

} // namespace

// m_sound lives as long as the test object because initTestCase hands its address to
// setDrawSoundPlayer for every window opened in this case.
class TestCardView : public QObject {
    Q_OBJECT

    FakeSoundPlayer m_sound;

private slots:
    void initTestCase()
    {
        setDrawSoundPlayer(&m_sound);
        QDir().mkpath(fixtures::resultsFolder());
        // Written once for the whole case, so every window opened here reads "N" for both values
        // rather than whatever an empty store would give.
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("N"));
        EcritureRegistre(QStringLiteral("UAnimCpt"), QStringLiteral("N"));
    }

    // Removed before each test so the "3" that lottoCardPanel stores does not change the colours
    // later tests see.
    void init() { SuppressionValeurRegistre(QStringLiteral("AppliPresNv")); }

    void sizes_data()
    {
        // Every row follows cell = 3u × 4u and card = 39u × 18u: across, 27u of nine cells, 8u
        // between them and 2u of margin each side; down, 12u of three cells, two gaps of u and the
        // same margins. So u = 15 gives 45 × 60 and 585 × 270, and u = 4 gives 12 × 16 and 156 ×
        // 72.
        QTest::addColumn<int>("host");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<int>("u");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QSize>("card");
        QTest::addColumn<int>("font");
        // The draw window's card area is the panel less 2 pixels top and
        // bottom; the card view's less 12.
        QTest::newRow("draw window 300") << int(CardHost::DrawWindow) << QSize(800, 304) << 15
                                         << QSize(45, 60) << QSize(585, 270) << 27;
        QTest::newRow("card view 535") << int(CardHost::CardView) << QSize(1053, 559) << 22
                                       << QSize(66, 88) << QSize(858, 396) << 40;
        QTest::newRow("narrow: the width decides") << int(CardHost::DrawWindow) << QSize(260, 304)
                                                   << 4 << QSize(12, 16) << QSize(156, 72) << 7;
        // The empty panel expects zero everywhere, the font size included.
        QTest::newRow("nothing") << int(CardHost::DrawWindow) << QSize(0, 0) << 0 << QSize(0, 0)
                                 << QSize(0, 0) << 0;
    }

    void sizes()
    {
        QFETCH(int, host);
        QFETCH(QSize, panel);
        QFETCH(int, u);
        QFETCH(QSize, cell);
        QFETCH(QSize, card);
        QFETCH(int, font);
        const CardSizes s = cardSizes(CardHost(host), panel);
        QCOMPARE(s.u, u);
        QCOMPARE(QSize(s.Wc, s.Hc), cell);
        QCOMPARE(QSize(s.Tw, s.Th), card);
        QCOMPARE(s.fontPoints(), font);
        // The frame is 6 pixels wider and taller than the card, so even the empty row expects a 6
        // × 6 frame.
        QCOMPARE(s.frame.size(), card + QSize(6, 6));
        // At u = 0 the cells have no size, so the centring and cell checks below would say
        // nothing; the empty row stops here.
        if (u == 0)
            return;
        QCOMPARE(s.Wi, u);
        QCOMPARE(s.We, 2 * u);
        // Centred, cells inside the card with their margins and gaps.
        QVERIFY(qAbs(s.frame.center().x() - panel.width() / 2) <= 1);
        QVERIFY(qAbs(s.frame.center().y() - panel.height() / 2) <= 1);
        // Cells are numbered from 1 down each column: cell 1 sits at the card's top-left inset by
        // the 2u margin, cell 2 right below it after a gap of u (QRect's bottom is inclusive,
        // hence the - 1), and cell 27, column 9 row 3, at the bottom-right inset by the same
        // margin.
        QCOMPARE(s.cellFrame(1).topLeft(), s.card().topLeft() + QPoint(2 * u, 2 * u));
        QCOMPARE(s.cellFrame(2).top() - s.cellFrame(1).bottom() - 1, u);
        QCOMPARE(s.cellFrame(27).bottomRight(), s.card().bottomRight() - QPoint(2 * u, 2 * u));
    }

    void cells()
    {
        const QString line = fixtures::lottoLine(
            7, {{{1, 21, 45, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}});
        const QStringList drawn{QStringLiteral("45"), QStringLiteral("90")};
        // Cell k = 3 (column - 1) + row: 45 is column 5, row 1.
        QList<CardCell> c = markedCells(line, drawn, false);
        QCOMPARE(c.size(), 27);
        // 45 is column 5, row 1, so k = 3 × 4 + 1 = 13 and list index 12; being drawn, it is lime.
        // 01 is shown zero-padded and, not drawn, stays white.
        QCOMPARE(c[12].text, QStringLiteral("45"));
        QCOMPARE(c[12].colour, kLime);
        QCOMPARE(c[0].text, QStringLiteral("01"));
        QCOMPARE(c[0].colour, QColor(Qt::white));
        QCOMPARE(c[1].colour, kSilver); // column 1 row 2 is empty
        QVERIFY(c[1].text.isEmpty());
        // The dark presentation turns a drawn number green and an undrawn one black with white
        // text, while empty cells stay silver.
        c = markedCells(line, drawn, true);
        QCOMPARE(c[12].colour, kGreen);
        QCOMPARE(c[0].colour, QColor(Qt::black));
        QCOMPARE(c[0].textColour, QColor(Qt::white));
        QCOMPARE(c[1].colour, kSilver);

        // The placeholder gives 15 "XX" cells and 12 empty silver ones, 27 in all, the same split
        // as a card of three rows of five numbers.
        c = plainCells(QString::fromLatin1(kPlaceholderCard));
        int xx = 0, silver = 0;
        for (const CardCell &cell : c) {
            xx += cell.text == QLatin1String("XX");
            silver += cell.colour == kSilver && cell.text.isEmpty();
        }
        QCOMPARE(xx, 15);
        QCOMPARE(silver, 12);
        // A short line: the cells past its end stay blank.
        c = markedCells(QStringLiteral("00001,01,00"), drawn, false);
        // The second field fills cell 1 and the third leaves cell 2 silver and empty, while cell 3
        // lies past the end and stays white: that is how a missing field differs from an empty
        // one.
        QCOMPARE(c[0].text, QStringLiteral("01"));
        QCOMPARE(c[1].colour, kSilver);
        QVERIFY(c[2].text.isEmpty());
        QCOMPARE(c[2].colour, QColor(Qt::white));
    }

    // A winner's card in the panel, cleared, and opened large.
    void lottoCardPanel()
    {
        RecordingNotifier notes;
        const QString line = fixtures::lottoLine(
            1, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}});
        const QString game =
            fixtures::writeGame(QStringLiteral("Panneau.dat"), {{"J", line, "Martin"}});
        // With "3" stored the panel uses the dark colours that cells checks: green for drawn
        // numbers, black for the others.
        EcritureRegistre(QStringLiteral("AppliPresNv"), QStringLiteral("3"));
        TfrmTirage w;
        w.FormCreation(nullptr, {line}, game);
        w.show();
        QVERIFY(w.PnlFondCom);
        // Before any winner is chosen the panel holds the placeholder card.
        QCOMPARE(w.PnlFondCom->cell(1).text, QStringLiteral("XX"));
        // Four of row 1's five numbers; card 00001 then appears as entry 0 of list 4.
        for (int n : {1, 21, 41, 61})
            type(w, n);
        QCOMPARE(w.entryOf(4, 0), QStringLiteral("00001"));
        w.listBoxClick(4, 0);
        // section(u',', 1) keeps everything after the first comma, so the shown line must equal
        // the card's line apart from its leading field.
        QCOMPARE(w.Str_VoirClickB2_AffichagePE.section(u',', 1), line.section(u',', 1));
        QVERIFY(w.Panel12->text().contains(QStringLiteral("Martin")));
        QCOMPARE(w.PnlFondCom->cell(7).text, QStringLiteral("21")); // column 3, row 1
        QCOMPARE(w.PnlFondCom->cell(7).colour, kGreen);
        QCOMPARE(w.PnlFondCom->cell(5).colour, QColor(Qt::black)); // 12 not drawn
        QCOMPARE(w.PnlFondCom->cell(2).colour, kSilver);

        // Large view: the same card, over the window, Escape closes it.
        int views = 0;
        // The hook is handed the large view and its checks run inside AGRClick, with views
        // counting the calls; u = 22 is what the "card view 535" row of sizes gives for a 1053 ×
        // 559 panel.
        w.setCardViewHook([&](TZCartePnl &view) {
            ++views;
            QVERIFY(view.windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(view.size(), QSize(1053, 561));
            QCOMPARE(view.BtnClose->size(), QSize(50, 50));
            QCOMPARE(view.PnlFondCom->sizes().u, 22);
            QCOMPARE(view.PnlFondCom->cell(7).colour, kGreen);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            // The close button sits flush in the view's top-right corner.
            QCOMPARE(view.BtnClose->geometry().topRight(), view.rect().topRight());
            QTest::keyClick(&view, Qt::Key_Escape);
            QVERIFY(!view.isVisible());
        });
        w.AGRClick();
        QCOMPARE(views, 1);
        QVERIFY(notes.seen().isEmpty());

        // "Eff.": the placeholder, no owner, and nothing to show large.
        w.Button13->click();
        QVERIFY(w.Str_VoirClickB2_AffichagePE.isEmpty());
        QVERIFY(w.Panel12->text().isEmpty());
        QCOMPARE(w.PnlFondCom->cell(1).text, QStringLiteral("XX"));
        QCOMPARE(w.PnlFondCom->cell(3).colour, kSilver);
        // With no card chosen, AGR raises a notice and opens no view, so views stays 1.
        w.AGR->click();
        QCOMPARE(views, 1);
        QCOMPARE(notes.texts(), QStringList{"Pas de carte en sélection."});
        // Queues Yes for the question the window may ask when it closes.
        notes.answerNext(Yes);
        w.close();
    }

    // With the game file gone, a click on a winner says so, once, and shows
    // no card; back in place, the same click shows the card.
    void gameFileGone()
    {
        RecordingNotifier notes;
        const QString lotto = fixtures::lottoLine(
            1, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}});
        const QString bingo = fixtures::bingoLine(1);
        // Both kinds run the same steps; the lotto window shows the card in its panel, the bingo
        // one on its card page.
        for (const GameKind kind : {GameKind::Lotto, GameKind::Bingo}) {
            const QString line = kind == GameKind::Lotto ? lotto : bingo;
            const QString game =
                fixtures::writeGame(QStringLiteral("Parti.dat"), {{"J", line, "Martin"}});
            DrawWindow w(kind);
            // The bingo window's FormCreation takes four more strings, passed empty here as in the
            // other bingo tests.
            if (kind == GameKind::Lotto)
                w.FormCreation(nullptr, {line}, game);
            else
                w.FormCreation(nullptr, {line}, game, QString(), QString(), QString(), QString());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            for (int n : {1, 21, 41, 61})
                type(w, n);
            // QTRY_VERIFY processes events until the window accepts entry again after the last
            // number.
            QTRY_VERIFY(w.entryEnabled());
            QCOMPARE(w.itemCount(4), 1); // lotto: one short of a line; bingo: in play
            QListView *list = w.ListBoxes[0];
            // The row's centre is taken while the list is known to hold the winner; the same point
            // is clicked twice below.
            const QPoint row = list->visualRect(list->model()->index(0, 0)).center();
            // The file's bytes are kept so putFile can restore it unchanged for the second click.
            const QByteArray saved = vqtest::fileBytes(game);
            QVERIFY(QFile::remove(game));
            notes.clear();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
            // One notice made of two program texts joined by a carriage return.
            QCOMPARE(notes.texts(), QStringList{Lgn(313) + u'\r' + Lgn(312)});
            // Nothing is shown: the lotto panel keeps its placeholder and the bingo page stays
            // empty.
            if (kind == GameKind::Lotto) {
                QVERIFY(w.Str_VoirClickB2_AffichagePE.isEmpty());
                QCOMPARE(w.PnlFondCom->cell(1).text, QStringLiteral("XX"));
            } else {
                QCOMPARE(w.cardPage()->TotalPages(), 0);
            }

            vqtest::putFile(game, saved);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
            // Still one notice: the second click, with the file back, adds none.
            QCOMPARE(notes.texts().size(), 1);
            if (kind == GameKind::Lotto)
                QCOMPARE(w.PnlFondCom->cell(7).text, QStringLiteral("21"));
            else
                QCOMPARE(w.cardPage()->TotalPages(), 1);
            w.steps().cancel();
            notes.answerNext(Yes);
            w.close();
        }
    }

    // In a winner list a click shows its card once, and the arrow keys
    // choose the next winner as a click does.
    void winnerListClicksAndArrows()
    {
        RecordingNotifier notes;
        const QStringList lines{
            fixtures::lottoLine(
                1, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}}),
            fixtures::lottoLine(
                2, {{{1, 22, 42, 62, 82}, {13, 33, 53, 73, 84}, {15, 35, 55, 75, 86}}})};
        const QString game = fixtures::writeGame(
            QStringLiteral("Fleches.dat"), {{"J", lines[0], "Martin"}, {"J", lines[1], "Durand"}});
        TfrmTirage w;
        w.FormCreation(nullptr, lines, game);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Both cards share 1, so 1, 21, 41, 61 give card 1 four of its row 1 and 1, 22, 42, 62
        // give card 2 the same, which puts both in list 4.
        for (int n : {1, 21, 41, 61, 22, 42, 62})
            type(w, n);
        QTRY_VERIFY(w.entryEnabled());
        QCOMPARE(w.itemCount(4), 2);
        QListView *list = w.ListBoxes[0];
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(w.Panel12->text().contains(QStringLiteral("Martin")));
        QCOMPARE(w.PnlFondCom->cell(7).text, QStringLiteral("21"));
        // Down moves to entry 1, card 2, whose column 3 row 1 holds 22, with no click needed.
        QTest::keyClick(list, Qt::Key_Down);
        QVERIFY(w.Panel12->text().contains(QStringLiteral("Durand")));
        QCOMPARE(w.PnlFondCom->cell(7).text, QStringLiteral("22"));
        QVERIFY(notes.seen().isEmpty());
        w.steps().cancel();
        notes.answerNext(Yes);
        w.close();
    }

    void bingoPage()
    {
        PageDocument doc;
        const QString line = fixtures::bingoLine(3);
        const QStringList drawn{QStringLiteral("01"), QStringLiteral("61")};
        // Draws card 3 with 01 and 61 drawn.
        VoirClick(doc, line, drawn);
        QCOMPARE(doc.TotalPages(), 1);
        const Page &page = doc.page(0);
        QCOMPARE(QSize(page.width, page.height), QSize(11000, 5500));
        // Cells are 900 × 700 with columns 1100 apart and rows 900 apart: B starts at 2700, O at
        // 2700 + 4 × 1100 = 7100, and row 3 at 1000 + 2 × 900 = 2800, where the centre cell of
        // column N, at 4900, is silver.
        QCOMPARE(fillAt(page, 2600, 100, 8100, 5400), qRgb(255, 255, 255));
        QCOMPARE(fillAt(page, 4900, 2800, 5800, 3500), qRgb(192, 192, 192)); // centre
        QCOMPARE(fillAt(page, 2700, 1000, 3600, 1700), qRgb(0, 255, 0));     // B1: 01
        QCOMPARE(fillAt(page, 7100, 1000, 8000, 1700), qRgb(0, 255, 0));     // O1: 61
        QCOMPARE(fillAt(page, 2700, 1900, 3600, 2600), qRgb(255, 255, 255)); // 02
        const QStringList texts = textsOf(page);
        QCOMPARE(texts.mid(0, 5), (QStringList{"B", "I", "N", "G", "O"}));
        // Five letters and 24 numbers for the 25 cells, the silver centre carrying none.
        QCOMPARE(texts.size(), 5 + 24);
        QVERIFY(!texts.contains(QStringLiteral("ZZ")));

        // The same page whatever the display scaling.
        const QStringList at100 = dump(doc);
        // The shared DPI value is saved and put back so later tests see the one they started with.
        const int dpi = sharedValues().DPI_INT;
        sharedValues().DPI_INT = 150;
        QCOMPARE(MltDpiRectFct(), 150);
        VoirClick(doc, line, drawn);
        // At 150 MltDpiRectFct returns 150, yet the page's operations must match the first dump
        // exactly.
        QCOMPARE(dump(doc), at100);
        sharedValues().DPI_INT = dpi;

        // A short line draws the cells it holds.
        VoirClick(doc, QStringLiteral("00003,01,02"), drawn);
        // The line holds 01 and 02 for B1 and B2; B3, at 2700, 2800, lies past its end and gets no
        // rectangle at all, hence 0.
        QCOMPARE(textsOf(doc.page(0)), (QStringList{"B", "I", "N", "G", "O", "01", "02"}));
        QCOMPARE(fillAt(doc.page(0), 2700, 2800, 3600, 3500), QRgb(0));
    }

    void bingoPatterns()
    {
        PageDocument doc;
        // A mask covering x 0 to 4 at y 0, the top row.
        const QString top = fixtures::mask({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
        // With neither pattern given nothing is drawn and the call returns false.
        QVERIFY(!VoirClickPP(doc, {}, {}));
        QCOMPARE(doc.TotalPages(), 0);

        // A single pattern, passed second, is drawn at an x offset of 2900: its board spans 400 to
        // 4900 across from that offset, cells are 660 × 600 with 100 between them, so the top row
        // is green at 1500 to 2100 down and the next row, 2200 to 2800, stays white.
        QVERIFY(VoirClickPP(doc, {}, {QStringLiteral("Haut"), top}));
        const Page *page = &doc.page(0);
        QCOMPARE(fillAt(*page, 2900 + 400, 800, 2900 + 4900, 5200), qRgb(255, 255, 255));
        QCOMPARE(textsOf(*page), QStringList{"Haut"});
        QCOMPARE(fillAt(*page, 2900 + 800, 1500, 2900 + 1460, 2100), qRgb(0, 255, 0));
        QCOMPARE(fillAt(*page, 2900 + 800, 2200, 2900 + 1460, 2800), qRgb(255, 255, 255));

        // With two patterns the first is offset by 200 and the second by 5600; the second's top
        // row ends in column 4 at 800 + 4 × (660 + 100) = 3840.
        QVERIFY(VoirClickPP(doc, {QStringLiteral("A"), top}, {QStringLiteral("B"), top}));
        page = &doc.page(0);
        QCOMPARE(textsOf(*page), (QStringList{"A", "B"}));
        QCOMPARE(fillAt(*page, 200 + 400, 800, 200 + 4900, 5200), qRgb(255, 255, 255));
        QCOMPARE(fillAt(*page, 5600 + 3840, 1500, 5600 + 4500, 2100), qRgb(0, 255, 0));
    }

    // The bingo window draws a clicked card and its patterns on its page.
    void bingoWindow()
    {
        RecordingNotifier notes;
        QList<fixtures::FixtureCard> cards;
        QStringList lines;
        for (int card = 1; card <= 2; ++card) {
            lines << fixtures::bingoLine(card, card - 1);
            cards << fixtures::FixtureCard{"J", lines.last(), {}};
        }
        const QString game = fixtures::writeGame(QStringLiteral("Bingo.dat"), cards);
        TfrmAAETirage w;
        w.FormCreation(nullptr, lines, game, QString(), QString(), QString(), QString());
        w.show();
        QVERIFY(w.PrintPreview1);
        // The preview's thumbnail strip stays hidden in this window.
        QVERIFY(!w.PrintPreview1->ThumbnailPreview()->isVisibleTo(w.PrintPreview1));
        // Typing 1 lets listBoxClick(4, 0) draw card 1, whose B1 cell is then green on the
        // window's page.
        type(w, 1);
        w.listBoxClick(4, 0);
        PageDocument *doc = w.cardPage();
        QCOMPARE(doc->TotalPages(), 1);
        QCOMPARE(fillAt(doc->page(0), 2700, 1000, 3600, 1700), qRgb(0, 255, 0));
        QVERIFY(notes.seen().isEmpty());

        // Button8 with no winning pattern chosen raises a notice instead of drawing.
        w.Button8->click();
        QCOMPARE(notes.texts(), QStringList{"Pas de modèle gagnant en sélection."});
        QCOMPARE(textsOf(doc->page(0)).first(), QStringLiteral("B")); // the card stays
        notes.answerNext(Yes);
        w.close();
    }
};

VQ_TEST_MAIN(TestCardView)
#include "test_card_view.moc"
