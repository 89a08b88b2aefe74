// The Jupiter auxiliary menu: the central meridians and the places of the
// Galilean moons.
#pragma once

#include "time/circumstances.h"

namespace tarvo {

// Fixed texts of the menu; every row moves down by 6 k. k = 0 for the data
// menu, k = 1 for the Watch view, which also puts the title at column 4.
void draw_jupiter_labels(int k);

// Computes for c.mjd and prints (and logs) all fourteen values.
void show_jupiter_menu(const Circumstances& c);

}  // namespace tarvo
