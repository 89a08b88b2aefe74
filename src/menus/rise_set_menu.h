// The Rise/Set Info table's rows.
#pragma once

#include "time/circumstances.h"

namespace tarvo {

// Body b's row; force redraws values that did not change.
void show_rise_set_row(int b, bool force, const Circumstances& c);

}  // namespace tarvo
