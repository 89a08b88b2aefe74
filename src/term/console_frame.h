// Inside the console: the frame encoder. From what the terminal shows and
// what the screen model holds it makes the bytes that turn the one into the
// other: only the cells that changed, reached by the shortest cursor
// movement, for one write per pass.
//
// The bytes are ECMA-48 controls as every terminal emulator and the Linux
// console take them (CUP, CUU/CUD/CUF/CUB, EL, ED, SGR 7/27, CR, LF, BS);
// the box codes go out as UTF-8 or as the terminal's alternate character set.
#pragma once

#include <array>
#include <string>

#include "fields/field_id.h"

namespace tarvo::console_detail {

using Cells = std::array<std::array<unsigned char, SCREEN_COLS>, SCREEN_ROWS>;
// Characters beyond the PC codes, by cell: a Unicode code point where one
// stands (its cell's code is then '?', what a terminal that is not UTF-8
// shows), 0 elsewhere.
using WideCells = std::array<std::array<char32_t, SCREEN_COLS>, SCREEN_ROWS>;

// The screen to show: its codes, and the one span in reverse video (width 0: none).
struct Frame {
  Frame(const Cells& codes, int row = 0, int col = 0, int width = 0,
        const WideCells* unicode = nullptr)  // a bare screen converts
      : cells(codes), highlight_row(row), highlight_col(col), highlight_width(width), wide(unicode) {}
  bool reversed(int row, int col) const {
    return highlight_width > 0 && row == highlight_row && col >= highlight_col &&
           col < highlight_col + highlight_width;
  }
  char32_t wide_at(int row, int col) const { return wide ? (*wide)[row - 1][col - 1] : 0; }
  const Cells& cells;
  int highlight_row, highlight_col, highlight_width;
  const WideCells* wide;  // none: no cell holds one
};

// What one screen code is sent as.
struct Glyph {
  std::array<char, 4> bytes{};
  unsigned char length = 0;
  bool alternate = false;  // needs the alternate character set switched on
};
struct GlyphSet {
  std::array<Glyph, 256> glyphs;
  std::string alternate_on;  // the switches of the alternate character set
  std::string alternate_off;
  bool utf8 = false;  // the wide characters go out as UTF-8 (else as '?')
};
// Printable ASCII as itself, any other code as '?', the three box codes
// (205 double horizontal, 179 vertical, 207 up tee on a double line) as UTF-8.
GlyphSet utf8_glyphs();
// The same with the box codes as single characters: of the alternate set
// (between on and off) when alternate, else plain ASCII stand-ins.
GlyphSet alternate_glyphs(char horizontal, char vertical, char tee, bool alternate, std::string on,
                          std::string off);

// The terminal as the last frame left it.
struct TerminalView {
  Cells cells{};
  WideCells wide{};
  bool wide_in_use = false;  // some cell of `wide` has held a character
  std::array<std::array<bool, SCREEN_COLS>, SCREEN_ROWS> reversed{};
  std::array<int, SCREEN_ROWS> reversed_in_row{};  // how many of the row's cells are
  bool known = false;      // false: anything may stand there; the next frame clears it
  int row = 1;             // the cursor, 1-based
  int col = 1;
  bool col_known = false;  // false after a write in the last column (a wrap may be pending)
};
void forget(TerminalView& view);

// Appends to out the bytes that make the terminal show `want` with the
// cursor at (row, col), and records that in view. Nothing is appended when
// the terminal shows all of it already.
void encode_frame(TerminalView& view, const Frame& want, int row, int col, const GlyphSet& glyphs,
                  std::string& out);

}  // namespace tarvo::console_detail
