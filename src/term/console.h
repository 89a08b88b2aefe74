// The text console: a 25 x 80 screen addressed by 1-based row and column,
// keys read without echo, and edited line input.
//
// Two backends sit behind these operations: the terminal (ncursesw), opened
// by console_open, and an in-memory grid with a scripted key queue for tests
// (console_use_memory in term/console_memory.h). Until one is chosen the
// memory backend is used, so library code never touches a terminal by accident.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

// PC text-mode codes the screen furniture is drawn with; console_write maps
// them to box-drawing characters (or the nearest ACS characters).
inline constexpr char BOX_HORIZONTAL_DOUBLE = static_cast<char>(205);  // ═
inline constexpr char BOX_VERTICAL = static_cast<char>(179);           // │
inline constexpr char BOX_TEE_UP_DOUBLE = static_cast<char>(207);      // ╧

// Key codes as read_char returns them.
inline constexpr int KEY_CTRL_C = 3;
inline constexpr int KEY_CTRL_D = 4;
inline constexpr int KEY_BELL = 7;
inline constexpr int KEY_BACKSPACE_CODE = 8;
inline constexpr int KEY_CTRL_L = 12;
inline constexpr int KEY_RETURN = 13;
inline constexpr int KEY_CTRL_U = 21;
inline constexpr int KEY_CTRL_V = 22;
inline constexpr int KEY_CTRL_W = 23;
// A lone Esc (the rest of an escape sequence arrives with it or not at all).
inline constexpr int KEY_ESCAPE = 27;
inline constexpr int KEY_DEL = 127;
// F1: the PC's extended code 0x3B above every character code.
inline constexpr int KEY_F1 = 0x13B;
// A mouse event; mouse_event() tells which and where.
inline constexpr int KEY_MOUSE_EVENT = 0x200;

// The mouse, where the terminal reports it (off with TARVO_MOUSE=0): a
// press of the first button at a cell, a second press there soon after, or
// a notch of the wheel. With shift held the terminal keeps it for its own
// selection.
enum class MouseAction { CLICK, DOUBLE_CLICK, WHEEL_UP, WHEEL_DOWN };
struct MouseEvent {
  MouseAction action = MouseAction::CLICK;
  int row = 0;  // 1-based screen cell
  int col = 0;
};
// The event of the last KEY_MOUSE_EVENT read_char returned.
MouseEvent mouse_event();

// Starts the terminal backend (curses mode, raw keys, no echo). Shows a
// message instead of the screen while the terminal is smaller than 25 x 80.
void console_open();
// Restores the terminal; called on every exit path. Safe to call twice.
void console_close();
// Leaves curses mode for a child program (the command escape) and returns to it.
void console_suspend();
void console_resume();
// While suspended: text straight to the terminal, and one key read without
// echo (the "hit any key" after a command).
void console_suspended_write(std::string_view text);
int console_suspended_read_key();

// Optional hook for ^C: when one is installed, read_char calls it on reading
// KEY_CTRL_C, so the interrupt exit works at every prompt, menu and pager.
// Without one, read_char returns KEY_CTRL_C like any other key.
using ConsoleInterrupt = void (*)();
void set_console_interrupt(ConsoleInterrupt handler);

// What the console asks of the program above it. The pop-up menu, the pager
// and the command escape use the whole screen and then ask for it to be
// drawn afresh; the pop-up's exit ends the program.
using RedrawHandler = void (*)();
void set_redraw_handler(RedrawHandler handler);
// A full redraw of the program's screen; nothing without a handler.
void console_redraw();
using ProgramEndHandler = void (*)(int status);
void set_program_end_handler(ProgramEndHandler handler);
// Ends the program with status through the handler; without one, the
// terminal is restored and the process exits.
[[noreturn]] void console_end_program(int status);

