// The presenters: braille cells, sixel and kitty byte streams decoded back,
// the terminal's answer and the choice it leads to, the snapshots, and the
// graphics screen's way in and out of the terminal.
#include "term/print.h"
#include "term/video.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <png.h>
#include <sixel/sixel.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "support/fixtures.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/video_encode.h"
#include "vga/font.h"
#include "vga/vga.h"

namespace tarvo {
namespace {

using namespace video_detail;

// Follows a picture from the VGA frame buffer to the bytes a terminal receives. Pictures are built
// from a function of x and y or composed from VGA drawing calls, encoded as braille cells, sixel
// or kitty graphics, and decoded back to compare cells or pixels. The encoders keep a state object
// between calls, so the first update sends the whole picture and a later one with the same state
// sends what changed. The screen tests set the environment, attach the video code, draw, and show
// the page by setting the palette; the VGA, console and video state is shared, so they return to
// text mode or rely on the fixture to reset it.
Picture make_picture(int width, int height, const std::function<std::uint8_t(int, int)>& value) {
  Picture p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.values[static_cast<std::size_t>(y) * width + x] = value(x, y);
  return p;
}

// Palettes that show page 0 (plane 0) or page 1 (plane 1) in colour 7,
// with the fixed planes 2 and 3 shown too.
constexpr VgaPalette PAGE_0_SHOWN = {0, 7, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0};
// The index is the pixel's four plane bits, plane 0 being bit 0. The two palettes differ in
// entries 1 and 2 alone, so a pixel of value 2 is dark in the first and grey in the second, while
// one with plane 2 or 3 set looks the same in both.
constexpr VgaPalette PAGE_1_SHOWN = {0, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0};

// Row r of the braille cells last sent: ASCII as itself, anything else '#'.
std::string braille_row(const BrailleState& state, int r) {
  std::string text;
  for (int c = 0; c < state.cols; ++c) {
    const char32_t ch = state.cells[static_cast<std::size_t>(r) * state.cols + c];
    text.push_back(ch < 0x80 ? static_cast<char>(ch) : '#');
  }
  return text;
}

// A small picture with every kind of edge: a frame, a diagonal, two colours.
Picture sample_picture(int width, int height) {
  return make_picture(width, height, [&](int x, int y) -> std::uint8_t {
    if (x == 0 || y == 0 || x == width - 1 || y == height - 1) return 7;
    if (x == y) return 0x3f;
    return 0;
  });
}

// Sixel colours are percentages: 0xAA comes back as 0xAB.
bool near_colour(Rgb a, Rgb b) {
  // Going to a percentage and back can shift a channel slightly: 0xAA, 170, is 66.7 percent, sent
  // as 67, which is 170.85 and comes back as 171.
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

std::vector<Rgb> rgb_of(const Picture& p) {
  std::vector<Rgb> out;
  for (std::uint8_t v : p.values) out.push_back(vga_rgb(v));
  return out;
}

// libpng's simplified reader needs version set before the read begins, and format before
// PNG_IMAGE_SIZE, which works out the buffer from it. A failure gives an empty list and leaves
// width and height untouched, so callers that index the pixels check their number first.
std::vector<Rgb> png_pixels(const std::string& bytes, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> raw(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  std::vector<Rgb> out;
  for (std::size_t i = 0; i + 2 < raw.size(); i += 3) out.push_back({raw[i], raw[i + 1], raw[i + 2]});
  return out;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The pixels of one sixel image (the first DCS ... ST in bytes).
std::vector<Rgb> sixel_pixels(const std::string& bytes, int& width, int& height) {
  const auto start = bytes.find("\x1bP");
  const auto end = bytes.find("\x1b\\", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  // The copy runs through the two-byte terminator, and it is a mutable string because the decoder
  // takes a non-const pointer.
  std::string one = bytes.substr(start, end + 2 - start);
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int colours = 0;
  if (SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(one.data()), static_cast<int>(one.size()),
                                    &pixels, &width, &height, &palette, &colours, nullptr)))
    return {};
  std::vector<Rgb> out;
  for (int i = 0; i < width * height; ++i) {
    const unsigned char* c = palette + 3 * pixels[i];
    out.push_back({c[0], c[1], c[2]});
  }
  // No allocator was passed, so the decoder took both buffers with malloc and they are the
  // caller's to free.
  std::free(pixels);
  std::free(palette);
  return out;
}

// The escapes of a kitty byte stream: each one's keys, and the joined payload.
struct KittyStream {
  // Kept as one map per escape, in stream order, because the first carries the picture's settings
  // and the later ones continue its data.
  std::vector<std::map<std::string, std::string>> keys;
  std::string payload;
};

// An escape is ESC _ G, then key=value pairs with commas, then optionally a semicolon and a piece
// of payload, then ESC \. For a=T,m=1;QUJD the map gets a and m, and QUJD is appended to payload;
// the pieces are decoded once joined. Bytes between escapes, such as cursor moves, are passed
// over.
KittyStream parse_kitty(const std::string& bytes) {
  KittyStream stream;
  std::size_t at = 0;
  while ((at = bytes.find("\x1b_G", at)) != std::string::npos) {
    const auto end = bytes.find("\x1b\\", at);
    const std::string body = bytes.substr(at + 3, end - at - 3);
    const auto semi = body.find(';');
    std::map<std::string, std::string> keys;
    // Without a semicolon semi is npos, and substr then takes the whole body as control keys.
    std::string control = body.substr(0, semi);
    for (std::size_t p = 0; p < control.size();) {
      const auto comma = control.find(',', p);
      const std::string kv = control.substr(p, comma - p);
      keys[kv.substr(0, kv.find('='))] = kv.substr(kv.find('=') + 1);
      // Needed to stop after the last pair: npos + 1 is 0 and would start the loop over.
      if (comma == std::string::npos) break;
      p = comma + 1;
    }
    stream.keys.push_back(keys);
    if (semi != std::string::npos) stream.payload += body.substr(semi + 1);
    at = end + 2;
  }
  return stream;
}

// Gathers six bits per character and puts out a byte as soon as eight are there. Q and U are 16
// and 20, twelve bits 0x414: the top eight give 0x41, A, and four remain. Padding and line breaks
// are skipped, and leftover bits at the end are dropped.
std::string base64_decode(const std::string& text) {
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char ch : text) {
    int d;
    if (ch >= 'A' && ch <= 'Z') d = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') d = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') d = ch - '0' + 52;
    else if (ch == '+') d = 62;
    else if (ch == '/') d = 63;
    else continue;
    value = value << 6 | static_cast<unsigned>(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>(value >> bits & 0xff));
    }
  }
  return out;
}

TEST(Braille, KnownBitmapGivesItsCells) {
  // Four columns of eight rows onto 2 x 2 cells: one pixel per dot.
  const Picture p = make_picture(4, 8, [](int x, int y) -> std::uint8_t {
    if ((x == 0 && y == 0) || (x == 1 && y == 3)) return 7;  // cell (0, 0): dots 1 and 8
    if (x >= 2 && y >= 4) return 7;                          // cell (1, 1): all eight dots
    if (x == 2 && y == 1) return 7;                          // cell (1, 0): dot 2
    return 0;
  });
  // A braille character is 0x2800 plus one bit per dot, dot 1 being bit 0: dots 1 and 8 give 0x01
  // + 0x80, hence 0x2881. The cells are listed row by row.
  EXPECT_EQ(braille_cells(p, 2, 2), (std::vector<char32_t>{0x2881, 0x2802, 0x2800, 0x28ff}));
}

TEST(Braille, ThinLinesSurviveTheScalingToTheTerminal) {
  // One lit pixel in the whole picture. On 80 x 25 cells a dot covers 4 x 4.8 pixels, so sampling
  // one pixel per dot could miss it; the dot has to light for a single lit pixel.
  Picture p = make_picture(VGA_WIDTH, VGA_HEIGHT, [](int x, int y) -> std::uint8_t { return x == 319 && y == 5; });
  const auto cells = braille_cells(p, 80, 25);
  int lit = 0;
  for (char32_t c : cells) lit += c != 0x2800;
  EXPECT_EQ(lit, 1);
  EXPECT_NE(cells[39], 0x2800) << "column 319 of 640 lies in cell 40 of 80";
}

// Both variables steer the video code, so they are unset before the base fixture is set up and
// again afterwards; a value from the shell or an earlier test would pick another presenter or
// write snapshot files.
class VideoScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    unsetenv("TARVO_VIDEO");
    unsetenv("TARVO_SNAPSHOTS");
    ScreenTest::SetUp();
  }
  void TearDown() override {
    unsetenv("TARVO_VIDEO");
    unsetenv("TARVO_SNAPSHOTS");
    ScreenTest::TearDown();
  }
};

