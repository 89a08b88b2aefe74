// Start-up and the main loop. (Placeholder until the spine lands.)
#include "driver/run.h"

#include <cstdlib>

namespace tarvo {
namespace {
Circumstances current;
RunControl controls;
}  // namespace

Circumstances& circumstances() { return current; }
RunControl& run_control() { return controls; }
void run_state_reset_for_tests() {
  current = Circumstances{};
  controls = RunControl{};
}
void redraw(int) {}
[[noreturn]] void end_program(int status) { std::exit(status); }
[[noreturn]] void fatal_error(std::string_view) { std::exit(1); }
int run_tarvo(int, char**) { return 0; }

}  // namespace tarvo
