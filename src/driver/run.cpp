// Start-up and the main loop: options, banner, configuration, then passes of
// computing and showing, stepping the moment, and stops for editing.
#include "driver/run.h"

#include <signal.h>
#include <unistd.h>

#include <cfenv>
#include <climits>
#include <csignal>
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
#include "fields/field_log.h"
#include "driver/save_settings.h"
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
#include "term/video.h"
#include "time/clock.h"

namespace tarvo {
namespace {

Circumstances current;
RunControl controls;
DisplaySwitches switches;
std::optional<std::string> config_file;
bool console_opened = false;
// The last pass wrote the listing or plot but not the screen.
bool screen_behind = false;
void (*pass_probe)() = nullptr;
int fatal_status = 1;
PassPolicy policy;

constexpr char EDIT_PROMPT[] =
    "Move to another field, RETURN to change this field, ? for help, or q to run";
constexpr char EDIT_HELP[] =
    "arrow keys move to field; any key stops running; ^d exits; ^l redraws";
constexpr char BAD_OPTION[] = "Bad - option";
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
bool floating_point_error() { return std::fetestexcept(FP_ERRORS) != 0; }

// The listing and plot files must be complete however the program ends:
// every exit path comes through here before the terminal is restored.
// Every line is flushed by the end of its pass, so closing loses nothing
// whatever the errors say; there is no one left to show them to.
void finish_output_files() {
  std::string error;
  close_listing(error);
  close_plot(error);
  remove_unfinished_save();
}

// The terminal must be restored however the program ends. ^C arrives as a
// key in raw mode (read_char calls console_interrupt); the signals come from
// outside (kill, a hang-up) or from a fault. Restoring from a signal handler
// is not async-signal-safe, but it is what curses itself does on these
// signals, and the alternative is a terminal left in raw mode.
volatile std::sig_atomic_t ending = 0;

// Signals that end the program as the console interrupt does, but with the
// exit status of the signal (SIGINT from outside is the interrupt itself).
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Faults: the terminal is restored, then the signal takes its course as it
// would have without us (the default action, or the sanitizers' report).
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGFPE};

struct sigaction previous_actions[NSIG];

bool is_fault(int sig) {
  for (int f : FAULT_SIGNALS)
    if (f == sig) return true;
  return false;
}

// Hands sig back to the disposition it had before ours and lets it act: a
// fault the kernel raised comes back by itself when the handler returns to
// the faulting instruction; a signal that was sent is sent again.
void pass_signal_on(int sig, const siginfo_t* info) {
  sigaction(sig, &previous_actions[sig], nullptr);
  if (is_fault(sig) && info && info->si_code > 0) return;
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);  // the earlier disposition ignored it
}

extern "C" void on_signal(int sig, siginfo_t* info, void*) {
  if (ending) {
    pass_signal_on(sig, info);
    return;
  }
  ending = 1;
  // After a fault only the terminal is worth the risk; the files and the
  // screen are left as they are.
  if (!is_fault(sig)) {
    finish_output_files();
    clear_screen();
  }
  console_close();
  std::fflush(stdout);
  if (sig == SIGINT) _exit(0);
  pass_signal_on(sig, info);
}

void install_signal_handlers() {
  // Installed before the console opens, so curses keeps these rather than
  // putting its own in their place. SIGFPE comes only from integer faults
  // (the floating-point flags above never trap).
  struct sigaction action {};
  action.sa_sigaction = on_signal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int sig : ENDING_SIGNALS) sigaction(sig, &action, &previous_actions[sig]);
  for (int sig : FAULT_SIGNALS) sigaction(sig, &action, &previous_actions[sig]);
}

// Pause between steps: pause_secs seconds, cut short by a key (left unread
// for the loop). In RTC mode the steps fall on whole multiples of the pause.
void pause_between_steps() {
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
    // A run begun from the command line says so as one begun with q does;
    // the cursor waits behind the message, not in the table.
    if (state.how == Redraw::FULL) show_message(RUNNING);
    cursor_to(1, static_cast<int>(sizeof RUNNING));
    pause_between_steps();
  }
  return true;
}

