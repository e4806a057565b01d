/*
 * Qt Test cases for the draw window's full-screen pages. The pure functions pageTransition and
 * afterNumberPages are checked row by row, and board geometry, strips and help texts by direct
 * calls. The rest runs through TfrmTirage (lotto) and TfrmAAETirage (bingo) windows opened on a
 * fake program clock. init() installs a fresh FakeProgramClock and removes the stored full-screen
 * and banner values before each case, so every wait is stepped with advance(). cleanup() must drop
 * the override before deleting the clock. Most window cases check what a page change stored by
 * reading the registry helpers back.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "draw/draw_window.h"
#include "draw/draw_window_captions.h"
#include "draw/full_screen_pages.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "games/partner_logo_file.h"
#include "held_program_clock.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "shell/shared_values.h"
#include "shell/skin_manager.h"
#include "shell/skin_table.h"
#include "shell/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>

using namespace draw;

// Registering these three types lets them be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(draw::PageState)
Q_DECLARE_METATYPE(draw::PageCommand)
Q_DECLARE_METATYPE(draw::GameKind)

namespace {

// Builds a page state from plain literals so each table row fits on one line. The screen and PMT
// texts are read as Latin-1.
PageState stateOf(DrawPage page, const char *screen, const char *pmt, bool bar, bool yes)
{
    PageState s;
    s.page = page;
    s.EtEcrNGPE = QString::fromLatin1(screen);
    s.PMT = QString::fromLatin1(pmt);
    s.commandBar = bar;
    s.fullScreenYes = yes;
    return s;
}

// A logo file that hides the board of the permanent page with grid.
class HidingLogos : public LogoOverlay {
public:
    // Each overridden call appends one entry, so the list gives the order in which the window used
    // the logo file.
    QStringList calls;
    void ChargementGlobal_Serie(const QString &screen, const QString &, QWidget *) override
    {
        calls << QStringLiteral("load ") + screen;
    }
    void Reset_Global() override { calls << QStringLiteral("reset"); }
    // Records the section and key joined by a slash, for example "Global/Gr_LT_PM_AL", and answers
    // "N" whatever the key.
    QString LectureIniFileL(const QString &section, const QString &key, const QString &) override
    {
        calls << section + u'/' + key;
        return QStringLiteral("N");
    }
};

// Reads a stored setting by its Latin-1 name, as the cases compare with "O", "P", "N" or a banner
// text.
QString stored(const char *name)
{
    return LectureRegistreTexte(QString::fromLatin1(name));
}

// A double click as the system delivers it: press, release, double click,
// release (QTest's double click alone is no click for an item view).
void doubleClick(QWidget *widget, QPoint pos = {})
{
    // A default pos is a null point, which QTest takes as the widget's centre.
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

} // namespace

// Shares one game file and one sound player across all cases, and one clock per case, which open()
// and type() use.
class TestFullScreenPages : public QObject {
    Q_OBJECT

    QString m_game;
    // Registered once in initTestCase and kept for every case.
    FakeSoundPlayer m_sound;
    // Owned here: created in init, deleted in cleanup, and null between cases.
    FakeProgramClock *m_clock = nullptr;

    void open(DrawWindow &w)
    {
        // Every window opens on the same game file and the current fake clock, with two lotto
        // lines.
        fixtures::openDrawWindow(w, m_game, *m_clock, fixtures::drawLottoLines(2));
    }

    // Enters a number as the organiser would: Edit2 gets its text, then Button11 ("Tirer n° >>")
    // draws it.
    void type(DrawWindow &w, int number)
    {
        w.Edit2->setText(QString::number(number));
        w.Button11Click();
    }

private slots:
    void initTestCase()
    {
        // The game file and the results folder are made once, before the first window opens.
        m_game = fixtures::writeGame(QStringLiteral("Soirée.dat"), {});
        QDir().mkpath(fixtures::resultsFolder());
        setDrawSoundPlayer(&m_sound);
    }

    void init()
    {
        m_clock = new FakeProgramClock;
        setProgramClockOverride(m_clock);
        setLanguageCode(QStringLiteral("Frc"));
        // Both spellings of the full-screen and banner values are removed; the U-prefixed ones are
        // those a bingo window stores (see bannerFollowsEveryChange). Counter animation is off for
        // both kinds, so numbers show without it unless a case turns it on.
        for (const char *name : {"PleinEcr", "UPleinEcr", "TxtHtPE", "UTxtHtPE"})
            SuppressionValeurRegistre(QString::fromLatin1(name));
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("N"));
        EcritureRegistre(QStringLiteral("UAnimCpt"), QStringLiteral("N"));
    }

    void cleanup()
    {
        // The override is dropped before the clock is freed, so nothing reads it once it is gone.
        setProgramClockOverride(nullptr);
        delete m_clock;
        m_clock = nullptr;
        // Cases that switch to English are put back to French for the next one.
        setLanguageCode(QStringLiteral("Frc"));
    }

    // Each row takes a start state and a command to the expected state. It also gives the PleinEcr
    // value written and the logo step taken.
    void transitionTable_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<PageState>("from");
        QTest::addColumn<PageCommand>("command");
        QTest::addColumn<PageState>("to");
        QTest::addColumn<QString>("written"); // "-": nothing stored
        QTest::addColumn<QString>("logos");   // "load X", "reset" or ""

        const auto L = GameKind::Lotto;
        const auto N = DrawPage::Normal, E = DrawPage::Number, G = DrawPage::Grid;
        QTest::newRow("Plein écran")
            << L << stateOf(N, "N", "", false, false) << PageCommand::OpenWithGrid
            << stateOf(G, "G", "", false, false) << "P"
            << "load LT_PM_AL";
        // A PMT already present ("NON") is carried over unchanged onto the grid page.
        QTest::newRow("Plein écran keeps PMT")
            << L << stateOf(N, "PE", "NON", false, true) << PageCommand::OpenWithGrid
            << stateOf(G, "G", "NON", false, true) << "P"
            << "load LT_PM_AL";
        QTest::newRow("bingo Permanent - avec Grille")
            << GameKind::Bingo << stateOf(N, "N", "", false, false)
            << PageCommand::PermanentWithGrid << stateOf(G, "G", "", false, false) << "P"
            << "load BG_PM_AL";
        // Leaving the grid page writes back the radio pair's value: "O" with screen "PE" when Oui
        // is checked, "N" with screen "N" when it is not. Both reset the logos.
        QTest::newRow("leaving the grid page, Oui checked")
            << L << stateOf(G, "G", "", false, true) << PageCommand::LeaveGridPage
            << stateOf(N, "PE", "", false, true) << "O"
            << "reset";
        QTest::newRow("leaving the grid page, Non checked")
            << L << stateOf(G, "G", "", false, false) << PageCommand::LeaveGridPage
            << stateOf(N, "N", "", false, false) << "N"
            << "reset";
        QTest::newRow("Permanent - sans Grille")
            << L << stateOf(N, "N", "", false, false) << PageCommand::PermanentWithoutGrid
            << stateOf(E, "PE", "OUI", true, true) << "O"
            << "load LT_PM_NR";
        // Same target state as the row above, but nothing is written because fullScreenYes was
        // already true.
        QTest::newRow("Permanent - sans Grille, Oui already checked")
            << L << stateOf(N, "PE", "NON", false, true) << PageCommand::PermanentWithoutGrid
            << stateOf(E, "PE", "OUI", true, true) << "-"
            << "load LT_PM_NR";
        // "<< RETOUR" turns PMT to "NON" and goes back to the normal page. It keeps fullScreenYes
        // as it was and writes nothing.
        QTest::newRow("<< RETOUR")
            << L << stateOf(E, "PE", "OUI", true, true) << PageCommand::BackFromPermanent
            << stateOf(N, "N", "NON", false, true) << "-"
            << "reset";
        // A close writes the radio pair's value and takes no logo step, even from the grid page.
        QTest::newRow("close from the grid page")
            << L << stateOf(G, "G", "OUI", false, true) << PageCommand::Close
            << stateOf(N, "N", "OUI", false, true) << "O"
            << "";
        QTest::newRow("close, Non checked")
            << L << stateOf(N, "N", "", false, false) << PageCommand::Close
            << stateOf(N, "N", "", false, false) << "N"
            << "";
    }

    void transitionTable()
    {
        QFETCH(GameKind, kind);
        QFETCH(PageState, from);
        QFETCH(PageCommand, command);
        QFETCH(PageState, to);
        QFETCH(QString, written);
        QFETCH(QString, logos);
        // Every row runs with the same trailing arguments. The skin number 14 is set against
        // kBlackSkin only in the reapply checks below.
        const PageTransition t = pageTransition(from, command, kind, true, 14);
        QVERIFY(t.state == to);
        QCOMPARE(t.PleinEcr.value_or(QStringLiteral("-")), written);
        // Turns the logo step into the table's text: "load " plus the screen name, "reset", or an
        // empty string for no step.
        const QString logoStep = t.logos == LogoStep::Load ? QStringLiteral("load ") + t.logoScreen
                                 : t.logos == LogoStep::Reset ? QStringLiteral("reset")
                                                              : QString();
        QCOMPARE(logoStep, logos);
        // The full grid is refreshed only for bingo, and only when the board itself is refreshed.
        QCOMPARE(t.refreshFullGrid, kind == GameKind::Bingo && t.refreshBoard);
        // Only the permanent mode with grid reads the logo file, and only
        // the skin "Black" is applied again.
        QCOMPARE(t.boardFromLogoFile, command == PageCommand::PermanentWithGrid);
        // With skin 14 no row asks to reapply the black skin. Repeated with kBlackSkin, only
        // PermanentWithGrid does.
        QVERIFY(!t.reapplyBlackSkin);
        QCOMPARE(pageTransition(from, command, kind, true, skins::kBlackSkin).reapplyBlackSkin,
                 command == PageCommand::PermanentWithGrid);
    }

    // Each row gives the stored PleinEcr and PMT, whether drawing is automatic and whether "N° et
    // Grille" is ticked, with the expected reaction. In every acting row the wait is the automatic
    // delay of 4000 when automatic is set and 1800 otherwise.
    void afterANumber_data()
    {
        QTest::addColumn<QString>("PleinEcr");
        QTest::addColumn<QString>("PMT");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("numberAndGrid");
        QTest::addColumn<bool>("act");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<int>("page"); // -1: unchanged
        QTest::addColumn<QString>("screen");

        QTest::newRow("number page")
            << "O"
            << "" << false << true << true << 1800 << int(DrawPage::Normal) << "N";
        QTest::newRow("automatic: DelayEE")
            << "O"
            << "NON" << true << true << true << 4000 << int(DrawPage::Normal) << "N";
        QTest::newRow("permanent page stays")
            << "O"
            << "OUI" << false << true << true << 1800 << int(DrawPage::Number) << "PE";
        // With both halves of the grid page shown, the page and screen are left as they are (−1
        // and "").
        QTest::newRow("grid page, number and grid")
            << "P"
            << "" << false << true << true << 1800 << -1 << "";
        QTest::newRow("grid page, grid alone")
            << "P"
            << "" << true << false << true << 4000 << int(DrawPage::Grid) << "G";
        // With "N" stored the function does nothing, whatever PMT says: no wait, no page and no
        // screen.
        QTest::newRow("normal page") << "N"
                                     << "OUI" << false << true << false << 0 << -1 << "";
    }

    void afterANumber()
    {
        QFETCH(QString, PleinEcr);
        QFETCH(QString, PMT);
        QFETCH(bool, automatic);
        QFETCH(bool, numberAndGrid);
        QFETCH(bool, act);
        QFETCH(int, waitMs);
        QFETCH(int, page);
        QFETCH(QString, screen);
        // The 4000 passed in is the automatic delay. Rows expect it back as waitMs when automatic
        // is true.
        const AfterNumberPages a = afterNumberPages(PleinEcr, PMT, automatic, 4000, numberAndGrid);
        QCOMPARE(a.act, act);
        QCOMPARE(a.waitMs, waitMs);
        QCOMPARE(a.page ? int(*a.page) : -1, page);
        QCOMPARE(a.EtEcrNGPE, screen);
        // The number page's label is cleared only when PMT "OUI" meets PleinEcr "O". The board is
        // refreshed only for "P".
        QCOMPARE(a.clearNumberPageLabel, PMT == QLatin1String("OUI") && PleinEcr == "O");
        QCOMPARE(a.refreshBoard, PleinEcr == QLatin1String("P"));
    }

    void boardGeometry()
    {
        const auto L = GameKind::Lotto, B = GameKind::Bingo;
        // A lotto tag is the number plus 9. Its tens digit is the 1-based row and its units digit
        // the 0-based column, so 1 becomes tag 10 (top-left) and 10 becomes tag 19 (row 1, last
        // column).
        QCOMPARE(boardTag(L, 10), 19);
        QCOMPARE(tagRow(L, 19), 1);
        QCOMPARE(tagColumn(L, 19), 9);
        QCOMPARE(boardTag(L, 1), 10);
        QCOMPARE(boardTag(L, 90), 99);
        QCOMPARE(tagRow(L, 99), 9);
        QCOMPARE(tagColumn(L, 99), 9);
        // A bingo tag is 1000 + 100 × row + column. Column 1 holds the row's letter and numbers
        // take columns 2 to 16, fifteen per row: 1 gives 1002, 16 starts the second row at 1102,
        // and 75 ends the fifth row at 1416.
        QCOMPARE(boardTag(B, 16), 1102);
        QCOMPARE(boardTag(B, 1), 1002);
        QCOMPARE(boardTag(B, 75), 1416);
        QCOMPARE(boardPanels(L).size(), 90);
        const QList<BoardPanel> bingo = boardPanels(B);
        // The bingo board has 5 rows of one letter panel plus 15 numbers, 80 panels in all. Index
        // 16 is therefore the second row's letter.
        QCOMPARE(bingo.size(), 80);
        QCOMPARE(bingo.at(16).caption, QStringLiteral("I")); // the letters in column 1
        QCOMPARE(bingo.at(16).tag, 1101);

        // Lotto, "N° et Grille" ticked: sized from the width.
        BoardLayout l = PnlContResizeB(L, QSize(800, 900), true, 0, 20);
        QCOMPARE(l.first, QRect(25, 150, 750, 600));
        QCOMPARE(l.margin, 6);
        QCOMPARE(l.cellHeight, 60);
        QCOMPARE(l.cellWidth, 68);
        QCOMPARE(l.fontSize, 42);
        QVERIFY(l.notBold);
        QCOMPARE(l.stripFontSize, 39);
        QCOMPARE(l.bannerFontSize, 47);
        // The outer size is 11 margins plus 10 cells across and 10 margins plus 9 rows down: 66 +
        // 680 = 746 by 60 + 540 = 600.
        QCOMPARE(l.glob, QSize(11 * 6 + 680, 10 * 6 + 540));
        QCOMPARE(l.cell(L, boardTag(L, 1)), QRect(6, 6, 68, 60));
        // A cell's x is margin × (column + 1) + width × column. For tag 19, column 9, that is 60 +
        // 612 = 672.
        QCOMPARE(l.cell(L, boardTag(L, 10)), QRect(6 * 10 + 68 * 9, 6, 68, 60));
        QCOMPARE(l.cell(L, boardTag(L, 90)), QRect(6 * 10 + 68 * 9, 6 * 9 + 60 * 8, 68, 60));
        // Not ticked: from the height.
        QCOMPARE(PnlContResizeB(L, QSize(800, 400), false, 0, 20).first.height(), 300);

        // Cells of 45 pixels or less keep the font; up to 56 its boldness.
        l = PnlContResizeB(L, QSize(534, 900), true, 0, 20); // Wd 45
        // At width 534 the cell is 45 wide, so the font stays the 20 passed in and the banner font
        // is 5 larger, 25, as at the default size.
        QCOMPARE(l.cellWidth, 45);
        QCOMPARE(l.fontSize, 20);
        QVERIFY(!l.notBold);
        QCOMPARE(l.bannerFontSize, 25);
        l = PnlContResizeB(L, QSize(660, 900), true, 0, 20); // Wd 56
        QCOMPARE(l.cellWidth, 56);
        QCOMPARE(l.fontSize, 34);
        QVERIFY(!l.notBold);

        // Bingo: the cell height gives the font.
        l = PnlContResizeB(B, QSize(1000, 600), true, 300, 20);
        // The board is centred on the 1000-pixel width: 500 − 481 = 19.
        QCOMPARE(l.first, QRect(500 - 962 / 2, 150, 962, 300));
        QCOMPARE(l.margin, 5);
        QCOMPARE(l.cellHeight, 68);
        // The 16 columns share 962 pixels less 17 margins of 5: (962 − 85) / 16 = 54 by integer
        // division. The font is 62 % of the 68-pixel height, 42.
        QCOMPARE(l.cellWidth, (962 - 85) / 16);
        QCOMPARE(l.fontSize, 68 * 62 / 100);
        QCOMPARE(l.stripFontSize, l.fontSize + 5);
        // The outer size is 17 margins plus 16 columns of 54 across (85 + 864) and 5 rows of 68
        // plus 6 margins down (340 + 30).
        QCOMPARE(l.glob, QSize(17 * 5 + 16 * 54, 5 * 68 + 6 * 5));
        QCOMPARE(l.cell(B, 1001), QRect(5, 5, 54, 68));                        // "B"
        QCOMPARE(l.cell(B, 1101), QRect(5, 10 + 68, 54, 68));                  // "I"
        QCOMPARE(l.cell(B, boardTag(B, 16)), QRect(10 + 54, 10 + 68, 54, 68)); // 16
    }

    void boardStripNewestFirst()
    {
        // The last entry comes first and each number is preceded by four spaces. An empty list
        // gives an empty string, not four spaces.
        QCOMPARE(boardStrip({"88", "07", "23"}), QStringLiteral("    23    07    88"));
        QCOMPARE(boardStrip({}), QString());
    }

    void helpNotice()
    {
        // Six lines with the same dash rule at index 1 and index 5. The language code set before
        // the call chooses French or English.
        QStringList lines = fullScreenHelpLines();
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("  -- PLEIN ÉCRAN - TIRAGE DES NUMÉROS -- "));
        QCOMPARE(lines[1], QString(71, u'-'));
        QCOMPARE(lines[5], lines[1]);
        QCOMPARE(lines[4],
                 QStringLiteral(
                     " 2) Double-cliquez sur un numéro de la grille pour tirer ce numéro..."));
        // In English the rule becomes two dash runs split by a single space, 50 and 22 long.
        setLanguageCode(QStringLiteral("Eng"));
        lines = fullScreenHelpLines();
        QCOMPARE(lines[0], QStringLiteral(" -- FULL SCREEN - DRAW NUMBERS -- "));
        QCOMPARE(lines[1], QString(50, u'-') + u' ' + QString(22, u'-'));
        QCOMPARE(lines[3], QStringLiteral(" 1) Random draw, click on the 'Draw' button... "));
        QCOMPARE(lines[5], lines[1]);

        // The window shows them in one plain box.
        setLanguageCode(QStringLiteral("Frc"));
        RecordingNotifier notes;
        TfrmTirage w;
        open(w);
        w.BtnAidePleinEcran->click();
        QCOMPARE(notes.texts(), QStringList{fullScreenHelpLines().join(u'\n')});
    }

    // The full-screen waits run on the program clock.
    void fullScreenWaits()
    {
        // Oui is stored before the window opens, so it starts with RadioButton7 checked.
        EcritureRegistre(QStringLiteral("PleinEcr"), QStringLiteral("O"));
        TfrmTirage w;
        open(w);
        QVERIFY(w.RadioButton7->isChecked());
        // A typed number moves to TabSheet2 with screen "PE" and blocks entry. At 1799 ms of
        // program time it still shows; at 1800 the window is back on TabSheet1 with screen "N" and
        // the number in LblNumero.
        type(w, 21);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
        QCOMPARE(w.EtEcrNGPE, QStringLiteral("PE"));
        QVERIFY(!w.entryEnabled());
        m_clock->advance(1799);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
        m_clock->advance(1);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        QCOMPARE(w.EtEcrNGPE, QStringLiteral("N"));
        QVERIFY(w.entryEnabled());
        QCOMPARE(w.LblNumero->text(), QStringLiteral("21"));

        // Chosen while a number waits on the number page, the permanent
        // mode keeps that page.
        type(w, 61);
        // Permanent without grid is chosen 500 ms into the 1800 ms wait. When the other 1300 ms
        // end, the number page stays and entry reopens.
        m_clock->advance(500);
        w.PmPermSansGrilleClick();
        m_clock->advance(1300);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
        QVERIFY(w.entryEnabled());
        // Button9 ("<< RETOUR") ends this permanent mode before it is chosen again below.
        w.Button9->click();

        // Permanent without grid: the number page stays, with its bar.
        w.PmPermSansGrilleClick();
        // PMT turns to "OUI", and Panel22 and Edit2 show on the number page so numbers can be
        // typed there.
        QCOMPARE(w.PMT, QStringLiteral("OUI"));
        QVERIFY(w.Panel22->isVisibleTo(&w));
        QVERIFY(w.Edit2->isVisibleTo(&w));
        // After the full 1800 ms the number page, screen "PE" and open entry all stay, and 41 is
        // drawn.
        type(w, 41);
        m_clock->advance(1800);
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
        QCOMPARE(w.EtEcrNGPE, QStringLiteral("PE"));
        QVERIFY(w.entryEnabled());
        QVERIFY(w.engine().isDrawn(41));
        // "RETOUR ECRAN PRECEDENT (Tirage)" does not end it; "<< RETOUR" does.
        w.Button9->click();
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        QCOMPARE(w.PMT, QStringLiteral("NON"));
        QVERIFY(!w.Panel22->isVisibleTo(&w));

        // The page with the board: the number half, then the board alone.
        w.Button7->click();
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet3);
        QCOMPARE(stored("PleinEcr"), QStringLiteral("P"));
        w.ChkAffGrlNum->click();
        QVERIFY(!w.PnlGaucheNb->isVisibleTo(&w));
        // Btn1 draws at random and blocks entry for the same 1800 ms, while the page and screen
        // "G" stay. The count of four is 21, 61, 41 and this one.
        w.Btn1->click();
        QVERIFY(!w.entryEnabled());
        m_clock->advance(1799);
        QVERIFY(!w.entryEnabled());
        m_clock->advance(1);
        QVERIFY(w.entryEnabled());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet3);
        QCOMPARE(w.EtEcrNGPE, QStringLiteral("G"));
        QCOMPARE(w.engine().drawnCount(), 4);
        // sSpeedButton2 leaves the grid page as in the "Oui checked" table row: back to TabSheet1
        // with "O" stored and screen "PE".
        w.sSpeedButton2->click();
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        QCOMPARE(stored("PleinEcr"), QStringLiteral("O"));
        QCOMPARE(w.EtEcrNGPE, QStringLiteral("PE"));
    }

    void permanentWithoutGridWritesNothingWhenOuiIsChecked()
    {
        // "O" is stored so the window opens with Oui checked. The value is then removed, so any
        // write by the permanent mode would show.
        EcritureRegistre(QStringLiteral("PleinEcr"), QStringLiteral("O"));
        TfrmTirage w;
        open(w);
        SuppressionValeurRegistre(QStringLiteral("PleinEcr"));
        w.PmPermSansGrilleClick();
        QVERIFY(!ExisteValeurRegistre(QStringLiteral("PleinEcr")));
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet2);
        QVERIFY(w.Label18->text().isEmpty());
    }

    // A confirmed close leaves the grid page's "P" for the radio pair's value.
    void closingFromTheGridPage()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w);
        // With RadioButton8 checked, the confirmed close stores "N" over "P" and returns to
        // TabSheet1 with screen "N".
        w.RadioButton8->setChecked(true);
        w.Button7->click();
        QCOMPARE(stored("PleinEcr"), QStringLiteral("P"));
        // Yes answers the close question, so the window really closes.
        notes.answerNext(Yes);
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(stored("PleinEcr"), QStringLiteral("N"));
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        QCOMPARE(w.EtEcrNGPE, QStringLiteral("N"));
    }

    void permanentWithGrid()
    {
        // The earlier skin number is kept so it can be put back. The black skin is stored again
        // after setSkin, so the stored skin is black while the manager shows skin 5's name; the
        // page must then switch the manager to Black.
        const int skinBefore = skins::storedSkinNumber();
        skins::storeSkin(skins::kBlackSkin);
        SkinManager::instance().setSkin(skins::skinName(5));
        skins::storeSkin(skins::kBlackSkin);
        HidingLogos logos;
        {
            TfrmTirage w;
            w.setLogoOverlay(&logos);
            open(w);
            w.PmPermAvecGrilleClick();
            QCOMPARE(SkinManager::instance().skinName(), QStringLiteral("Black"));
            QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet3);
            QVERIFY(!w.PnlCont->isVisibleTo(&w));
            // The logo screen is loaded, then Global/Gr_LT_PM_AL is read. HidingLogos answers it
            // with "N", and PnlCont is hidden.
            QCOMPARE(logos.calls, (QStringList{QStringLiteral("load LT_PM_AL"),
                                               QStringLiteral("Global/Gr_LT_PM_AL")}));
            // The "Plein écran" button reads no logo file.
            w.sSpeedButton2->click();
            // Calls are cleared so only the second opening, through Button7, is counted.
            logos.calls.clear();
            w.Button7->click();
            QCOMPARE(logos.calls, QStringList{QStringLiteral("load LT_PM_AL")});
        }
        // With no logo file the board stays.
        TfrmAAETirage b;
        // No overlay is set on the bingo window.
        open(b);
        b.PmPermAvecGrilleClick();
        QVERIFY(b.PnlCont->isVisibleTo(&b));
        // Only a nonzero earlier skin number is stored back.
        if (skinBefore)
            skins::storeSkin(skinBefore);
    }

    // The window resized while another page is shown: the page with the
    // board still gives the board half of its width.
    void boardHalfAfterResizeElsewhere()
    {
        TfrmTirage w;
        open(w);
        // The window is put in normal state so resize applies, and events are processed so the
        // resize lands while the normal page shows.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1200, 700);
        QCoreApplication::processEvents();
        w.Button7->click();
        QCoreApplication::processEvents();
        // The two splitter halves must be equal within one pixel with the right one non-empty.
        // PnlCont wider than 500 shows the board took its half of the new 1200 width.
        const QList<int> sizes = w.Splitter->sizes();
        QCOMPARE(sizes.size(), 2);
        QVERIFY(sizes[1] > 0);
        QVERIFY(qAbs(sizes[0] - sizes[1]) <= 1);
        QVERIFY(w.PnlCont->width() > 500);
    }

    void panelDoubleClick()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w);
        w.Button7->click();
        m_clock->advance(10);
        // boardPanel(12) is the label for number 12, whose text is the number itself.
        QLabel *panel = w.boardPanel(12);
        QVERIFY(panel);
        QCOMPARE(panel->text(), QStringLiteral("12"));
        QTest::mouseDClick(panel, Qt::LeftButton);
        QVERIFY(w.engine().isDrawn(12));
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 3000));
        // The newest number takes the board's "last" colour. Once 13 is drawn, 12 turns to
        // "drawn", the untouched 14 keeps "notDrawn", and the strip lists 13 before 12.
        QCOMPARE(panel->palette().color(QPalette::Window), w.numberPlaces().board.last);
        QCOMPARE(w.LblNumTirePE->text(), QStringLiteral("    12"));
        QTest::mouseDClick(w.boardPanel(13), Qt::LeftButton);
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 3000));
        QCOMPARE(panel->palette().color(QPalette::Window), w.numberPlaces().board.drawn);
        QCOMPARE(w.boardPanel(14)->palette().color(QPalette::Window),
                 w.numberPlaces().board.notDrawn);
        QCOMPARE(w.LblNumTirePE->text(), QStringLiteral("    13    12"));

        // Already drawn: message 461, nothing changes.
        QTest::mouseDClick(panel, Qt::LeftButton);
        QCOMPARE(notes.texts().size(), 1);
        QCOMPARE(w.engine().drawnCount(), 2);
        QVERIFY(w.entryEnabled());

        // Blocked by the draw preparation: the notice, nothing drawn.
        notes.clear();
        // With the grid block set to "OK", a double click only raises gridBlockedNoticeText and
        // draws nothing.
        w.setGridBlock(QStringLiteral("OK"));
        QTest::mouseDClick(w.boardPanel(50), Qt::LeftButton);
        QCOMPARE(notes.texts(), QStringList{gridBlockedNoticeText()});
        QVERIFY(!w.engine().isDrawn(50));
    }

    // A double click on the grid or the board while a number is on show is
    // entered once that number's display ends, never lost.
    void clickDuringADisplayFollowsIt()
    {
        RecordingNotifier notes;
        // Counter animation is on, so number 5 stays on show long enough for a click to arrive
        // during it.
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("O"));
        TfrmTirage w;
        open(w);
        type(w, 5); // the counter reveals it on the normal page
        QVERIFY(w.numberInProgress());
        // Row 1, column 6 of StringGrid1 holds 17 for the two-line fixture. The double click aims
        // at that cell's centre on the viewport, since an item view reads mouse events there.
        const QModelIndex cell = w.StringGrid1->model()->index(1, 6);
        QCOMPARE(cell.data().toString(), QStringLiteral("17"));
        doubleClick(w.StringGrid1->viewport(), w.StringGrid1->visualRect(cell).center());
        QVERIFY(!w.engine().isDrawn(17));
        // The clock is stepped until 17 is drawn and entry reopens, which gives the order 05 then
        // 17.
        QVERIFY(m_clock->advanceUntil([&] { return w.engine().isDrawn(17); }, 60000, 50));
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 60000, 50));
        QCOMPARE(w.engine().slNTR(), (QStringList{"05", "17"}));

        // The board page keeps each number 1.8 s.
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("N"));
        // On the board page 12 is drawn at once. 13 is double-clicked twice 500 ms later and held
        // only once, then drawn when 12's 1800 ms end, after the remaining 1300 ms.
        w.Button7->click();
        m_clock->advance(10);
        doubleClick(w.boardPanel(12));
        QVERIFY(w.engine().isDrawn(12));
        m_clock->advance(500);
        doubleClick(w.boardPanel(13));
        doubleClick(w.boardPanel(13)); // kept once
        QVERIFY(!w.engine().isDrawn(13));
        m_clock->advance(1300);
        QVERIFY(w.engine().isDrawn(13));
        QVERIFY(m_clock->advanceUntil([&] { return w.entryEnabled(); }, 3000));
        // The strip reads newest first across both pages: 13, 12, 17, 05.
        QCOMPARE(w.LblNumTirePE->text(), QStringLiteral("    13    12    17    05"));
        QVERIFY(notes.seen().isEmpty());

        // A reset forgets a number kept for later.
        doubleClick(w.boardPanel(30));
        doubleClick(w.boardPanel(31));
        notes.answerNext(Yes);
        w.LancementReset();
        m_clock->advance(3000);
        QCOMPARE(w.engine().drawnCount(), 0);
        // Pending steps are cancelled and the close question answered Yes before the window is
        // destroyed.
        w.steps().cancel();
        notes.answerNext(Yes);
        w.close();
    }

    void bingoBoardAndPatternLists()
    {
        TfrmAAETirage b;
        open(b);
        b.Button7->click();
        QLabel *sixteen = b.boardPanel(16);
        QVERIFY(sixteen);
        QCOMPARE(sixteen->property("tag").toInt(), 1102);
        QTest::mouseDClick(sixteen, Qt::LeftButton);
        QVERIFY(b.engine().isDrawn(16));
        QVERIFY(m_clock->advanceUntil([&] { return b.entryEnabled(); }, 3000));
        // Drawing 16 paints StringGrid2's cell at row 1, column 1 pure yellow.
        QCOMPARE(b.StringGrid2->item(1, 1)->background().color(), QColor(255, 255, 0));

        // "Voir" shows the pattern list only for the pattern in play.
        b.Button6->click();
        // After Button6 ("Masquer") lists 2 to 5 are hidden while list 0 stays shown. After
        // Button5 ("Voir") lists 2, 4 and 5 show again but 3 stays hidden.
        for (int i = 2; i < 6; ++i)
            QVERIFY(b.ListBoxes[i]->isHidden());
        QVERIFY(!b.ListBoxes[0]->isHidden());
        b.Button5->click();
        QVERIFY(!b.ListBoxes[2]->isHidden());
        QVERIFY(b.ListBoxes[3]->isHidden());
        QVERIFY(!b.ListBoxes[4]->isHidden());
        QVERIFY(!b.ListBoxes[5]->isHidden());
    }

    void bannerFollowsEveryChange()
    {
        {
            TfrmTirage w;
            open(w);
            QCOMPARE(w.EdtTitreCdr->placeholderText(), bannerHint());
            // A paste changes the text without any key.
            w.EdtTitreCdr->setText(QStringLiteral("  Loto du club  "));
            // Leading and trailing spaces are trimmed, and the text reaches both banner labels.
            QCOMPARE(w.PnlTextePE->text(), QStringLiteral("Loto du club"));
            QCOMPARE(w.PnlTextePE_B->text(), QStringLiteral("Loto du club"));
            // Stored once typing pauses, not at every key.
            m_clock->advance(CoalescedSettingsWriter::kTypingPauseMs - 1);
            QVERIFY(!ExisteValeurRegistre(QStringLiteral("TxtHtPE")));
            m_clock->advance(1);
            QCOMPARE(stored("TxtHtPE"), QStringLiteral("Loto du club"));
        }
        // A new lotto window reads the stored text back into the edit and the banner.
        TfrmTirage again;
        open(again);
        QCOMPARE(again.EdtTitreCdr->text(), QStringLiteral("Loto du club"));
        QCOMPARE(again.PnlTextePE_B->text(), QStringLiteral("Loto du club"));

        {
            TfrmAAETirage b;
            open(b);
            b.EdtTitreCdr->setText(QStringLiteral("Bingo"));
            QCOMPARE(b.PnlTextePE->text(), QStringLiteral("Bingo"));
        }
        // A text still waiting is stored when the window goes.
        QCOMPARE(stored("UTxtHtPE"), QStringLiteral("Bingo"));
        // The bingo window stores under UTxtHtPE, leaving the lotto TxtHtPE unchanged.
        QCOMPARE(stored("TxtHtPE"), QStringLiteral("Loto du club"));
    }

    // The banner typed at a person's pace rewrites the settings file (two
    // syncs) once typing pauses, not at every key, and at once when the
    // organiser leaves it.
    void bannerTypedIsStoredOncePaused()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        vqtest::clickAndFocus(w.Button7);
        QVERIFY(w.EdtTitreCdr->isVisible());
        m_clock->advance(CoalescedSettingsWriter::kTypingPauseMs); // what the page change stored
        const QString folder = QFileInfo(SettingsStore::defaultPath()).absolutePath();
        // DiskSyncs counts syncs of the settings folder from here on, after the page change's own
        // write has been flushed.
        DiskSyncs syncs;
        QCOMPARE(vqtest::clickAndFocus(w.EdtTitreCdr), w.EdtTitreCdr);
        vqtest::typeAtPace(*m_clock, QStringLiteral("Loto 24"));
        QCOMPARE(w.PnlTextePE->text(), QStringLiteral("Loto 24"));
        // Nothing is synced while typing, nor 1 ms before the pause ends. The one sync comes
        // exactly at kTypingPauseMs and holds "Loto 24".
        QCOMPARE(syncs.syncsOf(folder), 0);
        m_clock->advance(CoalescedSettingsWriter::kTypingPauseMs - 1);
        QCOMPARE(syncs.syncsOf(folder), 0);
        m_clock->advance(1);
        QCOMPARE(syncs.syncsOf(folder), 1);
        QCOMPARE(stored("TxtHtPE"), QStringLiteral("Loto 24"));

        FOCUS_IS(w.EdtTitreCdr);
        QTest::qWait(vqtest::kPersonPauseMs);
        // " bis" is typed between real waits, and the program clock moves kPersonPauseMs. Moving
        // focus to Btn1 then stores "Loto 24 bis" as the second sync.
        vqtest::typeAtPace(*m_clock, QStringLiteral(" bis"));
        QTest::qWait(vqtest::kPersonPauseMs);
        m_clock->advance(vqtest::kPersonPauseMs);
        QVERIFY(vqtest::clickAndFocus(w.Btn1) != w.EdtTitreCdr);
        QCOMPARE(stored("TxtHtPE"), QStringLiteral("Loto 24 bis"));
        QCOMPARE(syncs.syncsOf(folder), 2);
        // Any notice raised would be printed joined by "|".
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
    }

    void captionNumbersHaveFrenchTexts()
    {
        // Every caption and message number the window uses must have French text: LgnC for
        // captions, Lgn for messages. A failure prints the number.
        for (GameKind kind : {GameKind::Lotto, GameKind::Bingo}) {
            for (const CaptionTarget &t : captionTableTargets(kind)) {
                if (t.number == 370)
                    continue; // the table holds no French text for the grid page's label
                QVERIFY2(!LgnC(t.number).isEmpty(), qPrintable(QString::number(t.number)));
            }
            for (const CaptionTarget &t : messageTableTargets(kind))
                QVERIFY2(!Lgn(t.number).isEmpty(), qPrintable(QString::number(t.number)));
        }
        QCOMPARE(captionTableTargets(GameKind::Lotto).size(), std::size_t(79));
        QCOMPARE(captionTableTargets(GameKind::Bingo).size(), std::size_t(67));
    }

    void visibleTexts_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        const auto L = GameKind::Lotto, B = GameKind::Bingo;
        const QString F = QStringLiteral("Frc"), E = QStringLiteral("Eng");
        // Each row gives a control's object name with its French and English text, and becomes two
        // test rows named kind, control and language, for example "lotto Button1 Eng".
        struct Row {
            GameKind kind;
            const char *control, *french, *english;
        };
        const Row rows[] = {
            {L, "Button1", "TIRER UN NUMÉRO", "DRAW A NUMBER"},
            {L, "JvLabel1", "Numéros tirés", "Selected Numbers"},
            {L, "BtnButton8", "Annuler un tirage", "Cancel a draw"},
            {L, "GroupListBox4", "> une ligne", " > Line"},
            {L, "SubListBox4", "proche", " near"},
            {L, "SubListBox9", "complète", " full"},
            {L, "Label16", "Résultats", "Results"},
            {L, "Button5", "Voir", "Show"},
            {L, "Button6", "Masquer", "Hide"},
            {L, "Label11", "DERNIER TIRAGE >>>", "Last called out >>>"},
            {L, "Button2", "Quitter - Réinitialiser\n (nouvelle partie)", "EXIT"},
            {L, "GroupBox1", "Animation son.", "Sound."},
            {L, "GroupBox2", "Tirage numéro", "Game (draw)"},
            {L, "GroupBox3", "Lecture numéro", "Voice calling"},
            {L, "GroupBox5", "Affichage", "Display settings"},
            {L, "GroupBox4", "Animation compteur.", "Number animation."},
            {L, "GroupBox6", "Plein écran", "Full screen"},
            {L, "RadioButton7", "Oui", "Yes"},
            {L, "RadioButton6", "Désactiver", "No"},
            {L, "Permanent", "Permanent", "Permanent"},
            {L, "sButton", "Affichage", "Display"},
            {L, "Button7", "Plein écran", "Full screen"},
            {L, "Button13", "Eff.", "Del."},
            {L, "BntMultiEcran", "Multi-Écrans", "Multi-Screen"},
            {L, "Button9", "<< RETOUR", "<< BACK"},
            {L, "sGroupBox2", "Tirs manuels", "Manual draw"},
            {L, "Button11", "Tirer n° >>", "Draw Number >>"},
            {L, "Button10", "Tir aléatoire [autom.]", "Randow Draw [Autom]"},
            {L, "sGroupBox1", "Tirs automatiques:", "Randow Draws"},
            {L, "Intervalle", "Tirs aléatoires toutes les ", "Randow Draw each "},
            {L, "Button12", "Arrêt des tirs automatiques", "Cancel Randow Draw"},
            {L, "sSpeedButton2", "RETOUR ÉCRAN PRÉCÉDENT (Tirage)", "GO BACK (Session)"},
            {L, "ChkAffGrlNum", "N° et Grille", "N° and Card"},
            {L, "Btn1", "Tirage", "Draw"},
            {L, "PnlTextePE", "Votre texte Ici - Votre texte Ici ",
             "Your text here - Your text here"},
            {L, "TxtNumTirNormal", "Normal", "Regular"},
            {L, "D1", "Digital Décoration", "Digits Decoration"},
            {L, "TxtAffBalls", "Boules Numérotées", "Numbered balls"},
            {L, "PmLBAnim", "Coloré", "Colored"},
            {L, "PmPermSansGrille", "Permanent - sans Grille", "Permanent - without Grid"},
            {B, "Button1", "TIRER UN NUMÉRO",
             "Generate a number (random)\n(or double-click on the flashboard)"},
            {B, "GroupListBox4", ">> Cartes", ">> Cards"},
            {B, "SubListBox4", "Ttes cartes", "All cards"},
            {B, "GroupListBox6", "> Modèle gagnant", ">Winning Model"},
            {B, "SubListBox6", "Haut", "Haut"},
            {B, "GroupListBox9", "> Carte pleine", ">Full Card"},
            {B, "SubListBox8", "Bientôt pleine", "Soon Full"},
            {B, "Button8", "Voir combinaisons gagnantes", "See winning combinations"},
            {B, "BtnMultiEcr", "Multi Ecrans", "Multi Screens"},
            {B, "Intervalle", "Tir aléatoire toute les ", "Random drawing every"},
            {B, "Btn11", "Tirage", "Draw"},
            {B, "ChkAffGrlNum", "N° et Grille", "Number and Grid"},
            {B, "TxtAffBalls", "Boules", "Balls"},
            {B, "Button2", "Quitter - Réinitialiser\n (nouvelle partie)", "EXIT"},
        };
        for (const Row &r : rows)
            for (const auto &[language, text] : {std::pair{F, r.french}, std::pair{E, r.english}})
                QTest::addRow("%s %s %s", r.kind == L ? "lotto" : "bingo", r.control,
                              qPrintable(language))
                    << r.kind << language << QString::fromLatin1(r.control)
                    << QString::fromUtf8(text);
    }

    void visibleTexts()
    {
        QFETCH(GameKind, kind);
        QFETCH(QString, language);
        QFETCH(QString, control);
        QFETCH(QString, text);
        setLanguageCode(language);
        RecordingNotifier notes; // a number missing from a table would say so
        // The row chooses the window kind. The static_cast gives both branches of the ternary the
        // DrawWindow pointer type.
        std::unique_ptr<DrawWindow> w(kind == GameKind::Bingo
                                          ? static_cast<DrawWindow *>(new TfrmAAETirage)
                                          : new TfrmTirage);
        open(*w);
        QObject *target = w->findChild<QObject *>(control);
        QVERIFY2(target, qPrintable(control));
        QString shown;
        // Each type is read through the property it displays: text for actions, buttons and
        // labels, title for menus and group boxes. Any other type leaves the text empty and fails
        // the compare.
        if (auto *a = qobject_cast<QAction *>(target))
            shown = a->text();
        else if (auto *m = qobject_cast<QMenu *>(target))
            shown = m->title();
        else if (auto *g = qobject_cast<QGroupBox *>(target))
            shown = g->title();
        else if (auto *b = qobject_cast<QAbstractButton *>(target))
            shown = b->text();
        else if (auto *l = qobject_cast<QLabel *>(target))
            shown = l->text();
        QCOMPARE(shown, text);
        QVERIFY(notes.seen().isEmpty());
    }

    void windowTitleAndKeptFrenchTexts()
    {
        setLanguageCode(QStringLiteral("Eng"));
        TfrmTirage w;
        open(w);
        // In English the title is sharedValues().MpA and the tooltips are English, while
        // Txt_Wheel_Pick and BtnLogos keep French texts. In French the title is "Tirage".
        QCOMPARE(w.windowTitle(), sharedValues().MpA);
        QCOMPARE(w.Txt_Wheel_Pick->text(), QStringLiteral("Roulette Numérotée"));
        QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("BtnLogos"))->text(),
                 QStringLiteral("Insérer Images - Logos partenaires"));
        QCOMPARE(w.findChild<QWidget *>(QStringLiteral("imgECR"))->toolTip(),
                 QStringLiteral("Full screen view..."));
        QCOMPARE(w.Button3->toolTip(), QStringLiteral("Size of numbers (grid)."));
        QVERIFY(w.LblCompte->text().startsWith(QStringLiteral("Numbers called >>>")));
        setLanguageCode(QStringLiteral("Frc"));
        TfrmTirage f;
        open(f);
        QCOMPARE(f.windowTitle(), QStringLiteral("Tirage"));
        QCOMPARE(f.findChild<QWidget *>(QStringLiteral("Image1"))->toolTip(),
                 QStringLiteral("Arrêter les tirages automatiques."));
    }

    // The logos' folders are the data folder's, written as every other
    // window writes them (a box names them to the organiser).
    void logoFoldersAreTheDataFolders()
    {
        TfrmTirage w;
        open(w);
        // Both paths are the data folders with one slash appended, and no doubled slash may appear
        // in the ini path.
        QCOMPARE(w.Chem_INI, partnerLogoIniFolder() + u'/');
        QCOMPARE(w.Chem_PICP, partnerLogoPictureFolder() + u'/');
        QVERIFY2(!w.Chem_INI.contains(QStringLiteral("//")), qPrintable(w.Chem_INI));
    }

    void lottoListsHiddenPointToVoir()
    {
        TfrmTirage w;
        open(w);
        // Masquer hides every list and shows the first of the two Panel16 labels, reading "Pour
        // afficher". Voir shows the lists again and hides that label.
        w.Button6->click();
        const QList<QLabel *> behind = w.findChildren<QLabel *>(QStringLiteral("Panel16"));
        QCOMPARE(behind.size(), 2);
        QVERIFY(behind.first()->isVisibleTo(&w));
        QCOMPARE(behind.first()->text(), QStringLiteral("Pour afficher"));
        for (QListView *v : w.ListBoxes)
            QVERIFY(!v->isVisibleTo(&w));
        w.Button5->click();
        for (QListView *v : w.ListBoxes)
            QVERIFY(v->isVisibleTo(&w));
        QVERIFY(!behind.first()->isVisibleTo(&w));
    }
};

VQ_TEST_MAIN(TestFullScreenPages)
#include "test_full_screen_pages.moc"
