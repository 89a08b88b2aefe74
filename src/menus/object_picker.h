// The paged picker of the object database: the names of the records, up to
// 207 a page in 23 rows of 9 cells, moved over with h j k l (or the arrow
// keys, or the wheel), picked with RETURN, blank or a click; n and p turn
// the pages, ^L shows the page again, / and a text go to the next record
// whose name contains it, and q or Esc leaves. The name under the cursor
// stands in reverse video, and once the cursor has moved, the record's full
// name and kind on the message line.
#pragma once

#include "astro/body.h"

namespace tarvo {

inline constexpr int PICKER_ROWS = 23;
inline constexpr int PICKER_COLUMNS = 9;
inline constexpr int PICKER_PAGE_SIZE = PICKER_ROWS * PICKER_COLUMNS;

// Loads the record picked into the object (OBJ_X, anything else object Y)
// and returns 0; -1 after q, or when the file cannot be opened (reported,
// the screen left as it was). After the picker the main screen is redrawn.
// A malformed record picked is reported and still counts as a pick.
int pick_object(BodyId which);

}  // namespace tarvo
