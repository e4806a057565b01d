// The program's own start. Prints "main window shown" when the main window
// shows, with " (lock held)" when the data folder's lock then names this
// run, and ends the program. With --full-disk, the start is made on a disk
// full to the last block: no lock file can be written, and taking over a
// lock needs a file of its own first.
#include "games/data_backup.h"
#include "mainwindow/app_start.h"
#include "mainwindow/main_window.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

class MainWindowShown : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && dynamic_cast<TfrmMain *>(watched) && !m_told) {
            m_told = true;
            QFile lock(
                SingleInstance(SingleInstance::lockFolderFor(databackup::dataFolder())).lockPath());
            const bool held = lock.open(QIODevice::ReadOnly)
                              && lock.readLine().trimmed()
                                     == QByteArray::number(QCoreApplication::applicationPid());
            std::puts(held ? "main window shown (lock held)" : "main window shown");
            std::fflush(stdout);
            // Ends the message loop once it runs (start-up shows the window
            // before), without closing the window, which would ask first.
            auto *end = new QTimer(qApp);
            end->setInterval(20);
            connect(end, &QTimer::timeout, [] {
                if (QThread::currentThread()->loopLevel() > 0)
                    QCoreApplication::exit(0);
            });
            end->start();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_told = false;
};

void watchTheMainWindow()
{
    qApp->installEventFilter(new MainWindowShown(qApp));
}
Q_COREAPP_STARTUP_FUNCTION(watchTheMainWindow)

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--full-disk") == 0) {
        SingleInstance::setLockAttempt([](QLockFile &lock) {
            return QFileInfo::exists(lock.fileName()) ? QLockFile::LockFailedError
                                                      : QLockFile::UnknownError;
        });
        argv[1] = argv[0];
        return runApplication(argc - 1, argv + 1);
    }
    return runApplication(argc, argv);
}
