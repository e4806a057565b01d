/*
 * Keeps, in one function-local State, the factories, the live instances and the creation order of
 * start-up windows. stages() fixes the order, and registerWindow accepts only names from it.
 * createStage runs each registered factory of a stage and records the window through setInstance,
 * and destroyAll deletes the windows in reverse creation order. Openers swap an instance through
 * setInstance and later put the previous one back.
 */
#include "mainwindow/window_registry.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace windowregistry {

namespace {

struct State {
    QHash<QString, Factory> factories;
    // Classes registered with owned false; destroyAll leaves their windows alive.
    QSet<QString> notOwned;
    QHash<QString, QPointer<QWidget>> instances;
    // A name is added once, at its first non-null instance, so later swaps keep its place in the
    // teardown.
    QStringList created; // creation order, for the teardown
};

State &state()
{
    static State s;
    return s;
}

} // namespace

const QList<Stage> &stages()
{
    static const QList<Stage> list = {
        {{"TfrmMain", "TAA_AJ_IMG", "TFrmStrL", "TQFrm", "TFrmQuestTN", "TFormZZ", "TFrext"},
         15,
         QStringLiteral("Cartes manuelles ou automatiques..."),
         QStringLiteral("  ->  Ouverture de l'application. [Étape 1/3]")},
        {{"TZCartePnl", "TZTestBis", "TAAEZBis", "TFrmFusionTirage", "TAAExtraireFRM",
          "TZZIntegrerFrm"},
         40,
         {},
         {}},
        {{"TfrmAAETirage", "TfrmAutom", "TFrmBmc", "TfrmCreaCar", "TfrmCreaMan", "TfrmCreaTir",
          "TFrmCreaTirMan"},
         50,
         QStringLiteral("Personnalisation des cartes et tirages..."),
         QStringLiteral(" -->  Ouverture de l'application.. [Étape 2/3]")},
        {{"TfrmEchange", "TfrmExpVx", "TfrmEditRes", "TfrmGstPlc", "Tfrmgauge", "TfrmGesBAs",
          "TfrmGestDist", "TfrmImpress", "TMainForm", "TFrmPres", "TfrmPlan", "TfrmReedit",
          "TfrmRetir", "TfrmTirage", "TfrmVDir", "TFrmTbl", "TFrmCraff", "TFrmRecup", "TFrmVisual"},
         80,
         QStringLiteral("Contrôle des tirages ..."),
         QStringLiteral("--->  Finalisation de l'ouverture... [Étape 3/3]")},
        {{"TFrmMsgEcr", "TFrmPat", "TRenom", "TfrmExp", "TFrmModeleEnrgSous", "TFrmChxImage",
          "TFrmPresntCart"},
         90,
         {},
         {}},
        {{"TFrmCreationMdl", "TFrmReprt", "TFrmSon"}, 99, {}, {}},
    };
    return list;
}

QStringList creationOrder()
{
    QStringList all;
    for (const Stage &s : stages())
        all += s.classes;
    return all;
}

bool registerWindow(const QString &className, Factory factory, bool owned)
{
    // creationOrder rebuilds the full list on every call; names outside it are refused.
    if (!creationOrder().contains(className))
        return false;
    state().factories.insert(className, std::move(factory));
    // Registering a class again replaces both its factory and its owned flag.
    if (owned)
        state().notOwned.remove(className);
    else
        state().notOwned.insert(className);
    return true;
}

bool isRegistered(const QString &className)
{
    return state().factories.contains(className);
}

void clearRegistrations()
{
    state().factories.clear();
    state().notOwned.clear();
}

QWidget *instance(const QString &className)
{
    return state().instances.value(className);
}

void setInstance(const QString &className, QWidget *window)
{
    state().instances.insert(className, window);
    if (window && !state().created.contains(className))
        state().created.append(className);
}

void createStage(const Stage &stage)
{
    for (const QString &name : stage.classes) {
        const auto it = state().factories.constFind(name);
        // Unregistered classes and empty factories are skipped; a factory that returns null stores
        // a null instance that does not enter the creation order.
        if (it == state().factories.constEnd() || !*it)
            continue;
        setInstance(name, (*it)());
    }
}

void destroyAll()
{
    State &s = state();
    for (auto it = s.created.crbegin(); it != s.created.crend(); ++it)
        if (!s.notOwned.contains(*it))
            delete s.instances.value(*it).data();
    // Afterwards instance() gives nullptr for every class, including the windows that were not
    // deleted.
    s.instances.clear();
    s.created.clear();
}

} // namespace windowregistry
