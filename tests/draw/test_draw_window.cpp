#include "vq_test.h"

#include "draw/draw_window.h"
#include "draw/exit_question.h"
#include "draw/result_file.h"
#include "draw/result_print.h"
#include "game_fixture.h"
#include "platform/folders.h"
#include "platform/notices.h"
#include "platform/sound_player.h"
#include "shell/texts.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

using namespace draw;
using fixtures::lottoLine;

namespace {

// Card 1 (with a holder) completes its top row with 1, 21, 41, 61, 81.
QList<fixtures::FixtureCard> threeCards()
{
    return {
        {"J", lottoLine(1, {{{1, 21, 41, 61, 81}, {12, 32, 52, 72, 83}, {10, 30, 50, 70, 89}}}),
         "Martin"},
        {"J",
         lottoLine(2, {{{2, 22, 42, 62, 82}, {13, 33, 53, 73, 84}, {15, 35, 55, 75, 86}}}),
         {}},
        {"J",
         lottoLine(3, {{{3, 23, 43, 63, 85}, {14, 34, 54, 74, 87}, {16, 36, 56, 76, 88}}}),
         {}},
    };
}

QStringList linesOf(const QList<fixtures::FixtureCard> &cards)
{
    QStringList lines;
    for (const auto &c : cards)
        lines << c.line;
    return lines;
}

void type(DrawWindow &w, const QString &text)
{
    w.Edit2->setText(text);
    w.Button11Click();
}

} // namespace

class TestDrawWindow : public QObject {
    Q_OBJECT

    QString m_game;
    FakeSoundPlayer m_sound;
    QString m_programDir;

private slots:
    void initTestCase()
    {
        m_game = fixtures::writeGame(QStringLiteral("Soirée.dat"), threeCards());
        QDir().mkpath(fixtures::resultsFolder());
        m_programDir = vqtest::sandboxDir() + QStringLiteral("/program");
        QDir().mkpath(m_programDir + QStringLiteral("/Sons"));
        QFile jingle(m_programDir + QStringLiteral("/Sons/Pup.wav"));
        QVERIFY(jingle.open(QIODevice::WriteOnly));
        jingle.write("RIFF");
        jingle.close();
        setProgramDirOverride(m_programDir);
        setDrawSoundPlayer(&m_sound);
    }

