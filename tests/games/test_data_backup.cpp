#include "vq_test.h"

#include "backup_look_alikes.h"
#include "disk_syncs.h"
#include "failing_device.h"
#include "games/backup_window.h"
#include "games/data_archive.h"
#include "games/data_backup.h"
#include "games/game_file.h"
#include "games/game_list_hooks.h"
#include "games/game_listing.h"
#include "games/manual_game_files.h"
#include "platform/file_writes.h"
#include "platform/folder_beneath.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/system_reasons.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <optional>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <deque>

using databackup::Outcome;

Q_DECLARE_METATYPE(databackup::Outcome)

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The names of an open archive's entries, in their order.
QStringList entryNames(zip_t *za)
{
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    return names;
}

// A large file by its size and digest, read a piece at a time.
QByteArray digestOf(const QString &path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return "<unreadable>";
    return QByteArray::number(f.size()) + " bytes, md5 " + hash.result().toHex();
}

// Every entry under a folder: files with their bytes (large ones by their
// digest), folders, links.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString rel = root.relativeFilePath(info.absoluteFilePath());
        if (info.isSymLink())
            out[rel] = "-> " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            out[rel] = "<dir>";
        else if (info.size() > 16 << 20)
            out[rel] = digestOf(info.absoluteFilePath());
        else
            out[rel] = readFile(info.absoluteFilePath());
    }
    return out;
}

struct CraftedEntry {
    QByteArray name;
    QByteArray bytes;
    zip_flags_t nameFlags = ZIP_FL_ENC_UTF_8;
    zip_uint32_t unixMode = 0100644; // 0: leave libzip's attributes
};

// Writes an archive entry by entry with libzip, names as given.
bool writeCrafted(const QString &path, const QList<CraftedEntry> &entries)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    for (const CraftedEntry &e : entries) {
        // The bytes must outlive zip_close: libzip reads them there, and frees
        // them. An empty entry has no buffer: libzip would never free one.
        void *copy = nullptr;
        if (!e.bytes.isEmpty()) {
            copy = malloc(size_t(e.bytes.size()));
            memcpy(copy, e.bytes.constData(), size_t(e.bytes.size()));
        }
        zip_source_t *src = zip_source_buffer(za, copy, zip_uint64_t(e.bytes.size()), 1);
        const zip_int64_t i = zip_file_add(za, e.name.constData(), src, e.nameFlags);
        if (i < 0) {
            zip_source_free(src);
            zip_discard(za);
            return false;
        }
        if (e.unixMode)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX,
                                             e.unixMode << 16);
    }
    return zip_close(za) == 0;
}

// An entry of `size` zero bytes, made as libzip reads it: no buffer of that
// size is ever held.
struct ZeroSource {
    zip_uint64_t size = 0;
    zip_uint64_t position = 0;
};

zip_int64_t readZeros(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *zeros = static_cast<ZeroSource *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        zeros->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(length, zeros->size - zeros->position);
        memset(data, 0, size_t(n));
        zeros->position += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->valid |= ZIP_STAT_SIZE;
        st->size = zeros->size;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR: {
        zip_error_t error;
        zip_error_init(&error);
        return zip_error_to_data(&error, data, length);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        return -1;
    }
}

// Entries of `size` zero bytes each under `names`.
bool writeZeroEntries(const QString &path, const QList<QByteArray> &names, qint64 size, int level)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!za)
        return false;
    std::deque<ZeroSource> zeros; // read at zip_close: they stay where they are
    for (const QByteArray &name : names) {
        zeros.push_back({zip_uint64_t(size), 0});
        zip_source_t *src = zip_source_function(za, readZeros, &zeros.back());
        const zip_int64_t i = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            zip_source_free(src);
            zip_discard(za);
            return false;
        }
        zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, zip_uint32_t(level));
    }
    return zip_close(za) == 0;
}

bool writeZeroEntry(const QString &path, const QByteArray &name, qint64 size, int level)
{
    return writeZeroEntries(path, {name}, size, level);
}

// The names of an archive's central directory as stored, with their
// general-purpose flags.
QList<QPair<QByteArray, quint16>> centralNames(const QByteArray &zip)
{
    const auto u16 = [&](qsizetype at) {
        return quint16(quint8(zip[at]) | quint8(zip[at + 1]) << 8);
    };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at) | quint32(u16(at + 2)) << 16); };
    QList<QPair<QByteArray, quint16>> out;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return out;
    qsizetype at = u32(end + 16);
    for (int n = u16(end + 10); n > 0 && at + 46 <= zip.size(); --n) {
        if (u32(at) != 0x02014b50)
            break;
        const int nameLength = u16(at + 28);
        out.append({zip.mid(at + 46, nameLength), u16(at + 8)});
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return out;
}

