/*
 * Checks the platform helpers for folders and sound: the local data folder is created when asked
 * for, a file sent to the recycle bin lands in the desktop trash rather than vanishing, the
 * program folder can be overridden, and both sound players fail without blocking.
 */
#include "vq_test.h"

#include "platform/folders.h"
#include "platform/sound_player.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

class TestFoldersAndSound : public QObject {
    Q_OBJECT

private slots:
    void localAppDataIsTheDataHomeCreatedWhenMissing()
    {
        const QString home = qEnvironmentVariable("XDG_DATA_HOME");
        // The folder is removed first so that the call must create it, not merely return its path.
        QDir(home).removeRecursively();
        QVERIFY(!QFileInfo::exists(home));
        QCOMPARE(GetSpecialFolderPath(SpecialFolder::LocalAppData), home);
        QVERIFY(QFileInfo(home).isDir());
    }

    void trashMovesAFileAndReportsAMissingOne()
    {
        const QString dir = GetSpecialFolderPath() + QStringLiteral("/TaqueralPlus2E/Cartes");
        QVERIFY(QDir().mkpath(dir));
        const QString file = dir + QStringLiteral("/Loto du samedi.dat");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();

        QVERIFY(DeleteFileToRecycleBin(file));
        QVERIFY(!QFileInfo::exists(file));
        // It sits in the desktop trash, where the user can restore it.
        const QString trash = GetSpecialFolderPath() + QStringLiteral("/Trash/files");
        QVERIFY(QFileInfo::exists(trash + QStringLiteral("/Loto du samedi.dat")));

        // The same path fails the second time because the file is already gone, and an empty path
        // fails as well.
        QVERIFY(!DeleteFileToRecycleBin(file));
        QVERIFY(!DeleteFileToRecycleBin(QString()));
    }

    void programDirCanBeOverridden()
    {
        setProgramDirOverride(QStringLiteral("/opt/elsewhere"));
        QCOMPARE(programDir(), QStringLiteral("/opt/elsewhere"));
        // An empty override goes back to the default, which must not be empty.
        setProgramDirOverride(QString());
        QVERIFY(!programDir().isEmpty());
    }

    void realPlayerNeverHangs()
    {
        QtSoundPlayer player;
        // Every path here is missing, so each call must return false at once and leave a reason in
        // lastProblem.
        QVERIFY(!player.play(QStringLiteral("/nonexistent/Pup.wav")));
        QVERIFY(!player.lastProblem().isEmpty());
        QVERIFY(!player.isPlaying());
        QVERIFY(!player.playLooped(QStringLiteral("/nonexistent/par defaut.wav")));
        bool ended = false;
        QVERIFY(!player.play(QStringLiteral("/nonexistent/07.wav"), [&] { ended = true; }));
        QVERIFY(!player.isPlaying());
        player.stop();
        QVERIFY(!ended); // what never started never ends
    }

    void fakePlayerRecords()
    {
        FakeSoundPlayer p;
        QVERIFY(p.play(QStringLiteral("01.wav")));
        QVERIFY(p.isPlaying());
        // failNext makes the next play return false, yet that name is still recorded in played, as
        // the last check shows.
        p.failNext = true;
        QVERIFY(!p.play(QStringLiteral("02.wav")));
        QCOMPARE(p.played, (QStringList{QStringLiteral("01.wav"), QStringLiteral("02.wav")}));
    }
};

VQ_TEST_MAIN(TestFoldersAndSound)
#include "test_folders_and_sound.moc"
