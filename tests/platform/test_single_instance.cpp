#include "vq_test.h"

#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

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
