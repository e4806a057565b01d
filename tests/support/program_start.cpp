/*
 * Keeps the single main window that start-up returns in g_main, so startProgram runs start-up only
 * once and stopProgram lets a later call start again.
 */
#include "program_start.h"

#include "mainwindow/app_start.h"
#include "mainwindow/main_window.h"
#include "mainwindow/window_registry.h"

#include <QTest>

namespace {
TfrmMain *g_main = nullptr;
}

TfrmMain *vqtest::startProgram()
{
    if (g_main)
        return g_main;
    QString failure;
    g_main = ::startProgram(&failure);
    if (!g_main) {
        // g_main stays null, so a later call tries start-up again.
        QTest::qFail(qPrintable(QStringLiteral("start-up failed: ") + failure), __FILE__, __LINE__);
        return nullptr;
    }
    g_main->show();
    g_main->activateWindow();
    if (!QTest::qWaitForWindowExposed(g_main))
        QTest::qFail("the main window never showed", __FILE__, __LINE__);
    return g_main;
}

void vqtest::stopProgram()
{
    if (!g_main)
        return;
    windowregistry::destroyAll();
    // Cleared after the windows go, so the pointer never outlives its window.
    g_main = nullptr;
}
