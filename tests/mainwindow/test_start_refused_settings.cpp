#include "disk_syncs.h"
#include "program_start.h"
#include "vq_test.h"

#include "mainwindow/main_window.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/system_reasons.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>

#include <cerrno>
#include <memory>

// A first start on a disk that refuses every save of the settings: one box
// for the thirty-odd defaults, then the main window. An option changed after
// fails the same way and is not told again, until a save goes through.
class TestStartRefusedSettings : public QObject {
    Q_OBJECT

    static QString refusedBox()
    {
        return notices::withReason(
            QStringLiteral("Une erreur est survenue lors de l'écriture dans la base de registre."),
            systemReason(ENOSPC));
    }

    // The syncs made in the settings folder: its files' and its own.
    static int settingsSyncs(const DiskSyncs &syncs, const QString &folder)
    {
        const QString own = QStringLiteral("sync ") + systemPathOf(folder);
        int n = 0;
        for (const QString &event : syncs.events)
            if (event == own || event.startsWith(own + u'/'))
                ++n;
        return n;
    }

    // The winner sound's box, on its page, ticked or unticked by a click.
    static void clickWinnerSound(TfrmMain &main)
    {
        QCheckBox *box = main.ChckBxEffetsSon;
        QTabBar *pages = main.sPageControl1->tabBar();
        for (int page = 0; page < pages->count(); ++page)
            if (main.sPageControl1->widget(page)->isAncestorOf(box))
                QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(page).center());
        QVERIFY(box->isVisible());
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->isChecked(), !before);
    }

private slots:
    void cleanupTestCase() { vqtest::stopProgram(); }

    void refusedSaveIsToldOnce()
    {
        RecordingNotifier notes;
        const QString file = SettingsStore::instance().path();
        QVERIFY(!QFileInfo::exists(file));
        const QString folder = QFileInfo(file).path();
        QVERIFY(QDir().mkpath(folder));
        auto syncs = std::make_unique<DiskSyncs>();
        syncs->failSyncsOf(folder, ENOSPC);

        TfrmMain *main = vqtest::startProgram();
        QVERIFY(main);
        QVERIFY(main->isVisible());
        QCOMPARE(notes.texts(), QStringList{refusedBox()});
        // One save tried: the file, then its folder.
        QCOMPARE(settingsSyncs(*syncs, folder), 2);

        // The same refusal for an option: not told again.
        clickWinnerSound(*main);
        QCOMPARE(settingsSyncs(*syncs, folder), 4);
        QCOMPARE(notes.texts(), QStringList{refusedBox()});

        // A save that goes through; the refusal after it is told again.
        syncs.reset();
        clickWinnerSound(*main);
        QCOMPARE(notes.texts().size(), 1);
        syncs = std::make_unique<DiskSyncs>();
        syncs->failSyncsOf(folder, ENOSPC);
        clickWinnerSound(*main);
        QCOMPARE(settingsSyncs(*syncs, folder), 2);
        QCOMPARE(notes.texts(), (QStringList{refusedBox(), refusedBox()}));
    }
};

VQ_TEST_MAIN(TestStartRefusedSettings)
#include "test_start_refused_settings.moc"
