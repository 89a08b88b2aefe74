// The in-memory console backend: a 25 x 80 character grid and a scripted key
// queue, so screen-writing code can be tested without a terminal.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

// Switches the console to a blank in-memory screen with an empty key queue
// (closing the terminal if it was open); also how tests reset the console.
void console_use_memory();
// Appends keys for read_char; when the queue runs dry read_char returns 'q'.
void memory_push_keys(std::string_view keys);
void memory_push_key(int code);
// The text of a row (1-based), 80 characters; the PC box codes appear as themselves.
std::string memory_row(int row);
// length characters from (row, col).
std::string memory_text_at(int row, int col, int length);
int memory_cursor_row();
// 81 right after a write that filled column 80.
int memory_cursor_col();
// Number of bells rung since the screen was reset.
int memory_bell_count();
// Number of waits wait_second made for a key (they return at once here).
int memory_wait_count();
// Keys still queued.
int memory_keys_left();
// Text written with console_suspended_write since the reset.
std::string memory_suspended_output();

}  // namespace tarvo
