#pragma once

#include <QColor>
#include <QStringList>

// The skin names of the main window, numbered from 1, and what start-up
// needs of them: the stored skin number and the colour of the tiles.
namespace skins {

const QStringList &names();
// 1 to 39; 0 when the name is not in the table. Blanks around names ignored.
int RetourIndexSkn(const QString &skinName);
// The tile colour of a skin number; invalid for a number outside 1 to 39.
QColor tileColour(int number);

// Applies the stored skin at start: the number from `AppliPresNv` (14 "Grey
// Oscuro" when absent or not a skin number), written back with its name to
// `AppliPresNv` and `AppliPresNom`. Gives the number.
int ActivSkinsRegistre();
// The stored skin number, 0 when the setting holds none.
int storedSkinNumber();
// Stores a skin chosen by the user.
void storeSkin(int number);

} // namespace skins
