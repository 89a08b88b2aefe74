// The emulated VGA: the drawing operations checked on the bit planes.
#include "vga/vga.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "vga/font.h"

namespace tarvo {
namespace {

// The drawing calls take no screen argument and work on one shared VGA, so it is reset both before
// and after each test. Set/reset is switched on after the mode is set, which lets the colour given
// to a drawing call reach the planes.
class VgaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vga_reset_for_tests();
    vga_set_mode(VGA_MODE_GRAPHICS);
    vga_enable_setreset();
  }
  void TearDown() override { vga_reset_for_tests(); }
};

using Pixels = std::set<std::pair<int, int>>;

// Every pixel whose colour is not 0.
Pixels lit_pixels() {
  Pixels lit;
  for (int y = 0; y < VGA_HEIGHT; ++y)
    for (int x = 0; x < VGA_WIDTH; ++x)
      if (vga_pixel(x, y) != 0) lit.insert({x, y});
  return lit;
}

// A plane holds one bit per pixel, eight pixels to a byte with the leftmost in the high bit. A row
// is 80 bytes, so x_byte 39 covers pixels 312 to 319.
int byte_at(int plane, int x_byte, int y) { return vga_plane_byte(plane, y * VGA_BYTES_PER_ROW + x_byte); }

TEST_F(VgaTest, FullScreenBoxFillsOnlyThePlanesOfTheMapMask) {
  vga_fill_box(0, 0, 639, 479, 15);
  EXPECT_EQ(lit_pixels().size(), static_cast<std::size_t>(VGA_WIDTH * VGA_HEIGHT));
  vga_map_mask(0x5);  // planes 0 and 2
  // Drawing colour 0 clears just the planes the mask lets through: 15 without bits 0 and 2 leaves
  // 0xa.
  vga_fill_box(0, 0, 639, 479, 0);
  for (int y : {0, 240, 479})
    for (int x : {0, 333, 639}) EXPECT_EQ(vga_pixel(x, y), 0xa) << x << "," << y;
}

TEST_F(VgaTest, TwoPixelSpanSetsExactlyTwoBitsOfOneByte) {
  vga_fill_box(5, 100, 6, 100, 3);
  // Pixels 5 and 6 are the bits 0x04 and 0x02 of byte 0, together 0x06. Colour 3 sets them in
  // planes 0 and 1 and leaves plane 2 clear.
  EXPECT_EQ(byte_at(0, 0, 100), 0x06);
  EXPECT_EQ(byte_at(1, 0, 100), 0x06);
  EXPECT_EQ(byte_at(2, 0, 100), 0x00);
  EXPECT_EQ(lit_pixels(), (Pixels{{5, 100}, {6, 100}}));
}

struct BoxCase {
  int x1, y1, x2, y2;
  int left, top, right, bottom;  // the pixels that must be lit (inclusive); right < left: none
  const char* why;
};
// A left of 1 with a right of 0 stands for an empty result. In the first case x runs from 3 to 20,
// which is the end of byte 0, all of byte 1 and the first five pixels of byte 2.
constexpr BoxCase kBoxes[] = {
    {3, 10, 20, 12, 3, 10, 20, 12, "three byte columns, partial at both ends"},
    {20, 12, 3, 10, 3, 10, 20, 12, "corners right to left and bottom to top"},
    {8, 0, 15, 0, 8, 0, 15, 0, "one whole byte of one row"},
    {-5, -5, 3, 3, 0, 0, 3, 3, "clipped at the top-left corner"},
    {630, 470, 700, 900, 630, 470, 639, 479, "clipped at the bottom-right corner"},
    {-10, 5, -1, 9, 1, 0, 0, 0, "wholly left of the screen"},
    {640, 5, 700, 9, 1, 0, 0, 0, "wholly right of the screen"},
    {10, 480, 20, 480, 1, 0, 0, 0, "a span on the row below the screen"},
    {10, -1, 20, -1, 1, 0, 0, 0, "a span on the row above the screen"},
};

