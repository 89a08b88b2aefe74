// The Rise/Set Info table's rows.
#pragma once

#include "sky/table_rows.h"
#include "time/circumstances.h"

namespace tarvo {

// A row computed by rise_set_row, at its body's row: nothing unless it was
// computed afresh or force is set.
void print_rise_set_row(const RiseSetRow& row, bool force);
// Body b's row under the horizon option, computed and printed.
void show_rise_set_row(int b, bool force, const Circumstances& c);

}  // namespace tarvo
