#include "shell/main/main_window_parts.h"

#include "draw/frm_echange.h"
#include "printing/frm_crea_car.h"
#include "sales/frm_vdir.h"
#include "shell/main/frm_main.h"

MainWindowParts &mainWindowParts()
{
    static MainWindowParts parts;
    return parts;
}

void installMainWindowParts()
{
    // The game lists, recent games and the commands' openers are set here.
    MainWindowParts &parts = mainWindowParts();

    // Each subsystem adds its openers after those installed before it.
    const auto addCommands = [&parts](std::function<void(TfrmMain &)> more) {
        auto before = std::move(parts.installCommands);
        parts.installCommands = [before = std::move(before), more = std::move(more)](TfrmMain &w) {
            if (before)
                before(w);
            more(w);
        };
    };

    // The play commands open the draw preparation.
    addCommands([](TfrmMain &w) {
        w.commands().setOpener(MainCommand::Button8Click, [&w] { openDrawPreparation(&w); });
    });

    // The card commands open the issuing window.
    addCommands([](TfrmMain &w) {
        for (MainCommand c : {MainCommand::Button11Click, MainCommand::BtnCreerCartonsClick})
            w.commands().setOpener(c, [&w] { openCardIssuing(&w); });
    });

    // The direct-sale button, menu item, pop-up item and tile open the sale.
    addCommands([](TfrmMain &w) {
        w.commands().setOpener(MainCommand::Button7Click, [&w] { openDirectSale(&w); });
    });
}
