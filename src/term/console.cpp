// The console operations over the shared screen model; the backend only
// shows cells and delivers keys.
#include "term/console.h"

#include <algorithm>
#include <cstdlib>
#include <wchar.h>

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
std::string help;
// A key that key_waiting or wait_second saw; read_char hands it out first.
int held_key = -1;
MouseEvent last_mouse;

// The graphics screen's text layer, and the text cursor to go back to.
struct Graphics {
  bool on = false;
  GraphicsHooks hooks;
  std::array<std::array<unsigned char, SCREEN_COLS>, GRAPHICS_TEXT_ROWS> cells;
  // Raised whenever the text layer is written or blanked, so a changed value tells a reader to
  // draw the layer again.
  std::uint64_t generation = 0;
  int text_row = 1;
  int text_col = 1;
};
Graphics graphics;

// With no backend chosen, the memory backend serves.
Backend& backend() { return active ? *active : memory_backend(); }

void blank_model() {
  for (auto& row : model.cells) row.fill(' ');
  model.wide = {};
}

int last_row() { return graphics.on ? GRAPHICS_TEXT_ROWS : SCREEN_ROWS; }

// One cell of whichever screen is shown.
void set_cell(int row, int col, unsigned char code) {
  if (graphics.on) {
    graphics.cells[row - 1][col - 1] = code;
    ++graphics.generation;
    return;
  }
  model.cells[row - 1][col - 1] = code;
  model.wide[row - 1][col - 1] = 0;
}

// Writes one character cell at the cursor and moves it on; past column 80 the
// next character goes to the next row, and nothing goes past the last cell.
// Returns whether the character was written (then it stands left of the cursor).
bool put_char(unsigned char code) {
  if (model.col > SCREEN_COLS) {
    if (model.row == last_row()) return false;
    ++model.row;
    model.col = 1;
  }
  set_cell(model.row, model.col, code);
  ++model.col;
  return true;
}

// A character beyond the PC codes at the cursor: '?' in its cell, the code
// point beside it (on the text screen; the graphics layer holds codes only).
void put_wide(char32_t cp) {
  if (put_char('?') && !graphics.on) model.wide[model.row - 1][model.col - 2] = cp;
}

void blank_cells(int row, int from_col) {
  for (int c = from_col; c <= SCREEN_COLS; ++c) set_cell(row, c, ' ');
}

void set_highlight(int row, int col, int width) {
  model.highlight_row = row;
  model.highlight_col = col;
  model.highlight_width = std::max(width, 0);
}

// Graphics output goes to the caller's hook instead of the backend. On the text screen a cursor
// waiting to wrap is shown in the last column.
void present() {
  if (graphics.on) {
    if (graphics.hooks.show) graphics.hooks.show();
    return;
  }
  backend().present(model.row, std::min(model.col, SCREEN_COLS));
}

void leave_graphics() {
  // Without this test a second call would move the text cursor back to a stale saved position.
  if (!graphics.on) return;
  graphics.on = false;
  model.row = graphics.text_row;
  model.col = graphics.text_col;
  backend().set_graphics(false);
}

}  // namespace

const Screen& screen() { return model; }
const std::string& help_text() { return help; }

void use_backend(Backend* b) { active = b; }

void reset_screen() {
  leave_graphics();
  graphics.hooks = {};
  set_highlight(0, 0, 0);
  blank_model();
  model.row = 1;
  model.col = 1;
  held_key = -1;
  last_mouse = MouseEvent{};
}

void set_mouse_event(const MouseEvent& event) { last_mouse = event; }

void graphics_resized() {
  if (graphics.on && graphics.hooks.resized) graphics.hooks.resized();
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

// The handler runs while the console is still open; the call does not return.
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

// Calling it again while graphics is on replaces the hooks and blanks the text, but keeps the
// cursor saved by the first call. present must run before graphics.on is set, or it would go to
// the hook.
void console_graphics_begin(GraphicsHooks hooks) {
  if (!graphics.on) {
    present();  // the text screen as it stands, before the picture covers it
    graphics.text_row = model.row;
    graphics.text_col = model.col;
    graphics.on = true;
    backend().set_graphics(true);
  }
  graphics.hooks = hooks;
  for (auto& row : graphics.cells) row.fill(' ');
  ++graphics.generation;
  model.row = 1;
  model.col = 1;
}

void console_graphics_end() { leave_graphics(); }

bool console_graphics_on() { return graphics.on; }

unsigned char console_graphics_cell(int row, int col) {
  if (row < 1 || row > GRAPHICS_TEXT_ROWS || col < 1 || col > SCREEN_COLS) return ' ';
  return graphics.cells[row - 1][col - 1];
}

// Positions off the screen read as spaces, so the result keeps the full length asked for;
// screen_text_at cuts it short instead.
std::string console_graphics_text_at(int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) text.push_back(static_cast<char>(console_graphics_cell(row, c)));
  return text;
}

