// The emulated VGA: four bit planes behind the registers of the sequencer
// (map mask), the graphics controller (set/reset, enable set/reset, bit
// mask) and the attribute controller (palette), and the drawing operations
// written against those registers as they would be on the hardware.
#include "vga/vga.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "vga/font.h"

namespace tarvo {
namespace {

// The palette mode 12h starts with: the EGA colours of the 16 standard
// text attributes, overscan black.
constexpr VgaPalette DEFAULT_PALETTE = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                        0x39, 0x3a, 0x3b, 0x3c, 0x3d, 0x3e, 0x3f, 0x00};

constexpr std::array<std::uint8_t, 8> PIXEL_MASK = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
// Pixels from x to the end of its byte, and from the byte's start through x.
constexpr std::array<std::uint8_t, 8> LEFT_MASK = {0xff, 0x7f, 0x3f, 0x1f, 0x0f, 0x07, 0x03, 0x01};
constexpr std::array<std::uint8_t, 8> RIGHT_MASK = {0x80, 0xc0, 0xe0, 0xf0, 0xf8, 0xfc, 0xfe, 0xff};

struct VgaState {
  std::array<std::array<std::uint8_t, VGA_PLANE_BYTES>, VGA_PLANES> planes{};
  std::array<std::uint8_t, VGA_PLANES> latches{};
  int map_mask = VGA_ALL_PLANES;
  int set_reset = 0;
  int enable_set_reset = 0;
  int bit_mask = 0xff;
  VgaPalette palette = DEFAULT_PALETTE;
  int mode = VGA_MODE_TEXT;
  int screen_rows = VGA_ROWS_OTHER;
  std::uint64_t generation = 0;
  std::vector<VgaCharacter> characters;
  VgaModeHook on_mode = nullptr;
  VgaPaletteHook on_palette = nullptr;
};

VgaState vga;

// The registers as a mode set leaves them.
void default_registers() {
  vga.latches.fill(0);
  vga.map_mask = VGA_ALL_PLANES;
  vga.set_reset = 0;
  vga.enable_set_reset = 0;
  vga.bit_mask = 0xff;
  vga.palette = DEFAULT_PALETTE;
}

// The ellipses' centres and semi-axes are held to the 16-bit range of the
// operations' arguments, so no sum of a centre and a semi-axis overflows.
constexpr int ARGUMENT_LIMIT = 32767;
int held(int v) { return std::clamp(v, -ARGUMENT_LIMIT, ARGUMENT_LIMIT); }

bool valid_offset(int offset) { return offset >= 0 && offset < VGA_PLANE_BYTES; }

// One read-modify-write of a byte under mask: the latches carry the pixels
// outside the mask.
void write_masked(int offset, std::uint8_t mask) {
  vga_bit_mask(mask);
  vga_read(offset);
  vga_write(offset, 0xff);
}

void set_pixel(int x, int y) {
  if (x < 0 || x >= VGA_WIDTH || y < 0 || y >= vga.screen_rows) return;
  write_masked(y * VGA_BYTES_PER_ROW + x / 8, PIXEL_MASK[x & 7]);
}

void set_four(int xc, int yc, int x, int y) {
  set_pixel(xc - x, yc - y);
  set_pixel(xc + x, yc - y);
  set_pixel(xc - x, yc + y);
  set_pixel(xc + x, yc + y);
}

// The midpoint ellipse in its two regions. plot_step is told the point after
// each step as (x, y, y_advanced): region 1 advances y on every step, region 2
// (which decrements x on every step) on some.
// The decision terms are 64-bit: the largest ring edge of the views already
// needs 32 bits, and the semi-axes of the 16-bit range (see held) need 63.
template <class Step>
void ellipse_steps(int a, int b, Step plot_step) {
  std::int64_t a2 = std::int64_t{a} * a;
  std::int64_t b2 = std::int64_t{b} * b;
  if (a2 == 0) a2 = 1;
  if (b2 == 0) b2 = 1;
  std::int64_t x = a;
  std::int64_t y = 0;

  // Region 1: steps in y while the slope is shallower than 45 degrees.
  std::int64_t d = 2 * a2 * (1 - b2) + 2 * b2 * x * (x - 1) + b2;
  std::int64_t dx = 4 * b2 * (1 - x);
  std::int64_t dy = 6 * a2;
  std::int64_t sx = x * b2;
  std::int64_t sy = 0;
  do {
    if (d >= 0) {
      d += dx;
      x -= 1;
      sx -= b2;
      dx += 4 * b2;
    }
    d += dy;
    y += 1;
    sy += a2;
    dy += 4 * a2;
    plot_step(static_cast<int>(x), static_cast<int>(y), true);
  } while (sx > sy);

  // Region 2: steps in x down to the vertical axis.
  d = 2 * b2 * (x - 1) * (x - 1) + 2 * a2 * y * (y + 1) + a2 * (1 - 2 * b2);
  dx = 2 * b2 * (3 - 2 * x);
  dy = 4 * a2 * (y + 1);
  do {
    bool y_advanced = false;
    if (d <= 0) {
      d += dy;
      dy += 4 * a2;
      y += 1;
      y_advanced = true;
    }
    d += dx;
    dx += 4 * b2;
    x -= 1;
    plot_step(static_cast<int>(x), static_cast<int>(y), y_advanced);
  } while (x > 0);
}

}  // namespace

