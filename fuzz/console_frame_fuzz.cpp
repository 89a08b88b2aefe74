// The frame encoder on screens of any bytes: cells, the highlight and the
// cursor set by the input, a frame encoded at each step and replayed through
// libvterm, which must then show exactly the screen; a second frame of the
// same screen must be empty. A cell may also hold a character beyond the PC
// codes (value byte 255), sent as UTF-8 or as '?'.
#include <vterm.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "term/console_frame.h"

using namespace tarvo;
using namespace tarvo::console_detail;

namespace {

// Turns the character libvterm holds back into a screen code. A never-written cell (0) reads as a
// blank, and both horizontal rules give 205, since either glyph set may have drawn the line. The 0
// for other characters can't match, because expected_code never returns 0.
unsigned char shown_code(uint32_t ch) {
  switch (ch) {
    case 0: return ' ';
    case 0x2550: case 0x2500: return 205;
    case 0x2502: return 179;
    case 0x2567: case 0x2534: return 207;
    default: return ch >= ' ' && ch <= '~' ? static_cast<unsigned char>(ch) : 0;
  }
}

// Codes that are neither printable ASCII nor one of the three line codes must appear as '?', so 7
// or 200 is expected as '?'.
unsigned char expected_code(unsigned char code) {
  if (code == 205 || code == 179 || code == 207) return code;
  return code >= ' ' && code <= '~' ? code : '?';
}

// Characters of one column, beyond the PC codes.
constexpr char32_t WIDE[] = {0, 0xE9, 0xB0, 0x2014, 0x3A9, 0x20AC};

void check(VTerm* vt, const Frame& frame, int row, int col, bool utf8) {
  VTermScreen* screen = vterm_obtain_screen(vt);
  for (int r = 1; r <= SCREEN_ROWS; ++r)
    for (int c = 1; c <= SCREEN_COLS; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{r - 1, c - 1}, &cell);
      const char32_t wide = frame.wide_at(r, c);
      if (wide != 0 && utf8) {
        if (cell.chars[0] != wide) std::abort();
      } else if (shown_code(cell.chars[0]) != expected_code(frame.cells[r - 1][c - 1])) {
        std::abort();
      }
      if (static_cast<bool>(cell.attrs.reverse) != frame.reversed(r, c)) std::abort();
    }
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
  if (pos.row + 1 != row || pos.col + 1 != col) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const GlyphSet glyphs =
      data[0] & 1 ? utf8_glyphs() : alternate_glyphs('q', 'x', 'v', true, "\x1b(0", "\x1b(B");
  const int rows = data[0] & 2 ? 30 : SCREEN_ROWS;  // a terminal larger than the screen, or just its size
  const int cols = data[0] & 2 ? 100 : SCREEN_COLS;
  VTerm* vt = vterm_new(rows, cols);
  vterm_set_utf8(vt, 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);

  Cells cells;
  for (auto& line : cells) line.fill(' ');
  WideCells wide{};
  int hl_row = 0, hl_col = 1, hl_width = 0, row = 1, col = 1;
  TerminalView view;
  std::string bytes;
  size_t i = 1;
  auto next = [&]() -> unsigned { return i < size ? data[i++] : 0; };
  auto frame = [&] {
    const Frame f(cells, hl_row, hl_col, hl_row == 0 ? 0 : hl_width, &wide);
    bytes.clear();
    encode_frame(view, f, row, col, glyphs, bytes);
    vterm_input_write(vt, bytes.data(), bytes.size());
    check(vt, f, row, col, glyphs.utf8);
    bytes.clear();
    encode_frame(view, f, row, col, glyphs, bytes);
    if (!bytes.empty()) std::abort();
  };
  while (i < size) {
    switch (next() % 4) {
      case 0: {
        const unsigned r = next() % SCREEN_ROWS, c = next() % SCREEN_COLS;
        const unsigned value = next();
        if (value == 255) {
          wide[r][c] = WIDE[next() % std::size(WIDE)];
          cells[r][c] = wide[r][c] != 0 ? '?' : ' ';
        } else {
          cells[r][c] = static_cast<unsigned char>(value);
          wide[r][c] = 0;
        }
        break;
      }
      case 1:
        hl_row = static_cast<int>(next() % (SCREEN_ROWS + 1));
        hl_col = static_cast<int>(next() % SCREEN_COLS) + 1;
        hl_width = std::min(static_cast<int>(next() % 13), SCREEN_COLS + 1 - hl_col);
        break;
      case 2:
        row = static_cast<int>(next() % SCREEN_ROWS) + 1;
        col = static_cast<int>(next() % SCREEN_COLS) + 1;
        break;
      default:
        frame();
    }
  }
  frame();
  vterm_free(vt);
  return 0;
}
