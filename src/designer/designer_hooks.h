#pragma once

#include <functional>

class QWidget;

// Lets the lower windows open the layout designer: the issuing and reprint
// windows' style buttons call the hook this sets. `showModal` shows the
// fresh designer window; empty shows it with exec().
void installLayoutDesignerOpener(std::function<void(QWidget &window)> showModal = {});