// --- Registers and video memory ---------------------------------------------

void vga_set_reset(int colour) { vga.set_reset = colour & VGA_ALL_PLANES; }
void vga_enable_set_reset(int planes) { vga.enable_set_reset = planes & VGA_ALL_PLANES; }
void vga_bit_mask(int mask) { vga.bit_mask = mask & 0xff; }
void vga_map_mask(int planes) { vga.map_mask = planes & VGA_ALL_PLANES; }

std::uint8_t vga_read(int offset) {
  if (!valid_offset(offset)) return 0;
  for (int p = 0; p < VGA_PLANES; ++p) vga.latches[p] = vga.planes[p][offset];
  return vga.planes[0][offset];
}

void vga_write(int offset, std::uint8_t value) {
  if (!valid_offset(offset)) return;
  const auto mask = static_cast<std::uint8_t>(vga.bit_mask);
  for (int p = 0; p < VGA_PLANES; ++p) {
    if (!(vga.map_mask >> p & 1)) continue;
    std::uint8_t source = value;
    if (vga.enable_set_reset >> p & 1) source = (vga.set_reset >> p & 1) ? 0xff : 0x00;
    vga.planes[p][offset] = static_cast<std::uint8_t>((source & mask) | (vga.latches[p] & ~mask));
  }
  ++vga.generation;
}

// --- Drawing operations -----------------------------------------------------

// The characters that a write of the map mask's planes over the box from
// (x1, y1) to (x2, y2) covers whole lose those planes.
void cover_characters(int x1, int y1, int x2, int y2) {
  auto& list = vga.characters;
  for (VgaCharacter& c : list)
    if (c.x >= x1 && c.x + 7 <= x2 && c.y >= y1 && c.y + FONT_SMALL_ROWS - 1 <= y2) c.planes &= ~vga.map_mask;
  std::erase_if(list, [](const VgaCharacter& c) { return c.planes == 0; });
}

void vga_set_mode(int mode) {
  vga.mode = mode;
  vga.screen_rows = mode == VGA_MODE_GRAPHICS ? VGA_ROWS_GRAPHICS : VGA_ROWS_OTHER;
  vga.characters.clear();
  for (auto& plane : vga.planes) plane.fill(0);
  default_registers();
  ++vga.generation;
  if (vga.on_mode) vga.on_mode(mode);
}

void vga_enable_setreset() {
  vga_map_mask(VGA_ALL_PLANES);
  vga_enable_set_reset(VGA_ALL_PLANES);
}

void vga_reset_gc() {
  vga_enable_set_reset(0);
  vga_bit_mask(0xff);
}

