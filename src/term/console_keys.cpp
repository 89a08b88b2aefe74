#include "term/console_keys.h"

#include <algorithm>
#include <array>

#include "fields/field_id.h"

namespace tarvo::console_detail {
namespace {

constexpr char ESC = '\x1b';

bool all_params(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return (ch >= '0' && ch <= '9') || ch == ';'; });
}

bool digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// CSI: parameter bytes 0x30-0x3F, then intermediate bytes 0x20-0x2F.
bool csi_middle(unsigned char ch) { return ch >= 0x20 && ch <= 0x3f; }
bool csi_final(unsigned char ch) { return ch >= 0x40 && ch <= 0x7e; }

// The older mouse report adds this to each of its three numbers.
constexpr int REPORT_OFFSET = 32;
// The button number's bits beside the button: the modifiers and motion
// with a button held.
constexpr int SHIFT = 4, META = 8, CONTROL = 16, MOTION = 32;
constexpr int BUTTON_1 = 0, WHEEL_UP = 64, WHEEL_DOWN = 65;
// The older report has no button for a release, only this.
constexpr int RELEASE = 3;

// text as its three fields a;b;c; false when it has more or fewer.
bool three_fields(std::string_view text, std::array<std::string_view, 3>& fields) {
  const auto first = text.find(';');
  const auto second = first == std::string_view::npos ? first : text.find(';', first + 1);
  if (second == std::string_view::npos || text.find(';', second + 1) != std::string_view::npos) return false;
  fields[0] = text.substr(0, first);
  fields[1] = text.substr(first + 1, second - first - 1);
  fields[2] = text.substr(second + 1);
  return true;
}

// A report's number, its digits read up to a bound past any screen, -1 when
// it has none.
int report_number(std::string_view digits_of) {
  if (!digits(digits_of)) return -1;
  constexpr int PAST_ANY_SCREEN = 100000;
  int value = 0;
  for (char ch : digits_of) value = std::min(value * 10 + (ch - '0'), PAST_ANY_SCREEN);
  return value;
}

}  // namespace

bool is_terminal_answer(std::string_view bytes) {
  if (bytes.size() >= 4 && bytes.starts_with("\x1b_G")) return bytes.ends_with("\x1b\\");
  if (bytes.size() < 4 || !bytes.starts_with("\x1b[")) return false;
  const std::string_view params = bytes.substr(2, bytes.size() - 3);
  const char final_byte = bytes.back();
  if (final_byte == 'c') return params.starts_with("?") && all_params(params.substr(1));
  if (final_byte != 't') return false;
  // CSI 4 ; height ; width t, CSI 6 ; ... (a cell), CSI 8 ; rows ; cols t.
  std::array<std::string_view, 3> f;
  if (!three_fields(params, f)) return false;
  return (f[0] == "4" || f[0] == "6" || f[0] == "8") && digits(f[1]) && digits(f[2]);
}

void KeyStream::push(int key, KeyDecoder decode, Clock::time_point now) {
  if (partial_.empty()) {
    if (key == ESC) {
      partial_.push_back(ESC);
    } else {
      ready_.push_back({key, {}});
    }
    return;
  }
  if (key < 0 || key > 0xff) {  // a decoded key ends what was begun
    cut_partial();
    ready_.push_back({key, {}});
    return;
  }
  const auto ch = static_cast<unsigned char>(key);
  if (partial_.size() == 1) {
    if (ch == '[' || ch == '_' || ch == 'O') {
      partial_.push_back(static_cast<char>(ch));
      return;
    }
    // ESC and another byte: the two keys (ESC ESC begins anew).
    emit_partial();
    push(key, decode, now);
    return;
  }
  const char kind = partial_[1];
  if (kind == '_') {
    partial_.push_back(static_cast<char>(ch));
    if (partial_.size() == 3 && ch != 'G') {
      emit_partial();
    } else if (partial_.ends_with("\x1b\\")) {
      finish(decode);
    } else if (partial_.size() > LONGEST_ANSWER) {
      emit_partial();
    }
    return;
  }
  if (kind == 'O') {
    partial_.push_back(static_cast<char>(ch));
    finish(decode);
    return;
  }
  // CSI
  if (partial_.starts_with("\x1b[M")) {
    // The older report: three bytes, none below the offset. A byte that
    // cannot be one is a key again.
    if (ch < REPORT_OFFSET) {
      cut_partial();
      push(key, decode, now);
      return;
    }
    partial_.push_back(static_cast<char>(ch));
    if (partial_.size() == 6) take_report(now);
    return;
  }
  if (partial_.starts_with("\x1b[<")) {
    // An SGR report: digits and semicolons, then M or m. Any other byte
    // ends it unfinished and is a key again; one too long to be a report
    // is dropped whole, up to its end.
    const bool param = (ch >= '0' && ch <= '9') || ch == ';';
    if (param) {
      if (partial_.size() + 1 < LONGEST_REPORT) {
        partial_.push_back(static_cast<char>(ch));
      } else {
        overlong_ = true;
      }
    } else if (ch == 'M' || ch == 'm') {
      partial_.push_back(static_cast<char>(ch));
      take_report(now);
    } else {
      cut_partial();
      push(key, decode, now);
    }
    return;
  }
  if (partial_ == "\x1b[" && ch == 'M') {
    // The older report begins, unless the terminal has a key of this form.
    partial_.push_back(static_cast<char>(ch));
    if (decode && decode(partial_) > 0) finish(decode);
    return;
  }
  if (csi_middle(ch) && partial_.size() < LONGEST_ANSWER) {
    partial_.push_back(static_cast<char>(ch));
    return;
  }
  if (csi_final(ch)) {
    partial_.push_back(static_cast<char>(ch));
    finish(decode);
    return;
  }
  // Not a sequence after all: what came goes out as keys, this byte anew.
  emit_partial();
  push(key, decode, now);
}

