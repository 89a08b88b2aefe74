/*
 * Gathers text in memory and passes it to a file descriptor in large blocks, and redraws a
 * progress line in place on a terminal. Text below the threshold stays buffered, so a caller must
 * finish with out_flush. Both halves write through write_all, but only the stream keeps the error.
 */
#include "driver/headless_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tarvo {
namespace {

// Returns 0 or the errno; a short write resumes at the first unsent byte.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

constexpr int BAR_WIDTH = 30;

}  // namespace

void out_write(OutStream& out, std::string_view text) {
  if (out.error != 0) return;
  out.pending.append(text);
  if (out.pending.size() >= OUT_BUFFER) out_flush(out);
}

int out_flush(OutStream& out) {
  if (out.error != 0) return -1;
  out.error = write_all(out.fd, out.pending);
  // Cleared after a failure too, since the kept error stops later writes.
  out.pending.clear();
  return out.error == 0 ? 0 : -1;
}

Progress progress_begin(std::int64_t total, int fd) {
  Progress p;
  p.enabled = isatty(fd) == 1;
  p.fd = fd;
  p.total = total;
  p.started = std::chrono::steady_clock::now();
  return p;
}

// Needs done between 0 and total, or a bar length goes negative. For 50 of 200 after 10 seconds,
// 7.5 cells truncate to 7, and 150 left at 5/s gives 0:30.
std::string progress_line(std::int64_t done, std::int64_t total, double seconds) {
  const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
  const int filled = static_cast<int>(fraction * BAR_WIDTH);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(BAR_WIDTH - filled), '.');
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
  const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0.0;
  const long whole = static_cast<long>(left + 0.5);
  char text[160];
  std::snprintf(text, sizeof text, "[%s] %lld/%lld  %.0f/s  %ld:%02ld left", bar.c_str(),
                static_cast<long long>(done), static_cast<long long>(total), rate, whole / 60,
                whole % 60);
  return text;
}

void progress_update(Progress& p, std::int64_t done, std::chrono::steady_clock::time_point now) {
  if (!p.enabled) return;
  if (now - p.started < PROGRESS_DELAY) return;
  // last_drawn holds no real time until the first draw.
  if (p.drawn && now - p.last_drawn < PROGRESS_INTERVAL) return;
  const double seconds = std::chrono::duration<double>(now - p.started).count();
  // At the start of the line, the rest of it cleared behind the text.
  const std::string line = "\r" + progress_line(done, p.total, seconds) + "\x1b[K";
  write_all(p.fd, line);
  p.drawn = true;
  p.last_drawn = now;
}

void progress_end(Progress& p) {
  if (p.drawn) write_all(p.fd, "\r\x1b[K");
  p.drawn = false;
}

}  // namespace tarvo
