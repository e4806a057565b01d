#include "program_start.h"
#include "vq_test.h"

#include "games/data_backup.h"
#include "mainwindow/app_start.h"
#include "mainwindow/main_window.h"
#include "platform/file_dialogs.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

// The start removes what killed saves left in the organiser's folders only
// once the main window has painted: a folder that is slow to read (a network
// share, a USB key waking up) must never keep the window from showing.
namespace {

// Sees every event of the program from before its start, and tells when the
// first of `temporaries` went: before the main window's first paint, while it
// painted, or after.
class FirstRemovalWatch : public QObject {
public:
    explicit FirstRemovalWatch(const QStringList &temporaries)
    {
        for (const QString &path : temporaries)
            m_paths << QFile::encodeName(path);
    }

    // "after the main window painted" as it should be; empty while all are there.
    QString firstRemoval() const { return m_firstRemoval; }
    QString firstGone() const { return m_firstGone; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_firstRemoval.isEmpty()) {
            if (const QByteArray gone = missing(); !gone.isEmpty()) {
                m_firstGone = QFile::decodeName(gone);
                m_firstRemoval = !m_painted       ? QStringLiteral("before the main window painted")
                                 : m_lastWasPaint ? QStringLiteral("while the main window painted")
                                                  : QStringLiteral("after the main window painted");
            } else {
                const auto *widget =
                    watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
                m_lastWasPaint = event->type() == QEvent::Paint && widget && frmMain()
                                 && widget->window() == frmMain();
                m_painted = m_painted || (m_lastWasPaint && widget == frmMain());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QByteArray missing() const
    {
        for (const QByteArray &path : m_paths)
            if (::access(path.constData(), F_OK) != 0)
                return path;
        return {};
    }

    QList<QByteArray> m_paths;
    QString m_firstRemoval;
    QString m_firstGone;
    bool m_painted = false;
    // The event just seen paints the main window or a widget in it: what
    // went before the next event went in the course of that paint.
    bool m_lastWasPaint = false;
};

} // namespace

class TestStartSweepAfterPaint : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void killedSavesGoOnlyOnceTheMainWindowHasPainted()
    {
        // What killed saves left in each folder the start sweeps: where the
        // PDF dialog last saved, the documents (where the game dialog opens
        // when it remembers none) and the backup folder.
        const QString exports = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("Exports"));
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString backups = QDir(vqtest::sandboxDir()).filePath(QStringLiteral("Sauvegardes"));
        for (const QString &folder : {exports, documents, backups})
            QVERIFY(QDir().mkpath(folder));
        QVERIFY(EcritureRegistre(dialogFolderSetting(DialogFiles::Pdf), exports));
        QVERIFY(EcritureRegistre(databackup::backupFolderSetting(), backups));
        const QStringList temporaries = {
            exports + QStringLiteral("/.Soir.pdf.k3j9x2.vqtmp"),
            documents + QStringLiteral("/.Cartons.pdf.a7.vqtmp"),
            backups
                + QStringLiteral("/.Loto_Sauvegarde_A2026M03J05_Hr09Mn07Sec03.zip.q0w9e8r.vqtmp")};
        for (const QString &path : temporaries)
            vqtest::putFile(path, QByteArray(4096, 'x'));

        FirstRemovalWatch watch(temporaries);
        qApp->installEventFilter(&watch);
        QVERIFY(vqtest::startProgram());
        QTRY_VERIFY(!saveFoldersSweepRunning());
        qApp->removeEventFilter(&watch);

        for (const QString &path : temporaries)
            QVERIFY2(!QFile::exists(path), qPrintable(path));
        QVERIFY2(watch.firstRemoval() == QStringLiteral("after the main window painted"),
                 qPrintable(watch.firstGone() + QStringLiteral(" went ") + watch.firstRemoval()));
    }
};

VQ_TEST_MAIN(TestStartSweepAfterPaint)
#include "test_start_sweep_after_paint.moc"
