/*
 * Checks the registry used at start-up. It holds a fixed creation order of 49 distinct class
 * names, from TfrmMain to TFrmSon, split into six stages whose gauge values rise to 99. Factories
 * are registered by name: a name outside the order is refused, and createStage builds only
 * registered names, in order. destroyAll deletes what was built, except a window registered with
 * false. cleanup destroys and clears after each test so registrations don't carry over.
 */
#include "vq_test.h"

#include "mainwindow/window_registry.h"

#include <QSet>
#include <QWidget>

class TestWindowRegistry : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        windowregistry::destroyAll();
        windowregistry::clearRegistrations();
    }

    void orderAndSplashSteps()
    {
        const QStringList all = windowregistry::creationOrder();
        QCOMPARE(all.size(), 49);
        // No name appears twice: the set built from the list keeps all 49.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), 49);
        QCOMPARE(all.first(), QStringLiteral("TfrmMain"));
        QCOMPARE(all.last(), QStringLiteral("TFrmSon"));
        QList<int> gauges;
        for (const auto &stage : windowregistry::stages())
            gauges.append(stage.gauge);
        // Gauge values of the six stages, in order.
        QCOMPARE(gauges, (QList<int>{15, 40, 50, 80, 90, 99}));
        QCOMPARE(windowregistry::stages().at(2).step,
                 QStringLiteral(" -->  Ouverture de l'application.. [Étape 2/3]"));
        // Neither the copy window nor the splash is in the list.
        QVERIFY(!all.contains(QStringLiteral("Tsplashform")));
    }

    // Start-up skips a name without a factory silently: every name has one.
    void everyNameOfTheOrderHasAFactory()
    {
        registerProgramWindows();
        QStringList missing;
        for (const QString &name : windowregistry::creationOrder())
            if (name != QLatin1String("TfrmMain") && !windowregistry::isRegistered(name))
                missing << name;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
    }

    void onlyRegisteredWindowsAreCreatedInOrder()
    {
        QStringList created;
        // A name outside the creation order is refused.
        QVERIFY(!windowregistry::registerWindow(QStringLiteral("TNoSuchWindow"),
                                                [] { return new QWidget; }));
        for (const char *name : {"TfrmRetir", "TfrmEchange", "TfrmVDir"})
            QVERIFY(windowregistry::registerWindow(QLatin1String(name), [&created, name] {
                created.append(QLatin1String(name));
                return new QWidget;
            }));
        // Its factory returns a stack widget; the false registered with it keeps destroyAll from
        // deleting it.
        QWidget kept;
        QVERIFY(windowregistry::registerWindow(
            QStringLiteral("Tfrmgauge"), [&kept] { return &kept; }, false));
        for (const auto &stage : windowregistry::stages())
            windowregistry::createStage(stage);
        // Built in the creation order, not in the order of registration: TfrmEchange comes before
        // TfrmRetir.
        QCOMPARE(created, (QStringList{"TfrmEchange", "TfrmRetir", "TfrmVDir"}));
        QVERIFY(windowregistry::instance(QStringLiteral("TfrmRetir")));
        // A name in the order with no factory gives no instance and no error.
        QVERIFY(!windowregistry::instance(QStringLiteral("TfrmTirage")));
        QCOMPARE(windowregistry::instance(QStringLiteral("Tfrmgauge")), &kept);
        // The window kept for the run is not deleted with the others.
        windowregistry::destroyAll();
        QVERIFY(!windowregistry::instance(QStringLiteral("TfrmRetir")));
    }
};

VQ_TEST_MAIN(TestWindowRegistry)
#include "test_window_registry.moc"