TEST_F(VideoScreenTest, BrailleSendsOnlyTheCellsThatChanged) {
  const TerminalSize size{80, 30, 0, 0};
  BrailleState state;
  Picture p = make_picture(VGA_WIDTH, VGA_HEIGHT, [](int, int) -> std::uint8_t { return 0; });
  EXPECT_EQ(braille_update(p, size, state), "\x1b[H\x1b[2J") << "a blank picture on a cleared terminal";
  p.values[static_cast<std::size_t>(20) * VGA_WIDTH + 100] = 7;  // dot (25, 5): cell (2, 13), dot 5
  // 80 x 30 cells give 160 x 120 dots of 4 x 4 pixels each. Dot 5 is bit 4, so the character is
  // 0x2800 + 0x10.
  EXPECT_EQ(braille_update(p, size, state), "\x1b[2;13H\u2810");
  EXPECT_EQ(braille_update(p, size, state), "");
  p.values[static_cast<std::size_t>(20) * VGA_WIDTH + 100] = 0;
  EXPECT_EQ(braille_update(p, size, state), "\x1b[2;13H ");
}

TEST_F(VideoScreenTest, WithoutUtf8TheCellsArePlainAsciiOfTheirDensity) {
  const TerminalSize size{80, 30, 0, 0};
  Picture p = make_picture(VGA_WIDTH, VGA_HEIGHT, [](int x, int) -> std::uint8_t { return x < 8 ? 7 : 0; });
  p.values[static_cast<std::size_t>(20) * VGA_WIDTH + 100] = 7;  // one dot of cell (2, 13)
  console_graphics_begin({});
  cursor_to(3, 1);
  console_write(std::string("Az") + BOX_VERTICAL + "\xe9");
  BrailleState state;
  const std::string out = braille_update(p, size, state, false);
  for (unsigned char ch : out) EXPECT_TRUE(ch == 0x1b || (ch >= 0x20 && ch < 0x7f)) << "byte " << int(ch);
  EXPECT_NE(out.find("\x1b[1;1H@"), std::string::npos) << "a full cell is the densest character";
  EXPECT_NE(out.find("\x1b[2;13H."), std::string::npos) << "one dot is the lightest";
  EXPECT_NE(out.find("Az|?"), std::string::npos) << "text, the box code and a byte above ASCII";
  console_graphics_end();
}

TEST(Braille, TheAreaKeepsThePictureRoundInTheCellsProportions) {
  struct Case {
    TerminalSize size;
    int cell_w, cell_h;
    int cols, rows;
    const char* why;
  };
  // A zero cell size means unknown and is taken as 1:2. With 25 rows the height is worth 50 column
  // widths, and 4/3 of that is 66.7, so 67 columns. Cells of 6 x 13 give 325 pixels of height, 433
  // of width and 72 columns. On 80 x 60 the width is the limit: it is worth 40 row heights, and
  // 3/4 of that is 30 rows.
  const Case cases[] = {
      {{80, 25, 0, 0}, 0, 0, 67, 25, "cells taken as 1:2: square dots, 4:3 of them"},
      {{80, 30, 0, 0}, 0, 0, 80, 30, "the whole terminal has the picture's shape"},
      {{200, 60, 0, 0}, 0, 0, 160, 60, "a wide terminal"},
      {{80, 60, 0, 0}, 0, 0, 80, 30, "a tall terminal"},
      {{80, 25, 0, 0}, 6, 13, 72, 25, "xterm's 6 x 13 cells"},
      {{1, 1, 0, 0}, 0, 0, 1, 1, "never less than a cell"},
  };
  for (const Case& c : cases) {
    const BrailleArea a = braille_area(c.size, c.cell_w, c.cell_h);
    EXPECT_EQ(a.cols, c.cols) << c.why;
    EXPECT_EQ(a.rows, c.rows) << c.why;
  }
}

