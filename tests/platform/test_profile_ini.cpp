/*
 * Checks ProfileIni, which reads INI bytes, finds sections and keys by names compared without
 * case, and writes every line back with CRLF ends. Each test fills it through setContent or load,
 * changes it with setValue or writeValue, and then compares the exact bytes from toBytes or the
 * saved file. WriteCounter and FullDisk hook into the whole-file write path. One counts saves and
 * the other makes them fail, so the tests can tell a save per key from one batched save and can
 * check that a failed save leaves the file untouched.
 */
#include "vq_test.h"

#include "failing_device.h"
#include "platform/file_writes.h"
#include "platform/profile_ini.h"
#include "platform/system_reasons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Counts the whole-file writes made while it lives, passing every byte on.
class WriteCounter {
public:
    WriteCounter()
    {
        // Each whole-file write is wrapped in a FailingDevice that fails only after 2^40 bytes,
        // far beyond any file here, so every write passes unchanged while count grows by one.
        setWholeFileInterposer([this](QIODevice &file) {
            ++count;
            return std::make_unique<FailingDevice>(file, FailingDevice::Failure::AfterBytes,
                                                   qint64(1) << 40);
        });
    }
    // Clearing the interposer when the counter dies stops the counting, so later writes in the
    // same test are neither wrapped nor counted.
    ~WriteCounter() { setWholeFileInterposer({}); }
    int count = 0;
};

} // namespace

class TestProfileIni : public QObject {
    Q_OBJECT

private slots:
    void theFirstWriteMakesTheFile();
    void editsInPlaceAndAppendsInOrder();
    void findsNamesWhateverTheirCase();
    void tellsHeadersFromOtherLines_data();
    void tellsHeadersFromOtherLines();
    void aSectionAskedForAgainFollowsTheContent();
    void writesEveryLineEndAsCrLf_data();
    void writesEveryLineEndAsCrLf();
    void oneSaveEqualsWritingKeyByKey();
    void aFailedWriteIsReportedAndKeepsTheFile();
    void neverReplacesWhatItCouldNotRead();

private:
    // One temporary folder serves every test, and each test uses its own file name in it.
    QTemporaryDir m_dir;
};

