/*
 * Tests the audience (second screen) window in two layers. The first calls the pure rules of
 * second_screen with no window: grid sizes, cell rectangles, display places, wheel pictures,
 * colours, stored styles and placement. The second drives SecondScreenWindow and its forms
 * TZTestBis (paired here with lotto draw windows) and TAAEZBis (paired with bingo), linked both
 * ways to a DrawWindow by join. init installs a fresh FakeProgramClock, so timers and animations
 * move only when a test advances it. It also clears the stored screen settings and turns the
 * counter animations off, so each window opens as on first use.
 */
#include "vq_test.h"

#include "draw/ball_painter.h"
#include "draw/draw_window.h"
#include "draw/number_places.h"
#include "draw/number_widgets.h"
#include "draw/second_screen.h"
#include "draw/second_screen_window.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "shell/texts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

using namespace draw;

// Registers GameKind as a metatype so it can be a QTest data column; AudienceMode gets the same
// treatment further down.
Q_DECLARE_METATYPE(draw::GameKind)

namespace {

// Expected cell colours: lime marks a drawn number and yellow the latest one, as colours() checks.
QColor lime()
{
    return QColor(0, 255, 0);
}
QColor yellow()
{
    return QColor(255, 255, 0);
}

// Removes the lotto screen values, their U-prefixed bingo copies (as with UAnimCpt in
// audienceRevealsTheNumber), the text heights and the theme, plus every stored geometry field
// under groups "1.0" and "2.0". After this a screen opens in associated mode, with balls, at four
// fifths of the screen.
void clearScreenSettings()
{
    for (const char *name :
         {"AffEcran2", "AffDigits2", "AffDigits_Stag2", "UAffEcran2", "UAffDigits2",
          "UAffDigits_Stag2", "TxtHtPE", "UTxtHtPE", "AppliPresNv"})
        SuppressionValeurRegistre(QString::fromLatin1(name));
    for (const char *sub : {"1.0", "2.0"})
        for (const char *name : {"Width", "Height", "Left", "Top", "State"})
            SettingsStore::instance().remove(QString::fromLatin1(sub), QString::fromLatin1(name));
}

// Counts the raises of a window.
struct RaiseCounter : QObject {
    explicit RaiseCounter(QWidget *w) { w->installEventFilter(this); }
    // Counts ZOrderChange events and returns false, so every event still reaches the watched
    // widget.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++count;
        return false;
    }
    int count = 0;
};

// The stored-value name of the display style for this game kind, taken from its screen profile.
QString screenStyleName(GameKind kind)
{
    return SecondScreenProfile::of(kind).valueName("AffDigits2");
}

} // namespace

Q_DECLARE_METATYPE(draw::AudienceMode)

class TestSecondScreen : public QObject {
    Q_OBJECT

    QString m_game;
    // Installed once in initTestCase as the draw sound player, so draws make no real sound.
    FakeSoundPlayer m_sound;
    // Made fresh in init and deleted in cleanup; each test advances it by hand.
    FakeProgramClock *m_clock = nullptr;

    void open(DrawWindow &w)
    {
        // Opens the draw window on the test game with the fake clock and one lotto line from the
        // fixtures.
        fixtures::openDrawWindow(w, m_game, *m_clock, fixtures::drawLottoLines(1));
    }

    // A draw window and its audience screen, linked as the program links them.
    void join(SecondScreenWindow &screen, DrawWindow &w)
    {
        // Both links are set before open, so whatever open starts can already reach the screen.
        w.setSecondScreen(&screen);
        screen.setDrawWindow(&w);
        open(w);
    }

    // Enters a number by setting the field and calling Button11Click directly, then advances the
    // clock, with 60000 as the limit, until the draw window has finished the number.
    void enter(DrawWindow &w, int number)
    {
        w.Edit2->setText(QString::number(number));
        w.Button11Click();
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
    }

    // The number typed into the draw window's field, then Enter.
    void type(DrawWindow &w, int number)
    {
        // Unlike enter, real key events go through the field, Return included.
        w.Edit2->clear();
        QTest::keyClicks(w.Edit2, QString::number(number));
        QTest::keyClick(w.Edit2, Qt::Key_Return);
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
    }

private slots:
    void initTestCase()
    {
        // One empty game shared by every test, written once.
        m_game = fixtures::writeGame(QStringLiteral("Soirée.dat"), {});
        QDir().mkpath(fixtures::resultsFolder());
        setDrawSoundPlayer(&m_sound);
    }

