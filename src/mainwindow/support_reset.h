#pragma once

#include <QString>

// The support utility's reset: on its command word, the stored sizes of the
// lotto draw window, the placements of the two second screens, the results
// preview and the current game go back to fixed values.
namespace supportreset {

// The command word, compared after trimming and upper-casing the typed text.
bool isCommandWord(const QString &typed);

// Writes every reset value (`LancementReset`) from the utility's status-bar
// width and outer height in pixels. A failed main-key write has shown its box
// and the reset goes on; a failed sub-key write shows an error and stops.
// True only when every value was written.
bool LancementReset(int statusBarWidth, int windowHeight);

// The five placement integers of one second screen ("1.0" lotto, "2.0"
// bingo); false at the first value that could not be written.
bool writePlacement(const QString &subKey, int statusBarWidth, int windowHeight);

} // namespace supportreset