// The graphics screen of the Watch views. While it is shown, text goes to a
// layer of 30 rows by 80 columns over the picture (text rows of 16 pixels)
// instead of the text screen; the text screen keeps what it held and is
// repainted whole when the graphics end. The picture itself is sent by the
// video layer with console_raw_write; the console asks it through these hooks
// to bring the picture up to date whenever it would show its output (before
// a key is awaited) and after the terminal changed size.
inline constexpr int GRAPHICS_TEXT_ROWS = 30;
struct GraphicsHooks {
  void (*show)() = nullptr;
  void (*resized)() = nullptr;
};
void console_graphics_begin(GraphicsHooks hooks);
void console_graphics_end();
bool console_graphics_on();
// The text layer: the code at (row, col), 1-based, ' ' where nothing stands.
unsigned char console_graphics_cell(int row, int col);
std::string console_graphics_text_at(int row, int col, int length);
// Counts changes of the text layer, so the picture is re-sent only when needed.
std::uint64_t console_graphics_generation();
// Bytes straight to the terminal (escape sequences and picture data), past
// the text screen; the memory backend keeps them for tests.
void console_raw_write(std::string_view bytes);
// Input bytes given back to the key queue (typeahead read with a terminal's
// answer), to be read before any new key.
void console_unread(std::string_view bytes);
// Whether the terminal backend is in use (a terminal can be queried).
bool console_on_terminal();
// Whether the terminal's character set is UTF-8 (the memory backend's is).
bool console_utf8();
// The terminal's size in cells and, where it tells, in pixels (else 0).
struct TerminalSize {
  int cols = 80;
  int rows = 25;
  int width_px = 0;
  int height_px = 0;
};
TerminalSize console_terminal_size();

// Positions outside the screen are clamped to its edge (on the graphics
// screen, to its 30 text rows).
void cursor_to(int row, int col);
// Writes text at the cursor, which moves behind it and on to the next row
// after column 80 (nothing is written past the last cell; the screen never
// scrolls). \n moves to column 1 of the next row, \r to column 1, \b one
// column left, \t to the next multiple of 8 columns; \a rings the bell.
void console_write(std::string_view text);
// The length of the UTF-8 sequence of one character (ASCII not included)
// that starts text, with its code point; 0 when text does not start with one
// (a stray byte, an overlong or cut-off sequence, a surrogate).
std::size_t utf8_character(std::string_view text, char32_t& code);
// The UTF-8 bytes of a code point, appended to out.
void append_utf8(std::string& out, char32_t code);
// console_write for text in UTF-8 (a file's lines): each printable
// character one column wide takes one cell, shown as itself where the
// terminal is UTF-8 and as '?' elsewhere; a stray byte or a character of
// another width is one '?'. screen_text_at reads such a cell as '?'.
void console_write_utf8(std::string_view text);
// Blanks all 25 rows; the cursor stays where it was. The highlight goes too.
void clear_screen();
// Blanks from the cursor to column 80; the cursor does not move.
void clear_to_eol();
// Rings the terminal bell.
void console_bell();

// Shows width cells from (row, col) in reverse video, the characters left as
// they are. One span at a time: a new one replaces the old; width 0 removes it.
void console_highlight(int row, int col, int width);
// The characters now on the screen: length cells from (row, col), the PC
// box codes as themselves.
std::string screen_text_at(int row, int col, int length);
// The help page (lines separated by newlines) that F1 shows while the
// terminal is too small for the screen.
void set_console_help_text(std::string_view text);

// 0 when a key has been typed and not yet read, -1 when none; does not consume it.
int key_waiting();
// Flushes output, waits for one key without echo. Arrow keys come back as
// k (up), j (down), h (left), l (right); other extended keys as their codes.
int read_char();
// Reads and echoes a line of at most max characters. Returns its length, or
// -1 when q is typed as the first character or Esc at any point.
int read_line(std::string& line, int max);
// Waits until a key is typed and leaves it unread, for what comes next.
void wait_for_key();
// Returns after one second, or earlier as soon as a key is waiting (the key
// stays unread).
void wait_second();
// The same for up to wait_ms milliseconds; 0 when a key is waiting, else -1.
int key_waiting_within(int wait_ms);

}  // namespace tarvo
