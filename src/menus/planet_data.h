// The Planet Data table's rows.
#pragma once

#include "time/circumstances.h"

namespace tarvo {

// The format of a distance in AU in Planet Data's six columns: four
// decimals, three from where four would round to 10.0000.
const char* distance_au_format(double au);

// Body b's row; force redraws values that did not change.
void show_planet_data_row(int b, bool force, const Circumstances& c);

}  // namespace tarvo
