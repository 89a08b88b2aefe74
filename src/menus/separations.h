// The Separations table's rows.
#pragma once

#include "fields/pass_policy.h"
#include "time/circumstances.h"

namespace tarvo {

// Body a's row: its angular distance from every other body shown.
// tolerance_arcsec as for Planet Data.
void show_separations_row(int a, const Circumstances& c,
                          double tolerance_arcsec = TABLE_TOLERANCE_ARCSEC);

}  // namespace tarvo