// The CRC-32 of zip files.
quint32 zipCrc(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// An entry as another zip tool writes it: the name's bytes, whether the
// UTF-8 flag is set, and a Unicode-path extra field (0x7075) in both
// headers when `unicodePath` is given, made for `extraFor` (the stored name
// when empty).
struct ToolEntry {
    ToolEntry() = default;
    explicit ToolEntry(const QByteArray &name, bool flag = false, const QByteArray &path = {},
                       const QByteArray &madeFor = {})
        : stored(name), flagged(flag), unicodePath(path), extraFor(madeFor)
    {
    }
    QByteArray stored;
    bool flagged = false;
    QByteArray unicodePath;
    QByteArray extraFor;
};

// A one-entry archive of stored (uncompressed) bytes, laid out by hand.
QByteArray toolArchive(const ToolEntry &e, const QByteArray &data)
{
    const auto u16 = [](QByteArray &out, quint16 v) {
        out.append(char(v & 0xFF)).append(char(v >> 8));
    };
    const auto u32 = [&](QByteArray &out, quint32 v) {
        u16(out, quint16(v & 0xFFFF));
        u16(out, quint16(v >> 16));
    };
    QByteArray extra;
    if (!e.unicodePath.isEmpty()) {
        u16(extra, 0x7075);
        u16(extra, quint16(5 + e.unicodePath.size()));
        extra.append(char(1));
        u32(extra, zipCrc(e.extraFor.isEmpty() ? e.stored : e.extraFor));
        extra.append(e.unicodePath);
    }
    const quint16 flags = e.flagged ? 0x800 : 0;
    const quint32 crc = zipCrc(data);
    QByteArray zip;
    u32(zip, 0x04034b50);
    for (quint16 v : {quint16(10), flags, quint16(0), quint16(0), quint16(0x21)})
        u16(zip, v);
    for (quint32 v : {crc, quint32(data.size()), quint32(data.size())})
        u32(zip, v);
    u16(zip, quint16(e.stored.size()));
    u16(zip, quint16(extra.size()));
    zip += e.stored + extra + data;
    const quint32 central = quint32(zip.size());
    u32(zip, 0x02014b50);
    for (quint16 v : {quint16(0x031E), quint16(10), flags, quint16(0), quint16(0), quint16(0x21)})
        u16(zip, v);
    for (quint32 v : {crc, quint32(data.size()), quint32(data.size())})
        u32(zip, v);
    for (quint16 v :
         {quint16(e.stored.size()), quint16(extra.size()), quint16(0), quint16(0), quint16(0)})
        u16(zip, v);
    u32(zip, 0100644u << 16);
    u32(zip, 0);
    zip += e.stored + extra;
    const quint32 centralSize = quint32(zip.size()) - central;
    u32(zip, 0x06054b50);
    for (quint16 v : {quint16(0), quint16(0), quint16(1), quint16(1)})
        u16(zip, v);
    u32(zip, centralSize);
    u32(zip, central);
    u16(zip, 0);
    return zip;
}

// The work folders of restores beside the data folder.
QStringList workFolders(const QString &data)
{
    return QDir(QFileInfo(data).path())
        .entryList({"*-restore-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs `work` in a child process stopped (as by a kill) at the restore's
// step `stop`: the child's exit code, 3 when it was stopped there, 0 or 1
// when `work` ended first, -1 when it did not exit.
int runStoppedAtStep(int stop, const std::function<bool()> &work)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        int steps = 0;
        dataarchive::setRestoreStepHook([&] {
            if (++steps == stop)
                _exit(3);
        });
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Runs a restore in a child process stopped (as by a kill) once its journal
// is written, before any data file is moved.
bool restoreKilledAfterItsJournal(const QString &archive, const QString &data)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        dataarchive::setRestoreStepHook([&data] {
            const QDir beside(QFileInfo(data).path());
            for (const QString &name : workFolders(data))
                if (QFileInfo::exists(beside.filePath(name + "/journal")))
                    _exit(3);
        });
        dataarchive::restoreArchive(archive, data);
        _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

} // namespace

Q_DECLARE_METATYPE(CraftedEntry)
Q_DECLARE_METATYPE(ToolEntry)

namespace {

QString remarkAndLines(const QString &a, const QString &b)
{
    return a + QLatin1Char('\n') + b;
}

} // namespace

class TestDataBackup : public QObject {
    Q_OBJECT

    QString m_data;
    QTemporaryDir *m_out = nullptr;
    int m_refreshes = 0;

    void fillData()
    {
        QVERIFY(writeFile(m_data + "/Cartes/Soirée du 5 mars.dat", QByteArray(70000, 'c') + "end"));
        QVERIFY(writeFile(m_data + "/.hidden", "hidden bytes"));
        QVERIFY(writeFile(m_data + "/Resultats/sub/deep.txt", "deep"));
        QVERIFY(writeFile(m_data + "/empty.bin", QByteArray()));
        QVERIFY(QDir().mkpath(m_data + "/Vide"));
    }

private slots:
    void initTestCase()
    {
        m_data = databackup::dataFolder();
        gameListHooks().refreshGameList = [this] { ++m_refreshes; };
        databackup::clock() = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)); };
    }
    void init()
    {
        QDir(m_data).removeRecursively();
        QVERIFY(QDir().mkpath(m_data));
        m_out = new QTemporaryDir;
        QVERIFY(m_out->isValid());
        m_refreshes = 0;
    }
    void cleanup()
    {
        delete m_out;
        m_out = nullptr;
    }

    void archiveName_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("name");
        QTest::newRow("single digits") << QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3))
                                       << "Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip";
        QTest::newRow("double digits") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58))
                                       << "Loto_Sauvegarde_A2025M12J31_Hr23Mn59Sec58.zip";
        QTest::newRow("midnight") << QDateTime(QDate(2027, 1, 10), QTime(0, 0, 0))
                                  << "Loto_Sauvegarde_A2027M01J10_Hr00Mn00Sec00.zip";
    }
    void archiveName()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, name);
        QCOMPARE(dataarchive::archiveName(when), name);
        QCOMPARE(dataarchive::AddLeadingZerosDt("7"), QString("07"));
        QCOMPARE(dataarchive::AddLeadingZerosDt("12"), QString("12"));
    }

    // Backup, damage the data, restore: every byte comes back, links are not
    // stored, and files the archive does not hold stay.
    void roundTrip()
    {
        fillData();
        QVERIFY(QFile::link(m_out->path(), m_data + "/outside-link"));
        QMap<QString, QByteArray> before = snapshot(m_data);
        before.remove("outside-link");

        RecordingNotifier notes;
        QCOMPARE(databackup::PrepaLanctSauvegardePpal(m_out->path(), nullptr), Outcome::Done);
        QCOMPARE(notes.texts(), QStringList{"Opération terminée"});
        QCOMPARE(notes.seen().at(0).title, QString("Sauvegarde..."));
        const QString archive = m_out->filePath("Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip");
        QVERIFY(QFileInfo(archive).isFile());

        // Names are stored relative, with "/", deflated; no link entry.
        int error = 0;
        zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
        QVERIFY(za);
        const QStringList names = entryNames(za);
        zip_stat_t st;
        QCOMPARE(zip_stat(za, "Cartes/Soirée du 5 mars.dat", 0, &st), 0);
        QCOMPARE(st.comp_method, zip_uint16_t(ZIP_CM_DEFLATE));
        zip_discard(za);
        QVERIFY(names.contains(".hidden"));
        QVERIFY(names.contains("Resultats/sub/deep.txt"));
        QVERIFY(!names.contains("outside-link"));

        QVERIFY(QFile::remove(m_data + "/Cartes/Soirée du 5 mars.dat"));
        QVERIFY(writeFile(m_data + "/.hidden", "changed"));
        QVERIFY(QDir(m_data + "/Resultats").removeRecursively());
        QVERIFY(writeFile(m_data + "/added later.dat", "stays"));
        QFile::remove(m_data + "/outside-link");

        notes.clear();
        notes.answerNext(Yes);
        QCOMPARE(databackup::LanctRestaurationSvgPpal(archive, nullptr), Outcome::Done);
        QCOMPARE(notes.texts(),
                 (QStringList{"Tous les fichiers de données seront remplacés par ceux de la "
                              "sauvegarde à restaurer, voulez-vous continuer ?",
                              remarkAndLines("Opération terminée ...",
                                             "Il est recommandé de relancer l'application après "
                                             "cette opération de restauration.")}));
        QCOMPARE(m_refreshes, 1);
        QMap<QString, QByteArray> after = snapshot(m_data);
        QCOMPARE(after.take("added later.dat"), QByteArray("stays"));
        QCOMPARE(after, before);
        // No work folder is left beside the data folder.
        const QStringList beside =
            QDir(QFileInfo(m_data).path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(beside.filter("-restore-").isEmpty(), qPrintable(beside.join(", ")));

        // A second backup in the same second asks before replacing; No keeps it.
        notes.clear();
        const QByteArray first = readFile(archive);
        notes.answerNext(No);
        QCOMPARE(databackup::PrepaLanctSauvegardePpal(m_out->path(), nullptr), Outcome::Declined);
        QCOMPARE(notes.texts(), QStringList{"Un fichier de sauvegarde existe déja, voulez-vous "
                                            "réecrire par dessus ?"});
        QCOMPARE(readFile(archive), first);
    }

    void backupChecks_data()
    {
        QTest::addColumn<QString>("folder"); // "<data>" is replaced by the data folder
        QTest::addColumn<QString>("text");
        const QString noFolder =
            remarkAndLines("Il faut sélectionner un dossier de sauvegarde.",
                           "Cliquez sur Parcourir ... Vérifiez aussi les connexions...");
        const QString missing = remarkAndLines(
            "Le dossier de sauvegarde n'est pas accessible, vérifiez ce paramètre.",
            "Le dossier semble inexistant. Vérifiez aussi les connexions ou redéfinir un dossier "
            "de sauvegarde.");
        const QString inside = remarkAndLines(
            "Le dossier de sauvegarde ne peut pas être le dossier des données ni se trouver à "
            "l'intérieur.",
            "Choisissez un autre dossier de sauvegarde.");
        QTest::newRow("empty") << "  " << noFolder;
        QTest::newRow("missing") << "/nonexistent/backups" << missing;
        QTest::newRow("the data folder") << "<data>" << inside;
        QTest::newRow("inside the data folder") << "<data>/Cartes" << inside;
    }
    void backupChecks()
    {
        QFETCH(QString, folder);
        QFETCH(QString, text);
        fillData();
        folder.replace("<data>", m_data);
        const auto before = snapshot(m_data);
        RecordingNotifier notes;
        QCOMPARE(databackup::PrepaLanctSauvegardePpal(folder, nullptr), Outcome::Refused);
        QCOMPARE(notes.texts(), QStringList{text});
        QCOMPARE(notes.seen().at(0).title, QString("Remarque..."));
        QCOMPARE(notes.seen().at(0).icon, NoticeIcon::Information);
        QCOMPARE(snapshot(m_data), before);
    }

    void restoreChecks_data()
    {
        QTest::addColumn<QString>("file"); // created in the output folder unless "missing"
        QTest::addColumn<bool>("dataFolder");
        QTest::addColumn<QString>("text"); // empty: the question is asked
        const QString rename = "Il faut renommer ou choisir un fichier valide à restaurer.";
        QTest::newRow("loto_old.ZIP accepted") << "loto_old.ZIP" << true << QString();
        QTest::newRow("first four letters")
            << "Backup_Loto.zip" << true
            << remarkAndLines("Le fichier de restauration doit commencer par les lettres 'Loto'.",
                              rename);
        QTest::newRow("last three letters")
            << "Loto_Sauvegarde.zip.bak" << true
            << remarkAndLines("Le fichier à restaurer doit être un fichier Zip [compressé].",
                              rename);
        QTest::newRow("missing file")
            << "missing" << true
            << remarkAndLines("Le fichier de restauration semble absent du disque.",
                              "Il faut relancer le programme ou remettre le programme dans son "
                              "dossier d'origine. Vérifiez aussi les connexions");
        QTest::newRow("no data folder")
            << "Loto_x.zip" << false
            << remarkAndLines(
                   "Le dossier de restauration n'est pas accessible vérifier son origine.",
                   "Le dossier semble inexistant. Vérifiez aussi les connexions. "
                   "Relancez l'application.");
        QTest::newRow("empty path") << "" << true
                                    << "Il faut sélectionner un fichier à restaurer. Cliquez sur "
                                       "Parcourir ...";
    }
    void restoreChecks()
    {
        QFETCH(QString, file);
        QFETCH(bool, dataFolder);
        QFETCH(QString, text);
        QString path;
        if (file == "missing")
            path = m_out->filePath("Loto_gone.zip");
        else if (!file.isEmpty()) {
            path = m_out->filePath(file);
            QVERIFY(writeCrafted(path, {{"a.txt", "a"}}));
        }
        if (!dataFolder)
            QVERIFY(QDir(m_data).removeRecursively());
        RecordingNotifier notes;
        notes.answerNext(No);
        const Outcome outcome = databackup::LanctRestaurationSvgPpal(path, nullptr);
        if (text.isEmpty()) {
            QCOMPARE(outcome, Outcome::Declined);
            QCOMPARE(notes.seen().size(), 1);
            QCOMPARE(notes.seen().at(0).buttons, int(Yes | No));
            QVERIFY(!QFile::exists(m_data + "/a.txt"));
        } else {
            QCOMPARE(outcome, Outcome::Refused);
            QCOMPARE(notes.texts(), QStringList{text});
            QCOMPARE(notes.seen().at(0).title, QString("Remarque..."));
        }
    }

    // A crafted archive is refused whole: nothing is written inside or
    // outside the data folder, and the restore's error box is shown.
    void craftedArchivesRefused_data()
    {
        QTest::addColumn<QList<CraftedEntry>>("entries");
        const CraftedEntry good{"Cartes/keep.dat", "from the archive"};
        QTest::newRow("parent part") << QList<CraftedEntry>{good, {"../x", "evil"}};
        QTest::newRow("absolute") << QList<CraftedEntry>{good, {"/tmp/abs-x", "evil"}};
        QTest::newRow("backslash parents") << QList<CraftedEntry>{good, {"a\\..\\..\\x", "evil"}};
        QTest::newRow("drive") << QList<CraftedEntry>{good, {"C:x", "evil"}};
        QTest::newRow("symbolic link")
            << QList<CraftedEntry>{good, {"link", "/etc/passwd", ZIP_FL_ENC_UTF_8, 0120777}};
        QTest::newRow("device") << QList<CraftedEntry>{good,
                                                       {"dev", "", ZIP_FL_ENC_UTF_8, 0020644}};
        QTest::newRow("through a link in the data folder")
            << QList<CraftedEntry>{good, {"outward/x", "evil"}};
        QTest::newRow("through a link to a folder of the data folder")
            << QList<CraftedEntry>{good, {"inward/x", "evil"}};
        QTest::newRow("a folder through a link to a folder of the data folder")
            << QList<CraftedEntry>{good, {"inward/sub/", "", ZIP_FL_ENC_UTF_8, 0040755}};
        QTest::newRow("a folder at a link's name")
            << QList<CraftedEntry>{good, {"inward/", "", ZIP_FL_ENC_UTF_8, 0040755}};
        QTest::newRow("file and folder of one name")
            << QList<CraftedEntry>{good, {"Cartes/keep.dat/x", "evil"}};
        QTest::newRow("file over a folder of the data folder")
            << QList<CraftedEntry>{{"d.txt", "new"}, {"Cartes", "evil"}};
    }
    void craftedArchivesRefused()
    {
        QFETCH(QList<CraftedEntry>, entries);
        QVERIFY(writeFile(m_data + "/Cartes/keep.dat", "original"));
        QTemporaryDir outside;
        QVERIFY(QFile::link(outside.path(), m_data + "/outward"));
        QVERIFY(QFile::link(m_data + "/Cartes", m_data + "/inward"));
        const QString archive = m_out->filePath("Loto_crafted.zip");
        QVERIFY(writeCrafted(archive, entries));
        const auto before = snapshot(m_data);
        const auto besideBefore = snapshot(QFileInfo(m_data).path());

        RecordingNotifier notes;
        notes.answerNext(Yes);
        QCOMPARE(databackup::LanctRestaurationSvgPpal(archive, nullptr), Outcome::Failed);
        // The usual text, then what was wrong with the archive.
        const QStringList lines = notes.texts().last().split(u'\n');
        QCOMPARE(lines.value(0),
                 QString("Erreur survenue pendant la restauration de la sauvegarde"));
        QVERIFY(!lines.value(1).isEmpty());
        QCOMPARE(notes.seen().last().title, QString("Sauvegarde..."));
        QCOMPARE(snapshot(m_data), before);
        QCOMPARE(snapshot(QFileInfo(m_data).path()), besideBefore);
        QVERIFY(QDir(outside.path()).isEmpty());
        QVERIFY(!QFile::exists("/tmp/abs-x"));
        QCOMPARE(m_refreshes, 0);
    }

    // A damaged entry after a good one: the good one must not have replaced
    // its data file either.
    void damagedEntryChangesNothing()
    {
        QVERIFY(writeFile(m_data + "/Cartes/keep.dat", "original"));
        const QString archive = m_out->filePath("Loto_damaged.zip");
        const QByteArray payload = QByteArray(4000, 'z') + QByteArray("unique tail 12345");
        QVERIFY(
            writeCrafted(archive, {{"Cartes/keep.dat", "from the archive"}, {"zz.dat", payload}}));
        QByteArray bytes = readFile(archive);
        // Flip a byte of the second entry's compressed data (after its local name).
        const qsizetype header = bytes.indexOf("zz.dat");
        QVERIFY(header > 0);
        bytes[header + 8] = char(bytes[header + 8] ^ 0x55);
        QVERIFY(writeFile(archive, bytes));
        const auto before = snapshot(m_data);

        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        QVERIFY(!r.ok);
        QVERIFY2(r.reason.contains("CRC", Qt::CaseInsensitive)
                     || r.reason.contains("zlib", Qt::CaseInsensitive),
                 qPrintable(r.reason));
        QCOMPARE(snapshot(m_data), before);
    }

    void sizeCapRefusesBeforeWriting()
    {
        const QString archive = m_out->filePath("Loto_big.zip");
        QVERIFY(writeCrafted(archive,
                             {{"a.dat", QByteArray(600, 'a')}, {"b.dat", QByteArray(600, 'b')}}));
        dataarchive::RestoreLimits limits;
        limits.maxTotalBytes = 1000;
        const dataarchive::ArchiveResult r =
            dataarchive::restoreArchive(archive, m_data, {}, limits);
        QVERIFY(!r.ok);
        QCOMPARE(r.reason, QString("archive trop volumineuse pour être restaurée"));
        QVERIFY(QDir(m_data).isEmpty());
    }

    // Each entry is held to the ratios real data packs to, before anything
    // is written.
    void zipBombsRefusedBeforeWriting_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("reason"); // empty: restored
        QTest::newRow("1 GiB of zeros as a game packed a thousand to one")
            << QByteArray("Cartes/bomb.dat") << (qint64(1) << 30) << 9
            << "élément anormalement compressé (1073741824 octets pour ";
        QTest::newRow("64 MiB of zeros packed a thousand to one")
            << QByteArray("Resultats/bomb.txt") << (qint64(64) << 20) << 9
            << "élément anormalement compressé";
        QTest::newRow("the largest game, packed as our backups pack it")
            << QByteArray("Cartes/largest.dat") << GameFile::MaxSize << 1 << QString();
    }
    void zipBombsRefusedBeforeWriting()
    {
        QFETCH(QByteArray, name);
        QFETCH(qint64, size);
        QFETCH(int, level);
        QFETCH(QString, reason);
        QVERIFY(writeFile(m_data + "/Cartes/keep.dat", "original"));
        const QString archive = m_out->filePath("Loto_bomb.zip");
        QVERIFY(writeZeroEntry(archive, name, size, level));
        QVERIFY(QFileInfo(archive).size() < 5 << 20);
        const auto before = snapshot(m_data);
        int steps = 0;
        dataarchive::setRestoreStepHook([&] { ++steps; });
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        dataarchive::setRestoreStepHook({});
        if (reason.isEmpty()) {
            QVERIFY2(r.ok, qPrintable(r.reason));
            QCOMPARE(QFileInfo(m_data + '/' + name).size(), size);
            return;
        }
        QVERIFY(!r.ok);
        QVERIFY2(r.reason.startsWith(reason), qPrintable(r.reason));
        QCOMPARE(steps, 0); // not even the work folder was made
        QCOMPARE(snapshot(m_data), before);
    }

    // Many entries of 4 MiB of zeros each pass the check of an entry: the
    // archive as a whole is held to the ratio, before anything is written.
    void smallEntryBombRefusedBeforeWriting()
    {
        QVERIFY(writeFile(m_data + "/Cartes/keep.dat", "original"));
        const QString archive = m_out->filePath("Loto_small_bombs.zip");
        QList<QByteArray> names;
        for (int i = 0; i < 64; ++i)
            names << "Resultats/zeros" + QByteArray::number(i) + ".txt";
        QVERIFY(writeZeroEntries(archive, names, qint64(4) << 20, 9));
        QVERIFY(QFileInfo(archive).size() < 1 << 20);
        const auto before = snapshot(m_data);
        int steps = 0;
        dataarchive::setRestoreStepHook([&] { ++steps; });
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        dataarchive::setRestoreStepHook({});
        QVERIFY(!r.ok);
        QVERIFY2(r.reason.startsWith("archive anormalement compressée (268435456 octets annoncés "
                                     "pour "),
                 qPrintable(r.reason));
        QCOMPARE(steps, 0);
        QCOMPARE(snapshot(m_data), before);
        QVERIFY(workFolders(m_data).isEmpty());
    }

    // The program's own backup of a folder of blank games, the most packed
    // data it has, restores.
    void ownBackupOfBlankGamesRestores()
    {
        const QByteArray blank = blankBingoFile(BlankFileSettings::current());
        for (int i = 0; i < 4; ++i)
            QVERIFY(writeFile(m_data + "/Cartes/Bn_blank" + QString::number(i) + ".dat", blank));
        QVERIFY(writeFile(m_data + "/Resultats/r.txt", QByteArray(200000, ' ')));
        const QString archive = m_out->filePath("Loto_Sauvegarde_blank.zip");
        QVERIFY(dataarchive::writeArchive(m_data, archive).ok);
        const auto before = snapshot(m_data);
        QVERIFY(QDir(m_data + "/Cartes").removeRecursively());
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(snapshot(m_data), before);
    }

    // The program's own backup of files of any size, beside small ones, is
    // done and restored whole through the boxes the organiser sees: a
    // sparse file larger than any cap, a file of the games folder larger
    // than any game, and one that deflate can't pack (larger than the
    // writer's buffer, so that it goes back to a header already written).
    void ownBackupOfLargeFilesRestoresWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("content");
        QTest::newRow("a sparse file of 300 MiB") << "Gros.dat" << (qint64(300) << 20) << "sparse";
        QTest::newRow("a file of the games folder larger than any game")
            << "Cartes/Grand.dat" << GameFile::MaxSize + (1 << 20) << "text";
        QTest::newRow("3 MiB that deflate can't pack")
            << "Resultats/bruit.bin" << (qint64(3) << 20) << "noise";
    }
    void ownBackupOfLargeFilesRestoresWhole()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, content);
        fillData();
        const QString big = m_data + '/' + name;
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (content == "sparse") {
            QVERIFY(file.resize(size));
        } else {
            QByteArray bytes(size, '\0');
            if (content == "noise")
                QRandomGenerator(74).fillRange(reinterpret_cast<quint32 *>(bytes.data()),
                                               bytes.size() / 4);
            else
                for (qint64 i = 0; i < size; ++i)
                    bytes[i] = char('a' + (i * 7 + i / 61) % 26);
            QCOMPARE(file.write(bytes), size);
        }
        file.close();
        const auto before = snapshot(m_data);

        RecordingNotifier notes;
        QCOMPARE(databackup::PrepaLanctSauvegardePpal(m_out->path(), nullptr), Outcome::Done);
        QCOMPARE(notes.texts(), QStringList{"Opération terminée"});
        QVERIFY(QFile::remove(big));
        QVERIFY(QFile::remove(m_data + "/.hidden"));
        QVERIFY(writeFile(m_data + "/Cartes/Soirée du 5 mars.dat", "changed"));

        notes.clear();
        notes.answerNext(Yes);
        QCOMPARE(databackup::LanctRestaurationSvgPpal(
                     m_out->filePath("Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip"), nullptr),
                 Outcome::Done);
        QCOMPARE(notes.texts().last(),
                 remarkAndLines("Opération terminée ...",
                                "Il est recommandé de relancer l'application après cette "
                                "opération de restauration."));
        QCOMPARE(snapshot(m_data), before);
        QVERIFY(workFolders(m_data).isEmpty());
    }

    // The share a restore reports moves on while a large file is written,
    // not only from one entry to the next.
    void restoreProgressMovesThroughALargeFile()
    {
        QFile big(m_data + "/Gros.dat");
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(qint64(48) << 20));
        big.close();
        const QString archive = m_out->filePath("Loto_Sauvegarde_gros.zip");
        QVERIFY(dataarchive::writeArchive(m_data, archive).ok);
        QVERIFY(QFile::remove(big.fileName()));
        QList<double> shares;
        const dataarchive::ArchiveResult r =
            dataarchive::restoreArchive(archive, m_data, [&](qint64 done, qint64 total) {
                shares << double(done) / double(total);
            });
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(QFileInfo(big.fileName()).size(), qint64(48) << 20);
        QVERIFY(!shares.isEmpty());
        QCOMPARE(shares.first(), 0.0);
        QCOMPARE(shares.last(), 1.0);
        for (qsizetype i = 1; i < shares.size(); ++i)
            QVERIFY2(shares[i] >= shares[i - 1] && shares[i] - shares[i - 1] <= 0.2,
                     qPrintable(QString("%1 then %2").arg(shares[i - 1]).arg(shares[i])));
    }

    // A restore whose files would not fit the data folder's disk, with room
    // to spare, is refused before anything is written, and says so.
    void restoreThatDoesNotFitRefusedBeforeWriting()
    {
        QVERIFY(writeFile(m_data + "/Cartes/keep.dat", "original"));
        const QString archive = m_out->filePath("Loto_big.zip");
        QVERIFY(writeCrafted(archive, {{"Cartes/a.dat", QByteArray(100000, 'a')}}));
        const auto before = snapshot(m_data);
        dataarchive::RestoreLimits limits;
        // Far more than is free.
        limits.freeSpaceMargin =
            QStorageInfo(QFileInfo(m_data).path()).bytesAvailable() + (qint64(1) << 40);
        int steps = 0;
        dataarchive::setRestoreStepHook([&] { ++steps; });
        const dataarchive::ArchiveResult r =
            dataarchive::restoreArchive(archive, m_data, {}, limits);
        dataarchive::setRestoreStepHook({});
        QVERIFY(!r.ok);
        QVERIFY2(r.reason.startsWith("pas assez de place sur le disque des données pour restaurer "
                                     "cette sauvegarde ("),
                 qPrintable(r.reason));
        QCOMPARE(steps, 0);
        QCOMPARE(snapshot(m_data), before);
        QVERIFY(workFolders(m_data).isEmpty());
        // With the usual margin it fits.
        QVERIFY(dataarchive::restoreArchive(archive, m_data).ok);
    }

    // The organiser reads why: in French, under a text that speaks of the
    // restore.
    void refusedRestoreSaysWhyInFrench_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a zip archive") << "ce fichier n'est pas une archive zip";
        QTest::newRow("entry leaving the data folder")
            << "nom d'élément sortant du dossier des données : ../../evil.txt";
    }
    void refusedRestoreSaysWhyInFrench()
    {
        QFETCH(QString, reason);
        const QString archive = m_out->filePath("Loto_hostile.zip");
        if (reason.startsWith("ce fichier"))
            QVERIFY(writeFile(archive, "PK but not really an archive"));
        else
            QVERIFY(writeCrafted(archive, {{"../../evil.txt", "evil"}}));
        RecordingNotifier notes;
        notes.answerNext(Yes);
        QCOMPARE(databackup::LanctRestaurationSvgPpal(archive, nullptr), Outcome::Failed);
        QCOMPARE(notes.texts().last(),
                 "Erreur survenue pendant la restauration de la sauvegarde\n" + reason);
        QCOMPARE(notes.seen().last().title, QString("Sauvegarde..."));
    }

    // What libzip reports by a number or under the wrong name is said as
    // what happened.
    void backupAndRestoreReasonsSayWhatHappened()
    {
        fillData();
        // A disk that takes no more: a failed write, never a read.
        {
            const QString archive = m_out->filePath("Loto_Sauvegarde_full.zip");
            QByteArray noise(1 << 20, '\0');
            QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()),
                                          noise.size() / 4);
            QVERIFY(writeFile(m_data + "/Cartes/noise.dat", noise));
            dataarchive::ArchiveResult r;
            {
                const FileSizeLimit full(20000);
                r = dataarchive::writeArchive(m_data, archive);
            }
            QVERIFY(!r.ok);
            QCOMPARE(r.reason, "erreur d'écriture : " + systemReason(EFBIG));
            QVERIFY(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
        // A folder where the archive goes.
        {
            const QString archive = m_out->filePath("Loto_Sauvegarde_folder.zip");
            QVERIFY(QDir().mkpath(archive));
            const dataarchive::ArchiveResult r = dataarchive::writeArchive(m_data, archive);
            QVERIFY(!r.ok);
            QCOMPARE(r.reason, QString("un dossier porte déjà le nom de l'archive : "
                                       "Loto_Sauvegarde_folder.zip"));
        }
        // A name stored twice in an archive.
        {
            const QString archive = m_out->filePath("Loto_twice.zip");
            QVERIFY(writeCrafted(archive, {{"a.txt", "one"}, {"b.txt", "two"}}));
            QByteArray bytes = readFile(archive);
            bytes.replace("b.txt", "a.txt");
            QVERIFY(writeFile(archive, bytes));
            const auto before = snapshot(m_data);
            const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
            QVERIFY(!r.ok);
            QCOMPARE(r.reason, QString("un même nom figure deux fois dans l'archive"));
            QCOMPARE(snapshot(m_data), before);
        }
    }

    // The extracted files and their folders reach the disk before the
    // journal that names them, the journal's name before the first move,
    // and the moves before the journal goes: seen in the system's own calls,
    // with one syncfs, and file by file where the system has no syncfs.
    void restoreSyncsBeforeItsJournal_data()
    {
        QTest::addColumn<bool>("syncfsThere");
        QTest::newRow("syncfs") << true;
        QTest::newRow("no syncfs") << false;
    }
    void restoreSyncsBeforeItsJournal()
    {
        QFETCH(bool, syncfsThere);
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
        const QString archive = m_out->filePath("Loto_sync.zip");
        QVERIFY(writeCrafted(
            archive,
            {{"Cartes/a.dat", "new a"}, {"Resultats/sub/c.txt", "new c"}, {"d.txt", "new d"}}));
        QStringList events;
        const auto pathOf = [](int fd) {
            char target[4096];
            const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
            const ssize_t n = ::readlink(link.constData(), target, sizeof target);
            return n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString("?");
        };
        setDiskSyncCalls({[&](int fd) {
                              events << "fsync " + pathOf(fd);
                              return ::fsync(fd);
                          },
                          [&](int fd) {
                              if (!syncfsThere) {
                                  errno = ENOSYS;
                                  return -1;
                              }
                              events << "syncfs " + pathOf(fd);
                              return ::syncfs(fd);
                          }});
        // Each step: before the journal, moving files with it, or removing
        // what was set aside once the files are in place.
        dataarchive::setRestoreStepHook([&] {
            const QStringList works = workFolders(m_data);
            const QString work =
                works.isEmpty() ? QString() : QFileInfo(m_data).path() + '/' + works.first();
            if (work.isEmpty() || !QFileInfo::exists(work + "/journal"))
                events << "step";
            else
                events << (QFileInfo::exists(work + "/replaced") ? "move" : "cleanup");
        });
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        setDiskSyncCalls({});
        dataarchive::setRestoreStepHook({});
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), QByteArray("new a"));

        const auto indexOf = [&](const QString &pattern, int from = 0) {
            const QRegularExpression re(pattern);
            for (int i = from; i < events.size(); ++i)
                if (re.match(events[i]).hasMatch())
                    return i;
            return -1;
        };
        const auto lastIndexOf = [&](const QString &pattern, int before) {
            const QRegularExpression re(pattern);
            for (int i = before - 1; i >= 0; --i)
                if (re.match(events[i]).hasMatch())
                    return i;
            return -1;
        };
        const QString all = events.join('\n');
        const QString work = "/\\." + QFileInfo(m_data).fileName() + "-restore-[^/]+";
        const int journal = indexOf("^fsync .*" + work + "/\\.journal\\.[0-9a-z]+\\.vqtmp$");
        QVERIFY2(journal >= 0, qPrintable(all));
        const int lastExtracted = lastIndexOf("^step$", journal);
        QVERIFY2(lastExtracted >= 0, qPrintable(all));
        if (syncfsThere) {
            const int synced = indexOf("^syncfs .*" + work + "$", lastExtracted);
            QVERIFY2(synced > lastExtracted && synced < journal, qPrintable(all));
        } else {
            for (const char *synced :
                 {"/files/Cartes/a.dat", "/files/Resultats/sub/c.txt", "/files/d.txt", "/files",
                  "/files/Cartes", "/files/Resultats", "/files/Resultats/sub"}) {
                const int at = indexOf(
                    "^fsync .*" + work + QRegularExpression::escape(synced) + "$", lastExtracted);
                QVERIFY2(at > lastExtracted && at < journal, qPrintable(synced + ("\n" + all)));
            }
        }
        const int firstMove = indexOf("^move$");
        const int named = indexOf("^fsync .*" + work + "$", journal);
        QVERIFY2(named > journal && named < firstMove, qPrintable(all));
        const int lastMove = lastIndexOf("^move$", int(events.size()));
        const int cleanup = indexOf("^cleanup$", lastMove);
        QVERIFY2(cleanup > lastMove, qPrintable(all));
        for (const QString &folder : {m_data, m_data + "/Cartes", m_data + "/Resultats/sub"}) {
            const QString canonical = QFileInfo(folder).canonicalFilePath();
            const int at =
                indexOf("^fsync " + QRegularExpression::escape(canonical) + "$", lastMove);
            QVERIFY2(at > lastMove && at < cleanup, qPrintable(folder + "\n" + all));
        }
    }

    // The moves' names that the disk refuses to keep: the restore is told
    // unfinished, its journal stays, and the next start carries it through
    // as after a kill (telling it again while the disk still refuses).
    void refusedLastSyncKeepsTheJournal()
    {
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
        const QString archive = m_out->filePath("Loto_refus.zip");
        QVERIFY(writeCrafted(archive, {{"Cartes/a.dat", "new a"}, {"b.txt", "new b"}}));
        std::optional<DiskSyncs> syncs(std::in_place);
        syncs->failSyncsOf(m_data + "/Cartes", EIO);
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        QVERIFY(!r.ok);
        QVERIFY2(r.reason.contains(syncFailureText(m_data + "/Cartes", EIO)), qPrintable(r.reason));
        QVERIFY2(r.reason.contains("la restauration n'est pas terminée"), qPrintable(r.reason));
        const QStringList works = workFolders(m_data);
        QCOMPARE(works.size(), 1);
        const QString work = QFileInfo(m_data).path() + '/' + works.first();
        QVERIFY(QFileInfo(work + "/journal").isFile());
        QVERIFY2(r.reason.contains(QDir::toNativeSeparators(work)), qPrintable(r.reason));
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), QByteArray("new a"));

        // The next start, the disk still refusing: told, and kept.
        {
            RecordingNotifier notes;
            databackup::tidyDataFolderAtStart();
            QCOMPARE(notes.seen().size(), 1);
            QVERIFY2(notes.seen().first().text.contains("n'a pas pu être terminée"),
                     qPrintable(notes.seen().first().text));
            QVERIFY(QFileInfo(work + "/journal").isFile());
        }
        syncs.reset();
        QList<dataarchive::UnfinishedRestore> unfinished;
        QVERIFY(dataarchive::finishInterruptedRestores(m_data, nullptr, &unfinished));
        QVERIFY(unfinished.isEmpty());
        QVERIFY(workFolders(m_data).isEmpty());
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), QByteArray("new a"));
        QCOMPARE(readFile(m_data + "/b.txt"), QByteArray("new b"));
    }

    // The game lists are read again after every restore that changed the
    // data folder, before its box is read over them: one told unfinished,
    // and an earlier one ended before a restore that is refused.
    void listsReadAgainWhenTheDataFolderChanged()
    {
        RecordingNotifier notes;
        int boxesAtRefresh = -1;
        gameListHooks().refreshGameList = [&] {
            ++m_refreshes;
            boxesAtRefresh = int(notes.seen().size());
        };
        // Whatever fails, no restore is left pending for the next test.
        const auto tidy = qScopeGuard([this] {
            gameListHooks().refreshGameList = [this] { ++m_refreshes; };
            dataarchive::finishInterruptedRestores(m_data);
        });
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));

        const QString unfinished = m_out->filePath("Loto_refus.zip");
        QVERIFY(writeCrafted(unfinished, {{"Cartes/a.dat", "new a"}, {"Cartes/b.dat", "new b"}}));
        {
            DiskSyncs syncs;
            syncs.failSyncsOf(m_data + "/Cartes", EIO);
            notes.answerNext(Yes);
            QCOMPARE(databackup::LanctRestaurationSvgPpal(unfinished, nullptr), Outcome::Failed);
        }
        QVERIFY2(notes.texts().last().contains("la restauration n'est pas terminée"),
                 qPrintable(notes.texts().last()));
        QCOMPARE(readFile(m_data + "/Cartes/b.dat"), QByteArray("new b"));
        QCOMPARE(m_refreshes, 1);
        QCOMPARE(boxesAtRefresh, 1); // the question alone
        QVERIFY(dataarchive::finishInterruptedRestores(m_data));
        QVERIFY(workFolders(m_data).isEmpty());

        const QString first = m_out->filePath("Loto_first.zip");
        QVERIFY(writeCrafted(first, {{"Cartes/c.dat", "first c"}}));
        QVERIFY(restoreKilledAfterItsJournal(first, m_data));
        QVERIFY(!QFile::exists(m_data + "/Cartes/c.dat"));
        const QString damaged = m_out->filePath("Loto_damaged.zip");
        QVERIFY(writeFile(damaged, "no archive at all"));
        notes.clear();
        m_refreshes = 0;
        notes.answerNext(Yes);
        QCOMPARE(databackup::LanctRestaurationSvgPpal(damaged, nullptr), Outcome::Failed);
        QCOMPARE(readFile(m_data + "/Cartes/c.dat"), QByteArray("first c"));
        QCOMPARE(m_refreshes, 1);
    }

    // A restore cut short after its journal is finished before another
    // restore begins: the later one's files are those that stay.
    void restoreFinishesAPendingOneFirst()
    {
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
        const QString first = m_out->filePath("Loto_first.zip");
        const QString second = m_out->filePath("Loto_second.zip");
        QVERIFY(writeCrafted(first, {{"Cartes/a.dat", "first a"}, {"first.txt", "first"}}));
        QVERIFY(writeCrafted(second, {{"Cartes/a.dat", "second a"}}));
        QVERIFY(restoreKilledAfterItsJournal(first, m_data));
        QCOMPARE(workFolders(m_data).size(), 1);

        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(second, m_data);
        QVERIFY2(r.ok, qPrintable(r.reason));
        QVERIFY(workFolders(m_data).isEmpty());
        // What the next start does changes nothing more.
        databackup::tidyDataFolderAtStart();
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), QByteArray("second a"));
        QCOMPARE(readFile(m_data + "/first.txt"), QByteArray("first"));
    }

    // A journal far larger than any a restore writes is never read nor
    // acted on, whatever it holds; its work folder is kept as a damaged one.
    void oversizedJournalNeverActedOn()
    {
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
        const QString work =
            QFileInfo(m_data).path() + "/." + QFileInfo(m_data).fileName() + "-restore-huge01";
        QVERIFY(writeFile(work + "/files/Cartes/a.dat", "foreign a"));
        QVERIFY(QDir().mkpath(work + "/replaced"));
        // A well-formed journal, padded past any real one.
        QByteArray journal = "velquarto restore journal 1\nD+ Cartes\n";
        const QByteArray padding = "D+ Cartes\n";
        journal.reserve((65 << 20) + 64);
        while (journal.size() < (65 << 20))
            journal += padding;
        journal += "F+ Cartes%2Fa.dat\nend\n";
        QVERIFY(writeFile(work + "/journal", journal));

        QStringList kept;
        QVERIFY(!dataarchive::finishInterruptedRestores(m_data, &kept));
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), QByteArray("old a"));
        QVERIFY(!QFileInfo::exists(work));
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(kept.first() + "/files/Cartes/a.dat"), QByteArray("foreign a"));
        QDir(kept.first()).removeRecursively();
    }

    // A restore killed after it put a file aside, whose journal can no
    // longer be read or trusted, or is gone: the work folder, the one place
    // where the old file lies, is kept beside the data folder under a dated
    // name, and the data folder is left as the kill left it.
    void unreadJournalKeepsTheWorkFolder_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("byARestore");
        QTest::newRow("cut by 4 bytes, at start") << "cut" << false;
        QTest::newRow("no free descriptor, at start") << "no descriptor" << false;
        QTest::newRow("cut by 4 bytes, before a restore") << "cut" << true;
        QTest::newRow("deleted, at start") << "deleted" << false;
        QTest::newRow("deleted, before a restore") << "deleted" << true;
        QTest::newRow("padded past 64 MiB, at start") << "padded" << false;
        QTest::newRow("a name changed to another, at start") << "renamed" << false;
        QTest::newRow("an earlier build's form, at start") << "older form" << false;
    }
    void unreadJournalKeepsTheWorkFolder()
    {
        QFETCH(QString, damage);
        QFETCH(bool, byARestore);
        const QDir beside(QFileInfo(m_data).path());
        const QString keptPattern =
            QFileInfo(m_data).fileName() + " - restauration interrompue du *";
        const auto keptFolders = [&] {
            return beside.entryList({keptPattern}, QDir::Dirs | QDir::NoDotAndDotDot);
        };
        for (const QString &name : keptFolders())
            QDir(beside.filePath(name)).removeRecursively();

        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
        QVERIFY(writeFile(m_data + "/Cartes/b.dat", "old b"));
        const QString archive = m_out->filePath("Loto_kept.zip");
        QVERIFY(writeCrafted(archive, {{"Cartes/a.dat", "new a"}, {"Cartes/b.dat", "new b"}}));
        // Killed once a.dat is aside, before the backup's a.dat takes its place.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int withJournal = 0;
            dataarchive::setRestoreStepHook([&] {
                for (const QString &name : workFolders(m_data))
                    if (QFileInfo::exists(beside.filePath(name + "/journal")) && ++withJournal == 2)
                        _exit(3);
            });
            dataarchive::restoreArchive(archive, m_data);
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 3);
        QCOMPARE(workFolders(m_data).size(), 1);
        const QString work = beside.filePath(workFolders(m_data).first());
        QCOMPARE(readFile(work + "/replaced/Cartes/a.dat"), QByteArray("old a"));
        QVERIFY(!QFileInfo::exists(m_data + "/Cartes/a.dat"));
        QByteArray journal = readFile(work + "/journal");
        if (damage == "cut") {
            journal.chop(4);
        } else if (damage == "padded") {
            journal += QByteArray(64 << 20, ' ');
        } else if (damage == "renamed") {
            QVERIFY(journal.contains("F+ Cartes%2Fa.dat "));
            journal.replace("F+ Cartes%2Fa.dat ", "F+ Cartes%2Fz.dat ");
        } else if (damage == "older form") {
            // Heading 1, no check line.
            QList<QByteArray> lines = journal.split('\n');
            QVERIFY(lines.size() > 3 && lines.at(lines.size() - 3).startsWith("check "));
            lines[0] = "velquarto restore journal 1";
            lines.removeAt(lines.size() - 3);
            journal = lines.join('\n');
        }
        if (damage == "deleted") {
            QVERIFY(QFile::remove(work + "/journal"));
            journal = "<missing>";
        } else if (damage != "no descriptor") {
            QVERIFY(writeFile(work + "/journal", journal));
        }
        const auto before = snapshot(m_data);

        std::optional<NoFreeDescriptor> noDescriptor;
        if (damage == "no descriptor")
            dataarchive::setJournalReadHook([&] { noDescriptor.emplace(); });
        QStringList kept;
        dataarchive::ArchiveResult restored;
        bool ended = true;
        if (byARestore)
            restored = dataarchive::restoreArchive(archive, m_data);
        else
            ended = dataarchive::finishInterruptedRestores(m_data, &kept);
        noDescriptor.reset();
        dataarchive::setJournalReadHook({});

        QCOMPARE(keptFolders().size(), 1);
        const QString where = beside.filePath(keptFolders().first());
        QVERIFY(workFolders(m_data).isEmpty());
        QCOMPARE(readFile(where + "/journal"), journal);
        QCOMPARE(readFile(where + "/replaced/Cartes/a.dat"), QByteArray("old a"));
        QCOMPARE(readFile(where + "/files/Cartes/a.dat"), QByteArray("new a"));
        QCOMPARE(snapshot(m_data), before);
        if (byARestore) {
            QVERIFY(!restored.ok);
            QCOMPARE(restored.reason,
                     "une restauration précédente, interrompue, a laissé un journal absent ou "
                     "illisible : "
                     "ses fichiers sont gardés dans "
                         + where);
        } else {
            QVERIFY(!ended);
            QCOMPARE(kept, QStringList{where});
        }

        // Out of the way: the next restore runs, and the kept folder stays.
        const dataarchive::ArchiveResult again = dataarchive::restoreArchive(archive, m_data);
        QVERIFY2(again.ok, qPrintable(again.reason));
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), QByteArray("new a"));
        QCOMPARE(keptFolders().size(), 1);
        QDir(where).removeRecursively();
    }

    // A restore stopped after any of its steps (as by a kill), then a
    // start: the data folder holds the old files or the new ones, whole,
    // and nothing is left beside it.
    void restoreKilledAtEachStep()
    {
        const auto putOld = [this] {
            QDir(m_data).removeRecursively();
            QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
            QVERIFY(writeFile(m_data + "/Cartes/b.dat", "old b"));
            QVERIFY(writeFile(m_data + "/keep.txt", "not in the archive"));
        };
        const QString archive = m_out->filePath("Loto_crash.zip");
        QVERIFY(writeCrafted(archive, {{"Cartes/a.dat", "new a"},
                                       {"Cartes/b.dat", "new b"},
                                       {"Resultats/sub/c.txt", "new c"},
                                       {"d.txt", "new d"}}));
        putOld();
        const auto oldData = snapshot(m_data);
        QVERIFY(dataarchive::restoreArchive(archive, m_data).ok);
        const auto newData = snapshot(m_data);
        QVERIFY(oldData != newData);

        const auto leftBeside = [this] {
            return QDir(QFileInfo(m_data).path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .filter("-restore-");
        };
        int olds = 0, news = 0;
        for (int stop = 1;; ++stop) {
            putOld();
            const int code = runStoppedAtStep(
                stop, [&] { return dataarchive::restoreArchive(archive, m_data).ok; });
            QVERIFY2(code == 0 || code == 3, qPrintable(QString::number(code)));
            if (code == 3)
                QVERIFY(!leftBeside().isEmpty());

            databackup::tidyDataFolderAtStart();
            const auto after = snapshot(m_data);
            QVERIFY2(after == oldData || after == newData, qPrintable(QString::number(stop)));
            (after == oldData ? olds : news)++;
            QVERIFY2(leftBeside().isEmpty(), qPrintable(leftBeside().join(", ")));
            if (code == 0)
                break;
            QVERIFY(stop < 100);
        }
        QVERIFY(olds > 0);
        QVERIFY(news > 1);

        // A move refused half-way (the folder that keeps replaced files
        // made unusable) puts everything back before the box.
        putOld();
        dataarchive::setRestoreStepHook([this] {
            const QDir beside(QFileInfo(m_data).path());
            for (const QString &name :
                 beside.entryList({"*-restore-*"}, QDir::Dirs | QDir::Hidden)) {
                const QString journal = beside.filePath(name + "/journal");
                const QString replaced = beside.filePath(name + "/replaced");
                if (QFileInfo::exists(journal) && QFileInfo(replaced).isDir()) {
                    QDir(replaced).removeRecursively();
                    writeFile(replaced, "in the way");
                }
            }
        });
        const dataarchive::ArchiveResult refused = dataarchive::restoreArchive(archive, m_data);
        dataarchive::setRestoreStepHook({});
        QVERIFY(!refused.ok);
        QCOMPARE(snapshot(m_data), oldData);
        QVERIFY(leftBeside().isEmpty());
    }

    // A folder that takes a file's name while the restore runs is the
    // organiser's: it stays where it is with what it holds, and the restore
    // is undone and says why.
    void folderAppearingAtAFileStays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a new file's name") << "Cartes/b.dat";
        QTest::newRow("a replaced file's name") << "Cartes/a.dat";
    }
    void folderAppearingAtAFileStays()
    {
        QFETCH(QString, name);
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
        const QString archive = m_out->filePath("Loto_folder.zip");
        QVERIFY(writeCrafted(
            archive, {{"Cartes/a.dat", "new a"}, {"Cartes/b.dat", "new b"}, {"d.txt", "new d"}}));
        bool planted = false;
        dataarchive::setRestoreStepHook([&] {
            if (planted || workFolders(m_data).isEmpty())
                return;
            planted = true;
            QFile::remove(m_data + '/' + name);
            writeFile(m_data + '/' + name + "/mine.txt", "the organiser's");
        });
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        dataarchive::setRestoreStepHook({});
        QVERIFY(planted);
        QVERIFY(!r.ok);
        QCOMPARE(r.reason, "un dossier occupe la place d'un fichier : " + name);
        QCOMPARE(readFile(m_data + '/' + name + "/mine.txt"), QByteArray("the organiser's"));
        if (name != "Cartes/a.dat")
            QCOMPARE(readFile(m_data + "/Cartes/a.dat"), QByteArray("old a"));
        QVERIFY(!QFileInfo::exists(m_data + "/d.txt"));
        QVERIFY(workFolders(m_data).isEmpty());
    }

    // A folder that takes the name of a file set aside stops the restore
    // and its undo: the box says so and where the files are kept.
    void restoreThatCanNotBeUndoneSaysWhere()
    {
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
        const QString archive = m_out->filePath("Loto_stuck.zip");
        QVERIFY(writeCrafted(archive, {{"Cartes/a.dat", "new a"}, {"Cartes/b.dat", "new b"}}));
        const QDir beside(QFileInfo(m_data).path());
        bool planted = false;
        dataarchive::setRestoreStepHook([&] {
            for (const QString &name : workFolders(m_data))
                if (!planted && QFileInfo::exists(beside.filePath(name + "/replaced/Cartes/a.dat")))
                    planted = writeFile(m_data + "/Cartes/a.dat/mine.txt", "the organiser's");
        });
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        dataarchive::setRestoreStepHook({});
        QVERIFY(planted);
        QVERIFY(!r.ok);
        QCOMPARE(workFolders(m_data).size(), 1);
        const QString work = beside.filePath(workFolders(m_data).first());
        QCOMPARE(r.reason, "un dossier porte ce nom ; la restauration n'a pas pu être annulée "
                           "(impossible de remettre Cartes/a.dat à sa place : un dossier porte ce "
                           "nom) : ses fichiers sont gardés dans "
                               + work);
        QCOMPARE(readFile(work + "/replaced/Cartes/a.dat"), QByteArray("old a"));
        QCOMPARE(readFile(work + "/files/Cartes/a.dat"), QByteArray("new a"));
        QCOMPARE(readFile(m_data + "/Cartes/a.dat/mine.txt"), QByteArray("the organiser's"));
        QDir(work).removeRecursively();
    }

