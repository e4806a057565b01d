// The program's own start on a disk full to the last block: no lock file can
// be written, and taking over a lock needs a file of its own first. Prints
// "main window shown" when the main window shows, then ends the program.
#include "mainwindow/app_start.h"
#include "mainwindow/main_window.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

class MainWindowShown : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && dynamic_cast<TfrmMain *>(watched) && !m_told) {
            m_told = true;
            std::puts("main window shown");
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
    SingleInstance::setLockAttempt([](QLockFile &lock) {
        return QFileInfo::exists(lock.fileName()) ? QLockFile::LockFailedError
                                                  : QLockFile::UnknownError;
    });
    return runApplication(argc, argv);
}
