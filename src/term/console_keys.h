// Inside the console: the keys read from the terminal on their way to the
// program, with the terminal's answers to the graphics query taken out.
//
// An answer can come late (a slow link) and reach the key reading instead
// of the query; it is recognised by its form and dropped: a DA1 reply
// (CSI ? ... c), a report of the window or cell size (CSI 4, 6 or 8 ; h ; w t)
// and a kitty graphics reply (APC G ... ST). None of these is ever sent by
// a key. Keys typed while the terminal was asked are queued here too, in
// order and without a limit. Also the wrapping of the notice that stands in
// for a screen too small.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::console_detail {

// An escape sequence that is a key (such as an arrow) given as the code the
// terminal's key table has for it, 0 when none.
using KeyDecoder = int (*)(std::string_view sequence);

class KeyStream {
 public:
  // How long the rest of a begun escape sequence may take to arrive: the
  // byte after ESC, then each byte of what has the form of an answer.
  static constexpr int AFTER_ESCAPE_MS = 25;
  static constexpr int WITHIN_ANSWER_MS = 400;
  // An answer longer than this is no answer: its bytes go out as keys.
  static constexpr std::size_t LONGEST_ANSWER = 512;

  // One byte (0 to 255) as read, or a key code the reader has decoded.
  void push(int key, KeyDecoder decode = nullptr);
  void push_bytes(std::string_view bytes, KeyDecoder decode = nullptr);
  // No more came in time: a begun sequence goes out as the keys it is made of.
  void flush();
  // A sequence is begun; its rest is waited for at most wait_ms().
  bool collecting() const { return !partial_.empty(); }
  int wait_ms() const;
  bool has_key() const { return !ready_.empty(); }
  int pop();
  // Answers dropped so far.
  int answers_dropped() const { return dropped_; }
  void clear();

 private:
  void finish(KeyDecoder decode);
  void emit_partial();

  std::deque<int> ready_;
  std::string partial_;  // from its ESC
  int dropped_ = 0;
};

// Whether bytes, a whole escape sequence from its ESC, is one of the answers.
bool is_terminal_answer(std::string_view bytes);

// text in lines of at most width characters, broken between words (a word
// longer than a line is broken where the line ends).
std::vector<std::string> wrap_words(std::string_view text, int width);

}  // namespace tarvo::console_detail
