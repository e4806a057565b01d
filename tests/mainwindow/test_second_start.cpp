#include "vq_test.h"

#include "platform/settings_store.h"
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

// Two real copies of the program: the second ends at once and leaves the
// first running.
class TestSecondStart : public QObject {
    Q_OBJECT

    static QString program()
    {
        return qEnvironmentVariable("VELQUARTO_PROGRAM_DIR") + QStringLiteral("/velquarto");
    }

    static bool waitFor(const std::function<bool()> &condition, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.hasExpired(ms))
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    // Starts `second`, which must end at once and leave `first` running.
    static void expectEndsAtOnce(QProcess &second, const QProcess &first)
    {
        second.start(program(), {});
        QVERIFY(second.waitForStarted(10000));
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
    }

private slots:
    void secondCopyEndsAtOnce()
    {
        QVERIFY2(QFileInfo::exists(program()), qPrintable(program()));
        const QString lock = SingleInstance().lockPath();

        QProcess first;
        first.start(program(), {});
        QVERIFY2(first.waitForStarted(10000), qPrintable(first.errorString()));
        QVERIFY(waitFor([&] { return QFileInfo::exists(lock); }, 20000));
        // Well into its start: the initialisation has written the settings.
        QVERIFY(waitFor([] { return LectureSecondeOuverture(); }, 30000));

        QProcess second;
        expectEndsAtOnce(second, first);

        first.kill();
        QVERIFY(first.waitForFinished(10000));
    }

    // A second data home whose data folder is a link to the first's: the
    // same data, so the second copy ends at once.
    void dataFolderReachedThroughALink()
    {
        QTemporaryDir homeA, homeB;
        QVERIFY(QDir().mkpath(homeA.filePath(QStringLiteral("TaqueralPlus2E"))));
        QVERIFY(QFile::link(homeA.filePath(QStringLiteral("TaqueralPlus2E")),
                            homeB.filePath(QStringLiteral("TaqueralPlus2E"))));
        const auto environment = [](const QString &dataHome) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
            return env;
        };
        QProcess first;
        first.setProcessEnvironment(environment(homeA.path()));
        first.start(program(), {});
        QVERIFY2(first.waitForStarted(10000), qPrintable(first.errorString()));
        const QString lock = homeA.filePath(SingleInstance::guid() + QStringLiteral(".lock"));
        QVERIFY(waitFor([&] { return QFileInfo::exists(lock); }, 20000));

        QProcess second;
        second.setProcessEnvironment(environment(homeB.path()));
        expectEndsAtOnce(second, first);
        // Nothing of a lock was taken in the second home.
        QVERIFY(
            !QFileInfo::exists(homeB.filePath(SingleInstance::guid() + QStringLiteral(".lock"))));

        first.kill();
        QVERIFY(first.waitForFinished(10000));
    }

    // The first line of the lock file at `path`: its owner's process number.
    static QByteArray lockOwner(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
    }

    // Starts the program with `env` and waits until its lock names it.
    static void startHoldingTheLock(QProcess &p, const QProcessEnvironment &env,
                                    const QString &lock)
    {
        p.setProcessEnvironment(env);
        p.start(program(), {});
        QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
        QVERIFY(
            waitFor([&] { return lockOwner(lock) == QByteArray::number(p.processId()); }, 20000));
    }

    // Runs the start probe with `env` to its end, which must be a normal one,
    // and gives what it printed.
    static void probeStart(const QProcessEnvironment &env, const QStringList &arguments,
                           QByteArray *printed)
    {
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QCoreApplication::applicationDirPath() + QStringLiteral("/start_probe"),
                    arguments);
        QVERIFY2(probe.waitForStarted(10000), qPrintable(probe.errorString()));
        QVERIFY(probe.waitForFinished(120000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.exitCode(), 0);
        *printed = probe.readAllStandardOutput();
    }

    // A run killed on a disk full to the last block leaves a lock that can't
    // be taken over: the next start opens its main window all the same. A
    // copy that runs still ends it at once.
    void killedRunOnAFullDisk()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        const QString lock = home.filePath(SingleInstance::guid() + QStringLiteral(".lock"));
        const QStringList fullDisk{QStringLiteral("--full-disk")};
        QProcess first;
        startHoldingTheLock(first, env, lock);

        QByteArray printed;
        probeStart(env, fullDisk, &printed);
        QCOMPARE(printed, QByteArray());
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        QVERIFY(first.waitForFinished(10000));
        QVERIFY(QFileInfo::exists(lock));
        probeStart(env, fullDisk, &printed);
        QCOMPARE(printed, QByteArray("main window shown\n"));
    }

    // A data home whose lock another computer wrote (restored from a backup
    // made while the program ran there, carried over on a disk): the start
    // takes the lock over and opens its main window, whatever process holds
    // the lock's number here; a copy that runs still ends the next start.
    void anotherComputersLockTakenOver()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        const QString lock = home.filePath(SingleInstance::guid() + QStringLiteral(".lock"));
        QProcess first;
        startHoldingTheLock(first, env, lock);
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        // Its lines rewritten as the other computer wrote them, naming a
        // process that runs here.
        const QByteArray lines = QByteArray::number(QCoreApplication::applicationPid())
                                 + "\nvelquarto\nsalle-des-fetes\n"
                                   "0123456789abcdef0123456789abcdef\n"
                                   "5f1b2c3d-0000-4000-8000-000000000000\n";
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(lines), lines.size());
        file.close();

        QByteArray printed;
        probeStart(env, {}, &printed);
        QCOMPARE(printed, QByteArray("main window shown (lock held)\n"));

        // The lock is this computer's now: a second copy beside a running
        // one ends at once.
        QProcess running;
        startHoldingTheLock(running, env, lock);
        QProcess second;
        second.setProcessEnvironment(env);
        expectEndsAtOnce(second, running);
        running.kill();
        QVERIFY(running.waitForFinished(10000));
    }
};

VQ_TEST_MAIN(TestSecondStart)
#include "test_second_start.moc"