TEST_F(VgaTest, BoxesAreOrderedAndClipped) {
  for (const BoxCase& c : kBoxes) {
    vga_fill_box(0, 0, 639, 479, 0);
    vga_fill_box(c.x1, c.y1, c.x2, c.y2, 9);
    Pixels want;
    for (int y = c.top; c.right >= c.left && y <= c.bottom; ++y)
      for (int x = c.left; x <= c.right; ++x) want.insert({x, y});
    // Comparing whole sets catches stray pixels as well as missing ones, which matters for
    // clipping: a box that wrapped round would light pixels elsewhere.
    EXPECT_EQ(lit_pixels(), want) << c.why;
    if (!want.empty()) {
      // The set tells lit from unlit and nothing more, so the colour is checked on one corner.
      EXPECT_EQ(vga_pixel(c.left, c.top), 9) << c.why;
    }
  }
}

TEST_F(VgaTest, BoxesAreClippedToTheRowsOfTheMode) {
  vga_set_mode(VGA_MODE_TEXT);
  EXPECT_EQ(vga_screen_rows(), VGA_ROWS_OTHER);
  vga_enable_setreset();
  // The box straddles the last row of the 350-row mode: 349 must be filled and 350 left alone,
  // although the box itself goes on to 400.
  vga_fill_box(0, 340, 7, 400, 1);
  EXPECT_EQ(byte_at(0, 0, 349), 0xff);
  EXPECT_EQ(byte_at(0, 0, 350), 0x00);
  vga_set_mode(VGA_MODE_GRAPHICS);
  EXPECT_EQ(vga_screen_rows(), VGA_ROWS_GRAPHICS);
}

TEST_F(VgaTest, CharacterIsTransparentAndTakesItsGlyph) {
  vga_fill_box(0, 0, 15, 7, 1);  // a background in plane 0
  // Pixels under the glyph change from 1 to 2 rather than mixing to 3, so plane 0 loses exactly
  // the bits plane 1 gains. Where the glyph has no bit, the background remains.
  vga_char(0, 0, 'A', 2);
  const auto glyph = font_small_glyph('A');
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(byte_at(1, 0, r), glyph[r]) << r;  // the glyph in colour 2
    EXPECT_EQ(byte_at(0, 0, r), 0xff & ~glyph[r]) << r;  // colour 2 has no plane-0 bit
    EXPECT_EQ(byte_at(0, 1, r), 0xff) << r;  // the background beside it stays
  }
}

TEST_F(VgaTest, CharacterAtTheLeftAndRightEdgesShowsHalfItsGlyph) {
  const auto glyph = font_small_glyph('W');
  // Starting at -4 cuts off the glyph's left four columns, and the right four move to the high
  // half of byte 0. A glyph row of 0xc3 would show as 0x30.
  vga_char(-4, 50, 'W', 1);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(byte_at(0, 0, 50 + r), (glyph[r] << 4) & 0xff) << r;
  vga_fill_box(0, 0, 639, 479, 0);
  // 636 is four pixels into byte 79, the last of the row, so the glyph's left half lands in the
  // low four bits. The right half would fall into the next byte in memory, which is byte 0 of the
  // row below; hence the check on row 51 + r.
  vga_char(636, 50, 'W', 1);
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(byte_at(0, 79, 50 + r), glyph[r] >> 4) << r;
    EXPECT_EQ(byte_at(0, 0, 51 + r), 0) << "no spill into the next row";
  }
  vga_fill_box(0, 0, 639, 479, 0);
  for (int x : {-9, -100, 640, 700}) vga_char(x, 50, 'W', 1);
  EXPECT_TRUE(lit_pixels().empty());
}

TEST_F(VgaTest, CharacterRowsBelowTheScreenAreDropped) {
  // Of rows 476 to 483 the first four are on the screen. The x of 316 is four pixels into byte 39,
  // so every glyph row is split between bytes 39 and 40.
  vga_char(316, 476, 'M', 3);
  const auto glyph = font_small_glyph('M');
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(byte_at(0, 39, 476 + r), glyph[r] >> 4) << r;
    EXPECT_EQ(byte_at(0, 40, 476 + r), (glyph[r] << 4) & 0xff) << r;
  }
  // Dropped rows must not turn up at the top of the screen or elsewhere.
  for (const auto& [x, y] : lit_pixels()) EXPECT_GE(y, 476);
  EXPECT_FALSE(lit_pixels().empty());
}

