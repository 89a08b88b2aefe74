// The Separations table's rows.
#pragma once

#include "fields/pass_policy.h"
#include "sky/table_rows.h"
#include "time/circumstances.h"

namespace tarvo {

// A row computed by separations_row, at its body's row, in full.
void print_separations_row(const SeparationsRow& row);
// Body a's row under the separation option, computed and printed: its
// angular distance from every other body shown.
// tolerance_arcsec as for Planet Data.
void show_separations_row(int a, const Circumstances& c,
                          double tolerance_arcsec = TABLE_TOLERANCE_ARCSEC);

}  // namespace tarvo
