/*
 * Tests block-wise file copying and its progress window, using a fresh temporary folder for each
 * test. Each copy test writes a source with a position-dependent byte pattern and runs
 * copyFileInBlocks with a FileCopyJob whose callbacks record progress, count pauses or ask to
 * cancel. It then checks the CopyResult, the target's bytes and the exact list of files left in
 * the folder, which is how leftover partial files are caught. The window test drives TFileCopy
 * through its onBetweenBlocks hook to click "Annuler", press Escape or read the gauge. The last
 * test checks that reportCopyFailure raises a notice only for a failure.
 */
#include "vq_test.h"

#include "failing_device.h"
#include "games/file_copy.h"
#include "games/file_copy_window.h"
#include "platform/notices.h"
#include "shell/progress_dialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <optional>

#include <unistd.h>

// Lets CopyOutcome be stored in QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(CopyOutcome)

namespace {

// Each byte depends on its offset so that a block written at the wrong place changes the content.
// The i / 251 term breaks the 256-byte period of i * 7: byte 16384 is (114688 + 65) & 0xff = 65,
// while byte 0 is 0. Without that term both would be 0.
QByteArray pattern(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unreadable or missing file yields an empty array, so the content comparisons fail instead
    // of the test stopping.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

class TestFileCopy : public QObject {
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QStringList entries() const
    {
        // Hidden files are listed too, so a temporary or partial file left beside the target also
        // breaks the exact-list comparisons. Only files are listed, not folders.
        return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

private slots:
    void init()
    {
        // init and cleanup run around every data row, so each row starts with an empty folder that
        // is removed with its contents afterwards.
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        delete m_dir;
        m_dir = nullptr;
    }

    void copiesInBlocksWithProgress_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<int>>("progress");
        // The gauge first moves after the second block; one block shows 100.
        QTest::newRow("empty") << qint64(0) << QList<int>{};
        QTest::newRow("1 byte") << qint64(1) << QList<int>{100};
        QTest::newRow("one whole block") << qint64(16384) << QList<int>{100};
        QTest::newRow("one block and a byte") << qint64(16385) << QList<int>{100, 100};
        // 40000 bytes is 16384 + 16384 + 7232, three blocks. Rounding 32768 / 40000 = 81.9% gives
        // 82.
        QTest::newRow("three blocks") << qint64(40000) << QList<int>{82, 100, 100};
    }
    void copiesInBlocksWithProgress()
    {
        QFETCH(qint64, size);
        QFETCH(QList<int>, progress);
        const QByteArray bytes = pattern(size);
        writeFile(path("source.dat"), bytes);

        QList<int> seen;
        int pauses = 0;
        FileCopyJob job;
        job.source = path("source.dat");
        job.target = path("target.dat");
        job.progress = [&](int p) { seen << p; };
        // Counts the pauses between blocks. The test expects exactly one pause per progress value,
        // so an empty source gets none.
        job.betweenBlocks = [&] { ++pauses; };
        const CopyResult r = copyFileInBlocks(job);

        QCOMPARE(r.outcome, CopyOutcome::Done);
        QCOMPARE(r.bytes, size);
        QCOMPARE(readFile(path("target.dat")), bytes);
        QCOMPARE(seen, progress);
        QCOMPARE(pauses, int(progress.size()));
        // Only the source and target may remain; a leftover temporary file would appear in this
        // list.
        QCOMPARE(entries(), (QStringList{"source.dat", "target.dat"}));
    }

    // "Annuler" and a failing disk leave an existing target as it was, a new
    // target absent, and no partial file beside them.
    void cancelOrFailureKeepsTheTarget_data()
    {
        QTest::addColumn<bool>("existing");
        // The counter starts at 1 on the first call, so 0 never matches and the copy is never
        // cancelled.
        QTest::addColumn<int>("cancelAfterBlock");  // 0: never
        QTest::addColumn<qint64>("failAfterBytes"); // -1: never
        QTest::addColumn<CopyOutcome>("outcome");
        QTest::newRow("cancel after the first block, new target")
            << false << 1 << qint64(-1) << CopyOutcome::Cancelled;
        QTest::newRow("cancel after the first block, existing target")
            << true << 1 << qint64(-1) << CopyOutcome::Cancelled;
        // 40000 bytes makes three blocks, so block 3 is the last one.
        QTest::newRow("cancel on the last block, existing target")
            << true << 3 << qint64(-1) << CopyOutcome::Cancelled;
        QTest::newRow("disk fails after 20000 bytes, existing target")
            << true << 0 << qint64(20000) << CopyOutcome::Failed;
        QTest::newRow("disk fails at once, new target")
            << false << 0 << qint64(0) << CopyOutcome::Failed;
    }
    void cancelOrFailureKeepsTheTarget()
    {
        QFETCH(bool, existing);
        QFETCH(int, cancelAfterBlock);
        QFETCH(qint64, failAfterBytes);
        QFETCH(CopyOutcome, outcome);
        writeFile(path("source.dat"), pattern(40000));
        const QByteArray old("the game the user chose to replace");
        if (existing)
            writeFile(path("target.dat"), old);

        int blocks = 0;
        FileCopyJob job;
        job.source = path("source.dat");
        job.target = path("target.dat");
        // Called once per check, and returns true only on the call whose count equals
        // cancelAfterBlock.
        job.cancelRequested = [&] { return ++blocks == cancelAfterBlock; };
        std::optional<FullDisk> disk;
        if (failAfterBytes >= 0)
            disk.emplace(FailingDevice::Failure::AfterBytes, failAfterBytes);
        const CopyResult r = copyFileInBlocks(job);
        // Ends the simulated disk failure right after the copy, before the files are read back.
        disk.reset();

        QCOMPARE(r.outcome, outcome);
        if (outcome == CopyOutcome::Failed)
            QVERIFY(!r.reason.isEmpty());
        QCOMPARE(readFile(path("source.dat")), pattern(40000));
        if (existing) {
            // The old target's bytes must survive untouched, whether the copy was cancelled or the
            // disk failed.
            QCOMPARE(readFile(path("target.dat")), old);
            QCOMPARE(entries(), (QStringList{"source.dat", "target.dat"}));
        } else {
            QCOMPARE(entries(), QStringList{"source.dat"});
        }
    }

    void copyOntoItselfIsRefusedBeforeWriting_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("same path") << QStringLiteral("game.dat");
        // Reaches game.dat through the sub folder, which is created below so that the path
        // resolves.
        QTest::newRow("through ..") << QStringLiteral("sub/../game.dat");
        QTest::newRow("symbolic link") << QStringLiteral("symlink.dat");
        QTest::newRow("hard link") << QStringLiteral("hardlink.dat");
    }
    void copyOntoItselfIsRefusedBeforeWriting()
    {
        QFETCH(QString, target);
        const QByteArray bytes = pattern(20000);
        writeFile(path("game.dat"), bytes);
        QVERIFY(QDir(m_dir->path()).mkdir("sub"));
        QVERIFY(QFile::link(path("game.dat"), path("symlink.dat")));
        // A POSIX hard link gives a second name for the same file; link returns 0 on success.
        QCOMPARE(::link(QFile::encodeName(path("game.dat")).constData(),
                        QFile::encodeName(path("hardlink.dat")).constData()),
                 0);

        FileCopyJob job;
        job.source = path("game.dat");
        job.target = path(target);
        bool written = false;
        // Any progress call would mean that writing had begun, which this test forbids.
        job.progress = [&](int) { written = true; };
        const CopyResult r = copyFileInBlocks(job);

        QCOMPARE(r.outcome, CopyOutcome::Failed);
        // The refusal must say the file was being copied onto itself ("lui-même"), and it must
        // come before any block is written.
        QVERIFY(r.reason.contains(QStringLiteral("lui-même")));
        QVERIFY(!written);
        QCOMPARE(readFile(path("game.dat")), bytes);
        // All three names still exist and game.dat is unchanged. The sub folder is left out
        // because only files are listed.
        QCOMPARE(entries(), (QStringList{"game.dat", "hardlink.dat", "symlink.dat"}));
    }

    void unreadableSourceOrMissingFolderFails()
    {
        FileCopyJob job;
        job.source = path("none.dat");
        job.target = path("target.dat");
        // A missing source must fail.
        QCOMPARE(copyFileInBlocks(job).outcome, CopyOutcome::Failed);

        writeFile(path("source.dat"), pattern(10));
        job.source = path("source.dat");
        job.target = path("no/such/folder/target.dat");
        const CopyResult r = copyFileInBlocks(job);
        QCOMPARE(r.outcome, CopyOutcome::Failed);
        // A missing target folder must fail with a reason that names the target, and no file may
        // be created.
        QVERIFY(r.reason.contains(QStringLiteral("target.dat")));
        QCOMPARE(entries(), QStringList{"source.dat"});
    }

    // The window: the caller is disabled while "Annuler" stays usable, and
    // the caller learns that the copy was cancelled. The keyboard is back on
    // the caller's button that started the copy, not on its first field.
    void windowCancelsAndGivesTheCallerBack()
    {
        writeFile(path("source.dat"), pattern(100000));
        QWidget caller;
        auto *layout = new QVBoxLayout(&caller);
        // The line edit comes first in the tab order. Focus is then put on the button, so a window
        // that hands focus back to the first field fails the check.
        layout->addWidget(new QLineEdit(&caller));
        auto *start = new QPushButton(QStringLiteral("Exporter"), &caller);
        layout->addWidget(start);
        caller.show();
        caller.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&caller));
        start->setFocus();
        TFileCopy copy;
        copy.FileSource = path("source.dat");
        copy.FileDestination = path("target.dat");
        bool callerDisabled = false;
        bool cancelUsable = false;
        QString title;
        QSize size;
        // Runs during the copy while the progress window is open, so the caller's state is sampled
        // while disabled.
        copy.onBetweenBlocks = [&](TFileProg &w) {
            callerDisabled = !caller.isEnabled();
            cancelUsable = w.isVisible() && w.Button1->isEnabled();
            title = w.windowTitle();
            size = w.size();
            QCOMPARE(w.Button1->text(), QStringLiteral("Annuler"));
            // Clicking "Annuler" is what makes this copy return Cancelled.
            w.Button1->click();
        };
        const CopyResult r = copy.CopyFile(&caller);

