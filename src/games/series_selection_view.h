#pragma once

#include "games/series_selection.h"

class QAbstractItemView;
class QLineEdit;

namespace series {

// Replaces the selection of `view` (a multi-select list of five-digit card
// numbers) by the rows whose text is in `wanted`; gives how many rows are
// selected.
int selectRows(QAbstractItemView *view, const Wanted &wanted);

// Evaluates the three fields and, when the input is valid, selects in `view`
// the cards it names. Gives the number of selected rows, or -1 when the input
// left the selection as it was (empty or invalid): the caption stays too.
int VerActSL(QAbstractItemView *view, const QString &from, const QString &to, const QString &series,
             Variant variant = Variant::Standard);

// Binds the key filter to a field: characters VerNum discards are dropped,
// Enter moves to the next control. Shortcuts (copy, paste...) pass untouched.
void installVerNum(QLineEdit *edit);

} // namespace series
