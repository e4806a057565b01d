#include "mainwindow/window_registry.h"

#include "designer/designer_hooks.h"
#include "designer/layout_designer_window.h"
#include "designer/model_dialogs.h"
#include "designer/picture_library_window.h"
#include "designer/poster_designer_window.h"
#include "mainwindow/program_diagram_window.h"
#include "mainwindow/support_window.h"

#include "draw/automatic_draw_options_window.h"
#include "draw/big_screen_message_window.h"
#include "draw/card_view_window.h"
#include "draw/draw_preparation_window.h"
#include "draw/draw_window.h"
#include "draw/draw_window_links.h"
#include "draw/exit_question.h"
#include "draw/grid_presentation_window.h"
#include "draw/partner_logo_help_window.h"
#include "draw/pattern_editor_window.h"
#include "draw/results_reader_window.h"
#include "draw/second_screen_window.h"
#include "draw/sound_options_window.h"
#include "draw/withdrawal_window.h"
#include "games/automatic_game_window.h"
#include "games/backup_window.h"
#include "games/card_viewer_window.h"
#include "games/conversion_window.h"
#include "games/fusion_exchange_windows.h"
#include "games/game_export_window.h"
#include "games/manual_entry_window.h"
#include "games/manual_games_window.h"
#include "games/manual_merge_window.h"
#include "games/rename_window.h"
#include "games/takeover_window.h"
#include "mainwindow/window_openers.h"
#include "models/card_presentation_window.h"
#include "printing/card_list_window.h"
#include "printing/issuing_window.h"
#include "printing/print_window.h"
#include "printing/reprint_window.h"
#include "sales/direct_sale_window.h"
#include "sales/distribution_window.h"
#include "sales/player_bases_window.h"
#include "sales/raffle_window.h"
#include "sales/sheet_distribution_window.h"
#include "shell/progress_dialog.h"

namespace {

// A draw window and its audience screen know each other.
QWidget *linkAudienceScreen(draw::DrawWindow *window, const char *screenClass)
{
    QWidget *screen = windowregistry::instance(QLatin1String(screenClass));
    if (auto *audience = dynamic_cast<draw::SecondScreenWindow *>(screen)) {
        window->setSecondScreen(audience);
        audience->setDrawWindow(window);
    }
    return window;
}

} // namespace

