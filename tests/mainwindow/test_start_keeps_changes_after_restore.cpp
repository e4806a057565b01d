#include "vq_test.h"

#include "games/backup_window.h"
#include "games/data_archive.h"
#include "games/data_backup.h"
#include "games/game_file.h"
#include "killed_restore.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "program_start.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

// A restore killed with its games in place, then a start that can neither
// finish nor undo it (the games folder moved to another disk and linked
// back). The organiser works meanwhile, with the program's own writers
// through the link, and moves the folder back. The program's own next start
// undoes the restore but keeps that work in place and the versions it
// replaced beside the data folder, and says which and where; a restore
// through the backup window then runs and leaves that folder alone.
class TestStartKeepsChangesAfterRestore : public QObject {
    Q_OBJECT

    QTemporaryDir m_out;

    static QString data() { return databackup::dataFolder(); }
    static QString beside() { return QFileInfo(data()).path(); }
    static QStringList olderVersionsFolders()
    {
        return QDir(beside()).entryList(
            {QFileInfo(data()).fileName() + QStringLiteral(" - restauration annulée du *")},
            QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // Every file under `folder`, with its bytes.
    static QMap<QString, QByteArray> files(const QString &folder)
    {
        QMap<QString, QByteArray> out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out.insert(QDir(folder).relativeFilePath(path), vqtest::fileBytes(path));
        }
        return out;
    }

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void toldWhatWasKeptAndWhere()
    {
        const QByteArray oldA(2 * TCarte::Size, 'o'), newA(2 * TCarte::Size, 'n');
        const QString backup = m_out.filePath(QStringLiteral("backup"));
        fixtures::putMakingFolders(backup + QStringLiteral("/Cartes/a.dat"), newA);
        fixtures::putMakingFolders(backup + QStringLiteral("/Cartes/b.dat"), "new b");
        fixtures::putMakingFolders(backup + QStringLiteral("/Cartes/c.dat"), "new c");
        fixtures::putMakingFolders(backup + QStringLiteral("/Notes/n.txt"), "new n");
        const QString archive = m_out.filePath(QStringLiteral("Loto_Sauvegarde.zip"));
        QVERIFY(dataarchive::writeArchive(backup, archive).ok);
        fixtures::putMakingFolders(data() + QStringLiteral("/Cartes/a.dat"), oldA);
        fixtures::putMakingFolders(data() + QStringLiteral("/Cartes/c.dat"), "old c");
        fixtures::putMakingFolders(data() + QStringLiteral("/Notes/n.txt"), "old n");

        // Killed once n.txt is aside: a, b and c are the backup's.
        const QString work = fixtures::restoreKilledAfterItsJournal(archive, data(), 6);
        QVERIFY(!work.isEmpty());
        QCOMPARE(vqtest::fileBytes(work + QStringLiteral("/replaced/Notes/n.txt")),
                 QByteArray("old n"));
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/Cartes/c.dat")), QByteArray("new c"));

        // The games folder on another disk, linked back: the start is stuck.
        const QString elsewhere = beside() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        const QString games = data() + QStringLiteral("/Cartes");
        const QString moved = elsewhere + QStringLiteral("/Cartes");
        QVERIFY(QDir().rename(games, moved));
        QVERIFY(QFile::link(moved, games));
        RecordingNotifier notes;
        databackup::tidyDataFolderAtStart();
        QCOMPARE(notes.seen().size(), 1);
        QVERIFY2(notes.seen().first().text.startsWith(
                     QStringLiteral("Une restauration de sauvegarde a été interrompue et le "
                                    "programme n'a pu ni la terminer ni l'annuler")),
                 qPrintable(notes.seen().first().text));

        // The organiser's work: a record of a game rewritten in place, a
        // file written whole. Then the folder comes back.
        GameFile game(games + QStringLiteral("/a.dat"));
        QVERIFY(game.open(GameFile::Mode::ReadWrite));
        QVERIFY(game.write(1, TCarte(QByteArray(TCarte::Size, 'e'))));
        game.close();
        const QByteArray editedA = newA.left(TCarte::Size) + QByteArray(TCarte::Size, 'e');
        QVERIFY(writeWholeFile(games + QStringLiteral("/b.dat"), "the organiser's b"));
        QVERIFY(QFile::remove(games));
        QVERIFY(QDir().rename(moved, games));

        notes.clear();
        QVERIFY(vqtest::startProgram());
        QCOMPARE(vqtest::fileBytes(games + QStringLiteral("/a.dat")), editedA);
        QCOMPARE(vqtest::fileBytes(games + QStringLiteral("/b.dat")),
                 QByteArray("the organiser's b"));
        QCOMPARE(vqtest::fileBytes(games + QStringLiteral("/c.dat")), QByteArray("old c"));
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/Notes/n.txt")), QByteArray("old n"));
        QVERIFY(fixtures::restoreWorkFolders(data()).isEmpty());
        QCOMPARE(olderVersionsFolders().size(), 1);
        const QString older = beside() + u'/' + olderVersionsFolders().first();
        const QMap<QString, QByteArray> olderFiles{{QStringLiteral("Cartes/a.dat"), oldA}};
        QCOMPARE(files(older), olderFiles);
        QCOMPARE(notes.seen().size(), 1);
        QCOMPARE(notes.seen().first().icon, NoticeIcon::Warning);
        QCOMPARE(notes.seen().first().text,
                 QStringLiteral("L'annulation d'une restauration de sauvegarde interrompue a "
                                "laissé en place ces fichiers du dossier des données, modifiés "
                                "depuis qu'elle les y avait mis : ils sont tels que vous les avez "
                                "laissés.\nCartes/a.dat\nCartes/b.dat\nLes versions qu'ils "
                                "avaient remplacées sont gardées dans le dossier :\n")
                     + QDir::toNativeSeparators(older));

        // The organiser restores the backup again through its window.
        TfrmExp frm;
        frm.chooseFile = [&](QWidget *) { return archive; };
        frm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frm));
        QTest::mouseClick(frm.BtnParcourirRestaur, Qt::LeftButton);
        QCOMPARE(frm.LblLocaRestaur->text(), archive);
        notes.clear();
        notes.answerNext(Yes);
        QTest::mouseClick(frm.BtnLanctRestaur, Qt::LeftButton);
        QCOMPARE(notes.texts(),
                 QStringList({QStringLiteral("Tous les fichiers de données seront remplacés par "
                                             "ceux de la sauvegarde à restaurer, voulez-vous "
                                             "continuer ?"),
                              QStringLiteral("Opération terminée ...\nIl est recommandé de "
                                             "relancer l'application après cette opération de "
                                             "restauration.")}));
        QCOMPARE(vqtest::fileBytes(games + QStringLiteral("/a.dat")), newA);
        QCOMPARE(vqtest::fileBytes(games + QStringLiteral("/b.dat")), QByteArray("new b"));
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/Notes/n.txt")), QByteArray("new n"));
        QCOMPARE(olderVersionsFolders().size(), 1);
        QCOMPARE(files(older), olderFiles);
        QVERIFY(fixtures::restoreWorkFolders(data()).isEmpty());
    }
};

VQ_TEST_MAIN(TestStartKeepsChangesAfterRestore)
#include "test_start_keeps_changes_after_restore.moc"
