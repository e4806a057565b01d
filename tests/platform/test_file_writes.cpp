/*
 * Tests writing whole files. writeWholeFile, writeWholeFileStreamed,
 * writeWholeFileThroughDescriptor and writeNewWholeFile fill a hidden ".vqtmp" temporary beside
 * the target, sync it, put it under the name and sync the folder last. The cases check three
 * things: a failure at any step keeps the old file, leaves no temporary and reports the system's
 * reason in French; writeNewWholeFile never replaces a file; and temporaries left by killed writes
 * are recognised and swept. Faults come from FullDisk and FailingDevice, from DiskSyncs, which
 * records and refuses syncs, and from forked children that exit in the middle of a write.
 */
#include "vq_test.h"

#include "disk_syncs.h"
#include "failing_device.h"
#include "platform/file_writes.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The French reason for a full disk; every out-of-space case compares the error with it.
const QString kNoSpace = QStringLiteral("plus de place sur le disque");

// A small file system of its own, where the machine lets us mount one.
class SmallFileSystem {
public:
    // Mounts a 64 KiB tmpfs over where with the mount command. m_mounted is true only if mount
    // ends normally within 5 seconds with exit code 0. Where mounting is not allowed it stays
    // false and the caller skips.
    explicit SmallFileSystem(const QString &where) : m_where(where)
    {
        QDir().mkpath(where);
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=64k"), QStringLiteral("tmpfs"), where});
        m_mounted = mount.waitForFinished(5000) && mount.exitStatus() == QProcess::NormalExit
                    && mount.exitCode() == 0;
    }
    // Unmounts only what this object mounted, so a failed mount never leads to umount on a plain
    // folder.
    ~SmallFileSystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_where});
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_where;
    bool m_mounted = false;
};

} // namespace

