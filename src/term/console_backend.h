// Inside the console: the 25 x 80 screen model that both backends share, and
// the interface a backend implements. Only the console's own files use this.
//
// Every write lands in the screen model; a backend is told when output must
// become visible, and sends what changed since. The terminal backend can thus
// repaint the screen exactly after a resize, and the memory backend is just
// the model plus a key queue.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "fields/field_id.h"
#include "term/console.h"

namespace tarvo::console_detail {

struct Screen {
  // PC character codes as written (the box codes 205, 179, 207 included).
  std::array<std::array<unsigned char, SCREEN_COLS>, SCREEN_ROWS> cells;
  // Where console_write_utf8 put a character beyond them: its code point
  // (the cell's code is '?'); 0 elsewhere.
  std::array<std::array<char32_t, SCREEN_COLS>, SCREEN_ROWS> wide{};
  int row = 1;  // 1-based cursor; col may be SCREEN_COLS + 1 after a write
  int col = 1;  // that ended in the last column
  // The span shown in reverse video; width 0 when none.
  int highlight_row = 0;
  int highlight_col = 0;
  int highlight_width = 0;

  bool highlighted(int r, int c) const {
    return highlight_width > 0 && r == highlight_row && c >= highlight_col &&
           c < highlight_col + highlight_width;
  }
};

const Screen& screen();
// The help page for the too-small notice.
const std::string& help_text();

class Backend {
 public:
  virtual ~Backend() = default;
  // Makes the screen model visible as it stands, cursor at (row, col).
  virtual void present(int row, int col) = 0;
  // The next present redraws the whole screen, whatever the terminal showed.
  virtual void repaint() {}
  virtual void bell() = 0;
  // Next key, translated (arrows as k j h l). wait_ms < 0 blocks; otherwise
  // returns -1 when no key arrives within wait_ms milliseconds.
  virtual int next_key(int wait_ms) = 0;
  virtual void close() {}
  virtual void suspend() {}
  virtual void resume() {}
  // While suspended: plain text to the terminal, one key without echo.
  virtual void suspended_write(std::string_view text) = 0;
  virtual int suspended_read_key() = 0;
  // The graphics screen: on, the backend shows no cells (the picture owns
  // the terminal); off, it repaints the whole text screen.
  virtual void set_graphics(bool) {}
  virtual void raw_write(std::string_view bytes) = 0;
  virtual void unread(std::string_view bytes) = 0;
  virtual bool is_terminal() const { return false; }
  virtual bool utf8() const { return true; }
  virtual TerminalSize terminal_size() = 0;
};

// The backend in use: the terminal once console_open has run, else memory.
Backend& memory_backend();
Backend& curses_backend();
void use_backend(Backend* backend);  // nullptr: the memory backend
// Blank screen, cursor at (1, 1), no key held back by key_waiting, the text
// screen (not the graphics screen) shown.
void reset_screen();
// The backend reports a change of the terminal's size while graphics are shown.
void graphics_resized();
// Before the terminal backend starts: when TERM names no terminal type this
// system knows, says so on standard error with what to try, and exits with
// status 1, the terminal untouched.
void require_known_terminal();
// The backend's mouse event, before it hands out KEY_MOUSE_EVENT for it.
void set_mouse_event(const MouseEvent& event);

}  // namespace tarvo::console_detail
