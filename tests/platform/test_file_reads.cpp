#include "platform/file_reads.h"
#include "platform/system_reasons.h"

#include <QDir>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

class TestFileReads : public QObject {
    Q_OBJECT

private slots:
    void readsUpToTheCap_data();
    void readsUpToTheCap();
    void aFileLargerThanItsSizeSaidIsReadOnOrRefused();
    void onlyARegularFileIsRead();
};

void TestFileReads::readsUpToTheCap_data()
{
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<CappedRead>("expected");
    QTest::newRow("empty") << qint64(0) << qint64(10) << CappedRead::Read;
    QTest::newRow("exactly the cap") << qint64(10) << qint64(10) << CappedRead::Read;
    QTest::newRow("one byte over") << qint64(11) << qint64(10) << CappedRead::TooLarge;
    QTest::newRow("small file, large cap") << qint64(300) << qint64(25'000'000) << CappedRead::Read;
    QTest::newRow("several pieces long") << qint64(300'000) << qint64(1 << 20) << CappedRead::Read;
}

void TestFileReads::readsUpToTheCap()
{
    QFETCH(qint64, fileSize);
    QFETCH(qint64, cap);
    QFETCH(CappedRead, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.dat"));
    QByteArray content(fileSize, Qt::Uninitialized);
    for (qint64 i = 0; i < fileSize; ++i)
        content[i] = char(i * 7 % 251);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == fileSize);
    f.close();

    QByteArray bytes("left over");
    QCOMPARE(readWholeFileCapped(path, cap, &bytes), expected);
    QCOMPARE(bytes, expected == CappedRead::Read ? content : QByteArray());
    QCOMPARE(readWholeFileCapped(dir.filePath(QStringLiteral("none")), cap, &bytes),
             CappedRead::Missing);
}

// A file that holds more than its size said when it was opened (one that
// grew since, as a /proc file always does: its size is 0) is read to its end
// within the cap, and refused past it.
void TestFileReads::aFileLargerThanItsSizeSaidIsReadOnOrRefused()
{
    const QString path = QStringLiteral("/proc/self/smaps");
    if (!QFile::exists(path) || QFile(path).size() != 0)
        QSKIP("no /proc file whose size is 0 here");
    QByteArray bytes;
    QCOMPARE(readWholeFileCapped(path, 64 << 20, &bytes), CappedRead::Read);
    QVERIFY2(bytes.size() > 3 * 64 * 1024, qPrintable(QString::number(bytes.size())));
    QVERIFY(bytes.endsWith('\n'));
    QCOMPARE(readWholeFileCapped(path, 1000, &bytes), CappedRead::TooLarge);
    QVERIFY(bytes.isEmpty());
}

// A folder or a pipe where a file is expected reads as no file, with the
// reason why; a pipe with no writer must not hold the program.
void TestFileReads::onlyARegularFileIsRead()
{
    QTemporaryDir dir;
    QByteArray bytes("left over");
    QString error;
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(readWholeFileCapped(folder, 100, &bytes, &error), CappedRead::Missing);
    QCOMPARE(error, systemReason(EISDIR));
    QVERIFY(bytes.isEmpty());

    const QString pipe = dir.filePath(QStringLiteral("pipe.ini"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(readWholeFileCapped(pipe, 100, &bytes, &error), CappedRead::Missing);

    QCOMPARE(readWholeFileCapped(dir.filePath(QStringLiteral("none/inside")), 100, &bytes, &error),
             CappedRead::Missing);
    QCOMPARE(error, systemReason(ENOENT));
    const QString file = dir.filePath(QStringLiteral("file"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
    f.close();
    // A file where a folder of the path should be.
    QCOMPARE(readWholeFileCapped(file + QStringLiteral("/inside"), 100, &bytes, &error),
             CappedRead::Missing);
}

QTEST_GUILESS_MAIN(TestFileReads)
#include "test_file_reads.moc"
