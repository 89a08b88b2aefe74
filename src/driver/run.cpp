// Start-up and the main loop: options, banner, configuration, then passes of
// computing and showing, stepping the moment, and stops for editing. The
// session's state is in session.h, the ends of the program in signals.h.
#include "driver/run.h"

#include <cfenv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <span>
#include <string>

#include "driver/banner.h"
#include "driver/field_edit.h"
#include "driver/field_select.h"
#include "driver/field_settings.h"
#include "driver/field_table.h"
#include "driver/help.h"
#include "driver/hooks.h"
#include "driver/main_screen.h"
#include "driver/options.h"
#include "driver/run_steps.h"
#include "driver/session.h"
#include "driver/signals.h"
#include "fields/field_log.h"
#include "menus/data_menus.h"
#include "menus/jupiter_menu.h"
#include "menus/listing_menu.h"
#include "menus/plot_menu.h"
#include "menus/saturn_menu.h"
#include "menus/search_menu.h"
#include "objects/database.h"
#include "output/listing.h"
#include "output/plot.h"
#include "search/solver.h"
#include "term/console.h"
#include "term/print.h"
#include "term/version.h"
#include "time/clock.h"

namespace tarvo {
namespace {

// The last pass wrote the listing or plot but not the screen.
bool screen_behind = false;
void (*pass_probe)() = nullptr;
PassPolicy policy;

constexpr char EDIT_PROMPT[] =
    "Move to another field, RETURN to change this field, ? for help, or q to run";
constexpr char EDIT_HELP[] =
    "arrow keys move to field; any key stops running; ^d exits; ^l redraws";
constexpr char RUNNING[] = "Running... press any key to stop to make changes.";

// Whether a listing or a plot file is being written: such runs suppress
// the screen between steps and never pause.
bool recording_on() { return plotting_on() || listing_on(); }

// Floating-point errors. IEEE arithmetic on this platform does not trap, so
// no signal ever arrives for a NaN, an infinity or a division by zero.
// Instead the pass is the recovery point: its exception flags are cleared
// when it begins and tested once its computing is done (after the display
// pass, and again after the solver, plotting and listing have used its
// values). An invalid operation, a division by zero or an overflow anywhere
// in the pass abandons what is left of it, shows the message, and stops the
// run for editing, as a trap would have. Inexact results and underflow are
// ordinary and are not errors. Computation while stopped for editing is not
// covered: the flags are cleared again when the next pass begins.
constexpr int FP_ERRORS = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

}  // namespace

bool floating_point_error() { return std::fetestexcept(FP_ERRORS) != 0; }

namespace {

// Pause between steps: pause_secs seconds, cut short by a key (left unread
// for the loop). In RTC mode the steps fall on whole multiples of the pause.
void pause_between_steps() {
  const RunControl& controls = run_control();
  if (controls.pause_secs <= 0) return;
  if (recording_on() || searching()) return;
  int seconds = controls.pause_secs;
  if (controls.step_size == RTC) {
    seconds = controls.pause_secs - static_cast<int>(std::time(nullptr) % controls.pause_secs);
  }
  for (int i = 0; i < seconds; ++i) {
    if (key_waiting() == 0) return;
    wait_second();
  }
}

// Steps 1 and 2 of the loop: false when a floating-point error abandoned
// the pass.
bool compute_and_show(LoopState& state) {
  RunControl& controls = run_control();
  Circumstances& current = circumstances();
  std::feclearexcept(FE_ALL_EXCEPT);
  // Any NStep at or below 0 means a last pass; the most negative one typed
  // must not wrap round to the longest run.
  if (controls.nstep > INT_MIN) --controls.nstep;
  redraw(state.how);
  if (pass_probe) pass_probe();
  if (floating_point_error()) return false;
  show_new_circumstances(false);
  state.search_stop = search_pass(current.mjd, controls.step_size) < 0;
  decide_pass_policy();
  show_step_size(false);
  plot_step();
  list_step();
  decide_pass_policy();
  if (floating_point_error()) return false;
  // A run the solver has just stopped has no next step to wait for.
  if (controls.nstep > 0 && !state.search_stop) {
    // A run begun from the command line or the settings says so as one
    // begun with q does (only the first pass of all is a full one); the
    // cursor waits behind the message, not in the table.
    if (state.how == Redraw::FULL) show_message(RUNNING);
    cursor_to(1, static_cast<int>(sizeof RUNNING));
    pause_between_steps();
  }
  return true;
}

void stop_for_editing(LoopState& state) {
  RunControl& controls = run_control();
  Circumstances& current = circumstances();
  // A stop after a pass that kept the screen quiet (a key, the solver, or a
  // floating-point error in a run writing a file) shows where the run got.
  if (screen_behind) redraw(Redraw::CHANGED);
  if (controls.nstep <= 0) {
    controls.nstep = 1;
    show_nstep(false);
  }
  for (;;) {
    FieldId answer = select_field(state.selected, current_menu() | FIELD_CHANGE, EDIT_PROMPT, EDIT_HELP);
    if (answer == 0) break;
    const int changed = change_field(std::nullopt, answer);
    decide_pass_policy();
    if (changed == 1) {
      show_circumstances(current, Redraw::CHANGED);
      show_new_circumstances(true);
      state.how = Redraw::CHANGED;
    }
    // change_field may move the cursor out of the lower screen.
    state.selected = answer;
  }
  if (controls.nstep > 1) show_message(RUNNING);
}

}  // namespace

// The data menu of the pass: the auxiliary menu, or the rows of the bodies
// in the display mask in display order.
void show_data_menu(Redraw how) {
  const DisplaySwitches& switches = display_switches();
  Circumstances& current = circumstances();
  if (how == Redraw::FULL) draw_menu_header();
  const Menu menu = current_menu();
  if (menu == Menu::JUPITER) {
    show_jupiter_menu(current);
  } else if (menu == Menu::SATURN) {
    show_saturn_aux(current);
  } else {
    for (int b = next_body(-1); b != -1; b = next_body(b)) {
      if (switches.body_mask & (1 << b)) show_body_row(b, how != Redraw::STEP, current, policy);
    }
  }
}

void run_loop_reset_for_tests() {
  screen_behind = false;
  pass_probe = nullptr;
  policy = PassPolicy{};
}

void set_pass_probe_for_tests(void (*probe)()) { pass_probe = probe; }

const PassPolicy& decide_pass_policy() {
  // Exact places while a plot or a CSV listing is being written (their
  // numbers are written at full precision) or a solver steers the step.
  const bool exact = plotting_on() || csv_listing_on() || searching();
  policy.values_logged = recording_on() || searching();
  policy.table_tolerance_arcsec = exact ? EXACT_TOLERANCE_ARCSEC : TABLE_TOLERANCE_ARCSEC;
  set_field_logging(policy.values_logged);
  return policy;
}

const PassPolicy& pass_policy() { return policy; }

void redraw(Redraw how) {
  decide_pass_policy();
  const RunControl& controls = run_control();
  const DisplaySwitches& switches = display_switches();
  Circumstances& current = circumstances();
  const bool quiet = how == Redraw::STEP && recording_on() && controls.nstep > 0;
  // The first pass to show after passes that wrote only the listing or plot
  // rewrites everything they computed without showing (an earlier day's
  // twilight and rise and set, a zone offset that changed), as a pass after
  // a change does.
  if (how == Redraw::STEP && !quiet && screen_behind) how = Redraw::CHANGED;
  screen_behind = quiet;
  if (how == Redraw::FULL) clear_screen();
  if (controls.nstep < 1) show_message(UPDATING_MESSAGE);
  if (how == Redraw::FULL) {
    draw_frame();
    draw_labels();
    // A full redraw while stopped (^L, the pager, a command, the Watch
    // views) keeps the notice of a change made before it.
    redraw_new_circumstances();
    show_search_state(true);
    show_plot_state(true);
    show_list_state(true);
  }
  const bool force = how != Redraw::STEP;
  // A quiet pass writes nothing to the terminal, the NStep countdown
  // included: the pass that ends the quiet forces every display.
  if (quiet) suppress_output();
  show_nstep(force);
  show_step_size(force);
  show_pause(force);
  show_circumstances(current, how);
  if (switches.twilight_shown) show_twilight(current, force);
  show_data_menu(how);
  resume_output();
}

LoopState initial_loop_state() { return LoopState{FIELD_NSTEP, false, Redraw::FULL}; }

void main_loop_once(LoopState& state) {
  RunControl& controls = run_control();
  Circumstances& current = circumstances();
  if (!compute_and_show(state)) {
    show_error(FLOATING_POINT_ERROR);
    controls.nstep = 0;
  }
  state.how = Redraw::STEP;
  bool stop = true;
  if (!state.search_stop && controls.nstep > 0) {
    // A key typed while running stops the run; a key that reads as 0 does not.
    stop = key_waiting() == 0 && read_char() != 0;
  }
  if (stop) stop_for_editing(state);
  // After a change the next pass shows the same moment.
  if (state.how == Redraw::STEP) advance_time(current, controls.step_size);
}

int run_tarvo(int argc, char** argv) {
  StartOptions options;
  std::string error;
  if (parse_options(argc, argv, options, error) != 0) {
    // A bad option is met by the whole synopsis: the program and every option.
    if (error == BAD_OPTION) fatal_error(error, usage_synopsis());
    fatal_error(error);
  }
  if (options.show_help || options.show_version) {
    std::fputs(options.show_help ? usage_text().c_str() : tarvo_version(), stdout);
    if (!options.show_help) std::fputs("\n", stdout);
    // Output that could not be written (a full disk, a closed pipe) fails.
    std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1);
  }
  set_config_path(options.config_path);
  set_object_db_path(options.database_path);
  display_switches().inverted_view = options.inverted_view;

  start_console();
  install_hooks();

  if (!options.suppress_banner) show_banner();
  clear_screen();

  read_start_settings(config_path(),
                      std::span<char* const>(argv + options.first_spec, argc - options.first_spec));

  LoopState state = initial_loop_state();
  for (;;) main_loop_once(state);
}

}  // namespace tarvo