void TestProfileIni::theFirstWriteMakesTheFile()
{
    const QString path = m_dir.filePath(QStringLiteral("new.ini"));
    ProfileIni ini(path);
    // Loading a missing file succeeds without creating it; the file first appears with the first
    // writeValue.
    QVERIFY(ini.load());
    QVERIFY(!QFile::exists(path));
    QCOMPARE(ini.value(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("def")),
             QStringLiteral("def"));

    QVERIFY(ini.writeValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v")));
    QVERIFY(ini.writeValue(QStringLiteral("S"), QStringLiteral("empty"), QString()));
    QVERIFY(ini.writeValue(QStringLiteral("T"), QStringLiteral("é"), QStringLiteral("à b")));
    // Each writeValue writes the whole file. The expected bytes hold é and à as one byte each,
    // 0xE9 and 0xE0, and an empty value as a bare "empty=" line.
    QCOMPARE(vqtest::fileBytes(path), QByteArray("[S]\r\nk=v\r\nempty=\r\n[T]\r\n\xE9=\xE0 b\r\n"));

    ProfileIni again(path);
    QVERIFY(again.load());
    QCOMPARE(again.sectionNames(), QStringList({QStringLiteral("S"), QStringLiteral("T")}));
    QCOMPARE(again.keys(QStringLiteral("S")),
             QStringList({QStringLiteral("k"), QStringLiteral("empty")}));
    QCOMPARE(again.value(QStringLiteral("T"), QStringLiteral("é")), QStringLiteral("à b"));
    QVERIFY(again.contains(QStringLiteral("S"), QStringLiteral("empty")));
    // A key that exists with an empty value gives the empty string, not the default "x".
    QCOMPARE(again.value(QStringLiteral("S"), QStringLiteral("empty"), QStringLiteral("x")),
             QString());
}

void TestProfileIni::editsInPlaceAndAppendsInOrder()
{
    const QString path = m_dir.filePath(QStringLiteral("edit.ini"));
    // LF line ends, a comment, spaces around "=", a blank line between
    // sections and a line before the first section: all kept.
    vqtest::putFile(path,
                    "top line\n[Sec]\nKey = old\n; note\nlast=1\n\n[Other]\na=1\nno equals sign");
    ProfileIni ini(path);
    QVERIFY(ini.load());
    QCOMPARE(ini.value(QStringLiteral("Sec"), QStringLiteral("Key")), QStringLiteral("old"));

    // The names match without case, and the existing line is rewritten as "Key=new", keeping the
    // stored spelling and dropping the spaces around "=".
    QVERIFY(ini.setValue(QStringLiteral("sec"), QStringLiteral("KEY"), QStringLiteral("new")));
    QVERIFY(ini.setValue(QStringLiteral("Sec"), QStringLiteral("added"), QStringLiteral("x")));
    QVERIFY(ini.setValue(QStringLiteral("Other"), QStringLiteral("b"), QString()));
    // A section that does not exist yet is appended at the end of the file, followed by its key.
    QVERIFY(ini.setValue(QStringLiteral("Third"), QStringLiteral("c"), QStringLiteral("3")));
    // The same value again changes nothing.
    QVERIFY(!ini.setValue(QStringLiteral("Other"), QStringLiteral("A"), QStringLiteral("1")));
    // A line break can't leave the value's line.
    QVERIFY(ini.setValue(QStringLiteral("Third"), QStringLiteral("d"), QStringLiteral("1\r\n2")));
    QVERIFY(ini.save());
    // A new key goes after the last line of its section but before the section's trailing blank
    // line, as "added=x" shows. The CR and LF inside d's value each become a space, giving "1  2".
    QCOMPARE(vqtest::fileBytes(path),
             QByteArray("top line\r\n[Sec]\r\nKey=new\r\n; note\r\nlast=1\r\n"
                        "added=x\r\n\r\n[Other]\r\na=1\r\nno equals sign\r\n"
                        "b=\r\n[Third]\r\nc=3\r\nd=1  2\r\n"));
}

void TestProfileIni::findsNamesWhateverTheirCase()
{
    ProfileIni ini;
    ini.setContent("[Global]\r\nGr_LT_PM_AL=N\r\ngr_lt_pm_al=Y\r\n[global]\r\nother=1\r\n"
                   "[LT_PM_NR_0]\r\n  Top  =  12  \r\n");
    // The first section and the first key of a name are the ones used.
    QCOMPARE(ini.value(QStringLiteral("GLOBAL"), QStringLiteral("GR_LT_PM_AL")),
             QStringLiteral("N"));
    // "other" exists only in the second [global], which a lookup never reaches, so it reads as
    // empty.
    QCOMPARE(ini.value(QStringLiteral("global"), QStringLiteral("other")), QString());
    // The spaces around the key and around the value are trimmed: "  Top  =  12  " reads as 12
    // under "top".
    QCOMPARE(ini.value(QStringLiteral("lt_pm_nr_0"), QStringLiteral("top")), QStringLiteral("12"));
    QVERIFY(ini.containsSection(QStringLiteral("lt_PM_nr_0")));
    QVERIFY(!ini.contains(QStringLiteral("LT_PM_NR_1"), QStringLiteral("Top")));
}

// Each row gives raw content, the section names expected, the section to look up, and the value
// expected for k there. That value is empty when the section has no k.
void TestProfileIni::tellsHeadersFromOtherLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("sections");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("valueOfK");

    const auto rows = [](const char *name, const QByteArray &content, const QStringList &sections,
                         const char *section, const char *value) {
        QTest::newRow(name) << content << sections << QString::fromUtf8(section)
                            << QString::fromUtf8(value);
    };
    // The k=0 before any header belongs to no section, so the lookup finds the k=1 that follows
    // the indented [A].
    rows("spaces and a tab before", "k=0\r\n  \t[A]\r\nk=1\r\n", {"A"}, "a", "1");
    // A no-break space (0xA0 in the code page) is a space; an ellipsis (0x85) is not.
    rows("no-break space before", "\xA0[A]\r\nk=1\r\n", {"A"}, "A", "1");
    rows("ellipsis before", "[A]\r\n\x85[B]\r\nk=2\r\n", {"A"}, "A", "2");
    // A bracket starts a header only as the first non-space character of a line, so "k=[B]" and
    // "see [B]" stay ordinary lines.
    rows("bracket inside a value", "[A]\r\nk=[B]\r\nx=[C]\r\n", {"A"}, "A", "[B]");
    rows("bracket after text", "[A]\r\nk=1\r\nsee [B]\r\nk=2\r\n", {"A"}, "A", "1");
    // Only the first bracketed part names the section, so "[B] [C]" gives B, and the text after
    // the closing bracket is ignored.
    rows("two brackets on one line", "[A]\r\nk=[x] [y]\r\n[B] [C]\r\nk=2\r\n", {"A", "B"}, "b",
         "2");
    // Without a closing bracket the name runs to the line end, with its spaces trimmed, just as
    // the spaces inside "[  Sp Ace  ]" are.
    rows("no closing bracket", "[Open \r\nk=1\r\n", {"Open"}, "OPEN", "1");
    rows("spaces inside the brackets", "[  Sp Ace  ] tail\r\nk=1\r\n", {"Sp Ace"}, "sp ace", "1");
    rows("text after the closing bracket", "[A]b]\r\nk=1\r\n", {"A"}, "a", "1");
    rows("accented name, any case", "[\xC9quipe]\r\nk=1\r\n", {"\u00C9quipe"}, "\u00E9QUIPE", "1");
    rows("last line, no line end", "k=0\n[End]", {"End"}, "end", "");
    rows("LF only", "[A]\nk=1\n[B]\nk=2\n", {"A", "B"}, "B", "2");
    // A lone CR does not end a line, so "[B]" stays inside k's value.
    rows("carriage return inside a line", "[A]\r\nk=1\r[B]\r\n", {"A"}, "A", "1\r[B]");
    rows("empty name", "[]\r\nk=1\r\n", {""}, "", "1");
}

