// Files dropped into the data folder larger than the program ever writes
// them: each reader refuses them from their size, before reading a byte, and
// the writers that append never grow a file past what the readers take.
#include "vq_test.h"

#include "draw/pattern_file.h"
#include "draw/result_file.h"
#include "draw/result_reader.h"
#include "games/player_base.h"
#include "platform/profile_ini.h"
#include "sales/raffle.h"
#include "sales/raffle_records.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

// What a reader gives for the file at a path: true when it read it.
using Reader = std::function<bool(const QString &path)>;

// A file of `size` bytes that takes no room on the disk.
bool makeSparse(const QString &path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(size);
}

constexpr qint64 kHuge = qint64(64) << 30; // more than any machine's memory

} // namespace

class TestOversizedDataFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void readersRefuseWhatNoWriterMakes_data();
    void readersRefuseWhatNoWriterMakes();
    void appendsStopAtTheLargestReadableFile();
};

void TestOversizedDataFiles::readersRefuseWhatNoWriterMakes_data()
{
    QTest::addColumn<qint64>("largest");
    QTest::addColumn<Reader>("reader");

    QTest::newRow("result file") << draw::kMaxResultFileSize << Reader([](const QString &path) {
        return results::readResultLines(path).has_value();
    });
    QTest::newRow("pattern file") << patterns::kMaxRecords * patterns::kRecordSize
                                  << Reader([](const QString &path) {
                                         return patterns::readPatternFile(path).has_value();
                                     });
    QTest::newRow("raffle ticket series")
        << qint64(raffle::kSeriesRecords) * TTombolaBase::Size << Reader([](const QString &path) {
               // Refused as a damaged series, in those words.
               QString why;
               return raffle::TicketSeries::read(path, &why).has_value()
                      || why != raffle::damagedSeriesText();
           });
    QTest::newRow("player base") << playerbase::File::MaxSize << Reader([](const QString &path) {
        playerbase::File base(path);
        const bool read = base.readAll().has_value();
        if (read)
            return true;
        // Refused as a damaged base, and so is its list of players.
        return base.error() != playerbase::File::Error::Damaged || base.activePlayers();
    });
    QTest::newRow("partner-logo file") << ProfileIni::MaxSize << Reader([](const QString &path) {
        ProfileIni ini(path);
        if (ini.load())
            return true;
        // Never replaced by what little could be set.
        ini.setValue(QStringLiteral("Global"), QStringLiteral("Gr_LT_PM_NR"), QStringLiteral("Y"));
        return ini.save();
    });
}

void TestOversizedDataFiles::readersRefuseWhatNoWriterMakes()
{
    QFETCH(qint64, largest);
    QFETCH(Reader, reader);
    const QString path = m_dir.filePath(QStringLiteral("dropped.dat"));

    // The largest file the program makes is read; one byte more is not.
    QVERIFY(makeSparse(path, largest));
    QVERIFY(reader(path));
    QVERIFY(makeSparse(path, largest + 1));
    QVERIFY(!reader(path));
    // A file beyond any memory: a reader that read it would not come back.
    QVERIFY(makeSparse(path, kHuge));
    QVERIFY(!reader(path));
    QCOMPARE(QFileInfo(path).size(), kHuge);
}

void TestOversizedDataFiles::appendsStopAtTheLargestReadableFile()
{
    const QString base = m_dir.filePath(QStringLiteral("base.dat"));
    QVERIFY(makeSparse(base, playerbase::File::MaxSize - TBaseJoueur::Size));
    playerbase::File players(base);
    HolderDetails player;
    player.nom = QStringLiteral("Dernier");
    QVERIFY(players.append(player));
    player.nom = QStringLiteral("De trop");
    QVERIFY(!players.append(player));
    QCOMPARE(players.error(), playerbase::File::Error::WriteFailed);
    QVERIFY(!players.errorString().isEmpty());
    QCOMPARE(QFileInfo(base).size(), playerbase::File::MaxSize);
    QVERIFY(players.readAll().has_value());

    const QString patternFile = m_dir.filePath(QStringLiteral("LstPtrn.dat"));
    const qint64 full = patterns::kMaxRecords * patterns::kRecordSize;
    QVERIFY(makeSparse(patternFile, full - patterns::kRecordSize));
    const auto add = [&](QString *error) {
        return patterns::WriteToTable(QStringLiteral("Coin"), QString(), QStringLiteral("1"),
                                      QStringLiteral("1"), QString(), QString(), patternFile, false,
                                      false, error);
    };
    QString error;
    QVERIFY2(add(&error), qPrintable(error));
    QVERIFY(!add(&error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(QFileInfo(patternFile).size(), full);
    QVERIFY(patterns::readPatternFile(patternFile).has_value());
}

VQ_TEST_MAIN(TestOversizedDataFiles)
#include "test_oversized_data_files.moc"
