// Whether TERM names a terminal type the system's terminfo knows. Apart
// from the backend because term.h defines names (lines, columns, bell) as
// macros.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "term/console_backend.h"
#include "term/print.h"

// Last: its macros would rename what the headers above declare.
#include <curses.h>
#include <term.h>

namespace tarvo::console_detail {
namespace {

// initscr ends the program with a bare "Error opening terminal" when TERM
// names no terminal it knows; the name is shown, cut to this many characters.
constexpr std::size_t SHOWN_TERM_MAX = 64;
constexpr char TERM_ADVICE[] = "try TERM=xterm-256color (or xterm, vt100, linux)";

}  // namespace

void require_known_terminal() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) == OK) {
    del_curterm(cur_term);  // initscr sets it up again
    cur_term = nullptr;
    return;
  }
  const char* term = std::getenv("TERM");
  if (!term || !*term) {
    std::fprintf(stderr, "tarvo: TERM is not set, so the terminal type is unknown; %s\n", TERM_ADVICE);
  } else {
    const std::string shown = visible_text(std::string(term).substr(0, SHOWN_TERM_MAX));
    std::fprintf(stderr, "tarvo: the terminal type TERM=%s is not one this system knows; %s\n", shown.c_str(),
                 TERM_ADVICE);
  }
  std::exit(1);
}

}  // namespace tarvo::console_detail
