/*
 * Qt Test suite that opens the draw window maximised on simulated screens and checks its layout on
 * each. main writes an offscreen platform configuration describing three side-by-side screens, and
 * openOn picks the one whose available size equals a data row's size, then moves, binds and opens
 * the window there. Each test installs a FakeProgramClock as the program clock, opens a DrawWindow
 * through openOn, and measures group boxes, the status label, the grid's drawn digits or the
 * layout snapshot. Faults are gathered into a list and reported together by one QVERIFY2, so one
 * run shows every problem.
 */
#include "vq_test.h"

#include "draw/automatic_draw_options_window.h"
#include "draw/draw_window.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "platform/notices.h"
#include "platform/sound_player.h"
#include "shell/texts.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QToolButton>
#include <QWindow>

#include <functional>

using namespace draw;

// Registers GameKind with the meta-type system so that addColumn<GameKind> and QFETCH(GameKind,
// ...) below can carry it as test data.
Q_DECLARE_METATYPE(draw::GameKind)

// The draw window on a laptop, maximised: every group of the normal page
// whole and readable.
class TestDrawWindowLayout : public QObject {
    Q_OBJECT

    QString m_game;
    // Handed to setDrawSoundPlayer in initTestCase; as a member it outlives every window built by
    // the test functions, so the registered pointer stays valid for the whole run.
    FakeSoundPlayer m_sound;

private slots:
    void initTestCase()
    {
        // The game is written with no cards; openOn supplies the window's lines through
        // fixtures::drawLottoLines(1).
        m_game = fixtures::writeGame(QStringLiteral("Soirée.dat"), {});
        QDir().mkpath(fixtures::resultsFolder());
        setDrawSoundPlayer(&m_sound);
        // Set before any window opens, so every text whose width is measured below, and the status
        // checked for "EN COURS", are in this one language.
        setLanguageCode(QStringLiteral("Frc"));
    }

