// Braille pictures: the picture scaled to the whole terminal, each cell 2 x 4
// dots (a dot is lit when any pixel it covers is not black), with the console
// text of the graphics screen as characters at its scaled text row and column
// (on a terminal of fewer than 30 rows, each text row on a row of its own).
// Works wherever the terminal has the braille characters (tmux, the Linux
// console with a Unicode font); where its character set is not UTF-8, plain
// ASCII characters of the cells' density stand for them. A legend the views
// pass down goes on a row of its own below the picture where there is one.
// Only the cells that changed are sent.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "term/video_encode.h"
#include "vga/font.h"
#include "vga/vga.h"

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
// lowest is the lowest of them that holds text (-1: none does).
std::array<int, GRAPHICS_TEXT_ROWS> text_rows_on(int rows, int& lowest) {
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
  lowest = -1;
  for (int i = GRAPHICS_TEXT_ROWS - 1; i >= 0; --i)
    if (holds_text[i]) {
      below = at[i] = std::max(std::min(at[i], below - 1), 0);
      lowest = std::max(lowest, at[i]);
    }
  return at;
}

}  // namespace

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

BrailleArea braille_area(const TerminalSize& size, int cell_width, int cell_height) {
  const int cols = std::max(size.cols, 1);
  const int rows = std::max(size.rows, 1);
  if (cell_width <= 0 || cell_height <= 0) {
    cell_width = 1;
    cell_height = 2;
  }
  // The largest 4:3 area of the terminal, in the cells' own proportions.
  const long wide = static_cast<long>(cols) * cell_width * VGA_HEIGHT;
  const long tall = static_cast<long>(rows) * cell_height * VGA_WIDTH;
  BrailleArea area{cols, rows};
  if (wide > tall) {
    area.cols = static_cast<int>((2L * rows * cell_height * VGA_WIDTH / VGA_HEIGHT + cell_width) / (2L * cell_width));
  } else {
    area.rows = static_cast<int>((2L * cols * cell_width * VGA_HEIGHT / VGA_WIDTH + cell_height) / (2L * cell_height));
  }
  area.cols = std::clamp(area.cols, 1, cols);
  area.rows = std::clamp(area.rows, 1, rows);
  return area;
}

BrailleLayout braille_layout(const TerminalSize& size, int cell_width, int cell_height, bool legend,
                             int lowest_text) {
  const int rows = std::max(size.rows, 1);
  BrailleLayout layout{braille_area(size, cell_width, cell_height)};
  if (!legend) return layout;
  if (layout.area.rows == rows && rows > 1 && lowest_text < rows - 1)
    layout.area = braille_area({size.cols, rows - 1, size.width_px, size.height_px}, cell_width, cell_height);
  const int row = std::max(layout.area.rows, lowest_text + 1);
  if (row < rows) layout.legend_row = row;
  return layout;
}

std::string fitted_legend(std::string_view legend, int cols) {
  const auto width = static_cast<std::size_t>(std::max(cols, 0));
  if (legend.size() <= width) return std::string(legend);
  std::vector<std::string_view> entries;
  for (std::size_t at = 0; at < legend.size();) {
    const std::size_t gap = std::min(legend.find("  ", at), legend.size());
    if (gap > at) entries.push_back(legend.substr(at, gap - at));
    at = gap + 2;
  }
  // Narrower, the entries stand one blank apart, and those that still do
  // not fit are left off.
  std::string out;
  for (std::string_view e : entries) {
    if (out.size() + (out.empty() ? 0 : 1) + e.size() > width) break;
    if (!out.empty()) out += ' ';
    out += e;
  }
  if (out.empty() && !entries.empty()) out = entries.front().substr(0, width);
  return out;
}

