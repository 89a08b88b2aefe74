// What the command-line forms write: a buffered stream to standard output or
// a file, which remembers its first failure, and the progress bar on a
// terminal's standard error.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

// Output gathered into large writes. After a failed write nothing more is
// written; error holds its errno (EPIPE for a reader that went away).
struct OutStream {
  int fd = 1;
  std::string pending;
  int error = 0;
};

inline constexpr std::size_t OUT_BUFFER = 1 << 16;

// Appends text, writing the buffer out once it holds OUT_BUFFER bytes.
void out_write(OutStream& out, std::string_view text);
// Writes everything pending: 0, or -1 with out.error set.
int out_flush(OutStream& out);

// The progress of a long piece of work: a line on standard error when it is
// a terminal and the work has run for about a second, redrawn a few times a
// second, cleared at the end.
struct Progress {
  bool enabled = false;  // standard error is a terminal
  int fd = 2;
  std::int64_t total = 0;
  std::chrono::steady_clock::time_point started{};
  std::chrono::steady_clock::time_point last_drawn{};
  bool drawn = false;
};

inline constexpr std::chrono::milliseconds PROGRESS_DELAY{1000};
inline constexpr std::chrono::milliseconds PROGRESS_INTERVAL{200};

// Starts counting total pieces of work; enabled when fd is a terminal.
Progress progress_begin(std::int64_t total, int fd = 2);
// Done pieces so far, now being the time of asking.
void progress_update(Progress& p, std::int64_t done,
                     std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
// Clears the line if one was drawn.
void progress_end(Progress& p);
// The line drawn: a bar, done/total, the rate and the time left.
std::string progress_line(std::int64_t done, std::int64_t total, double seconds);

}  // namespace tarvo