    // Four rows, two kinds by two sizes; each size is the available geometry of a screen declared
    // in main. statusTextMovesNothing and layoutSameAtEveryOpeningAndPage reuse these rows.
    void groupsFitTheWindow_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<QSize>("size");
        // A 1366x768 laptop with its panel, and a 1600x900 screen.
        for (GameKind kind : {GameKind::Lotto, GameKind::Bingo})
            for (QSize size : {QSize(1366, 728), QSize(1600, 860)})
                QTest::addRow("%s %dx%d", kind == GameKind::Lotto ? "lotto" : "bingo", size.width(),
                              size.height())
                    << kind << size;
    }

    void groupsFitTheWindow()
    {
        QFETCH(GameKind, kind);
        QFETCH(QSize, size);
        FakeProgramClock clock;
        setProgramClockOverride(&clock);
        // The guard clears the override on every return path, including the early return after
        // openOn failed, so no later test keeps a pointer to this destroyed local clock.
        const auto unset = qScopeGuard([] { setProgramClockOverride(nullptr); });
        {
            // The window lives in an inner block so it is destroyed while the fake clock is still
            // installed.
            DrawWindow w(kind);
            openOn(w, size, clock);
            // A QVERIFY inside openOn returns only from openOn; checking currentTestFailed carries
            // that failure out before the window is measured.
            if (QTest::currentTestFailed())
                return; // the screen is missing
            QWidget *page = w.PageControl1->currentWidget();
            const QRect window = w.rect();
            QStringList faults;
            // Collects faults instead of failing at the first, so a single run lists every group
            // that does not fit.
            auto check = [&faults](bool ok, const QString &what) {
                if (!ok)
                    faults << what;
            };
            for (QGroupBox *group : page->findChildren<QGroupBox *>()) {
                if (!group->isVisibleTo(&w))
                    continue;
                const QString name = group->title();
                // The group's rectangle in window coordinates; window.rect() starts at 0,0, so
                // containment means the group lies wholly inside the maximised window.
                const QRect place(group->mapTo(&w, QPoint(0, 0)), group->size());
                check(window.contains(place), name + QStringLiteral(": off the window"));
                // Its title whole.
                QStyleOptionGroupBox option;
                option.initFrom(group);
                option.text = group->title();
                option.subControls = QStyle::SC_GroupBoxLabel;
                // Asks the group's own style where it draws the label; the title counts as whole
                // when its text advance fits that rectangle and the rectangle lies inside the
                // group.
                const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                   QStyle::SC_GroupBoxLabel, group);
                check(QFontMetrics(group->font()).horizontalAdvance(name) <= title.width()
                          && QRect(QPoint(), group->size()).contains(title),
                      name + QStringLiteral(": title cut"));
                // Its buttons and labels inside it, their texts not cut.
                for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    if (!child->isVisibleTo(&w))
                        continue;
                    // Fault label of the form group/objectName, with ":" and the text appended for
                    // buttons.
                    const QString what =
                        name + u'/' + child->objectName()
                        + (qobject_cast<QAbstractButton *>(child)
                               ? u':' + static_cast<QAbstractButton *>(child)->text()
                               : QString());
                    // contentsRect leaves out the group's frame and margins; child->geometry() is
                    // already in the group's coordinates.
                    check(group->contentsRect().contains(child->geometry()),
                          what + QStringLiteral(": outside its group"));
                    if (qobject_cast<QAbstractButton *>(child) || qobject_cast<QLabel *>(child)
                        || qobject_cast<QGroupBox *>(child)) {
                        // A button, label or nested group narrower or lower than its
                        // minimumSizeHint cuts its text; for example a 80x20 button whose hint is
                        // 96x24 is reported as "80x20 < 96x24".
                        const QSize need = child->minimumSizeHint();
                        check(child->width() >= need.width() && child->height() >= need.height(),
                              what
                                  + QStringLiteral(": %1x%2 < %3x%4")
                                        .arg(child->width())
                                        .arg(child->height())
                                        .arg(need.width())
                                        .arg(need.height()));
                    }
                }
            }
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        }
        setProgramClockOverride(nullptr);
    }

    // Automatic draws started and stopped with their pictures: the status
    // text they show moves nothing, and can be read whole.
    void statusTextMovesNothing_data() { groupsFitTheWindow_data(); }

    void statusTextMovesNothing()
    {
        QFETCH(GameKind, kind);
        QFETCH(QSize, size);
        RecordingNotifier notes;
        FakeProgramClock clock;
        setProgramClockOverride(&clock);
        const auto unset = qScopeGuard([] { setProgramClockOverride(nullptr); });
        {
            DrawWindow w(kind);
            openOn(w, size, clock);
            if (QTest::currentTestFailed())
                return; // the screen is missing
            // The label whose text the automatic draw changes; the test cannot go on without it.
            QLabel *status = w.findChild<QLabel *>(QStringLiteral("Label17"));
            QVERIFY(status);
            // Joins the grid width, the number column width, Button1's text and the x positions of
            // Button1 and Edit2 into one string, so a single string comparison catches any shift.
            auto columns = [&] {
                // The buttons and the field under the mouse stay where they are.
                return QStringLiteral("grid %1, number column %2, \"%3\" at %4, field at %5")
                    .arg(w.StringGrid1->width())
                    .arg(w.Panel4->width())
                    .arg(w.Button1->text())
                    .arg(w.Button1->mapTo(&w, QPoint()).x())
                    .arg(w.Edit2->mapTo(&w, QPoint()).x());
            };
            const QString opened = columns();
            // Started with the times the dialog proposes.
            w.setAutomationDialogHook([](TfrmAutom &d) {
                d.FormShow();
                d.btn1->click();
            });
            QStringList seen, faults;
            auto look = [&](const char *when) {
                // Lets pending layout and paint events from the click or clock step apply before
                // anything is measured.
                QCoreApplication::processEvents();
                const QString now = columns();
                if (now != opened)
                    faults << QStringLiteral("%1: %2, opened with %3")
                                  .arg(QLatin1String(when), now, opened);
                // The whole text inside the label, as the organiser reads it
                // (on two lines where one is too short).
                const QFontMetrics metrics(status->font());
                const QRect room = status->contentsRect();
                // Lays the trimmed text out in the label's width with 1000 pixels of height to
                // spare; with word wrap it breaks into lines, without it the width may exceed the
                // room, and either excess in width or height is a fault.
                const QRect need = metrics.boundingRect(
                    QRect(QPoint(), QSize(room.width(), 1000)),
                    status->wordWrap() ? int(Qt::TextWordWrap) : 0, status->text().trimmed());
                if (need.width() > room.width() || need.height() > room.height())
                    faults << QStringLiteral("%1: \"%2\" needs %3x%4 in %5x%6")
                                  .arg(QLatin1String(when), status->text())
                                  .arg(need.width())
                                  .arg(need.height())
                                  .arg(room.width())
                                  .arg(room.height());
                // Each state's text is kept so that the first one, read just after the start
                // click, can be checked below.
                seen << status->text().trimmed();
            };
            // Image2 starts the automatic draw and Image1 asks it to stop; advancing the fake
            // clock moves the draw on without real waiting.
            QTest::mouseClick(w.Image2, Qt::LeftButton);
            look("running");
            clock.advance(3000);
            look("drawing");
            QTest::mouseClick(w.Image1, Qt::LeftButton);
            look("stop asked");
            clock.advance(10000);
            look("stopped");
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            QVERIFY2(seen.first().contains(QStringLiteral("EN COURS")),
                     qPrintable(seen.join(u'|')));
        }
        setProgramClockOverride(nullptr);
    }

    // The numbers of the grid stand apart: between the digits of two
    // neighbouring cells, and between the digits and their cell's edge,
    // there is room to see where one number ends.
    void gridDigitsStandApart_data()
    {
        QTest::addColumn<GameKind>("kind");
        QTest::addColumn<QSize>("size");
        // Six rows here: the two kinds on all three screens of main, including the 1600x960 one.
        for (GameKind kind : {GameKind::Lotto, GameKind::Bingo})
            for (QSize size : {QSize(1366, 728), QSize(1600, 860), QSize(1600, 960)})
                QTest::addRow("%s %dx%d", kind == GameKind::Lotto ? "lotto" : "bingo", size.width(),
                              size.height())
                    << kind << size;
    }

    void gridDigitsStandApart()
    {
        QFETCH(GameKind, kind);
        QFETCH(QSize, size);
        FakeProgramClock clock;
        setProgramClockOverride(&clock);
        const auto unset = qScopeGuard([] { setProgramClockOverride(nullptr); });
        {
            DrawWindow w(kind);
            openOn(w, size, clock);
            if (QTest::currentTestFailed())
                return; // the screen is missing
            QTableWidget *grid = w.StringGrid1;
            const QImage shot = grid->viewport()->grab().toImage();
            QStringList faults;
            for (int row = 0; row < grid->rowCount(); ++row) {
                // Rightmost inked column of the last cell with ink in this row; -1 at the start of
                // each row, so the first cell is not compared with a neighbour.
                int previousInk = -1;
                for (int column = 0; column < grid->columnCount(); ++column) {
                    const QRect cell = grid->visualRect(grid->model()->index(row, column));
                    // The columns of the cell where the text left ink.
                    int first = -1, last = -1;
                    // For each column of the cell, scans from two pixels below its top to two
                    // above its bottom, keeping the cell's borders out; the first pixel darker
                    // than grey 96 marks the column as inked and moves on to the next column.
                    for (int x = cell.left(); x <= cell.right(); ++x)
                        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
                            if (qGray(shot.pixel(x, y)) < 96) {
                                if (first < 0)
                                    first = x;
                                last = x;
                                break;
                            }
                    // A cell with no ink is skipped and leaves previousInk unchanged, so the next
                    // inked cell is measured against the last one that had ink.
                    if (first < 0)
                        continue;
                    // The margin is a tenth of the cell's width but never under 3 pixels: a
                    // 50-pixel cell needs 5 pixels on each side and 10 pixels from its neighbour's
                    // digits, a 24-pixel cell needs 3 and 6.
                    const int least = qMax(3, cell.width() / 10);
                    const QString text = grid->model()->index(row, column).data().toString();
                    if (first - cell.left() < least || cell.right() - last < least)
                        faults << QStringLiteral("%1: ink %2-%3 in a cell %4-%5")
                                      .arg(text)
                                      .arg(first)
                                      .arg(last)
                                      .arg(cell.left())
                                      .arg(cell.right());
                    // The gap from the previous cell's last ink to this cell's first must be at
                    // least twice the margin.
                    if (previousInk >= 0 && first - previousInk < 2 * least)
                        faults << QStringLiteral("%1: %2 px from its neighbour's digits")
                                      .arg(text)
                                      .arg(first - previousInk);
                    previousInk = last;
                }
            }
            // Only the first eight faults are printed, to keep the message readable on a grid full
            // of them.
            QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join(u'\n')));
        }
        setProgramClockOverride(nullptr);
    }

    // The grid and the columns beside it keep their places and sizes from
    // one opening of the window to the next, and after every page change.
    void layoutSameAtEveryOpeningAndPage_data() { groupsFitTheWindow_data(); }

    void layoutSameAtEveryOpeningAndPage()
    {
        QFETCH(GameKind, kind);
        QFETCH(QSize, size);
        RecordingNotifier notes;
        FakeProgramClock clock;
        setProgramClockOverride(&clock);
        const auto unset = qScopeGuard([] { setProgramClockOverride(nullptr); });
        QString first;
        // Two openings of a fresh window on the same screen; the second opening's snapshot must
        // equal the first.
        for (int opening = 1; opening <= 2; ++opening) {
            DrawWindow w(kind);
            openOn(w, size, clock);
            if (QTest::currentTestFailed())
                return; // the screen is missing
            const QString opened = fixtures::drawLayoutOf(w);
            if (opening == 1)
                first = opened;
            else
                QCOMPARE(opened, first);
            // A QVERIFY in this lambda returns only from the lambda, so the loop below checks
            // currentTestFailed after each change.
            const auto click = [](QAbstractButton *b) {
                QVERIFY(b->isVisible() && b->isEnabled());
                QTest::mouseClick(b, Qt::LeftButton);
            };
            // Opens the Permanent button's menu, takes it as the active popup and clicks the
            // action's own place in it.
            const auto choose = [&w, click](QAction *action) {
                click(w.Permanent);
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                QVERIFY(menu);
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            };
            const QList<std::pair<const char *, std::function<void()>>> changes = {
                {"Plein écran", [&] { click(w.Button7); }},
                {"RETOUR ÉCRAN PRÉCÉDENT", [&] { click(w.sSpeedButton2); }},
                {"Permanent - sans Grille", [&] { choose(w.PmPermSansGrille); }},
                {"<< RETOUR", [&] { click(w.Button9); }},
                {"Permanent - avec Grille", [&] { choose(w.PmPermAvecGrille); }},
                {"RETOUR ÉCRAN PRÉCÉDENT after the permanent page",
                 [&] { click(w.sSpeedButton2); }},
            };
            for (const auto &[name, change] : changes) {
                change();
                QVERIFY2(!QTest::currentTestFailed(), name);
                QTest::qWait(20);
                // Only the normal page is compared; the other pages show a different layout.
                if (w.PageControl1->currentWidget() == w.TabSheet1)
                    QVERIFY2(fixtures::drawLayoutOf(w) == opened,
                             qPrintable(QStringLiteral("opening %1, after %2:\n%3\nopened with\n%4")
                                            .arg(opening)
                                            .arg(QString::fromUtf8(name), fixtures::drawLayoutOf(w),
                                                 opened)));
            }
            // The last change returns to the normal page, so the window ends where it opened.
            QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        }
    }