TEST_F(VideoScreenTest, CharactersThePictureShowsAreTextAndWordsStayWhole) {
  vga_set_mode(VGA_MODE_GRAPHICS);
  vga_enable_setreset();
  vga_map_mask(0x1);
  int x = 3;
  // x is raised before each call, so the first character stands at 11. A terminal column is about
  // 9.6 pixels wide here and a character 8, so mapping each character by its own position would
  // put two in one cell.
  for (char ch : std::string_view("EST  1:00:00")) vga_char(x += 8, 18, ch, 3);
  x = 3;
  for (char ch : std::string_view("LST 19:42:50")) vga_char(x += 8, 30, ch, 3);  // the same terminal row
  vga_char(320, 240, 'S', 3);
  vga_map_mask(0x2);
  vga_char(400, 240, 'M', 3);  // on the page not shown
  vga_char(320, 240, 'S', 3);  // the same letter there too: it lights nothing new
  x = 3;
  // The hidden page holds a 2 where the shown one holds a 1, so a lookup that ignored the palette
  // could pick the wrong digit.
  for (char ch : std::string_view("EST  1:00:00")) vga_char(x += 8, 18, ch == '1' ? '2' : ch, 3);
  vga_reset_gc();
  vga_set_palette(PAGE_0_SHOWN);
  const Picture p = compose_picture();
  BrailleState state;
  braille_update(p, {80, 25, 0, 0}, state);
  EXPECT_EQ(braille_row(state, 1).substr(0, 14), " EST  1:00:00 ");
  EXPECT_EQ(braille_row(state, 2).substr(0, 14), " LST 19:42:50 ") << "the line below goes to the next row";
  EXPECT_EQ(braille_row(state, 12).substr(32, 3), " S ") << "a letter alone at its nearest cell";
  EXPECT_EQ(braille_row(state, 12).find('M'), std::string::npos) << "only what the palette shows";
  EXPECT_EQ(braille_row(state, 12).find('#'), std::string::npos) << "no dots of the letters";
  vga_set_mode(VGA_MODE_TEXT);
}

TEST_F(VideoScreenTest, ShrunkenPicturesDrawTheirCharactersAtTheirOwnSize) {
  vga_set_mode(VGA_MODE_GRAPHICS);
  vga_enable_setreset();
  vga_map_mask(0x1);
  auto text = [](int x, int y, std::string_view t) {
    for (char ch : t) {
      vga_char(x, y, ch, 3);
      x += 8;
    }
  };
  text(3, 18, "EST  19:00:00");
  // The clock's 13 characters end at pixel 107 and leave a gap before 116. At 0.65 of the size the
  // date would begin at 75, inside a clock that still takes 104 pixels, so it has to move right.
  text(116, 18, "12/21/2020");
  text(3, 30, "LST   1:04:03");
  vga_reset_gc();
  vga_set_palette(PAGE_0_SHOWN);
  const Picture p = compose_picture();
  const Picture small = fit_picture(p, 416, 312);  // xterm's 6 x 13 cells at 80 x 25
  ASSERT_EQ(small.width, 416);
  ASSERT_EQ(small.height, 312);
  // Each character's 8 x 8 pixels as in the frame buffer: the clock at its
  // scaled place, the date moved right of it, the LST line below it.
  auto reads = [&](int left, int top, std::string_view t) {
    for (std::size_t k = 0; k < t.size(); ++k) {
      const auto glyph = font_small_glyph(static_cast<unsigned char>(t[k]));
      for (int gy = 0; gy < 8; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
          const bool lit = small.at(left + 8 * static_cast<int>(k) + gx, top + gy) != 0;
          // Bit 0x80 is the leftmost pixel. Dark pixels are compared as well, so leftovers of the
          // scaled picture inside a glyph's box fail the test.
          if (lit != static_cast<bool>(glyph[gy] & (0x80 >> gx))) return false;
        }
    }
    return true;
  };
  EXPECT_TRUE(reads(1, 11, "EST  19:00:00"));
  EXPECT_TRUE(reads(1 + 13 * 8 + 8, 11, "12/21/2020"));
  EXPECT_TRUE(reads(1, 19, "LST   1:04:03"));
  EXPECT_EQ(fit_picture(p, 640, 480), p) << "at its own size nothing changes";
  vga_set_mode(VGA_MODE_TEXT);
}

TEST_F(VideoScreenTest, BrailleShowsConsoleTextAtItsTextRowAndColumn) {
  console_graphics_begin({});
  cursor_to(19, 6);
  console_write("Saturn Aux");
  cursor_to(29, 9);
  console_write("Iapetus");
  BrailleState state;
  const Picture blank = make_picture(VGA_WIDTH, VGA_HEIGHT, [](int, int) -> std::uint8_t { return 0; });
  // 80 x 30 is the text grid itself, so positions carry over unchanged. The blank between the
  // words is already on the cleared terminal, so it is skipped and Aux gets a cursor move of its
  // own.
  const std::string on30 = braille_update(blank, {80, 30, 0, 0}, state);
  EXPECT_NE(on30.find("\x1b[19;6HSaturn\x1b[19;13HAux"), std::string::npos) << on30;
  EXPECT_NE(on30.find("\x1b[29;9HIapetus"), std::string::npos);
  BrailleState on_wide;
  const std::string wide = braille_update(blank, {160, 60, 0, 0}, on_wide);
  EXPECT_NE(wide.find("\x1b[37;11HS"), std::string::npos) << "scaled: each text cell every second column and row";
}

