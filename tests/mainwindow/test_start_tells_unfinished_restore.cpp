#include "vq_test.h"

#include "games/data_archive.h"
#include "games/data_backup.h"
#include "killed_restore.h"
#include "platform/notices.h"
#include "program_start.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// A restore killed with an old note set aside, then a folder of the
// organiser's put where that note goes: the program's own start can neither
// finish nor undo it. It says why and where the files are, loses nothing,
// and a later restore is refused with the same place named until the folder
// is moved away; then the next start undoes it and restores run again.
class TestStartTellsUnfinishedRestore : public QObject {
    Q_OBJECT

    QTemporaryDir m_out;

    static QString data() { return databackup::dataFolder(); }
    static QString note(const QString &folder, const char *name)
    {
        return folder + QStringLiteral("/Notes/%1.txt").arg(QLatin1String(name));
    }
    static void putNotes(const QString &folder, const QByteArray &version)
    {
        for (const char *name : {"a", "b", "c"})
            fixtures::putMakingFolders(note(folder, name), version + ' ' + name);
    }

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void toldWhereUntilTheWayIsClear()
    {
        const QString backup = m_out.filePath(QStringLiteral("backup"));
        putNotes(backup, "new");
        const QString archive = m_out.filePath(QStringLiteral("Loto_Sauvegarde.zip"));
        QVERIFY(dataarchive::writeArchive(backup, archive).ok);
        putNotes(data(), "old");

        // a.txt set aside, the backup's not yet in its place; then a folder
        // of the organiser's takes that place.
        const QString work = fixtures::restoreKilledAfterItsJournal(archive, data(), 1);
        QVERIFY(!work.isEmpty());
        QCOMPARE(vqtest::fileBytes(note(work + QStringLiteral("/replaced"), "a")),
                 QByteArray("old a"));
        QVERIFY(!QFileInfo::exists(note(data(), "a")));
        const QString mine = note(data(), "a") + QStringLiteral("/mine.txt");
        fixtures::putMakingFolders(mine, "the organiser's");
        const QByteArray journal = vqtest::fileBytes(work + QStringLiteral("/journal"));

        const auto nothingLost = [&] {
            QCOMPARE(fixtures::restoreWorkFolders(data()), QStringList{QFileInfo(work).fileName()});
            QCOMPARE(vqtest::fileBytes(work + QStringLiteral("/journal")), journal);
            QCOMPARE(vqtest::fileBytes(note(work + QStringLiteral("/replaced"), "a")),
                     QByteArray("old a"));
            QCOMPARE(vqtest::fileBytes(note(work + QStringLiteral("/files"), "a")),
                     QByteArray("new a"));
            QCOMPARE(vqtest::fileBytes(mine), QByteArray("the organiser's"));
            QCOMPARE(vqtest::fileBytes(note(data(), "b")), QByteArray("old b"));
            QCOMPARE(vqtest::fileBytes(note(data(), "c")), QByteArray("old c"));
            QVERIFY(fixtures::keptRestoreFolders(data()).isEmpty());
        };
        const QString why = QStringLiteral(
            "impossible de remettre Notes/a.txt à sa place : un dossier porte ce nom");
        const QString where = QDir::toNativeSeparators(work);

        RecordingNotifier notes;
        QVERIFY(vqtest::startProgram());
        nothingLost();
        QCOMPARE(notes.seen().size(), 1);
        const Notice said = notes.seen().first();
        QCOMPARE(said.icon, NoticeIcon::Warning);
        QVERIFY2(
            said.text.startsWith(
                QStringLiteral(
                    "Une restauration de sauvegarde a été interrompue et le programme n'a pu ni "
                    "la terminer ni l'annuler :\n")
                + why + u'\n'),
            qPrintable(said.text));
        QVERIFY2(said.text.contains(u'\n' + where + u'\n'), qPrintable(said.text));

        // A restore now is refused, and says why and where.
        notes.clear();
        notes.answerNext(Yes);
        QCOMPARE(databackup::LanctRestaurationSvgPpal(archive, nullptr),
                 databackup::Outcome::Failed);
        nothingLost();
        QCOMPARE(notes.seen().size(), 2);
        const QString refused = notes.seen().last().text;
        QVERIFY2(refused.contains(u'(' + why + QStringLiteral(") : ses fichiers sont gardés dans ")
                                  + where),
                 qPrintable(refused));

        // The next start, still in the way, says it again.
        notes.clear();
        databackup::tidyDataFolderAtStart();
        nothingLost();
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().text, said.text);

        // The organiser's folder moved away: the next start undoes the
        // restore without a word, and a restore runs.
        const QString moved = m_out.filePath(QStringLiteral("mine"));
        QVERIFY(QDir().rename(note(data(), "a"), moved));
        notes.clear();
        databackup::tidyDataFolderAtStart();
        QVERIFY2(notes.texts().isEmpty(), qPrintable(notes.texts().join(u'\n')));
        QVERIFY(fixtures::restoreWorkFolders(data()).isEmpty());
        for (const char *name : {"a", "b", "c"})
            QCOMPARE(vqtest::fileBytes(note(data(), name)), "old " + QByteArray(name));
        notes.answerNext(Yes);
        QCOMPARE(databackup::LanctRestaurationSvgPpal(archive, nullptr), databackup::Outcome::Done);
        for (const char *name : {"a", "b", "c"})
            QCOMPARE(vqtest::fileBytes(note(data(), name)), "new " + QByteArray(name));
        QCOMPARE(vqtest::fileBytes(moved + QStringLiteral("/mine.txt")),
                 QByteArray("the organiser's"));
    }
};

VQ_TEST_MAIN(TestStartTellsUnfinishedRestore)
#include "test_start_tells_unfinished_restore.moc"
