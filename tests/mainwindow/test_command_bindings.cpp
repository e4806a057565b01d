#include "vq_test.h"

#include "issuing_fixtures.h"
#include "main_window_fixture.h"
#include "mainwindow/game_list.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/tile_control.h"
#include "mainwindow/window_openers.h"
#include "platform/notices.h"
#include "platform/settings_store.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>

// Each control of the main window, clicked as the organiser clicks it, and
// what it opens: a window (its class), a pop-up menu, a box, the help or
// the end of the program. Two controls bound the other way round fail here.
namespace {

struct Binding {
    const char *control; // a button's or menu entry's object name, or a tile's name
    const char *opens;
};

// Buttons, menu entries (of the menu tab and the pop-up menus) and tiles.
const QList<Binding> &bindings()
{
    static const QList<Binding> table = {
        // The commands page.
        {"BtnHtNouveau", "menu PopupMenu1"},
        {"BtnHtCreationCartes", "TfrmCreaCar"},
        {"BtnHtReedition", "TfrmReedit"},
        {"BtnHtDistribution", "TfrmGestDist"},
        {"BtnHtJouer", "TfrmEchange"},
        {"BtnHtVisualiser", "TFrmVisual"},
        {"BtnHtMessageEcr", "menu PopupMenu2"},
        {"BtnHtMessageEcrB", "menu Pop_Men_Div"},
        // Links and options.
        {"btnBtnSvgHaut", "TfrmExpVx"},
        {"BtnHautSauvegardeGlobale", "TfrmExp"},
        {"BtnAideBc", "box Si vous disposez d'un lecteur code-barres"},
        {"BtnOptionsPresentation", "TFrmPres"},
        {"BtnPersonnalisationCartons", "TFrmPresntCart"},
        // The game list's own buttons.
        {"btn1Frm", "TfrmEchange"},
        {"btn2Frm", "box Voulez-vous vraiment supprimer ce tirage ?"},
        {"btn3Frm", "TRenom"},
        // The bar above the commands.
        {"btnBtnRpRenom", "TRenom"},
        {"btnBtnRpJouer", "TfrmEchange"},
        {"btnBtnRpSuppr", "box Voulez-vous vraiment supprimer ce tirage ?"},
        {"BtnHtDoorOut", "box Voulez-vous quitter l'application ?"},
        // The command layouts.
        {"BtnButton1", "TFrmTbl"},
        {"BtnButton2", "TfrmEchange"},
        {"BtnButton3", "TfrmReedit"},
        {"BtnButton4", "TFrmCreaTirMan"},
        {"BtnButton5", "TfrmCreaCar"},
        {"BtnButton6", "TfrmVDir"},
        {"BtnButton7", "TfrmGestDist"},
        {"BtnButton8", "TFrmCraff"},
        {"BtnButton9", "TfrmGstPlc"},
        {"sButton1", "TfrmCreaTir"},
        {"sButton2", "TfrmPlan"},
        {"BtnGrdCreation", "TfrmCreaTir"},
        {"BtnCreerCartons", "TfrmCreaCar"},
        {"BtnGrdManuel", "TFrmCreaTirMan"},
        {"BtnGrdReedition", "menu pmBt2"},
        {"BtnGrdVenteDist", "menu pmBt3"},
        {"BtnGrdJouer", "TfrmEchange"},
        {"PnlLienHaut1", "TfrmCreaTir"},
        {"PnlLienBas1", "TFrmCreaTirMan"},
        {"PnlLienHaut2", "TfrmCreaCar"},
        {"PnlLienBas2", "TfrmReedit"},
        {"PnlLienHaut3", "TfrmVDir"},
        {"PnlLienBas3", "TfrmGestDist"},
        {"PnlLienHaut4", "TfrmEchange"},
        {"Tile_CreerAuto", "TfrmCreaTir"},
        {"Tile_CreerMan", "TFrmCreaTirMan"},
        {"Tile_EditerCarte", "TfrmCreaCar"},
        {"Tile_REEditerCarte", "TfrmReedit"},
        {"Tile_Vente", "TfrmVDir"},
        {"Tile_Distribuer", "TfrmGestDist"},
        {"Tile_Jouer", "TfrmEchange"},
        // Pop-up menus of the commands page.
        {"irageAutomatique1", "TfrmCreaTir"},
        {"iragemanuel1", "TFrmCreaTirMan"},
        {"CreerPlanche90Num", "TfrmGstPlc"},
        {"Visualiserlescartes1", "TFrmVisual"},
        {"Crerunetombola1", "TFrmTbl"},
        {"Creruneaffiche1", "TFrmCraff"},
        {"PopupMenu2Item5", "TfrmEchange"},
        {"Messagegrandcran1", "TFrmMsgEcr"},
        {"Mn_RecupAnc_Vers", "TFrmRecup"},
        {"Mn_Reprises", "TFrmReprt"},
        {"Lanct_Util_Z", "TFormZZ"},
        // The menu tab.
        {"MenuImportExport", "TfrmExpVx"},
        {"MenuVenteDirecte", "TfrmVDir"},
        {"MenuAttribuerCarton", "TfrmGestDist"},
        {"MenuCartonsHJ", "TfrmRetir"},
        {"MenuImpressListeCarte", "TfrmImpress"},
        {"MenuListeRsultats1", "TfrmEditRes"},
        {"MenuImprAffiche", "TFrmCraff"},
        {"MenuTombola", "TFrmTbl"},
        {"Person_Carte_Menu", "TFrmPresntCart"},
        {"Edt_Planche_90Num", "TfrmGstPlc"},
        {"MenuVisualCartes", "TFrmVisual"},
        {"MenuMessEcran", "TFrmMsgEcr"},
        {"DecAide", "help Pellarin.html"},
        {"MenuRecupAnc_Vers", "TFrmRecup"},
        {"MenuReprises", "TFrmReprt"},
        {"MenuAideMn", "help LotoAideQZV.html"},
        {"MenuQuitterProgramme", "quit"},
        // Pop-up menus of the layouts' buttons.
        {"PmCreaAutom", "TfrmCreaTir"},
        {"PmCreaAutomEdt", "TfrmCreaCar"},
        {"PmCreaManuel", "TFrmCreaTirMan"},
        {"PmCreaPlanches", "TfrmGstPlc"},
        {"PmReeditCartes", "TfrmReedit"},
        {"CrationPlanchede90Nuniques1", "TfrmGstPlc"},
        {"PmEditionVteDirecte", "TfrmVDir"},
        {"PmGererDist", "TfrmGestDist"},
        {"PmJouer", "TfrmEchange"},
        {"C1", "TfrmCreaCar"},
        {"V1", "TfrmVDir"},
        {"G1", "TfrmGestDist"},
        {"R1", "TfrmReedit"},
        {"J1", "TfrmEchange"},
    };
    return table;
}

} // namespace

