// The Plot field: the menu that defines the plot lines, draws a plot file
// on the screen (Cartesian or polar) and begins plotting; the state shown
// at (9, 21).
#pragma once

#include "menus/output_prompts.h"

namespace tarvo {

// The Plot field's action. While plotting is on it closes the file without
// a menu.
void plot_menu(FieldPicker pick);
// The plot file as the shared prompts and the run's step see it.
const OutputTarget& plot_output();
// " on" or "off" at (9, 21), when changed or when forced.
void show_plot_state(bool force);

// Draws the plot file on the whole screen, polar or Cartesian, waits for a
// key and redraws the main screen. With too few points, or a polar scale
// that divides by zero, only the message, the screen left as it was.
inline constexpr int PLOT_DRAWN = 0;
inline constexpr int PLOT_TOO_FEW_POINTS = -1;
inline constexpr int PLOT_SCALE_FAILED = -2;  // all radii 0
int draw_plot_file(std::FILE* file, bool polar);

// Tests: the menu's last item, the pick start, the mode and the state
// shown as at start-up.
void plot_menu_reset_for_tests();

}  // namespace tarvo