void TestProfileIni::tellsHeadersFromOtherLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, sections);
    QFETCH(QString, section);
    QFETCH(QString, valueOfK);
    ProfileIni ini;
    ini.setContent(content);
    QCOMPARE(ini.sectionNames(), sections);
    QCOMPARE(ini.value(section, QStringLiteral("k")), valueOfK);
    // What is read is written back as it stands (with CRLF line ends).
    QByteArray expected = content;
    // The first replace keeps CRLF from turning into CR CR LF. Together, the two replaces turn
    // every line end into CRLF, and a CRLF then closes the last line.
    expected.replace("\r\n", "\n").replace("\n", "\r\n");
    if (!expected.endsWith("\r\n"))
        expected += "\r\n";
    QCOMPARE(ini.toBytes(), expected);
}

void TestProfileIni::aSectionAskedForAgainFollowsTheContent()
{
    // A reader asks for one section key after key; what it finds must
    // follow every change of the content in between.
    ProfileIni ini;
    // C is looked up before it exists and again after each change. A lookup remembered from before
    // a change would give a stale answer here.
    ini.setContent("[A]\r\nk=1\r\n[B]\r\nk=2\r\n");
    QCOMPARE(ini.value(QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("none")),
             QStringLiteral("none"));
    QVERIFY(ini.setValue(QStringLiteral("c"), QStringLiteral("k"), QStringLiteral("3")));
    QCOMPARE(ini.value(QStringLiteral("C"), QStringLiteral("k")), QStringLiteral("3"));
    QCOMPARE(ini.value(QStringLiteral("B"), QStringLiteral("k")), QStringLiteral("2"));
    // setContent replaces everything and reorders the sections, so B's new value must show and C
    // must be gone again.
    ini.setContent("[B]\r\nk=20\r\n[A]\r\nk=10\r\n");
    QCOMPARE(ini.value(QStringLiteral("B"), QStringLiteral("k")), QStringLiteral("20"));
    QCOMPARE(ini.value(QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("none")),
             QStringLiteral("none"));
    QCOMPARE(ini.value(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("10"));
}

void TestProfileIni::writesEveryLineEndAsCrLf_data()
{
    // A CR directly before LF is kept as part of the line, as in the "two CRs" row, and so is a CR
    // in the middle of a line. A CR at the very end of the content closes the last line.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("CRLF") << QByteArray("a\r\n[S]\r\nk=1\r\n") << QByteArray("a\r\n[S]\r\nk=1\r\n");
    QTest::newRow("LF") << QByteArray("a\n[S]\nk=1\n") << QByteArray("a\r\n[S]\r\nk=1\r\n");
    QTest::newRow("mixed") << QByteArray("[S]\nx=1\r\ny=2\nz=3\r\n")
                           << QByteArray("[S]\r\nx=1\r\ny=2\r\nz=3\r\n");
    QTest::newRow("no end on the last line")
        << QByteArray("[S]\r\nk=1") << QByteArray("[S]\r\nk=1\r\n");
    QTest::newRow("CR closing the last line")
        << QByteArray("[S]\r\nk=1\r") << QByteArray("[S]\r\nk=1\r\n");
    QTest::newRow("CR alone as the last line")
        << QByteArray("[S]\r\n\r") << QByteArray("[S]\r\n\r\n");
    QTest::newRow("two CRs") << QByteArray("[S]\r\nk=1\r\r\n") << QByteArray("[S]\r\nk=1\r\r\n");
    QTest::newRow("CR inside") << QByteArray("[S]\nk=1\r2\n") << QByteArray("[S]\r\nk=1\r2\r\n");
    QTest::newRow("blank lines") << QByteArray("\n\n[S]\n\n") << QByteArray("\r\n\r\n[S]\r\n\r\n");
}

void TestProfileIni::writesEveryLineEndAsCrLf()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, written);
    ProfileIni ini;
    ini.setContent(content);
    QCOMPARE(ini.toBytes(), written);
    // A section looked into and changed is written line by line: the same ends.
    QVERIFY(ini.setValue(QStringLiteral("S"), QStringLiteral("new"), QStringLiteral("v")));
    QVERIFY(ini.toBytes().contains("new=v\r\n"));
    const QByteArray again = ini.toBytes();
    // Every LF in the output must belong to a CRLF, so the two counts are equal.
    QCOMPARE(again.count('\n'), again.count("\r\n"));
}

