// Inside the video layer: the picture as the terminal is to show it, the
// terminal's answer to what it can show, and the three encoders with the
// snapshot writer. Only the video files and their tests use this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "term/console.h"
#include "fields/field_id.h"
#include "term/video.h"
#include "vga/font.h"
#include "vga/vga.h"

namespace tarvo::video_detail {

// One 6-bit palette value (vga_rgb gives its colour) per pixel, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> values;
  std::uint8_t at(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const Picture&) const = default;
};

// The frame buffer as shown through the palette.
Picture compose_picture();
// The console's text layer (8 x 16 glyphs in palette colour 15) drawn over
// a picture of the frame buffer's size.
void draw_text_layer(Picture& picture);
// The picture resampled to width x height; each new pixel takes the brightest
// value of the pixels it covers, so thin lines and small letters survive.
Picture scale_picture(const Picture& picture, int width, int height);

// What the terminal answered to TERMINAL_QUERY.
struct TerminalAnswer {
  bool answered = false;  // the DA1 reply came
  bool kitty = false;     // the kitty graphics query was answered OK
  bool sixel = false;     // DA1 attribute 4
  int cell_width = 0;     // pixels, from CSI 16 t (0: not told)
  int cell_height = 0;
};
// The kitty graphics query, the cell-size report request and DA1: every
// terminal answers DA1, and the others only where it supports them, before it.
extern const std::string_view TERMINAL_QUERY;
// The same without the kitty query, for a terminal multiplexer.
extern const std::string_view MULTIPLEXER_QUERY;
// Whether tarvo runs inside tmux or GNU screen: TMUX or STY set, or a TERM
// of theirs.
bool inside_multiplexer(const char* term, const char* tmux, const char* sty);
inline constexpr int TERMINAL_QUERY_TIMEOUT_MS = 400;
// Reads the answers out of bytes; whatever is not part of one (keys typed
// meanwhile) is appended to typeahead.
TerminalAnswer parse_terminal_answer(std::string_view bytes, std::string& typeahead);
// Sends query to out_fd and reads in_fd until the DA1 reply comes or
// timeout_ms pass.
TerminalAnswer query_terminal(int in_fd, int out_fd, std::string_view query, int timeout_ms,
                              std::string& typeahead);
// The kind TARVO_VIDEO's value names, if any.
std::optional<VideoKind> named_video(const char* setting);
// TARVO_VIDEO's value when it names a kind, else kitty, then sixel, as the
// terminal answered, else braille.
VideoKind choose_video(const char* setting, const TerminalAnswer& answer);

// Where a picture goes on the terminal: the cells it covers from the top-left
// and, for sixel, its size in pixels.
struct Placement {
  int cols = 0;
  int rows = 0;
  int width_px = 0;
  int height_px = 0;
  int cell_height_px = 0;
};
// The terminal's cell in pixels as it tells it, in its answer or else its
// size; 0 x 0 when it tells none that is believable.
struct CellSize {
  int width = 0;
  int height = 0;
};
CellSize told_cell(const TerminalSize& size, const TerminalAnswer& answer);
// The largest 4:3 area that fits the terminal above its last row.
Placement place_picture(const TerminalSize& size, const TerminalAnswer& answer);

// Each encoder keeps what it last sent and returns the bytes that bring the
// terminal from that to the new picture (empty when nothing changed).
struct BrailleState {
  int cols = 0;
  int rows = 0;
  std::vector<char32_t> cells;
};
// The cells the braille picture covers from the top-left: the largest area
// of the terminal with the picture's 4:3 shape, for cells of cell_width x
// cell_height pixels (0: not told, taken as 1:2).
struct BrailleArea {
  int cols = 0;
  int rows = 0;
};
BrailleArea braille_area(const TerminalSize& size, int cell_width, int cell_height);
// The braille picture's area and the row of its legend (0-based, -1: none).
// The legend takes the first row below both the picture and the text
// layer's lowest row (lowest_text, -1 when none); where the picture would
// cover the last row and the text layer leaves that row free, the picture
// is fitted above it instead, as the images are.
struct BrailleLayout {
  BrailleArea area;
  int legend_row = -1;
};
BrailleLayout braille_layout(const TerminalSize& size, int cell_width, int cell_height, bool legend,
                             int lowest_text);
