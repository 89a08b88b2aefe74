// How the program ends: the user's exit, a fatal start, and the signals
// from outside or from a fault, each with the files complete and the
// terminal restored.
#include "driver/signals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/options.h"
#include "driver/save_settings.h"
#include "output/listing.h"
#include "output/plot.h"
#include "term/console.h"
#include "term/print.h"
#include "term/video.h"

namespace tarvo {
namespace {

bool console_opened = false;
int fatal_status = 1;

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

}  // namespace

void start_console() {
  install_signal_handlers();
  console_open();
  console_opened = true;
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

void signals_reset_for_tests() { fatal_status = 1; }

}  // namespace tarvo
