// The Jupiter auxiliary menu: the central meridians and the places of the
// Galilean moons.
#pragma once

#include <array>

#include "time/circumstances.h"

namespace tarvo {

// Fixed texts of the menu; every row moves down by 6 k. k = 0 for the data
// menu, k = 1 for the Watch view, which also puts the title at column 4.
void draw_jupiter_labels(int k);

// Computes for c.mjd and prints (and logs) all fourteen values.
void show_jupiter_menu(const Circumstances& c);

// Prints (and logs) the fourteen values as jupiter_moons gives them, every
// row moved down by 6 k as the labels are.
void print_jupiter_values(int k, const std::array<double, 4>& x, const std::array<double, 4>& y,
                          const std::array<double, 4>& z, double system_i, double system_ii);

}  // namespace tarvo
