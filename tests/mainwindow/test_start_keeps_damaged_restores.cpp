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

#include <zip.h>

// Restores killed between the two renames of one file, whose journals were
// then deleted, padded or altered: the program's own start keeps each work
// folder beside the data folder and says so, nothing of the organiser's is
// lost, and the evening goes on (another start, a restore, a backup).
class TestStartKeepsDamagedRestores : public QObject {
    Q_OBJECT

    QTemporaryDir m_out;

    static QString data() { return databackup::dataFolder(); }
    static QDir beside() { return QDir(QFileInfo(data()).path()); }
    static QString note(const QString &folder, const QString &name)
    {
        return folder + QStringLiteral("/Notes/") + name + QStringLiteral(".txt");
    }
    // The archive of a folder holding the new version of each note of `names`.
    QString archiveOf(const QString &tag, const QStringList &names)
    {
        const QString folder = m_out.filePath(tag + QStringLiteral("-data"));
        for (const QString &name : names)
            fixtures::putMakingFolders(note(folder, name), "new " + name.toUtf8());
        const QString archive = m_out.filePath(QStringLiteral("Loto_") + tag + ".zip");
        return dataarchive::writeArchive(folder, archive).ok ? archive : QString();
    }

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void keptToldAndTheEveningGoesOn()
    {
        const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        for (const QString &name : names)
            fixtures::putMakingFolders(note(data(), name), "old " + name.toUtf8());
        const QString whole = archiveOf(QStringLiteral("whole"), names);
        QVERIFY(!whole.isEmpty());

        // One restore per note, each killed with the old note set aside and
        // the new one not yet in place, each held away while the next runs.
        QStringList works, held;
        for (const QString &name : names) {
            const QString archive = archiveOf(name, {name});
            QVERIFY(!archive.isEmpty());
            const QString work = fixtures::restoreKilledAfterItsJournal(archive, data(), 1);
            QVERIFY(!work.isEmpty());
            QVERIFY(!QFileInfo::exists(note(data(), name)));
            QCOMPARE(vqtest::fileBytes(note(work + QStringLiteral("/replaced"), name)),
                     "old " + name.toUtf8());
            works << work;
            held << m_out.filePath(QStringLiteral("held-") + name);
            QVERIFY(QDir().rename(works.last(), held.last()));
        }
        // Forked from one state, the children drew the same random name.
        for (int i = 0; i < works.size(); ++i) {
            works[i] += QString::number(i);
            QVERIFY(QDir().rename(held.at(i), works.at(i)));
        }

        // a: journal deleted; b: padded past 64 MiB; c: its one file
        // renamed to another valid name.
        QVERIFY(QFile::remove(works.at(0) + QStringLiteral("/journal")));
        QFile padded(works.at(1) + QStringLiteral("/journal"));
        QVERIFY(padded.open(QIODevice::Append));
        QCOMPARE(padded.write(QByteArray(64 << 20, '\n')), qint64(64 << 20));
        padded.close();
        const QString altered = works.at(2) + QStringLiteral("/journal");
        QByteArray journal = vqtest::fileBytes(altered);
        QVERIFY(journal.contains("Notes%2Fc.txt"));
        vqtest::putFile(altered, journal.replace("Notes%2Fc.txt", "Notes%2Fd.txt"));

        RecordingNotifier notes;
        QVERIFY(vqtest::startProgram());

        // Each work folder kept under a dated name, with the old note set
        // aside and the new one, and a box naming where.
        QVERIFY2(fixtures::restoreWorkFolders(data()).isEmpty(),
                 qPrintable(fixtures::restoreWorkFolders(data()).join(u' ')));
        const QStringList kept = fixtures::keptRestoreFolders(data());
        QCOMPARE(kept.size(), 3);
        QCOMPARE(notes.seen().size(), 3);
        for (const QString &name : names) {
            QVERIFY(!QFileInfo::exists(note(data(), name)));
            QStringList holding;
            for (const QString &folder : kept) {
                const QString where = beside().filePath(folder);
                if (vqtest::fileBytes(note(where + QStringLiteral("/replaced"), name))
                    == "old " + name.toUtf8()) {
                    QCOMPARE(vqtest::fileBytes(note(where + QStringLiteral("/files"), name)),
                             "new " + name.toUtf8());
                    holding << where;
                }
            }
            QCOMPARE(holding.size(), 1);
            int told = 0;
            for (const Notice &said : notes.seen())
                if (said.icon == NoticeIcon::Warning
                    && said.text.startsWith(
                        QStringLiteral("Une restauration de sauvegarde a été interrompue"))
                    && said.text.contains(u'\n' + QDir::toNativeSeparators(holding.first())
                                          + u'\n'))
                    ++told;
            QCOMPARE(told, 1);
        }

        // The next start has nothing more to say, and keeps them.
        notes.clear();
        databackup::tidyDataFolderAtStart();
        QVERIFY2(notes.texts().isEmpty(), qPrintable(notes.texts().join(u'\n')));
        QCOMPARE(fixtures::keptRestoreFolders(data()), kept);

        // The whole backup restored again, then a backup of the evening.
        notes.answerNext(Yes);
        QCOMPARE(databackup::LanctRestaurationSvgPpal(whole, nullptr), databackup::Outcome::Done);
        for (const QString &name : names)
            QCOMPARE(vqtest::fileBytes(note(data(), name)), "new " + name.toUtf8());
        const QString backups = m_out.filePath(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(backups));
        notes.clear();
        QCOMPARE(databackup::PrepaLanctSauvegardePpal(backups, nullptr), databackup::Outcome::Done);
        QCOMPARE(notes.texts(), QStringList{QStringLiteral("Opération terminée")});
        const QStringList archives = QDir(backups).entryList(QDir::Files);
        QCOMPARE(archives.size(), 1);
        int error = 0;
        zip_t *za =
            zip_open(QFile::encodeName(QDir(backups).filePath(archives.first())).constData(),
                     ZIP_RDONLY, &error);
        QVERIFY(za);
        QStringList entries;
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
            entries << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
        zip_discard(za);
        for (const QString &name : names)
            QVERIFY2(entries.contains(QStringLiteral("Notes/") + name + QStringLiteral(".txt")),
                     qPrintable(entries.join(u' ')));
        QVERIFY2(entries.filter(QStringLiteral("restaur")).isEmpty(),
                 qPrintable(entries.join(u' ')));
        QCOMPARE(fixtures::keptRestoreFolders(data()), kept);
    }
};

VQ_TEST_MAIN(TestStartKeepsDamagedRestores)
#include "test_start_keeps_damaged_restores.moc"