TEST_F(VgaTest, CircleOfRadiusElevenIsClosedWithItsExtremesOnTheAxes) {
  const int xc = 319, yc = 123;
  vga_ellipse(xc, yc, 11, 11, 15);
  const Pixels lit = lit_pixels();
  // Each extreme starts beyond the opposite side, so the first lit pixel replaces all four. With
  // nothing lit they keep these values and the expectations below fail.
  int left = VGA_WIDTH, right = -1, top = VGA_HEIGHT, bottom = -1;
  for (const auto& [x, y] : lit) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  EXPECT_EQ(left, xc - 11);
  EXPECT_EQ(right, xc + 11);
  EXPECT_EQ(top, yc - 11);
  EXPECT_EQ(bottom, yc + 11);
  EXPECT_TRUE(lit.count({xc - 11, yc}) && lit.count({xc + 11, yc}));
  EXPECT_TRUE(lit.count({xc, yc - 11}) && lit.count({xc, yc + 11}));
  // Mirrors each pixel through the centre: x = 308 must have its partner at 2 * 319 - 308 = 330.
  for (const auto& [x, y] : lit) EXPECT_TRUE(lit.count({2 * xc - x, 2 * yc - y})) << "symmetric";

  // Closed: a 4-connected fill from the centre stays inside the circle.
  std::vector<std::pair<int, int>> todo{{xc, yc}};
  Pixels inside;
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    // Lit pixels are the walls. A pixel can be queued by several neighbours, and passing over
    // those already visited is what lets the loop end.
    if (lit.count({x, y}) || inside.count({x, y})) continue;
    // A gap in the outline would let the fill out. The assertion then ends the test at the first
    // pixel beyond the radius, where the fill would otherwise spread without a bound.
    ASSERT_LE(std::abs(x - xc), 11);
    ASSERT_LE(std::abs(y - yc), 11);
    inside.insert({x, y});
    todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
}

// Small ellipses traced through both regions of the midpoint steps by hand
// (the 3 x 2 one: region 1 plots rows 1 and 2, region 2 walks x from 2 to 0
// along row 2): for each row offset from the centre, the x offsets lit; and
// the filled ellipse's half-width on each row from the top. Region 2 runs at
// least once, so when region 1 has already reached x = 0 its one step plots
// x = -1, mirrored to both sides of the end rows (2 x 5, 1 x 1), where the
// filled ellipse, which spans only where y advances, stays at x = 0.
struct EllipseRows {
  int a, b;
  std::vector<std::pair<int, std::vector<int>>> rows;
  // Holds an odd number of rows so that the middle entry is the centre row: 2b + 1 of them, or 3
  // for the 4 x 0 ellipse, which still reaches one row above and below its centre.
  std::vector<int> fill_half_widths;
};
const EllipseRows kSmallEllipses[] = {
    {3, 2,
     {{-2, {-2, -1, 0, 1, 2}}, {-1, {-3, 3}}, {0, {-3, 3}}, {1, {-3, 3}}, {2, {-2, -1, 0, 1, 2}}},
     {2, 3, 3, 3, 2}},
    {6, 3,
     {{-3, {-3, -2, -1, 0, 1, 2, 3}},
      {-2, {-5, -4, 4, 5}},
      {-1, {-6, 6}},
      {0, {-6, 6}},
      {1, {-6, 6}},
      {2, {-5, -4, 4, 5}},
      {3, {-3, -2, -1, 0, 1, 2, 3}}},
     {3, 5, 6, 6, 6, 5, 3}},
    {2, 5,
     {{-5, {-1, 0, 1}},
      {-4, {-1, 1}},
      {-3, {-2, 2}},
      {-2, {-2, 2}},
      {-1, {-2, 2}},
      {0, {-2, 2}},
      {1, {-2, 2}},
      {2, {-2, 2}},
      {3, {-2, 2}},
      {4, {-1, 1}},
      {5, {-1, 0, 1}}},
     {0, 1, 2, 2, 2, 2, 2, 2, 2, 1, 0}},
    {4, 0, {{-1, {-3, -2, -1, 0, 1, 2, 3}}, {0, {-4, 4}}, {1, {-3, -2, -1, 0, 1, 2, 3}}}, {3, 4, 3}},
    {1, 1, {{-1, {-1, 0, 1}}, {0, {-1, 1}}, {1, {-1, 0, 1}}}, {0, 1, 0}},
};