class TestFileWrites : public QObject {
    Q_OBJECT

private slots:
    // The replaced file keeps its owner read and write permissions, and no temporary stays beside
    // it. The 0x7077 mask keeps the owner, group and other bits and drops the ones Qt gives for
    // the current user.
    void replacesWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("settings.ini"));
        vqtest::putFile(path, "old content");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QString error;
        QVERIFY(writeWholeFile(path, "new", &error));
        QCOMPARE(vqtest::fileBytes(path), QByteArray("new"));
        QCOMPARE(QFile::permissions(path) & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"settings.ini"});
    }

    // Each row pairs a failure kind with a byte limit. AfterBytes is refused at once with 0 and
    // after 7 bytes with 7; OnFlush loses the flush. Streamed rows write byte by byte with putChar
    // and never look at its result.
    void failingDiskKeepsOldFile_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("streamed");
        using F = FailingDevice::Failure;
        QTest::newRow("refused at once") << int(F::AfterBytes) << qint64(0) << false;
        QTest::newRow("refused midway") << int(F::AfterBytes) << qint64(7) << false;
        QTest::newRow("last flush lost") << int(F::OnFlush) << qint64(0) << false;
        QTest::newRow("tail of flush lost") << int(F::OnFlush) << qint64(20) << false;
        // A writer that ignores what write() returns, as a PDF writer does.
        QTest::newRow("streamed, refused midway") << int(F::AfterBytes) << qint64(7) << true;
        QTest::newRow("streamed, flush lost") << int(F::OnFlush) << qint64(3) << true;
    }
    // Whatever failed, the write reports kNoSpace, the old content is untouched and game.dat is
    // the only file left, so the temporary was removed.
    void failingDiskKeepsOldFile()
    {
        QFETCH(int, failure);
        QFETCH(qint64, limit);
        QFETCH(bool, streamed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("game.dat"));
        vqtest::putFile(path, "the organiser's data");
        const QByteArray bytes(100, 'x');

        FullDisk disk(FailingDevice::Failure(failure), limit);
        QString error;
        // The callback returns true whatever putChar did, so only writeWholeFileStreamed itself
        // can catch the loss.
        const bool ok = streamed ? writeWholeFileStreamed(
                                       path,
                                       [&](QIODevice &device) {
                                           for (char c : bytes)
                                               device.putChar(c);
                                           return true;
                                       },
                                       &error)
                                       == StreamedWrite::Written
                                 : writeWholeFile(path, bytes, &error);
        QVERIFY(!ok);
        QCOMPARE(error, kNoSpace);
        QCOMPARE(vqtest::fileBytes(path), QByteArray("the organiser's data"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"game.dat"});
    }

    // writeNewWholeFile writes only to a free name. The interposer runs while the bytes go out: it
    // creates other.dat at that moment. It also wraps the file in a FailingDevice whose limit of 1
    // << 20, 1048576 bytes, is far above the four bytes of "ours". The write must still answer
    // AlreadyExists and leave the other content alone.
    void newFileNeverReplacesOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("new.dat"));
        QCOMPARE(writeNewWholeFile(path, "first"), NewFileWrite::Written);
        // Another program takes the name while the bytes are being written.
        const QString other = dir.filePath(QStringLiteral("other.dat"));
        setWholeFileInterposer([&](QIODevice &file) {
            vqtest::putFile(other, "someone else's");
            return std::make_unique<FailingDevice>(file, FailingDevice::Failure::AfterBytes,
                                                   1 << 20);
        });
        QString error;
        QCOMPARE(writeNewWholeFile(other, "ours", &error), NewFileWrite::AlreadyExists);
        // Cleared so the next write does not create other.dat again.
        setWholeFileInterposer({});
        QCOMPARE(vqtest::fileBytes(other), QByteArray("someone else's"));
        QCOMPARE(writeNewWholeFile(path, "second", &error), NewFileWrite::AlreadyExists);
        QCOMPARE(vqtest::fileBytes(path), QByteArray("first"));
        // Only path and other.dat remain, so neither refused write left a temporary.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    // A write killed half-way leaves a temporary file of a name no reader
    // takes for a game or a model, which the start-up sweep removes.
    void killedWriteLeavesARecognisableFile()
    {
        // The child writes 300 KiB into the temporary and calls _exit inside the callback, so no
        // rename or removal runs. _exit(1) is reached only if the callback returns, so status 0 in
        // the parent shows that the child died mid-write. The three files left are Soir.dat,
        // .hidden and one temporary.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Soir.dat"));
        vqtest::putFile(path, "old game");
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
        vqtest::putFile(dir.filePath(QStringLiteral("sub/Soir.dat.bak")), "kept");
        vqtest::putFile(dir.filePath(QStringLiteral(".hidden")), "kept");
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            writeWholeFileStreamed(path, [](QIODevice &file) {
                file.write(QByteArray(300 * 1024, 'n'));
                _exit(0);
                return true;
            });
            _exit(1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QCOMPARE(vqtest::fileBytes(path), QByteArray("old game"));
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.size(), 3);
        QStringList temporaries;
        for (const QString &name : left)
            if (isWholeFileTemporary(name))
                temporaries << name;
        QCOMPARE(temporaries.size(), 1);
        QVERIFY(temporaries.first().startsWith(QStringLiteral(".Soir.dat.")));
        QVERIFY(!temporaries.first().endsWith(QStringLiteral(".dat")));

        // The same name in a sub-folder is found too; nothing else goes.
        QVERIFY(QFile::rename(dir.filePath(temporaries.first()),
                              dir.filePath(QStringLiteral("sub/") + temporaries.first())));
        // The temporary moved into sub is still found and removed, a count of 1, while
        // Soir.dat.bak and .hidden stay.
        QCOMPARE(removeWholeFileTemporaries(dir.path()), 1);
        QStringList kept =
            QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)
            + QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden);
        kept.sort();
        QCOMPARE(kept, (QStringList{".hidden", "Soir.dat", "Soir.dat.bak"}));
    }

    void temporaryNames_data()
    {
        // By these rows, a temporary name is a dot, a non-empty name, a lower-case or digit part,
        // then ".vqtmp". Capitals, a missing leading dot, a missing name or another suffix are
        // refused.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("temporary");
        QTest::newRow("ours") << ".Soir.dat.k3j9x2.vqtmp" << true;
        QTest::newRow("a model's") << ".Modèle 1.pres.0.vqtmp" << true;
        QTest::newRow("a game") << "Soir.dat" << false;
        QTest::newRow("not hidden") << "Soir.dat.k3j9x2.vqtmp" << false;
        QTest::newRow("no name") << ".k3j9x2.vqtmp" << false;
        QTest::newRow("capitals") << ".Soir.dat.K3J9X2.vqtmp" << false;
        QTest::newRow("another suffix") << ".Soir.dat.k3j9x2.tmp" << false;
    }
    void temporaryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, temporary);
        QCOMPARE(isWholeFileTemporary(name), temporary);
    }

    // The organiser reads the system's reason in French.
    void failureSaysWhyInFrench()
    {
        QString error;
        // A missing folder on the path gives the ENOENT text, and a folder standing at the target
        // name gives its own text.
        QVERIFY(!writeWholeFile(QStringLiteral("/nonexistent-folder/x.dat"), "x", &error));
        QCOMPARE(error, QStringLiteral("fichier ou dossier introuvable"));
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("taken"))));
        QVERIFY(!writeWholeFile(dir.filePath(QStringLiteral("taken")), "x", &error));
        QCOMPARE(error, QStringLiteral("un dossier porte ce nom"));
    }

    // A write first removes what killed writes of the same file left, never
    // a temporary file another write is still filling, nor another file's.
    void writeSweepsItsOwnStaleTemporaries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.pdf"));
        const auto temporaries = [&] {
            QStringList out;
            for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
                if (isWholeFileTemporary(name))
                    out << name;
            out.sort();
            return out;
        };
        // A write of the same file still running in another process.
        int go[2], started[2];
        // The writer child sends a byte on started once its 300 KiB are in the temporary, then
        // waits for a byte on go before writing "end". This lets the parent look at the running
        // write's temporary at a known moment.
        QVERIFY(pipe(go) == 0 && pipe(started) == 0);
        const pid_t writer = fork();
        QVERIFY(writer >= 0);
        if (writer == 0) {
            const bool ok = writeWholeFileStreamed(path,
                                                   [&](QIODevice &file) {
                                                       file.write(QByteArray(300 * 1024, 'w'));
                                                       char c = 's';
                                                       if (write(started[1], &c, 1) != 1
                                                           || read(go[0], &c, 1) != 1)
                                                           return false;
                                                       file.write("end");
                                                       return true;
                                                   })
                            == StreamedWrite::Written;
            _exit(ok ? 0 : 1);
        }
        // If a check returns early, the guard still releases the writer, reaps it and closes the
        // four pipe ends, so no child stays blocked on go.
        const auto release = qScopeGuard([&] {
            if (write(go[1], "g", 1) == 1)
                waitpid(writer, nullptr, 0);
            for (int fd : {go[0], go[1], started[0], started[1]})
                close(fd);
        });
        char c = 0;
        // Blocks until the writer has written its first bytes, so its temporary exists when the
        // temporaries are counted.
        QCOMPARE(read(started[0], &c, 1), ssize_t(1));
        const QStringList running = temporaries();
        QCOMPARE(running.size(), 1);

        // A write killed half-way (it left the running one alone), what an
        // older one left, and another file's.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        // Like the killed write in the case above, this child leaves a stale temporary of
        // export.pdf, made while the other writer still holds its own.
        if (child == 0) {
            writeWholeFileStreamed(path, [](QIODevice &file) {
                file.write(QByteArray(300 * 1024, 'k'));
                _exit(0);
                return true;
            });
            _exit(1);
        }
        int killed = 0;
        QCOMPARE(waitpid(child, &killed, 0), child);
        // An older temporary of export.pdf, plus one whose name holds export.pdf.old and so
        // belongs to another file, makes four temporaries in all.
        vqtest::putFile(dir.filePath(QStringLiteral(".export.pdf.z9y8x7.vqtmp")), "older");
        const QString otherFile = QStringLiteral(".export.pdf.old.k3j9x2.vqtmp");
        vqtest::putFile(dir.filePath(otherFile), "another file's");
        QCOMPARE(temporaries().size(), 4);

        QVERIFY(writeWholeFile(path, "ours"));
        QCOMPARE(vqtest::fileBytes(path), QByteArray("ours"));
        // The test expects this write to remove the killed child's temporary and the older one,
        // and to keep the running writer's and the other file's.
        QStringList expected{otherFile, running.first()};
        expected.sort();
        QCOMPARE(temporaries(), expected);

        // The write that was running ends whole.
        QCOMPARE(write(go[1], "g", 1), ssize_t(1));
        int status = 0;
        QCOMPARE(waitpid(writer, &status, 0), writer);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The released writer puts its temporary under export.pdf, replacing "ours", so only the
        // other file's temporary remains.
        QCOMPARE(vqtest::fileBytes(path), QByteArray(300 * 1024, 'w') + "end");
        QCOMPARE(temporaries(), QStringList{otherFile});
    }

    // The real thing: a full file system, small writes included (those a
    // buffered file would have lost at its last flush).
    void fullFileSystem()
    {
        QTemporaryDir dir;
        // fs is declared after dir, so it is destroyed first: the tmpfs is unmounted before the
        // temporary folder is removed.
        SmallFileSystem fs(dir.filePath(QStringLiteral("small")));
        if (!fs.mounted())
            QSKIP("no small file system can be mounted here");
        const QString path = dir.filePath(QStringLiteral("small/settings.ini"));
        QVERIFY(writeWholeFile(path, QByteArray(113, 's')));
        QString error;
        // 200 KiB cannot fit in 64 KiB, so the write fails and the 113 bytes stay.
        QVERIFY(!writeWholeFile(path, QByteArray(200 * 1024, 'b'), &error));
        QCOMPARE(error, kNoSpace);
        QCOMPARE(vqtest::fileBytes(path), QByteArray(113, 's'));

        // Fill what is left, then try a small save.
        {
            QFile filler(dir.filePath(QStringLiteral("small/filler")));
            // Unbuffered, each 4096-byte block reaches the file system at once, and the loop stops
            // at the first short or failed write, when the disk is full. The braces close filler
            // before the next save.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
        }
        // Even 120 bytes no longer fit. The error must be kNoSpace, and filler and settings.ini
        // must be the only files left.
        QVERIFY(!writeWholeFile(path, QByteArray(120, 'n'), &error));
        QCOMPARE(error, kNoSpace);
        QCOMPARE(vqtest::fileBytes(path), QByteArray(113, 's'));
        QStringList left = QDir(dir.filePath(QStringLiteral("small"))).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, (QStringList{"filler", "settings.ini"}));
    }

    // Every way of writing a whole file, a new file and one replaced.
    void wholeFileWrites_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("refusal");
        const char *const ways[] = {"whole", "streamed", "new", "descriptor"};
        // Four ways, times a new or replaced name, times a synced or refused folder, give 16 rows.
        // The new-file way over an existing file is dropped, which leaves 14.
        for (int way = 0; way < 4; ++way)
            for (bool existing : {false, true})
                for (int refusal : {0, EIO})
                    if (way != 2 || !existing) // a new file replaces none
                        QTest::addRow("%s, %s, %s", ways[way], existing ? "replacing" : "new name",
                                      refusal != 0 ? "the disk refuses the folder" : "synced")
                            << way << existing << refusal;
    }

    // The new name is on the disk before the write is done: the folder is
    // synced after the rename, as the last thing the write does. A power
    // cut before that leaves the old file, or none, under the name. A folder
    // the disk refuses to sync fails the write, with the reason.
    void wholeFileWrites()
    {
        QFETCH(int, way);
        QFETCH(bool, existing);
        QFETCH(int, refusal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Loto.dat"));
        if (existing)
            vqtest::putFile(path, "old");
        // DiskSyncs records each sync as an event. With a refusal set, syncs of this folder fail
        // with that errno, and exactly two events are expected: the temporary first and the folder
        // last.
        DiskSyncs syncs;
        if (refusal != 0)
            syncs.failSyncsOf(dir.path(), refusal);
        QString error;
        QCOMPARE(writeEachWay(way, path, "new", &error), refusal == 0);
        QCOMPARE(syncs.events.size(), 2);
        QVERIFY2(syncs.events.first().endsWith(QStringLiteral(".vqtmp")),
                 qPrintable(syncs.events.join(u'\n')));
        QCOMPARE(syncs.events.last(), QStringLiteral("sync ") + systemPathOf(dir.path()));
        // The temporary was synced once full, and its folder once the name
        // named it, refused or not.
        QCOMPARE(syncs.seenAtSync(0), DiskSyncs::contentOfBytes("new"));
        // With a refused folder sync, the new-file way has taken its file away, so only that
        // combination skips the content check.
        if (refusal == 0 || way != 2) {
            QCOMPARE(vqtest::fileBytes(path), QByteArray("new"));
            QVERIFY(syncs.folderSyncSawNameOf(path));
        }
        if (refusal == 0)
            return;
        QCOMPARE(error, systemReason(refusal));
        // No temporary is left behind. A replacing write leaves its content
        // under the name; a new file told not written is taken away again.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 way == 2 ? QStringList() : QStringList{QStringLiteral("Loto.dat")});
        if (way != 2)
            QCOMPARE(vqtest::fileBytes(path), QByteArray("new"));
    }

    // The new file is taken away only while the name holds it: a file put
    // there since, by someone else, stays.
    void refusedNewFileLeavesWhatTookItsName()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Loto.dat"));
        const QString theirs = dir.filePath(QStringLiteral("theirs"));
        vqtest::putFile(theirs, "theirs");
        DiskSyncs syncs;
        // Theirs takes the name just before the folder's sync, which the disk refuses.
        syncs.beforeFirstSyncOf(dir.path(), [&] {
            QFile::remove(path);
            QFile::rename(theirs, path);
        });
        syncs.failSyncsOf(dir.path(), EIO);
        QString error;
        const NewFileWrite written = writeNewWholeFile(path, "ours", &error);
        QCOMPARE(written, NewFileWrite::Failed);
        QCOMPARE(error, systemReason(EIO));
        QCOMPARE(vqtest::fileBytes(path), QByteArray("theirs"));
    }

    void syncFailureNamesTheFile()
    {
        // Only the file name appears, between « and », followed by the system reason.
        QCOMPARE(syncFailureText(QStringLiteral("/data/Cartes/Soirée.dat"), EIO),
                 QStringLiteral("le fichier « Soirée.dat » n'a pas pu être mis sur le disque : ")
                     + systemReason(EIO));
    }

private:
    static bool writeEachWay(int way, const QString &path, const QByteArray &bytes, QString *error)
    {
        // Maps ways 0 to 3 onto writeWholeFile, the streamed writer, writeNewWholeFile and the
        // descriptor writer. Each counts as success only when it reports true or Written, and the
        // streamed and descriptor callbacks succeed only if every byte was written.
        switch (way) {
        case 0:
            return writeWholeFile(path, bytes, error);
        case 1:
            return writeWholeFileStreamed(
                       path, [&](QIODevice &file) { return file.write(bytes) == bytes.size(); },
                       error)
                   == StreamedWrite::Written;
        case 2:
            return writeNewWholeFile(path, bytes, error) == NewFileWrite::Written;
        default:
            return writeWholeFileThroughDescriptor(
                       path,
                       [&](int fd) {
                           return ::write(fd, bytes.constData(), size_t(bytes.size()))
                                  == bytes.size();
                       },
                       error)
                   == StreamedWrite::Written;
        }
    }
};

VQ_TEST_MAIN(TestFileWrites)
#include "test_file_writes.moc"
