// The run: the one Circumstances record, the run controls, the display pass
// and the ways the program ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "driver/main_screen.h"
#include "fields/field_id.h"
#include "fields/pass_policy.h"
#include "time/circumstances.h"

namespace tarvo {

// Run controls, one instance for the whole run.
//   step_size     hours per step, or RTC: follow the real-time clock
//   nstep         steps still to run
//   pause_secs    seconds to pause between steps
struct RunControl {
  double step_size = 0.0;
  int nstep = 0;
  int pause_secs = 0;
};

// What the screens show, one instance for the whole run.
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

// The configuration file named by -c, if any.
const std::optional<std::string>& config_path();

// What the passes hand down, decided from the consumers that are on (a
// listing, a plot, the search): each pass decides it as it begins, and the
// main loop again after whatever may switch a consumer (the solver's step,
// a step's lines written, a changed field). The field log is told at once.
const PassPolicy& decide_pass_policy();
// The policy last decided.
const PassPolicy& pass_policy();

// One display pass for the current circumstances.
void redraw(Redraw how);
// The data menu part of a pass: the auxiliary menu, or the rows of the
// bodies in the display mask; how as for redraw.
void show_data_menu(Redraw how);

// Clears the screen, restores the terminal and exits with status (the user's
// exit and ^C use 0).
[[noreturn]] void end_program(int status);
// Start-up errors: the message and the usage line, terminal restored, status 1.
[[noreturn]] void fatal_error(std::string_view message, std::string_view usage);
[[noreturn]] void fatal_error(std::string_view message);
// The status fatal_error exits with (the command-line forms use 2).
void set_fatal_status(int status);

inline constexpr char USAGE_LINE[] =
    "usage: [-c <configfile>] [-d <database>] [field=value ...]\r\n";

// The options of the command line. Options come first, letters may be
// combined (-si); the first argument not starting with '-' begins the field
// specifications; a lone "-" is skipped.
struct StartOptions {
  std::optional<std::string> config_path;    // -c <file>
  std::optional<std::string> database_path;  // -d <file>
  bool inverted_view = false;                // -i
  bool suppress_banner = false;              // -s
  bool show_help = false;                    // -h, --help: the usage on stdout, exit 0
  bool show_version = false;                 // --version: the version line, exit 0
  int first_spec = 0;                        // index in argv of the first field specification
};
// 0 with the options, or -1 with the fatal message in error.
int parse_options(int argc, const char* const* argv, StartOptions& options, std::string& error);

// Where the main loop stands between trips round it.
//   selected    the field the stop for editing starts at
//   search_stop the solver asked to stop the run
//   how         the kind of the next display pass
struct LoopState {
  FieldId selected = 0;
  bool search_stop = false;
  Redraw how = Redraw::FULL;
};
// The state the main loop starts with: on NStep, a full redraw.
LoopState initial_loop_state();
// One trip round the main loop: a pass, then either the stop for editing or
// on to the next step (the moment advanced unless something was changed).
void main_loop_once(LoopState& state);

// Tests: circumstances, run controls and display switches back to their
// initial state.
void run_state_reset_for_tests();
// Tests: called in every pass, inside the computation, so a test can make
// the pass produce a floating-point error. nullptr removes it.
void set_pass_probe_for_tests(void (*probe)());

}  // namespace tarvo

namespace tarvo {
// The program: options, banner, configuration, then the main loop; never
// returns normally.
int run_tarvo(int argc, char** argv);
}  // namespace tarvo
