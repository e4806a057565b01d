#include "vq_test.h"

#include "designer/layout_designer_window.h"
#include "designer/poster_designer_window.h"
#include "draw/draw_window.h"
#include "draw/second_screen_window.h"
#include "draw_window_fixture.h"
#include "game_fixture.h"
#include "games/manual_entry_window.h"
#include "games/manual_games_window.h"
#include "main_window_fixture.h"
#include "mainwindow/main_commands.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_openers.h"
#include "models/builtin_models.h"
#include "models/layout_model.h"
#include "models/poster_file.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "sales/raffle.h"
#include "sales/raffle_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <memory>

// The tall windows on a laptop of 1366 x 768 under its 40-pixel panel, and on
// a large screen: each opens as the organiser opens it. On the laptop its
// frame stays on the screen and the controls at its bottom and right are
// reached (scrolled to where the window scrolls) and do their work when
// clicked; on the large screen it keeps its design size, with no scroll bar.
namespace {

enum class Tall { Posters, Raffle, BingoEntry, AudienceFirstShow, AudienceMultiScreens, Designer };

// What a window manager's title bar takes on top of the free area.
constexpr int kTitleBar = 24;

QScreen *largeScreen()
{
    return QGuiApplication::screens().at(0);
}

QScreen *laptopScreen()
{
    return QGuiApplication::screens().at(1);
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of `control` its window shows: its rectangle cut by every widget
// it stands in, scroll-area viewports included.
QRect shownPart(const QWidget *control)
{
    const QWidget *window = control->window();
    QRect r(control->mapTo(window, QPoint()), control->size());
    for (const QWidget *p = control->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint()), p->size());
    return r & window->rect();
}

// Scrolls every scroll area `control` stands in, innermost first, as far as
// needed to show it whole. (ensureWidgetVisible shows no more of a field than
// its text cursor.)
void scrollTo(QWidget *control)
{
    QCoreApplication::processEvents(); // the layouts in place first
    for (QWidget *p = control->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            const QPoint centre = control->mapTo(area->widget(), control->rect().center());
            area->ensureVisible(centre.x(), centre.y(), control->width() / 2 + 1,
                                control->height() / 2 + 1);
        }
    QCoreApplication::processEvents();
}

// Reached: visible, shown whole, and no sibling over it where a click lands.
bool reached(QWidget *control)
{
    scrollTo(control);
    const QRect whole(control->mapTo(control->window(), QPoint()), control->size());
    if (!control->isVisible() || shownPart(control) != whole) {
        qWarning("%s %s shown %s of %s", control->metaObject()->className(),
                 qPrintable(control->objectName()), qPrintable(describe(shownPart(control))),
                 qPrintable(describe(whole)));
        for (const QWidget *p = control->parentWidget(); p; p = p->parentWidget())
            qWarning("  in %s %s %s", p->metaObject()->className(), qPrintable(p->objectName()),
                     qPrintable(describe(QRect(p->mapTo(p->window(), QPoint()), p->size()))));
        return false;
    }
    const QPoint centre = whole.center();
    QWidget *under = control->window()->childAt(centre);
    return under == control || control->isAncestorOf(under);
}

void checkFits(QWidget &window, QScreen *screen)
{
    const QRect free = screen->availableGeometry();
    QCOMPARE(QGuiApplication::screenAt(window.frameGeometry().center()), screen);
    QVERIFY2(
        free.contains(window.frameGeometry()),
        qPrintable(describe(window.frameGeometry()) + QStringLiteral(" beyond ") + describe(free)));
    // Room left for a real window manager's title bar. A maximised window's
    // size is the window manager's to choose, down to its minimum.
    const int height = window.isMaximized() ? window.minimumSize().height() : window.height();
    QVERIFY2(height <= free.height() - kTitleBar, qPrintable(QString::number(height)));
}

// The window's size where the screen has room, without scroll bars.
void checkDesign(QWidget &window, QSize design)
{
    if (design.isValid())
        QCOMPARE(window.size(), design);
    // The scroll area that holds the window's whole content, if it has one.
    if (auto *area = window.findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly)) {
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QCOMPARE(area->widget()->size(), area->viewport()->size());
    }
}

void clickAt(QWidget *control)
{
    QVERIFY(reached(control));
    QTest::mouseClick(control, Qt::LeftButton);
}

void typeInto(QWidget *field, const QString &text)
{
    clickAt(field);
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Tall)

class TestSmallScreenWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmMain> m_main;
    FakeSoundPlayer m_sound;
    RecordingNotifier *m_notes = nullptr;

    // The main window on `screen`, and the mouse over it: the work windows
    // open where the organiser works.
    void workOn(QScreen *screen)
    {
        m_main->move(screen->availableGeometry().topLeft() + QPoint(20, 20));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QCursor::setPos(screen->availableGeometry().center());
    }

    // Runs `command` of the main window; `check` gets each window it opens.
    static void openFromMain(TfrmMain &main, MainCommand command,
                             const std::function<void(QWidget &, const QString &)> &check)
    {
        windowopeners::setModalRunner([&](QWidget &window, const QString &className) {
            window.setWindowModality(Qt::ApplicationModal);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            check(window, className);
            window.hide();
        });
        QVERIFY(main.commands().run(command));
        windowopeners::setModalRunner({});
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        mwfixture::resetSandbox();
        m_main = mwfixture::makeWindow();
        m_main->FormShow();
        draw::setDrawSoundPlayer(&m_sound);
    }

    void cleanupTestCase()
    {
        windowopeners::setModalRunner({});
        m_main.reset();
    }

    void fitsTheScreen_data()
    {
        QTest::addColumn<Tall>("window");
        QTest::addColumn<bool>("laptop");
        const QList<std::pair<const char *, Tall>> windows{
            {"Affiches", Tall::Posters},
            {"Tombola", Tall::Raffle},
            {"bingo manual entry", Tall::BingoEntry},
            {"audience screen, first show", Tall::AudienceFirstShow},
            {"audience screen, Multi-Écrans", Tall::AudienceMultiScreens},
            {"Personnalisation des cartes", Tall::Designer},
        };
        for (const auto &[name, window] : windows)
            for (const bool laptop : {true, false})
                QTest::newRow(qPrintable(
                    QString::fromUtf8(name)
                    + (laptop ? QStringLiteral(" | 1366x728") : QStringLiteral(" | 1920x1080"))))
                    << window << laptop;
    }

    void fitsTheScreen()
    {
        QFETCH(Tall, window);
        QFETCH(bool, laptop);
        QScreen *screen = laptop ? laptopScreen() : largeScreen();
        workOn(screen);
        RecordingNotifier notes;
        m_notes = &notes;
        switch (window) {
        case Tall::Posters:
            posters(screen, laptop);
            break;
        case Tall::Raffle:
            raffle(screen, laptop);
            break;
        case Tall::BingoEntry:
            bingoEntry(screen, laptop);
            break;
        case Tall::AudienceFirstShow:
        case Tall::AudienceMultiScreens:
            audience(screen, laptop, window == Tall::AudienceMultiScreens);
            break;
        case Tall::Designer:
            designer(screen, laptop);
            break;
        }
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));
    }

