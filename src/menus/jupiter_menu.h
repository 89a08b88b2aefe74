// The Jupiter auxiliary menu: the central meridians and the places of the
// Galilean moons. Its texts and values are printed by
// tables/satellite_tables.h, which the Watch view shares.
#pragma once

#include "tables/satellite_tables.h"
#include "time/circumstances.h"

namespace tarvo {

// Computes for c.mjd and prints (and logs) all fourteen values.
void show_jupiter_menu(const Circumstances& c);

}  // namespace tarvo
