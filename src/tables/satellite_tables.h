// The Jupiter and Saturn menus' texts and values printed from their records,
// for the data menus and the Watch views, which show them lower down.
#pragma once

#include "sky/table_rows.h"

namespace tarvo {

// The Jupiter menu's fixed texts with every row moved down by 6 k: k = 0
// for the data menu, k = 1 for the Watch view, which also puts the title
// at column 4.
void draw_jupiter_labels(int k);
// Prints (and logs) the fourteen values, every row moved down by 6 k as the
// labels are.
void print_jupiter_values(int k, const JupiterValues& v);

// Prints (and logs) each Saturn moon's x, y, z and magnitude on its row,
// from first_row down (the data menu's rows begin at 14).
void print_saturn_moons(int first_row, const SaturnValues& v);

}  // namespace tarvo
