// The frame encoder's bytes replayed through a terminal emulator (libvterm):
// each frame must turn the previous screen (its characters and its
// reverse-video highlight) into the new one exactly as a full redraw does,
// and a frame with nothing changed is empty.
#include "term/console_frame.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

namespace tarvo::console_detail {
namespace {

// The screen code an emulator cell stands for.
unsigned char code_of(uint32_t ch) {
  switch (ch) {
    case 0: return ' ';
    case 0x2550: return 205;  // ═ as UTF-8
    case 0x2500: return 205;  // ─ the line-drawing set's q
    case 0x2502: return 179;  // │ in either
    case 0x2567: return 207;  // ╧ as UTF-8
    case 0x2534: return 207;  // ┴ the line-drawing set's v
    default: return ch >= ' ' && ch <= '~' ? static_cast<unsigned char>(ch) : 0;
  }
}

// What the screen shows of a code: only printable ASCII and the box codes.
unsigned char shown_code(unsigned char code) {
  if (code == 205 || code == 179 || code == 207) return code;
  return code >= ' ' && code <= '~' ? code : '?';
}

class Emulator {
 public:
  Emulator(int rows, int cols) : rows_(rows), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  // The top-left 25 x 80, as text of screen codes, one line a row.
  std::string text() const {
    return grid([](const VTermScreenCell& cell) { return static_cast<char>(code_of(cell.chars[0])); });
  }
  // The same, R for a cell in reverse video, . for one not.
  std::string reversed() const {
    return grid([](const VTermScreenCell& cell) { return cell.attrs.reverse ? 'R' : '.'; });
  }

  // Rows and columns beyond the 25 x 80 hold nothing.
  bool outside_blank() const {
    for (int r = 0; r < rows_; ++r)
      for (int c = 0; c < cols_; ++c) {
        if (r < SCREEN_ROWS && c < SCREEN_COLS) continue;
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        if (cell.chars[0] != 0 && cell.chars[0] != ' ') return false;
      }
    return true;
  }

  template <typename CellChar>
  std::string grid(CellChar cell_char) const {
    std::string out;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
      for (int c = 0; c < SCREEN_COLS; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
        out.push_back(cell_char(cell));
      }
      out.push_back('\n');
    }
    return out;
  }

  std::pair<int, int> cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row + 1, pos.col + 1};
  }

 private:
  int rows_, cols_;
  VTerm* vt_;
  VTermScreen* screen_;
};

std::string text_of(const Cells& cells) {
  std::string out;
  for (const auto& row : cells) {
    for (unsigned char code : row) out.push_back(static_cast<char>(shown_code(code)));
    out.push_back('\n');
  }
  return out;
}

std::string reversed_of(const Frame& frame) {
  std::string out;
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    for (int c = 1; c <= SCREEN_COLS; ++c) out.push_back(frame.reversed(r, c) ? 'R' : '.');
    out.push_back('\n');
  }
  return out;
}

Cells blank_cells() {
  Cells cells;
  for (auto& row : cells) row.fill(' ');
  return cells;
}

void put_text(Cells& cells, int row, int col, std::string_view text) {
  for (char ch : text) {
    if (col > SCREEN_COLS) return;
    cells[row - 1][col - 1] = static_cast<unsigned char>(ch);
    ++col;
  }
}

// The form's furniture: a double line with tees, a vertical bar, fields.
Cells form() {
  Cells cells = blank_cells();
  for (int c = 1; c <= SCREEN_COLS; ++c) cells[10][c - 1] = 205;
  cells[10][40] = 207;
  for (int r = 2; r <= 10; ++r) cells[r - 1][40] = 179;
  put_text(cells, 1, 1, "Move to another field, RETURN to change this field, ? for help, or q to run");
  put_text(cells, 4, 1, "UTC 12:00:00  1/01/2000");
  put_text(cells, 13, 1, "Sun    18:44.1  -23:04   42:10  181:33    0.983");
  put_text(cells, 25, 70, "0123456789");  // up to the last cell
  return cells;
}

struct Fonts {
  const char* name;
  GlyphSet glyphs;
};

Fonts utf8() { return {"utf8", utf8_glyphs()}; }
Fonts line_drawing() { return {"line-drawing", alternate_glyphs('q', 'x', 'v', true, "\x1b(0", "\x1b(B")}; }

struct Highlight {
  int row = 0, col = 0, width = 0;
};

// A random change of the screen, as a pass of the program makes them: a
// few values rewritten, now and then a row cleared to its end, a message,
// or a whole new screen; the highlight moved to another field at times.
void change(Cells& cells, Highlight& highlight, std::mt19937& random) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  if (pick(0, 2) == 0) {
    highlight = pick(0, 3) == 0 ? Highlight{}
                                : Highlight{pick(1, SCREEN_ROWS), pick(1, SCREEN_COLS), 0};
    highlight.width = std::min(pick(1, 12), SCREEN_COLS + 1 - highlight.col);
  }
  const int kind = pick(0, 19);
  if (kind == 0) {
    cells = blank_cells();
    return;
  }
  if (kind == 1) {
    cells = form();
    return;
  }
  const int edits = pick(0, 12);
  for (int i = 0; i < edits; ++i) {
    const int row = pick(1, SCREEN_ROWS);
    const int col = pick(1, SCREEN_COLS);
    switch (pick(0, 5)) {
      case 0:  // the rest of the row blanked
        for (int c = col; c <= SCREEN_COLS; ++c) cells[row - 1][c - 1] = ' ';
        break;
      case 1:  // box codes, and a code the terminal cannot show
        cells[row - 1][col - 1] = static_cast<unsigned char>(std::array{205, 179, 207, 1, 200}[pick(0, 4)]);
        break;
      default: {  // a value of a few digits, at times into the last column
        std::string value;
        const int length = pick(1, 9);
        for (int k = 0; k < length; ++k) value.push_back(static_cast<char>(pick(0, 3) == 0 ? ' ' : pick('0', ':')));
        put_text(cells, row, col, value);
      }
    }
  }
}