// A legend (entries two blanks apart) in cols columns: where it is wider,
// its entries one blank apart as far as they fit whole (the first cut at
// cols when it alone is wider).
std::string fitted_legend(std::string_view legend, int cols);
// The frame buffer's characters (vga_characters) that the picture shows whole.
std::vector<VgaCharacter> shown_characters(const Picture& picture);
// The picture without the pixels of those characters.
Picture without_characters(const Picture& picture, const std::vector<VgaCharacter>& characters);
// The advance of the frame buffer's 8 x 8 characters.
inline constexpr int CHARACTER_STEP = 8;
// Calls at(x, y) for each lit pixel of the character's glyph, at its place
// in the frame buffer (on it or not).
template <class At>
void for_each_glyph_pixel(const VgaCharacter& c, At at) {
  const auto glyph = font_small_glyph(c.code);
  for (int gy = 0; gy < FONT_SMALL_ROWS; ++gy)
    for (int gx = 0; gx < CHARACTER_STEP; ++gx)
      if (glyph[gy] & (0x80 >> gx)) at(c.x + gx, c.y + gy);
}
// shown_characters' characters (by row, then column) as lines of text: each
// run [first, end) stands on one row, its characters CHARACTER_STEP apart
// with gaps of a few blanks at most.
struct CharacterRun {
  std::size_t first, end;
};
std::vector<CharacterRun> character_runs(const std::vector<VgaCharacter>& characters);
// The picture at width x height for sixel and kitty: scale_picture where it
// grows; where it shrinks, the frame buffer's characters it shows are drawn
// again at their own size near their scaled places (words whole, a line
// below the line above), so its text reads as in the frame buffer.
Picture fit_picture(const Picture& picture, int width, int height);
// Braille cells over that area (2 x 4 dots a cell); the characters the
// picture shows as terminal text at their nearest cells instead of dots
// (words kept whole), and the text layer's characters at their scaled text
// rows and columns of the whole terminal; the legend on its row of
// braille_layout where that row is left blank; without utf8, printable ASCII
// only (a character of each cell's density).
std::string braille_update(const Picture& picture, const TerminalSize& size, BrailleState& state,
                           bool utf8 = true, int cell_width = 0, int cell_height = 0,
                           std::string_view legend = {});
// The braille character of every cell of a cols x rows terminal, row by row.
std::vector<char32_t> braille_cells(const Picture& picture, int cols, int rows);

struct SixelState {
  Placement placement;
  Picture sent;  // as scaled
};
std::string sixel_update(const Picture& picture, const Placement& placement, SixelState& state);
// One sixel image (DCS ... ST) of the picture as it stands.
std::string sixel_encode_picture(const Picture& picture);

struct KittyState {
  Placement placement;
  Picture sent;
};
inline constexpr int KITTY_IMAGE_ID = 1;
std::string kitty_update(const Picture& picture, const Placement& placement, KittyState& state);
// The escape that removes the picture from the terminal.
std::string kitty_delete();

// The picture as a PNG file's bytes (8-bit palette of the EGA colours).
// FAST compresses less, in a third of the time: the same pixels in more bytes.
enum class PngSpeed { SMALL, FAST };
std::string png_encode(const Picture& picture, PngSpeed speed = PngSpeed::SMALL);
// Writes the file whole or leaves none; false with the reason in error.
bool png_write(const std::string& path, const Picture& picture, std::string& error);

std::string base64_encode(std::string_view bytes);

}  // namespace tarvo::video_detail
