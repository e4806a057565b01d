#include "disk_syncs.h"
#include "program_start.h"
#include "vq_test.h"

#include "mainwindow/main_window.h"
#include "platform/notices.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFileInfo>

// A first start writes its defaults, the main window's show included, in
// one save of the settings: the file synced once and its folder once, where
// a save per value costs two syncs each on a slow disk.
class TestStartSavesDefaultsOnce : public QObject {
    Q_OBJECT

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void defaultsInOneSave()
    {
        RecordingNotifier notes;
        const QString file = SettingsStore::instance().path();
        QVERIFY(!QFileInfo::exists(file));
        const QString folder = QFileInfo(file).path();
        QVERIFY(QDir().mkpath(folder));
        DiskSyncs syncs;
        QVERIFY(vqtest::startProgram());
        QVERIFY2(notes.seen().isEmpty(), qPrintable(notes.texts().join(u'|')));

        const QStringList settingsSyncs = syncs.syncsWithin(folder);
        QCOMPARE(settingsSyncs.size(), 2);
        QCOMPARE(settingsSyncs.last(), QStringLiteral("sync ") + systemPathOf(folder));

        // On the disk, read afresh: the first start's values, those of the
        // main window's show among them.
        SettingsStore onDisk(file);
        const std::pair<const char *, const char *> written[] = {
            {"StrRegAnimCPEcran", "Y"},
            {"StrRegAnimCPLcSon", "N"},
            {"RgUtilsCodeBarreYN", "Y"},
            {"LTFrmsgfZ", "37"},
            {"SecondOuv", "Oui"},
            {"CREA_DMO_LT_YN2", "Y"},
            {"ClicLB", "0"},
            {"PrSz", "26"},
            {"EcrFichMdl", "ok"},
            {"AppliPresNv", "14"},
            {"AffBtnStdMen", "T"},
            {"BarreCdeGauche", "O"},
        };
        for (const auto &[name, value] : written) {
            QString text;
            QCOMPARE(onDisk.readString(QString(), QLatin1String(name), text),
                     SettingsStore::Status::Ok);
            QCOMPARE(text, QLatin1String(value));
        }
    }
};

VQ_TEST_MAIN(TestStartSavesDefaultsOnce)
#include "test_start_saves_defaults_once.moc"