std::vector<VgaCharacter> shown_characters(const Picture& picture) {
  std::vector<VgaCharacter> shown;
  for (const VgaCharacter& c : vga_characters()) {
    if (c.code <= ' ' || c.code > '~') continue;
    bool all_lit = true;
    for_each_glyph_pixel(c, [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < picture.width && y < picture.height && picture.at(x, y) == 0) all_lit = false;
    });
    if (all_lit) shown.push_back(c);
  }
  // The two pages often hold a character at the same place: the one shown
  // lights the other's pixels too when they are the same or fewer. Of the
  // characters at a place, the one of the most pixels is the one shown.
  auto pixels = [](const VgaCharacter& c) {
    int n = 0;
    for (std::uint8_t row : font_small_glyph(c.code)) n += __builtin_popcount(row);
    return n;
  };
  std::stable_sort(shown.begin(), shown.end(), [&](const VgaCharacter& a, const VgaCharacter& b) {
    if (a.y != b.y) return a.y < b.y;
    if (a.x != b.x) return a.x < b.x;
    return pixels(a) > pixels(b);
  });
  shown.erase(std::unique(shown.begin(), shown.end(),
                          [](const VgaCharacter& a, const VgaCharacter& b) { return a.x == b.x && a.y == b.y; }),
              shown.end());
  return shown;
}

// The picture without the pixels of the characters shown as text.
Picture without_characters(const Picture& picture, const std::vector<VgaCharacter>& characters) {
  Picture out = picture;
  for (const VgaCharacter& c : characters)
    for_each_glyph_pixel(c, [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < out.width && y < out.height)
        out.values[static_cast<std::size_t>(y) * out.width + x] = 0;
    });
  return out;
}

std::vector<CharacterRun> character_runs(const std::vector<VgaCharacter>& characters) {
  constexpr int WIDEST_GAP = 4 * CHARACTER_STEP;
  std::vector<CharacterRun> runs;
  for (std::size_t i = 0; i < characters.size();) {
    std::size_t end = i + 1;
    while (end < characters.size() && characters[end].y == characters[i].y) {
      const int gap = characters[end].x - characters[end - 1].x;
      if (gap <= 0 || gap > WIDEST_GAP || gap % CHARACTER_STEP != 0) break;
      ++end;
    }
    runs.push_back({i, end});
    i = end;
  }
  return runs;
}

namespace {

// The characters as terminal text over the picture's area, each near its
// place. A line of text (characters 8 pixels apart, with gaps of a few
// blanks) goes a character a cell from its first character's cell, so it
// reads whole at any size; text never touches other text on its row (it
// moves right), and a line never shares a terminal row with the line above.
void put_characters(const std::vector<VgaCharacter>& characters, const BrailleArea& area, int cols, int rows,
                    std::vector<char32_t>& cells) {
  const std::vector<CharacterRun> runs = character_runs(characters);
  auto nearest_row = [&](int y) { return std::clamp((y + 4) * area.rows / VGA_HEIGHT, 0, rows - 1); };
  // The rows of the lines, from the top down.
  std::vector<std::pair<int, int>> line_rows;  // y, row
  for (const CharacterRun& run : runs) {
    if (run.end - run.first < 2) continue;
    const int y = characters[run.first].y;
    if (!line_rows.empty() && line_rows.back().first == y) continue;
    int row = nearest_row(y);
    if (!line_rows.empty() && row <= line_rows.back().second) row = std::min(line_rows.back().second + 1, rows - 1);
    line_rows.emplace_back(y, row);
  }
  // The columns of text placed on each row, first to last.
  std::vector<std::vector<std::pair<int, int>>> placed(static_cast<std::size_t>(rows));
  for (const CharacterRun& run : runs) {
    const VgaCharacter& head = characters[run.first];
    int row = nearest_row(head.y);
    for (const auto& [y, r] : line_rows)
      if (y == head.y) row = r;
    const int width = (characters[run.end - 1].x - head.x) / CHARACTER_STEP + 1;
    int start = std::clamp((head.x + 4) * area.cols / VGA_WIDTH, 0, cols - 1);
    // Text it would touch keeps a blank between.
    for (bool moved = true; moved;) {
      moved = false;
      for (const auto& [first, last] : placed[row])
        if (start <= last + 1 && start + width - 1 >= first - 1) {
          start = last + 2;
          moved = true;
        }
    }
    if (start >= cols) continue;
    for (std::size_t k = run.first; k < run.end; ++k) {
      const int col = start + (characters[k].x - head.x) / CHARACTER_STEP;
      if (col >= cols) break;
      cells[static_cast<std::size_t>(row) * cols + col] = static_cast<char32_t>(characters[k].code);
    }
    placed[row].emplace_back(start, std::min(start + width - 1, cols - 1));
  }
}

}  // namespace

