/*
 * Starts the program. It returns 0 at once when another copy holds the single-instance lock.
 * Otherwise it creates the application, sets its names, shows a main window with a centred title
 * label and returns the event loop's exit code.
 */
#include "shell/main/app_start.h"

#include "platform/single_instance.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int runApplication(int argc, char **argv)
{
    // A second copy ends at once, before anything is created; the running
    // copy is left undisturbed.
    SingleInstance instance;
    if (!instance.tryAcquire())
        return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velquarto"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velquarto et Bingo"));
    QApplication::setOrganizationName(QStringLiteral("Zq"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velquarto et Bingo"));
    auto *label = new QLabel(QStringLiteral("Velquarto et Bingo"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
