// What the terminal can show: one query at the first graphics screen of the
// run, answered (or not) within a short timeout, and the choice it leads to.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "term/video_encode.h"

namespace tarvo::video_detail {
namespace {

constexpr char ESC = '\x1b';
constexpr int KITTY_QUERY_ID = 31;

// Empty fields are kept, so positions hold: "6;16;8" gives three pieces, and an empty string gives
// one empty piece. The pieces are views into the caller's bytes and must not outlive them.
std::vector<std::string_view> split_params(std::string_view params) {
  std::vector<std::string_view> out;
  while (true) {
    const auto semi = params.find(';');
    out.push_back(params.substr(0, semi));
    if (semi == std::string_view::npos) break;
    params.remove_prefix(semi + 1);
  }
  return out;
}

// Gives 0 for empty text, a non-digit or too large a number, which callers read as "not told". The
// limit is tested before each multiplication, so n stays at or below 1000009 and cannot overflow.
int to_int(std::string_view text) {
  int n = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9' || n > 100000) return 0;
    n = n * 10 + (ch - '0');
  }
  return n;
}

}  // namespace

// A 1 x 1 RGB image queried (a=q) under id 31; DA1 comes last.
const std::string_view TERMINAL_QUERY = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";
// tmux and GNU screen show an APC string as the window's title, and answer
// DA1 themselves (with attribute 4 where they pass sixel on).
const std::string_view MULTIPLEXER_QUERY = "\x1b[16t\x1b[c";

bool inside_multiplexer(const char* term, const char* tmux, const char* sty) {
  // A variable that is set but empty counts as unset.
  if ((tmux && *tmux) || (sty && *sty)) return true;
  if (!term) return false;
  const std::string_view t = term;
  return t == "screen" || t == "tmux" || t.starts_with("screen.") || t.starts_with("screen-") ||
         t.starts_with("tmux-") || t.starts_with("tmux.");
}

TerminalAnswer parse_terminal_answer(std::string_view bytes, std::string& typeahead) {
  TerminalAnswer answer;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // An ESC that ends the bytes or starts another kind of sequence is passed on as typed, one
    // byte at a time.
    if (bytes[i] != ESC || i + 1 >= bytes.size() || (bytes[i + 1] != '_' && bytes[i + 1] != '[')) {
      typeahead.push_back(bytes[i++]);
      continue;
    }
    if (bytes[i + 1] == '_') {  // APC ... ST: a kitty graphics reply
      // Without its terminator the reply is incomplete, so everything from its ESC on goes to
      // typeahead; query_terminal parses again from the start once more bytes arrive.
      const auto end = bytes.find("\x1b\\", i + 2);
      if (end == std::string_view::npos) {
        typeahead.append(bytes.substr(i));
        break;
      }
      const std::string_view body = bytes.substr(i + 2, end - i - 2);
      const auto semi = body.find(';');
      if (!body.empty() && body[0] == 'G' && semi != std::string_view::npos &&
          body.substr(1, semi - 1).find("i=" + std::to_string(KITTY_QUERY_ID)) != std::string_view::npos &&
          body.substr(semi + 1).starts_with("OK"))
        answer.kitty = true;
      // An APC string that is complete is dropped whatever it says, so a refusal never ends up
      // among the typed keys.
      i = end + 2;
      continue;
    }
    // CSI: parameter bytes, intermediate bytes, one final byte.
    std::size_t j = i + 2;
    while (j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3f) ++j;
    const std::string_view params = bytes.substr(i + 2, j - i - 2);
    while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2f) ++j;
    if (j >= bytes.size()) {
      typeahead.append(bytes.substr(i));
      break;
    }
    const char final_byte = bytes[j];
    // For example, ESC [?62;4c has the parameters "?62;4", which split into "62" and "4", so sixel
    // is set.
    if (final_byte == 'c' && params.starts_with("?")) {
      answer.answered = true;
      for (std::string_view p : split_params(params.substr(1)))
        if (p == "4") answer.sixel = true;
    } else if (final_byte == 't' && params.starts_with("6;")) {
      // The height comes before the width: ESC [6;16;8t means cells 8 wide and 16 high.
      const auto p = split_params(params);
      if (p.size() == 3) {
        answer.cell_height = to_int(p[1]);
        answer.cell_width = to_int(p[2]);
      }
    } else {
      typeahead.append(bytes.substr(i, j + 1 - i));  // a key such as an arrow
    }
    i = j + 1;
  }
  return answer;
}

TerminalAnswer query_terminal(int in_fd, int out_fd, std::string_view query, int timeout_ms,
                              std::string& typeahead) {
  // write may take only part of the query, so the rest is sent again until none is left.
  while (!query.empty()) {
    const ssize_t n = write(out_fd, query.data(), query.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};
    query.remove_prefix(static_cast<std::size_t>(n));
  }
  using Clock = std::chrono::steady_clock;
  // One fixed deadline covers the whole wait, so interrupted calls and replies arriving in pieces
  // do not extend it.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string got;
  for (;;) {
    std::string ignored;
    // A reply may be split between reads, so all bytes so far are parsed anew each round. The
    // leftovers go to a throwaway string, or the same keys would be appended to typeahead several
    // times.
    if (parse_terminal_answer(got, ignored).answered) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd pfd{in_fd, POLLIN, 0};
    const int ready = poll(&pfd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(pfd.revents & POLLIN)) break;
    char buffer[256];
    const ssize_t n = read(in_fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  // This also runs after a timeout, so answers that came without DA1 still count and typed keys
  // are kept.
  return parse_terminal_answer(got, typeahead);
}

std::optional<VideoKind> named_video(const char* setting) {
  if (!setting) return std::nullopt;
  if (std::strcmp(setting, "kitty") == 0) return VideoKind::KITTY;
  if (std::strcmp(setting, "sixel") == 0) return VideoKind::SIXEL;
  if (std::strcmp(setting, "braille") == 0) return VideoKind::BRAILLE;
  return std::nullopt;
}

VideoKind choose_video(const char* setting, const TerminalAnswer& answer) {
  // A named kind wins even where the terminal did not report support for it.
  if (const auto named = named_video(setting)) return *named;
  if (answer.kitty) return VideoKind::KITTY;
  if (answer.sixel) return VideoKind::SIXEL;
  return VideoKind::BRAILLE;
}

}  // namespace tarvo::video_detail
