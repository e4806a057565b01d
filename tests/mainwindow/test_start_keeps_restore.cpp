#include "vq_test.h"

#include "games/data_archive.h"
#include "games/data_backup.h"
#include "killed_restore.h"
#include "platform/notices.h"
#include "program_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// A restore killed while it replaced files, whose journal was then damaged:
// the program's own start-up keeps what the restore had put aside, beside
// the data folder, and says so.
class TestStartKeepsRestore : public QObject {
    Q_OBJECT

    QTemporaryDir m_out;

    static QString data() { return databackup::dataFolder(); }
    static QDir beside() { return QDir(QFileInfo(data()).path()); }
    static void putNotes(const QString &folder, const QByteArray &version)
    {
        for (const char *name : {"a", "b", "c"})
            fixtures::putMakingFolders(
                folder + QStringLiteral("/Notes/%1.txt").arg(QLatin1String(name)),
                version + ' ' + name);
    }

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void damagedJournalKeepsTheWorkFolder()
    {
        const QString backup = m_out.filePath(QStringLiteral("backup"));
        putNotes(backup, "new");
        const QString archive = m_out.filePath(QStringLiteral("Loto_Sauvegarde.zip"));
        QVERIFY(dataarchive::writeArchive(backup, archive).ok);
        putNotes(data(), "old");

        // a.txt put aside and replaced, then the kill; then the journal
        // loses its last 4 bytes.
        const QString work = fixtures::restoreKilledAfterItsJournal(archive, data(), 2);
        QVERIFY(!work.isEmpty());
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/Notes/a.txt")), QByteArray("new a"));
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/Notes/b.txt")), QByteArray("old b"));
        const QString journalPath = work + QStringLiteral("/journal");
        QByteArray journal = vqtest::fileBytes(journalPath);
        journal.chop(4);
        vqtest::putFile(journalPath, journal);

        RecordingNotifier notes;
        QVERIFY(vqtest::startProgram());

        // Nothing of the work folder went: it lies under a dated name.
        QVERIFY2(fixtures::restoreWorkFolders(data()).isEmpty(),
                 qPrintable(fixtures::restoreWorkFolders(data()).join(u' ')));
        const QStringList kept = fixtures::keptRestoreFolders(data());
        QCOMPARE(kept.size(), 1);
        const QString where = beside().filePath(kept.first());
        QCOMPARE(vqtest::fileBytes(where + QStringLiteral("/journal")), journal);
        QCOMPARE(vqtest::fileBytes(where + QStringLiteral("/replaced/Notes/a.txt")),
                 QByteArray("old a"));
        QCOMPARE(vqtest::fileBytes(where + QStringLiteral("/files/Notes/b.txt")),
                 QByteArray("new b"));
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/Notes/a.txt")), QByteArray("new a"));
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/Notes/b.txt")), QByteArray("old b"));

        // One box, in French, says what was found and where.
        QCOMPARE(notes.seen().size(), 1);
        const Notice &said = notes.seen().first();
        QCOMPARE(said.icon, NoticeIcon::Warning);
        QVERIFY2(said.text.startsWith(QStringLiteral(
                     "Une restauration de sauvegarde a été interrompue et son journal est "
                     "absent ou illisible")),
                 qPrintable(said.text));
        QVERIFY2(said.text.contains(QStringLiteral("Rien n'a été supprimé.")),
                 qPrintable(said.text));
        QVERIFY2(said.text.contains(QLatin1Char('\n') + QDir::toNativeSeparators(where)
                                    + QLatin1Char('\n')),
                 qPrintable(said.text));
    }
};

VQ_TEST_MAIN(TestStartKeepsRestore)
#include "test_start_keeps_restore.moc"