std::uint64_t console_graphics_generation() { return graphics.generation; }

void console_raw_write(std::string_view bytes) { backend().raw_write(bytes); }
void console_unread(std::string_view bytes) { backend().unread(bytes); }
bool console_on_terminal() { return backend().is_terminal(); }
bool console_utf8() { return backend().utf8(); }
TerminalSize console_terminal_size() { return backend().terminal_size(); }

void cursor_to(int row, int col) {
  model.row = std::clamp(row, 1, last_row());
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
        // From the waiting column 81 this goes to 80, and from column 1 it stays.
        model.col = std::max(1, std::min(model.col, SCREEN_COLS + 1) - 1);
        break;
      case '\r':
        model.col = 1;
        break;
      case '\n':
        if (model.row < last_row()) ++model.row;
        model.col = 1;
        break;
      case '\t':
        // Writes spaces up to the next stop, at columns 9, 17 and so on: from column 3 it blanks
        // six cells. At least one is tried, so a tab at a stop moves to the next. The column test
        // ends the loop at the right edge, also on the last row where put_char no longer moves.
        do put_char(' ');
        while (model.col <= SCREEN_COLS && (model.col - 1) % 8 != 0);
        break;
      default:
        put_char(code);
        break;
    }
  }
}

std::size_t utf8_character(std::string_view text, char32_t& code) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0u) != 0x80u) return 0;
    code = code << 6 | (next & 0x3Fu);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are no characters.
  constexpr char32_t MINIMUM_CODE[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < MINIMUM_CODE[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xc0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
}

void console_write_utf8(std::string_view text) {
  while (!text.empty()) {
    // ASCII as a whole run, as console_write takes it.
    std::size_t ascii = 0;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    if (ascii > 0) {
      console_write(text.substr(0, ascii));
      text.remove_prefix(ascii);
      continue;
    }
    char32_t cp = 0;
    const std::size_t n = utf8_character(text, cp);
    // One column each: a character of no width or two would move every
    // cell behind it, and a C1 control is none to show.
    if (n > 0 && cp >= 0xA0 && ::wcwidth(static_cast<wchar_t>(cp)) == 1)
      put_wide(cp);
    else
      put_char('?');
    text.remove_prefix(n > 0 ? n : 1);
  }
}

// The cursor stays where it is. The highlight belongs to the text screen, so clearing the graphics
// layer leaves it.
void clear_screen() {
  if (!graphics.on) set_highlight(0, 0, 0);
  for (int r = 1; r <= last_row(); ++r) blank_cells(r, 1);
}

void clear_to_eol() {
  if (model.col <= SCREEN_COLS) blank_cells(model.row, model.col);
}

void console_bell() { backend().bell(); }

void console_highlight(int row, int col, int width) {
  if (width <= 0 || row < 1 || row > SCREEN_ROWS || col < 1 || col > SCREEN_COLS) {
    set_highlight(0, 0, 0);
    return;
  }
  // Cut at the right edge: column 75 with width 10 keeps 6 cells.
  set_highlight(row, col, std::min(width, SCREEN_COLS + 1 - col));
}

// Reads the text screen even while graphics is on.
std::string screen_text_at(int row, int col, int length) {
  std::string text;
  if (row < 1 || row > SCREEN_ROWS) return text;
  for (int c = col; c < col + length && c <= SCREEN_COLS; ++c) {
    if (c >= 1) text.push_back(static_cast<char>(model.cells[row - 1][c - 1]));
  }
  return text;
}

void set_console_help_text(std::string_view text) { console_detail::help = text; }

// Returns 0 when a key is ready and -1 when none is. The key is kept in held_key, so asking does
// not consume it.
int key_waiting() {
  if (held_key >= 0) return 0;
  present();
  held_key = backend().next_key(0);
  return held_key >= 0 ? 0 : -1;
}

// Shows pending output before it may block, then takes the held key before asking the backend for
// one. A control-C is still returned if the handler comes back.
int read_char() {
  present();
  int key = held_key;
  held_key = -1;
  if (key < 0) key = backend().next_key(-1);
  // ^L asks for the screen to be drawn afresh: the terminal may have been
  // written over, so the redraw that follows goes out whole.
  if (key == KEY_CTRL_L) backend().repaint();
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
    } else if ((line.empty() && key == 'q') || key == KEY_ESCAPE) {
      line.clear();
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

void wait_for_key() { key_waiting_within(-1); }

MouseEvent mouse_event() { return last_mouse; }

void wait_second() { key_waiting_within(1000); }

int key_waiting_within(int wait_ms) {
  present();
  if (held_key < 0) held_key = backend().next_key(wait_ms);
  return held_key >= 0 ? 0 : -1;
}

}  // namespace tarvo