class TestCommandBindings : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingNotifier> m_notes;
    std::unique_ptr<TfrmMain> m_main;
    QStringList m_seen;

    // Every control a command is bound to, by name (tiles by their names).
    QMap<QString, QObject *> boundControls() const
    {
        QMap<QString, QObject *> controls;
        for (int c = 0; c <= int(MainCommand::BtnGrdVenteDistClick); ++c)
            for (QObject *o : m_main->commands().controls(MainCommand(c)))
                if (!qobject_cast<TileControl *>(o))
                    controls.insert(o->objectName(), o);
        for (const QString &tile : m_main->dxTileControl1->tileNames())
            controls.insert(tile, m_main->dxTileControl1);
        return controls;
    }

    // Shows the page of the main window that holds the control, with a
    // click on its tab.
    void showItsPage(QWidget *control)
    {
        QTabBar *pages = m_main->sPageControl1->tabBar();
        for (int page = 1; page < pages->count(); ++page)
            if (m_main->sPageControl1->widget(page)->isAncestorOf(control))
                QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(page).center());
    }

    // Brings the control on screen as the organiser finds it: the bar above
    // the commands and the game list's buttons ticked in the options, then
    // one command layout after the other, and the control's page.
    bool reveal(QWidget *control)
    {
        for (QCheckBox *bar : {m_main->ChkBxCdeHaut, m_main->ChkBxCdeGauche})
            if (!bar->isChecked()) {
                showItsPage(bar);
                QTest::mouseClick(bar, Qt::LeftButton);
            }
        for (QRadioButton *layout : {m_main->RbtBtnsAffStandard, m_main->RbtBtnsAffMenus,
                                     m_main->RbtnIntermediaire, m_main->RbtnTuiles}) {
            showItsPage(control);
            if (control->isVisible())
                return true;
            showItsPage(layout);
            QTest::mouseClick(layout, Qt::LeftButton);
        }
        showItsPage(control);
        return control->isVisible();
    }

    // Clicks the control with the mouse: a button, a tile of the board, or
    // an entry of the menu that holds it.
    bool click(const QString &name, QObject *control)
    {
        if (auto *tiles = qobject_cast<TileControl *>(control)) {
            if (!reveal(tiles))
                return false;
            QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->tileRect(name).center());
            return true;
        }
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            if (!reveal(button))
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
        auto *action = qobject_cast<QAction *>(control);
        QMenu *menu = nullptr;
        for (QObject *o : action ? action->associatedObjects() : QObjectList())
            if ((menu = qobject_cast<QMenu *>(o)))
                break;
        if (!menu)
            return false;
        menu->popup(m_main->mapToGlobal(QPoint(40, 40)));
        if (!QTest::qWaitForWindowExposed(menu))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return true;
    }

