// Braille pictures: the picture scaled to the whole terminal, each cell 2 x 4
// dots (a dot is lit when any pixel it covers is not black), with the console
// text of the graphics screen as characters at its scaled text row and column
// (on a terminal of fewer than 30 rows, each text row on a row of its own).
// Works wherever the terminal has the braille characters (tmux, the Linux
// console with a Unicode font); where its character set is not UTF-8, plain
// ASCII characters of the cells' density stand for them. Only the cells that
// changed are sent.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "term/video_encode.h"

namespace tarvo::video_detail {
namespace {

constexpr char32_t BRAILLE_BLANK = 0x2800;
// Bit of each dot of a cell, by column (0, 1) and row (0 to 3).
constexpr int DOT_BIT[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

// Where the terminal's character set is not UTF-8, no byte above 0x7F may
// go out: such a terminal takes 0x80 to 0x9F for controls (one of them asks
// it for its identity, whose answer would come back as keys).
char32_t text_character(unsigned char code, bool utf8) {
  switch (code) {
    case 205: return utf8 ? U'\u2550' : U'=';
    case 179: return utf8 ? U'\u2502' : U'|';
    case 207: return utf8 ? U'\u2567' : U'+';
    default: return code >= ' ' && code <= '~' ? code : U'?';
  }
}

// Plain ASCII for a braille cell: darker to brighter by its lit dots.
constexpr char DENSITY[] = " .:-=+*#@";
char32_t density_character(char32_t braille) {
  const int dots = __builtin_popcount(static_cast<unsigned>(braille - BRAILLE_BLANK));
  return static_cast<unsigned char>(DENSITY[dots]);
}

// The terminal row (0-based) of each text row of the graphics screen: its
// scaled row, except that on a terminal of fewer rows than the text has, a
// row holding text never shares a terminal row with another (the Jupiter
// and Saturn tables stand on consecutive rows): it goes below the one above
// it and, from the bottom up, stays above the one below it.
std::array<int, GRAPHICS_TEXT_ROWS> text_rows_on(int rows) {
  std::array<int, GRAPHICS_TEXT_ROWS> at{};
  std::array<bool, GRAPHICS_TEXT_ROWS> holds_text{};
  for (int i = 0; i < GRAPHICS_TEXT_ROWS; ++i) {
    at[i] = i * rows / GRAPHICS_TEXT_ROWS;
    for (int col = 1; col <= SCREEN_COLS && !holds_text[i]; ++col)
      holds_text[i] = console_graphics_cell(i + 1, col) != ' ';
  }
  int above = -1;
  for (int i = 0; i < GRAPHICS_TEXT_ROWS; ++i)
    if (holds_text[i]) above = at[i] = std::max(at[i], above + 1);
  int below = rows;
  for (int i = GRAPHICS_TEXT_ROWS - 1; i >= 0; --i)
    if (holds_text[i]) below = at[i] = std::max(std::min(at[i], below - 1), 0);
  return at;
}

}  // namespace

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

std::vector<char32_t> braille_cells(const Picture& picture, int cols, int rows) {
  const int dots_x = 2 * cols;
  const int dots_y = 4 * rows;
  std::vector<std::uint8_t> lit(static_cast<std::size_t>(dots_x) * dots_y);
  // Every lit pixel lights the dot that covers it; when the terminal has more
  // dots than the picture pixels, each dot also looks at the pixel at its centre.
  std::vector<int> dot_of_x(static_cast<std::size_t>(picture.width));
  for (int x = 0; x < picture.width; ++x) dot_of_x[x] = x * dots_x / picture.width;
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* dots = &lit[static_cast<std::size_t>(y * dots_y / picture.height) * dots_x];
    const std::uint8_t* pixels = &picture.values[static_cast<std::size_t>(y) * picture.width];
    // Most of a picture is black: eight black pixels are passed over at once.
    int x = 0;
    for (; x + 8 <= picture.width; x += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, pixels + x, sizeof eight);
      if (eight == 0) continue;
      for (int i = x; i < x + 8; ++i)
        if (pixels[i]) dots[dot_of_x[i]] = 1;
    }
    for (; x < picture.width; ++x)
      if (pixels[x]) dots[dot_of_x[x]] = 1;
  }
  for (int dy = 0; dy < dots_y; ++dy)
    for (int dx = 0; dx < dots_x; ++dx)
      if (picture.at((2 * dx + 1) * picture.width / (2 * dots_x), (2 * dy + 1) * picture.height / (2 * dots_y)))
        lit[static_cast<std::size_t>(dy) * dots_x + dx] = 1;

  std::vector<char32_t> cells(static_cast<std::size_t>(cols) * rows, BRAILLE_BLANK);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      int bits = 0;
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
          if (lit[static_cast<std::size_t>(4 * r + j) * dots_x + 2 * c + i]) bits |= DOT_BIT[i][j];
      cells[static_cast<std::size_t>(r) * cols + c] = BRAILLE_BLANK + bits;
    }
  return cells;
}

std::string braille_update(const Picture& picture, const TerminalSize& size, BrailleState& state, bool utf8) {
  const int cols = std::max(size.cols, 1);
  const int rows = std::max(size.rows, 1);
  std::vector<char32_t> cells = braille_cells(picture, cols, rows);
  for (char32_t& c : cells) {
    if (c == BRAILLE_BLANK)
      c = U' ';
    else if (!utf8)
      c = density_character(c);
  }
  // The text layer: 30 rows of 80 columns spread over the terminal.
  if (console_graphics_on()) {
    const auto text_rows = text_rows_on(rows);
    for (int row = 1; row <= GRAPHICS_TEXT_ROWS; ++row)
      for (int col = 1; col <= SCREEN_COLS; ++col) {
        const unsigned char code = console_graphics_cell(row, col);
        if (code == ' ') continue;
        const int r = text_rows[row - 1];
        const int c = (col - 1) * cols / SCREEN_COLS;
        cells[static_cast<std::size_t>(r) * cols + c] = text_character(code, utf8);
      }
  }

  std::string out;
  if (state.cols != cols || state.rows != rows) {
    out = "\x1b[H\x1b[2J";
    state.cols = cols;
    state.rows = rows;
    state.cells.assign(cells.size(), U' ');
  }
  for (int r = 0; r < rows; ++r) {
    int c = 0;
    while (c < cols) {
      const std::size_t at = static_cast<std::size_t>(r) * cols + c;
      if (cells[at] == state.cells[at]) {
        ++c;
        continue;
      }
      char move[32];
      std::snprintf(move, sizeof move, "\x1b[%d;%dH", r + 1, c + 1);
      out += move;
      for (; c < cols && cells[static_cast<std::size_t>(r) * cols + c] !=
                             state.cells[static_cast<std::size_t>(r) * cols + c];
           ++c) {
        const std::size_t i = static_cast<std::size_t>(r) * cols + c;
        append_utf8(out, cells[i]);
        state.cells[i] = cells[i];
      }
    }
  }
  return out;
}

}  // namespace tarvo::video_detail