void KeyStream::push_bytes(std::string_view bytes, KeyDecoder decode, Clock::time_point now) {
  for (char ch : bytes) push(static_cast<unsigned char>(ch), decode, now);
}

bool KeyStream::in_report() const { return partial_.starts_with("\x1b[<") || partial_.starts_with("\x1b[M"); }

void KeyStream::take_report(Clock::time_point now) {
  const std::string_view whole = partial_;
  if (whole[2] == 'M') {
    const int button = static_cast<unsigned char>(whole[3]) - REPORT_OFFSET;
    const bool release = (button & ~(SHIFT | META | CONTROL | MOTION)) == RELEASE;
    report(button, static_cast<unsigned char>(whole[4]) - REPORT_OFFSET,
           static_cast<unsigned char>(whole[5]) - REPORT_OFFSET, !release, now);
  } else if (!overlong_) {
    // CSI < button ; column ; row, then M or m: exactly three numbers.
    std::array<std::string_view, 3> f;
    if (three_fields(whole.substr(3, whole.size() - 4), f)) {
      const int button = report_number(f[0]);
      const int col = report_number(f[1]);
      const int row = report_number(f[2]);
      if (button >= 0 && col >= 0 && row >= 0) report(button, col, row, whole.back() == 'M', now);
    }
  }
  end_report();
}

void KeyStream::end_report() {
  ++reports_;
  partial_.clear();
  overlong_ = false;
}

// Only a press means something here: of the first button a click (or a
// double click), of the wheel a notch. With a modifier held the report is
// the terminal's business (shift keeps its own selection).
void KeyStream::report(int button, int col, int row, bool press, Clock::time_point now) {
  if (!press || (button & (SHIFT | META | CONTROL | MOTION))) return;
  if (row < 1 || row > SCREEN_ROWS || col < 1 || col > SCREEN_COLS) return;
  MouseEvent event{MouseAction::CLICK, row, col};
  switch (button) {
    case WHEEL_UP: event.action = MouseAction::WHEEL_UP; break;
    case WHEEL_DOWN: event.action = MouseAction::WHEEL_DOWN; break;
    case BUTTON_1: {
      const bool again = pressed_ && row == last_press_.row && col == last_press_.col &&
                         now - last_press_time_ <= DOUBLE_CLICK_TIME;
      event.action = again ? MouseAction::DOUBLE_CLICK : MouseAction::CLICK;
      // A third press begins a new pair.
      pressed_ = !again;
      last_press_ = event;
      last_press_time_ = now;
      break;
    }
    default: return;
  }
  ready_.push_back({KEY_MOUSE_EVENT, event});
}

void KeyStream::finish(KeyDecoder decode) {
  if (is_terminal_answer(partial_)) {
    ++dropped_;
    partial_.clear();
    return;
  }
  const int code = decode ? decode(partial_) : 0;
  if (code > 0) {
    ready_.push_back({code, {}});
    partial_.clear();
    return;
  }
  emit_partial();
}

void KeyStream::emit_partial() {
  for (char ch : partial_) ready_.push_back({static_cast<unsigned char>(ch), {}});
  partial_.clear();
}

void KeyStream::cut_partial() {
  if (!in_report()) {
    emit_partial();
    return;
  }
  end_report();
}

void KeyStream::flush() { cut_partial(); }

int KeyStream::wait_ms() const {
  const std::string_view p = partial_;
  const bool answer_like = in_report() || p.starts_with("\x1b_G") || p.starts_with("\x1b[?") ||
                           (p.size() >= 4 && p.starts_with("\x1b[") && (p[2] == '4' || p[2] == '6' || p[2] == '8') &&
                            p[3] == ';');
  return answer_like ? WITHIN_ANSWER_MS : AFTER_ESCAPE_MS;
}

int KeyStream::pop() {
  const Queued next = ready_.front();
  ready_.pop_front();
  if (next.key == KEY_MOUSE_EVENT) mouse_ = next.mouse;
  return next.key;
}

std::vector<std::string> wrap_words(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  const auto w = static_cast<std::size_t>(width);
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > w) {
      lines.push_back(line);
      line.clear();
    }
    while (line.empty() && word.size() > w) {
      lines.emplace_back(word.substr(0, w));
      word.remove_prefix(w);
    }
    if (word.empty()) continue;
    if (!line.empty()) line.push_back(' ');
    line.append(word);
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace tarvo::console_detail
