// The in-memory console: the shared screen model is the grid; keys come from
// a scripted queue. Used until console_open and in every unit test.
#include "term/console_memory.h"

#include <deque>
#include <vector>

#include "term/console.h"
#include "term/console_backend.h"

namespace tarvo {
namespace {

using console_detail::screen;

// Stands in for a terminal: it draws nothing, since the grid it reports on is the shared screen
// model, and only counts or collects what would have gone out. The `keys` and `mouse` queues run
// in step, so code that queues a KEY_MOUSE_EVENT must queue its event too.
class MemoryBackend final : public console_detail::Backend {
 public:
  std::deque<int> keys;
  std::deque<MouseEvent> mouse;  // one per KEY_MOUSE_EVENT queued
  int bells = 0;
  int waits = 0;
  std::string outside;
  std::string raw;
  TerminalSize size;
  std::vector<MemoryScreen> screens;  // one per key handed out

  void present(int, int) override {}
  void bell() override { ++bells; }
  // On an empty queue a negative wait gives 'q', while a zero or positive one gives -1 at once.
  // The screen is kept before the key is returned, so it shows what stood there when the key was
  // asked for.
  int next_key(int wait_ms) override {
    if (wait_ms > 0) ++waits;
    int key = -1;
    if (!keys.empty()) {
      key = keys.front();
      keys.pop_front();
    } else if (wait_ms < 0) {
      key = 'q';  // a test never hangs
    }
    if (key == KEY_MOUSE_EVENT && !mouse.empty()) {
      console_detail::set_mouse_event(mouse.front());
      mouse.pop_front();
    }
    if (key >= 0) keep_screen();
    return key;
  }
  void suspended_write(std::string_view text) override { outside.append(text); }
  int suspended_read_key() override { return next_key(-1); }
  void raw_write(std::string_view bytes) override { raw.append(bytes); }
  void unread(std::string_view bytes) override {
    // Pushed last to first, as each goes to the front: "ab" is read as a, then b, ahead of the
    // keys already queued.
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) keys.push_front(static_cast<unsigned char>(*it));
  }
  TerminalSize terminal_size() override { return size; }

 private:
  static constexpr std::size_t KEPT_SCREENS = 1000;

  void keep_screen() {
    if (screens.size() >= KEPT_SCREENS) return;
    MemoryScreen& kept = screens.emplace_back();
    for (int r = 1; r <= 25; ++r) kept.rows[r - 1] = memory_row(r);
    kept.cursor_row = screen().row;
    kept.cursor_col = screen().col;
    kept.highlight_row = screen().highlight_row;
    kept.highlight_col = screen().highlight_col;
    kept.highlight_width = screen().highlight_width;
  }
};

MemoryBackend memory;

}  // namespace

namespace console_detail {
Backend& memory_backend() { return memory; }
}  // namespace console_detail

void console_use_memory() {
  console_close();  // a terminal left open would otherwise stay in curses mode
  console_detail::use_backend(nullptr);
  console_detail::reset_screen();
  memory.keys.clear();
  memory.mouse.clear();
  memory.bells = 0;
  memory.waits = 0;
  memory.outside.clear();
  memory.raw.clear();
  memory.size = TerminalSize{};
  memory.screens.clear();
}

void memory_push_keys(std::string_view keys) {
  // Through unsigned char, as next_key takes a negative code for no key: byte 0xE9 queues as 233,
  // not as -23 where char is signed.
  for (char ch : keys) memory.keys.push_back(static_cast<unsigned char>(ch));
}

void memory_push_key(int code) { memory.keys.push_back(code); }

void memory_push_mouse(const MouseEvent& event) {
  memory.keys.push_back(KEY_MOUSE_EVENT);
  memory.mouse.push_back(event);
}

std::string memory_row(int row) { return memory_text_at(row, 1, 80); }

// Columns off the screen are skipped, so the text can be shorter than length: 5 from column 79
// gives 2 characters. A row off the screen gives an empty text.
std::string memory_text_at(int row, int col, int length) {
  std::string text;
  if (row < 1 || row > 25) return text;
  for (int c = col; c < col + length && c <= 80; ++c) {
    if (c >= 1) text.push_back(static_cast<char>(screen().cells[row - 1][c - 1]));
  }
  return text;
}

int memory_cursor_row() { return screen().row; }
int memory_cursor_col() { return screen().col; }
bool memory_reversed(int row, int col) { return screen().highlighted(row, col); }
int memory_bell_count() { return memory.bells; }
int memory_wait_count() { return memory.waits; }
int memory_keys_left() { return static_cast<int>(memory.keys.size()); }
std::string memory_suspended_output() { return memory.outside; }
const std::string& memory_raw_output() { return memory.raw; }
void memory_clear_raw_output() { memory.raw.clear(); }
void memory_set_terminal_size(const TerminalSize& size) { memory.size = size; }

// A negative n becomes a huge index and throws too. The reference holds only until the next key is
// handed out or the console is reset, since the vector may move its elements as it grows.
const MemoryScreen& memory_screen_at_key(int n) { return memory.screens.at(static_cast<std::size_t>(n)); }

}  // namespace tarvo
