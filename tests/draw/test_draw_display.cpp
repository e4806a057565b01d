/*
 * Checks how the lotto and bingo draw windows read and write their stored values and show numbers:
 * the ball, gauge, wheel and label of every number place on three pages and the audience screen,
 * the grid's colours and font, the grid presentation dialog, and the helpers
 * CoalescedSettingsWriter, CounterLabel, NumberPlaces::loadBall and drawnListAlignment. init
 * installs a fresh FakeProgramClock and deletes every value in kWindowValues; cleanup removes the
 * clock, so what the program clock drives moves only through advance or advanceUntil. open shows a
 * lotto window on the game file written in initTestCase and lets 400 ms pass.
 */
#include "vq_test.h"

#include "draw/draw_window.h"
#include "draw/grid_presentation_window.h"
#include "draw/second_screen_window.h"
#include "game_fixture.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "shell/program_clock.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTime>

using namespace draw;
using fixtures::lottoLine;

namespace {

// Two lotto cards whose first rows share no number: 1, 21, 41, 61, 81 against 2, 22, 42, 62, 82.
QStringList cards()
{
    return {lottoLine(1, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}}),
            lottoLine(2, {{{2, 22, 42, 62, 82}, {13, 33, 53, 73, 84}, {15, 35, 55, 75, 86}}})};
}

// Every value the draw windows keep, lotto and bingo.
const char *const kWindowValues[] = {"FrmTirW",
                                     "FrmTirH",
                                     "Pnl3W",
                                     "SonTirNm",
                                     "LectNm",
                                     "AnimCpt",
                                     "PleinEcr",
                                     "AffDigits",
                                     "AffDigits_Stag",
                                     "LbTirageAnime",
                                     "UFrmTirW",
                                     "UFrmTirH",
                                     "UPnl3W",
                                     "USonTirN",
                                     "ULectNm",
                                     "UAnimCpt",
                                     "UPleinEcr",
                                     "UAffDigits",
                                     "UAffDigits_Stag",
                                     "ULbTirageAnime",
                                     "LTFrmsgfZ",
                                     "BNFrmsgfZ",
                                     "Lt_Aff_TimerChrono",
                                     "CentrageColTir",
                                     "LTRGClr_Stg_Last",
                                     "LTRGClr_Stg_Reste",
                                     "LTRGClr_Char_Num",
                                     "LTRGClr_Stg_Base",
                                     "LTRGFnt_Stg_Name",
                                     "LTRGFnt_Stg_BoldYN",
                                     "BNRGClr_Stg_Last",
                                     "BNRGClr_Stg_Base",
                                     "BNRGFnt_Stg_Name",
                                     "BNRGFnt_Stg_BoldYN",
                                     "AppliPresNv"};

// An absent value reads as an empty string, which the isEmpty checks rely on after init's
// deletions.
QString stored(const char *name)
{
    return LectureRegistreTexte(QString::fromLatin1(name));
}

void store(const char *name, const QString &value)
{
    EcritureRegistre(QString::fromLatin1(name), value);
}

// Takes text rather than a number, so tests type exactly what a user would, such as "45".
void type(DrawWindow &w, const QString &text)
{
    w.Edit2->setText(text);
    w.Button11Click();
}

// The three pages on which every number place exists, in the order numberPlaces reports them.
QList<NumberPage> allPages()
{
    return {NumberPage::Normal, NumberPage::Grid, NumberPage::FullScreen};
}

// What every number place of a draw window and of its audience screen shows.
QStringList numberPlaces(DrawWindow &w, const SecondScreenWindow &screen)
{
    QStringList out;
    for (NumberPage page : allPages()) {
        const NumberPlace &p = w.numberPlaces().place(page);
        // The two wheel indices are written with nothing between them, so 4 and 5 read "45".
        out << QStringLiteral("%1: %2 %3 %4%5")
                   .arg(pageCode(page), p.ball->source(), p.gauge->value())
                   .arg(p.wheel->itemIndex(0))
                   .arg(p.wheel->itemIndex(1));
    }
    // Each audience-screen ball picture becomes "none" or a hash of its bytes, so a fresh screen
    // and a reset one compare as plain text.
    for (int i = 0; i < 2; ++i) {
        const QImage &picture = screen.ball(i)->picture();
        out << QStringLiteral("screen ball %1: %2")
                   .arg(i)
                   .arg(picture.isNull() ? QStringLiteral("none")
                                         : QString::number(qHashBits(
                                             picture.constBits(), size_t(picture.sizeInBytes()))));
    }
    return out;
}

} // namespace

// Lets GameKind be a QTest data column, which resetShowsAFreshWindow_data needs.
Q_DECLARE_METATYPE(draw::GameKind)