private:
    // A restore that the start could neither finish nor undo (its games
    // folder moved to another place and linked back), the organiser's work
    // meanwhile (when there is some) through that link with the program's
    // own writers, then the folder moved back: what the next undo finds.
    struct WorkWhileStuck {
        QString archive;
        QString elsewhere;
        QByteArray oldA, editedA;
        QMap<QString, QByteArray> before; // the data folder before the restore
    };

    QString olderVersionsPattern() const
    {
        return QFileInfo(m_data).fileName() + " - restauration annulée du *";
    }
    QStringList olderVersionsFolders() const
    {
        return QDir(QFileInfo(m_data).path())
            .entryList({olderVersionsPattern()}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
    void removeOlderVersionsFolders() const
    {
        const QDir beside(QFileInfo(m_data).path());
        for (const QString &name : olderVersionsFolders())
            QDir(beside.filePath(name)).removeRecursively();
    }

    void stuckRestoreThenWork(WorkWhileStuck *w, bool work = true)
    {
        QDir(m_data).removeRecursively();
        removeOlderVersionsFolders();
        w->elsewhere = QFileInfo(m_data).path() + "/elsewhere";
        QDir(w->elsewhere).removeRecursively();
        const QByteArray newA(2 * TCarte::Size, 'n');
        w->oldA = QByteArray(2 * TCarte::Size, 'o');
        w->editedA = newA.left(TCarte::Size) + QByteArray(TCarte::Size, 'e');
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", w->oldA));
        QVERIFY(writeFile(m_data + "/Cartes/c.dat", "old c"));
        QVERIFY(writeFile(m_data + "/Cartes/d.dat", "old d"));
        QVERIFY(writeFile(m_data + "/Notes/n.txt", "old n"));
        QVERIFY(writeFile(m_data + "/keep.txt", "not in the archive"));
        w->before = snapshot(m_data);
        w->archive = m_out->filePath("Loto_stuck_then_work.zip");
        QVERIFY(writeCrafted(w->archive, {{"Cartes/a.dat", newA},
                                          {"Cartes/b.dat", "new b"},
                                          {"Cartes/c.dat", "new c"},
                                          {"Cartes/d.dat", "new d"},
                                          {"Notes/n.txt", "new n"}}));
        // Killed once n.txt is aside: every file of Cartes is the backup's.
        const QDir beside(QFileInfo(m_data).path());
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            dataarchive::setRestoreStepHook([&] {
                for (const QString &name : workFolders(m_data))
                    if (QFileInfo::exists(beside.filePath(name + "/replaced/Notes/n.txt")))
                        _exit(3);
            });
            dataarchive::restoreArchive(w->archive, m_data);
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 3);
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), newA);

        QVERIFY(QDir().mkpath(w->elsewhere));
        QVERIFY(QDir().rename(m_data + "/Cartes", w->elsewhere + "/Cartes"));
        QVERIFY(QFile::link(w->elsewhere + "/Cartes", m_data + "/Cartes"));
        QList<dataarchive::UnfinishedRestore> unfinished;
        QList<dataarchive::KeptChanges> changed;
        QVERIFY(!dataarchive::finishInterruptedRestores(m_data, nullptr, &unfinished, &changed));
        QCOMPARE(unfinished.size(), 1);
        QCOMPARE(unfinished.first().reason,
                 QString("élément menant hors du dossier des données : Cartes/d.dat"));
        QVERIFY(changed.isEmpty());
        QCOMPARE(readFile(m_data + "/Notes/n.txt"), QByteArray("old n"));
        if (work)
            workThroughTheLink();

        // The way is clear again.
        QVERIFY(QFile::remove(m_data + "/Cartes"));
        QVERIFY(QDir().rename(w->elsewhere + "/Cartes", m_data + "/Cartes"));
        QCOMPARE(workFolders(m_data).size(), 1);
    }

    void workThroughTheLink()
    {
        // A record rewritten in place; a file written whole (a new inode);
        // one written whole again with the same bytes and time.
        GameFile game(m_data + "/Cartes/a.dat");
        QVERIFY(game.open(GameFile::Mode::ReadWrite));
        QVERIFY(game.write(1, TCarte(QByteArray(TCarte::Size, 'e'))));
        game.close();
        QVERIFY(writeWholeFile(m_data + "/Cartes/b.dat", "the organiser's b"));
        struct stat before;
        QCOMPARE(::stat(QFile::encodeName(m_data + "/Cartes/d.dat").constData(), &before), 0);
        QVERIFY(writeWholeFile(m_data + "/Cartes/d.dat", "new d"));
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(
            utimensat(AT_FDCWD, QFile::encodeName(m_data + "/Cartes/d.dat").constData(), times, 0),
            0);
    }

    // The stuck restore's journal as it reads once its disk is back under
    // another device number (plugged in elsewhere, an encrypted volume
    // opened again), nothing else of it changed.
    void renumberTheJournalsDisk()
    {
        const QString journalPath =
            QFileInfo(m_data).path() + '/' + workFolders(m_data).first() + "/journal";
        const QList<QByteArray> lines = readFile(journalPath).split('\n');
        QVERIFY(lines.size() > 4 && lines.first() == "velquarto restore journal 3");
        QByteArray renumbered = lines.first() + '\n';
        int files = 0;
        for (qsizetype i = 1; i < lines.size() - 3; ++i) {
            QList<QByteArray> fields = lines.at(i).split(' ');
            if (fields.size() == 7) {
                fields[2] = QByteArray::number(fields.at(2).toULongLong() + 7);
                ++files;
            }
            renumbered += fields.join(' ') + '\n';
        }
        QCOMPARE(files, 5);
        renumbered += "check "
                      + QCryptographicHash::hash(renumbered, QCryptographicHash::Sha256).toHex()
                      + "\nend\n";
        QVERIFY(writeFile(journalPath, renumbered));
    }

    // What the organiser did is there, the restore's untouched files are
    // undone, the older versions wait in one folder beside the data folder.
    void checkWorkKept(const WorkWhileStuck &w, const QByteArray &c)
    {
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), w.editedA);
        QCOMPARE(readFile(m_data + "/Cartes/b.dat"), QByteArray("the organiser's b"));
        QCOMPARE(readFile(m_data + "/Cartes/c.dat"), c);
        QCOMPARE(readFile(m_data + "/Cartes/d.dat"), QByteArray("new d"));
        QCOMPARE(readFile(m_data + "/Notes/n.txt"), QByteArray("old n"));
        QCOMPARE(readFile(m_data + "/keep.txt"), QByteArray("not in the archive"));
        QVERIFY(workFolders(m_data).isEmpty());
        QCOMPARE(olderVersionsFolders().size(), 1);
        QMap<QString, QByteArray> older{
            {"Cartes", "<dir>"}, {"Cartes/a.dat", w.oldA}, {"Cartes/d.dat", "old d"}};
        if (c != "old c")
            older.insert("Cartes/c.dat", "old c");
        QCOMPARE(snapshot(olderVersionsPath()), older);
    }
    // What a start tells of a finished undo that left nothing unfinished
    // and kept no staged file aside.
    void finishNothingUnfinished(QList<dataarchive::KeptChanges> *changed)
    {
        QStringList kept;
        QList<dataarchive::UnfinishedRestore> unfinished;
        QVERIFY(dataarchive::finishInterruptedRestores(m_data, &kept, &unfinished, changed));
        QVERIFY(kept.isEmpty());
        QVERIFY(unfinished.isEmpty());
    }
    QString olderVersionsPath() const
    {
        return QFileInfo(m_data).path() + '/' + olderVersionsFolders().value(0);
    }