void TestProfileIni::oneSaveEqualsWritingKeyByKey()
{
    struct Write {
        QString section, key, value;
    };
    QList<Write> writes;
    // There are 49 sections of 11 keys, and keys 0, 3, 6 and 9 stay empty. That makes 539 writes,
    // and the 2 added below bring the total to 541.
    for (int s = 0; s < 49; ++s)
        for (int k = 0; k < 11; ++k)
            writes.append({QStringLiteral("S%1").arg(s), QStringLiteral("K%1").arg(k),
                           k % 3 ? QString::number(s * k) : QString()});
    // A value written twice, and a key of an earlier section added late.
    writes.append({QStringLiteral("S3"), QStringLiteral("K4"), QStringLiteral("again")});
    // The lowercase s1 matches S1, so "late" must land after K10 inside S1 rather than in a new
    // section.
    writes.append({QStringLiteral("s1"), QStringLiteral("late"), QStringLiteral("z")});

    const QString oneByOne = m_dir.filePath(QStringLiteral("one_by_one.ini"));
    const QString batch = m_dir.filePath(QStringLiteral("batch.ini"));
    {
        ProfileIni ini(oneByOne);
        QVERIFY(ini.load());
        WriteCounter counter;
        for (const Write &w : writes)
            QVERIFY(ini.writeValue(w.section, w.key, w.value));
        // writeValue saves the whole file on every call, 541 times here.
        QCOMPARE(counter.count, writes.size());
    }
    {
        ProfileIni ini(batch);
        QVERIFY(ini.load());
        WriteCounter counter;
        for (const Write &w : writes)
            ini.setValue(w.section, w.key, w.value);
        QVERIFY(ini.isModified());
        QVERIFY(ini.save());
        QVERIFY(!ini.isModified());
        // setValue only changes memory, so the single save is the only whole-file write.
        QCOMPARE(counter.count, 1);
    }
    // Saving key by key and saving once in a batch must produce the same bytes.
    QCOMPARE(vqtest::fileBytes(batch), vqtest::fileBytes(oneByOne));
    QVERIFY(vqtest::fileBytes(batch).contains("[S1]\r\nK0=\r\nK1=1\r\n"));
    QVERIFY(vqtest::fileBytes(batch).contains("K10=10\r\nlate=z\r\n[S2]"));
}

void TestProfileIni::aFailedWriteIsReportedAndKeepsTheFile()
{
    const QString path = m_dir.filePath(QStringLiteral("full.ini"));
    vqtest::putFile(path, "[S]\r\nk=1\r\n");
    ProfileIni ini(path);
    QVERIFY(ini.load());
    QString error;
    {
        // With FullDisk failing the write after 3 bytes, writeValue must return false and fill
        // error. The file must still hold its old bytes, so a partial write never replaces it.
        FullDisk full(FailingDevice::Failure::AfterBytes, 3);
        QVERIFY(
            !ini.writeValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"), &error));
    }
    QVERIFY(!error.isEmpty());
    QCOMPARE(vqtest::fileBytes(path), QByteArray("[S]\r\nk=1\r\n"));
    // The change waits in memory for the next save.
    QVERIFY(ini.isModified());
    // Once FullDisk is gone, save writes the change still held in memory.
    QVERIFY(ini.save());
    QCOMPARE(vqtest::fileBytes(path), QByteArray("[S]\r\nk=2\r\n"));
}

void TestProfileIni::neverReplacesWhatItCouldNotRead()
{
    const QString path = m_dir.filePath(QStringLiteral("a_folder.ini"));
    // A folder stands where the file should be, so load must fail.
    QVERIFY(QDir().mkpath(path));
    ProfileIni ini(path);
    QString error;
    QVERIFY(!ini.load(&error));
    // Said in the organiser's words, as every box says it.
    QCOMPARE(error, systemReason(EISDIR));
    error.clear();
    // After a failed load, writeValue refuses as well, and the folder stays in place instead of
    // being replaced by a file.
    QVERIFY(!ini.writeValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(path).isDir());
}

VQ_TEST_MAIN(TestProfileIni)
#include "test_profile_ini.moc"
