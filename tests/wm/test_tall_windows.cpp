#include "vq_test.h"
#include "wm_support.h"

#include "designer/layout_designer_window.h"
#include "designer/poster_designer_window.h"
#include "draw/big_screen_message_window.h"
#include "draw/draw_window.h"
#include "draw/second_screen_window.h"
#include "games/manual_entry_window.h"
#include "games/manual_games_window.h"
#include "main_window_fixture.h"
#include "mainwindow/main_commands.h"
#include "mainwindow/main_window.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "sales/raffle_window.h"
#include "shell/texts.h"

#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <typeinfo>

// The windows taller than a 1366x768 screen, framed by a real window manager:
// each fits the screen with its title bar and borders, however the window
// manager frames it. Offscreen, a frame is a fixed token one; here the window
// is placed before the window manager has said how large its frame is.
namespace {

enum class Tall { Posters, Raffle, BigScreenMessage, BingoEntry, AudienceFirstShow, Designer };

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Framed by the window manager, and its frame on the free area of the screen.
void checkFramedOnScreen(const QWidget *window)
{
    QVERIFY(wm::waitFor([&] { return wm::viewable(window); }));
    QVERIFY(wm::waitFor([&] { return wm::frameGeometry(window) != wm::clientGeometry(window); }));
    const QRect frame = wm::frameGeometry(window);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(free.contains(frame),
             qPrintable(describe(frame) + QStringLiteral(" beyond ") + describe(free)));
}

// Scrolls the window's scroll area down as a person does, a click in the
// bar's trough under its handle at a time, until it can go no further.
void scrollToTheBottom(QWidget *window)
{
    auto *area = window->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    if (!area)
        return;
    QScrollBar *bar = area->verticalScrollBar();
    for (int i = 0; i < 50 && bar->isVisible() && bar->value() < bar->maximum(); ++i) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
        QTest::qWait(50);
    }
    QVERIFY(!bar->isVisible() || bar->value() == bar->maximum());
}