        QCOMPARE(r.outcome, CopyOutcome::Cancelled);
        QVERIFY(callerDisabled);
        QVERIFY(cancelUsable);
        QCOMPARE(title, QStringLiteral("FileProg"));
        QCOMPARE(size, QSize(447, 103));
        QVERIFY(caller.isEnabled());
        QCOMPARE(caller.focusWidget(), start);
        // A cancelled copy to a new target leaves no target file.
        QVERIFY(!QFile::exists(path("target.dat")));

        // Escape cancels too; a copy left alone reaches 100.
        copy.onBetweenBlocks = [](TFileProg &w) { QTest::keyClick(&w, Qt::Key_Escape); };
        QCOMPARE(copy.CopyFile(&caller).outcome, CopyOutcome::Cancelled);
        int last = -1;
        // Each pause overwrites last, so after the copy it holds the gauge value at the final
        // pause.
        copy.onBetweenBlocks = [&](TFileProg &w) { last = w.Gauge1->progress(); };
        QVERIFY(copy.CopyFile(&caller).done());
        // 100000 bytes makes seven blocks, and the gauge must end at 100.
        QCOMPARE(last, 100);
        QCOMPARE(readFile(path("target.dat")), pattern(100000));
        QCOMPARE(caller.focusWidget(), start);
    }

    void onlyAFailureIsReported()
    {
        RecordingNotifier rec;
        // Done and Cancelled results must raise no notice.
        reportCopyFailure({CopyOutcome::Done, {}, 5});
        reportCopyFailure({CopyOutcome::Cancelled, {}, 5});
        QVERIFY(rec.seen().isEmpty());
        reportCopyFailure({CopyOutcome::Failed, QStringLiteral("disque plein"), 5});
        QCOMPARE(rec.seen().size(), 1);
        QCOMPARE(rec.seen()[0].text, QStringLiteral("disque plein"));
        // A failure raises one error notice whose text is the result's reason.
        QCOMPARE(rec.seen()[0].icon, NoticeIcon::Error);
    }
};

VQ_TEST_MAIN(TestFileCopy)
#include "test_file_copy.moc"