private slots:
    void initTestCase()
    {
        m_notes = std::make_unique<RecordingNotifier>();
        // Every question is answered No: nothing is deleted, nothing quits.
        m_notes->responder = [this](const Notice &n) {
            const QString first = n.text.section(u'\r', 0, 0).section(u'\n', 0, 0).trimmed();
            m_seen << QStringLiteral("box ") + (first.isEmpty() ? n.title : first);
            return int(No);
        };
        windowopeners::setModalRunner(
            [this](QWidget &, const QString &className) { m_seen << className; });
        maincommands::setUrlOpener([this](const QUrl &url) {
            m_seen << QStringLiteral("help ") + QFileInfo(url.toLocalFile()).fileName();
            return true;
        });
        maincommands::setQuitAction([this] { m_seen << QStringLiteral("quit"); });
        issuefix::installModels();
        issuefix::automaticGame(QStringLiteral("A loto.dat"), GameKind::Lotto, 300);
        m_main = mwfixture::makeWindow();
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        gamelist::CreationListeCarte(*m_main);
        EcritureRegistre(QStringLiteral("ClicLB"), QStringLiteral("0"));
    }

    void cleanupTestCase()
    {
        windowopeners::setModalRunner({});
        maincommands::setUrlOpener({});
        maincommands::setQuitAction({});
        m_main.reset();
    }

    // The table names every bound control, and only those.
    void everyControlHasItsRow()
    {
        QStringList rows;
        for (const Binding &b : bindings())
            rows << QString::fromLatin1(b.control);
        QStringList controls = boundControls().keys();
        QStringList unlisted, unbound;
        for (const QString &name : std::as_const(controls))
            if (!rows.contains(name))
                unlisted << name;
        for (const QString &name : std::as_const(rows))
            if (!controls.contains(name))
                unbound << name;
        QVERIFY2(unlisted.isEmpty(), qPrintable("no row: " + unlisted.join(", ")));
        QVERIFY2(unbound.isEmpty(), qPrintable("bound to nothing: " + unbound.join(", ")));
    }

    void eachControlOpensItsWindow_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("opens");
        for (const Binding &b : bindings())
            QTest::newRow(b.control)
                << QString::fromLatin1(b.control) << QString::fromUtf8(b.opens);
    }

    void eachControlOpensItsWindow()
    {
        QFETCH(QString, control);
        QFETCH(QString, opens);
        QObject *object = boundControls().value(control);
        QVERIFY2(object, "no such control");
        // A delete acts on the game the organiser chose in the list, and a
        // refresh or a "Non" leaves none chosen.
        if (opens.contains(QStringLiteral("supprimer ce tirage")))
            gamelist::ListBox1Click(*m_main, 0);
        m_seen.clear();
        QVERIFY2(click(control, object), "the organiser can't reach it");
        if (QWidget *popup = QApplication::activePopupWidget()) {
            m_seen << QStringLiteral("menu ") + popup->objectName();
            popup->close();
        }
        QCOMPARE(m_seen.join(QStringLiteral(" then ")), opens);
    }
};

VQ_TEST_MAIN(TestCommandBindings)
#include "test_command_bindings.moc"