class TestDrawDisplay : public QObject {
    Q_OBJECT

    QString m_game;
    FakeSoundPlayer m_sound;
    // Made in init and deleted in cleanup, so it is null outside a test slot.
    FakeProgramClock *m_clock = nullptr;

    // Shows a window on the fake clock and lets its pending size writes land.
    void open(DrawWindow &w, const QStringList &lines)
    {
        w.FormCreation(nullptr, lines, m_game);
        // firstShowWithAnEmptyStore expects Fich_INI "Soirée.ini" from this name.
        w.setGameName(QStringLiteral("Soirée.DAT"));
        w.setGridBlock(QStringLiteral("NO"));
        w.show();
        // 400 ms is more than the 300 ms the writer in sizeWritesAreCoalesced waits before
        // storing.
        m_clock->advance(400);
    }

private slots:
    void initTestCase()
    {
        // Both lotto cards, with no owner names, in one game file shared by every test.
        m_game = fixtures::writeGame(QStringLiteral("Soirée.dat"),
                                     {{"J", cards()[0], {}}, {"J", cards()[1], {}}});
        QDir().mkpath(fixtures::resultsFolder());
        setDrawSoundPlayer(&m_sound);
    }

    void init()
    {
        delete m_clock;
        m_clock = new FakeProgramClock;
        // The override is set before any window exists, and every kWindowValues entry is then
        // deleted, so each test starts from an empty store plus what it writes itself.
        setProgramClockOverride(m_clock);
        for (const char *name : kWindowValues)
            SuppressionValeurRegistre(QString::fromLatin1(name));
    }

    void cleanup()
    {
        // The override is dropped before the clock is deleted, so nothing is left pointing at a
        // freed clock.
        setProgramClockOverride(nullptr);
        delete m_clock;
        m_clock = nullptr;
    }

    void firstShowWithAnEmptyStore()
    {
        RecordingNotifier notes;
        {
            TfrmTirage w;
            open(w, cards());
            QVERIFY(w.RadioButton1->isChecked());
            QVERIFY(w.RadioButton4->isChecked());
            QVERIFY(w.RadioButton5->isChecked());
            QVERIFY(w.RadioButton8->isChecked());
            // Opening with an empty store writes these choices back at once.
            QCOMPARE(stored("SonTirNm"), QStringLiteral("O"));
            QCOMPARE(stored("LectNm"), QStringLiteral("N"));
            QCOMPARE(stored("AnimCpt"), QStringLiteral("O"));
            QCOMPARE(stored("PleinEcr"), QStringLiteral("N"));
            // The screen is full HD, so the window opens maximised while 1095 × 694 stays its
            // restored size.
            QVERIFY(w.isMaximized());
            QCOMPARE(w.normalGeometry().size(), QSize(1095, 694));
            QCOMPARE(w.Panel3->width(), 481);
            QCOMPARE(w.gridFontSize(), 37);
            QVERIFY(stored("AffDigits").isEmpty()); // balls, nothing written
            QCOMPARE(w.numberPlaces().style(), DisplayStyle::Balls);
            QVERIFY(w.TxtAffBalls->isChecked());
            QCOMPARE(w.numberPlaces().place(NumberPage::Normal).ball->source(),
                     QStringLiteral("balls400/XXA.png"));
            QCOMPARE(w.Fich_INI, QStringLiteral("Soirée.ini"));
            QVERIFY(w.StringGridTIRS->isVisibleTo(&w));
            QVERIFY(!w.ListBox1->isVisibleTo(&w));
            QVERIFY(w.DxTimer->isVisibleTo(&w));
            QCOMPARE(w.mis.size(), 21);
            QCOMPARE(w.mis[20]->text(), QStringLiteral("Style 21"));
            // The size is stored as the window's restored size.
            QCOMPARE(stored("FrmTirW"), QStringLiteral("1095"));
            QCOMPARE(stored("FrmTirH"), QStringLiteral("694"));
            QCOMPARE(stored("Pnl3W"), QStringLiteral("481"));
        }
        // The bingo window, unlike the lotto one, writes "B" for its display style on first show,
        // and starts its grid font at 32 instead of 37.
        TfrmAAETirage b;
        b.FormCreation(nullptr, {fixtures::bingoLine(1)}, m_game, QString(), QString(), QString(),
                       QString());
        b.show();
        QCOMPARE(stored("UAffDigits"), QStringLiteral("B"));
        QCOMPARE(stored("USonTirN"), QStringLiteral("O"));
        QCOMPARE(b.gridFontSize(), 32);
    }