void vga_set_palette(std::span<const std::uint8_t, VGA_PALETTE_BYTES> table) {
  // The hardware waits for the vertical retrace here; the emulated display
  // changes only when the hook shows the picture, so no half-drawn page shows.
  std::copy(table.begin(), table.end(), vga.palette.begin());
  ++vga.generation;
  if (vga.on_palette) vga.on_palette();
}

void vga_fill_box(int x1, int y1, int x2, int y2, int colour) {
  vga_set_reset(colour);
  if (x1 > x2) std::swap(x1, x2);
  if (x2 < 0 || x1 >= VGA_WIDTH) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, VGA_WIDTH - 1);
  if (y1 != y2) {
    if (y1 > y2) std::swap(y1, y2);
    if (y2 < 0 || y1 >= vga.screen_rows) return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, vga.screen_rows - 1);
  } else if (y1 < 0 || y1 >= vga.screen_rows) {
    return;
  }

  if (!vga.characters.empty()) cover_characters(x1, y1, x2, y2);
  const int c1 = x1 / 8;
  const int c2 = x2 / 8;
  std::uint8_t first = LEFT_MASK[x1 & 7];
  if (c1 == c2) first &= RIGHT_MASK[x2 & 7];
  const std::uint8_t last = RIGHT_MASK[x2 & 7];
  auto column_masked = [&](int c, std::uint8_t mask) {
    for (int y = y1; y <= y2; ++y) write_masked(y * VGA_BYTES_PER_ROW + c, mask);
  };
  auto column_full = [&](int c) {
    vga_bit_mask(0xff);
    for (int y = y1; y <= y2; ++y) vga_write(y * VGA_BYTES_PER_ROW + c, 0xff);
  };
  // A box goes a byte column at a time, top to bottom; a span (one row) is
  // the same order, byte by byte.
  column_masked(c1, first);
  for (int c = c1 + 1; c < c2; ++c) column_full(c);
  if (c2 > c1) column_masked(c2, last);
}

void vga_char(int x, int y, int code, int colour) {
  const auto glyph = font_small_glyph(code);
  vga_set_reset(colour);
  const int col = x >> 3;  // arithmetic: x from -8 to -1 is column -1
  const int shift = x & 7;
  const bool whole = col >= 0 && col <= VGA_BYTES_PER_ROW - 2;
  const bool spill_only = col == -1;
  const bool left_only = col == VGA_BYTES_PER_ROW - 1;
  if (!whole && !spill_only && !left_only) return;
  cover_characters(x, y, x + 7, y + FONT_SMALL_ROWS - 1);
  if (vga.map_mask != 0) {
    if (vga.characters.size() >= VGA_CHARACTERS_KEPT) vga.characters.erase(vga.characters.begin());
    vga.characters.push_back({x, y, code, vga.map_mask});
  }
  for (int r = 0; r < FONT_SMALL_ROWS; ++r) {
    const int row = y + r;
    if (row < 0 || row >= vga.screen_rows) continue;  // below the screen: not visible
    const unsigned bits = (static_cast<unsigned>(glyph[r]) << 8) >> shift;
    const int base = row * VGA_BYTES_PER_ROW;
    if (!spill_only) write_masked(base + col, static_cast<std::uint8_t>(bits >> 8));
    if (!left_only) write_masked(base + col + 1, static_cast<std::uint8_t>(bits & 0xff));
  }
}

void vga_ellipse(int xc, int yc, int a, int b, int colour) {
  xc = held(xc);
  yc = held(yc);
  a = held(a);
  b = held(b);
  vga_set_reset(colour);
  set_pixel(xc - a, yc);
  set_pixel(xc + a, yc);
  ellipse_steps(a, b, [&](int x, int y, bool) { set_four(xc, yc, x, y); });
}

