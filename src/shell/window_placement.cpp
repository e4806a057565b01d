#include "shell/window_placement.h"

#include <QRect>
#include <QWidget>

void centreOnMainWindow(QWidget *window)
{
    QWidget *main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    while (main && main->parentWidget())
        main = main->parentWidget()->window();
    if (!main)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(main->frameGeometry().center());
    window->move(frame.topLeft());
}
