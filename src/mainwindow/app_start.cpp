#include "mainwindow/app_start.h"

#include "games/data_backup.h"
#include "mainwindow/initialisations.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_parts.h"
#include "mainwindow/splash_form.h"
#include "mainwindow/window_registry.h"
#include "platform/file_dialogs.h"
#include "platform/file_writes.h"
#include "platform/memory_tuning.h"
#include "platform/notices.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"
#include "sales/raffle.h"
#include "shell/button_keys.h"
#include "shell/dialog_language.h"
#include "shell/font_faces.h"
#include "shell/program_minimise.h"
#include "shell/shared_values.h"
#include "shell/skin_style.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

void bringToFront(QWidget *window)
{
    window->raise();
}

// The program ends when the main window closes, whatever other window is
// still shown (the second screens stay open on purpose).
class QuitWithMainWindow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && event->isAccepted())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};

// Creates the windows group by group while the splash follows.
void createWindows(Tsplashform &splash)
{
    const QList<windowregistry::Stage> &stages = windowregistry::stages();
    for (int i = 0; i < stages.size(); ++i) {
        const windowregistry::Stage &stage = stages[i];
        windowregistry::createStage(stage);
        if (i == 0)
            splash.setTitle(sharedValues().STR_NOM_PROG);
        splash.setGauge(stage.gauge);
        if (!stage.activity.isEmpty())
            splash.setActivity(stage.activity);
        if (!stage.step.isEmpty())
            splash.setStep(stage.step);
        splash.repaintNow();
    }
}

bool &sweepRunning()
{
    static bool running = false;
    return running;
}

// The organiser's folders may hold many files, or be slow to read: they are
// swept from the message loop once the main window has painted, one read of
// names at a time, so that the window shows and answers at once.
class SaveFoldersSweep : public QObject {
public:
    SaveFoldersSweep(const QStringList &folders, QWidget *window)
        : QObject(window), m_sweep(folders)
    {
        sweepRunning() = true;
        m_steps.setInterval(0);
        connect(&m_steps, &QTimer::timeout, this, [this] {
            if (m_sweep.next())
                return;
            m_steps.stop();
            deleteLater();
        });
        window->installEventFilter(this);
    }
    ~SaveFoldersSweep() override { sweepRunning() = false; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_steps.isActive()) {
            watched->removeEventFilter(this);
            m_steps.start();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TemporariesSweep m_sweep;
    QTimer m_steps;
};

} // namespace

bool saveFoldersSweepRunning()
{
    return sweepRunning();
}

void setProgramNames()
{
    // applicationDisplayName() falls back on this name.
    QApplication::setApplicationName(QStringLiteral("Velquarto et Bingo"));
    QApplication::setOrganizationName(QStringLiteral("Zq"));
}

TfrmMain *startProgram(QString *failure)
{
    setProgramNames();
    QApplication::setStyle(new SkinStyle);
    registerWindowsFaces();
    MainInitialisation::applyProcessFormats();
    installToolkitTranslations();
    // Only the copy that holds the data folder's lock may do this.
    databackup::tidyDataFolderAtStart();
    // What killed settings writes left, wherever the settings folder lies.
    removeWholeFileTemporaries(QFileInfo(SettingsStore::instance().path()).path());
    // A raffle's blank series whose creation was stopped before its model.
    raffle::removeLeftOverSeries();

    installMainWindowParts();
    registerProgramWindows();
    installProgramMinimise();
    installButtonEnterKeys();
    windowregistry::registerWindow(QStringLiteral("TfrmMain"), [] {
        auto *window = new TfrmMain;
        setFrmMain(window);
        return window;
    });

    // A first start writes some thirty-five defaults, the main window's
    // show among them: one save for them all, and one box if the disk
    // refuses it, where a save each would sync and fail one by one.
    SettingsSavedTogether defaults;
    bool created = false;
    {
        Tsplashform splash;
        const SplashBoxGuard boxesAboveTheSplash(splash);
        try {
            bringToFront(&splash);
            splash.show();
            splash.repaintNow();
            createWindows(splash);
            created = true;
        } catch (const std::exception &e) {
            if (failure)
                *failure = QString::fromUtf8(e.what());
        } catch (...) {
            if (failure)
                *failure = QStringLiteral("Erreur inconnue.");
        }
        splash.close();
        QThread::msleep(200);
    }
    // What killed saves left outside the data folder (a PDF in the
    // documents, a backup in its folder), once start-up has read the
    // settings that name the folders.
    if (!created)
        return nullptr;
    new SaveFoldersSweep(saveFoldersAtStart() << databackup::backupFolderAtStart(), frmMain());
    frmMain()->show();
    defaults.finish();
    return frmMain();
}

int runApplication(int argc, char **argv)
{
    // A second copy on the same data ends at once, before anything is
    // created; the running copy is left undisturbed. The data folder may be
    // reached through a link from another data home.
    SingleInstance instance(SingleInstance::lockFolderFor(databackup::dataFolder()));
    if (!instance.tryAcquire())
        return 0;

    tuneMemoryForLargeDocuments();
    QApplication app(argc, argv);

    QString failure;
    TfrmMain *main = startProgram(&failure);
    int code = 1;
    if (!main) {
        if (!failure.isEmpty())
            notices::error(sharedValues().STR_NOM_PROG, failure);
    } else {
        QuitWithMainWindow quitter;
        main->installEventFilter(&quitter);
        code = app.exec();
    }
    windowregistry::destroyAll();
    return code;
}
