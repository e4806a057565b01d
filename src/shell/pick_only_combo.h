#pragma once

class QComboBox;

// Lists of games take no typing: an entry is only picked from the list, so a
// typed letter (or a scanner's digits) never changes the choice. The keys
// that move through the list still work.
void ignoreTypedKeys(QComboBox *box);
