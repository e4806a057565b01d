/*
 * Runs each whole-file writer of the program (settings, layout model, preview file, PDF export,
 * demonstration game) while a FullDisk from the failing-device helper makes writes fail, and
 * checks that it reports failure with the system's no-space reason and leaves the file it would
 * have replaced byte for byte. The same writer is then run with the disk working and must change
 * the file and leave no temporary file beside it. A second case checks that a failed automatic
 * game creation leaves nothing in the folder. Each FullDisk lives in a scope, so failures stop
 * when it is destroyed.
 */
#include "vq_test.h"

#include "failing_device.h"
#include "games/game_creation.h"
#include "games/random_source.h"
#include "mainwindow/builtin_files.h"
#include "models/layout_model.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/system_reasons.h"
#include "printing/page_document.h"
#include "printing/page_output.h"
#include "printing/preview_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// The system's text for ENOSPC; every failure reason must contain it.
const QString kNoSpace = systemReason(ENOSPC);

QString folder()
{
    return vqtest::sandboxDir() + QStringLiteral("/writers");
}

// A writer of the program, over the file `path`: true when it says it saved;
// `reason` is what it tells the organiser (its error text, or its boxes).
using Writer = std::function<bool(const QString &path, QString &reason)>;

// Built once on the first call and kept in a static, so the preview and PDF rows both write the
// same one-page document; TotalPages being zero marks it as not yet drawn.
PageDocument &onePage()
{
    static PageDocument doc;
    if (doc.TotalPages() == 0) {
        doc.BeginDoc();
        doc.Canvas().Rectangle(100, 100, 5000, 5000);
        doc.Canvas().TextOut(200, 200, QStringLiteral("Carton 00001"));
        doc.EndDoc();
    }
    return doc;
}

} // namespace

// Registers the Writer function type so it can be a data column.
Q_DECLARE_METATYPE(Writer)

class TestFullDisk : public QObject {
    Q_OBJECT

    RecordingNotifier *m_notes = nullptr;

private slots:
    void init()
    {
        // A fresh notifier per test function, since the settings row reads its recorded texts as
        // the reason.
        m_notes = new RecordingNotifier;
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
    }
    void cleanup()
    {
        // The override is cleared so later settings writes go to the default path again.
        SettingsStore::setDefaultPathOverride(QString());
        delete m_notes;
        m_notes = nullptr;
    }

    // Every whole-file writer, on a disk that fails: it says so with the
    // system's reason, and the file it would have replaced is untouched.
    void everyWriterKeepsTheOldFile_data()
    {
        QTest::addColumn<Writer>("writer");
        // The settings store is pointed at the test file, and since settings writes report through
        // boxes, the recorded box texts become the reason.
        QTest::newRow("settings") << Writer([this](const QString &path, QString &reason) {
            SettingsStore::setDefaultPathOverride(path);
            const bool ok = EcritureRegistre(QStringLiteral("DossierJeux"), QStringLiteral("/j"));
            reason = m_notes->texts().join(u'\n');
            return ok;
        });
        // Layout models are written into the program's model folder: the kept file is copied there
        // under the same base name, written over, then copied back to `path` for judging and
        // removed from the model folder.
        QTest::newRow("layout model") << Writer([](const QString &path, QString &reason) {
            LayoutModel model;
            const QString name = QFileInfo(path).completeBaseName();
            QDir().mkpath(modelFolder(ModelKind::Lotto));
            QFile::copy(path, modelFolder(ModelKind::Lotto) + name + QStringLiteral(".dat"));
            const bool ok = CreaFichPresentation(model, name, ModelKind::Lotto, &reason);
            // The model folder is the program's: judge the file there.
            QFile::remove(path);
            QFile::copy(modelFolder(ModelKind::Lotto) + name + QStringLiteral(".dat"), path);
            QFile::remove(modelFolder(ModelKind::Lotto) + name + QStringLiteral(".dat"));
            return ok;
        });
        QTest::newRow("preview file") << Writer([](const QString &path, QString &reason) {
            return savePreviewFile(onePage(), path, &reason);
        });
        QTest::newRow("PDF export") << Writer([](const QString &path, QString &reason) {
            return SaveAsPDF(onePage(), path, &reason) == PdfResult::Written;
        });
        QTest::newRow("demonstration game") << Writer([](const QString &path, QString &reason) {
            return EcritureResourceStr(QStringLiteral("RS_DMO_LOTO"), path, &reason);
        });
    }
    void everyWriterKeepsTheOldFile()
    {
        QFETCH(Writer, writer);
        const QString path = folder() + QStringLiteral("/Kept.dat");
        // 113 bytes of 'k' form the known old content each failure must leave in place.
        const QByteArray old(113, 'k');
        using F = FailingDevice::Failure;
        // Each failure kind is tried with limits 0 and 10, every one against the same old file.
        for (const auto &[failure, limit] : {std::pair{F::AfterBytes, 0},
                                             {F::AfterBytes, 10},
                                             {F::OnFlush, 0},
                                             {F::OnFlush, 10}}) {
            // The old content is rewritten each round, so a round is never judged against what an
            // earlier round left.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(old);
            f.close();
            m_notes->clear();
            QString reason;
            bool ok = true;
            {
                // The scope ends the simulated failure before the checks and before the final
                // working write.
                FullDisk disk(failure, limit);
                ok = writer(path, reason);
            }
            QVERIFY2(!ok, "a failed write was reported as saved");
            QVERIFY2(reason.contains(kNoSpace), qPrintable(reason));
            QCOMPARE(vqtest::fileBytes(path), old);
        }
        // With room on the disk the same writer saves.
        QString reason;
        // With no FullDisk alive the same writer must report success and actually change the
        // bytes.
        QVERIFY2(writer(path, reason), qPrintable(reason));
        QVERIFY(vqtest::fileBytes(path) != old);
        // No temporary file stays beside it (the settings keep a damaged file aside).
        QStringList left = QDir(folder()).entryList(QDir::Files);
        // A damaged settings file kept aside is the only name allowed besides the target; any
        // other leftover fails the comparison.
        left.removeAll(QStringLiteral("Kept.dat.damaged"));
        QCOMPARE(left, QStringList{"Kept.dat"});
    }

    // A new game leaves nothing under its name when the disk fails.
    void newGameLeavesNothing()
    {
        const QString path = folder() + QStringLiteral("/Nouveau.dat");
        // A small bingo game of 10 cards with a seeded source, so the creation writes the same
        // content each run.
        CreationSettings settings = CreationSettings::forKind(GameKind::Bingo);
        settings.cards = 10;
        SeededRandomSource random(5);
        FullDisk disk(FailingDevice::Failure::OnFlush, 1000);
        const CreationOutcome outcome = createAutomaticGame(path, settings, random);
        QVERIFY(!outcome.ok);
        // The failure is not blamed on an existing name, and the error is the no-space reason
        // itself.
        QVERIFY(!outcome.nameTaken);
        QCOMPARE(outcome.error, kNoSpace);
        // An empty folder shows that neither the game file nor any temporary file stayed.
        QVERIFY(QDir(folder()).entryList(QDir::Files).isEmpty());
    }
};

VQ_TEST_MAIN(TestFullDisk)
#include "test_full_disk.moc"
