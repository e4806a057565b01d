/*
 * Installs TfrmCreaCar's layout designer opener, which builds a fresh TFrmPresntCart under the
 * given parent and shows it through showModal or exec().
 */
#include "designer/designer_hooks.h"

#include "designer/layout_designer_window.h"
#include "printing/issuing_window.h"

#include <memory>

void installLayoutDesignerOpener(std::function<void(QWidget &window)> showModal)
{
    // The hook keeps its own copy of showModal, captured by value.
    TfrmCreaCar::layoutDesignerOpener() = [showModal](QWidget *parent) {
        // Always a fresh window, freed when it closes.
        const std::unique_ptr<TFrmPresntCart> window(new TFrmPresntCart(parent));
        if (showModal)
            showModal(*window);
        else
            window->exec();
    };
}
