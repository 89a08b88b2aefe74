/*
 * Keeps the session's state in file-scope objects; three accessors return mutable references, so a
 * caller's change reaches later callers directly, while the configuration path changes only
 * through its setter or the reset.
 */
#include "driver/session.h"

namespace tarvo {
namespace {

Circumstances current;
RunControl controls;
DisplaySwitches switches;
std::optional<std::string> config_file;

}  // namespace

Circumstances& circumstances() { return current; }
RunControl& run_control() { return controls; }
DisplaySwitches& display_switches() { return switches; }
const std::optional<std::string>& config_path() { return config_file; }
void set_config_path(const std::optional<std::string>& path) { config_file = path; }

// Assigns in place, so references handed out earlier stay valid.
void session_reset_for_tests() {
  current = Circumstances{};
  controls = RunControl{};
  switches = DisplaySwitches{};
  config_file.reset();
}

}  // namespace tarvo