void stop_for_editing(LoopState& state) {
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

Circumstances& circumstances() { return current; }
RunControl& run_control() { return controls; }
DisplaySwitches& display_switches() { return switches; }
const std::optional<std::string>& config_path() { return config_file; }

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

void run_state_reset_for_tests() {
  current = Circumstances{};
  controls = RunControl{};
  switches = DisplaySwitches{};
  config_file.reset();
  screen_behind = false;
  pass_probe = nullptr;
  fatal_status = 1;
  policy = PassPolicy{};
}

void set_pass_probe_for_tests(void (*probe)()) { pass_probe = probe; }

int parse_options(int argc, const char* const* argv, StartOptions& options, std::string& error) {
  options = StartOptions{};
  int i = 1;
  for (; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-') break;
    // The two long options of every command-line program.
    if (std::string_view(arg) == "--help" || std::string_view(arg) == "--version") {
      (arg[2] == 'h' ? options.show_help : options.show_version) = true;
      continue;
    }
    for (const char* letter = arg + 1; *letter != '\0'; ++letter) {
      switch (*letter) {
        case 'c':
          if (i + 1 >= argc) {
            error = "-c but no config file";
            return -1;
          }
          options.config_path = argv[++i];
          break;
        case 'd':
          if (i + 1 >= argc) {
            error = "-d but no database file";
            return -1;
          }
          options.database_path = argv[++i];
          break;
        case 'h':
          options.show_help = true;
          break;
        case 'i':
          options.inverted_view = true;
          break;
        case 's':
          options.suppress_banner = true;
          break;
        default:
          error = BAD_OPTION;
          return -1;
      }
    }
  }
  options.first_spec = i;
  return 0;
}

[[noreturn]] void end_program(int status) {
  finish_output_files();
  clear_screen();
  console_close();
  // Told on the screen when it happened, and once more where it stays.
  if (!video_snapshot_failure().empty())
    std::fprintf(stderr, "tarvo: %s\n", visible_text(video_snapshot_failure()).c_str());
  std::exit(status);
}

[[noreturn]] void fatal_error(std::string_view message) { fatal_error(message, USAGE_LINE); }

[[noreturn]] void fatal_error(std::string_view message, std::string_view usage) {
  // The message may quote a setting or a file name: shown as visible text,
  // its own line end aside, so nothing in it acts on the terminal.
  if (!message.empty() && message.back() == '\n') message.remove_suffix(1);
  const std::string text = visible_text(message);
  if (console_opened) {
    clear_screen();
    cursor_to(1, 1);
    console_write(text);
    cursor_to(2, 1);
    console_write(usage);
    console_close();
  }
  // The terminal's alternate screen went away with the console: say it again
  // on the normal screen, where it stays readable after the program.
  std::fflush(stdout);
  std::fputs((text + "\n").c_str(), stderr);
  std::fwrite(usage.data(), 1, usage.size(), stderr);
  std::exit(fatal_status);
}

void set_fatal_status(int status) { fatal_status = status; }

void redraw(Redraw how) {
  decide_pass_policy();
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
  // Only the first pass of all is a full one.
  const bool first_pass = state.how == Redraw::FULL;
  if (!compute_and_show(state)) {
    show_error(FLOATING_POINT_ERROR);
    controls.nstep = 0;
  }
  // A run the settings start says so, as a run begun with q does.
  if (first_pass && controls.nstep > 0 && !state.search_stop) show_message(RUNNING);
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
  config_file = options.config_path;
  set_object_db_path(options.database_path);
  switches.inverted_view = options.inverted_view;

  install_signal_handlers();
  console_open();
  console_opened = true;
  install_hooks();

  if (!options.suppress_banner) show_banner();
  clear_screen();

  read_config(config_file);
  if (auto own = settings_overlay()) read_config(*own);
  apply_command_specs(std::span<char* const>(argv + options.first_spec, argc - options.first_spec));

  LoopState state = initial_loop_state();
  for (;;) main_loop_once(state);
}

}  // namespace tarvo
