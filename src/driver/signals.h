// How the program ends: every way out completes the listing and plot files
// and restores the terminal.
#pragma once

#include <string_view>

namespace tarvo {

// The signal handlers installed, then the console opened: curses keeps
// handlers installed before it opens rather than putting its own in their
// place.
void start_console();

// Clears the screen, restores the terminal and exits with status (the user's
// exit and ^C use 0).
[[noreturn]] void end_program(int status);
// Start-up errors: the message and the usage line, terminal restored, status 1.
[[noreturn]] void fatal_error(std::string_view message, std::string_view usage);
[[noreturn]] void fatal_error(std::string_view message);
// The status fatal_error exits with (the command-line forms use 2).
void set_fatal_status(int status);

// Tests: fatal_error's status as at start-up.
void signals_reset_for_tests();

}  // namespace tarvo
