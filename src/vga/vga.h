// The emulated VGA of the Watch views: a planar 640 x 480 frame buffer with
// the registers the views program (map mask, set/reset, enable set/reset,
// bit mask, the plane latches, a 16-entry palette with overscan) and the
// drawing operations over it. It knows no terminal: what is shown comes
// from here through two hooks that the terminal layer installs.
//
// How a view uses it:
//   vga_set_mode(VGA_MODE_GRAPHICS)    enter graphics (all planes cleared);
//                                      the text console now writes onto a
//                                      30 x 80 text layer over the picture
//   vga_map_mask(...) + vga_enable_setreset() before drawing, vga_reset_gc()
//                                      after; vga_enable_setreset() selects all
//                                      planes, so call vga_map_mask after it
//                                      to draw into one page only
//   vga_fill_box / vga_char / vga_ellipse / vga_fill_ellipse   draw
//   vga_set_palette(PAL_...)           show the finished page: this is the
//                                      moment the picture reaches the screen
//                                      (the console also refreshes the picture
//                                      before it waits for a key)
//   vga_set_mode(VGA_MODE_TEXT)        back to the text console, repainted
// Two pages live in planes 0 and 1 (map masks 1 and 2); a palette that maps
// only one plane's colours to grey shows that page, so the other can be
// drawn unseen. Tests read the result with vga_pixel / vga_plane_pixel and
// start from reset_all_for_tests() (or vga_reset_for_tests()).
//
// The hooks are installed by video_attach() (term/video.h), which the driver
// calls at start-up. Without them the frame buffer works the same but nothing
// reaches the terminal and the console's text stays on the 25-row text screen;
// a test that reads a view's console text on the graphics screen (rows 1 to
// 30, console_graphics_text_at in term/console.h) calls video_attach() first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvo {

inline constexpr int VGA_WIDTH = 640;
inline constexpr int VGA_HEIGHT = 480;     // rows of the planes (mode 12h)
inline constexpr int VGA_BYTES_PER_ROW = 80;
inline constexpr int VGA_PLANES = 4;
inline constexpr int VGA_PLANE_BYTES = VGA_BYTES_PER_ROW * VGA_HEIGHT;
inline constexpr int VGA_MODE_TEXT = 0x03;      // 80 x 25 text
inline constexpr int VGA_MODE_GRAPHICS = 0x12;  // 640 x 480, 16 colours
inline constexpr int VGA_ROWS_GRAPHICS = 480;
inline constexpr int VGA_ROWS_OTHER = 350;
inline constexpr int VGA_ALL_PLANES = 0x0f;

// Palette registers 0 to 15 (6-bit EGA colour values rgbRGB), then overscan.
inline constexpr int VGA_PALETTE_BYTES = 17;
inline constexpr int VGA_OVERSCAN = 16;
using VgaPalette = std::array<std::uint8_t, VGA_PALETTE_BYTES>;

// --- Drawing operations -----------------------------------------------------

// Sets the mode: 12h enters graphics (screen_rows 480), anything else leaves
// them (screen_rows 350). Like the BIOS, a mode set clears the planes and puts
// the registers and the palette back to their defaults.
void vga_set_mode(int mode);
// Map mask 0Fh and enable set/reset 0Fh: writes take the set/reset colour.
void vga_enable_setreset();
// Enable set/reset 0 and bit mask FFh.
void vga_reset_gc();
// Only the planes of this mask (bit n = plane n) change on later writes.
void vga_map_mask(int planes);
// Loads the palette (17 bytes: registers 0 to 15, overscan) and shows the picture.
void vga_set_palette(std::span<const std::uint8_t, VGA_PALETTE_BYTES> table);
// Fills the box with corners (x1, y1), (x2, y2), both inclusive, in either
// order; with y1 = y2 the span x1..x2 on that row. Clipped to the screen.
void vga_fill_box(int x1, int y1, int x2, int y2, int colour);
// The 8 x 8 glyph of code (0 to 127) with its top-left pixel at (x, y); only
// the glyph's set pixels are written.
void vga_char(int x, int y, int code, int colour);
// Outline of the axis-aligned ellipse, centre (xc, yc), semi-axes a, b pixels
// (for both ellipses, values beyond the 16-bit range are held at +-32767).
void vga_ellipse(int xc, int yc, int a, int b, int colour);
// Solid ellipse as spans: the centre row, the rows below it with halves & 2,
// the rows above it with halves & 1.
void vga_fill_ellipse(int xc, int yc, int a, int b, int colour, int halves);

// --- The registers and video memory underneath ------------------------------

void vga_set_reset(int colour);     // graphics register 0
void vga_enable_set_reset(int planes);  // graphics register 1
void vga_bit_mask(int mask);        // graphics register 8
// A read of video memory loads the four latches; returns plane 0's byte.
std::uint8_t vga_read(int offset);
// A write: in each plane of the map mask, the bits of the bit mask come from
// set/reset (planes with set/reset enabled) or from value; the others from
// the latches.
void vga_write(int offset, std::uint8_t value);

// --- Reading the state (presenters and tests) -------------------------------

int vga_mode();
bool vga_graphics_on();
int vga_screen_rows();
int vga_current_map_mask();
std::uint8_t vga_plane_byte(int plane, int offset);
bool vga_plane_pixel(int plane, int x, int y);
// The 4-bit colour number of pixel (x, y): its bits in planes 0 to 3.
int vga_pixel(int x, int y);
const VgaPalette& vga_palette();
// The palette value shown for pixel (x, y).
std::uint8_t vga_shown(int x, int y);
// The whole screen as shown: one palette value per pixel, row by row
// (VGA_WIDTH x VGA_HEIGHT).
void vga_read_shown(std::span<std::uint8_t, VGA_WIDTH * VGA_HEIGHT> out);
// The characters drawn with vga_char since the mode was set, oldest first,
// for a presenter that shows them as text: where each stands and the planes
// that still hold it. A box or character that covers one whole takes its
// planes away; with none left it goes. At most VGA_CHARACTERS_KEPT are kept.
struct VgaCharacter {
  int x;
  int y;
  int code;
  int planes;
};
inline constexpr std::size_t VGA_CHARACTERS_KEPT = 4096;
std::span<const VgaCharacter> vga_characters();
// Counts writes to the planes and palette loads, so a presenter can tell
// whether anything may have changed since it last looked.
std::uint64_t vga_generation();

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
// The colour a 6-bit palette value stands for (the EGA colour set that the
// VGA's default colour registers hold: value 7 is light grey AAAAAAh).
Rgb vga_rgb(std::uint8_t palette_value);

// --- Hooks for the display above --------------------------------------------

// Called after every mode set and every palette load; nullptr for none.
using VgaModeHook = void (*)(int mode);
using VgaPaletteHook = void (*)();
void set_vga_hooks(VgaModeHook on_mode, VgaPaletteHook on_palette);

// Back to the state at start-up (text mode, planes clear, no hooks).
void vga_reset_for_tests();

}  // namespace tarvo