    // "P" (the full-screen grid page was open when the draw ended badly):
    // neither button checked, nothing written until one is clicked.
    void fullScreenGridLeftOpen()
    {
        RecordingNotifier notes;
        store("PleinEcr", QStringLiteral("P"));
        TfrmTirage w;
        open(w, cards());
        QVERIFY(!w.RadioButton7->isChecked());
        QVERIFY(!w.RadioButton8->isChecked());
        QCOMPARE(stored("PleinEcr"), QStringLiteral("P"));
        w.RadioButton8->click();
        QCOMPARE(stored("PleinEcr"), QStringLiteral("N"));
    }

    void badStoredValuesTakeTheirDefaults()
    {
        RecordingNotifier notes;
        // None of these is usable: text for a width, a fraction for a height, a negative panel
        // width, text for a font size, a colour name; each falls back to the default checked
        // below.
        store("FrmTirW", QStringLiteral("wide"));
        store("FrmTirH", QStringLiteral("12.5"));
        store("Pnl3W", QStringLiteral("-40"));
        store("LTFrmsgfZ", QStringLiteral("big"));
        store("LTRGClr_Stg_Last", QStringLiteral("yellow"));
        // 99999999 is above 0xFFFFFF (16777215), so it is no RGB value and the base colour falls
        // back to white.
        store("LTRGClr_Stg_Base", QStringLiteral("99999999"));
        store("LTRGFnt_Stg_Name", QStringLiteral("No Such Face"));
        store("AffDigits", QStringLiteral("S"));
        // 42 is past the 21 styles in mis, so the first style is taken, as the mis[0] and
        // AfricaSunset checks expect.
        store("AffDigits_Stag", QStringLiteral("42"));
        store("AppliPresNv", QStringLiteral("Black"));
        TfrmTirage w;
        open(w, cards());
        QCOMPARE(w.normalGeometry().size(), QSize(1095, 694));
        QCOMPARE(w.Panel3->width(), 481);
        QCOMPARE(w.gridFontSize(), 37);
        QCOMPARE(w.gridLook().last, QColor(255, 255, 0));
        QCOMPARE(w.gridLook().base, QColor(255, 255, 255));
        // An unknown face shows as Tahoma; the stored name is kept.
        QCOMPARE(w.gridLook().fontName, QStringLiteral("No Such Face"));
        QCOMPARE(w.StringGrid1->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(w.numberPlaces().style(), DisplayStyle::Decorated);
        QVERIFY(w.mis[0]->isChecked());
        QCOMPARE(w.numberPlaces().place(NumberPage::Normal).gauge->styleName(),
                 QStringLiteral("AfricaSunset"));
    }

    void stylesApplyToTheThreePlacesAndStoreAtOnce()
    {
        RecordingNotifier notes;
        store("AppliPresNv", QStringLiteral("3"));
        TfrmTirage w;
        open(w, cards());
        // Style 5 is index 4, and that index is what AffDigits_Stag stores.
        w.mis[4]->trigger(); // "Style 5"
        for (NumberPage page : allPages()) {
            const NumberPlace &p = w.numberPlaces().place(page);
            QCOMPARE(p.gauge->styleName(), QStringLiteral("Cosmic"));
            QVERIFY(!p.gauge->isHidden());
            QVERIFY(p.ball->isHidden());
            QVERIFY(p.gauge->backgroundShown());
            QVERIFY(!p.gauge->litColour().isValid()); // the style's own colours
        }
        QVERIFY(w.D1->menuAction()->isChecked());
        for (int i = 0; i < 21; ++i)
            QCOMPARE(w.mis[i]->isChecked(), i == 4);
        QCOMPARE(stored("AffDigits"), QStringLiteral("S"));
        QCOMPARE(stored("AffDigits_Stag"), QStringLiteral("4"));
        // Triggering the checked style again keeps it checked rather than unchecking it.
        w.mis[4]->trigger();
        QVERIFY(w.mis[4]->isChecked());

        // Plain digits take the theme's colours back ("Black": cream on grey).
        w.TxtNumTirDigits->trigger();
        const SegmentGauge *gauge = w.numberPlaces().place(NumberPage::Grid).gauge;
        QVERIFY(!gauge->backgroundShown());
        QCOMPARE(gauge->litColour(), QColor(0xFF, 0xFB, 0xF0));
        QCOMPARE(gauge->unlitColour(), QColor(0x40, 0x48, 0x53));
        QCOMPARE(w.numberPlaces().board.drawn, QColor(0, 0x80, 0));
        QCOMPARE(stored("AffDigits"), QStringLiteral("O"));

        // Each remaining choice stores its own letter and checks its own action.
        const std::pair<QAction *, const char *> choices[] = {
            {w.TxtNumTirNormal, "N"}, {w.Txt_Wheel_Pick, "W"}, {w.TxtAffBalls, "B"}};
        for (const auto &[action, letter] : choices) {
            action->trigger();
            QCOMPARE(stored("AffDigits"), QString::fromLatin1(letter));
            QVERIFY(action->isChecked());
        }
    }

    void bingoStylesAreItsOwn()
    {
        RecordingNotifier notes;
        store("AffDigits", QStringLiteral("N"));
        {
            TfrmAAETirage b;
            b.FormCreation(nullptr, {fixtures::bingoLine(1)}, m_game, QString(), QString(),
                           QString(), QString());
            b.show();
            // TestClick's argument is stored as it is, "7" for 7, under the U values only.
            b.TestClick(7);
            QCOMPARE(stored("UAffDigits"), QStringLiteral("S"));
            QCOMPARE(stored("UAffDigits_Stag"), QStringLiteral("7"));
            b.Txt_Wheel_PickClick();
            QCOMPARE(stored("UAffDigits"), QStringLiteral("W"));
        }
        // The lotto values are untouched: AffDigits keeps "N" and AffDigits_Stag stays unwritten.
        QCOMPARE(stored("AffDigits"), QStringLiteral("N"));
        QVERIFY(stored("AffDigits_Stag").isEmpty());
        TfrmAAETirage again;
        again.FormCreation(nullptr, {fixtures::bingoLine(1)}, m_game, QString(), QString(),
                           QString(), QString());
        again.show();
        // A new bingo window reads "W" back and starts on the wheel.
        QCOMPARE(again.numberPlaces().style(), DisplayStyle::Wheel);
        QVERIFY(again.Txt_Wheel_Pick->isChecked());
    }

    // The counter reveals the number in one to two seconds; the number then
    // lands in every place, and nothing else is entered meanwhile: a typed
    // number is refused, the grid's numbers follow the display.
    void animatedNumberLandsEverywhere()
    {
        RecordingNotifier notes;
        // "W" is the wheel choice, as the Txt_Wheel_Pick check in
        // stylesApplyToTheThreePlacesAndStoreAtOnce shows.
        store("AffDigits", QStringLiteral("W"));
        TfrmTirage w;
        open(w, cards());
        w.setWheelStep([] { return 9; }); // two steps at each tick
        const qint64 start = m_clock->nowMs();
        // The number is accepted but still showing, and entry stays disabled until the counter
        // ends.
        type(w, QStringLiteral("45"));
        QVERIFY(w.numberInProgress());
        QVERIFY(!w.entryEnabled());

        m_clock->advance(300);
        // Typed 300 ms in, 13 is refused, so only 45 is counted.
        type(w, QStringLiteral("13"));
        QCOMPARE(w.engine().drawnCount(), 1);
        const WheelPicker *wheel = w.numberPlaces().place(NumberPage::Normal).wheel;
        QCOMPARE(wheel->itemIndex(0), 2); // one tick of two steps so far

        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 3000));
        const qint64 took = m_clock->nowMs() - start;
        QVERIFY2(took >= 1000 && took <= 2100, qPrintable(QString::number(took)));

