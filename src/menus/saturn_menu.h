// The Saturn auxiliary menu: the places and magnitudes of the eight moons
// and the ring tilt.
#pragma once

#include "sky/saturn.h"
#include "time/circumstances.h"

namespace tarvo {

// The menu's fixed texts.
void show_saturn_aux_labels();
// Computes for c.mjd and prints (and logs) the moons and the ring tilt.
void show_saturn_aux(const Circumstances& c);

// Prints (and logs) each moon's -x, -y, z and magnitude on its row, from
// first_row down (the menu's rows begin at 14).
void print_saturn_moons(int first_row, const SaturnMoons& moons);

}  // namespace tarvo