TEST_F(VgaTest, SmallEllipsesLightExactlyThePixelsOfTheMidpointSteps) {
  const int xc = 100, yc = 100;
  for (const EllipseRows& e : kSmallEllipses) {
    vga_fill_box(0, 0, 639, 479, 0);
    vga_ellipse(xc, yc, e.a, e.b, 5);
    Pixels want;
    for (const auto& [dy, xs] : e.rows)
      for (int dx : xs) want.insert({xc + dx, yc + dy});
    EXPECT_EQ(lit_pixels(), want) << e.a << " x " << e.b;

    vga_fill_box(0, 0, 639, 479, 0);
    vga_fill_ellipse(xc, yc, e.a, e.b, 5, 3);
    Pixels filled;
    // Five half-widths give a top of -2. The size is cast before the minus sign because negating
    // an unsigned value would wrap to a huge number.
    const int top = -static_cast<int>(e.fill_half_widths.size() / 2);
    for (std::size_t i = 0; i < e.fill_half_widths.size(); ++i)
      for (int dx = -e.fill_half_widths[i]; dx <= e.fill_half_widths[i]; ++dx)
        filled.insert({xc + dx, yc + top + static_cast<int>(i)});
    EXPECT_EQ(lit_pixels(), filled) << "filled " << e.a << " x " << e.b;
  }
}

TEST_F(VgaTest, FlatEllipseTakesAVerticalSquaredSemiAxisOfOne) {
  // The ellipse stays within one row of its centre, while its ends still lie the full 40 pixels
  // out, at 260 and 340.
  vga_ellipse(300, 200, 40, 0, 3);
  const Pixels lit = lit_pixels();
  ASSERT_FALSE(lit.empty());
  for (const auto& [x, y] : lit) {
    EXPECT_LE(std::abs(y - 200), 1);
    EXPECT_LE(std::abs(x - 300), 40);
  }
  EXPECT_TRUE(lit.count({260, 200}) && lit.count({340, 200}));
}

TEST_F(VgaTest, EllipsePointsOffTheScreenSidesAreSkipped) {
  // The left end would be at 5 - 30 = -25. Written by plain address arithmetic, that is pixel 615
  // of the row above, so a lit pixel at 40 or beyond means a wrap.
  vga_ellipse(5, 200, 30, 20, 1);
  for (const auto& [x, y] : lit_pixels()) EXPECT_LT(x, 40) << "no wrap into the row before";
  // Nothing is expected after this call; it has to return with points off both sides at once.
  vga_ellipse(320, 200, 600, 100, 1);  // reaches beyond both sides
}

TEST_F(VgaTest, EllipsesBeyondTheArgumentsRangeAreHeldToIt) {
  // The decision terms of semi-axes this large would overflow 64 bits.
  vga_ellipse(320, 240, 1 << 20, 1 << 20, 1);
  vga_fill_ellipse(320, 240, 1 << 20, 3, 1, 3);
  vga_ellipse(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX, 1);
  // The centre is held to -32767 and the semi-axis to 32767, so the right end falls exactly on x =
  // 0, the one column that can show.
  vga_fill_ellipse(INT32_MIN, 100, INT32_MAX, 1, 1, 3);
  const Pixels lit = lit_pixels();
  EXPECT_TRUE(lit.count({0, 240}) && lit.count({639, 240})) << "the filled span across the screen";
  EXPECT_TRUE(lit.count({0, 100})) << "the right end of the ellipse centred at x = -32767";
  // The filled ellipses reach the screen on rows 240 ± 3 and 100 ± 1. The two outlines have such
  // large semi-axes that they must put nothing on it.
  for (const auto& [x, y] : lit) EXPECT_TRUE((y >= 237 && y <= 243) || (y >= 99 && y <= 101)) << x << "," << y;
}