    void init()
    {
        m_sound.played.clear();
        m_sound.stop();
        for (const QString &f : fixtures::resultFiles())
            QFile::remove(fixtures::resultsFolder() + u'/' + f);
        SuppressionValeurRegistre(sharedValues().STR_REG_CP_ECRAN);
        SuppressionValeurRegistre(sharedValues().STR_REG_CP_ECRAN_B);
        SuppressionValeurRegistre(sharedValues().STR_REG_CP_LCSON);
        SuppressionValeurRegistre(sharedValues().STR_REG_RS_LCT_APERCU);
        // These suites follow the entries and lists: each number is shown at
        // once (the animated display has its own suite).
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("N"));
        EcritureRegistre(QStringLiteral("UAnimCpt"), QStringLiteral("N"));
    }

    // The two buttons floating at the grid's bottom-right corner never hide
    // a number, whatever the window's size.
    void gridNumbersClearOfTheCornerButtons()
    {
        RecordingNotifier notes;
        for (const QSize size : {QSize(1095, 694), QSize(1366, 768), QSize(947, 506)}) {
            TfrmTirage w;
            w.FormCreation(nullptr, linesOf(threeCards()), m_game);
            w.show();
            w.resize(size);
            QTest::qWait(50);
            QCOMPARE(vqtest::undrawableButtonText(&w), QString());
            for (int r = 0; r < w.StringGrid1->rowCount(); ++r) {
                for (int c = 0; c < w.StringGrid1->columnCount(); ++c) {
                    const QRect cell =
                        w.StringGrid1->visualRect(w.StringGrid1->model()->index(r, c))
                            .translated(w.StringGrid1->viewport()->pos());
                    for (QPushButton *b : {w.BtnMltEcr, w.BtnStrg})
                        QVERIFY2(!cell.intersects(b->geometry()),
                                 qPrintable(QStringLiteral("%1x%2: cell %3,%4 under %5")
                                                .arg(size.width())
                                                .arg(size.height())
                                                .arg(r)
                                                .arg(c)
                                                .arg(b->toolTip())));
                }
            }
        }
    }

    void scriptedLottoDraw()
    {
        RecordingNotifier notes;
        EcritureRegistre(sharedValues().STR_REG_CP_LCSON, QStringLiteral("Y"));
        EcritureRegistre(sharedValues().STR_REG_RS_LCT_APERCU, QStringLiteral("Y"));
        QStringList printed;
        QString printTitle;
        setResultPrinter([&](const QStringList &lines, const QString &title, QWidget *) {
            printed = lines;
            printTitle = title;
        });

        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.setGameName(QStringLiteral("Soirée.dat"));
        w.setGridBlock(QStringLiteral("NO"));
        w.show();
        QCOMPARE(w.StringGrid1->item(8, 9)->text(), QStringLiteral("90"));

        for (const char *n : {"1", "21", "041", "+61"})
            type(w, QString::fromLatin1(n));
        QCOMPARE(w.itemCount(4), 1); // one short of a line
        QCOMPARE(w.entryOf(4, 0), QStringLiteral("00001"));
        QVERIFY(w.alertLog().isEmpty());

        type(w, QStringLiteral(" 81 "));
        QCOMPARE(w.LblNumero->text(), QStringLiteral("81"));
        QCOMPARE(w.LblCompte->text(), QStringLiteral("Nb de tirs effectués >>> 5"));
        QCOMPARE(w.ListBox1->count(), 5);
        QCOMPARE(w.gridCellColour(8, 0), QColor(255, 255, 0)); // 81, the last
        QCOMPARE(w.gridCellColour(0, 0), QColor(0, 255, 0));   // 01, drawn
        // Selected, a drawn cell still shows as drawn.
        w.StringGrid1->setCurrentCell(0, 0);
        QVERIFY(w.StringGrid1->item(0, 0)->isSelected());
        const QRect cell = w.StringGrid1->visualItemRect(w.StringGrid1->item(0, 0));
        const QImage grid = w.StringGrid1->viewport()->grab().toImage();
        int lime = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                lime += grid.pixelColor(x, y) == QColor(0, 255, 0);
        QVERIFY2(lime * 2 > cell.width() * cell.height(),
                 "the selected drawn cell lost its colour");
        QCOMPARE(w.itemCount(5), 1);
        QCOMPARE(w.itemCount(4), 0);
        QVERIFY(w.ImgWinners[1]->isVisibleTo(&w));
        QVERIFY(!w.ImgEmpty[1]->isVisibleTo(&w));
        QVERIFY(w.Edit2->text().isEmpty());

        // The first one-line winner: the alert, then the jingle, which holds
        // the entries until it ends.
        QTRY_COMPARE(w.alertLog(), QStringList{QStringLiteral("CARTE GAGNANTE - UNE LIGNE")});
        QTRY_COMPARE(m_sound.played.size(), 1);
        QVERIFY(m_sound.played.first().endsWith(QStringLiteral("/Sons/Pup.wav")));
        QVERIFY(!w.entryEnabled());
        m_sound.stop();
        QTRY_VERIFY(w.entryEnabled());

        // Still one card with a line: announced once only.
        type(w, QStringLiteral("2"));
        QTest::qWait(1200);
        QCOMPARE(w.alertLog().size(), 1);
        QCOMPARE(m_sound.played.size(), 1);

        // The holder of a winner chosen with the keyboard, as with the mouse.
        QVERIFY(w.Panel12->text().isEmpty());
        w.ListBoxes[1]->setFocus();
        QTest::keyClick(w.ListBoxes[1], Qt::Key_Home);
        QCOMPARE(w.Panel12->text(),
                 QStringLiteral("         >> Carte appartenant à: Martin Jeanne"));
        w.Panel12->clear();
        QTest::mouseClick(
            w.ListBoxes[1]->viewport(), Qt::LeftButton, {},
            w.ListBoxes[1]->visualRect(w.ListBoxes[1]->model()->index(0, 0)).center());
        QCOMPARE(w.Panel12->text(),
                 QStringLiteral("         >> Carte appartenant à: Martin Jeanne"));

        const QStringList expected = resultFileLines(w.engine(), ResultVariant::Closing);
        QCOMPARE(expected.mid(0, 7), (QStringList{Lgn(490), "01", "02", "21", "41", "61", "81"}));
        notes.answerNext(Yes);
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(notes.seen().last().text, closingQuestionText(GameKind::Lotto));
        const QStringList files = fixtures::resultFiles();
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith(QStringLiteral("Soirée.dat Date ")));
        QCOMPARE(fixtures::resultLines(files.first()), expected);
        QCOMPARE(printed, expected);
        QCOMPARE(printTitle + QStringLiteral(".txt"), files.first());
        setResultPrinter({});
    }

    void refusedEntries()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.setGridBlock(QStringLiteral("OK"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        for (const char *bad : {"0", "91", "7.0", "7,5", "1e1", "-7", ""}) {
            notes.clear();
            type(w, QString::fromLatin1(bad));
            QCOMPARE(notes.texts(), QStringList{typedNumberRangeMessage(90)});
            QCOMPARE(w.Edit2->text(), QString::fromLatin1(bad));
        }
        QCOMPARE(w.engine().drawnCount(), 0);

        type(w, QStringLiteral("7"));
        notes.clear();
        type(w, QStringLiteral("07"));
        QCOMPARE(notes.texts(), QStringList{Lgn(461)});
        QCOMPARE(w.engine().drawnCount(), 1);
        QVERIFY(w.entryEnabled());

        // The grid is blocked by the preparation's option, for a click as
        // for a double click.
        const auto cellOf = [&](int row, int column) {
            return w.StringGrid1->visualItemRect(w.StringGrid1->item(row, column)).center();
        };
        // A person's double click, as the toolkit hands it to the grid: a
        // click, then a press that is also a double click, and its release.
        const auto doubleClick = [&](QPoint at) {
            QWidget *cells = w.StringGrid1->viewport();
            QTest::mouseClick(cells, Qt::LeftButton, {}, at);
            QTest::mousePress(cells, Qt::LeftButton, {}, at);
            QTest::mouseDClick(cells, Qt::LeftButton, {}, at);
            QTest::mouseRelease(cells, Qt::LeftButton, {}, at);
        };
        notes.clear();
        QTest::mouseClick(w.StringGrid1->viewport(), Qt::LeftButton, {}, cellOf(0, 4));
        QCOMPARE(notes.texts(), QStringList{gridBlockedNoticeText()});
        notes.clear();
        QTest::qWait(QApplication::doubleClickInterval() + 50); // no double click of the click
        doubleClick(cellOf(0, 4));
        QCOMPARE(notes.texts(), QStringList{gridBlockedNoticeText()});
        QCOMPARE(w.engine().drawnCount(), 1);

        // Unblocked: a click enters the number of the cell; a double click
        // enters its number once.
        w.setGridBlock(QStringLiteral("NO"));
        notes.clear();
        QTest::mouseClick(w.StringGrid1->viewport(), Qt::LeftButton, {}, cellOf(1, 2));
        QVERIFY(w.engine().isDrawn(13));
        QTRY_VERIFY(w.entryEnabled());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        doubleClick(cellOf(1, 3));
        QVERIFY(w.engine().isDrawn(14));
        QTRY_VERIFY(w.entryEnabled());
        QTest::qWait(100);
        QCOMPARE(w.engine().drawnCount(), 3);
        QCOMPARE(notes.texts(), QStringList()); // no "drawn already" for the second click
        QVERIFY(!w.clockRunning());             // typed and clicked numbers leave the clock alone

        // A random draw starts the clock only as the draw's first number.
        w.engine().setNumberSource([](int, int) { return 40; });
        w.Button1Click();
        QVERIFY(w.engine().isDrawn(40));
        QCOMPARE(w.LblNumero->text(), QStringLiteral("40"));

        notes.answerNext(No);
        w.close();
        QVERIFY(w.isVisible());
    }

    // Enter in the number field runs the typed-number path only: refusals
    // say why and draw nothing, and no button of the window takes the key.
    void enterInTheNumberField()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto enter = [&](const QString &text) {
            notes.clear();
            w.Edit2->setFocus();
            w.Edit2->setText(text);
            QTest::keyClick(w.Edit2, Qt::Key_Return);
        };
        const struct {
            const char *typed;
            QString message;
            int drawn;
        } cases[] = {{"99", typedNumberRangeMessage(90), 0},
                     {"", typedNumberRangeMessage(90), 0},
                     {"07", {}, 1},
                     {"07", Lgn(461), 1},
                     {"12", {}, 2}};
        for (const auto &c : cases) {
            enter(QString::fromLatin1(c.typed));
            QCOMPARE(notes.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
            QCOMPARE(w.engine().drawnCount(), c.drawn);
            QVERIFY(!w.findChild<ExitQuestion *>());
        }
        QVERIFY(w.engine().isDrawn(12));
        for (QPushButton *b : w.findChildren<QPushButton *>())
            QVERIFY(!b->autoDefault() && !b->isDefault());
        notes.answerNext(Yes);
        w.close();
    }

    // Keys on the grid, reached by the organiser's Tab: digits go into the
    // typed-number field, whatever the pauses between them, and Enter there
    // draws what it holds; Enter on the grid draws the cell the arrows chose,
    // never one the grid chose by itself; a scanned card draws nothing.
    void keysOnTheGrid()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Edit2));
        const struct {
            const char *keys; // at a person's pace, then Enter; '>' is the right arrow
            QStringList drawn;
            QString note;
        } steps[] = {
            {"", {}, {}},                                // the cell the focus made current
            {"45", {"45"}, {}},                          // slower than the input interval
            {"k", {"45"}, {}},                           // letters search nothing
            {"91", {"45"}, typedNumberRangeMessage(90)}, // no number of the grid
            {"7", {"45", "07"}, {}},                     // one digit
            {">", {"45", "07", "02"}, {}},               // the arrows
            {"4726105004205", {"45", "07", "02"}, {}},   // a card scanned
        };
        QVERIFY(QApplication::keyboardInputInterval() < vqtest::kPersonPauseMs);
        for (const auto &step : steps) {
            const QString keys = QString::fromLatin1(step.keys);
            notes.clear();
            // Tab after Tab, as the organiser reaches the grid.
            for (int i = 0; i < 80 && QApplication::focusWidget() != w.StringGrid1; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.StringGrid1));
            if (keys == QLatin1String(">"))
                QTest::keyClick(w.StringGrid1, Qt::Key_Right);
            else if (keys.size() > 3)
                vqtest::typeAsScanner(keys);
            else
                vqtest::typeAtPace(keys);
            if (!keys.isEmpty() && keys != QLatin1String(">") && keys != QLatin1String("k")) {
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Edit2));
                QCOMPARE(w.Edit2->text(), keys);
            }
            if (keys.size() > 3)
                vqtest::typeAsScanner(QStringLiteral("\n"));
            else
                vqtest::typeAtPace(QStringLiteral("\n"));
            QTRY_VERIFY(!w.numberInProgress() && w.entryEnabled());
            QCOMPARE(w.engine().slNTR(), step.drawn);
            QCOMPARE(notes.texts(), step.note.isEmpty() ? QStringList() : QStringList{step.note});
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.Edit2));
            w.Edit2->clear(); // what a refused number left
        }
        notes.answerNext(Yes);
        w.close();
    }

    void randomDrawStartsTheClockAndStopsWhenAllAreOut()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.show();
        w.Button1Click();
        QVERIFY(w.clockRunning());
        for (int i = 1; i < 90; ++i)
            w.Button1Click();
        QCOMPARE(w.engine().drawnCount(), 90);
        QTRY_VERIFY(w.entryEnabled());
        const QStringList before = w.engine().slNTR();
        w.Button1Click();
        QCOMPARE(w.engine().slNTR(), before);
        QVERIFY(w.entryEnabled());
        w.steps().cancel();
    }

    // Closing the confirmation by its close box keeps the draw and writes
    // nothing; a missing results folder keeps the window open too.
    void closingThatDoesNotEndTheDraw()
    {
        RecordingNotifier notes;
        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.show();
        type(w, QStringLiteral("5"));

        notes.answerNext(Close); // neither Yes nor No
        w.close();
        QVERIFY(w.isVisible());
        QVERIFY(fixtures::resultFiles().isEmpty());

        QDir(fixtures::resultsFolder()).removeRecursively();
        notes.clear();
        notes.answerNext(Yes);
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(notes.texts().last(), Lgn(462));
        QCOMPARE(w.engine().drawnCount(), 1);
        QDir().mkpath(fixtures::resultsFolder());

        notes.answerNext(Yes);
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(fixtures::resultFiles().size(), 1);
    }

    // A reset writes the result and cancels what the display still had to do:
    // no alert, no jingle, no number after it.
    void resetCancelsEveryPendingStep()
    {
        RecordingNotifier notes;
        EcritureRegistre(sharedValues().STR_REG_CP_LCSON, QStringLiteral("Y"));
        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.show();
        for (const char *n : {"1", "21", "41", "61", "81"})
            type(w, QString::fromLatin1(n));
        QVERIFY(!w.steps().isIdle());

        notes.answerNext(Yes); // the reset question
        w.LancementReset();
        QVERIFY(w.steps().isIdle());
        QCOMPARE(notes.texts().last(), resetDoneText());
        QTest::qWait(1200);
        QVERIFY(w.alertLog().isEmpty());
        QVERIFY(m_sound.played.isEmpty());
        QCOMPARE(w.engine().drawnCount(), 0);
        QCOMPARE(w.LblNumero->text(), QStringLiteral("XX"));
        QCOMPARE(w.ListBox1->count(), 0);
        QCOMPARE(w.itemCount(5), 0);
        QCOMPARE(w.gridCellColour(0, 0), QColor(Qt::white));
        QVERIFY(w.entryEnabled());
        const QStringList files = fixtures::resultFiles();
        QCOMPARE(files.size(), 1);
        QCOMPARE(fixtures::resultLines(files.first()).mid(0, 6),
                 (QStringList{Lgn(490), "01", "21", "41", "61", "81"}));

        // Armed again: the same winner is announced in the new draw.
        for (const char *n : {"1", "21", "41", "61", "81"})
            type(w, QString::fromLatin1(n));
        QTRY_COMPARE(w.alertLog().size(), 1);

        // No to the reset question changes nothing.
        w.steps().cancel();
        notes.answerNext(No);
        w.LancementReset();
        QCOMPARE(w.engine().drawnCount(), 5);
        w.steps().cancel();
    }

    // A reset or a closing whose result can't be written stops nothing: the
    // clock goes on and the pending first-winner alert still comes.
    void failedWriteLeavesTheDrawWhole()
    {
        RecordingNotifier notes;
        EcritureRegistre(sharedValues().STR_REG_CP_ECRAN_B, QStringLiteral("Y"));
        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.show();
        w.engine().setNumberSource([](int, int) { return 1; });
        w.Button1Click();
        for (const char *n : {"21", "41", "61", "81"})
            type(w, QString::fromLatin1(n));
        QVERIFY(!w.steps().isIdle());
        QDir(fixtures::resultsFolder()).removeRecursively();

        notes.answerNext(Yes);
        w.LancementReset();
        QCOMPARE(notes.texts().last(), Lgn(462));
        QVERIFY(w.clockRunning());
        QCOMPARE(w.engine().drawnCount(), 5);

        notes.answerNext(Yes);
        w.close();
        QVERIFY(w.isVisible());
        QCOMPARE(notes.texts().last(), Lgn(462));
        QVERIFY(w.clockRunning());
        QTRY_COMPARE(w.alertLog().size(), 1);
        QDir().mkpath(fixtures::resultsFolder());
        w.steps().cancel();
    }

    void popupOptions()
    {
        RecordingNotifier notes;
        EcritureRegistre(sharedValues().STR_REG_CP_ECRAN_B, QStringLiteral("Y"));
        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.show();
        for (const char *n : {"1", "21", "41", "61", "81"})
            type(w, QString::fromLatin1(n));
        QTRY_COMPARE(w.alertLog().size(), 1);
        QCOMPARE(w.calloutLog(), QList<int>{5});
        QVERIFY(m_sound.played.isEmpty());
        w.steps().cancel();

        // "N": no pop-up at all.
        EcritureRegistre(sharedValues().STR_REG_CP_ECRAN_B, QStringLiteral("N"));
        TfrmTirage quiet;
        quiet.FormCreation(nullptr, linesOf(threeCards()), m_game);
        quiet.show();
        for (const char *n : {"1", "21", "41", "61", "81"})
            type(quiet, QString::fromLatin1(n));
        QTest::qWait(300);
        QVERIFY(quiet.alertLog().isEmpty());
    }

    // The first winner's callout shows centred above its list and goes at
    // the first click anywhere else, or on its cross; a click on it keeps it.
    void calloutGoesAtTheNextClick()
    {
        RecordingNotifier notes;
        EcritureRegistre(sharedValues().STR_REG_CP_ECRAN_B, QStringLiteral("Y"));
        TfrmTirage w;
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.resize(1600, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (const char *n : {"1", "21", "41", "61", "81"})
            type(w, QString::fromLatin1(n));
        QTRY_COMPARE(w.alertLog().size(), 1);
        QPointer<QWidget> callout = w.findChild<QWidget *>(QStringLiteral("Pnl_Pop"));
        QVERIFY(callout);
        QVERIFY(callout->isVisible());
        QCOMPARE(callout->parentWidget(), w.TabSheet1);
        QListView *oneLine = w.ListBoxes[1];
        const QRect list(oneLine->mapTo(w.TabSheet1, QPoint(0, 0)), oneLine->size());
        QCOMPARE(callout->geometry().bottom() + 1, list.top());
        QVERIFY(qAbs(callout->geometry().center().x() - list.center().x()) <= 1);

        QTest::mouseClick(callout, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(callout && callout->isVisible());
        QTest::mouseClick(w.StringGrid1->viewport(), Qt::LeftButton);
        QTRY_VERIFY(!callout);

        // Two lines: its own callout, closed by its cross.
        for (const char *n : {"12", "32", "52", "72", "83"})
            type(w, QString::fromLatin1(n));
        QTRY_COMPARE(w.alertLog().size(), 2);
        callout = w.findChild<QWidget *>(QStringLiteral("Pnl_Pop"));
        QVERIFY(callout && callout->isVisible());
        QWidget *cross = callout->findChild<QWidget *>(QStringLiteral("cxImage2"));
        QVERIFY(cross);
        QTest::mouseClick(cross, Qt::LeftButton);
        QTRY_VERIFY(!callout);
        QCOMPARE(w.calloutLog(), (QList<int>{5, 7}));
        w.steps().cancel();
        notes.answerNext(Yes);
        w.close();
    }

    void bingoWindow()
    {
        RecordingNotifier notes;
        QStringList lines;
        for (int card = 1; card <= 4; ++card)
            lines << fixtures::bingoLine(card, card - 1);
        const QString top = fixtures::mask({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
        TfrmAAETirage w;
        w.FormCreation(nullptr, lines, m_game, QStringLiteral("Haut"), top, QString(), QString());
        w.show();
        QCOMPARE(w.StringGrid1->item(0, 0)->text(), QStringLiteral("B"));
        QCOMPARE(w.StringGrid1->item(4, 15)->text(), QStringLiteral("75"));
        QCOMPARE(w.itemCount(4), 4); // every card in play
        QCOMPARE(w.entryOf(4, 3), QStringLiteral("00004"));
        QVERIFY(w.ListBoxes[2]->isVisibleTo(&w));
        QVERIFY(!w.ListBoxes[3]->isVisibleTo(&w));

        type(w, QStringLiteral("76"));
        QCOMPARE(notes.texts(), QStringList{typedNumberRangeMessage(75)});
        for (int c = 0; c < 5; ++c)
            type(w, QString::number(fixtures::bingoNumber(c, 0)));
        QCOMPARE(w.LblNumero->text(), QStringLiteral("O61"));
        QCOMPARE(w.itemCount(6), 1); // pattern A: card 1
        QCOMPARE(w.entryOf(6, 0), QStringLiteral("00001"));

        notes.answerNext(Yes);
        w.close();
        QVERIFY(!w.isVisible());
        const QStringList file = fixtures::resultLines(fixtures::resultFiles().first());
        QVERIFY(file.contains(QStringLiteral("mdl A")));
        QVERIFY(file.contains(QStringLiteral("En jeu")));
    }

    // Minimised, the draw window takes the whole program along.
    void minimisingTakesTheProgramAlong()
    {
        RecordingNotifier notes;
        QWidget main;
        main.show();
        TfrmTirage w(&main);
        w.FormCreation(nullptr, linesOf(threeCards()), m_game);
        w.show();
        w.showMinimized();
        QVERIFY(main.isMinimized());
        w.showNormal();
        QVERIFY(!main.isMinimized());
        notes.answerNext(Yes);
        w.close();
    }
};

VQ_TEST_MAIN(TestDrawWindow)
#include "test_draw_window.moc"
