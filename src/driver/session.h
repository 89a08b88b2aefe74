// The session: the one Circumstances record, the run controls, what the
// screens show and the configuration file, one instance each for the whole
// run.
#pragma once

#include <optional>
#include <string>

#include "time/circumstances.h"

namespace tarvo {

// Run controls.
//   step_size     hours per step, or RTC: follow the real-time clock
//   nstep         steps still to run
//   pause_secs    seconds to pause between steps
struct RunControl {
  double step_size = 0.0;
  int nstep = 0;
  int pause_secs = 0;
};

// What the screens show.
//   body_mask       bit b: the data menu shows the row of BodyId b
//   twilight_shown  dawn, dusk and night length are shown
//   inverted_view   the Jupiter and Saturn views are mirror-inverted (-i)
struct DisplaySwitches {
  int body_mask = 0;
  bool twilight_shown = false;
  bool inverted_view = false;
};

Circumstances& circumstances();
RunControl& run_control();
DisplaySwitches& display_switches();

// The configuration file named by -c, if any; set once at start-up.
const std::optional<std::string>& config_path();
void set_config_path(const std::optional<std::string>& path);

// Tests: circumstances, run controls, display switches and the
// configuration file back to their initial state.
void session_reset_for_tests();

}  // namespace tarvo
