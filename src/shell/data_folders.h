#pragma once

#include <QString>

// The data-folder tree under the local application-data folder.

// Creates each missing folder, one level at a time, in the fixed order (root,
// games, player bases, results, raffle models, raffle series, posters, logo
// pictures, logo placements, model pictures, lotto models, bingo model
// pictures, bingo models, root again). Stops at the first folder that can be
// neither found nor created and gives its message in `failureMessage`.
bool createDataFolders(QString *failureMessage);

// The folder of the sound or presentation database, absolute.
QString soundDatabaseFolder();
QString presentationDatabaseFolder();

// "Y" when the data folder of an older edition exists, else "N".
QString ExisteCheminAncienAppliYN();