void vga_fill_ellipse(int xc, int yc, int a, int b, int colour, int halves) {
  xc = held(xc);
  yc = held(yc);
  a = held(a);
  b = held(b);
  auto spans = [&](int x, int y) {
    if (halves & 2) vga_fill_box(xc - x, yc + y, xc + x, yc + y, colour);
    if (halves & 1) vga_fill_box(xc - x, yc - y, xc + x, yc - y, colour);
  };
  vga_fill_box(xc - a, yc, xc + a, yc, colour);
  ellipse_steps(a, b, [&](int x, int y, bool y_advanced) {
    if (y_advanced) spans(x, y);
  });
}

// --- Reading the state ------------------------------------------------------

int vga_mode() { return vga.mode; }
bool vga_graphics_on() { return vga.mode == VGA_MODE_GRAPHICS; }
int vga_screen_rows() { return vga.screen_rows; }
int vga_current_map_mask() { return vga.map_mask; }

std::uint8_t vga_plane_byte(int plane, int offset) {
  if (plane < 0 || plane >= VGA_PLANES || !valid_offset(offset)) return 0;
  return vga.planes[plane][offset];
}

bool vga_plane_pixel(int plane, int x, int y) {
  if (x < 0 || x >= VGA_WIDTH || y < 0 || y >= VGA_HEIGHT) return false;
  return vga_plane_byte(plane, y * VGA_BYTES_PER_ROW + x / 8) & PIXEL_MASK[x & 7];
}

int vga_pixel(int x, int y) {
  int colour = 0;
  for (int p = 0; p < VGA_PLANES; ++p)
    if (vga_plane_pixel(p, x, y)) colour |= 1 << p;
  return colour;
}

const VgaPalette& vga_palette() { return vga.palette; }

std::uint8_t vga_shown(int x, int y) { return vga.palette[vga_pixel(x, y)] & 0x3f; }

// Byte i of SPREAD[b] is bit 7 - i of b: the eight pixels of a plane byte,
// leftmost first, one a byte.
constexpr std::array<std::uint64_t, 256> SPREAD = [] {
  std::array<std::uint64_t, 256> t{};
  for (int b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i) t[b] |= static_cast<std::uint64_t>(b >> (7 - i) & 1) << (8 * i);
  return t;
}();

void vga_read_shown(std::span<std::uint8_t, VGA_WIDTH * VGA_HEIGHT> out) {
  std::array<std::uint8_t, 16> shown{};
  for (int colour = 0; colour < 16; ++colour) shown[colour] = vga.palette[colour] & 0x3f;
  for (int offset = 0; offset < VGA_PLANE_BYTES; ++offset) {
    const std::uint64_t colours = SPREAD[vga.planes[0][offset]] | SPREAD[vga.planes[1][offset]] << 1 |
                                  SPREAD[vga.planes[2][offset]] << 2 | SPREAD[vga.planes[3][offset]] << 3;
    std::uint8_t* to = &out[static_cast<std::size_t>(offset) * 8];
    if (colours == 0) {  // the common case: eight pixels of colour 0
      std::fill_n(to, 8, shown[0]);
      continue;
    }
    for (int bit = 0; bit < 8; ++bit) to[bit] = shown[colours >> (8 * bit) & 0xf];
  }
}

std::uint64_t vga_generation() { return vga.generation; }

Rgb vga_rgb(std::uint8_t v) {
  // Bits 0 to 2 are blue, green, red at two thirds; bits 3 to 5 add a third.
  auto level = [v](int high, int low) {
    return static_cast<std::uint8_t>((v >> high & 1) * 0xaa + (v >> low & 1) * 0x55);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

void set_vga_hooks(VgaModeHook on_mode, VgaPaletteHook on_palette) {
  vga.on_mode = on_mode;
  vga.on_palette = on_palette;
}

std::span<const VgaCharacter> vga_characters() { return vga.characters; }

void vga_reset_for_tests() {
  vga.characters.clear();
  for (auto& plane : vga.planes) plane.fill(0);
  default_registers();
  vga.mode = VGA_MODE_TEXT;
  vga.screen_rows = VGA_ROWS_OTHER;
  vga.generation = 0;
  vga.on_mode = nullptr;
  vga.on_palette = nullptr;
}

}  // namespace tarvo
