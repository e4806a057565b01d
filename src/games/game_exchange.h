#pragma once

#include <QString>

class QWidget;
class TFileCopy;

// Export of one game file out of the games folder, and import of a game file
// into it: plain byte copies through the file copy, made only for a file
// whose header names an automatic or a manual game. Each step that stops
// says why in its box; a failed copy shows the error box.
namespace gameexchange {

enum class Outcome {
    Refused,  // a check stopped it (its box was shown)
    Declined, // the user kept the file that was there
    Copied,
    Cancelled, // "Annuler": nothing was changed
    Failed,    // the copy failed (its error box was shown)
};

// True for a game file whose header kind (RechercheCapMan) is "A" or "M".
bool isExchangeable(const QString &path);

// Copies the game `entry` (its file name with ".dat", as the lists show it)
// of the games folder into `folder`.
Outcome exportGame(const QString &entry, const QString &folder, TFileCopy &copier,
                   QWidget *parent = nullptr);

// Copies the file at `file` into the games folder under its own name.
Outcome importGame(const QString &file, TFileCopy &copier, QWidget *parent = nullptr);

} // namespace gameexchange
