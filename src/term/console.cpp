// The console operations over the shared screen model; the backend only
// shows cells and delivers keys.
#include "term/console.h"

#include <algorithm>
#include <cstdlib>

#include "term/console_backend.h"

namespace tarvo {
namespace console_detail {
namespace {

Screen model = [] {
  Screen s;
  for (auto& row : s.cells) row.fill(' ');
  return s;
}();
Backend* active = nullptr;
// A key that key_waiting or wait_second saw; read_char hands it out first.
int held_key = -1;

Backend& backend() { return active ? *active : memory_backend(); }

void blank_model() {
  for (auto& row : model.cells) row.fill(' ');
}

// Writes one character cell at the cursor and moves it on; past column 80 the
// next character goes to the next row, and nothing goes past the last cell.
void put_char(unsigned char code) {
  if (model.col > SCREEN_COLS) {
    if (model.row == SCREEN_ROWS) return;
    ++model.row;
    model.col = 1;
  }
  model.cells[model.row - 1][model.col - 1] = code;
  backend().put_cell(model.row, model.col, code);
  ++model.col;
}

void blank_cells(int row, int from_col) {
  for (int c = from_col; c <= SCREEN_COLS; ++c) {
    model.cells[row - 1][c - 1] = ' ';
    backend().put_cell(row, c, ' ');
  }
}

void present() { backend().present(model.row, std::min(model.col, SCREEN_COLS)); }

}  // namespace

const Screen& screen() { return model; }

void use_backend(Backend* b) { active = b; }

void reset_screen() {
  blank_model();
  model.row = 1;
  model.col = 1;
  held_key = -1;
}

}  // namespace console_detail

using namespace console_detail;

namespace {
ConsoleInterrupt interrupt_handler = nullptr;
RedrawHandler redraw_handler = nullptr;
ProgramEndHandler end_handler = nullptr;
}  // namespace

void set_console_interrupt(ConsoleInterrupt handler) { interrupt_handler = handler; }

void set_redraw_handler(RedrawHandler handler) { redraw_handler = handler; }

void console_redraw() {
  if (redraw_handler) redraw_handler();
}

void set_program_end_handler(ProgramEndHandler handler) { end_handler = handler; }

void console_end_program(int status) {
  if (end_handler) end_handler(status);
  console_close();
  std::exit(status);
}

void console_close() { backend().close(); }
void console_suspend() { backend().suspend(); }
void console_resume() { backend().resume(); }
void console_suspended_write(std::string_view text) { backend().suspended_write(text); }
int console_suspended_read_key() { return backend().suspended_read_key(); }

void cursor_to(int row, int col) {
  model.row = std::clamp(row, 1, SCREEN_ROWS);
  model.col = std::clamp(col, 1, SCREEN_COLS);
}

void console_write(std::string_view text) {
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    switch (code) {
      case '\a':
        backend().bell();
        break;
      case '\b':
        model.col = std::max(1, std::min(model.col, SCREEN_COLS + 1) - 1);
        break;
      case '\r':
        model.col = 1;
        break;
      case '\n':
        if (model.row < SCREEN_ROWS) ++model.row;
        model.col = 1;
        break;
      case '\t':
        do put_char(' ');
        while (model.col <= SCREEN_COLS && (model.col - 1) % 8 != 0);
        break;
      default:
        put_char(code);
        break;
    }
  }
}

void clear_screen() {
  for (int r = 1; r <= SCREEN_ROWS; ++r) blank_cells(r, 1);
}

void clear_to_eol() {
  if (model.col <= SCREEN_COLS) blank_cells(model.row, model.col);
}

void console_bell() { backend().bell(); }

int key_waiting() {
  if (held_key >= 0) return 0;
  present();
  held_key = backend().next_key(0);
  return held_key >= 0 ? 0 : -1;
}

int read_char() {
  present();
  int key = held_key;
  held_key = -1;
  if (key < 0) key = backend().next_key(-1);
  if (key == KEY_CTRL_C && interrupt_handler) interrupt_handler();
  return key;
}

int read_line(std::string& line, int max) {
  line.clear();
  for (;;) {
    const int key = read_char();
    if (key == KEY_BACKSPACE_CODE || key == KEY_DEL) {
      if (!line.empty()) {
        console_write("\b \b");
        line.pop_back();
      }
    } else if (key == KEY_RETURN) {
      break;
    } else if (key == KEY_CTRL_U) {
      for (std::size_t i = 0; i < line.size(); ++i) console_write("\b \b");
      line.clear();
    } else if (line.empty() && key == 'q') {
      return -1;
    } else if (static_cast<int>(line.size()) >= max) {
      console_write("\a");
    } else if (key >= ' ' && key <= '~') {
      // Printable ASCII only: control codes and extended keys are dropped.
      const char ch = static_cast<char>(key);
      console_write(std::string_view(&ch, 1));
      line.push_back(ch);
    }
  }
  return static_cast<int>(line.size());
}

void wait_second() {
  present();
  if (held_key >= 0) return;
  held_key = backend().next_key(1000);
}

}  // namespace tarvo
