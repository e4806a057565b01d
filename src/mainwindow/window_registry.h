#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The windows that start-up creates once, in a fixed order, each into its own
// global instance. The order and the splash steps between the groups are
// fixed here; the windows themselves are added by registering a factory for
// their class name (see registerProgramWindows()). Only registered windows are
// created.
namespace windowregistry {

using Factory = std::function<QWidget *()>;

// One group of windows, created before the splash moves to `gauge`. Empty
// texts leave the splash lines as they were.
struct Stage {
    QStringList classes;
    int gauge;
    QString activity;
    QString step;
};

// The six groups, in order; every window class of the program is named once.
const QList<Stage> &stages();
// Every class name, in creation order.
QStringList creationOrder();

// Adds the factory of a window class; the name must be one of the list.
// Gives false for an unknown name. A window that keeps its own instance for
// the whole run (`owned` false) is not deleted by destroyAll().
bool registerWindow(const QString &className, Factory factory, bool owned = true);
bool isRegistered(const QString &className);
void clearRegistrations();

// The global instance of a window class (nullptr when not created) and its
// replacement by an opener that creates a fresh one.
QWidget *instance(const QString &className);
void setInstance(const QString &className, QWidget *window);

// Creates the registered windows of one stage, in order, into their
// instances. A factory that throws stops the creation and passes the error on.
void createStage(const Stage &stage);
// Deletes every instance, the last created first.
void destroyAll();

} // namespace windowregistry

// Registers the factory of every window that exists in this build. The place
// where each subsystem adds its windows.
void registerProgramWindows();