std::string braille_update(const Picture& picture, const TerminalSize& size, BrailleState& state, bool utf8,
                           int cell_width, int cell_height, std::string_view legend) {
  const int cols = std::max(size.cols, 1);
  const int rows = std::max(size.rows, 1);
  int lowest_text = -1;
  std::array<int, GRAPHICS_TEXT_ROWS> text_rows{};
  if (console_graphics_on()) text_rows = text_rows_on(rows, lowest_text);
  const BrailleLayout layout = braille_layout(size, cell_width, cell_height, !legend.empty(), lowest_text);
  const BrailleArea area = layout.area;
  const std::vector<VgaCharacter> characters = shown_characters(picture);
  const std::vector<char32_t> dots =
      braille_cells(characters.empty() ? picture : without_characters(picture, characters), area.cols, area.rows);
  std::vector<char32_t> cells(static_cast<std::size_t>(cols) * rows, U' ');
  for (int r = 0; r < area.rows; ++r)
    for (int c = 0; c < area.cols; ++c) {
      const char32_t d = dots[static_cast<std::size_t>(r) * area.cols + c];
      if (d != BRAILLE_BLANK) cells[static_cast<std::size_t>(r) * cols + c] = utf8 ? d : density_character(d);
    }
  put_characters(characters, area, cols, rows, cells);
  // The text layer: 30 rows of 80 columns spread over the terminal. Only the
  // gaps spread: a word (words one blank apart, as "Jupiter Radii" or
  // "-20.212") goes a character a cell, so a number never reads as two on a
  // terminal wider than 80. A word ends at its last character's scaled cell
  // when it is a number (the tables print them right-aligned), else starts
  // at its first character's, so a column of either keeps its edge.
  if (console_graphics_on()) {
    for (int row = 1; row <= GRAPHICS_TEXT_ROWS; ++row) {
      const int r = text_rows[row - 1];
      int placed_end = -1;  // the cell after the last word placed on the row
      for (int col = 1; col <= SCREEN_COLS;) {
        if (console_graphics_cell(row, col) == ' ') {
          ++col;
          continue;
        }
        int end = col + 1;  // one past the word
        while (end <= SCREEN_COLS && (console_graphics_cell(row, end) != ' ' ||
                                      (end < SCREEN_COLS && console_graphics_cell(row, end + 1) != ' ')))
          ++end;
        bool number = true;
        for (int k = col; k < end && number; ++k) {
          const unsigned char code = console_graphics_cell(row, k);
          number = code != 0 && std::strchr("0123456789.+-:", code) != nullptr;
        }
        const int anchor = number ? (end - 2) * cols / SCREEN_COLS - (end - 1 - col) : (col - 1) * cols / SCREEN_COLS;
        int c = std::max(anchor, placed_end + 1);
        for (int k = col; k < end && c < cols; ++k, ++c)
          cells[static_cast<std::size_t>(r) * cols + c] = text_character(console_graphics_cell(row, k), utf8);
        placed_end = c;
        col = end;
      }
    }
  }
  // The legend only on a row nothing else has taken.
  if (layout.legend_row >= 0) {
    const auto row = cells.begin() + static_cast<std::ptrdiff_t>(layout.legend_row) * cols;
    if (std::all_of(row, row + cols, [](char32_t c) { return c == U' '; })) {
      int c = 0;
      for (char ch : fitted_legend(legend, cols))
        row[c++] = text_character(static_cast<unsigned char>(ch), false);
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
