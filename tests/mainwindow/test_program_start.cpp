#include "program_start.h"
#include "vq_test.h"

#include "games/data_archive.h"
#include "games/data_backup.h"
#include "games/game_listing.h"
#include "games/rename_window.h"
#include "main_window_fixture.h"
#include "mainwindow/main_window.h"
#include "platform/notices.h"
#include "shell/program_minimise.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <sys/wait.h>
#include <unistd.h>

// What start-up installs, seen through the program's own start-up: Enter on
// the focused button of a window opened from the main window, the whole
// program minimised with a modal window, and a restore that a crash cut
// short carried through or undone before anything reads the data folder.
namespace {

const QStringList kNotes = {"Notes/a.txt", "Notes/b.txt", "Notes/sub/c.txt", "Notes/d.txt"};

void writeNotes(const QString &folder, const QByteArray &version)
{
    for (const QString &name : kNotes) {
        QDir().mkpath(QFileInfo(folder + u'/' + name).path());
        vqtest::putFile(folder + u'/' + name, version + ' ' + name.toUtf8());
    }
}

// "old", "new", or "mixed" when a restore left the notes half replaced.
QByteArray notesVersion(const QString &folder)
{
    QSet<QByteArray> versions;
    for (const QString &name : kNotes)
        versions.insert(vqtest::fileBytes(folder + u'/' + name).split(' ').first());
    return versions.size() == 1 ? *versions.begin() : QByteArray("mixed");
}

// The work folders a restore keeps beside the data folder.
QStringList besideTheData(const QString &folder)
{
    return QDir(QFileInfo(folder).path())
        .entryList({"*-restore-*"}, QDir::Dirs | QDir::Files | QDir::Hidden);
}

// Runs a restore of `archive` in a child process killed after `stop` steps;
// true when it was killed before its end.
bool restoreKilledAfter(const QString &archive, const QString &folder, int stop)
{
    const pid_t child = fork();
    if (child == 0) {
        int steps = 0;
        dataarchive::setRestoreStepHook([&] {
            if (++steps == stop)
                _exit(3);
        });
        _exit(dataarchive::restoreArchive(archive, folder).ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

// The modal window a click opens, once shown.
void whileModal(const std::function<void(QWidget &)> &step)
{
    mwfixture::whileModal([](QWidget &w) { return QTest::qWaitForWindowExposed(&w); }, step);
}

} // namespace

class TestProgramStart : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;
    TfrmMain *m_main = nullptr;
    QString m_data;
    QString m_leftover;
    QByteArray m_notesBeforeStart;
    QStringList m_besideBeforeStart;

private slots:
    void initTestCase()
    {
        m_notes = std::make_unique<RecordingNotifier>();
        // A restore of a backup killed half-way through, and a whole-file
        // write killed before its rename, as the last session left them.
        m_data = databackup::dataFolder();
        QVERIFY(!m_data.isEmpty());
        writeNotes(m_data, "new");
        QTemporaryDir out;
        const QString archive = out.filePath(QStringLiteral("Loto_Sauvegarde.zip"));
        QVERIFY(dataarchive::writeArchive(m_data, archive).ok);
        writeNotes(m_data, "old");
        for (int stop = 1; notesVersion(m_data) != "mixed"; ++stop) {
            QVERIFY2(stop < 100, "no step of the restore leaves the notes half replaced");
            dataarchive::finishInterruptedRestores(m_data);
            writeNotes(m_data, "old");
            QVERIFY(restoreKilledAfter(archive, m_data, stop));
        }
        m_notesBeforeStart = notesVersion(m_data);
        m_besideBeforeStart = besideTheData(m_data);
        m_leftover = m_data + QStringLiteral("/Notes/.d.txt.k3j9x2.vqtmp");
        vqtest::putFile(m_leftover, "partial");

        m_main = vqtest::startProgram();
        QVERIFY(m_main);
    }

    void cleanupTestCase() { vqtest::stopProgram(); }

    void interruptedRestoreEndsAtStart()
    {
        QCOMPARE(m_notesBeforeStart, QByteArray("mixed"));
        QVERIFY(!m_besideBeforeStart.isEmpty());
        const QByteArray after = notesVersion(m_data);
        QVERIFY2(after == "old" || after == "new", after.constData());
        QVERIFY2(besideTheData(m_data).isEmpty(), qPrintable(besideTheData(m_data).join(", ")));
        QVERIFY(!QFile::exists(m_leftover));
    }

    // Tab from the name to "Valider", then Enter there: the game is renamed.
    void enterPressesTheFocusedButton()
    {
        const QString games = gamesFolderSetting();
        QVERIFY(!games.isEmpty());
        for (const QString &name : QDir(games).entryList(QDir::Files))
            QFile::remove(QDir(games).filePath(name));
        mwfixture::writeGame(QStringLiteral("Soir.dat"));
        m_notes->clear();

        QString focusBeforeEnter;
        whileModal([&](QWidget &modal) {
            auto *rename = dynamic_cast<TRenom *>(&modal);
            QVERIFY2(rename, qPrintable(vqtest::describe(&modal)));
            QCOMPARE(rename->CbxAncienNom->currentText(), QStringLiteral("Soir"));
            vqtest::typeAtPace(QStringLiteral("Matin\t"));
            focusBeforeEnter = vqtest::describe(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget(), rename->BtnValidNom);
            vqtest::typeAtPace(QStringLiteral("\n"));
            QVERIFY2(QTest::qWaitFor([&] { return !rename->isVisible(); }, 2000),
                     "Enter on \"Valider\" left the window open");
        });
        QTest::mouseClick(m_main->btnBtnRpRenom, Qt::LeftButton);
        QVERIFY2(QFile::exists(QDir(games).filePath(QStringLiteral("Matin.dat"))),
                 qPrintable("Enter on " + focusBeforeEnter
                            + " renamed nothing; boxes: " + m_notes->texts().join(" | ")));
        QVERIFY(!QFile::exists(QDir(games).filePath(QStringLiteral("Soir.dat"))));
    }

    // The window minimised as the window manager's button does: the main
    // window goes with it, and comes back with it.
    void minimisingAModalWindowTakesTheProgram()
    {
        bool mainMinimised = false;
        bool mainBack = false;
        whileModal([&](QWidget &modal) {
            QVERIFY(!m_main->isMinimized());
            modal.setWindowState(modal.windowState() | Qt::WindowMinimized);
            (void)QTest::qWaitFor([&] { return m_main->isMinimized(); }, 2000);
            mainMinimised = m_main->isMinimized() || !m_main->isVisible();
            // The organiser comes back later, from the task bar.
            QTest::qWait(ProgramMinimiser::kSettleMs + 200);
            modal.setWindowState(modal.windowState() & ~Qt::WindowMinimized);
            (void)QTest::qWaitFor([&] { return !m_main->isMinimized(); }, 2000);
            mainBack = m_main->isVisible() && !m_main->isMinimized();
        });
        QTest::mouseClick(m_main->btnBtnRpRenom, Qt::LeftButton);
        QVERIFY2(mainMinimised, "the main window stayed shown behind the minimised window");
        QVERIFY2(mainBack, "the main window did not come back with the window");
    }
};

VQ_TEST_MAIN(TestProgramStart)
#include "test_program_start.moc"
