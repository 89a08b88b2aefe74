// The Separations table's rows.
#pragma once

#include "time/circumstances.h"

namespace tarvo {

// Body a's row: its angular distance from every other body shown.
void show_separations_row(int a, const Circumstances& c);

}  // namespace tarvo
