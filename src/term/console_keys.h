// Inside the console: the keys read from the terminal on their way to the
// program, with the terminal's answers to the graphics query taken out.
//
// An answer can come late (a slow link) and reach the key reading instead
// of the query; it is recognised by its form and dropped: a DA1 reply
// (CSI ? ... c), a report of the window or cell size (CSI 4, 6 or 8 ; h ; w t)
// and a kitty graphics reply (APC G ... ST). None of these is ever sent by
// a key. Keys typed while the terminal was asked are queued here too, in
// order and without a limit.
//
// The mouse's reports are decoded here too, each into its own event in
// order with the keys around it: xterm's SGR form (CSI < b ; x ; y M for a
// press, m for a release) and the older form of terminals without it
// (CSI M and three bytes, each 32 more than its number). Also the wrapping
// of the notice that stands in for a screen too small.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "term/console.h"

namespace tarvo::console_detail {

// An escape sequence that is a key (such as an arrow) given as the code the
// terminal's key table has for it, 0 when none.
using KeyDecoder = int (*)(std::string_view sequence);

class KeyStream {
 public:
  using Clock = std::chrono::steady_clock;

  // How long the rest of a begun escape sequence may take to arrive: the
  // byte after ESC, then each byte of what has the form of an answer or a
  // mouse report.
  static constexpr int AFTER_ESCAPE_MS = 25;
  static constexpr int WITHIN_ANSWER_MS = 400;
  // An answer longer than this is no answer: its bytes go out as keys.
  static constexpr std::size_t LONGEST_ANSWER = 512;
  // A mouse report longer than this is no report (three numbers of five
  // digits at most); its bytes are dropped up to its end.
  static constexpr std::size_t LONGEST_REPORT = 3 + 3 * 5 + 2 + 1;
  // A second press of the first button on the same cell within this is a
  // double click; a third press begins a new pair.
  static constexpr auto DOUBLE_CLICK_TIME = std::chrono::milliseconds(400);

  // One byte (0 to 255) as read at the moment now, or a key code the reader
  // has decoded.
  void push(int key, KeyDecoder decode = nullptr, Clock::time_point now = Clock::now());
  void push_bytes(std::string_view bytes, KeyDecoder decode = nullptr, Clock::time_point now = Clock::now());
  // No more came in time: a begun sequence goes out as the keys it is made
  // of, a begun mouse report is dropped.
  void flush();
  // A sequence is begun; its rest is waited for at most wait_ms().
  bool collecting() const { return !partial_.empty(); }
  int wait_ms() const;
  bool has_key() const { return !ready_.empty(); }
  // The next key; KEY_MOUSE_EVENT for a mouse event, which mouse() then tells.
  int pop();
  const MouseEvent& mouse() const { return mouse_; }
  // Answers dropped so far.
  int answers_dropped() const { return dropped_; }
  // Mouse reports taken out so far: those that became events, those that
  // mean nothing here (a release, another button, a modifier, a cell off
  // the screen) and those cut off or malformed.
  int reports_taken() const { return reports_; }

 private:
  struct Queued {
    int key;
    MouseEvent mouse;
  };
  bool in_report() const;
  void finish(KeyDecoder decode);
  void emit_partial();
  // Whatever was begun ends before a key that cannot continue it: a begun
  // report is dropped, anything else goes out as its keys.
  void cut_partial();
  void take_report(Clock::time_point now);
  // A report taken out, whatever it meant: counted, and gone.
  void end_report();
  void report(int button, int col, int row, bool press, Clock::time_point now);

  std::deque<Queued> ready_;
  std::string partial_;    // from its ESC
  bool overlong_ = false;  // a begun report has run past LONGEST_REPORT
  MouseEvent mouse_;       // of the last KEY_MOUSE_EVENT popped
  int dropped_ = 0;
  int reports_ = 0;
  // The first press of a pair a second may make a double click.
  bool pressed_ = false;
  MouseEvent last_press_;
  Clock::time_point last_press_time_;
};

// Whether bytes, a whole escape sequence from its ESC, is one of the answers.
bool is_terminal_answer(std::string_view bytes);

// text in lines of at most width characters, broken between words (a word
// longer than a line is broken where the line ends).
std::vector<std::string> wrap_words(std::string_view text, int width);

}  // namespace tarvo::console_detail
