// The Planet Data table's rows.
#pragma once

#include "fields/pass_policy.h"
#include "sky/table_rows.h"
#include "time/circumstances.h"

namespace tarvo {

// The quantity of a body's place that Planet Data's column col shows.
Wanted::Quantity planet_data_quantity(int col);

// The format of a distance in AU in Planet Data's six columns: four
// decimals, three from where four would round to 10.0000.
const char* distance_au_format(double au);

// A row computed by planet_data_row, at its body's row; force prints the
// slowly changing columns even when they did not change. Only the columns
// of the quantities the row holds (row.wanted) are printed.
void print_planet_data_row(const PlanetDataRow& row, bool force);
// Body b's row computed and printed; tolerance_arcsec and wanted are what
// the row passes to body_position (the pass's policy).
void show_planet_data_row(int b, bool force, const Circumstances& c,
                          double tolerance_arcsec = TABLE_TOLERANCE_ARCSEC,
                          Wanted wanted = WANT_EVERYTHING);

}  // namespace tarvo
