#include "backup_look_alikes.h"
#include "program_start.h"
#include "vq_test.h"

#include "games/data_archive.h"
#include "games/data_backup.h"
#include "mainwindow/app_start.h"
#include "platform/file_dialogs.h"
#include "platform/file_writes.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "printing/page_document.h"
#include "printing/page_output.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

// A PDF export or a backup killed half-way leaves its temporary file beside
// the file it was writing, in a folder of the organiser's: the next start
// removes it, and only it, whatever else there is named like it.
namespace {

// Hands the first bytes of the PDF on, then the process is killed.
class KilledWhileWriting : public QIODevice {
public:
    explicit KilledWhileWriting(QIODevice &file) : m_file(file) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 len) override
    {
        m_file.write(data, len);
        ::raise(SIGKILL);
        return len;
    }

private:
    QIODevice &m_file;
};

void fillDocument(PageDocument &doc)
{
    for (int i = 0; i < 20; ++i) {
        doc.addPage(21000, 29700);
        doc.Canvas().TextRect(2000, 2000, 19000, 8000, QStringLiteral("Carton %1").arg(i));
    }
}

// Exports to `path` in a child process killed at its first bytes.
bool exportKilledHalfWay(const PageDocument &doc, const QString &path)
{
    const pid_t child = fork();
    if (child == 0) {
        setWholeFileInterposer(
            [](QIODevice &file) { return std::make_unique<KilledWhileWriting>(file); });
        SaveAsPDF(doc, path);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status)
           && WTERMSIG(status) == SIGKILL;
}

// A backup of `data` to `archive` in a child process killed half-way
// through its writing.
bool backupKilledHalfWay(const QString &data, const QString &archive)
{
    const pid_t child = fork();
    if (child == 0) {
        dataarchive::writeArchive(data, archive, [](double share) {
            if (share >= 0.5)
                ::raise(SIGKILL);
        });
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status)
           && WTERMSIG(status) == SIGKILL;
}

QStringList temporariesIn(const QString &folder)
{
    QStringList found;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (isWholeFileTemporary(name))
            found << name;
    return found;
}

} // namespace

class TestStartSaveTemporaries : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void killedExportsLeaveNothingAfterTheNextStart()
    {
        RecordingNotifier notes;
        PageDocument doc;
        fillDocument(doc);
        // The folder the PDF dialog remembers, and the documents, where the
        // dialogs for games and backups open when they remember none.
        const QString exports = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("Exports"));
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(exports) && QDir().mkpath(documents));
        QVERIFY(EcritureRegistre(dialogFolderSetting(DialogFiles::Pdf), exports));

        QMap<QString, QByteArray> kept;
        for (const QString &folder : {exports, documents}) {
            const QString pdf = folder + QStringLiteral("/Soir.pdf");
            QCOMPARE(SaveAsPDF(doc, pdf), PdfResult::Written);
            QVERIFY(exportKilledHalfWay(doc, pdf));
            QCOMPARE(temporariesIn(folder).size(), 1);
            // Names close to a temporary's that no write of the program gives.
            const QStringList others = {QStringLiteral("Soir.pdf"),
                                        QStringLiteral("Soir.pdf.k3j9x2.vqtmp"),
                                        QStringLiteral(".Soir.pdf.K3J9X2.vqtmp"),
                                        QStringLiteral(".Soir.pdf.k3j9x2.vqtmp.bak"),
                                        QStringLiteral(".Soir.pdf.k3j9x2ab.vqtmp")};
            for (const QString &name : others) {
                const QString path = folder + u'/' + name;
                if (!QFileInfo::exists(path))
                    vqtest::putFile(path, name.toUtf8());
                kept.insert(path, vqtest::fileBytes(path));
            }
        }

        // A backup killed while it wrote, in the folder the backup window
        // writes to, beside a whole backup and the organiser's copies of a
        // backup; more of those where the backup's file dialog last opened.
        const QString backups = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("Sauvegardes"));
        const QString browsed = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("Parcourus"));
        const QString data = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("Donnees"));
        QVERIFY(QDir().mkpath(backups) && QDir().mkpath(browsed) && QDir().mkpath(data));
        QVERIFY(EcritureRegistre(databackup::backupFolderSetting(), backups));
        QVERIFY(EcritureRegistre(dialogFolderSetting(DialogFiles::Backups), browsed));
        for (int i = 0; i < 40; ++i)
            vqtest::putFile(data + QStringLiteral("/Jeu%1.dat").arg(i),
                            QByteArray(64 * 1024, char('a' + i % 26)));
        const QString whole =
            backups + QStringLiteral("/Loto_Sauvegarde_A2026M03J05_Hr09Mn06Sec59.zip");
        QVERIFY(dataarchive::writeArchive(data, whole).ok);
        const BackupLookAlikes asideHere(backups, vqtest::fileBytes(whole));
        const BackupLookAlikes asideBrowsed(browsed, vqtest::fileBytes(whole));
        const auto namesIn = [](const QString &folder) {
            QStringList names =
                QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            names.sort();
            return names;
        };
        QStringList expected = asideHere.names() << QFileInfo(whole).fileName();
        expected.sort();
        QVERIFY(backupKilledHalfWay(
            data, backups + QStringLiteral("/Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip")));
        QCOMPARE(namesIn(backups).size(), expected.size() + 1);
        kept.insert(whole, vqtest::fileBytes(whole));

        QVERIFY(vqtest::startProgram());
        QTRY_VERIFY(!saveFoldersSweepRunning());
        QCOMPARE(namesIn(backups), expected);
        QCOMPARE(asideHere.changes(), QString());
        QCOMPARE(asideBrowsed.changes(), QString());
        QStringList browsedExpected = asideBrowsed.names();
        browsedExpected.sort();
        QCOMPARE(namesIn(browsed), browsedExpected);
        for (const QString &folder : {exports, documents})
            QVERIFY2(temporariesIn(folder).isEmpty(), qPrintable(temporariesIn(folder).join(u' ')));
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            QCOMPARE(vqtest::fileBytes(it.key()), it.value());
        QCOMPARE(QDir(exports).entryList(QDir::Files | QDir::Hidden).size(), 5);
    }
};

VQ_TEST_MAIN(TestStartSaveTemporaries)
#include "test_start_save_temporaries.moc"