TEST_F(VideoScreenTest, BrailleKeepsConsoleWordsWholeOnAWiderTerminal) {
  // The Jupiter table's lines: on 100 columns each text column is 1.25
  // cells, and a character a cell would split "5.695" into "5.6 95".
  console_graphics_begin({});
  print_at(20, 5, "Central Meridian Longitude (degs):   213.927 (Sys I)  168.300 (Sys II)");
  print_at(26, 5, "I    Io                5.702          0.013         -1.541");
  print_at(29, 5, "IV   Callisto        -20.212          0.142        -16.901");
  const Picture blank = make_picture(VGA_WIDTH, VGA_HEIGHT, [](int, int) -> std::uint8_t { return 0; });
  struct Case {
    int cols, rows;
  };
  for (const Case size : {Case{100, 40}, Case{80, 25}, Case{123, 37}, Case{160, 60}}) {
    BrailleState at_size;
    braille_update(blank, {size.cols, size.rows, 0, 0}, at_size);
    std::string all;
    for (int r = 0; r < size.rows; ++r) all += braille_row(at_size, r) + "\n";
    for (const char* word : {"Central Meridian Longitude (degs):", "213.927 (Sys I)", "168.300 (Sys II)", "5.702",
                             "0.013", "-1.541", "Callisto", "-20.212", "-16.901"})
      EXPECT_NE(all.find(word), std::string::npos) << word << " at " << size.cols << " x " << size.rows << ":\n" << all;
    // The words keep their order and a blank between them.
    EXPECT_NE(all.find("IV"), std::string::npos);
    EXPECT_EQ(all.find("IVCallisto"), std::string::npos);
    // Numbers right-aligned in a column keep their right edge, names their left.
    auto column_of = [&](const char* word, bool end) {
      // Gives the column, from 0, of the word's first letter, or of the cell after its last one
      // when end is set. Right-aligned numbers share the second even when their lengths differ, as
      // 5.702 and -20.212 do.
      for (int r = 0; r < size.rows; ++r) {
        const auto at = braille_row(at_size, r).find(word);
        if (at != std::string::npos) return static_cast<int>(at + (end ? std::strlen(word) : 0));
      }
      return -1;
    };
    EXPECT_EQ(column_of("5.702", true), column_of("-20.212", true)) << size.cols;
    EXPECT_EQ(column_of("Io", false), column_of("Callisto", false)) << size.cols;
  }
}

TEST_F(VideoScreenTest, BrailleKeepsEveryTextRowOnARowOfItsOwnOnAShortTerminal) {
  // The Saturn table's rows 19 to 29 and a message on row 1, on a terminal
  // of 25 rows: rows 19 and 20 would both scale to row 16, 25 and 26 to 21.
  console_graphics_begin({});
  print_at(1, 1, "message");
  const char* names[] = {"Aux", "Radii", "X", "Mimas", "Enceladus", "Tethys", "Dione", "Rhea", "Titan", "Hyperion", "Iapetus"};
  for (int k = 0; k < 11; ++k) print_at(19 + k, 9, names[k]);
  BrailleState state;
  const Picture blank = make_picture(VGA_WIDTH, VGA_HEIGHT, [](int, int) -> std::uint8_t { return 0; });
  const std::string out = braille_update(blank, {80, 25, 0, 0}, state);
  EXPECT_NE(out.find("\x1b[1;1Hmessage"), std::string::npos) << out;
  int last_row = 0;
  for (const char* name : names) {
    // H ends a cursor move, so this finds the name at the start of a run placed by its own move.
    const auto at = out.find(std::string("H") + name);
    ASSERT_NE(at, std::string::npos) << name << " is shown whole";
    const auto csi = out.rfind("\x1b[", at);
    // stoi stops at the semicolon: from 25;9H it reads 25, the row.
    const int row = std::stoi(out.substr(csi + 2));
    EXPECT_GT(row, last_row) << name << ": a row below the one before";
    EXPECT_LE(row, 25) << name;
    last_row = row;
  }
  EXPECT_EQ(last_row, 25) << "Iapetus stays on the last row";
}

TEST(Braille, TheLegendTakesARowOfItsOwnWhereThereIsOne) {
  struct Case {
    TerminalSize size;
    bool legend;
    int lowest_text;
    int cols, rows, legend_row;
    const char* why;
  };
  // Rows here count from 0 and -1 means none. Giving up a row of 25 leaves 24, and 24 * 2 * 4/3 is
  // 64 columns. On 80 x 40 the picture takes 30 rows, but text reaches row 38, so the legend goes
  // to 39.
  const Case cases[] = {
      {{80, 25, 0, 0}, false, -1, 67, 25, -1, "no legend: the picture as ever"},
      {{80, 25, 0, 0}, true, -1, 64, 24, 24, "the picture gives up the last row"},
      {{80, 25, 0, 0}, true, 24, 67, 25, -1, "the text layer holds the last row: no room"},
      {{80, 25, 0, 0}, true, 20, 64, 24, 24, "text above the last row"},
      {{80, 60, 0, 0}, true, -1, 80, 30, 30, "the first row below a picture that leaves rows"},
      {{80, 40, 0, 0}, true, 38, 80, 30, 39, "below the text layer's lowest row"},
      {{80, 60, 0, 0}, true, 59, 80, 30, -1, "text down to the last row"},
      {{80, 1, 0, 0}, true, -1, 3, 1, -1, "a single row is the picture's"},
  };
  for (const Case& c : cases) {
    const BrailleLayout l = braille_layout(c.size, 0, 0, c.legend, c.lowest_text);
    EXPECT_EQ(l.area.cols, c.cols) << c.why;
    EXPECT_EQ(l.area.rows, c.rows) << c.why;
    EXPECT_EQ(l.legend_row, c.legend_row) << c.why;
  }
}