TEST_F(VgaTest, LargeRingEdgeStaysAnEllipse) {
  // About the outer ring edge at the largest Saturn scale.
  const int a = 236, b = 110;
  vga_ellipse(319, 163, a, b, 3);
  const Pixels lit = lit_pixels();
  EXPECT_TRUE(lit.count({319 - a, 163}) && lit.count({319 + a, 163}));
  EXPECT_TRUE(lit.count({319, 163 - b}) && lit.count({319, 163 + b}));
  for (const auto& [x, y] : lit) {
    // u and v are the offsets as fractions of the semi-axes, so a point on the true ellipse gives
    // 1. One pixel too far at the top gives (111 / 110)² = 1.018, well inside the tolerance of
    // 0.05.
    const double u = (x - 319.0) / a, v = (y - 163.0) / b;
    EXPECT_NEAR(u * u + v * v, 1.0, 0.05) << x << "," << y;
  }
}

TEST_F(VgaTest, FilledEllipseHalves) {
  const int xc = 200, yc = 150, a = 30, b = 20;
  vga_ellipse(xc, yc, a, b, 4);  // the outline in plane 2
  for (int halves : {1, 2, 3}) {
    // Opens plane 0 alone, so clearing and filling in each round leave the outline in plane 2 as
    // it was drawn.
    vga_map_mask(0x1);
    vga_fill_box(0, 0, 639, 479, 0);
    // In halves, bit 1 stands for the part above the centre and bit 2 for the part below; 3 fills
    // both. The centre row belongs to either half, so it must be filled in all three rounds.
    vga_fill_ellipse(xc, yc, a, b, 1, halves);
    bool above = false, below = false;
    for (int y = 0; y < VGA_HEIGHT; ++y)
      for (int x = 0; x < VGA_WIDTH; ++x) {
        if (!vga_plane_pixel(0, x, y)) {
          // Every outline pixel of a filled half lies inside the fill.
          if (vga_plane_pixel(2, x, y) && ((y > yc && (halves & 2)) || (y < yc && (halves & 1)) || y == yc))
            ADD_FAILURE() << "outline pixel " << x << "," << y << " not filled, halves " << halves;
          continue;
        }
        above |= y < yc;
        below |= y > yc;
        EXPECT_TRUE(vga_plane_pixel(0, 2 * xc - x, y)) << "each span is symmetric";
      }
    EXPECT_TRUE(vga_plane_pixel(0, xc - a, yc) && vga_plane_pixel(0, xc + a, yc)) << halves;
    EXPECT_EQ(above, (halves & 1) != 0) << halves;
    EXPECT_EQ(below, (halves & 2) != 0) << halves;
    // When both halves are filled this looks at the lower tip; the upper one is tested in the
    // round with halves 1.
    EXPECT_TRUE(vga_plane_pixel(0, xc, yc + ((halves & 2) ? b : -b))) << halves;
  }
}

TEST_F(VgaTest, WritesGoThroughTheLatches) {
  // A pixel write keeps the other pixels of its byte from the latches.
  vga_fill_box(0, 0, 7, 0, 5);
  vga_map_mask(0x2);
  vga_enable_set_reset(0xf);
  // Only plane 1 is open, so the 5 in planes 0 and 2 survives and pixel 3 becomes 5 | 2 = 7.
  vga_fill_box(3, 0, 3, 0, 2);
  EXPECT_EQ(vga_pixel(3, 0), 7);
  EXPECT_EQ(vga_pixel(2, 0), 5);

  // With the bit mask 0, a write stores the latches: a copy of another byte.
  vga_map_mask(VGA_ALL_PLANES);
  // The read is made for its side effect: it loads the latches of all four planes from byte 0.
  // Another read before the write would replace them.
  vga_read(0);
  vga_bit_mask(0x00);
  vga_write(10, 0x00);
  for (int p = 0; p < VGA_PLANES; ++p) EXPECT_EQ(vga_plane_byte(p, 10), vga_plane_byte(p, 0)) << p;

  // Without set/reset the written value itself goes into the planes.
  vga_reset_gc();
  vga_map_mask(0x8);
  // This also needs the bit mask of 0 to have been lifted by the reset, or the write would store
  // the latches again instead of 0x5a.
  vga_write(20, 0x5a);
  EXPECT_EQ(vga_plane_byte(3, 20), 0x5a);
  EXPECT_EQ(vga_plane_byte(0, 20), 0x00);
}

