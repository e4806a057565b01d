#include "vq_test.h"

#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A disk full to the last block: no lock file can be written, and taking
// over a lock needs a file of its own first.
QLockFile::LockError fullDisk(QLockFile &lock)
{
    return QFileInfo::exists(lock.fileName()) ? QLockFile::LockFailedError
                                              : QLockFile::UnknownError;
}

// A lock file's lines as QLockFile writes them.
QByteArray lockLines(qint64 pid, const QByteArray &program,
                     const QByteArray &host = QSysInfo::machineHostName().toUtf8(),
                     const QByteArray &machine = QSysInfo::machineUniqueId(),
                     const QByteArray &boot = QSysInfo::bootUniqueId())
{
    return QByteArray::number(pid) + '\n' + program + '\n' + host + '\n' + machine + '\n' + boot
           + '\n';
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QTemporaryDir m_otherDir;
    // A copy of the probe that runs throughout, on a lock of its own.
    QProcess m_running;
    // The number of a probe that has ended.
    qint64 m_endedPid = 0;

    static QByteArray ownProgram()
    {
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    }
    QString probe() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/single_instance_probe");
    }
    void start(QProcess &p, const QStringList &arguments) const
    {
        p.start(probe(), arguments);
        QVERIFY2(p.waitForStarted(5000), qPrintable(p.errorString()));
        QVERIFY(p.waitForReadyRead(10000));
    }
    void start(QProcess &p) const
    {
        p.start(probe(), {m_dir.path()});
        QVERIFY2(p.waitForStarted(5000), qPrintable(p.errorString()));
        QVERIFY(p.waitForReadyRead(10000));
    }