private:
    void posters(QScreen *screen, bool laptop)
    {
        QDir(poster::posterFolder()).removeRecursively();
        QDir().mkpath(poster::posterFolder());
        bool seen = false;
        openFromMain(*m_main, MainCommand::Button9Click, [&](QWidget &window, const QString &) {
            auto &w = dynamic_cast<TFrmCraff &>(window);
            seen = true;
            w.showPrintWindow = [](TMainForm &) {};
            checkFits(w, screen);
            if (!laptop)
                checkDesign(w, QSize(1100, 760));
            // A new poster opens the design page, the tall one.
            typeInto(w.ZEdtNomFich, QStringLiteral("Kermesse"));
            clickAt(w.ZBtnCreaAff);
            QVERIFY(w.designPageShown());
            if (!laptop)
                checkDesign(w, QSize(1100, 760));
            // The last text of the column and the buttons under the preview.
            typeInto(w.ZLB1, QStringLiteral("Entree libre"));
            QVERIFY(reached(w.BtnRaz));
            QVERIFY(reached(w.BtnEnvoi));
            clickAt(w.BtnEnregistrer);
            QVERIFY(!w.isVisible());
            QCOMPARE(w.result(), int(QDialog::Accepted));
        });
        QVERIFY(seen);
        QVERIFY(fileBytes(poster::posterFolder() + QStringLiteral("/Kermesse.dat"))
                    .contains("Entree libre"));
    }

    void raffle(QScreen *screen, bool laptop)
    {
        for (const QString &folder : {raffle::modelFolder(), raffle::seriesFolder()}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        bool seen = false;
        openFromMain(*m_main, MainCommand::MenuTombolaClick, [&](QWidget &window, const QString &) {
            auto &w = dynamic_cast<TFrmTbl &>(window);
            seen = true;
            checkFits(w, screen);
            if (!laptop)
                checkDesign(w, QSize());
            // A new raffle opens its ticket model, the tall page.
            typeInto(w.Edit13, QStringLiteral("Kermesse"));
            clickAt(w.Button2);
            QCOMPARE(w.activePage(), w.sTabSheet1);
            if (!laptop)
                checkDesign(w, QSize());
            // The stub's last field and the buttons at the bottom right.
            typeInto(w.Edit12, QStringLiteral("Samedi"));
            QVERIFY(reached(w.sButton7));
            QVERIFY(reached(w.sButton6));
            clickAt(w.sButton1);
            QVERIFY(!w.isVisible());
            QCOMPARE(w.result(), int(QDialog::Accepted));
        });
        QVERIFY(seen);
        QVERIFY(fileBytes(raffle::modelPath(QStringLiteral("Kermesse.dat"))).contains("Samedi"));
    }

    void bingoEntry(QScreen *screen, bool laptop)
    {
        mwfixture::emptyGamesFolder();
        SuppressionValeurRegistre(QStringLiteral("USMInfComp"));
        const QString game = laptop ? QStringLiteral("Bingo portable") : QStringLiteral("Bingo");
        QStringList opened;
        openFromMain(*m_main, MainCommand::BtnGrdManuelClick,
                     [&](QWidget &window, const QString &className) {
                         opened << className;
                         if (auto *hub = dynamic_cast<TFrmCreaTirMan *>(&window)) {
                             typeInto(hub->EdtNomTirageManuel, game);
                             clickAt(hub->Button3);               // "Créer Bingo"
                             QCOMPARE(m_notes->seen().size(), 1); // the creation is done
                             m_notes->clear();
                             QCOMPARE(hub->ComboBox1->currentText(), game + ".dat");
                             clickAt(hub->Button4);
                             return;
                         }
                         auto &w = dynamic_cast<TFrmBmc &>(window);
                         checkFits(w, screen);
                         // Still a fixed-size dialog.
                         QCOMPARE(w.minimumSize(), w.maximumSize());
                         if (!laptop)
                             checkDesign(w, QSize());
                         // The texts on the cards and the card list at the bottom.
                         QVERIFY(!w.CheckBox1->isChecked());
                         typeInto(w.Memo3, QStringLiteral("Club"));
                         QCOMPARE(w.Memo3->text(), QStringLiteral("Club"));
                         clickAt(w.Button5);
                         QVERIFY(w.Memo3->text().isEmpty());
                         QVERIFY(reached(w.ListBoxCartes));
                         // The name boxes on the right.
                         typeInto(w.EdtBoxPrenomDet, QStringLiteral("Jeanne"));
                         QVERIFY(reached(w.BtnReprisePrenom2));
                         QVERIFY(reached(w.BtnBlocDebloc));
                     });
        QCOMPARE(opened, (QStringList{"TFrmCreaTirMan", "TFrmBmc"}));
    }

    void designer(QScreen *screen, bool laptop)
    {
        // A model of the organiser's, so that the element tabs show.
        QDir().mkpath(modelFolder(ModelKind::Lotto));
        vqtest::putFile(modelFolder(ModelKind::Lotto) + QStringLiteral("Soirée.dat"),
                        builtin_models::resourceBytes(QStringLiteral("MDRESOURCEL_1")));
        bool seen = false;
        openFromMain(*m_main, MainCommand::BtnPersonnalisationCartonsClick,
                     [&](QWidget &window, const QString &) {
                         auto &w = dynamic_cast<TFrmPresntCart &>(window);
                         seen = true;
                         QVERIFY(w.isMaximized());
                         checkFits(w, screen);
                         if (!laptop)
                             checkDesign(w, QSize());
                         // The element tabs whole, and "Quitter" under them.
                         QVERIFY(reached(w.PgCtrlElements));
                         clickAt(w.BtnQuitter);
                         QVERIFY(!w.isVisible());
                     });
        QVERIFY(seen);
    }

    void audience(QScreen *screen, bool laptop, bool fromDrawWindow)
    {
        using namespace draw;
        auto *clock = new FakeProgramClock;
        setProgramClockOverride(clock);
        EcritureRegistre(QStringLiteral("AnimCpt"), QStringLiteral("N"));
        for (const char *name : {"Width", "Height", "Left", "Top", "State"})
            SettingsStore::instance().remove(QStringLiteral("1.0"), QString::fromLatin1(name));
        const QString game = fixtures::writeGame(QStringLiteral("Soirée.dat"), {});
        TZTestBis audience;
        TfrmTirage w;
        w.setSecondScreen(&audience);
        audience.setDrawWindow(&w);
        w.move(screen->availableGeometry().topLeft());
        fixtures::openDrawWindow(w, game, *clock, fixtures::drawLottoLines(1));
        if (fromDrawWindow) {
            clickAt(w.BtnMultiEcr);
        } else {
            // Opened where the draw window stands, never placed before.
            audience.move(screen->availableGeometry().topLeft());
            audience.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&audience));
        clock->advance(3000); // the grid settles
        checkFits(audience, screen);
        if (!laptop)
            checkDesign(audience, fromDrawWindow ? QSize() : QSize(1184, 846));

        // The last cell of the grid, at the bottom right, draws its number.
        QLabel *last = nullptr;
        for (QLabel *cell : audience.gridPanel()->findChildren<QLabel *>())
            if (cell->text() == QLatin1String("90"))
                last = cell;
        QVERIFY(last);
        clickAt(last);
        QVERIFY(clock->advanceUntil([&] { return !w.numberInProgress(); }, 60000, 50));
        QCOMPARE(w.engine().drawOrder(), QList<int>{90});
        audience.hide();
        w.hide();
        setProgramClockOverride(nullptr);
        delete clock;
    }
};

// A large screen first, then what a laptop of 1366 x 768 leaves free under
// its 40-pixel panel.
VQ_TEST_MAIN_ON_SCREENS(TestSmallScreenWindows, QSize(1920, 1080), QSize(1366, 728))
#include "test_small_screen_windows.moc"