// Each subsystem adds its windows here as they are built, by class name:
//     windowregistry::registerWindow("TfrmEchange", [] { return new TfrmEchange; });
// The main window itself is created by start-up.
void registerProgramWindows()
{
    using windowregistry::registerWindow;
    registerWindow(QStringLiteral("TfrmCreaTir"), [] { return new TfrmCreaTir; });
    registerWindow(QStringLiteral("TMainForm"), [] { return new TMainForm; });
    registerWindow(QStringLiteral("TfrmCreaCar"), [] { return new TfrmCreaCar; });
    registerWindow(QStringLiteral("TFrmPres"), [] { return new TFrmPres; });
    registerWindow(QStringLiteral("TfrmEchange"), [] { return new TfrmEchange; });
    // The audience screens live for the whole run; each draw window links to
    // its own, created in an earlier stage.
    // Draw windows the game preparation makes are joined to their screen too.
    draw::setDrawWindowLinker([](draw::DrawWindow &window) {
        linkAudienceScreen(&window,
                           window.kind() == draw::GameKind::Bingo ? "TAAEZBis" : "TZTestBis");
    });
    registerWindow(QStringLiteral("TZTestBis"), [] { return new draw::TZTestBis; });
    registerWindow(QStringLiteral("TAAEZBis"), [] { return new draw::TAAEZBis; });
    registerWindow(QStringLiteral("TfrmTirage"),
                   [] { return linkAudienceScreen(new draw::TfrmTirage, "TZTestBis"); });
    registerWindow(QStringLiteral("TfrmAAETirage"),
                   [] { return linkAudienceScreen(new draw::TfrmAAETirage, "TAAEZBis"); });
    registerWindow(QStringLiteral("TFrmQuestTN"), [] { return new draw::TFrmQuestTN; });
    registerWindow(QStringLiteral("TQFrm"), [] { return new draw::TQFrm; });
    registerWindow(QStringLiteral("TfrmAutom"), [] { return new draw::TfrmAutom; });
    registerWindow(QStringLiteral("TFrmStrL"),
                   [] { return new draw::TFrmStrL(draw::GameKind::Lotto); });
    registerWindow(QStringLiteral("TFrmSon"), [] { return new draw::TFrmSon; });
    registerWindow(QStringLiteral("TfrmVDir"), [] { return new TfrmVDir; });
    // The layout designer, also opened by the issuing and reprint windows.
    registerWindow(QStringLiteral("TFrmPresntCart"), [] { return new TFrmPresntCart; });
    // The designer's dialogs and the picture library: the designer and its
    // elements open fresh ones; these are the instances start-up keeps.
    registerWindow(QStringLiteral("TFrmCreationMdl"), [] { return new TFrmCreationMdl; });
    registerWindow(QStringLiteral("TFrmModeleEnrgSous"),
                   [] { return new TFrmModeleEnrgSous(QString()); });
    registerWindow(QStringLiteral("TFrmChxImage"), [] { return new TFrmChxImage; });
    registerWindow(QStringLiteral("TAA_AJ_IMG"), [] { return new TAA_AJ_IMG; });
    installLayoutDesignerOpener([](QWidget &window) {
        windowopeners::showModal(window, QStringLiteral("TFrmPresntCart"));
    });
    registerWindow(QStringLiteral("TfrmPlan"), [] { return new TfrmPlan; });
    registerWindow(QStringLiteral("TFormZZ"), [] { return new TFormZZ; });
    // Rename, card viewer, export and import of one game.
    registerWindow(QStringLiteral("TRenom"), [] { return new TRenom; });
    registerWindow(QStringLiteral("TFrmVisual"), [] { return new TFrmVisual; });
    registerWindow(QStringLiteral("TfrmExpVx"), [] { return new TfrmExpVx; });
    // The manual-game hub and its entry windows.
    registerWindow(QStringLiteral("TFrmCreaTirMan"), [] { return new TFrmCreaTirMan; });
    registerWindow(QStringLiteral("TfrmCreaMan"), [] { return new TfrmCreaMan; });
    registerWindow(QStringLiteral("TFrmBmc"), [] { return new TFrmBmc; });
    // Reprint of issued cards, and the card lists.
    registerWindow(QStringLiteral("TfrmReedit"), [] { return new TfrmReedit; });
    registerWindow(QStringLiteral("TfrmImpress"), [] { return new TfrmImpress; });
    // Player bases: one instance for the whole run, shown by the distribution.
    registerWindow(
        QStringLiteral("TfrmGesBAs"), [] { return &frmGesBAs(); }, false);
    // Backup and restore of the whole data folder.
    registerWindow(QStringLiteral("TfrmExp"), [] { return new TfrmExp; });
    // The merge of manual games, with its extraction and integration.
    registerWindow(QStringLiteral("TFrmFusionTirage"), [] { return new TFrmFusionTirage; });
    registerWindow(QStringLiteral("TAAExtraireFRM"), [] { return new TAAExtraireFRM; });
    registerWindow(QStringLiteral("TZZIntegrerFrm"), [] { return new TZZIntegrerFrm; });
    // The progress dialog keeps its one instance for the whole run.
    registerWindow(
        QStringLiteral("Tfrmgauge"), [] { return &frmgauge(); }, false);
    // Withdrawal from play, the results reader and the big-screen message.
    registerWindow(QStringLiteral("TfrmRetir"), [] { return new TfrmRetir; });
    registerWindow(QStringLiteral("TfrmEditRes"), [] { return new TfrmEditRes; });
    registerWindow(QStringLiteral("TFrmMsgEcr"), [] { return new TFrmMsgEcr; });
    // Distribution of cards to players.
    registerWindow(QStringLiteral("TfrmGestDist"), [] { return new TfrmGestDist; });
    // Distribution of the 90-number sheets.
    registerWindow(QStringLiteral("TfrmGstPlc"), [] { return new TfrmGstPlc; });
    // The raffle.
    registerWindow(QStringLiteral("TFrmTbl"), [] { return new TFrmTbl; });
    // The poster designer.
    registerWindow(QStringLiteral("TFrmCraff"), [] { return new TFrmCraff; });
    // The large card view and the winning-pattern editor of the draws.
    registerWindow(QStringLiteral("TZCartePnl"), [] { return new draw::TZCartePnl; });
    registerWindow(QStringLiteral("TFrmPat"), [] { return new draw::TFrmPat; });
    // The partner-logo help, made once and shown from every logo's buttons.
    registerWindow(QStringLiteral("TFrext"), [] { return new draw::TFrext; });
    // Takeover of older editions' files, and conversion of their older records.
    registerWindow(QStringLiteral("TFrmRecup"), [] { return new TFrmRecup; });
    registerWindow(QStringLiteral("TFrmReprt"), [] { return new TFrmReprt; });
}
