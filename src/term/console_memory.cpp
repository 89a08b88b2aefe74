// The in-memory console: the shared screen model is the grid; keys come from
// a scripted queue. Used until console_open and in every unit test.
#include "term/console_memory.h"

#include <deque>

#include "term/console.h"
#include "term/console_backend.h"

namespace tarvo {
namespace {

using console_detail::screen;

class MemoryBackend final : public console_detail::Backend {
 public:
  std::deque<int> keys;
  int bells = 0;
  int waits = 0;
  std::string outside;

  void put_cell(int, int, unsigned char) override {}
  void present(int, int) override {}
  void bell() override { ++bells; }
  int next_key(int wait_ms) override {
    if (wait_ms > 0) ++waits;
    if (keys.empty()) return wait_ms < 0 ? 'q' : -1;  // q: a test never hangs
    const int key = keys.front();
    keys.pop_front();
    return key;
  }
  void suspended_write(std::string_view text) override { outside.append(text); }
  int suspended_read_key() override { return next_key(-1); }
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
  memory.bells = 0;
  memory.waits = 0;
  memory.outside.clear();
}

void memory_push_keys(std::string_view keys) {
  for (char ch : keys) memory.keys.push_back(static_cast<unsigned char>(ch));
}

void memory_push_key(int code) { memory.keys.push_back(code); }

std::string memory_row(int row) { return memory_text_at(row, 1, 80); }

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
int memory_bell_count() { return memory.bells; }
int memory_wait_count() { return memory.waits; }
int memory_keys_left() { return static_cast<int>(memory.keys.size()); }
std::string memory_suspended_output() { return memory.outside; }

}  // namespace tarvo
