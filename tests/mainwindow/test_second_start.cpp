#include "vq_test.h"

#include "platform/settings_store.h"
#include "platform/single_instance.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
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
        second.start(program(), {});
        QVERIFY(second.waitForStarted(10000));
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        QVERIFY(first.waitForFinished(10000));
    }
};

VQ_TEST_MAIN(TestSecondStart)
#include "test_second_start.moc"