private:
    // Opens the window maximised on the screen of `size`.
    void openOn(DrawWindow &w, QSize size, FakeProgramClock &clock)
    {
        QScreen *screen = nullptr;
        // The screen whose available size equals the row's size; if none matches, the QVERIFY
        // below fails.
        for (QScreen *s : QGuiApplication::screens())
            if (s->availableGeometry().size() == size)
                screen = s;
        QVERIFY(screen);
        w.move(screen->availableGeometry().topLeft());
        // Creating the native window gives windowHandle() a window to bind to the screen before
        // the window opens.
        w.winId();
        w.windowHandle()->setScreen(screen);
        fixtures::openDrawWindow(w, m_game, clock, fixtures::drawLottoLines(1));
        // The window must open maximised for the sizes measured by the tests to be those of the
        // screen.
        QVERIFY(w.isMaximized());
        QCoreApplication::processEvents();
    }
};

// The screens where the window opens maximised: a laptop's 1366x768, a
// 1600x900 and a 1600x1000 monitor, each less its panel.
int main(int argc, char **argv)
{
    // The environment is isolated first, so sandboxDir() names the isolated folder where the
    // screen file is written.
    vqtest::isolateEnvironment();
    const QString config = vqtest::sandboxDir() + QStringLiteral("/screens.json");
    // Three screens side by side at 96 dpi with a device pixel ratio of 1 and no frame margins;
    // their sizes are those the data rows ask openOn to find.
    vqtest::putFile(config, R"({"synchronousWindowSystemEvents": false,
        "windowFrameMargins": false,
        "screens": [
          {"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 728,
           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
          {"name": "monitor", "x": 1366, "y": 0, "width": 1600, "height": 860,
           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
          {"name": "large", "x": 2966, "y": 0, "width": 1600, "height": 960,
           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // The configuration file is added only when the offscreen platform is chosen; on any other
    // platform the declared screens are absent and openOn's QVERIFY fails.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    // Fixes logical dpi at 96 so font metrics, and with them every measured width, are the same on
    // every run.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDrawWindowLayout tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "test_draw_window_layout.moc"
