/*
 * Test helpers that build a main window in a sandbox and feed it small game files. resetSandbox
 * clears the settings file and the data folder, then makeWindow installs the window parts before
 * creating the window, which lists gamesFolder(). writeGame and emptyGamesFolder fill or empty
 * that folder. whileModal must be called before the click that opens a modal window, because its
 * check runs from the event loop that the window starts.
 */
#include "main_window_fixture.h"

#include "games/card_record.h"
#include "games/game_listing.h"
#include "mainwindow/initialisations.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_parts.h"
#include "platform/folders.h"
#include "platform/settings_store.h"
#include "vq_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace mwfixture {

void resetSandbox()
{
    QFile::remove(SettingsStore::defaultPath());
    QDir(GetSpecialFolderPath()).removeRecursively();
    // Also resets MainInitialisation's first-call state, so the next window does not carry it over
    // from an earlier test.
    MainInitialisation::resetFirstCall();
}

std::unique_ptr<TfrmMain> makeWindow()
{
    installMainWindowParts();
    auto w = std::make_unique<TfrmMain>();
    // Fixes the applied DPI at 96, so sizes do not depend on the screen the test runs on.
    w->setAppliedDpiReader([] { return std::optional<int>(96); });
    return w;
}

QString gamesFolder()
{
    return gamesFolderSetting();
}

QString writeGame(const QString &name, const QString &kind)
{
    TCarte header;
    header.setText(TCarte::Num, u"0");
    header.setText(TCarte::LgnCarte, u"00000,");
    header.setText(TCarte::Ville, u"1");
    header.setText(TCarte::Tel, kind);
    header.setText(TCarte::DispA, u"AR");
    TCarte card;
    card.setText(TCarte::Num, u"1");
    card.setText(TCarte::EtatCarte, u"D");
    const QString path = QDir(gamesFolder()).filePath(name);
    QFile f(path);
    // Expects exactly two records of TCarte::Size bytes. A failed or short write only warns, and
    // the path is still returned.
    if (!f.open(QIODevice::WriteOnly) || f.write(header.bytes() + card.bytes()) != 2 * TCarte::Size)
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void emptyGamesFolder()
{
    QDir dir(gamesFolder());
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

void whileModal(const std::function<bool(QWidget &)> &shown,
                const std::function<void(QWidget &)> &step)
{
    // A zero-delay timer runs once an event loop turns, which is the loop of the modal window
    // opened by the caller's next click. The callbacks are captured by value because the caller's
    // references are gone by then.
    QTimer::singleShot(0, [shown, step] {
        QWidget *modal = nullptr;
        (void)QTest::qWaitFor([&] { return (modal = vqtest::openedModal()) != nullptr; });
        // The destructor runs on every way out of the lambda, including the early return of a
        // failed QFAIL or QVERIFY. It closes any modal window still active, so its loop ends and
        // the test goes on.
        struct Closer {
            ~Closer()
            {
                if (QWidget *left = QApplication::activeModalWidget())
                    left->close();
            }
        } closer;
        if (!modal)
            QFAIL("no modal window opened");
        QVERIFY(shown(*modal));
        step(*modal);
    });
}

} // namespace mwfixture
