// The run: the one Circumstances record, the run controls, the display pass
// and the ways the program ends.
#pragma once

#include <string>
#include <string_view>

#include "astro/circumstances.h"

namespace tarvo {

// Run controls, one instance for the whole run.
//   step_size     hours per step, or RTC: follow the real-time clock
//   nstep         steps still to run
//   pause_secs    seconds to pause between steps
//   body_mask     bit b: the data menu shows the row of BodyId b
//   twilight_shown  dawn, dusk and night length are shown
//   inverted_view   the Jupiter and Saturn views are mirror-inverted (-i)
struct RunControl {
  double step_size = 0.0;
  int nstep = 0;
  int pause_secs = 0;
  int body_mask = 0;
  bool twilight_shown = false;
  bool inverted_view = false;
};

Circumstances& circumstances();
RunControl& run_control();

// Kinds of display pass.
inline constexpr int REDRAW_STEP = 0;     // only what changes with time
inline constexpr int REDRAW_CHANGED = 1;  // also the site, weather, zone and epoch
inline constexpr int REDRAW_FULL = 2;     // clear the screen and draw every label

// One display pass for the current circumstances.
void redraw(int how);

// Clears the screen, restores the terminal and exits with status (the user's
// exit and ^C use 0).
[[noreturn]] void end_program(int status);
// Start-up errors: the message and the usage line, terminal restored, status 1.
[[noreturn]] void fatal_error(std::string_view message);

// Tests: circumstances and run controls back to their initial state.
void run_state_reset_for_tests();

}  // namespace tarvo

namespace tarvo {
// The program: options, banner, configuration, then the main loop; never
// returns normally.
int run_tarvo(int argc, char** argv);
}  // namespace tarvo