TEST(Braille, ALegendTooWideClosesUpThenLeavesOffItsLastEntries) {
  struct Case {
    const char* legend;
    int cols;
    const char* shown;
  };
  // Closing up turns the double blanks between entries into single ones, 13 to 12 characters here.
  // It stays in force once entries are dropped: at 17 columns the two that remain are 12 wide,
  // though 13 would fit. A lone entry is cut in its letters.
  const Case cases[] = {
      {"S Sun  M Moon", 80, "S Sun  M Moon"},
      {"S Sun  M Moon", 13, "S Sun  M Moon"},
      {"S Sun  M Moon", 12, "S Sun M Moon"},
      {"S Sun  M Moon", 11, "S Sun"},
      {"S Sun  M Moon  e Mercury", 17, "S Sun M Moon"},
      {"e Mercury", 4, "e Me"},
      {"S Sun", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fitted_legend(c.legend, c.cols), c.shown) << c.legend << " in " << c.cols;
}

TEST_F(VideoScreenTest, TheLegendStandsBelowThePictureAndNeverOverIt) {
  const Picture lit = make_picture(VGA_WIDTH, VGA_HEIGHT, [](int, int) -> std::uint8_t { return 7; });
  const std::string legend = "S Sun  M Moon  e Mercury";
  BrailleState with;
  braille_update(lit, {80, 25, 0, 0}, with, true, 0, 0, legend);
  EXPECT_EQ(braille_row(with, 24), legend + std::string(80 - legend.size(), ' '))
      << "the last row, from its first column";
  for (int r = 0; r < 24; ++r)
    EXPECT_EQ(braille_row(with, r), std::string(64, '#') + std::string(16, ' ')) << "row " << r;

  BrailleState narrow;
  // 20 columns are worth 10 row heights, so the picture gets 7.5, rounded to 8 rows, and row 8 is
  // the first free one. Closed up, all three entries need 22 cells, so the last is left off.
  braille_update(lit, {20, 25, 0, 0}, narrow, false, 0, 0, legend);
  EXPECT_EQ(braille_row(narrow, 8), "S Sun M Moon        ") << "below a picture of 8 rows: whole entries, in ASCII";

  // The text layer on the last row leaves no room: no legend, the picture whole.
  console_graphics_begin({});
  print_at(GRAPHICS_TEXT_ROWS, 9, "Iapetus");
  BrailleState full;
  braille_update(lit, {80, 25, 0, 0}, full, true, 0, 0, legend);
  EXPECT_EQ(braille_row(full, 24).substr(0, 8), "########") << "the picture's last row";
  EXPECT_EQ(braille_row(full, 24).find("Sun"), std::string::npos);
  EXPECT_NE(braille_row(full, 24).find("Iapetus"), std::string::npos);
  console_graphics_end();

  // Without a legend the picture keeps the last row.
  BrailleState without;
  braille_update(lit, {80, 25, 0, 0}, without);
  EXPECT_EQ(braille_row(without, 24), std::string(67, '#') + std::string(13, ' '));
}

TEST(Sixel, PictureDecodesBackToItsColours) {
  const Picture p = sample_picture(20, 15);
  int width = 0, height = 0;
  const std::string bytes = sixel_encode_picture(p);
  EXPECT_TRUE(bytes.starts_with("\x1bP0;1;0q")) << "bits of 0 leave the terminal's pixels alone";
  const auto decoded = sixel_pixels(bytes, width, height);
  EXPECT_EQ(width, 20);
  // Sixel data comes in bands of six rows, so a decoder may report 18 for 15. The width is
  // unchanged, so the pixel indexes still agree.
  EXPECT_GE(height, 15);
  ASSERT_GE(decoded.size(), p.values.size());
  const auto want = rgb_of(p);
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(near_colour(decoded[i], want[i])) << "pixel " << i % 20 << "," << i / 20;
}

TEST(Sixel, LaterPicturesSendOnlyTheChangedRowBands) {
  const Placement placement{8, 6, 64, 48, 8};  // bands of 8 pixel rows
  SixelState state;
  Picture p = sample_picture(64, 48);
  const std::string first = sixel_update(p, placement, state);
  EXPECT_TRUE(first.starts_with("\x1b[H\x1b[2J\x1b[1;1H\x1bP"));
  EXPECT_EQ(sixel_update(p, placement, state), "");

  p.values[static_cast<std::size_t>(20) * 64 + 30] = 0x3f;  // band 2 (rows 16 to 23)
  const std::string update = sixel_update(p, placement, state);
  ASSERT_TRUE(update.starts_with("\x1b[3;1H\x1bP")) << update.substr(0, 12);
  int width = 0, height = 0;
  const auto band = sixel_pixels(update, width, height);
  EXPECT_EQ(width, 64);
  ASSERT_GE(height, 8);
  EXPECT_TRUE(near_colour(band[4 * 64 + 30], vga_rgb(0x3f)));
  EXPECT_TRUE(near_colour(band[4 * 64 + 31], vga_rgb(0)));
  // The frame at the left edge is in the band too: a band is sent at full width, not just the
  // pixel that changed.
  EXPECT_TRUE(near_colour(band[0], vga_rgb(7)));
}

TEST(Kitty, StreamDecodesBackToThePicture) {
  const Picture p = sample_picture(VGA_WIDTH, VGA_HEIGHT);
  KittyState state;
  const Placement placement{64, 24, 640, 480, 20};
  const std::string bytes = kitty_update(p, placement, state);
  ASSERT_TRUE(bytes.starts_with("\x1b[H"));
  const KittyStream stream = parse_kitty(bytes);
  ASSERT_FALSE(stream.keys.empty());
  EXPECT_EQ(stream.keys.front().at("a"), "T");
  EXPECT_EQ(stream.keys.front().at("f"), "100");
  EXPECT_EQ(stream.keys.front().count("c"), 0u) << "shown at its own size, not stretched over cells";
  EXPECT_EQ(stream.keys.front().count("r"), 0u);
  // m is 1 while more pieces follow and 0 on the last; a terminal would go on waiting for data
  // otherwise.
  for (std::size_t i = 0; i < stream.keys.size(); ++i)
    EXPECT_EQ(stream.keys[i].at("m"), i + 1 < stream.keys.size() ? "1" : "0");
  int width = 0, height = 0;
  const auto decoded = png_pixels(base64_decode(stream.payload), width, height);
  EXPECT_EQ(width, VGA_WIDTH);
  EXPECT_EQ(height, VGA_HEIGHT);
  EXPECT_EQ(decoded, rgb_of(p));

  EXPECT_EQ(kitty_update(p, placement, state), "") << "nothing changed";
  EXPECT_EQ(kitty_delete(), "\x1b_Ga=d,d=I,i=1,q=2\x1b\\");

  // The picture is the same, so it is the new placement alone that brings a full resend, scaled by
  // one and a half before encoding.
  const Placement larger{96, 36, 960, 720, 20};
  const auto enlarged = png_pixels(base64_decode(parse_kitty(kitty_update(p, larger, state)).payload), width, height);
  EXPECT_EQ(width, 960) << "sent at the size it shows";
  EXPECT_EQ(height, 720);
  EXPECT_EQ(enlarged.size(), static_cast<std::size_t>(960 * 720));
}

TEST(Png, BothSpeedsGiveThePictureItself) {
  const Picture p = sample_picture(VGA_WIDTH, VGA_HEIGHT);
  int width = 0, height = 0;
  const auto small = png_pixels(png_encode(p), width, height);
  ASSERT_EQ(small.size(), static_cast<std::size_t>(VGA_WIDTH * VGA_HEIGHT));
  // The speed may change the compressed bytes, so the two are compared as pixels; bytes are
  // compared below between two runs at one speed.
  EXPECT_EQ(png_pixels(png_encode(p, PngSpeed::FAST), width, height), small);
  EXPECT_EQ(small, rgb_of(p));
  EXPECT_EQ(png_encode(p), png_encode(p)) << "the same picture, the same bytes";
}

TEST(TerminalAnswer, RepliesAreReadAndKeysKept) {
  std::string typeahead;
  // In order: the key j, the kitty reply OK, the Up key, the cell size as height 20 and width 10,
  // the device attributes with 4 for sixel, and the key q. Replies are taken out and the keys, an
  // escape sequence among them, stay in typed order.
  const TerminalAnswer a = parse_terminal_answer(
      "j\x1b_Gi=31;OK\x1b\\\x1b[A\x1b[6;20;10t\x1b[?62;4;22cq", typeahead);
  EXPECT_TRUE(a.answered);
  EXPECT_TRUE(a.kitty);
  EXPECT_TRUE(a.sixel);
  EXPECT_EQ(a.cell_width, 10);
  EXPECT_EQ(a.cell_height, 20);
  EXPECT_EQ(typeahead, "j\x1b[Aq");

  typeahead.clear();
  const TerminalAnswer vt = parse_terminal_answer("\x1b[?1;2c", typeahead);
  EXPECT_TRUE(vt.answered);
  EXPECT_FALSE(vt.kitty || vt.sixel);
  // A refusal is still a reply: it leaves kitty false but must not end up among the typed keys.
  const TerminalAnswer refused = parse_terminal_answer("\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?64;22c", typeahead);
  EXPECT_FALSE(refused.kitty);
  EXPECT_TRUE(typeahead.empty());
}

TEST(TerminalAnswer, ChoiceFollowsTheSettingThenTheAnswer) {
  TerminalAnswer none, sixel, kitty, both;
  sixel.sixel = true;
  kitty.kitty = true;
  both.sixel = both.kitty = true;
  struct Case {
    const char* setting;
    TerminalAnswer answer;
    VideoKind kind;
  };
  // A known name wins over the answer, even for something the terminal did not report. Unset,
  // empty or unknown settings go by the answer, kitty before sixel, with braille when neither is
  // there.
  const Case cases[] = {
      {nullptr, none, VideoKind::BRAILLE},   {nullptr, sixel, VideoKind::SIXEL},
      {nullptr, kitty, VideoKind::KITTY},    {nullptr, both, VideoKind::KITTY},
      {"braille", both, VideoKind::BRAILLE}, {"sixel", none, VideoKind::SIXEL},
      {"kitty", sixel, VideoKind::KITTY},    {"vga", sixel, VideoKind::SIXEL},
      {"", none, VideoKind::BRAILLE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(choose_video(c.setting, c.answer), c.kind) << (c.setting ? c.setting : "(unset)");
}

TEST(TerminalAnswer, InsideAMultiplexerNothingIsAskedThatCouldShowAsATitle) {
  struct Case {
    const char* term;
    const char* tmux;
    const char* sty;
    bool inside;
  };
  // A non-empty second or third value is enough. In the terminal name, screen counts alone or
  // before a dot, so screensaver does not.
  const Case cases[] = {
      {"xterm-256color", nullptr, nullptr, false}, {"tmux-256color", nullptr, nullptr, true},
      {"screen", nullptr, nullptr, true},          {"screen.xterm-256color", nullptr, nullptr, true},
      {"xterm", "/tmp/tmux-0/default,1,0", nullptr, true}, {"xterm", nullptr, "1234.pts-0.host", true},
      {"xterm", "", "", false},                    {nullptr, nullptr, nullptr, false},
      {"screensaver", nullptr, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(inside_multiplexer(c.term, c.tmux, c.sty), c.inside) << (c.term ? c.term : "(no TERM)");
  EXPECT_EQ(MULTIPLEXER_QUERY.find("\x1b_"), std::string_view::npos) << "no APC";
  EXPECT_EQ(MULTIPLEXER_QUERY.find("\x1bP"), std::string_view::npos) << "no DCS";
  EXPECT_TRUE(MULTIPLEXER_QUERY.ends_with("\x1b[c")) << "DA1 last, as always";
}

TEST(TerminalAnswer, SilentTerminalEndsTheQueryAtTheTimeout) {
  // Two pipes play the terminal: the test reads the query from one and writes the replies into the
  // other.
  int to_terminal[2], from_terminal[2];
  ASSERT_EQ(pipe(to_terminal), 0);
  ASSERT_EQ(pipe(from_terminal), 0);
  std::string typeahead;
  const auto start = std::chrono::steady_clock::now();
  const TerminalAnswer a = query_terminal(from_terminal[0], to_terminal[1], TERMINAL_QUERY, 100, typeahead);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(a.answered);
  EXPECT_EQ(choose_video(nullptr, a), VideoKind::BRAILLE);
  EXPECT_LT(took, std::chrono::seconds(30)) << "no hang";
  char sent[128] = {};
  const ssize_t n = read(to_terminal[0], sent, sizeof sent);
  // A failed read gives -1, which as a size would be huge; the clamp makes it an empty text.
  EXPECT_EQ(std::string_view(sent, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), TERMINAL_QUERY);

  // A terminal that answers at once, a key typed before.
  const std::string reply = "x\x1b[?62;4c";
  ASSERT_EQ(write(from_terminal[1], reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
  // The reply has to end the wait; otherwise this call would last the full minute.
  const TerminalAnswer b = query_terminal(from_terminal[0], to_terminal[1], TERMINAL_QUERY, 60000, typeahead);
  EXPECT_TRUE(b.sixel);
  EXPECT_EQ(typeahead, "x");
  for (int fd : {to_terminal[0], to_terminal[1], from_terminal[0], from_terminal[1]}) close(fd);
}

TEST(Placement, LargestFourByThreeAreaAboveTheLastRow) {
  TerminalAnswer told;
  told.cell_width = 10;
  told.cell_height = 20;
  const Placement a = place_picture({80, 25, 0, 0}, told);  // 800 x 480 pixels above the last row
  EXPECT_EQ(a.width_px, 640);
  EXPECT_EQ(a.height_px, 480);
  EXPECT_EQ(a.cols, 64);
  EXPECT_EQ(a.rows, 24);
  // 900 / 100 and 820 / 41 give the cell. Between 1 and 1.5 times the frame buffer the picture
  // stays at 1.
  const Placement b = place_picture({100, 41, 900, 820}, {});  // cells 9 x 20 from the window size
  EXPECT_EQ(b.width_px, 640) << "900 x 675 would fit: enlarged by whole halves only";
  EXPECT_EQ(b.height_px, 480);
  EXPECT_EQ(b.cell_height_px, 20);
  EXPECT_EQ(b.rows, 24);
  const Placement e = place_picture({160, 61, 1440, 1220}, {});  // 1440 x 1080 fits
  EXPECT_EQ(e.width_px, 1280) << "twice";
  EXPECT_EQ(e.height_px, 960);
  const Placement f = place_picture({120, 49, 1080, 980}, {});  // 1080 x 810 fits
  EXPECT_EQ(f.width_px, 960) << "one and a half times";
  EXPECT_EQ(f.height_px, 720);
  TerminalAnswer garbled;
  garbled.cell_width = 99999;
  garbled.cell_height = 99999;
  const Placement c = place_picture({80, 25, 0, 0}, garbled);  // taken as VGA cells of 8 x 16
  EXPECT_EQ(c.width_px, 512);
  EXPECT_EQ(c.height_px, 384);
  // Cells of 10 x 20 leave room for 4000 x 3000, over six times, so the cap decides.
  const Placement d = place_picture({400, 200, 4000, 4000}, {});
  EXPECT_EQ(d.width_px, 1920) << "at most three times the frame buffer";
}

TEST(Placement, SixelBandsOfTheLastPictureRowStayAboveTheLastTerminalRow) {
  // Sixel data comes in bands of six pixel rows; a picture whose last band
  // reached into the last row would move the cursor below it and scroll.
  for (int rows : {25, 30, 40, 43, 50, 61})
    for (int cell_h : {13, 16, 17, 19, 20, 23}) {
      TerminalAnswer told;
      told.cell_width = 9;
      told.cell_height = cell_h;
      // 240 columns of 9 are 2160 pixels, and the tallest case, 60 rows of 23, needs 1840, so the
      // width is not the limit.
      const Placement p = place_picture({240, rows, 0, 0}, told);  // height-bound
      const int banded = (p.height_px + 5) / 6 * 6;
      EXPECT_LE(banded, (rows - 1) * cell_h) << rows << " rows of " << cell_h;
      if (p.height_px < VGA_HEIGHT) {
        // 29 rows of 13 are 377 pixels: 372 is the largest multiple of six in them, and a height
        // of 373 would already need 378. At most 5 pixels are lost to this.
        EXPECT_GE(p.height_px, (rows - 1) * cell_h - 5) << rows << " rows of " << cell_h;
      } else {  // enlarged by whole halves: the next half more would not fit
        // Half the frame buffer's height, 240, is itself a multiple of six, so an enlarged picture
        // has no partial band.
        EXPECT_EQ(p.height_px % (VGA_HEIGHT / 2), 0) << rows << " rows of " << cell_h;
        EXPECT_TRUE(p.height_px == 3 * VGA_HEIGHT || p.height_px + VGA_HEIGHT / 2 > (rows - 1) * cell_h)
            << rows << " rows of " << cell_h;
      }
      EXPECT_EQ(p.width_px, p.height_px * VGA_WIDTH / VGA_HEIGHT);
    }
}

// Draws a page the way the views do and shows it.
void draw_and_show() {
  vga_set_mode(VGA_MODE_GRAPHICS);
  vga_enable_setreset();
  // Drawn before the mask is narrowed to plane 0, so the outline has all four planes and shows
  // with either palette; the S goes to page 0 alone.
  vga_ellipse(320, 255, 225, 225, 15);
  vga_map_mask(0x1);
  vga_char(316, 251, 'S', 3);
  vga_reset_gc();
  // Setting the palette is what shows the page, so the drawing has to be complete by now.
  vga_set_palette(PAGE_0_SHOWN);
}

TEST_F(VideoScreenTest, GraphicsScreenKeepsTheTextScreenAndRestoresIt) {
  setenv("TARVO_VIDEO", "kitty", 1);
  // Cells are 8 x 16 pixels and the 30 rows above the last are 480 pixels, so picture and frame
  // buffer pixels agree below.
  memory_set_terminal_size({80, 31, 640, 496});  // room for the picture at its own size
  video_attach();
  print_at(5, 10, "main screen text");
  draw_and_show();
  EXPECT_EQ(video_kind(), VideoKind::KITTY);
  EXPECT_TRUE(console_graphics_on());
  print_at(27, 28, "  1.234");  // a row the text screen does not have
  EXPECT_EQ(console_graphics_text_at(27, 28, 7), "  1.234");
  EXPECT_EQ(memory_text_at(5, 10, 16), "main screen text");
  // Row 27 clamped to the text screen would land on 25, so that row has to stay blank.
  EXPECT_EQ(memory_text_at(25, 28, 7), "       ");
  const KittyStream stream = parse_kitty(memory_raw_output());
  ASSERT_FALSE(stream.keys.empty()) << "the palette showed the page";

  memory_clear_raw_output();
  read_char();  // the console brings the picture up to date before a key
  const KittyStream update = parse_kitty(memory_raw_output());
  int width = 0, height = 0;
  const auto pixels = png_pixels(base64_decode(update.payload), width, height);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(VGA_WIDTH * VGA_HEIGHT));
  bool text_drawn = false;  // the text cell (27, 30): x 232..239, y 416..431
  for (int y = 416; y < 432; ++y)
    for (int x = 232; x < 240; ++x) text_drawn |= pixels[static_cast<std::size_t>(y) * VGA_WIDTH + x] == vga_rgb(7);
  EXPECT_TRUE(text_drawn);

  memory_clear_raw_output();
  vga_set_mode(VGA_MODE_TEXT);
  EXPECT_FALSE(console_graphics_on());
  EXPECT_EQ(memory_raw_output(), kitty_delete() + "\x1b[H\x1b[2J");
  EXPECT_EQ(memory_text_at(5, 10, 16), "main screen text");
  cursor_to(30, 1);
  EXPECT_EQ(memory_cursor_row(), 25) << "back to the 25 rows of the text screen";
}

TEST_F(VideoScreenTest, SnapshotsAreTheShownPictures) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tarvo-snap-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  setenv("TARVO_SNAPSHOTS", dir.c_str(), 1);
  setenv("TARVO_VIDEO", "braille", 1);
  video_attach();
  draw_and_show();
  EXPECT_EQ(video_snapshot_count(), 1);
  vga_set_palette(PAGE_1_SHOWN);  // page 1 is empty: the letter goes, the outline stays
  vga_set_palette(PAGE_1_SHOWN);  // the same picture again: no new file
  EXPECT_EQ(video_snapshot_count(), 2);

  int width = 0, height = 0;
  const auto first = png_pixels(file_bytes(video_snapshot_path(1)), width, height);
  const auto second = png_pixels(file_bytes(video_snapshot_path(2)), width, height);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(VGA_WIDTH * VGA_HEIGHT));
  ASSERT_EQ(second.size(), first.size());
  const Rgb grey = vga_rgb(7), black = vga_rgb(0);
  auto at = [](const std::vector<Rgb>& px, int x, int y) { return px[static_cast<std::size_t>(y) * VGA_WIDTH + x]; };
  EXPECT_EQ(at(first, 95, 255), grey) << "the horizon's leftmost pixel";
  EXPECT_EQ(at(second, 95, 255), grey);
  bool letter = false;
  for (int y = 251; y < 259; ++y)
    for (int x = 316; x < 324; ++x) {
      letter |= at(first, x, y) == grey;
      EXPECT_EQ(at(second, x, y), black);
    }
  EXPECT_TRUE(letter);
  EXPECT_EQ(video_snapshot_path(2), (dir / "tarvo-0002.png").string());
  std::filesystem::remove_all(dir);
}

struct SnapshotFailureCase {
  const char* name;  // TARVO_SNAPSHOTS: under the scratch folder, or as it stands when absolute
  long file_limit;   // bytes a file may grow to (0: no limit), as on a full disk
  const char* told;
  const char* why;
};

// told is matched as a part, since the scratch path inside the message changes from run to run.
// plain.txt/shots fails because its parent is a file, and /dev/full because it exists but is no
// folder.
const SnapshotFailureCase kSnapshotFailures[] = {
    {"", 0, "No snapshots: TARVO_SNAPSHOTS is empty", "an empty value"},
    {"/dev/full", 0, "No snapshots: /dev/full is no folder", "a device"},
    {"plain.txt", 0, "plain.txt is no folder", "a regular file"},
    {"plain.txt/shots", 0, "can not make folder", "a folder that cannot be made"},
    {"shots", 200, "No snapshots: can not write", "the disk fills during the first file"},
};

TEST_F(VideoScreenTest, SnapshotsThatCannotBeWrittenAreToldOnceAndLeaveNoFile) {
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("tarvo-snapfail-" + std::to_string(getpid()));
  for (const SnapshotFailureCase& c : kSnapshotFailures) {
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    std::ofstream(scratch / "plain.txt") << "not a folder\n";
    std::filesystem::create_directories(scratch / "shots");
    // The empty name must stay empty: joined to scratch it would name the scratch folder itself,
    // which can be written.
    const std::string value = c.name[0] == '/' || c.name[0] == '\0' ? c.name : (scratch / c.name).string();
    setenv("TARVO_SNAPSHOTS", value.c_str(), 1);
    setenv("TARVO_VIDEO", "sixel", 1);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default; ignored, it
    // lets the write fail with an error.
    const auto saved_xfsz = signal(SIGXFSZ, SIG_IGN);
    if (c.file_limit > 0) {
      rlimit small = saved;
      // Lowering the soft limit alone lets it be raised again afterwards without privilege.
      small.rlim_cur = static_cast<rlim_t>(c.file_limit);
      setrlimit(RLIMIT_FSIZE, &small);
    }
    video_attach();
    draw_and_show();
      // By now the failure has been told, so this picture must not bring a second message.
      vga_set_palette(PAGE_1_SHOWN);  // a second picture
    // The limit holds for the whole process, the test's own output to a file included, so it is
    // lifted before anything is reported.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, saved_xfsz);
    EXPECT_EQ(video_snapshot_count(), 0) << c.why;
    EXPECT_NE(video_snapshot_failure().find(c.told), std::string::npos) << c.why << ": " << video_snapshot_failure();
    const std::string raw = memory_raw_output();
    const std::string told = video_snapshot_failure().substr(0, 30);  // the row cuts a long name
    const auto first = raw.find(told);
    EXPECT_NE(first, std::string::npos) << c.why << ": told on the terminal";
    EXPECT_EQ(raw.find(told, first + 1), std::string::npos) << c.why << ": told once";
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(scratch / "shots")) files += e.exists();
    EXPECT_EQ(files, 0u) << c.why << ": no partial or temporary file";
    vga_set_mode(VGA_MODE_TEXT);
    // A failure is told once, so the reset is needed before the next case can report its own.
    video_reset_for_tests();
    memory_clear_raw_output();
  }
  std::filesystem::remove_all(scratch);
}

TEST_F(VideoScreenTest, TextConsoleWithoutTerminalChoosesBraille) {
  video_attach();
  draw_and_show();
  EXPECT_EQ(video_kind(), VideoKind::BRAILLE);
  EXPECT_NE(memory_raw_output().find("\xe2\xa0"), std::string::npos) << "braille cells sent";
  vga_set_mode(VGA_MODE_TEXT);
  EXPECT_TRUE(memory_raw_output().ends_with("\x1b[H\x1b[2J"));
}

}  // namespace
}  // namespace tarvo
