#include "mainwindow/main_window.h"
#include "mainwindow/main_window_commands.h"
#include "mainwindow/program_diagram_window.h"
#include "mainwindow/support_window.h"
#include "mainwindow/window_openers.h"

#include "designer/layout_designer_window.h"
#include "designer/poster_designer_window.h"
#include "draw/big_screen_message_window.h"
#include "draw/draw_preparation_window.h"
#include "draw/results_reader_window.h"
#include "draw/withdrawal_window.h"
#include "games/automatic_game_window.h"
#include "games/backup_window.h"
#include "games/card_viewer_window.h"
#include "games/conversion_window.h"
#include "games/game_export_window.h"
#include "games/manual_entry_window.h"
#include "games/manual_games_window.h"
#include "games/manual_merge_window.h"
#include "games/rename_window.h"
#include "games/takeover_window.h"
#include "models/card_presentation_window.h"
#include "printing/card_list_window.h"
#include "printing/issuing_window.h"
#include "printing/reprint_window.h"
#include "sales/direct_sale_window.h"
#include "sales/distribution_window.h"
#include "sales/raffle_window.h"
#include "sales/sheet_distribution_window.h"

// The work windows of the main window's commands. Each window is one line;
// the checks in front of a command (a game must exist, the diagnostic box)
// are installed already, so a window only gives its opener. A command with
// no opener stays disabled on every control.
void maincommands::installWindowOpeners(TfrmMain &frm)
{
    MainCommands &c = frm.commands();
    c.setOpener(MainCommand::BtnGrdCreationClick,
                [] { openWindow<TfrmCreaTir>(QStringLiteral("TfrmCreaTir")); });
    c.setOpener(MainCommand::Button8Click,
                [] { openWindow<TfrmEchange>(QStringLiteral("TfrmEchange")); });
    c.setOpener(MainCommand::BtnOptionsPresentationClick,
                [] { openWindow<TFrmPres>(QStringLiteral("TFrmPres")); });
    for (MainCommand issuing : {MainCommand::Button11Click, MainCommand::BtnCreerCartonsClick})
        c.setOpener(issuing, [] { openIssuingWindow<TfrmCreaCar>(QStringLiteral("TfrmCreaCar")); });
    c.setOpener(MainCommand::Button7Click,
                [] { openWindow<TfrmVDir>(QStringLiteral("TfrmVDir")); });

    // The layout designer.
    c.setOpener(MainCommand::BtnPersonnalisationCartonsClick,
                [] { openWindow<TFrmPresntCart>(QStringLiteral("TFrmPresntCart")); });
    c.setOpener(MainCommand::sButton2Click,
                [] { openWindow<TfrmPlan>(QStringLiteral("TfrmPlan")); });
    c.setOpener(MainCommand::Lanct_Util_ZClick,
                [] { openWindow<TFormZZ>(QStringLiteral("TFormZZ")); });
    // Rename, card viewer, export and import of one game.
    c.setOpener(MainCommand::btnBtnRpRenomClick,
                [] { openWindow<TRenom>(QStringLiteral("TRenom")); });
    for (MainCommand viewer :
         {MainCommand::Visualiserlescartes1Click, MainCommand::MenuVisualCartesClick})
        c.setOpener(viewer, [] { openWindow<TFrmVisual>(QStringLiteral("TFrmVisual")); });
    c.setOpener(MainCommand::MenuImportExportClick,
                [] { openWindow<TfrmExpVx>(QStringLiteral("TfrmExpVx")); });
    // The manual-game hub and the entry windows it opens on a chosen game.
    c.setOpener(MainCommand::BtnGrdManuelClick,
                [] { openWindow<TFrmCreaTirMan>(QStringLiteral("TFrmCreaTirMan")); });
    manualGameWindows().openLottoEntry = [](const QString &game) {
        openWindow<TfrmCreaMan>(QStringLiteral("TfrmCreaMan"),
                                [game](TfrmCreaMan &w) { w.setGame(game); });
    };
    manualGameWindows().openBingoEntry = [](const QString &game) {
        openWindow<TFrmBmc>(QStringLiteral("TFrmBmc"), [game](TFrmBmc &w) { w.setGame(game); });
    };
    // Reprint of issued cards, and the card lists.
    for (MainCommand reprint : {MainCommand::PmReeditCartesClick, MainCommand::Button5Click})
        c.setOpener(reprint, [] { openWindow<TfrmReedit>(QStringLiteral("TfrmReedit")); });
    c.setOpener(MainCommand::MenuImpressListeCarteClick,
                [] { openWindow<TfrmImpress>(QStringLiteral("TfrmImpress")); });
    // Distribution of cards to players.
    for (MainCommand dist : {MainCommand::Button6Click, MainCommand::MenuAttribuerCartonClick})
        c.setOpener(dist, [] { openWindow<TfrmGestDist>(QStringLiteral("TfrmGestDist")); });
    // Backup and restore of the whole data folder.
    c.setOpener(MainCommand::BtnHautSauvegardeGlobaleClick,
                [] { openWindow<TfrmExp>(QStringLiteral("TfrmExp")); });
    // Withdrawal from play, the results reader and the big-screen message.
    c.setOpener(MainCommand::MenuCartonsHJClick,
                [] { openWindow<TfrmRetir>(QStringLiteral("TfrmRetir")); });
    c.setOpener(MainCommand::MenuListeRsultats1Click,
                [] { openWindow<TfrmEditRes>(QStringLiteral("TfrmEditRes")); });
    for (MainCommand message :
         {MainCommand::MenuMessEcranClick, MainCommand::Messagegrandcran1Click})
        c.setOpener(message, [] { openWindow<TFrmMsgEcr>(QStringLiteral("TFrmMsgEcr")); });
    // Distribution of the 90-number sheets.
    for (MainCommand plc : {MainCommand::Button13Click, MainCommand::Edt_Planche_90NumClick})
        c.setOpener(plc, [] { openWindow<TfrmGstPlc>(QStringLiteral("TfrmGstPlc")); });
    // The raffle, opened on its page of raffles.
    for (MainCommand tombola : {MainCommand::MenuTombolaClick, MainCommand::BtnButton1Click})
        c.setOpener(tombola, [] {
            openWindow<TFrmTbl>(QStringLiteral("TFrmTbl"),
                                [](TFrmTbl &w) { w.setActivePage(w.sTabSheet2); });
        });
    // The poster designer: its button opens it on the page it selects itself,
    // the menu entries with its list page made current.
    c.setOpener(MainCommand::Button9Click,
                [] { openWindow<TFrmCraff>(QStringLiteral("TFrmCraff")); });
    for (MainCommand posters : {MainCommand::MenuImprAfficheClick, MainCommand::sButton9Click})
        c.setOpener(posters, [] {
            openWindow<TFrmCraff>(QStringLiteral("TFrmCraff"), [](TFrmCraff &w) {
                w.PageControl->setCurrentWidget(w.sTabSheet1);
            });
        });
    // The merge of manual games, opened by the manual-game hub; it opens the
    // extraction and the integration in turn.
    manualGameWindows().openMerge = [](bool bingo,
                                       const std::function<void(int, int)> &listingProgress) {
        openWindow<TFrmFusionTirage>(QStringLiteral("TFrmFusionTirage"),
                                     [bingo, listingProgress](TFrmFusionTirage &w) {
                                         w.setBingo(bingo);
                                         w.listingProgress = listingProgress;
                                     });
    };
    manualGameWindows().showModal = [](QDialog &window, const QString &className) {
        windowopeners::showModal(window, className);
    };
    // Takeover of older editions' files, and conversion of their older records.
    c.setOpener(MainCommand::Mn_RecupAnc_VersClick,
                [] { openWindow<TFrmRecup>(QStringLiteral("TFrmRecup")); });
    c.setOpener(MainCommand::Mn_ReprisesClick,
                [] { openWindow<TFrmReprt>(QStringLiteral("TFrmReprt")); });
}