class FrameTest : public ::testing::TestWithParam<std::tuple<Fonts (*)(), int, int>> {};

TEST_P(FrameTest, EachFrameTurnsTheLastScreenIntoTheNextAsAFullRedrawDoes) {
  const auto [fonts_of, rows, cols] = GetParam();
  const Fonts fonts = fonts_of();
  Emulator terminal(rows, cols);
  TerminalView view;
  Cells want = blank_cells();
  Highlight highlight;
  std::mt19937 random(20261222);
  std::string bytes;
  std::size_t changed_bytes = 0, full_bytes = 0;
  for (int pass = 0; pass < 400; ++pass) {
    change(want, highlight, random);
    if (highlight.row == 0) highlight.width = 0;
    const Frame frame(want, highlight.row, highlight.col, highlight.width);
    const int row = std::uniform_int_distribution<int>(1, SCREEN_ROWS)(random);
    const int col = std::uniform_int_distribution<int>(1, SCREEN_COLS)(random);
    bytes.clear();
    encode_frame(view, frame, row, col, fonts.glyphs, bytes);
    terminal.feed(bytes);
    changed_bytes += bytes.size();

    Emulator fresh(rows, cols);
    TerminalView unknown;
    std::string full;
    encode_frame(unknown, frame, row, col, fonts.glyphs, full);
    fresh.feed(full);
    full_bytes += full.size();

    ASSERT_EQ(terminal.text(), text_of(want)) << fonts.name << " pass " << pass;
    ASSERT_EQ(terminal.text(), fresh.text()) << fonts.name << " pass " << pass;
    ASSERT_EQ(terminal.reversed(), reversed_of(frame)) << fonts.name << " pass " << pass;
    ASSERT_EQ(fresh.reversed(), reversed_of(frame)) << fonts.name << " pass " << pass;
    ASSERT_EQ(terminal.cursor(), std::make_pair(row, col)) << fonts.name << " pass " << pass;
    ASSERT_EQ(fresh.cursor(), std::make_pair(row, col)) << fonts.name << " pass " << pass;
    ASSERT_TRUE(terminal.outside_blank()) << fonts.name << " pass " << pass;

    // Nothing changed, the cursor where it was: nothing to send.
    bytes.clear();
    encode_frame(view, frame, row, col, fonts.glyphs, bytes);
    ASSERT_EQ(bytes, "") << fonts.name << " pass " << pass;
  }
  EXPECT_LT(changed_bytes * 3, full_bytes) << fonts.name;
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameTest,
                         ::testing::Values(std::make_tuple(&utf8, 25, 80), std::make_tuple(&utf8, 30, 100),
                                           std::make_tuple(&line_drawing, 25, 80)));

// The bytes of the next frame, the box codes as UTF-8.
std::string next_frame(TerminalView& view, const Frame& frame, int row, int col) {
  static const GlyphSet glyphs = utf8_glyphs();
  std::string bytes;
  encode_frame(view, frame, row, col, glyphs, bytes);
  return bytes;
}

// The moves a frame makes to reach a changed cell, from the cursor left at
// (5, 20) by the frame before; the new cursor goes back to (5, 20).
TEST(FrameMoves, EachJumpTakesTheShortestMove) {
  struct Case {
    const char* what;
    int row, col;
    const char* text;
    const char* bytes;
  };
  const Case kCases[] = {
      {"the cell under the cursor", 5, 20, "x", "x\b"},
      {"three cells on: the cells between are rewritten", 5, 23, "x", "abcx\b\b\b\b"},
      {"forty cells on: a relative move", 5, 60, "x", "\x1b[40Cx\x1b[41D"},
      {"two back: backspaces, and a blank rewritten", 5, 18, "x", "\b\bx "},
      {"the start of the next row", 6, 1, "x", "\r\nx\x1b[5;20H"},
      {"far away: an absolute move", 20, 70, "x", "\x1b[20;70Hx\x1b[5;20H"},
  };
  for (const Case& c : kCases) {
    Cells before = blank_cells();
    put_text(before, 5, 20, "abcdefghij");
    TerminalView view;
    next_frame(view, before, 5, 20);
    Cells after = before;
    put_text(after, c.row, c.col, c.text);
    EXPECT_EQ(next_frame(view, after, 5, 20), c.bytes) << c.what;
  }
}

TEST(FrameMoves, TheHighlightMovedRepaintsOnlyTheCellsItLeftAndTook) {
  Cells cells = blank_cells();
  put_text(cells, 9, 30, "NStep        1");
  TerminalView view;
  next_frame(view, Frame(cells, 9, 43, 1), 9, 43);
  // The 1 stays reversed; the blank before it joins.
  EXPECT_EQ(next_frame(view, Frame(cells, 9, 42, 2), 9, 42), "\b\x1b[7m \b\x1b[27m");
  EXPECT_EQ(next_frame(view, Frame(cells), 9, 42), " 1\b\b");
}

TEST(FrameMoves, ARowTailBlankedIsErasedAndTheBoxCodesGoOutAsUtf8) {
  Cells before = blank_cells();
  put_text(before, 3, 1, "a long message that is to go away");
  TerminalView view;
  next_frame(view, before, 1, 1);
  Cells after = blank_cells();
  put_text(after, 3, 1, "a");
  after[3][0] = 205;
  EXPECT_EQ(next_frame(view, after, 1, 1), "\x1b[3;3H\x1b[K\r\n\u2550\x1b[H");
}

}  // namespace
}  // namespace tarvo::console_detail
