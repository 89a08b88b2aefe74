// The in-memory console backend: a 25 x 80 character grid and a scripted key
// queue, so screen-writing code can be tested without a terminal.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "term/console.h"

namespace tarvo {

// Switches the console to a blank in-memory screen with an empty key queue
// (closing the terminal if it was open); also how tests reset the console.
void console_use_memory();
// Appends keys for read_char; when the queue runs dry read_char returns 'q'.
void memory_push_keys(std::string_view keys);
void memory_push_key(int code);
// Appends a mouse event (read_char returns KEY_MOUSE_EVENT for it).
void memory_push_mouse(const MouseEvent& event);
// The text of a row (1-based), 80 characters; the PC box codes appear as themselves.
std::string memory_row(int row);
// length characters from (row, col).
std::string memory_text_at(int row, int col, int length);
int memory_cursor_row();
// 81 right after a write that filled column 80.
int memory_cursor_col();
// Whether the cell is shown in reverse video (the highlight).
bool memory_reversed(int row, int col);
// Number of bells rung since the screen was reset.
int memory_bell_count();
// Number of waits wait_second made for a key (they return at once here).
int memory_wait_count();
// Keys still queued.
int memory_keys_left();
// Text written with console_suspended_write since the reset.
std::string memory_suspended_output();
// Bytes written with console_raw_write since the reset (or the last clear).
const std::string& memory_raw_output();
void memory_clear_raw_output();
// The size console_terminal_size reports (80 x 25, no pixels, after a reset).
void memory_set_terminal_size(const TerminalSize& size);

// The screen as it stood when a key was handed out, for code that redraws
// after its last key (rows 1-based: rows[0] is row 1).
struct MemoryScreen {
  std::array<std::string, 25> rows;
  int cursor_row = 1;
  int cursor_col = 1;
  // The reverse-video span: row, first column, width (0 when none).
  int highlight_row = 0;
  int highlight_col = 0;
  int highlight_width = 0;
};
// At the n-th key (0-based, counted from the reset; the q of an empty queue
// counts too). Only the first 1000 keys are kept; throws std::out_of_range
// for a key not handed out.
const MemoryScreen& memory_screen_at_key(int n);

}  // namespace tarvo
