#include "program_start.h"
#include "vq_test.h"

#include "platform/notices.h"
#include "sales/raffle.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// A raffle's creation killed between its series and its model leaves a
// series no raffle lists: the next start removes it, and nothing else.
class TestStartRaffleLeftovers : public QObject {
    Q_OBJECT

    // Creates `name` in a child process killed once its series is written.
    static bool creationKilledAfterItsSeries(const QString &name)
    {
        const pid_t child = fork();
        if (child == 0) {
            raffle::setCreationStepHook([] { ::raise(SIGKILL); });
            raffle::createRaffle(name, QStringLiteral("Frc"));
            _exit(0);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status)
               && WTERMSIG(status) == SIGKILL;
    }

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void seriesWithoutItsModelIsRemovedAtStart()
    {
        RecordingNotifier notes;
        QVERIFY(QDir().mkpath(raffle::modelFolder()) && QDir().mkpath(raffle::seriesFolder()));
        // Two listed raffles, one with a ticket printed.
        for (const char *name : {"Kermesse", "Loterie"})
            QCOMPARE(raffle::createRaffle(QLatin1String(name), QStringLiteral("Frc")).status,
                     raffle::CreateStatus::Created);
        const QString loterie = raffle::seriesPath(QStringLiteral("Loterie.dat"));
        QVERIFY(raffle::markPrinted(loterie, {QStringLiteral("00007")}).ok());
        // A series whose model went while it held a printed ticket: not a
        // blank a creation left, so it stays.
        QCOMPARE(raffle::createRaffle(QStringLiteral("Vendue"), QStringLiteral("Frc")).status,
                 raffle::CreateStatus::Created);
        const QString sold = raffle::seriesPath(QStringLiteral("Vendue.dat"));
        QVERIFY(raffle::markPrinted(sold, {QStringLiteral("00001")}).ok());
        QVERIFY(QFile::remove(raffle::modelPath(QStringLiteral("Vendue.dat"))));
        const QString foreign = raffle::seriesFolder() + QStringLiteral("notes.txt");
        vqtest::putFile(foreign, "the organiser's");

        QVERIFY(creationKilledAfterItsSeries(QStringLiteral("Brocante")));
        const QString left = raffle::seriesPath(QStringLiteral("Brocante.dat"));
        QVERIFY(QFileInfo(left).isFile());
        QVERIFY(!QFileInfo::exists(raffle::modelPath(QStringLiteral("Brocante.dat"))));

        QMap<QString, QByteArray> kept;
        for (const QString &path :
             {raffle::seriesPath(QStringLiteral("Kermesse.dat")), loterie, sold, foreign})
            kept.insert(path, vqtest::fileBytes(path));

        QVERIFY(vqtest::startProgram());
        QVERIFY(!QFileInfo::exists(left));
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            QCOMPARE(vqtest::fileBytes(it.key()), it.value());
        QCOMPARE(raffle::listRaffles().value(),
                 (QStringList{QStringLiteral("Kermesse.dat"), QStringLiteral("Loterie.dat")}));
    }
};

VQ_TEST_MAIN(TestStartRaffleLeftovers)
#include "test_start_raffle_leftovers.moc"