private slots:
    // Files changed after a stuck restore put them in place are never
    // overwritten nor removed by its undo, whether the next start or a new
    // restore ends it; the versions they replaced are kept and named, and
    // a restore run afterwards leaves them where they are.
    void undoKeepsWhatChangedWhileStuck_data()
    {
        QTest::addColumn<bool>("byARestore");
        QTest::addColumn<bool>("numberedAnew");
        QTest::newRow("at start") << false << false;
        QTest::newRow("before a restore") << true << false;
        QTest::newRow("at start, disk numbered anew") << false << true;
    }
    void undoKeepsWhatChangedWhileStuck()
    {
        QFETCH(bool, byARestore);
        QFETCH(bool, numberedAnew);
        WorkWhileStuck w;
        stuckRestoreThenWork(&w);
        if (numberedAnew && !QTest::currentTestFailed())
            renumberTheJournalsDisk();
        if (QTest::currentTestFailed())
            return;
        const QString second = m_out->filePath("Loto_second.zip");
        QVERIFY(writeCrafted(second, {{"Cartes/a.dat", "second a"}}));
        const QStringList files{"Cartes/a.dat", "Cartes/b.dat", "Cartes/d.dat"};

        if (byARestore) {
            const dataarchive::ArchiveResult r = dataarchive::restoreArchive(second, m_data);
            QVERIFY(!r.ok);
            QCOMPARE(r.reason,
                     "une restauration précédente, interrompue, a été annulée, mais les fichiers "
                     "modifiés depuis qu'elle les avait mis en place sont restés tels quels "
                     "(Cartes/a.dat, Cartes/b.dat, Cartes/d.dat), les versions qu'ils avaient "
                     "remplacées sont gardées dans "
                         + olderVersionsPath()
                         + "\nrien n'a été restauré : relancez la restauration pour remplacer "
                           "aussi ces fichiers");
        } else {
            QList<dataarchive::KeptChanges> changed;
            finishNothingUnfinished(&changed);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(changed.size(), 1);
            QCOMPARE(changed.first().files, files);
            QCOMPARE(changed.first().olderVersions, olderVersionsPath());
        }
        checkWorkKept(w, "old c");

        const auto older = snapshot(olderVersionsPath());
        const dataarchive::ArchiveResult again = dataarchive::restoreArchive(second, m_data);
        QVERIFY2(again.ok, qPrintable(again.reason));
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), QByteArray("second a"));
        QCOMPARE(olderVersionsFolders().size(), 1);
        QCOMPARE(snapshot(olderVersionsPath()), older);
        removeOlderVersionsFolders();
        QDir(w.elsewhere).removeRecursively();
    }

    // Nothing touched while stuck, the disk back under another number: the
    // undo is whole and has nothing to tell.
    void undoOnADiskNumberedAnewKeepsNothingUntouched()
    {
        WorkWhileStuck w;
        stuckRestoreThenWork(&w, false);
        if (!QTest::currentTestFailed())
            renumberTheJournalsDisk();
        if (QTest::currentTestFailed())
            return;
        QList<dataarchive::KeptChanges> changed;
        finishNothingUnfinished(&changed);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(changed.isEmpty(), qPrintable(changed.value(0).files.join(", ")));
        QCOMPARE(snapshot(m_data), w.before);
        QVERIFY(workFolders(m_data).isEmpty());
        QVERIFY(olderVersionsFolders().isEmpty());
        QDir(w.elsewhere).removeRecursively();
    }

    // That undo stopped after any of its steps (as by a kill), then the
    // next start: nothing the organiser wrote is lost, the older versions
    // are all in one folder, and the start names them. Among the stops,
    // one with everything of the work folder gone but the record of what
    // was kept: that record goes last.
    void undoKeepingChangesKilledAtEachStep()
    {
        int kills = 0;
        int killsWithTheRecordAlone = 0;
        for (int stop = 1;; ++stop) {
            WorkWhileStuck w;
            stuckRestoreThenWork(&w);
            if (QTest::currentTestFailed())
                return;
            const QString work = QFileInfo(m_data).path() + '/' + workFolders(m_data).first();
            const int code = runStoppedAtStep(
                stop, [&] { return dataarchive::finishInterruptedRestores(m_data); });
            QVERIFY2(code == 0 || code == 3, qPrintable(QString::number(code)));
            if (QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                == QStringList{"kept"})
                ++killsWithTheRecordAlone;

            QList<dataarchive::KeptChanges> changed;
            QVERIFY(dataarchive::finishInterruptedRestores(m_data, nullptr, nullptr, &changed));
            const QString at = QString("stopped at step %1").arg(stop);
            checkWorkKept(w, "old c");
            if (QTest::currentTestFailed())
                return qWarning("%s", qPrintable(at));
            // Not stopped, the undo itself told it.
            if (code == 0) {
                QVERIFY(changed.isEmpty());
                break;
            }
            QVERIFY2(changed.size() == 1, qPrintable(at));
            QCOMPARE(changed.first().files,
                     QStringList({"Cartes/a.dat", "Cartes/b.dat", "Cartes/d.dat"}));
            QCOMPARE(changed.first().olderVersions, olderVersionsPath());
            ++kills;
            QVERIFY(stop < 100);
        }
        QVERIFY(kills >= 5);
        QVERIFY(killsWithTheRecordAlone > 0);
        removeOlderVersionsFolders();
    }

    // A journal an earlier build wrote does not say what the restore put in
    // place: its undo overwrites and removes none of those files.
    void undoOfAnEarlierBuildsJournalOverwritesNothing()
    {
        WorkWhileStuck w;
        stuckRestoreThenWork(&w);
        if (QTest::currentTestFailed())
            return;
        const QString journalPath =
            QFileInfo(m_data).path() + '/' + workFolders(m_data).first() + "/journal";
        QList<QByteArray> lines = readFile(journalPath).split('\n');
        QVERIFY(lines.size() > 4 && lines.first() == "velquarto restore journal 3");
        QByteArray earlier = "velquarto restore journal 2\n";
        for (qsizetype i = 1; i < lines.size() - 3; ++i)
            earlier += lines.at(i).split(' ').mid(0, 2).join(' ') + '\n';
        earlier += "check " + QCryptographicHash::hash(earlier, QCryptographicHash::Sha256).toHex()
                   + "\nend\n";
        QVERIFY(writeFile(journalPath, earlier));

        QList<dataarchive::KeptChanges> changed;
        QVERIFY(dataarchive::finishInterruptedRestores(m_data, nullptr, nullptr, &changed));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().files,
                 QStringList({"Cartes/a.dat", "Cartes/b.dat", "Cartes/c.dat", "Cartes/d.dat"}));
        checkWorkKept(w, "new c");
        removeOlderVersionsFolders();
    }

    // A link put in the data folder once the archive was checked leads no
    // file of the archive out of it, with openat2 and without.
    void linkPlantedDuringARestore_data()
    {
        QTest::addColumn<bool>("openat2");
        QTest::newRow("openat2") << true;
        QTest::newRow("no openat2") << false;
    }
    void linkPlantedDuringARestore()
    {
        QFETCH(bool, openat2);
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
        QList<CraftedEntry> entries{{"Cartes/a.dat", "new a"}};
        for (int i = 0; i < 20; ++i)
            entries.append({QString("Soir/f%1.dat").arg(i, 2, 10, QChar('0')).toUtf8(), "evening"});
        const QString archive = m_out->filePath("Loto_link.zip");
        QVERIFY(writeCrafted(archive, entries));
        const auto before = snapshot(m_data);
        QTemporaryDir outside;
        // Once the restore has made the folder, a link takes its place.
        bool planted = false;
        dataarchive::setRestoreStepHook([&] {
            const QFileInfo made(m_data + "/Soir");
            if (planted || !made.isDir() || made.isSymLink())
                return;
            planted = QDir(made.filePath()).removeRecursively()
                      && QFile::link(outside.path(), made.filePath());
        });
        FolderBeneath::setOpenat2Missing(!openat2);
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        FolderBeneath::setOpenat2Missing(false);
        dataarchive::setRestoreStepHook({});
        QVERIFY(planted);
        QVERIFY(!r.ok);
        QCOMPARE(r.reason, QString("élément menant hors du dossier des données : Soir/f00.dat"));
        QVERIFY2(QDir(outside.path()).isEmpty(),
                 qPrintable(QDir(outside.path()).entryList(QDir::Files).join(", ")));
        auto after = snapshot(m_data);
        QCOMPARE(after.take("Soir"), "-> " + outside.path().toUtf8());
        QCOMPARE(after, before);
        QVERIFY(workFolders(m_data).isEmpty());
    }

    // A restore killed part-way, then a link put where it had made a folder:
    // undoing it at the next start removes nothing the link leads to, and
    // the work folder stays with what it kept aside.
    void undoThroughAPlantedLinkRemovesNothingOutside_data()
    {
        QTest::addColumn<bool>("openat2");
        QTest::newRow("openat2") << true;
        QTest::newRow("no openat2") << false;
    }
    void undoThroughAPlantedLinkRemovesNothingOutside()
    {
        QFETCH(bool, openat2);
        QVERIFY(writeFile(m_data + "/Cartes/a.dat", "old a"));
        const QString archive = m_out->filePath("Loto_undo.zip");
        QVERIFY(writeCrafted(archive, {{"Cartes/a.dat", "new a"},
                                       {"Sub/victim.dat", "the archive's"},
                                       {"Block/x.dat", "x"}}));
        // Killed once Sub/victim.dat is in place.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            dataarchive::setRestoreStepHook([&] {
                if (QFileInfo::exists(m_data + "/Sub/victim.dat"))
                    _exit(3);
            });
            dataarchive::restoreArchive(archive, m_data);
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 3);
        QCOMPARE(workFolders(m_data).size(), 1);
        const QString work = QFileInfo(m_data).path() + '/' + workFolders(m_data).first();

        // Sub now leads outside, to a file of the same name; a file where
        // Block was makes the next start undo the restore.
        QTemporaryDir outside;
        QVERIFY(writeFile(outside.filePath("victim.dat"), "outside the data folder"));
        QVERIFY(QDir(m_data + "/Sub").removeRecursively());
        QVERIFY(QFile::link(outside.path(), m_data + "/Sub"));
        QVERIFY(QDir(m_data + "/Block").removeRecursively());
        QVERIFY(writeFile(m_data + "/Block", "in the way"));

        FolderBeneath::setOpenat2Missing(!openat2);
        QList<dataarchive::UnfinishedRestore> unfinished;
        const bool ended = dataarchive::finishInterruptedRestores(m_data, nullptr, &unfinished);
        FolderBeneath::setOpenat2Missing(false);
        QVERIFY(!ended);
        QCOMPARE(unfinished.size(), 1);
        QCOMPARE(unfinished.first().folder, work);
        QCOMPARE(unfinished.first().reason,
                 QString("élément menant hors du dossier des données : Sub/victim.dat"));
        QCOMPARE(readFile(outside.filePath("victim.dat")), QByteArray("outside the data folder"));
        QCOMPARE(readFile(m_data + "/Cartes/a.dat"), QByteArray("old a"));
        QCOMPARE(readFile(m_data + "/Block"), QByteArray("in the way"));
        QVERIFY(QFileInfo(work + "/journal").isFile());
        QDir(work).removeRecursively();
    }

    // Temporary files of writes that were killed never reach a backup or a
    // list of games, and the next start removes them.
    void temporaryFilesOfKilledWrites()
    {
        fillData();
        const QString games = m_data + "/Cartes";
        const QString leftover = games + "/.Soir.dat.k3j9x2.vqtmp";
        const QString deepLeftover = m_data + "/Resultats/sub/.r.txt.abc.vqtmp";
        QVERIFY(writeFile(leftover, QByteArray(5000, 'p')));
        QVERIFY(writeFile(deepLeftover, "partial"));
        QVERIFY(writeFile(games + "/Soir.dat.bak", "the organiser's own"));
        QVERIFY(!listGameFiles(games).join(',').contains("vqtmp"));

        const QString archive = m_out->filePath("Loto_Sauvegarde_tmp.zip");
        QVERIFY(dataarchive::writeArchive(m_data, archive).ok);
        int error = 0;
        zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
        QVERIFY(za);
        const QStringList names = entryNames(za);
        zip_discard(za);
        QVERIFY(names.contains("Cartes/Soir.dat.bak"));
        QVERIFY2(names.filter("vqtmp").isEmpty(), qPrintable(names.join(", ")));

        databackup::tidyDataFolderAtStart();
        QVERIFY(!QFile::exists(leftover));
        QVERIFY(!QFile::exists(deepLeftover));
        QCOMPARE(readFile(games + "/Soir.dat.bak"), QByteArray("the organiser's own"));
        QCOMPARE(readFile(m_data + "/Resultats/sub/deep.txt"), QByteArray("deep"));
    }

    // The organiser's copies of a backup, set aside beside it under names of
    // their own, and whatever else is there named like a backup being
    // written, stay through every backup. A backup killed while writing
    // leaves only the program's own temporary file, which no other write's
    // sweep takes while it is written and the next backup removes.
    void backupKeepsWhatLooksLikeIt()
    {
        fillData();
        QCOMPARE(dataarchive::writeArchive(m_data, m_out->filePath("Loto_aside.zip")).ok, true);
        const BackupLookAlikes lookAlikes(m_out->path(),
                                          readFile(m_out->filePath("Loto_aside.zip")));
        QVERIFY(QFile::remove(m_out->filePath("Loto_aside.zip")));
        QStringList organisers = lookAlikes.names();

        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            dataarchive::writeArchive(m_data, m_out->filePath("Loto_killed.zip"), [](double share) {
                if (share >= 0.5)
                    ::raise(SIGKILL);
            });
            _exit(0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QStringList left =
            QDir(m_out->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : std::as_const(organisers))
            left.removeAll(name);
        QCOMPARE(left.size(), 1);
        QVERIFY2(isWholeFileTemporary(left.first()), qPrintable(left.first()));

        // While a backup writes, a sweep of its folder leaves its file alone.
        RecordingNotifier notes;
        int sweptWhileWriting = -1;
        const dataarchive::ArchiveResult r = dataarchive::writeArchive(
            m_data, m_out->filePath("Loto_Sauvegarde_swept.zip"), [&](double share) {
                if (sweptWhileWriting < 0 && share > 0.2)
                    sweptWhileWriting = removeWholeFileTemporariesBeside(m_out->path());
            });
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(sweptWhileWriting, 0);
        QVERIFY(!QFile::exists(m_out->filePath(left.first())));

        QCOMPARE(databackup::PrepaLanctSauvegardePpal(m_out->path(), nullptr), Outcome::Done);
        QCOMPARE(notes.texts(), QStringList{"Opération terminée"});
        QCOMPARE(lookAlikes.changes(), QString());
        QStringList after =
            QDir(m_out->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        organisers << "Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip"
                   << "Loto_Sauvegarde_swept.zip";
        organisers.sort();
        after.sort();
        QCOMPARE(after, organisers);
    }

    // Names without the UTF-8 flag come from the DOS code page 850.
    void codePage850Names()
    {
        const QString archive = m_out->filePath("Loto_dos.zip");
        // 0x82 is "é" and 0x85 "à" in code page 850 (and not valid UTF-8 alone).
        QVERIFY(writeCrafted(archive, {{"Soir\x82"
                                        "e.dat",
                                        "one", ZIP_FL_ENC_RAW, 0},
                                       {"R\x82sultats\\d\x85t.txt", "two", ZIP_FL_ENC_RAW, 0},
                                       {"plain.txt", "three", ZIP_FL_ENC_RAW, 0}}));
        QVERIFY(dataarchive::restoreArchive(archive, m_data).ok);
        QCOMPARE(readFile(m_data + "/Soirée.dat"), QByteArray("one"));
        QCOMPARE(readFile(m_data + "/Résultats/dàt.txt"), QByteArray("two"));
        QCOMPARE(readFile(m_data + "/plain.txt"), QByteArray("three"));
    }

    // Archives of other zip tools: names in UTF-8 without the flag (zip on
    // Linux), with it, in the DOS code page, and with the Unicode-path extra
    // field, which names the entry unless it was made for another name.
    void entryNamesFromOtherTools_data()
    {
        QTest::addColumn<ToolEntry>("entry");
        QTest::addColumn<QString>("restored");
        const QByteArray utf8 = "Soirée/été à Noël.dat";
        QTest::newRow("UTF-8 without the flag") << ToolEntry{utf8} << "Soirée/été à Noël.dat";
        QTest::newRow("UTF-8 with the flag") << ToolEntry{utf8, true} << "Soirée/été à Noël.dat";
        QTest::newRow("code page 850") << ToolEntry{"Soir\x82"
                                                    "e/\x82t\x82 \x85 No\x89l.dat"}
                                       << "Soirée/été à Noël.dat";
        QTest::newRow("code page 850 like UTF-8 bytes")
            << ToolEntry{"\xC3\xA9t\xC3.dat"} << "├®t├.dat";
        QTest::newRow("extra field over code page 850")
            << ToolEntry{"Prix 5 ?.txt", false, "Prix 5 €.txt"} << "Prix 5 €.txt";
        QTest::newRow("extra field over UTF-8")
            << ToolEntry{utf8, false, "Soirée/été à Noël.dat"} << "Soirée/été à Noël.dat";
        QTest::newRow("extra field of another name")
            << ToolEntry{"\x82t\x82.dat", false, "autre.dat", "autrefois.dat"} << "été.dat";
    }
    void entryNamesFromOtherTools()
    {
        QFETCH(ToolEntry, entry);
        QFETCH(QString, restored);
        const QString archive = m_out->filePath("Loto_outil.zip");
        QVERIFY(writeFile(archive, toolArchive(entry, "contenu")));
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        QVERIFY2(r.ok, qPrintable(r.reason));
        QMap<QString, QByteArray> files = snapshot(m_data);
        files.remove(QFileInfo(restored).path());
        QCOMPARE(files.keys(), QStringList{restored});
        QCOMPARE(files.value(restored), QByteArray("contenu"));
    }

    // Our own backups store names in the DOS code page without the UTF-8
    // flag, as archivers on Windows read them; a name that code page can't
    // hold keeps UTF-8 and the flag. Both restore with their accents, and so
    // do older backups, every name in flagged UTF-8.
    void entryNamesInTheDosCodePage()
    {
        const QMap<QString, QByteArray> files = {{"Cartes/Soirée du 5 mars.dat", "soirée"},
                                                 {"Résultats/Noël à Sète.txt", "noël"},
                                                 {"Prix 5 €.txt", "euro"},
                                                 {"Œuvres/liste.txt", "oeuvres"},
                                                 {"plain.txt", "plain"}};
        for (auto f = files.cbegin(); f != files.cend(); ++f)
            QVERIFY(writeFile(m_data + '/' + f.key(), f.value()));
        const auto before = snapshot(m_data);
        const QString archive = m_out->filePath("Loto_noms.zip");
        QVERIFY(dataarchive::writeArchive(m_data, archive).ok);

        QMap<QByteArray, quint16> stored;
        for (const auto &[name, flags] : centralNames(readFile(archive)))
            stored.insert(name, flags);
        const QMap<QByteArray, bool> expected = {// bytes as stored, UTF-8 flag
                                                 {"Cartes/", false},
                                                 {"Cartes/Soir\x82"
                                                  "e du 5 mars.dat",
                                                  false},
                                                 {"R\x82sultats/", false},
                                                 {"R\x82sultats/No\x89l \x85 S\x8Ate.txt", false},
                                                 {"Prix 5 \xE2\x82\xAC.txt", true},
                                                 {"\xC5\x92uvres/", true},
                                                 {"\xC5\x92uvres/liste.txt", true},
                                                 {"plain.txt", false}};
        QCOMPARE(stored.keys(), expected.keys());
        for (auto e = expected.cbegin(); e != expected.cend(); ++e)
            QVERIFY2(bool(stored.value(e.key()) & 0x800) == e.value(),
                     qPrintable(QString::fromLatin1(e.key()) + ": flags 0x"
                                + QString::number(stored.value(e.key()), 16)));

        QDir(m_data).removeRecursively();
        QVERIFY(QDir().mkpath(m_data));
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(snapshot(m_data), before);

        // An older backup: every name in UTF-8, flagged.
        const QString older = m_out->filePath("Loto_ancienne.zip");
        QVERIFY(writeCrafted(older, {{"Cartes/Soirée du 5 mars.dat", "older"},
                                     {"Résultats/Noël à Sète.txt", "older noël"}}));
        QDir(m_data).removeRecursively();
        QVERIFY(QDir().mkpath(m_data));
        QVERIFY(dataarchive::restoreArchive(older, m_data).ok);
        QCOMPARE(readFile(m_data + "/Cartes/Soirée du 5 mars.dat"), QByteArray("older"));
        QCOMPARE(readFile(m_data + "/Résultats/Noël à Sète.txt"), QByteArray("older noël"));
    }

    // Names whose DOS bytes happen to be well-formed UTF-8 ("ÈÉ" is D4 90,
    // "Ԑ" in UTF-8) come back from our own backup as they were, beside
    // plain and accented ones, as files and as folders.
    void ownBackupRestoresEveryName_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"ÈÉ.dat", "Ãé.dat", "ÎÇ.dat", "ÔÉÉ.dat", "ÈÉ/liste.txt",
                                 "Soirée du 5 mars.dat", "Noël/à Sète.txt", "plain.txt"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void ownBackupRestoresEveryName()
    {
        QFETCH(QString, name);
        QVERIFY(writeFile(m_data + '/' + name, name.toUtf8()));
        const auto before = snapshot(m_data);
        const QString archive = m_out->filePath("Loto_noms.zip");
        QVERIFY(dataarchive::writeArchive(m_data, archive).ok);
        QDir(m_data).removeRecursively();
        QVERIFY(QDir().mkpath(m_data));
        const dataarchive::ArchiveResult r = dataarchive::restoreArchive(archive, m_data);
        QVERIFY2(r.ok, qPrintable(r.reason));
        QCOMPARE(snapshot(m_data), before);
    }

    void unsafeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "Cartes/a.dat" << true;
        QTest::newRow("dots in a name") << "a..b/..c" << true;
        QTest::newRow("dot part") << "./a" << true;
        QTest::newRow("parent") << "a/../../x" << false;
        QTest::newRow("backslash parent") << "a\\..\\x" << false;
        QTest::newRow("absolute") << "/etc/x" << false;
        QTest::newRow("backslash absolute") << "\\x" << false;
        QTest::newRow("drive") << "c:x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void unsafeNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(dataarchive::unsafeNameReason(name).isEmpty(), safe);
    }

    // A failed backup leaves an archive the user agreed to replace as it
    // was, and no partial file.
    void failedBackupKeepsOldArchive()
    {
        fillData();
        const QString archive = m_out->filePath("Loto_Sauvegarde_old.zip");
        QVERIFY(writeFile(archive, "the earlier backup"));
        bool removed = false;
        const dataarchive::ArchiveResult r =
            dataarchive::writeArchive(m_data, archive, [&](double) {
                if (!removed)
                    removed = QFile::remove(m_data + "/Resultats/sub/deep.txt");
            });
        QVERIFY(removed);
        QVERIFY(!r.ok);
        QCOMPARE(readFile(archive), QByteArray("the earlier backup"));
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Loto_Sauvegarde_old.zip"});

        // An empty data folder gives no archive rather than removing the old one.
        QVERIFY(QDir(m_data).removeRecursively());
        QVERIFY(QDir().mkpath(m_data));
        QVERIFY(!dataarchive::writeArchive(m_data, archive).ok);
        QCOMPARE(readFile(archive), QByteArray("the earlier backup"));
    }

    // The disk fills inside the archive's last write, the one that holds
    // the central directory: the backup fails with the disk's reason and
    // the earlier archive stays as it was, with nothing beside it.
    void diskFullInTheLastWriteKeepsTheEarlierArchive()
    {
        fillData();
        QByteArray noise(3 << 20, '\0');
        QRandomGenerator(12).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QVERIFY(writeFile(m_data + "/Resultats/bruit.bin", noise));
        const QString archive = m_out->filePath("Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip");
        RecordingNotifier notes;
        QCOMPARE(databackup::PrepaLanctSauvegardePpal(m_out->path(), nullptr), Outcome::Done);
        const QByteArray earlier = readFile(archive);

        notes.clear();
        notes.answerNext(Yes); // replace the earlier archive
        Outcome outcome;
        {
            // The same data makes an archive as long: its last bytes go
            // past the limit.
            const FileSizeLimit full(earlier.size() - 1);
            outcome = databackup::PrepaLanctSauvegardePpal(m_out->path(), nullptr);
        }
        QCOMPARE(outcome, Outcome::Failed);
        QCOMPARE(notes.texts().last(),
                 remarkAndLines("Erreur survenue pendant la création du fichier",
                                "erreur d'écriture : " + systemReason(EFBIG)));
        QCOMPARE(readFile(archive), earlier);
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(archive).fileName()});
    }

    // The whole temporary file, the archive's central directory included,
    // reaches the disk before it takes the archive's name.
    void backupSyncsItsTemporaryBeforeItsRename()
    {
        fillData();
        const QString archive = m_out->filePath("Loto_Sauvegarde_synced.zip");
        QVERIFY(writeFile(archive, "the earlier backup"));
        struct Synced {
            ino_t inode;
            off_t size;
            bool named; // the file already had the archive's name
        };
        QList<Synced> synced;
        setDiskSyncCalls({[&](int fd) {
                              struct stat st, there;
                              if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
                                  synced.append(
                                      {st.st_ino, st.st_size,
                                       ::stat(QFile::encodeName(archive).constData(), &there) == 0
                                           && there.st_ino == st.st_ino});
                              return ::fsync(fd);
                          },
                          {}});
        const dataarchive::ArchiveResult r = dataarchive::writeArchive(m_data, archive);
        setDiskSyncCalls({});
        QVERIFY2(r.ok, qPrintable(r.reason));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(archive).constData(), &st), 0);
        const auto whole = std::find_if(synced.cbegin(), synced.cend(), [&](const Synced &s) {
            return s.inode == st.st_ino && s.size == st.st_size && !s.named;
        });
        QVERIFY2(whole != synced.cend(), "the archive was not synced whole before its rename");
    }

    // A data folder whose archive the restore would refuse is never backed
    // up as done: refused before anything is written where the backup can
    // tell (too many files), otherwise once the archive, read back, fails
    // the restore's checks; the earlier archive stays.
    void backupTheRestoreWouldRefuseFails_data()
    {
        QTest::addColumn<qint64>("maxEntries");
        QTest::addColumn<qint64>("maxRatio");
        QTest::addColumn<QString>("reason");
        QTest::newRow("more files than a restore takes")
            << qint64(3) << qint64(250)
            << "le dossier des données contient trop de fichiers et de dossiers pour être "
               "restauré (8, au plus 3)";
        QTest::newRow("packed beyond what a restore takes")
            << qint64(200000) << qint64(2)
            << "la sauvegarde écrite ne pourrait pas être restaurée : élément anormalement "
               "compressé (70003 octets pour ";
    }
    void backupTheRestoreWouldRefuseFails()
    {
        QFETCH(qint64, maxEntries);
        QFETCH(qint64, maxRatio);
        QFETCH(QString, reason);
        fillData();
        const QString archive = m_out->filePath("Loto_Sauvegarde_old.zip");
        QVERIFY(writeFile(archive, "the earlier backup"));
        dataarchive::RestoreLimits limits;
        limits.maxEntries = maxEntries;
        limits.maxRatio = maxRatio;
        limits.ratioFreeBytes = 1000;
        const dataarchive::ArchiveResult r = dataarchive::writeArchive(m_data, archive, {}, limits);
        QVERIFY(!r.ok);
        QVERIFY2(r.reason.startsWith(reason), qPrintable(r.reason));
        QCOMPARE(readFile(archive), QByteArray("the earlier backup"));
        QCOMPARE(QDir(m_out->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Loto_Sauvegarde_old.zip"});
    }

    void windowChoices()
    {
        QVERIFY(EcritureRegistre("Loca_DossSauvegarde", m_out->path()));
        TfrmExp frm;
        frm.show();
        QCOMPARE(frm.size(), QSize(748, 497));
        QCOMPARE(frm.LblCheminSauvgFrm->text(), m_out->path());

        // A cancelled browser keeps the folder and says so.
        RecordingNotifier notes;
        frm.chooseFolder = [](QWidget *, const QString &) { return QString(); };
        frm.BtnParcourirSvg->click();
        QCOMPARE(notes.texts(), QStringList{"Pas de répertoire en sélection ..."});
        QCOMPARE(notes.seen().at(0).title, QString("Logiciel Velquarto..."));
        QCOMPARE(frm.LblCheminSauvgFrm->text(), m_out->path());

        // A chosen folder is stored at once and shown at the next opening.
        QTemporaryDir other;
        notes.clear();
        frm.chooseFolder = [&](QWidget *, const QString &) { return other.path(); };
        frm.BtnParcourirSvg->click();
        QVERIFY(notes.seen().isEmpty());
        QCOMPARE(LectureRegistreTexte("Loca_DossSauvegarde"), other.path());
        TfrmExp again;
        again.show();
        QCOMPARE(again.LblCheminSauvgFrm->text(), other.path());

        // The backup button writes into the shown folder; the window is
        // enabled again afterwards.
        fillData();
        frm.BtnLanctSauvg->click();
        QCOMPARE(notes.texts(), QStringList{"Opération terminée"});
        QVERIFY(QFile::exists(other.filePath("Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip")));
        QVERIFY(frm.isEnabled());

        // The restore button takes the chosen archive.
        frm.chooseFile = [&](QWidget *) {
            return other.filePath("Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip");
        };
        frm.BtnParcourirRestaur->click();
        QVERIFY(QFile::remove(m_data + "/.hidden"));
        notes.clear();
        notes.answerNext(Yes);
        frm.BtnLanctRestaur->click();
        QCOMPARE(readFile(m_data + "/.hidden"), QByteArray("hidden bytes"));
        QVERIFY(frm.isEnabled());
    }
};

VQ_TEST_MAIN(TestDataBackup)
#include "test_data_backup.moc"
