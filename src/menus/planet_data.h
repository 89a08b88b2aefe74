// The Planet Data table's rows.
#pragma once

#include "fields/pass_policy.h"
#include "time/circumstances.h"

namespace tarvo {

// The format of a distance in AU in Planet Data's six columns: four
// decimals, three from where four would round to 10.0000.
const char* distance_au_format(double au);

// Body b's row; force redraws values that did not change; tolerance_arcsec
// is what the row passes to body_position (the pass's policy).
void show_planet_data_row(int b, bool force, const Circumstances& c,
                          double tolerance_arcsec = TABLE_TOLERANCE_ARCSEC);

}  // namespace tarvo
