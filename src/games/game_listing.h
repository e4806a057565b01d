#pragma once

#include <QString>
#include <QStringList>

// The one listing of the games folder that every window's game list uses, so
// that a position in one list names the same game in every other list.

// The games of `folder`: the names (with ".dat") of its files whose name ends
// in ".dat" exactly (lower case), hidden files included, sorted by name
// without regard to case (then by exact text, so the order is total).
// Empty when the folder is missing or unreadable.
QStringList listGameFiles(const QString &folder);

// The games folder as the setting `LocaAppCart` names it; empty when the
// setting is unset, the program's games folder when the settings can't be
// read.
QString gamesFolderSetting();

// listGameFiles() of gamesFolderSetting(); empty when the setting is unset.
QStringList listGames();

// The order of the listing, for lists that are filled another way.
bool gameNameLess(const QString &a, const QString &b);

// The entries of the lists that show the games with their ".dat" (card
// viewer, export): listGames(), or two lines saying that there is no games
// folder when the setting is unset.
QStringList gameEntriesOrNotice();

// The entry such a list preselects from the stored position `ClicLB`: that
// position, or the first entry when it is below 1 or past the end; -1 for an
// empty list.
int preselectedEntry(int count);