        for (NumberPage page : allPages()) {
            const NumberPlace &p = w.numberPlaces().place(page);
            QCOMPARE(p.label->text(), QStringLiteral("45"));
            QCOMPARE(p.gauge->value(), QStringLiteral("45"));
            // The wheel shows 45 as digits 4 and 5 on every page.
            QCOMPARE(p.wheel->itemIndex(0), 4);
            QCOMPARE(p.wheel->itemIndex(1), 5);
        }
        // Each page takes its ball from its own folder: balls400 on Normal, balls550 on Grid,
        // balls650 on FullScreen.
        QCOMPARE(w.numberPlaces().place(NumberPage::Normal).ball->source(),
                 QStringLiteral("balls400/45.png"));
        QCOMPARE(w.numberPlaces().place(NumberPage::Grid).ball->source(),
                 QStringLiteral("balls550/45.png"));
        QCOMPARE(w.numberPlaces().place(NumberPage::FullScreen).ball->source(),
                 QStringLiteral("balls650/45.png"));
        QVERIFY(w.entryEnabled());
        const int spun = wheel->itemIndex(0);
        m_clock->advance(1000);
        QCOMPARE(wheel->itemIndex(0), spun); // the roulette stopped with the display

        // Now the grid answers again; a grid click and Enter on the grid
        // inside that number's display wait for its end, in their order.
        w.StringGrid1Click(1, 1); // 12
        QVERIFY(w.engine().isDrawn(12));
        // 12 counts as drawn at once but starts its own display, so 14 and 13, entered 300 ms into
        // it, wait.
        m_clock->advance(300);
        w.StringGrid1Click(1, 3); // 14
        w.StringGrid1->setCurrentCell(1, 2);
        QTest::keyClick(w.StringGrid1, Qt::Key_Return); // 13
        // The queued two then come in within 9000 ms, and slNTR keeps the order they were entered.
        QCOMPARE(w.engine().drawnCount(), 2);
        QVERIFY(m_clock->advanceUntil([&] { return w.engine().drawnCount() == 4; }, 9000));
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 3000));
        QCOMPARE(w.engine().slNTR(), (QStringList{"45", "12", "14", "13"}));
    }

    void ballsGoToThePageNamedOnly()
    {
        RecordingNotifier notes;
        store("AnimCpt", QStringLiteral("N"));
        TfrmTirage w;
        open(w, cards());
        // With AnimCpt "N" stored, 45 lands at once on the Normal and Grid balls.
        type(w, QStringLiteral("45"));
        const BallPicture *normal = w.numberPlaces().place(NumberPage::Normal).ball;
        const BallPicture *grid = w.numberPlaces().place(NumberPage::Grid).ball;
        // "G" names the grid page, so AnimBalls changes only the grid ball.
        w.EtEcrNGPE = QStringLiteral("G");
        // 0, 91 and -2 leave the grid ball on 45, while -1 sets the XXA picture; the normal ball
        // keeps 45 throughout.
        for (int none : {0, 91, -2})
            w.AnimBalls(none);
        QCOMPARE(grid->source(), QStringLiteral("balls550/45.png"));
        w.AnimBalls(-1);
        QCOMPARE(grid->source(), QStringLiteral("balls550/XXA.png"));
        QCOMPARE(normal->source(), QStringLiteral("balls400/45.png"));

        TfrmAAETirage b;
        b.FormCreation(nullptr, {fixtures::bingoLine(1)}, m_game, QString(), QString(), QString(),
                       QString());
        b.show();
        b.EtEcrNGPE = QStringLiteral("G");
        // The bingo window takes its grid ball from balls400, not balls550.
        b.AnimBalls(7);
        QCOMPARE(b.numberPlaces().place(NumberPage::Grid).ball->source(),
                 QStringLiteral("balls400/7.png"));
    }

    void resetStopsTheAnimation()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w, cards());
        // No AnimCpt value is stored here, so the number is still showing when the reset runs.
        type(w, QStringLiteral("5"));
        QVERIFY(w.numberInProgress());
        notes.answerNext(Yes);
        w.LancementReset();
        QVERIFY(!w.numberInProgress());
        QCOMPARE(w.LblNumero->text(), QStringLiteral("XX"));
        // Three seconds later the label still reads XX: the stopped display never completes.
        m_clock->advance(3000);
        QCOMPARE(w.LblNumero->text(), QStringLiteral("XX"));
        QVERIFY(w.entryEnabled());
    }

    // After a reset every number place, the audience screen's included, shows
    // what it shows in a window just opened, and the clock tells the time of day.
    void resetShowsAFreshWindow_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::newRow("lotto") << GameKind::Lotto;
        QTest::newRow("bingo") << GameKind::Bingo;
    }

    void resetShowsAFreshWindow()
    {
        QFETCH(GameKind, kind);
        RecordingNotifier notes;
        store("AnimCpt", QStringLiteral("N"));
        store("UAnimCpt", QStringLiteral("N"));
        // The two windows are joined both ways before FormCreation, and the same steps open the
        // fresh pair and the tested pair.
        auto openJoined = [this](DrawWindow &w, SecondScreenWindow &screen) {
            w.setSecondScreen(&screen);
            screen.setDrawWindow(&w);
            if (w.kind() == GameKind::Bingo)
                w.FormCreation(nullptr, {fixtures::bingoLine(1)}, m_game, QString(), QString(),
                               QString(), QString());
            else
                w.FormCreation(nullptr, cards(), m_game);
            w.setGridBlock(QStringLiteral("NO"));
            w.show();
            m_clock->advance(400);
        };
        // fresh is taken from a first pair that is closed before the second pair opens.
        QStringList fresh;
        {
            SecondScreenWindow screen(kind);
            DrawWindow w(kind);
            openJoined(w, screen);
            fresh = numberPlaces(w, screen);
            notes.answerNext(Yes);
            w.close();
        }
        SecondScreenWindow screen(kind);
        DrawWindow w(kind);
        openJoined(w, screen);
        w.BtnMltEcr->click(); // the audience screen takes the numbers too
        QVERIFY(screen.isVisible());
        w.Button1Click(); // starts the draw clock
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
        type(w, QStringLiteral("45"));
        QVERIFY(m_clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
        QVERIFY(numberPlaces(w, screen) != fresh);
        // The draw clock counts from zero, so its text starts 00:00: a few seconds in.
        QCOMPARE(w.LblHorloge->text().left(6), QStringLiteral("00:00:"));

        notes.answerNext(Yes); // the reset question
        notes.answerNext(Ok);  // its notice
        w.LancementReset();
        QCOMPARE(w.engine().drawnCount(), 0);
        QCOMPARE(numberPlaces(w, screen), fresh);
        m_clock->advance(1000);
        // After the reset the label is compared with the real time of day, not the fake clock,
        // within 2 seconds, and the draw clock is stopped.
        const QTime shown = QTime::fromString(w.LblHorloge->text(), QStringLiteral("HH:mm:ss"));
        QVERIFY2(shown.isValid() && qAbs(shown.secsTo(QTime::currentTime())) <= 2,
                 qPrintable(w.LblHorloge->text()));
        QVERIFY(!w.clockRunning());
        // Shown again, the audience screen still shows no number.
        w.BtnMltEcr->click();
        QCOMPARE(numberPlaces(w, screen), fresh);
        w.steps().cancel();
        notes.answerNext(Yes);
        w.close();
    }

    void gridAndColumnColours()
    {
        RecordingNotifier notes;
        store("AnimCpt", QStringLiteral("N"));
        // Colours are stored with red in the low byte, so 0xC0C0C0 is silver either way while red
        // is stored as 0x0000FF.
        store("LTRGClr_Stg_Base", QString::number(0xC0C0C0));
        TfrmTirage w;
        open(w, cards());
        // Lotto: white before the first number, whatever the base colour.
        QCOMPARE(w.gridCellColour(0, 0), QColor(Qt::white));
        type(w, QStringLiteral("12"));
        type(w, QStringLiteral("45"));
        // Lotto grid coordinates are row then column: (4, 4) is 45 and (1, 1) is 12.
        QCOMPARE(w.gridCellColour(4, 4), QColor(255, 255, 0)); // 45, the last
        QCOMPARE(w.gridCellColour(1, 1), QColor(0, 255, 0));   // 12
        QCOMPARE(w.gridCellColour(0, 0), QColor(0xC0, 0xC0, 0xC0));
        // The drawn column lists one row per number, first drawn first.
        QCOMPARE(w.StringGridTIRS->rowCount(), 2);
        QCOMPARE(w.StringGridTIRS->item(0, 0)->text(), QStringLiteral("12"));
        QCOMPARE(w.drawnColumnRowColour(1), QColor(0xA9, 0xDF, 0xBF)); // $BFDFA9
        QCOMPARE(w.drawnColumnRowColour(0), QColor(0xE2, 0xF3, 0xE8)); // $E8F3E2
        // The column's row selects the hidden list's entry.
        w.StringGridTIRS->setCurrentCell(1, 0);
        QCOMPARE(w.ListBox1->currentRow(), 1);

        TfrmAAETirage b;
        b.FormCreation(nullptr, {fixtures::bingoLine(1)}, m_game, QString(), QString(), QString(),
                       QString());
        // Written after FormCreation, so this check depends on the bingo window reading the value
        // later than that.
        store("BNRGClr_Stg_Base", QString::number(0xC0C0C0));
        b.show();
        QCOMPARE(b.gridCellColour(0, 1), QColor(0xC0, 0xC0, 0xC0)); // base from the start
        QVERIFY(!b.gridCellColour(0, 0).isValid());                 // the letter column
    }

    void gridFontSizeButtons()
    {
        RecordingNotifier notes;
        store("LTFrmsgfZ", QStringLiteral("52"));
        TfrmTirage w;
        open(w, cards());
        // Button4 leaves 52 as it is, while Button3 takes a point off and stores and applies 51 at
        // once.
        w.Button4->click();
        QCOMPARE(w.gridFontSize(), 52);
        w.Button3->click();
        QCOMPARE(w.gridFontSize(), 51);
        QCOMPARE(stored("LTFrmsgfZ"), QStringLiteral("51"));
        QCOMPARE(w.StringGrid1->font().pointSize(), 51);
    }

    void optionControlsStoreAtOnce()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w, cards());
        // Each control writes its value as soon as it is used.
        w.PmLBNormal->trigger();
        QCOMPARE(stored("LbTirageAnime"), QStringLiteral("N"));
        QVERIFY(w.ListBox1->isVisibleTo(&w));
        QVERIFY(!w.StringGridTIRS->isVisibleTo(&w));
        w.Image3Click();
        QCOMPARE(stored("Lt_Aff_TimerChrono"), QStringLiteral("N"));
        QVERIFY(w.DxTimer->isHidden());
        w.RadioButton7->click();
        QCOMPARE(stored("PleinEcr"), QStringLiteral("O"));
        // Choosing full screen also sets EtEcrNGPE to "PE".
        QCOMPARE(w.EtEcrNGPE, QStringLiteral("PE"));
        w.RadioButton3->click();
        QCOMPARE(stored("LectNm"), QStringLiteral("O"));

        // Both windows share the clock's value.
        TfrmAAETirage b;
        b.FormCreation(nullptr, {fixtures::bingoLine(1)}, m_game, QString(), QString(), QString(),
                       QString());
        b.show();
        QVERIFY(b.DxTimer->isHidden());
    }

    void lastDrawArrowsTurnEverySecond()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        open(w, cards());
        w.Label11->setText(QStringLiteral("DERNIER TIRAGE >>>"));
        m_clock->advance(1000);
        // One fake second turns ">>>" into ">", one step of the arrows.
        QCOMPARE(w.Label11->text(), QStringLiteral("DERNIER TIRAGE >"));
    }

    // "Personnaliser la grille": the dialog's answer comes back to the grid.
    void gridPresentationFromTheWindow()
    {
        RecordingNotifier notes;
        store("AnimCpt", QStringLiteral("N"));
        TfrmTirage w;
        open(w, cards());
        type(w, QStringLiteral("7"));
        // setColours takes the base first and the last number second, sCheckBox1 turns bold on and
        // Button2Click takes one point off before the dialog is validated.
        w.setGridDialogHook([](TFrmStrL &d) {
            QCOMPARE(d.PrefX(), QStringLiteral("LT"));
            d.setColours(Qt::gray, Qt::red, Qt::blue, Qt::white);
            d.sCheckBox1->setChecked(true);
            d.Button2Click();
            d.BtnValidClick();
        });
        w.BtnStrg->click();
        QCOMPARE(w.gridCellColour(0, 6), QColor(Qt::red)); // 07, the last
        QCOMPARE(w.gridCellColour(0, 0), QColor(Qt::gray));
        QVERIFY(w.StringGrid1->font().bold());
        QCOMPARE(w.gridFontSize(), 17); // the dialog's 18, one down
        // Red is stored as 0x0000FF, its red byte lowest.
        QCOMPARE(stored("LTRGClr_Stg_Last"), QString::number(0x0000FF));

        // Closed by its close box: nothing stored, the look re-applied.
        w.setGridDialogHook([](TFrmStrL &d) {
            d.setColours(Qt::green, Qt::green, Qt::green, Qt::green);
            d.reject();
        });
        w.BtnStrg->click();
        // Cancelled, the dialog's green changes leave the grid and the store as they were.
        QCOMPARE(w.gridCellColour(0, 6), QColor(Qt::red));
        QCOMPARE(stored("LTRGClr_Stg_Last"), QString::number(0x0000FF));
    }

    void gridPresentationDialog()
    {
        RecordingNotifier notes;
        store("LTFrmsgfZ", QStringLiteral("52"));
        {
            TFrmStrL d(GameKind::Lotto);
            QCOMPARE(d.size(), QSize(626, 382));
            QCOMPARE(d.objectName(), QStringLiteral("TFrmStrL"));
            // Button1Click leaves the stored 52 unchanged in sEdit1.
            d.Button1Click();
            QCOMPARE(d.sEdit1->text(), QStringLiteral("52"));
            d.setColours(Qt::red, Qt::red, Qt::red, Qt::red);
            d.sCheckBox1->setChecked(true);
            // A No keeps the dialog's colours; a Yes restores white and yellow, clears bold, keeps
            // the size and still stores nothing.
            notes.answerNext(No);
            d.BtnValDefClick();
            QCOMPARE(d.look().base, QColor(Qt::red));
            notes.answerNext(Yes);
            d.BtnValDefClick();
            QCOMPARE(notes.seen().last().text, QStringLiteral("Réinitialiser les valeurs ? "));
            QCOMPARE(d.look().base, QColor(Qt::white));
            QCOMPARE(d.look().last, QColor(255, 255, 0));
            QVERIFY(!d.sCheckBox1->isChecked());
            QCOMPARE(d.sEdit1->text(), QStringLiteral("52")); // the size stays
            QVERIFY(stored("LTRGClr_Stg_Base").isEmpty());    // nothing stored yet
            // A face that is not installed is stored as Tahoma.
            d.cxFontNameComboBox1->setEditText(QStringLiteral("  No Such Face "));
            d.BtnValidClick();
            QCOMPARE(stored("LTRGFnt_Stg_Name"), QStringLiteral("Tahoma"));
            // Bold reads "N" because the reset cleared the box.
            QCOMPARE(stored("LTRGFnt_Stg_BoldYN"), QStringLiteral("N"));
            QCOMPARE(stored("LTFrmsgfZ"), QStringLiteral("52"));
        }
        store("LTFrmsgfZ", QStringLiteral("15"));
        TFrmStrL low(GameKind::Lotto);
        // Button2Click, which took 18 to 17 in the window test, leaves 15 as it is.
        low.Button2Click();
        QCOMPARE(low.sEdit1->text(), QStringLiteral("15"));

        // The bingo dialog changes the "BN" values only; with no size stored
        // it shows 30.
        SuppressionValeurRegistre(QStringLiteral("LTRGClr_Stg_Base"));
        TFrmStrL bingo(GameKind::Bingo);
        QCOMPARE(bingo.sEdit1->text(), QStringLiteral("30"));
        bingo.setColours(Qt::blue, Qt::blue, Qt::blue, Qt::blue);
        bingo.BtnValidClick();
        // Blue is stored as 0xFF0000, its blue byte highest, and under BN only.
        QCOMPARE(stored("BNRGClr_Stg_Base"), QString::number(0xFF0000));
        QVERIFY(stored("LTRGClr_Stg_Base").isEmpty());
    }

    void sizeWritesAreCoalesced()
    {
        // 300 is the wait in milliseconds after the latest set.
        CoalescedSettingsWriter writer(300, *m_clock);
        writer.set(QStringLiteral("FrmTirW"), QStringLiteral("1000"));
        m_clock->advance(200);
        // The second set, 200 ms after the first, restarts the wait: at 400 ms nothing is stored,
        // and at 500, 300 ms after the second set, only its 1010 is written.
        writer.set(QStringLiteral("FrmTirW"), QStringLiteral("1010"));
        m_clock->advance(200);
        QVERIFY(stored("FrmTirW").isEmpty());
        m_clock->advance(100);
        QCOMPARE(stored("FrmTirW"), QStringLiteral("1010"));
        QVERIFY(!writer.pending());
    }

    void counterLabelAndBalls()
    {
        CounterLabel label(nullptr, *m_clock);
        // A fixed seed makes the counter's run repeatable.
        label.setRandomSeed(7);
        label.setInterval(15);
        label.setDecodedText(QStringLiteral("B07"));
        int stops = 0;
        connect(&label, &CounterLabel::stopped, &label, [&] { ++stops; });
        label.setActive(true);
        // While running it shows three characters, as many as "B07".
        QCOMPARE(label.currentText().size(), 3);
        QVERIFY(m_clock->advanceUntil([&] { return stops > 0; }, 5000, 15));
        QCOMPARE(label.text(), QStringLiteral("B07"));
        QVERIFY(label.currentText().isEmpty()); // at rest
        QCOMPARE(stops, 1);

        // A missing or unreadable ball file: the same ball, painted.
        const QString dir = vqtest::sandboxDir() + QStringLiteral("/program");
        QDir().mkpath(dir + QStringLiteral("/balls400"));
        // A file that exists but holds no PNG.
        QFile broken(dir + QStringLiteral("/balls400/7.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        setProgramDirOverride(dir);
        QString source;
        // The unreadable file still yields a picture, painted, with its source marked "painted:".
        QVERIFY(!NumberPlaces::loadBall(QStringLiteral("balls400"), 7, &source).isNull());
        QCOMPARE(source, QStringLiteral("painted:balls400/7.png"));
        // -1 asks for the XXA ball, which no file provides in this folder, so it is painted too.
        QVERIFY(!NumberPlaces::loadBall(QStringLiteral("balls650"), -1, &source).isNull());
        QCOMPARE(source, QStringLiteral("painted:balls650/XXA.png"));
        // Cleared so later tests use the program folder again.
        setProgramDirOverride(QString());

        QCOMPARE(drawnListAlignment(QStringLiteral("F")), ListAlignment::Left);
        for (const char *v : {"O", "", "Z"}) // anything else is centred, never blank
            QCOMPARE(drawnListAlignment(QString::fromLatin1(v)), ListAlignment::Centred);
    }
};

// A full-HD screen: the window opens maximised, and its restored layout
// (1095 wide) must fit for the sizes to be checked.
VQ_TEST_MAIN_ON_SCREENS(TestDrawDisplay, QSize(1920, 1080))
#include "test_draw_display.moc"
