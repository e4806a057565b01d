#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// How the main window's commands open a work window: a fresh instance of the
// class, prepared, kept as the class's global instance while it is shown,
// shown modally, and freed when it closes.
//
// A command adds its window with one line in installWindowOpeners():
//     frm.commands().setOpener(MainCommand::Button8Click,
//                              [] { openWindow<TfrmEchange>(QStringLiteral("TfrmEchange")); });
// The checks in front of it (a game must exist, ...) are already installed
// for the command.
namespace windowopeners {

// Shows a prepared window modally and returns when it is closed. Tests
// replace it to see which window opens without blocking.
using ModalRunner = std::function<void(QWidget &window, const QString &className)>;
void setModalRunner(ModalRunner runner); // empty: the real one
void showModal(QWidget &window, const QString &className);

// The issuing window had no game to offer (its `CtrleCbxVide`): says why.
void reportNoIssuableGame();

} // namespace windowopeners

template <typename Window>
void openWindow(const QString &className, const std::function<void(Window &)> &prepare = {})
{
    const std::unique_ptr<Window> window(new Window);
    if (prepare)
        prepare(*window);
    windowopeners::showModal(*window, className);
}

// The issuing window: shown only when `initialFrm` left it a game to issue
// from; otherwise the user learns why and the window is freed unseen.
template <typename Window> void openIssuingWindow(const QString &className)
{
    const std::unique_ptr<Window> window(new Window);
    window->initialFrm();
    if (window->CtrleCbxVide()) {
        windowopeners::reportNoIssuableGame();
        return;
    }
    windowopeners::showModal(*window, className);
}
