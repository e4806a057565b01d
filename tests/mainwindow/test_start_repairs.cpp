/*
 * Checks that the program's start-up finishes restores a kill cut short before anything reads the
 * data, and clears the temporaries killed settings writes left. Two archives are built, and a
 * restore of each is killed once its journal is written. Their work folders are then renamed so
 * that both the name order and the folder's listing order put the later restore first. A stale
 * settings temporary sits beside a file of the organiser's. After the start, the data must show
 * both restores applied in the order they were written, with no work folder left, the temporary
 * gone and the organiser's file untouched.
 */
#include "vq_test.h"

#include "games/data_archive.h"
#include "games/data_backup.h"
#include "killed_restore.h"
#include "platform/settings_store.h"
#include "program_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

// What the program's own start-up repairs before anything reads the data:
// restores cut short by a kill, and what killed writes left.
class TestStartRepairs : public QObject {
    Q_OBJECT

    QTemporaryDir m_out;

    static QString data() { return databackup::dataFolder(); }
    static QDir beside() { return QDir(QFileInfo(data()).path()); }
    // The restore work folders that fixtures::restoreWorkFolders finds for the data folder, in the
    // order it returns them.
    static QStringList workFolders() { return fixtures::restoreWorkFolders(data()); }

    // The archive of a data folder holding `files`.
    QString archiveOf(const QString &name, const QMap<QString, QByteArray> &files)
    {
        // Each archive gets its own source folder under the temporary directory, so the two
        // archives share no files.
        const QString folder = m_out.filePath(name + QStringLiteral("-data"));
        for (auto f = files.cbegin(); f != files.cend(); ++f)
            fixtures::putMakingFolders(folder + u'/' + f.key(), f.value());
        const QString archive = m_out.filePath(QStringLiteral("Loto_") + name + ".zip");
        // An empty path tells the caller the archive failed, and the test checks for this before
        // it uses the archive.
        if (!dataarchive::writeArchive(folder, archive).ok)
            return {};
        return archive;
    }

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void repairsBeforeAnythingReadsTheData()
    {
        fixtures::putMakingFolders(data() + QStringLiteral("/Cartes/a.dat"), "old a");
        const QString first =
            archiveOf(QStringLiteral("first"), {{QStringLiteral("Cartes/a.dat"), "first a"},
                                                {QStringLiteral("first.txt"), "first"}});
        const QString second =
            archiveOf(QStringLiteral("second"), {{QStringLiteral("Cartes/a.dat"), "second a"}});
        QVERIFY(!first.isEmpty() && !second.isEmpty());

        // Two restores cut short, the first kept out of the way while the
        // second runs (a restore ends a pending one first).
        const QString earlier = fixtures::restoreKilledAfterItsJournal(first, data());
        QVERIFY(!earlier.isEmpty());
        const QString held = m_out.filePath(QStringLiteral("held"));
        QVERIFY(QDir().rename(earlier, held));
        // Puts a gap between the two restores, so the order they were written in differs in time
        // and not only by name.
        QThread::msleep(20);
        const QString later = fixtures::restoreKilledAfterItsJournal(second, data());
        QVERIFY(!later.isEmpty());
        // Each kill came after the journal but before any file was replaced, so the data still
        // holds its first content.
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/Cartes/a.dat")), QByteArray("old a"));

        // Names under which the folder lists the later one first, by name
        // and in the folder's own order alike.
        const QString prefix =
            QStringLiteral(".") + QFileInfo(data()).fileName() + QStringLiteral("-restore-");
        QString earlierName, laterName;
        // The earlier restore takes a "zz" name and the later one an "aa" name, so sorting by name
        // lists the later one first.
        QVERIFY(QDir().rename(held, beside().filePath(prefix + QStringLiteral("zz0000"))));
        QVERIFY(QDir().rename(later, beside().filePath(prefix + QStringLiteral("aa0000"))));
        // Renames both folders to the next suffix until the listing puts the later one first. For
        // example, aa0000 and zz0000 become aa0001 and zz0001, up to 100 times, so replaying in
        // listing order would give the wrong result.
        for (int i = 0; i < 100; ++i) {
            earlierName = prefix + QStringLiteral("zz%1").arg(i, 4, 10, QLatin1Char('0'));
            laterName = prefix + QStringLiteral("aa%1").arg(i, 4, 10, QLatin1Char('0'));
            const QStringList listed = workFolders();
            // The check for a non-negative index is needed because indexOf returns -1 for a
            // missing name, and -1 would compare as coming first.
            if (listed.indexOf(laterName) >= 0
                && listed.indexOf(laterName) < listed.indexOf(earlierName))
                break;
            const QString nextEarlier =
                prefix + QStringLiteral("zz%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            const QString nextLater =
                prefix + QStringLiteral("aa%1").arg(i + 1, 4, 10, QLatin1Char('0'));
            QVERIFY(QDir().rename(beside().filePath(earlierName), beside().filePath(nextEarlier)));
            QVERIFY(QDir().rename(beside().filePath(laterName), beside().filePath(nextLater)));
        }
        const QStringList listed = workFolders();
        QVERIFY2(listed.indexOf(laterName) < listed.indexOf(earlierName),
                 qPrintable(listed.join(u' ')));

        // What killed settings writes left.
        const QString settingsFolder = QFileInfo(SettingsStore::instance().path()).path();
        // Named like the temporary a killed settings write leaves, while notes.txt beside it must
        // survive the start.
        const QString staleSettings =
            settingsFolder + QStringLiteral("/.Dunmarrow.conf.old.k3j9x2.vqtmp");
        fixtures::putMakingFolders(staleSettings, "half a settings file");
        fixtures::putMakingFolders(settingsFolder + QStringLiteral("/notes.txt"),
                                   "the organiser's");

        QVERIFY(vqtest::startProgram());
        // The restores were replayed in the order they were written.
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/Cartes/a.dat")),
                 QByteArray("second a"));
        QCOMPARE(vqtest::fileBytes(data() + QStringLiteral("/first.txt")), QByteArray("first"));
        QVERIFY2(workFolders().isEmpty(), qPrintable(workFolders().join(u' ')));
        QVERIFY(!QFileInfo::exists(staleSettings));
        QCOMPARE(vqtest::fileBytes(settingsFolder + QStringLiteral("/notes.txt")),
                 QByteArray("the organiser's"));
    }
};

VQ_TEST_MAIN(TestStartRepairs)
#include "test_start_repairs.moc"
