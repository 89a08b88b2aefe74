// The Rise/Set Info table's rows.
#pragma once

#include "sky/table_rows.h"
#include "time/circumstances.h"

namespace tarvo {

// A row computed by rise_set_row, at its body's row, in full.
void print_rise_set_cells(const RiseSetRow& row);
// The row at a pass: nothing unless it was computed afresh or force is set
// (inline: most steps of a warm pass end here).
inline void print_rise_set_row(const RiseSetRow& row, bool force) {
  if (row.fresh || force) print_rise_set_cells(row);
}
// Body b's row under the horizon option, computed and printed.
void show_rise_set_row(int b, bool force, const Circumstances& c);

}  // namespace tarvo