    void init()
    {
        // A new clock for each test, so no pending timer from an earlier test can fire.
        m_clock = new FakeProgramClock;
        setProgramClockOverride(m_clock);
        setLanguageCode(QStringLiteral("Frc"));
        clearScreenSettings();
        // Counter animation off for lotto (AnimCpt) and bingo (UAnimCpt); tests that need the
        // scrambling reveal turn it back on with "O".
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("N"));
        EcritureRegistre(QStringLiteral("UAnimCpt"), QStringLiteral("N"));
    }

    void cleanup()
    {
        // The override is removed before the clock is deleted, so nothing is left pointing at a
        // freed clock.
        setProgramClockOverride(nullptr);
        delete m_clock;
        m_clock = nullptr;
    }

    // --- The rules, without a window ------------------------------------------

    void lottoLayout_data()
    {
        // Each row gives a screen height, the grid's S, G, M, W and H, its font points, bold flag
        // and banner points. At 500 px the font is 0 (kept) and the banner 0.
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("sgmwh");
        QTest::addColumn<int>("font");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("banner");
        QTest::newRow("500 px keeps the font")
            << 500 << QList<int>{385, 481, 4, 43, 38} << 0 << true << 0;
        QTest::newRow("800 px") << 800 << QList<int>{616, 770, 7, 69, 60} << 42 << false << 47;
    }

    void lottoLayout()
    {
        QFETCH(int, height);
        QFETCH(QList<int>, sgmwh);
        QFETCH(int, font);
        QFETCH(bool, bold);
        QFETCH(int, banner);
        const AudienceGrid g = lottoAudienceGrid(height);
        QCOMPARE(g.bannerPoints, banner);
        QCOMPARE((QList<int>{g.S, g.G, g.M, g.W, g.H}), sgmwh);
        QCOMPARE(g.fontPoints, font);
        QCOMPARE(g.bold, bold);
        // Worked at 800 px: width 10×69 + 11×7 = 767 and height 9×60 + 10×7 = 610.
        QCOMPARE(g.panel, QSize(10 * g.W + 11 * g.M, 9 * g.H + 10 * g.M));
        // 90 is the last cell of the ninth row; 1 the first of the first.
        QCOMPARE(audienceCellRect(GameKind::Lotto, g, 99),
                 QRect(g.M * 10 + g.W * 9, g.M * 9 + g.H * 8, g.W, g.H));
        QCOMPARE(audienceCellRect(GameKind::Lotto, g, 10), QRect(g.M, g.M, g.W, g.H));
    }

    void cells()
    {
        // Lotto: one cell per number, 07 tagged 16 (7 + 9) and the last, 90, tagged 99.
        const QList<AudienceCell> lotto = audienceCells(GameKind::Lotto);
        QCOMPARE(lotto.size(), 90);
        QCOMPARE(lotto[6].caption, QStringLiteral("07"));
        QCOMPARE(lotto[6].tag, 16);
        QCOMPARE(lotto[89].tag, 99);
        const QList<AudienceCell> bingo = audienceCells(GameKind::Bingo);
        // Bingo: 80 cells, 16 to a row with a letter first. Index 32 opens the third row with the
        // letter N (tag 1201), and index 40, eight cells on, holds 38 with tag 1209.
        QCOMPARE(bingo.size(), 80);
        QCOMPARE(bingo[32].caption, QStringLiteral("N"));
        QVERIFY(bingo[32].letter);
        QCOMPARE(bingo[32].tag, 1201);
        QCOMPARE(bingo[32 + 8].caption, QStringLiteral("38"));
        QCOMPARE(bingo[32 + 8].tag, 1209);
        const AudienceGrid g = bingoAudienceGrid(1000, 500);
        // Sixteen cells and seventeen margins share the grid width G.
        QCOMPARE(g.W, (g.G - 17 * g.M) / 16);
        // The N letter cell starts its third row: two rows of height H and three margins down from
        // the top.
        QCOMPARE(audienceCellRect(GameKind::Bingo, g, 1201),
                 QRect(g.M, g.M * 3 + g.H * 2, g.W, g.H));
    }

    void displayPlaces_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<bool>("numberPage");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("gauge");
        QTest::addColumn<QRect>("wheel");
        QTest::addColumn<int>("line");
        // Number page: the gauge centred under the banner; the panel's gauge
        // in the middle; wheels a third of their height per line.
        QTest::newRow("lotto page")
            << GameKind::Lotto << true << QSize(1000, 700) << QRect(100, 174, 800, 466)
            << QRect(250, 140, 500, 466) << 155;
        // Wheel lines: 466 / 3 gives 155 on the lotto page and 400 / 3 gives 133 on the panel. The
        // bingo rows expect 0, which displaysFollowTheWindow treats as leaving the line height to
        // the pictures. The lotto page gauge is centred: (1000 − 800) / 2 = 100.
        QTest::newRow("lotto panel") << GameKind::Lotto << false << QSize(500, 600)
                                     << QRect(75, 150, 350, 300) << QRect(100, 75, 300, 400) << 133;
        QTest::newRow("bingo page") << GameKind::Bingo << true << QSize(1000, 700)
                                    << QRect(100, 87, 800, 466) << QRect(300, 87, 400, 466) << 0;
        QTest::newRow("bingo panel") << GameKind::Bingo << false << QSize(501, 300)
                                     << QRect(75, 37, 350, 250) << QRect(150, 37, 200, 200) << 0;
    }

    void displayPlaces()
    {
        QFETCH(GameKind, kind);
        QFETCH(bool, numberPage);
        QFETCH(QSize, size);
        QFETCH(QRect, gauge);
        QFETCH(QRect, wheel);
        QFETCH(int, line);
        // The number page reserves a 115 px banner; the panel places take only the size.
        const AudienceDisplayPlaces p = numberPage ? audienceNumberPagePlaces(kind, size, 115)
                                                   : audienceNumberPanelPlaces(kind, size);
        QCOMPARE(p.gauge, gauge);
        QCOMPARE(p.wheel, wheel);
        QCOMPARE(p.wheelLineHeight, line);
    }

    void wheelPictures_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("panel");
        // Lotto: both wheels by the panel wheel; the bounds keep the pictures.
        QTest::newRow("lotto 300") << GameKind::Lotto << 300 << 0 << 0;
        QTest::newRow("lotto 350") << GameKind::Lotto << 350 << 100 << 100;
        QTest::newRow("lotto 400") << GameKind::Lotto << 400 << 0 << 0;
        QTest::newRow("lotto 599") << GameKind::Lotto << 599 << 100 << 100;
        QTest::newRow("lotto 600") << GameKind::Lotto << 600 << 0 << 0;
        QTest::newRow("lotto 700") << GameKind::Lotto << 700 << 150 << 150;
        QTest::newRow("lotto 750") << GameKind::Lotto << 750 << 0 << 0;
        QTest::newRow("lotto 751") << GameKind::Lotto << 751 << 165 << 165;
        // Bingo: each wheel by its own height, the highest threshold passed.
        QTest::newRow("bingo 300") << GameKind::Bingo << 300 << 0 << 0;
        QTest::newRow("bingo 350") << GameKind::Bingo << 350 << 32 << 100;
        QTest::newRow("bingo 500") << GameKind::Bingo << 500 << 100 << 100;
        QTest::newRow("bingo 701") << GameKind::Bingo << 701 << 150 << 150;
        QTest::newRow("bingo 801") << GameKind::Bingo << 801 << 165 << 165;
    }

    void wheelPictures()
    {
        QFETCH(GameKind, kind);
        QFETCH(int, height);
        QFETCH(int, page);
        QFETCH(int, panel);
        // The arguments are the page height and the panel height; here both are the row's height.
        const AudienceWheelPictures p = audienceWheelPictures(kind, height, height);
        QCOMPARE(p.page, page);
        QCOMPARE(p.panel, panel);
        // With the page height cut to 100, bingo's page picture drops to 0 because it follows its
        // own height. Lotto's stays as expected because both wheels follow the panel height.
        if (kind == GameKind::Bingo) // each its own
            QCOMPARE(audienceWheelPictures(kind, 100, height).page, 0);
        else // the panel's for both
            QCOMPARE(audienceWheelPictures(kind, 100, height).page, page);
    }

    void colours()
    {
        const QStringList drawn{QStringLiteral("07"), QStringLiteral("23"), QStringLiteral("81")};
        // Theme "5" gives white for numbers not yet drawn.
        const AudienceColours light = audienceColours(GameKind::Lotto, QStringLiteral("5"));
        QCOMPARE(light.notDrawn, QColor(Qt::white));
        const auto cell = [](const char *c) {
            return AudienceCell{QString::fromLatin1(c), 0, false};
        };
        // Against latest "81": 07 is drawn but not latest (lime), 81 is latest (yellow) and 08 is
        // not drawn (white).
        QCOMPARE(audienceCellColour(light, cell("07"), drawn, QStringLiteral("81")), lime());
        QCOMPARE(audienceCellColour(light, cell("81"), drawn, QStringLiteral("81")), yellow());
        QCOMPARE(audienceCellColour(light, cell("08"), drawn, QStringLiteral("81")),
                 QColor(Qt::white));
        // Newest first, each number right-aligned in six characters: 3 numbers give 18 characters.
        QCOMPARE(audienceStrip(drawn), QStringLiteral("    81    23    07"));
        // Theme 3 is slate; a theme that can't be read counts as another one.
        QCOMPARE(audienceColours(GameKind::Lotto, QStringLiteral("3")).notDrawn,
                 QColor(64, 72, 83));
        QCOMPARE(audienceColours(GameKind::Lotto, QStringLiteral("trois")).notDrawn,
                 QColor(Qt::white));
        // Theme 3 changes the not-drawn colour for lotto only; bingo stays white.
        QCOMPARE(audienceColours(GameKind::Bingo, QStringLiteral("3")).notDrawn, QColor(Qt::white));
        // Bingo: N38 marks 38, never the letter.
        const AudienceColours b = audienceColours(GameKind::Bingo, {});
        // For bingo, latest "N38" is matched against the digits, so cell 38 turns yellow while the
        // N letter cell stays white.
        QCOMPARE(audienceCellColour(b, cell("38"), {QStringLiteral("38")}, QStringLiteral("N38")),
                 yellow());
        QCOMPARE(audienceCellColour(b, AudienceCell{QStringLiteral("N"), 1201, true},
                                    {QStringLiteral("38")}, QStringLiteral("N38")),
                 QColor(Qt::white));
        // The animated labels sit on black: a dark theme colour gives way to lime.
        QCOMPARE(audienceLabelColour(themeColours(3)->lit), themeColours(3)->lit);
        // A valid colour is kept unless it is too dark for the black behind the labels; dark grey
        // 0x2D2D2D and an invalid colour both give lime.
        QCOMPARE(audienceLabelColour(QColor(0x2D, 0x2D, 0x2D)), lime());
        QCOMPARE(audienceLabelColour(QColor(255, 0, 0)), QColor(255, 0, 0));
        QCOMPARE(audienceLabelColour(QColor()), lime());
    }

    void latestAtShow()
    {
        // A latest text that is not a number shows nothing: labels "00" and no ball (-1).
        const AudienceLatest none = audienceLatestAtShow(GameKind::Lotto, QStringLiteral("x"));
        QVERIFY(!none.present);
        QCOMPARE(none.labels, QStringLiteral("00"));
        QCOMPARE(none.ball, -1);
        const AudienceLatest n = audienceLatestAtShow(GameKind::Lotto, QStringLiteral("81"));
        // "81" splits into tens 8 and units 1 for the wheels and picks ball 81.
        QCOMPARE(n.gauges, QStringLiteral("81"));
        QCOMPARE(n.tens, 8);
        QCOMPARE(n.units, 1);
        QCOMPARE(n.ball, 81);
        // "XX" is shown as it is, with both wheels at 0 and no ball.
        const AudienceLatest reset = audienceLatestAtShow(GameKind::Lotto, QStringLiteral("XX"));
        QCOMPARE(reset.labels, QStringLiteral("XX"));
        QCOMPARE(reset.tens + reset.units, 0);
        QCOMPARE(reset.ball, -1);
        // Bingo keeps the letter on the gauges, takes ball 38 from the digits and does not set the
        // wheels.
        const AudienceLatest bingo = audienceLatestAtShow(GameKind::Bingo, QStringLiteral("N38"));
        QCOMPARE(bingo.gauges, QStringLiteral("N38"));
        QCOMPARE(bingo.ball, 38);
        QVERIFY(!bingo.setWheels);
    }

    void storedStyle_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("index");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("decorated");
        // A stored letter and index give a style. "S" with a readable index in range gives a
        // decorated style of that index. "21" (past the items) or "abc" falls back to balls. "W"
        // gives the wheel and ignores the index.
        QTest::newRow("nothing: balls") << ""
                                        << "" << int(DisplayStyle::Balls) << 0;
        QTest::newRow("Style 5") << "S"
                                 << "4" << int(DisplayStyle::Decorated) << 4;
        QTest::newRow("index past the items") << "S"
                                              << "21" << int(DisplayStyle::Balls) << 0;
        QTest::newRow("index not a number") << "S"
                                            << "abc" << int(DisplayStyle::Balls) << 0;
        QTest::newRow("wheel") << "W"
                               << "9" << int(DisplayStyle::Wheel) << 0;
    }

    void storedStyle()
    {
        QFETCH(QString, letter);
        QFETCH(QString, index);
        QFETCH(int, style);
        QFETCH(int, decorated);
        const AudienceStyle s = audienceStyleFromStored(letter, index);
        QCOMPARE(int(s.style), style);
        QCOMPARE(s.decorated, decorated);
    }

    void placementRules()
    {
        const QList<QRect> screens{QRect(0, 0, 1920, 1080)};
        // A stored place is usable only when it lands on some screen and has a non-zero size.
        QVERIFY(placementOnScreens(QRect(100, 30, 800, 600), screens));
        QVERIFY(!placementOnScreens(QRect(2500, 30, 800, 600), screens)); // unplugged monitor
        QVERIFY(!placementOnScreens(QRect(100, 30, 0, 600), screens));
        // First size is four fifths of the screen: 1920 × 0.8 = 1536 and 1080 × 0.8 = 864.
        QCOMPARE(audienceFirstSize(QRect(0, 0, 1920, 1080)), QSize(1536, 864));
        QCOMPARE(audienceBallSide(QSize(960, 700)), 630);
        // A zero width leaves no room for a ball: side 0.
        QCOMPARE(audienceBallSide(QSize(0, 700)), 0);
        // "AL" reads as alternated, and an unknown code falls back to associated.
        QCOMPARE(audienceModeFromStored(QStringLiteral("AL")), AudienceMode::Alternated);
        QCOMPARE(audienceModeFromStored(QStringLiteral("??")), AudienceMode::Associated);
    }

    // --- The window, offscreen ---------------------------------------------------

    void lottoDraw()
    {
        TZTestBis screen;
        DrawWindow w(GameKind::Lotto);
        join(screen, w);

        // A banner typed just before the screen opens is the one it shows.
        w.EdtTitreCdr->setText(QStringLiteral("Loto du club"));
        // First use: associated, balls, four fifths of the screen, top-left.
        w.BtnMltEcr->click();
        const auto labels = screen.findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *l) {
            return l->text() == QLatin1String("Loto du club");
        }));
        QVERIFY(screen.isVisible());
        QVERIFY(!w.BtnStrg->isEnabled());
        QCOMPARE(screen.mode(), AudienceMode::Associated);
        QVERIFY(screen.modeAction(AudienceMode::Associated)->isChecked());
        QCOMPARE(screen.style().style, DisplayStyle::Balls);
        QVERIFY(!screen.onNumberPage());
        QCOMPARE(screen.size(), audienceFirstSize(w.screen()->geometry()));
        QCOMPARE(screen.gaugeText(), QStringLiteral("00"));
        QCOMPARE(screen.labelText(), QStringLiteral("00"));
        QCOMPARE(screen.cellColour(7), QColor(Qt::white));
        QCOMPARE(screen.stripText(), QString());
        // With nothing drawn, the first ball shows the picture loaded for -1.
        QCOMPARE(screen.ball(0)->picture(),
                 NumberPlaces::loadBall(secondScreenBallFolder(GameKind::Lotto), -1));

        for (int n : {7, 23, 81})
            enter(w, n);
        QCOMPARE(screen.cellColour(7), lime());
        QCOMPARE(screen.cellColour(23), lime());
        QCOMPARE(screen.cellColour(81), yellow());
        QCOMPARE(screen.cellColour(80), QColor(Qt::white));
        QCOMPARE(screen.stripText(), QStringLiteral("    81    23    07"));
        QCOMPARE(screen.gaugeText(), QStringLiteral("81"));
        // The first wheel shows the tens digit of the latest number: 81 gives 8.
        QCOMPARE(screen.wheelIndex(0), 8);

        // Nothing starts from the audience screen while a number is processed
        // (the counter animation keeps it busy).
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("O"));
        w.Edit2->setText(QStringLiteral("46"));
        w.Button11Click();
        // With the animation on, the number stays in progress after the click, and the button that
        // opens the screen is disabled meanwhile.
        QVERIFY(w.numberInProgress());
        QVERIFY(!w.BtnMltEcr->isEnabled());
        screen.drawNumberClick();
        // Tag 25 is number 16 (25 − 9). This click, and the draw click before it, are ignored
        // while 46 is in progress, so only 4 numbers end up drawn.
        screen.cellClick(25); // the cell of 16
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
        QCOMPARE(w.engine().drawnCount(), 4);
        QCOMPARE(screen.cellColour(46), yellow());
        // Once it is over, a cell click enters its number through the draw window.
        screen.cellClick(25);
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
        QCOMPARE(w.engine().drawnCount(), 5);
        QCOMPARE(screen.cellColour(16), yellow());
        QCOMPARE(screen.cellColour(46), lime());
        // The screen's draw action also goes through the draw window: a sixth number.
        screen.drawNumberClick();
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
        QCOMPARE(w.engine().drawnCount(), 6);

        // Escape closes it like its close button: the grid button comes back.
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
        QVERIFY(w.BtnStrg->isEnabled());
        // Closing saved the screen's place: group "1.0" now holds a readable Left.
        qint32 left = 0;
        QCOMPARE(SettingsStore::instance().readInteger(QStringLiteral("1.0"),
                                                       QStringLiteral("Left"), left),
                 SettingsStore::Status::Ok);
    }

    void themeThreeBeforeTheFirstNumber()
    {
        // Theme 3 is stored before the screen opens, so the grid shows slate from the first paint,
        // before any number.
        EcritureRegistre(QStringLiteral("AppliPresNv"), QStringLiteral("3"));
        TZTestBis screen;
        DrawWindow w(GameKind::Lotto);
        join(screen, w);
        w.BtnMultiEcr->click();
        QCOMPARE(screen.cellColour(1), QColor(64, 72, 83));
        QCOMPARE(screen.cellColour(90), QColor(64, 72, 83));
        QCOMPARE(screen.labelText(), QStringLiteral("00"));
        QCOMPARE(screen.wheelIndex(0) + screen.wheelIndex(1), 0);
    }

    void alternatedMode_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<int>("delay");
        // Delays after which the number page gives way to the grid: 1800 ms for lotto and 2200 ms
        // for bingo.
        QTest::newRow("lotto") << GameKind::Lotto << 1800;
        QTest::newRow("bingo") << GameKind::Bingo << 2200;
    }

    void alternatedMode()
    {
        QFETCH(GameKind, kind);
        QFETCH(int, delay);
        SecondScreenWindow screen(kind);
        DrawWindow w(kind);
        join(screen, w);
        w.BtnMltEcr->click();
        screen.chooseMode(AudienceMode::Alternated);
        // The chosen mode is stored as "AL" under the profile's name for this kind.
        QCOMPARE(LectureRegistreTexte(screen.profile().valueName("AffEcran2")),
                 QStringLiteral("AL"));
        QVERIFY(!screen.onNumberPage()); // chosen from the menu: the grid at once

        screen.showNumber(kind == GameKind::Bingo ? QStringLiteral("N38") : QStringLiteral("38"),
                          kind == GameKind::Bingo ? QStringLiteral("N38") : QStringLiteral("38"));
        QVERIFY(screen.onNumberPage());
        // 10 ms before the delay the number page is still up; 10 ms after it, the grid is back.
        m_clock->advance(delay - 10);
        QVERIFY(screen.onNumberPage());
        m_clock->advance(20);
        QVERIFY(!screen.onNumberPage());
        if (kind == GameKind::Bingo) {
            // DelSupp: its draw item comes back 4 s after the number.
            screen.drawAction()->setEnabled(false);
            screen.showNumber(QStringLiteral("N40"), QStringLiteral("N40"));
            // Bingo's draw action comes back 4000 ms after the number: still disabled at 3990 and
            // enabled at 4010.
            m_clock->advance(3990);
            QVERIFY(!screen.drawAction()->isEnabled());
            m_clock->advance(20);
            QVERIFY(screen.drawAction()->isEnabled());
        }

        // Stored earlier, then shown: the number page.
        screen.hide();
        screen.show();
        QVERIFY(screen.onNumberPage());
    }

    void bingoLatest()
    {
        TAAEZBis screen;
        DrawWindow w(GameKind::Bingo);
        join(screen, w);
        w.BtnMltEcr->click();
        enter(w, 38);
        QCOMPARE(screen.cellColour(38), yellow());
        // The bingo gauge shows the letter with the number: N38.
        QCOMPARE(screen.gaugeText(), QStringLiteral("N38"));

        // The draw window's reset, once confirmed, hides it.
        RecordingNotifier notes;
        // The two answers are queued before the reset asks: Yes to confirm, then Ok. On failure
        // the recorded texts show what was asked.
        notes.answerNext(Yes);
        notes.answerNext(Ok);
        w.LancementReset();
        QVERIFY2(!screen.isVisible(), qPrintable(notes.texts().join(u'|')));
    }

    void audienceRevealsTheNumber_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<AudienceMode>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("lotto associated") << GameKind::Lotto << AudienceMode::Associated << "38";
        QTest::newRow("bingo alternated") << GameKind::Bingo << AudienceMode::Alternated << "N38";
    }

    // With the counter animation on, the audience sees the number revealed on
    // its own label, and the window follows that label.
    void audienceRevealsTheNumber()
    {
        QFETCH(GameKind, kind);
        QFETCH(AudienceMode, mode);
        QFETCH(QString, text);
        // The animation setting for the kind is turned on, and style value "N" is stored for its
        // screen, so the reveal runs on the screen's own label.
        const char *animation = kind == GameKind::Bingo ? "UAnimCpt" : "AnimCpt";
        EcritureRegistre(QString::fromLatin1(animation), QStringLiteral("O"));
        EcritureRegistre(screenStyleName(kind), QStringLiteral("N"));
        SecondScreenWindow screen(kind);
        DrawWindow w(kind);
        join(screen, w);
        w.BtnMltEcr->click();
        screen.chooseMode(mode);
        w.Edit2->setText(QStringLiteral("38"));
        w.Button11Click();
        QVERIFY(w.numberInProgress());
        // Only alternated mode jumps to the number page at once; associated stays on the grid.
        QCOMPARE(screen.onNumberPage(), mode == AudienceMode::Alternated);
        // While in progress the screen's counter scrambles, and the draw window's own Normal label
        // is not the active one.
        QVERIFY(!screen.counterText().isEmpty()); // scrambling on the screen
        QVERIFY(!w.numberPlaces().place(NumberPage::Normal).label->isActive());
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
        // Once the number ends, the counter text is cleared and the label holds the number, with
        // its letter in bingo.
        QCOMPARE(screen.counterText(), QString());
        QCOMPARE(screen.labelText(), text);
        QCOMPARE(screen.cellColour(38), yellow());

        // Closed in the middle of a reveal: the draw window still ends the number.
        w.Edit2->setText(QStringLiteral("12"));
        w.Button11Click();
        QVERIFY(!screen.counterText().isEmpty());
        // Closing the screen mid-reveal does not stop the draw: the window ends the number, giving
        // 2 drawn with 12 last.
        screen.closeScreenClick();
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
        QCOMPARE(w.engine().drawnCount(), 2);
        QCOMPARE(w.engine().drawOrder().constLast(), 12);
    }

    // The first screen lives in an inner scope, so it is gone before the second reads the settings
    // back.
    void styleIsStoredAndShown()
    {
        {
            TZTestBis screen;
            screen.show();
            // Choosing the fifth style item stores letter "S" and index "4".
            screen.styleItems()[4]->trigger();
            QCOMPARE(LectureRegistreTexte(QStringLiteral("AffDigits2")), QStringLiteral("S"));
            QCOMPARE(LectureRegistreTexte(QStringLiteral("AffDigits_Stag2")), QStringLiteral("4"));
        }
        TZTestBis again;
        again.show();
        // A new window reads them back as decorated style 4, checks the same menu item and names
        // it "Cosmic".
        QCOMPARE(again.style().style, DisplayStyle::Decorated);
        QCOMPARE(again.style().decorated, 4);
        QVERIFY(again.styleItems()[4]->isChecked());
        QCOMPARE(decoratedStyleName(4), QStringLiteral("Cosmic"));
    }

    void placement()
    {
        // Positions are taken from the primary screen's available area, so the stored place lands
        // on a real screen under any test display.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        {
            TZTestBis screen;
            screen.show();
            screen.setGeometry(area.left() + 120, area.top() + 60, 800, 600);
            // Hiding saves the geometry for lotto; the destructor alone is not relied on.
            screen.hide(); // lotto saves on hide
        }
        qint32 width = 0;
        QVERIFY(SettingsStore::instance().readInteger(QStringLiteral("1.0"),
                                                      QStringLiteral("Width"), width)
                == SettingsStore::Status::Ok);
        // The saved width under "1.0" is the 800 set above, and the next window opens at the saved
        // place.
        QCOMPARE(width, 800);
        {
            TZTestBis screen;
            screen.show();
            QCOMPARE(screen.geometry(), QRect(area.left() + 120, area.top() + 60, 800, 600));
        }
        // A monitor unplugged since: the stored place is ignored.
        SettingsStore::instance().writeInteger(QStringLiteral("1.0"), QStringLiteral("Left"),
                                               area.right() + 5000);
        // State 1 opens normally; a value stored as text is ignored.
        SettingsStore::instance().writeInteger(QStringLiteral("1.0"), QStringLiteral("State"), 1);
        // A height stored as text cannot be read as an integer and is ignored, so the window keeps
        // the 700 from resize().
        SettingsStore::instance().writeString(QStringLiteral("1.0"), QStringLiteral("Height"),
                                              QStringLiteral("600"));
        TZTestBis screen;
        screen.resize(900, 700);
        screen.show();
        // The window lands inside the available area, and State 1 opens it normal rather than
        // minimized.
        QVERIFY(area.intersects(screen.geometry()));
        QVERIFY(!screen.isMinimized());
        QCOMPARE(screen.height(), 700);
    }

    // However many numbers are drawn, the strip shows the newest that fit,
    // whole, and never pushes the window wider.
    void stripKeepsTheWindowWidth()
    {
        TZTestBis screen;
        DrawWindow w(GameKind::Lotto);
        join(screen, w);
        w.BtnMultiEcr->click();
        // The size is set before any number, and the strip must then adapt to it rather than grow
        // it.
        screen.resize(audienceFirstSize(QRect(0, 0, 1600, 900)));
        QCoreApplication::processEvents();
        const QSize size = screen.size();
        QStringList drawn;
        for (int n = 1; n <= 90; ++n) {
            // All 90 numbers go through real key presses; drawn keeps the same two-digit texts the
            // strip is built from.
            type(w, n);
            drawn << QString::number(n).rightJustified(2, u'0');
        }
        QCoreApplication::processEvents();
        QCOMPARE(screen.size(), size);
        QVERIFY(screen.minimumSizeHint().width() <= size.width());
        const QString all = audienceStrip(drawn);
        const QString shown = screen.strip()->text();
        // Newest first: 90, 89, 88 lead the strip.
        QVERIFY2(shown.startsWith(QStringLiteral("    90    89    88")), qPrintable(shown));
        QVERIFY(all.startsWith(shown));
        // Every number takes six characters, so a length that is a multiple of six means no number
        // is cut.
        QCOMPARE(shown.size() % 6, 0); // whole numbers only
        const QFontMetrics metrics(screen.strip()->font());
        const int room = screen.strip()->contentsRect().width();
        QVERIFY(metrics.horizontalAdvance(shown) <= room);
        // The shown text fits the strip's room, but the same text plus the next six-character
        // number would not, so the strip holds as many numbers as fit.
        QVERIFY(metrics.horizontalAdvance(all.left(shown.size() + 6)) > room);
        // The grid stays on the window.
        QVERIFY(screen.gridLayout().panel.width() <= screen.gridPanel()->width());
    }

    void oversizedPlacementRules()
    {
        const QList<QRect> screens{QRect(0, 0, 1600, 860), QRect(1600, 0, 1366, 728)};
        // Inside its screen: as stored.
        QCOMPARE(fittedPlacement(QRect(100, 30, 1280, 720), screens), QRect(100, 30, 1280, 720));
        // Larger than the screen it lands on: that screen's size, on it.
        QCOMPARE(fittedPlacement(QRect(0, 0, 3007, 720), screens), QRect(0, 0, 1600, 720));
        // Starting at x 1700, on the second screen, and larger than it both ways: the whole second
        // screen.
        QCOMPARE(fittedPlacement(QRect(1700, 20, 1400, 900), screens), QRect(1600, 0, 1366, 728));
        // Height 1000 drops to 860 at y 0. The right edge at 200 + 1500 = 1700 passes 1600, so x
        // moves to 1600 − 1500 = 100.
        QCOMPARE(fittedPlacement(QRect(200, 100, 1500, 1000), screens), QRect(100, 0, 1500, 860));
        // On no screen: nothing to use.
        QCOMPARE(fittedPlacement(QRect(5000, 0, 800, 600), screens), std::nullopt);
        // In a frame with a title bar: a place stored from the frame's corner
        // (the inside at -1,-20, or at the very top) opens with the title bar
        // on the screen; one below the top opens as stored.
        const QMargins frame(1, 20, 1, 5);
        // With a 20 px title bar, an inside top at −20 moves down to 20 so the bar is on screen.
        QCOMPARE(fittedPlacement(QRect(-1, -20, 1280, 720), screens, frame),
                 QRect(-1, 20, 1280, 720));
        QCOMPARE(fittedPlacement(QRect(1700, 0, 1200, 700), screens, frame),
                 QRect(1700, 20, 1200, 700));
        QCOMPARE(fittedPlacement(QRect(1, 20, 1280, 720), screens, frame), QRect(1, 20, 1280, 720));
        // Taller than the screen: the frame's height on it.
        QCOMPARE(fittedPlacement(QRect(10, -20, 1200, 2000), screens, frame),
                 QRect(10, 20, 1200, 835));
    }

    void oversizedPlacementOpensFitted()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        SettingsStore &store = SettingsStore::instance();
        store.writeInteger(QStringLiteral("1.0"), QStringLiteral("Width"), 3007);
        // The stored width of 3007 exceeds the available area, while the height fits 40 px short
        // of it.
        store.writeInteger(QStringLiteral("1.0"), QStringLiteral("Height"), area.height() - 40);
        store.writeInteger(QStringLiteral("1.0"), QStringLiteral("Left"), area.left() + 20);
        store.writeInteger(QStringLiteral("1.0"), QStringLiteral("Top"), area.top() + 10);
        TZTestBis screen;
        screen.show();
        // The window keeps its stored top and height, but takes the area's left and full width.
        QCOMPARE(screen.geometry(),
                 QRect(area.left(), area.top() + 10, area.width(), area.height() - 40));
    }

    // In every mode and style, the banner keeps its place at the top and
    // the number is below it; beside the grid, the number half keeps its
    // share and shows the number being drawn.
    // At the size it opens with on a laptop (four fifths of 1366x768), the
    // lotto grid's digits keep clear of their cells' edges.
    void gridDigitsKeepClearOfTheEdges()
    {
        TZTestBis screen;
        DrawWindow w(GameKind::Lotto);
        join(screen, w);
        w.BtnMultiEcr->click();
        // The test waits for the first layout pass before resizing, so the resize is not undone by
        // a pass still pending.
        QVERIFY(m_clock->advanceUntil([&] { return screen.layoutPasses() > 0; }, 5000, 50));
        screen.resize(audienceFirstSize(QRect(0, 0, 1366, 768)));
        QCoreApplication::processEvents();
        // 1366 × 0.8 gives the width 1092.
        QCOMPARE(screen.size(), QSize(1092, 612));
        QWidget *panel = nullptr;
        // The grid's cells are the direct children of the parent of the label reading "01".
        for (QLabel *label : screen.gridPanel()->findChildren<QLabel *>())
            if (label->text() == QLatin1String("01"))
                panel = label->parentWidget();
        QVERIFY(panel);
        const QImage shot = panel->grab().toImage();
        QStringList faults;
        for (QLabel *cell : panel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            const QRect r = cell->geometry();
            const QColor back = cell->palette().color(QPalette::Window);
            int first = -1, last = -1;
            // Each column of a cell is scanned from the top. The first pixel whose grey level
            // differs from the cell background by more than 96 marks that column as inked, and
            // break stops that column's scan. first and last end up as the leftmost and rightmost
            // inked columns.
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const QColor c = shot.pixelColor(x, y);
                    if (qAbs(qGray(c.rgb()) - qGray(back.rgb())) > 96) {
                        if (first < 0)
                            first = x;
                        last = x;
                        break;
                    }
                }
            // Each side needs a clear margin of a tenth of the cell width, and at least 3 px: a 40
            // px cell needs 4 px on each side. A cell with no ink at all also counts as a fault.
            const int least = qMax(3, r.width() / 10);
            if (first < 0 || first - r.left() < least || r.right() - last < least)
                faults << QStringLiteral("%1: ink %2-%3 in a cell %4-%5")
                              .arg(cell->text())
                              .arg(first)
                              .arg(last)
                              .arg(r.left())
                              .arg(r.right());
        }
        // At most the first eight faults are printed on failure.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join(u'\n')));
    }

    void numberPlacesInEveryModeAndStyle_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<QSize>("screenSize");
        QTest::newRow("lotto 1366x768") << GameKind::Lotto << QSize(1366, 768);
        QTest::newRow("lotto 1600x900") << GameKind::Lotto << QSize(1600, 900);
        QTest::newRow("bingo 1366x768") << GameKind::Bingo << QSize(1366, 768);
        QTest::newRow("bingo 1600x900") << GameKind::Bingo << QSize(1600, 900);
    }

    void numberPlacesInEveryModeAndStyle()
    {
        QFETCH(GameKind, kind);
        QFETCH(QSize, screenSize);
        const bool bingo = kind == GameKind::Bingo;
        // Stored from an earlier evening: a mode without the number half.
        EcritureRegistre(SecondScreenProfile::of(kind).valueName("AffEcran2"),
                         QStringLiteral("AL"));
        SecondScreenWindow screen(kind);
        DrawWindow w(kind);
        join(screen, w);
        // An evening well under way, then the number being drawn.
        for (int n = 30; n < 70; ++n)
            type(w, n);
        const int number = bingo ? 12 : 87;
        type(w, number);
        const QString latest = w.latestNumberText();
        screen.modeAction(AudienceMode::Associated)->trigger();
        screen.resize(audienceFirstSize(QRect(QPoint(), screenSize)));
        w.BtnMultiEcr->click();
        QCoreApplication::processEvents();

        struct Style {
            DisplayStyle style;
            QAction *action;
        };
        QList<Style> styles;
        // Every style is covered: the four that have their own action, plus the fifth decorated
        // item.
        for (DisplayStyle s :
             {DisplayStyle::Counter, DisplayStyle::Plain, DisplayStyle::Balls, DisplayStyle::Wheel})
            styles.append({s, screen.styleAction(s)});
        styles.append({DisplayStyle::Decorated, screen.styleItems()[4]});

        auto rectIn = [](QWidget *widget, QWidget *page) {
            return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
        };
        // Associated comes twice, so the last pass checks a return to it after the other modes.
        const QList<AudienceMode> modes{AudienceMode::Associated, AudienceMode::NumberOnly,
                                        AudienceMode::Alternated, AudienceMode::Associated};
        const QSize size = screen.size();
        for (AudienceMode mode : modes) {
            screen.modeAction(mode)->trigger();
            // Dragged to the other monitor and back, in this mode.
            screen.resize(size.width() * 2, size.height());
            QCoreApplication::processEvents();
            screen.resize(size);
            for (const Style &style : styles) {
                style.action->trigger();
                QCoreApplication::processEvents();
                const QString where = QStringLiteral("mode %1, style %2")
                                          .arg(audienceModeCode(mode))
                                          .arg(styleLetter(style.style));
                const bool numberPage = screen.onNumberPage();
                const int i = numberPage ? 0 : 1;
                QWidget *shown = nullptr;
                // The number display for the page in view: 0 on the number page and 1 on the panel
                // beside the grid. If several are visible, the last visible one in this order is
                // checked.
                for (QWidget *d : {static_cast<QWidget *>(screen.label(i)),
                                   static_cast<QWidget *>(screen.ball(i)),
                                   static_cast<QWidget *>(screen.gauge(i)),
                                   static_cast<QWidget *>(screen.wheel(i))})
                    if (d->isVisibleTo(&screen))
                        shown = d;
                // Alternated mode on its grid has no number half to check, so the style is skipped
                // there.
                if (!numberPage && !screen.numberPanel()->isVisibleTo(&screen)) {
                    QCOMPARE(mode, AudienceMode::Alternated);
                    continue;
                }
                QVERIFY2(shown, qPrintable(where));
                QLabel *banner = screen.bannerLabel(numberPage);
                const QRect numberRect = rectIn(shown, &screen);
                QVERIFY2(!numberRect.isEmpty(), qPrintable(where));
                if (banner) {
                    const QRect place = rectIn(banner, &screen);
                    QVERIFY2(!place.intersects(numberRect), qPrintable(where));
                    // The banner stays 115 px high at the top of its parent and never covers the
                    // number.
                    QCOMPARE(banner->height(), 115);
                    QCOMPARE(banner->mapTo(banner->parentWidget(), QPoint(0, 0)).y(), 0);
                }
                if (numberPage)
                    continue;
                // Beside (lotto) or under (bingo) the grid: a fair share.
                QWidget *panel = screen.numberPanel();
                const QWidget *sheet = panel->parentWidget()->parentWidget();
                // Fair share: bingo's panel under the grid takes at least a third of the sheet
                // height less the banner, and lotto's panel beside it at least a third of the
                // sheet width.
                if (bingo)
                    QVERIFY2(panel->height() * 3 >= sheet->height() - 115, qPrintable(where));
                else
                    QVERIFY2(panel->width() * 3 >= sheet->width(), qPrintable(where));
                QVERIFY2(QRect(QPoint(), panel->size()).contains(rectIn(shown, panel)),
                         qPrintable(where));
                // ... showing the number being drawn.
                switch (style.style) {
                case DisplayStyle::Counter:
                    QCOMPARE(screen.label(1)->text(), latest);
                    break;
                case DisplayStyle::Balls:
                    QVERIFY2(screen.ball(1)->picture()
                                 == NumberPlaces::loadBall(secondScreenBallFolder(kind), number),
                             qPrintable(where));
                    QVERIFY2(!screen.ball(1)->shown().isNull(), qPrintable(where));
                    break;
                case DisplayStyle::Wheel:
                    // The lotto wheel shows the tens digit: 87 / 10 = 8.
                    if (!bingo)
                        QCOMPARE(screen.wheel(1)->itemIndex(0), number / 10);
                    break;
                default:
                    QCOMPARE(screen.gauge(1)->value(), latest);
                }
            }
        }
    }

    void boxesLowerTheWindow()
    {
        TZTestBis screen;
        screen.show();
        QVERIFY(screen.windowFlags() & Qt::WindowStaysOnTopHint);
        RecordingNotifier notes;
        // lowerForBox clears stay-on-top but keeps the screen shown.
        screen.lowerForBox();
        QVERIFY(!(screen.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(screen.isVisible());
        // The banner's text box opens while the screen is already lowered, and closing it must not
        // raise the screen before the outer raiseAfterBox.
        screen.bannerClick(); // a nested box keeps it lowered until the outer one ends
        QVERIFY(!(screen.windowFlags() & Qt::WindowStaysOnTopHint));
        screen.raiseAfterBox();
        QVERIFY(screen.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(screen.isVisible());
        // One notice, the banner text box, recorded with its French title.
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().title, QStringLiteral("Changer de texte"));
    }

    void drawWindowDialogLowersIt()
    {
        TZTestBis screen;
        DrawWindow w(GameKind::Lotto);
        join(screen, w);
        w.BtnMultiEcr->click();
        QVERIFY(screen.isVisible());
        // Any dialog of the draw window, and its pop-ups that stay on top
        // (the winner alert): off the top while it is open, and the box
        // raised once shown, since the flag change maps the screen afresh.
        QDialog dialog(&w);
        dialog.setModal(true);
        QWidget alert(&w, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        // Both a modal dialog and a stay-on-top tool window of the draw window lower the screen
        // while shown. Each is raised at least once after the flag change, and hiding it puts the
        // flag back. QTRY_VERIFY waits because these changes arrive through the event loop.
        for (QWidget *box : {static_cast<QWidget *>(&dialog), &alert}) {
            RaiseCounter raised(box);
            box->show();
            QVERIFY(!(screen.windowFlags() & Qt::WindowStaysOnTopHint));
            QVERIFY(screen.isVisible());
            QTRY_VERIFY(raised.count > 0);
            box->hide();
            QTRY_VERIFY(screen.windowFlags() & Qt::WindowStaysOnTopHint);
            QVERIFY(screen.isVisible());
        }
        // The mode is unchanged by lowering and raising.
        QCOMPARE(screen.mode(), AudienceMode::Associated);
        // Its own menus stay open over it, on top.
        QMenu *menu = screen.menuBar()->actions().constFirst()->menu();
        // The screen's own menu popup does not lower the screen.
        menu->popup(screen.mapToGlobal(QPoint(10, 10)));
        QVERIFY(menu->isVisible());
        QVERIFY(screen.windowFlags() & Qt::WindowStaysOnTopHint);
        menu->hide();
    }

    // The file chooser of a logo insertion is a child of the screen; the
    // completion list of its name field is a popup of its own, shown over
    // the screen and gone only when the chooser is destroyed.
    void popupGoingWithItsDialogKeepsTheScreen()
    {
        TZTestBis screen;
        screen.show();
        auto *chooser = new QDialog(&screen);
        chooser->setModal(true);
        auto *name = new QLineEdit(chooser);
        auto *completer = new QCompleter(
            QStringList{QStringLiteral("logo1.png"), QStringLiteral("logo2.png")}, chooser);
        name->setCompleter(completer);
        chooser->show();
        completer->complete();
        QVERIFY(completer->popup()->isVisible());
        // The modal chooser with its visible completion popup lowers the screen.
        QTRY_VERIFY(!(screen.windowFlags() & Qt::WindowStaysOnTopHint));
        delete chooser; // the popup hides while the chooser is torn down
        // Once the chooser is deleted, its popup included, the screen goes back on top and stays
        // visible.
        QTRY_VERIFY(screen.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(screen.isVisible());
    }

    void layoutPassesAtShow()
    {
        // Pauses between layout passes: lotto runs one pass at show and another 11 ms later; bingo
        // waits 20 ms, then 20 ms, then 0.
        QCOMPARE(audienceLayoutPauses(GameKind::Lotto), (QList<int>{0, 11}));
        QCOMPARE(audienceLayoutPauses(GameKind::Bingo), (QList<int>{20, 20, 0}));
        TZTestBis lotto;
        lotto.show();
        QCOMPARE(lotto.layoutPasses(), 1);
        m_clock->advance(10);
        // Lotto at 10 ms still has only its first pass; at 12 ms it has its second.
        QCOMPARE(lotto.layoutPasses(), 1);
        m_clock->advance(2);
        QCOMPARE(lotto.layoutPasses(), 2);
        TAAEZBis bingo;
        bingo.show();
        // Bingo makes no pass at show, one by 21 ms, and by 42 ms the second plus the third, which
        // follows with no pause.
        QCOMPARE(bingo.layoutPasses(), 0);
        m_clock->advance(21);
        QCOMPARE(bingo.layoutPasses(), 1);
        m_clock->advance(21);
        QCOMPARE(bingo.layoutPasses(), 3);
        // Hidden before the passes end: the rest is dropped.
        bingo.hide();
        bingo.show();
        bingo.hide();
        m_clock->advance(100);
        // Hiding drops the passes still pending, and the count starts again from 0 at the new
        // show, so none happen here.
        QCOMPARE(bingo.layoutPasses(), 0);
    }

    void displaysFollowTheWindow_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::newRow("lotto") << GameKind::Lotto;
        QTest::newRow("bingo") << GameKind::Bingo;
    }

    void displaysFollowTheWindow()
    {
        QFETCH(GameKind, kind);
        // Style value "O" stored for the kind; the test then checks the gauge and wheel places
        // against the pure rules at each window size.
        EcritureRegistre(SecondScreenProfile::of(kind).valueName("AffDigits2"),
                         QStringLiteral("O"));
        SecondScreenWindow screen(kind);
        screen.resize(1200, 800);
        screen.show();
        m_clock->advance(100);
        for (QSize size : {QSize(1200, 800), QSize(700, 500), QSize(420, 560)}) {
            screen.resize(size);
            QCoreApplication::processEvents();
            // The number page's banner is 115 px for lotto and 0 for bingo.
            const int banner = kind == GameKind::Lotto ? 115 : 0;
            const AudienceDisplayPlaces page =
                audienceNumberPagePlaces(kind, screen.numberPage()->size(), banner);
            QCOMPARE(screen.gauge(0)->geometry(), page.gauge);
            QCOMPARE(screen.wheel(0)->geometry(), page.wheel);
            const AudienceDisplayPlaces panel =
                audienceNumberPanelPlaces(kind, screen.numberPanel()->size());
            QCOMPARE(screen.gauge(1)->geometry(), panel.gauge);
            // The wheel's line height is set only when the rule gives one; 0 leaves it at its
            // pictures' own size.
            if (panel.wheelLineHeight > 0)
                QCOMPARE(screen.wheel(1)->lineHeight(), panel.wheelLineHeight);
            else // left alone: the pictures' own size
                QCOMPARE(screen.wheel(1)->lineHeight(), screen.wheel(1)->pictureSize());
            // Shrunk after the font grew: the captions still fit their cells.
            for (QLabel *cell : screen.findChildren<QLabel *>())
                if (cell->property("tag").isValid())
                    QVERIFY(QFontMetrics(cell->font()).horizontalAdvance(QStringLiteral("00"))
                            <= cell->width());
            // ... the grid fits the width of its area, also in a narrow window ...
            QVERIFY(screen.gridLayout().panel.width() <= screen.gridPanel()->width());
            // ... and the strip goes back to its own size: grown on the large
            // window, it took most of the small one.
            const AudienceGrid grid = screen.gridLayout();
            // The strip font follows the grid's banner points when the grid has a font of its own,
            // and 20 points otherwise.
            QCOMPARE(screen.strip()->font().pointSize(),
                     grid.fontPoints > 0 ? grid.bannerPoints : 20);
        }

        // The ball follows the window both ways; larger than its file, it is
        // painted afresh at that size.
        screen.chooseStyle(DisplayStyle::Balls);
        screen.Button1Click();
        QImage red(300, 300, QImage::Format_ARGB32);
        red.fill(Qt::red);
        // A plain red 300×300 picture with no number is only scaled, so its centre stays red at
        // every size.
        screen.showBall(red, 0); // no number: the picture, scaled
        for (QSize size : {QSize(600, 450), QSize(1300, 950)}) {
            screen.resize(size);
            QCoreApplication::processEvents();
            const int side = audienceBallSide(screen.ball(0)->size());
            // The shown ball is square, with a side computed from the ball widget's size.
            QCOMPARE(screen.ball(0)->shown().size(), QSize(side, side));
            const QImage shot = screen.ball(0)->grab().toImage();
            QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::red));
        }
        const QImage seven = NumberPlaces::loadBall(secondScreenBallFolder(kind), 7);
        screen.showBall(seven, 7);
        const int side = audienceBallSide(screen.ball(0)->size());
        // The ball side is now larger than the stored picture of 7, so the ball is painted afresh
        // by paintBall at that side rather than scaled up.
        QVERIFY(side > seven.width());
        QCOMPARE(screen.ball(0)->shown(), balls::paintBall(7, side));
    }

    void gridTakesTheSegmentColour()
    {
        // Theme 14 gives the draw window a dark grey (0x2D2D2D) background, which the grid panel
        // takes on.
        EcritureRegistre(QStringLiteral("AppliPresNv"), QStringLiteral("14"));
        TZTestBis screen;
        DrawWindow w(GameKind::Lotto);
        join(screen, w);
        QCOMPARE(w.numberPlaces().RecupColorFond, QColor(0x2D, 0x2D, 0x2D));
        w.BtnMultiEcr->click();
        QCOMPARE(screen.gridPanelColour(), QColor(0x2D, 0x2D, 0x2D));
        // The theme's segments on the plain digits, the style's own when decorated.
        screen.chooseStyle(DisplayStyle::Plain);
        // Plain digits use the theme colour for their segments.
        QCOMPARE(screen.gauge(0)->litColour(), QColor(0x2D, 0x2D, 0x2D));
        // The label stays readable on its black: lime, not the dark grey.
        screen.chooseStyle(DisplayStyle::Counter);
        // Counter labels sit on black, so the dark grey gives way to lime (#00ff00).
        QVERIFY2(screen.label(0)->styleSheet().contains(u"#00ff00"),
                 qPrintable(screen.label(0)->styleSheet()));
        screen.chooseStyle(DisplayStyle::Decorated, 4);
        // A decorated style has no lit colour of its own (invalid), and after a hide and show the
        // panel gauge has none either.
        QVERIFY(!screen.gauge(0)->litColour().isValid());
        screen.hide();
        screen.show();
        QVERIFY(!screen.gauge(1)->litColour().isValid());
    }

    void englishTexts()
    {
        // English is set for this test only; init also sets French at the start of each test.
        setLanguageCode(QStringLiteral("Eng"));
        TZTestBis lotto;
        lotto.show();
        QCOMPARE(lotto.modeAction(AudienceMode::Associated)->text(),
                 QStringLiteral("No. and Grid - Associates"));
        QCOMPARE(lotto.drawAction()->text(), QStringLiteral("Draw a number"));
        TAAEZBis bingo;
        bingo.show();
        QCOMPARE(bingo.modeAction(AudienceMode::NumberOnly)->text(), QStringLiteral("N° only"));
        QStringList menus;
        for (QAction *a : bingo.menuBar()->actions())
            menus << a->text();
        QVERIFY2(menus.contains(QStringLiteral("-Display Screen-")), qPrintable(menus.join(u'|')));
        QVERIFY(menus.contains(QStringLiteral("Help")));
        // The quit menu keeps its form caption in bingo.
        QVERIFY(menus.contains(QStringLiteral("&Quitter")));
        setLanguageCode(QStringLiteral("Frc"));
    }

    void cellClickThroughTheModalDrawWindow()
    {
        // Both audience screens exist in the program, and the draw window
        // runs modal: a click on a lotto cell still enters its number.
        TZTestBis screen;
        TAAEZBis bingo;
        DrawWindow w(GameKind::Lotto);
        // Both audience screens exist, and the draw window is application modal.
        w.setWindowModality(Qt::ApplicationModal);
        join(screen, w);
        w.BtnMultiEcr->click();
        // The click below is a real one on the window handle, so the screen must be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QLabel *cell = nullptr;
        // Tag 16 is number 7 (16 − 9).
        for (QLabel *label : screen.findChildren<QLabel *>())
            if (label->property("tag").toInt() == 16)
                cell = label;
        QVERIFY(cell);
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {},
                          cell->mapTo(&screen, cell->rect().center()));
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
        QCOMPARE(w.engine().drawnCount(), 1);
        // The click got through the modal window: one number drawn, and 7 is the latest, in
        // yellow.
        QCOMPARE(screen.cellColour(7), yellow());
    }

    void noDrawWindow()
    {
        TZTestBis screen;
        screen.show();
        // With no draw window linked, the draw and cell clicks do nothing and the draw action
        // stays enabled.
        screen.drawNumberClick(); // nothing to draw in: nothing happens
        screen.cellClick(16);
        QVERIFY(screen.drawAction()->isEnabled());
    }
};

// As in the reader test, the class is declared in this source file, so the moc output included
// below supplies its meta-object code.
VQ_TEST_MAIN(TestSecondScreen)
#include "test_second_screen.moc"