private slots:
    void initTestCase()
    {
        start(m_running, {m_otherDir.path()});
        QCOMPARE(m_running.readAllStandardOutput().trimmed(), QByteArray("held"));
        QTemporaryDir dir;
        QProcess ended;
        start(ended, {dir.path()});
        m_endedPid = ended.processId();
        ended.closeWriteChannel();
        QVERIFY(ended.waitForFinished(10000));
    }

    void cleanupTestCase()
    {
        m_running.closeWriteChannel();
        m_running.waitForFinished(10000);
    }

    void cleanup() { SingleInstance::setLockAttempt({}); }

    void guidHasRegistryForm()
    {
        const QString &g = SingleInstance::guid();
        QCOMPARE(g.size(), 38);
        QVERIFY(QRegularExpression(
                    QStringLiteral(
                        "^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(g)
                    .hasMatch());
    }

    void secondCopyEndsAtOnce()
    {
        QProcess first;
        start(first);
        QCOMPARE(first.readAllStandardOutput().trimmed(), QByteArray("held"));

        QProcess second;
        start(second);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("busy"));
        QCOMPARE(second.exitCode(), 1);
        QCOMPARE(first.state(), QProcess::Running);

        // The first copy ends normally: the next start gets the lock.
        first.closeWriteChannel();
        QVERIFY(first.waitForFinished(10000));
        QProcess third;
        start(third);
        QCOMPARE(third.readAllStandardOutput().trimmed(), QByteArray("held"));
        third.closeWriteChannel();
        QVERIFY(third.waitForFinished(10000));
    }

    void lockOfACrashedRunIsTakenOver()
    {
        QProcess crashed;
        start(crashed);
        QCOMPARE(crashed.readAllStandardOutput().trimmed(), QByteArray("held"));
        crashed.kill();
        QVERIFY(crashed.waitForFinished(10000));

        QProcess next;
        start(next);
        QCOMPARE(next.readAllStandardOutput().trimmed(), QByteArray("held"));
        next.closeWriteChannel();
        QVERIFY(next.waitForFinished(10000));
    }

    // Two copies on the same data with runtime folders of their own: the
    // second still ends, as the lock lives with the data.
    void oneCopyPerDataFolderWhateverTheRuntimeFolder()
    {
        QTemporaryDir dataHome, runtimeA, runtimeB, otherDataHome;
        const auto environment = [](const QString &data, const QString &runtime) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_DATA_HOME"), data);
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
            return env;
        };
        QProcess first;
        first.setProcessEnvironment(environment(dataHome.path(), runtimeA.path()));
        start(first, {});
        QCOMPARE(first.readAllStandardOutput().trimmed(), QByteArray("held"));

        QProcess second;
        second.setProcessEnvironment(environment(dataHome.path(), runtimeB.path()));
        start(second, {});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("busy"));

        // Other data: another copy may run beside the first.
        QProcess third;
        third.setProcessEnvironment(environment(otherDataHome.path(), runtimeA.path()));
        start(third, {});
        QCOMPARE(third.readAllStandardOutput().trimmed(), QByteArray("held"));
        for (QProcess *p : {&first, &third}) {
            p->closeWriteChannel();
            QVERIFY(p->waitForFinished(10000));
        }
    }

    // The lock lies beside the data folder as it is once links are
    // resolved, whether the folder exists yet or not.
    void lockFolderOfTheResolvedDataFolder()
    {
        QTemporaryDir top;
        const QString real = QFileInfo(top.path()).canonicalFilePath();
        QVERIFY(QDir().mkpath(real + QStringLiteral("/homeA/Data")));
        QVERIFY(QDir().mkpath(real + QStringLiteral("/homeB")));
        QVERIFY(QDir().mkpath(real + QStringLiteral("/homeC")));
        QVERIFY(QFile::link(real + QStringLiteral("/homeA/Data"),
                            real + QStringLiteral("/homeB/Data")));
        QVERIFY(QFile::link(real + QStringLiteral("/homeA/NotYet"),
                            real + QStringLiteral("/homeC/Data")));
        QVERIFY(QFile::link(real + QStringLiteral("/homeA"), real + QStringLiteral("/linkedHome")));
        const QString homeA = real + QStringLiteral("/homeA");
        QCOMPARE(SingleInstance::lockFolderFor(homeA + QStringLiteral("/Data")), homeA);
        QCOMPARE(SingleInstance::lockFolderFor(real + QStringLiteral("/homeB/Data")), homeA);
        QCOMPARE(SingleInstance::lockFolderFor(real + QStringLiteral("/homeC/Data")), homeA);
        QCOMPARE(SingleInstance::lockFolderFor(real + QStringLiteral("/linkedHome/Data")), homeA);
        QCOMPARE(SingleInstance::lockFolderFor(real + QStringLiteral("/linkedHome/Missing")),
                 homeA);
        QCOMPARE(SingleInstance::lockFolderFor(real + QStringLiteral("/homeB/Missing")),
                 real + QStringLiteral("/homeB"));
    }

    // On a full disk the lock of a killed run can't be taken over: the
    // program starts unguarded.
    void killedRunOnAFullDisk()
    {
        QProcess killed;
        start(killed);
        QCOMPARE(killed.readAllStandardOutput().trimmed(), QByteArray("held"));
        killed.kill();
        QVERIFY(killed.waitForFinished(10000));
        QVERIFY(QFileInfo::exists(SingleInstance(m_dir.path()).lockPath()));

        SingleInstance::setLockAttempt(fullDisk);
        SingleInstance next(m_dir.path());
        QVERIFY(next.tryAcquire());
        QVERIFY(!next.isHeld());
    }

    // A copy that runs still stops a start on a full disk, and its lock is
    // left as it was.
    void runningCopyStopsAStartOnAFullDisk()
    {
        QProcess running;
        start(running);
        QCOMPARE(running.readAllStandardOutput().trimmed(), QByteArray("held"));
        const QString lock = SingleInstance(m_dir.path()).lockPath();
        const QByteArray lines = vqtest::fileBytes(lock);

        SingleInstance::setLockAttempt(fullDisk);
        SingleInstance second(m_dir.path());
        QVERIFY(!second.tryAcquire());
        QVERIFY(!second.isHeld());
        QCOMPARE(vqtest::fileBytes(lock), lines);
        running.closeWriteChannel();
        QVERIFY(running.waitForFinished(10000));
    }

    // What the lock file says of its owner decides, on a full disk, whether
    // a start goes on: only an owner that may run stops it.
    void ownerDecidesTheStart_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("ageSeconds");  // negative: dated ahead
        QTest::addColumn<bool>("fileLocked"); // by an open file of a process that runs
        QTest::addColumn<bool>("starts");

        const qint64 running = m_running.processId();
        const QByteArray probe = "single_instance_probe";
        const QByteArray otherMachine = "0123456789abcdef0123456789abcdef";
        const int hour = 3600;
        QTest::newRow("process ended") << lockLines(m_endedPid, probe) << hour << false << true;
        QTest::newRow("number taken by another program")
            << lockLines(running, "velquarto") << hour << false << true;
        QTest::newRow("copy runs") << lockLines(running, probe) << hour << false << false;
        QTest::newRow("copy runs, lines of an older Qt")
            << QByteArray::number(running) + '\n' + probe + '\n'
                   + QSysInfo::machineHostName().toUtf8() + '\n'
            << hour << false << false;
        QTest::newRow("older Qt, process ended") << QByteArray::number(m_endedPid) + "\n\n\n"
                                                 << hour << false << true;
        // Where the system gives a boot id and a machine id.
        if (!QSysInfo::bootUniqueId().isEmpty())
            QTest::newRow("before the machine last started")
                << lockLines(running, probe, QSysInfo::machineHostName().toUtf8(),
                             QSysInfo::machineUniqueId(), "5f1b2c3d-0000-4000-8000-000000000000")
                << hour << false << true;
        // Written on another computer or installation (a data home restored
        // from a backup, carried over, a system installed anew): whatever its
        // number is here, no copy of this computer holds it.
        const QByteArray otherBoot = "5f1b2c3d-0000-4000-8000-000000000000";
        QTest::newRow("another computer, its number a copy's here")
            << lockLines(running, probe, "salle-des-fetes", otherMachine, otherBoot) << hour
            << false << true;
        QTest::newRow("another computer, its number ended here")
            << lockLines(m_endedPid, probe, "salle-des-fetes", otherMachine) << hour << false
            << true;
        QTest::newRow("another computer, lines of an older Qt")
            << QByteArray::number(running) + '\n' + probe + "\nsalle-des-fetes\n"
            << hour << false << true;
        // A container on this system's kernel shares its boot id.
        if (!QSysInfo::machineUniqueId().isEmpty())
            QTest::newRow("another installation under this host name")
                << lockLines(running, probe, QSysInfo::machineHostName().toUtf8(), otherMachine)
                << hour << false << true;
        // Held through a folder it shares with this one: its copy keeps it,
        // and this one starts beside it.
        QTest::newRow("another computer, its copy holding it")
            << lockLines(running, probe, "salle-des-fetes", otherMachine, otherBoot) << hour << true
            << true;
        // A run before this one in a sandbox that numbers its processes anew.
        QTest::newRow("this start's own number")
            << lockLines(QCoreApplication::applicationPid(), ownProgram()) << hour << false << true;
        if (!QSysInfo::machineUniqueId().isEmpty())
            QTest::newRow("this computer renamed")
                << lockLines(m_endedPid, probe, "salle-des-fetes") << hour << false << true;
        QTest::newRow("file locked by a process that runs")
            << lockLines(m_endedPid, probe) << hour << true << false;
        QTest::newRow("empty, left long ago") << QByteArray() << hour << false << true;
        QTest::newRow("damaged, left long ago")
            << QByteArray("\0\0\x7f\xff\0\0", 6) << hour << false << true;
        QTest::newRow("no process number")
            << QByteArray("0\nvelquarto\n\n") << hour << false << true;
        QTest::newRow("empty, dated ahead") << QByteArray() << -hour << false << true;
        // A copy starting at this instant writes its lines just after it
        // made the file.
        QTest::newRow("empty, made just now") << QByteArray() << 0 << false << false;
        QTest::newRow("empty, locked by a process that runs")
            << QByteArray() << hour << true << false;
    }

    void ownerDecidesTheStart()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, ageSeconds);
        QFETCH(bool, fileLocked);
        QFETCH(bool, starts);

        QTemporaryDir dir;
        SingleInstance instance(dir.path());
        const QString lock = instance.lockPath();
        vqtest::putFile(lock, lines);
        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                 QFileDevice::FileModificationTime));
        file.close();
        // The lock QLockFile holds while its owner runs.
        const int held = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(held >= 0);
        if (fileLocked)
            QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

        SingleInstance::setLockAttempt(fullDisk);
        QCOMPARE(instance.tryAcquire(), starts);
        QVERIFY(!instance.isHeld());
        if (!starts || fileLocked)
            QCOMPARE(vqtest::fileBytes(lock), lines);
        ::close(held);
    }

    // A full disk that the stale lock's removal gave room for one small file:
    // QLockFile's own take-over is still refused, and the program takes over
    // the lock of a process that ended itself.
    void lockOfAnEndedProcessTakenOver()
    {
        QTemporaryDir dir;
        SingleInstance instance(dir.path());
        vqtest::putFile(instance.lockPath(), lockLines(m_endedPid, "single_instance_probe"));
        SingleInstance::setLockAttempt([](QLockFile &lock) {
            if (QFileInfo::exists(lock.fileName()))
                return QLockFile::LockFailedError;
            return lock.tryLock(0) ? QLockFile::NoError : lock.error();
        });
        QVERIFY(instance.tryAcquire());
        QVERIFY(instance.isHeld());
        QVERIFY(vqtest::fileBytes(instance.lockPath())
                    .startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    }

    // A lock no copy of this computer holds, or a link in its place, gives
    // way: this start holds the lock, and guards the data against the next.
    // A link is removed itself, never what it leads to.
    void leftLockGivesWay_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("linkTo"); // "": a lock file with the lines
        const qint64 running = m_running.processId();
        const QByteArray otherMachine = "0123456789abcdef0123456789abcdef";
        const QByteArray otherBoot = "5f1b2c3d-0000-4000-8000-000000000000";
        QTest::newRow("another computer") << lockLines(running, "single_instance_probe",
                                                       "salle-des-fetes", otherMachine, otherBoot)
                                          << QString();
        if (!QSysInfo::machineUniqueId().isEmpty())
            QTest::newRow("another installation under this host name")
                << lockLines(running, "single_instance_probe", QSysInfo::machineHostName().toUtf8(),
                             otherMachine)
                << QString();
        QTest::newRow("this start's own number")
            << lockLines(QCoreApplication::applicationPid(), ownProgram()) << QString();
        QTest::newRow("a link to nothing") << QByteArray() << QStringLiteral("nothing.lock");
        QTest::newRow("a link to a file")
            << QByteArray("the organiser's\n") << QStringLiteral("kept.txt");
    }
    void leftLockGivesWay()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, linkTo);
        QTemporaryDir dir;
        SingleInstance instance(dir.path());
        const QString lock = instance.lockPath();
        const QString target = dir.filePath(linkTo);
        if (linkTo.isEmpty()) {
            vqtest::putFile(lock, lines);
        } else {
            if (!lines.isEmpty())
                vqtest::putFile(target, lines);
            QVERIFY(QFile::link(target, lock));
        }

        QVERIFY(instance.tryAcquire());
        QVERIFY(instance.isHeld());
        const QFileInfo made(lock);
        QVERIFY(made.isFile() && !made.isSymLink());
        QVERIFY(vqtest::fileBytes(lock).startsWith(
            QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
        if (!linkTo.isEmpty()) {
            QCOMPARE(QFileInfo::exists(target), !lines.isEmpty());
            if (!lines.isEmpty())
                QCOMPARE(vqtest::fileBytes(target), lines);
        }

        QProcess next;
        start(next, {dir.path()});
        QVERIFY(next.waitForFinished(10000));
        QCOMPARE(next.readAllStandardOutput().trimmed(), QByteArray("busy"));
    }

    // A copy that takes the lock between the removal of a stale one and
    // this start's own attempt runs: this start ends.
    void copyTakingTheLockMeanwhileWins()
    {
        QTemporaryDir dir;
        SingleInstance instance(dir.path());
        vqtest::putFile(instance.lockPath(), lockLines(m_endedPid, "single_instance_probe"));
        QProcess other;
        int attempts = 0;
        SingleInstance::setLockAttempt([&](QLockFile &lock) {
            if (++attempts == 1)
                return QLockFile::LockFailedError;
            start(other, {dir.path()});
            return lock.tryLock(0) ? QLockFile::NoError : lock.error();
        });
        QVERIFY(!instance.tryAcquire());
        QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("held"));
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(10000));
    }

    void sameProcessAsksTwice()
    {
        SingleInstance a(m_dir.path());
        QVERIFY(a.tryAcquire());
        QVERIFY(a.tryAcquire());
        SingleInstance b(m_dir.path());
        QVERIFY(!b.tryAcquire());
    }
};

VQ_TEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