// The hooks below are lambdas without captures, so what they record has to live outside the test.
int palette_loads = 0;
int last_mode = -1;

TEST_F(VgaTest, PaletteAndModeReachTheHooksAndTheShownColours) {
  palette_loads = 0;
  last_mode = -1;
  set_vga_hooks([](int mode) { last_mode = mode; }, [] { ++palette_loads; });
  vga_map_mask(0x2);
  vga_fill_box(0, 0, 0, 0, 15);  // colour 2: page 1
  // The pixel has colour 2, and entry 2 is 7 here but 0 in page0. Loading the other palette
  // therefore hides the pixel without touching the planes.
  const VgaPalette page1 = {0, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0};
  const VgaPalette page0 = {0, 7, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0};
  vga_set_palette(page1);
  EXPECT_EQ(palette_loads, 1);
  EXPECT_EQ(vga_shown(0, 0), 7);
  vga_set_palette(page0);
  EXPECT_EQ(vga_shown(0, 0), 0);
  EXPECT_EQ(vga_rgb(7), (Rgb{0xaa, 0xaa, 0xaa}));
  EXPECT_EQ(vga_rgb(0x3f), (Rgb{0xff, 0xff, 0xff}));
  // The low three bits give blue, green and red at 0xaa, the next three add 0x55 to the same
  // colours. 0x14 is the strong red bit with the weak green one.
  EXPECT_EQ(vga_rgb(0x14), (Rgb{0xaa, 0x55, 0x00}));

  vga_set_mode(VGA_MODE_TEXT);
  EXPECT_EQ(last_mode, VGA_MODE_TEXT);
  EXPECT_FALSE(vga_graphics_on());
  EXPECT_EQ(vga_pixel(0, 0), 0) << "a mode set clears the planes";
  EXPECT_EQ(vga_palette()[6], 0x14) << "and loads the default palette";
}

TEST_F(VgaTest, CharactersAreKeptUntilCoveredInTheirPlanes) {
  vga_map_mask(0x1);
  vga_char(100, 50, 'S', 3);
  vga_map_mask(0x2);
  vga_char(100, 50, 'M', 3);  // the other page: both stand
  vga_map_mask(0x8);
  vga_char(8, 8, 'N', 15);
  ASSERT_EQ(vga_characters().size(), 3u);
  EXPECT_EQ(vga_characters()[0].code, 'S');
  EXPECT_EQ(vga_characters()[0].planes, 0x1);

  vga_map_mask(0x1);
  vga_fill_box(0, 0, 639, 479, 0);  // page 0 erased: S goes, M and N stay
  ASSERT_EQ(vga_characters().size(), 2u);
  EXPECT_EQ(vga_characters()[0].code, 'M');
  vga_map_mask(0x2);
  vga_fill_box(100, 50, 106, 57, 0);  // not the whole glyph: M stays
  EXPECT_EQ(vga_characters().size(), 2u);
  vga_char(100, 50, 'J', 3);  // a character in its place takes it
  ASSERT_EQ(vga_characters().size(), 2u);
  EXPECT_EQ(vga_characters()[1].code, 'J');
  vga_reset_gc();

  vga_set_mode(VGA_MODE_GRAPHICS);
  EXPECT_TRUE(vga_characters().empty()) << "a mode set clears them";
}

TEST_F(VgaTest, AtMostSoManyCharactersAreKept) {
  vga_map_mask(0x1);
  for (std::size_t i = 0; i < VGA_CHARACTERS_KEPT + 10; ++i)
    vga_char(static_cast<int>(i % 600), static_cast<int>(i / 600) % 470, 'x', 3);
  EXPECT_EQ(vga_characters().size(), VGA_CHARACTERS_KEPT);
  vga_reset_gc();
}

}  // namespace
}  // namespace tarvo
