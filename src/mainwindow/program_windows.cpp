#include "mainwindow/window_registry.h"

#include "models/frm_pres.h"
#include "draw/draw_window.h"
#include "draw/exit_question.h"
#include "draw/frm_echange.h"
#include "games/frm_crea_tir.h"
#include "games/frm_crea_tir_man.h"
#include "games/manual_entry_window.h"
#include "printing/frm_crea_car.h"
#include "printing/print_window.h"
#include "sales/frm_vdir.h"
#include "shell/progress_dialog.h"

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
    registerWindow(QStringLiteral("TfrmTirage"), [] { return new draw::TfrmTirage; });
    registerWindow(QStringLiteral("TfrmAAETirage"), [] { return new draw::TfrmAAETirage; });
    registerWindow(QStringLiteral("TFrmQuestTN"), [] { return new draw::TFrmQuestTN; });
    registerWindow(QStringLiteral("TQFrm"), [] { return new draw::TQFrm; });
    registerWindow(QStringLiteral("TfrmVDir"), [] { return new TfrmVDir; });
    registerWindow(QStringLiteral("TFrmCreaTirMan"), [] { return new TFrmCreaTirMan; });
    registerWindow(QStringLiteral("TfrmCreaMan"), [] { return new TfrmCreaMan; });
    registerWindow(QStringLiteral("TFrmBmc"), [] { return new TFrmBmc; });
    // The progress dialog keeps its one instance for the whole run.
    registerWindow(
        QStringLiteral("Tfrmgauge"), [] { return &frmgauge(); }, false);
}
