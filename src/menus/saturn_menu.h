// The Saturn auxiliary menu: the places and magnitudes of the eight moons
// and the ring tilt. The moons' rows are printed by
// tables/satellite_tables.h, which the Watch view shares.
#pragma once

#include "time/circumstances.h"

namespace tarvo {

// The menu's fixed texts.
void show_saturn_aux_labels();
// Computes for c.mjd and prints (and logs) the moons and the ring tilt.
void show_saturn_aux(const Circumstances& c);

}  // namespace tarvo