// The window's scroll area and its bars, for a failure's message.
QString describeScrolling(const QWidget *window)
{
    auto *area = window->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    if (!area)
        return QStringLiteral("no scroll area");
    const auto bar = [](const QScrollBar *b) {
        return QStringLiteral("%1 %2/%3")
            .arg(b->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
            .arg(b->value())
            .arg(b->maximum());
    };
    return QStringLiteral("area %1 in %2, content %3, bars %4, %5")
        .arg(describe(area->geometry()), describe(window->rect()),
             describe(area->widget()->geometry()), bar(area->verticalScrollBar()),
             bar(area->horizontalScrollBar()));
}

// The window's content laid out at the window's size: its scroll area fills
// it, and each bar shows exactly when there is something to scroll. Qt shows
// or hides a bar a pass of the event loop after its range changed: a window
// that had no bar just before its maximised size came (after a late notice
// of a taller size, on a busy machine) holds its content at the full width,
// unscrolled and with no bar to scroll it, until then.
bool contentLaidOut(const QWidget *window)
{
    auto *area = window->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    if (!area)
        return true;
    if (area->geometry() != window->rect())
        return false;
    for (const QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
        if (bar->isVisible() != (bar->maximum() > bar->minimum()))
            return false;
    return true;
}

// The designer opens maximised; "Quitter", at the bottom of its element
// column, scrolled to, lies on the screen and closes the window.
void quitReached(QDialog &w)
{
    // The window manager maximises it a moment after it is mapped, and the
    // window takes sizes of its own before that: "Quitter" is looked for once
    // Qt has the maximised size and place, and the content its layout there.
    QVERIFY2(wm::waitFor([&] { return wm::maximised(&w) && contentLaidOut(&w); }),
             qPrintable(wm::describeWindow(&w) + QStringLiteral("; ") + describeScrolling(&w)));
    auto &designer = dynamic_cast<TFrmPresntCart &>(w);
    scrollToTheBottom(&w);
    QWidget *quit = designer.BtnQuitter;
    const QRect shown(quit->mapToGlobal(QPoint()), quit->size());
    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(shown),
             qPrintable(describe(shown) + QStringLiteral("; ") + describeScrolling(&w)));
    QVERIFY(QRect(w.mapToGlobal(QPoint()), w.size()).contains(shown));
    QTest::mouseClick(quit, Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(Tall)

class TestTallWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<RecordingNotifier> m_notes;

    // Runs `command` of the main window as the organiser does: each window
    // it opens runs modal, and `onModal` gets it once it shows; it is closed
    // afterwards unless `onModal` says it goes on.
    void run(MainCommand command, const std::function<bool(QDialog &)> &onModal)
    {
        QPointer<QWidget> seen;
        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *modal = qobject_cast<QDialog *>(vqtest::openedModal());
            if (!modal || modal == seen)
                return;
            seen = modal;
            bool done = true;
            // Closed on every path, so that a failed check never leaves it open.
            const auto close = qScopeGuard([modal, &done] {
                if (done && modal->isVisible() && QApplication::activeModalWidget() == modal)
                    modal->reject();
            });
            done = onModal(*modal);
        });
        poll.start();
        QVERIFY(m_main->commands().run(command));
    }

private slots:
    void initTestCase()
    {
        setLanguageCode(QStringLiteral("Frc"));
        m_notes = std::make_unique<RecordingNotifier>();
        mwfixture::resetSandbox();
        m_main = mwfixture::makeWindow();
        m_main->FormShow();
        m_main->showMaximized();
        mwfixture::emptyGamesFolder();
    }

    void cleanupTestCase() { m_main.reset(); }

    void framedOnTheScreen_data()
    {
        QTest::addColumn<Tall>("window");
        QTest::newRow("Affiches") << Tall::Posters;
        QTest::newRow("Tombola") << Tall::Raffle;
        QTest::newRow("Message Grand Écran") << Tall::BigScreenMessage;
        QTest::newRow("bingo manual entry") << Tall::BingoEntry;
        QTest::newRow("audience screen, first show") << Tall::AudienceFirstShow;
        QTest::newRow("Personnalisation des cartes") << Tall::Designer;
    }

    void framedOnTheScreen()
    {
        QFETCH(Tall, window);
        QStringList opened;
        const auto look = [&](QDialog &w) {
            opened << QString::fromLatin1(typeid(w).name());
            checkFramedOnScreen(&w);
            return true;
        };
        switch (window) {
        case Tall::Posters:
            run(MainCommand::Button9Click, look);
            QCOMPARE(opened, QStringList{typeid(TFrmCraff).name()});
            break;
        case Tall::Raffle:
            run(MainCommand::MenuTombolaClick, look);
            QCOMPARE(opened, QStringList{typeid(TFrmTbl).name()});
            break;
        case Tall::BigScreenMessage:
            run(MainCommand::MenuMessEcranClick, look);
            QCOMPARE(opened, QStringList{typeid(TFrmMsgEcr).name()});
            break;
        case Tall::BingoEntry: {
            QString chosen;
            run(MainCommand::BtnGrdManuelClick, [&](QDialog &w) -> bool {
                if (auto *hub = dynamic_cast<TFrmCreaTirMan *>(&w)) {
                    opened << QString::fromLatin1(typeid(*hub).name());
                    hub->EdtNomTirageManuel->setText(QStringLiteral("Bingo"));
                    hub->Button3->click(); // "Créer Bingo"
                    chosen = hub->ComboBox1->currentText();
                    // The entry window runs modal from its click, once this look is over.
                    QTimer::singleShot(0, hub->Button4, &QPushButton::click);
                    return false;
                }
                return look(w);
            });
            QCOMPARE(chosen, QStringLiteral("Bingo.dat"));
            QCOMPARE(opened, (QStringList{typeid(TFrmCreaTirMan).name(), typeid(TFrmBmc).name()}));
            break;
        }
        case Tall::Designer: {
            bool closed = false;
            run(MainCommand::BtnPersonnalisationCartonsClick, [&](QDialog &w) {
                look(w);
                quitReached(w);
                closed = wm::waitFor([&] { return !w.isVisible(); });
                return true;
            });
            QCOMPARE(opened, QStringList{typeid(TFrmPresntCart).name()});
            QVERIFY(closed);
            break;
        }
        case Tall::AudienceFirstShow: {
            for (const char *name : {"Width", "Height", "Left", "Top", "State"})
                SettingsStore::instance().remove(QStringLiteral("1.0"), QString::fromLatin1(name));
            draw::TZTestBis audience;
            audience.show();
            checkFramedOnScreen(&audience);
            audience.hide();
            break;
        }
        }
    }
};

VQ_WM_TEST_MAIN(TestTallWindows)
#include "test_tall_windows.moc"
