#pragma once

#include <QString>

#include <functional>

class QUrl;
class TfrmMain;

// The main window's commands: the checks in front of every opener, the
// commands that need no other window (delete, help, web site, quit, barcode
// help) and the openers of the work windows that exist.
namespace maincommands {

// Installs everything on the window (runs while it is created).
void installCommands(TfrmMain &frm);
// The openers of the work windows, one line per window.
void installWindowOpeners(TfrmMain &frm);

// What each command checks before its window opens.
enum class Check {
    None,
    Game,         // a game must exist (reference list)
    GameSideList, // the same, counted on the side list
    Withdrawal,   // the same with the withdrawal's own texts
};
// How an error while the window is created or shown is reported.
enum class OnError {
    StandardBox,
    Diagnostic,       // the diagnostic box
    DiagnosticTitled, // the same, " Erreur Soulevée : "
};

// Opening a file or an address with the desktop; tests replace it.
using UrlOpener = std::function<bool(const QUrl &)>;
void setUrlOpener(UrlOpener opener); // empty: QDesktopServices
// Ending the program; tests replace it.
void setQuitAction(std::function<void()> quit); // empty: quit the application

// The help page that stands for a help file of the design, by its base name
// ("Pellarin", "LotoAideQZV"): Help/<base>.html beside the program.
QString helpFilePath(const QString &baseName);
void openHelp(const QString &baseName);

QString barcodeHelpText();
// The diagnostic box's text for an error of `className` with `message`.
QString diagnosticText(const QString &className, const QString &message, OnError kind);

} // namespace maincommands
