#pragma once

#include <QStringList>

// Makes the Windows faces the design names available: Tahoma comes from the
// Wine font files, which lie outside fontconfig's folders and are registered
// with the application here; Arial, Courier New and Times New Roman resolve
// through the Liberation fonts' own aliases. Safe to call more than once.
void registerWindowsFaces();

// The one list of installed fonts that every font list, the poster previews
// and the poster painters index: the system's families without the private
// ones, sorted alphabetically. Built once per run, so a stored index means the
// same font everywhere in the program.
const QStringList &installedFontNames();
// The font at a stored index; Arial for an index outside the list, so that a
// poster made where more fonts were installed still prints.
QString fontAtIndex(int index);
// The index of Arial in that list: Arial itself, or the family the system
// draws for Arial (Liberation Sans here); -1 when neither is listed.
int arialFontIndex();
