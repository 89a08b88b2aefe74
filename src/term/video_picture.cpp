// The picture the terminal is to show: the frame buffer through its palette
// with the console's text layer over it, resampled and placed for the terminal.
#include <algorithm>
#include <array>

#include "term/video_encode.h"
#include "vga/font.h"
#include "vga/vga.h"

namespace tarvo::video_detail {
namespace {

constexpr int TEXT_CELL_WIDTH = 8;  // pixels of a text cell on the graphics screen
constexpr int TEXT_CELL_HEIGHT = 16;
constexpr int TEXT_COLOUR = 15;     // the colour register the console's text takes
// The VGA text cell, assumed when the terminal does not tell its cell size.
constexpr int DEFAULT_CELL_WIDTH = 8;
constexpr int DEFAULT_CELL_HEIGHT = 16;
// Cell sizes beyond this are not believed (a garbled answer must not ask for
// a picture of millions of pixels), and pictures grow at most to three times
// the frame buffer's size.
constexpr int MAX_CELL_PX = 256;
constexpr int MAX_SCALE = 3;
// Sixel data is sent in bands of this many pixel rows.
constexpr int SIXEL_BAND_ROWS = 6;

bool plausible_cell(int width, int height) {
  return width > 0 && height > 0 && width <= MAX_CELL_PX && height <= MAX_CELL_PX;
}

int brightness(std::uint8_t value) {
  const Rgb c = vga_rgb(value);
  return c.r + c.g + c.b;
}

}  // namespace

Picture compose_picture() {
  Picture p{VGA_WIDTH, VGA_HEIGHT, std::vector<std::uint8_t>(VGA_WIDTH * VGA_HEIGHT)};
  vga_read_shown(std::span<std::uint8_t, VGA_WIDTH * VGA_HEIGHT>(p.values.data(), p.values.size()));
  return p;
}

void draw_text_layer(Picture& p) {
  if (!console_graphics_on()) return;
  const std::uint8_t ink = vga_palette()[TEXT_COLOUR] & 0x3f;
  for (int row = 1; row <= GRAPHICS_TEXT_ROWS; ++row) {
    for (int col = 1; col <= SCREEN_COLS; ++col) {
      const unsigned char code = console_graphics_cell(row, col);
      if (code == ' ') continue;
      const auto glyph = font_console_glyph(code);
      for (int gy = 0; gy < TEXT_CELL_HEIGHT; ++gy) {
        const int y = (row - 1) * TEXT_CELL_HEIGHT + gy;
        for (int gx = 0; gx < TEXT_CELL_WIDTH; ++gx)
          if (glyph[gy] & (0x80 >> gx))
            p.values[static_cast<std::size_t>(y) * p.width + (col - 1) * TEXT_CELL_WIDTH + gx] = ink;
      }
    }
  }
}

Picture scale_picture(const Picture& picture, int width, int height) {
  if (width == picture.width && height == picture.height) return picture;
  Picture out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  std::array<int, 64> bright{};
  for (int v = 0; v < 64; ++v) bright[v] = brightness(static_cast<std::uint8_t>(v));
  for (int y = 0; y < height; ++y) {
    const int y0 = y * picture.height / height;
    const int y1 = std::max(y0 + 1, (y + 1) * picture.height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * picture.width / width;
      const int x1 = std::max(x0 + 1, (x + 1) * picture.width / width);
      std::uint8_t best = picture.at(x0, y0);
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t v = picture.at(sx, sy);
          if (bright[v & 63] > bright[best & 63]) best = v;
        }
      out.values[static_cast<std::size_t>(y) * width + x] = best;
    }
  }
  return out;
}

CellSize told_cell(const TerminalSize& size, const TerminalAnswer& answer) {
  if (plausible_cell(answer.cell_width, answer.cell_height)) return {answer.cell_width, answer.cell_height};
  if (size.width_px > 0 && size.height_px > 0) {
    const CellSize cell{size.width_px / std::max(size.cols, 1), size.height_px / std::max(size.rows, 1)};
    if (plausible_cell(cell.width, cell.height)) return cell;
  }
  return {};
}

Placement place_picture(const TerminalSize& size, const TerminalAnswer& answer) {
  CellSize cell = told_cell(size, answer);
  if (cell.width == 0) cell = {DEFAULT_CELL_WIDTH, DEFAULT_CELL_HEIGHT};
  const int cell_w = cell.width, cell_h = cell.height;
  // The last row stays free: a picture that reached it would scroll the
  // terminal. So would the last sixel band, which may run up to five pixel
  // rows past the picture, so the area's height is whole bands.
  const int area_w = std::max(size.cols, 1) * cell_w;
  const int rows_h = std::max(size.rows - 1, 1) * cell_h;
  const int area_h = std::max(rows_h - rows_h % SIXEL_BAND_ROWS, std::min(rows_h, SIXEL_BAND_ROWS));
  int width = std::min(area_w, MAX_SCALE * VGA_WIDTH);
  int height = width * VGA_HEIGHT / VGA_WIDTH;
  if (height > area_h) {
    height = area_h;
    width = area_h * VGA_WIDTH / VGA_HEIGHT;
  }
  // Enlarged, by whole halves only: every glyph pixel then becomes one or
  // two pixels each way, and the 8 x 8 and 8 x 16 letters keep their shapes.
  if (width >= VGA_WIDTH) {
    const int halves = 2 * width / VGA_WIDTH;
    width = VGA_WIDTH * halves / 2;
    height = VGA_HEIGHT * halves / 2;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  return {(width + cell_w - 1) / cell_w, (height + cell_h - 1) / cell_h, width, height, cell_h};
}

Picture fit_picture(const Picture& picture, int width, int height) {
  if (width >= picture.width || height >= picture.height) return scale_picture(picture, width, height);
  const std::vector<VgaCharacter> characters = shown_characters(picture);
  if (characters.empty()) return scale_picture(picture, width, height);
  Picture out = scale_picture(without_characters(picture, characters), width, height);
  constexpr int STEP = CHARACTER_STEP;
  int line_y = -1;        // the frame buffer row of the last line of words
  int line_top = -STEP;   // where that line went
  struct Span {
    int top, first, last;
  };
  std::vector<Span> placed;
  for (const auto [i, end] : character_runs(characters)) {
    const VgaCharacter& head = characters[i];
    int top = head.y * height / picture.height;
    if (end - i > 1) {
      if (head.y != line_y && top < line_top + STEP) top = line_top + STEP;
      if (head.y != line_y) {
        line_y = head.y;
        line_top = top;
      } else {
        top = line_top;
      }
    }
    top = std::clamp(top, 0, std::max(height - STEP, 0));  // a label on the last rows stays whole
    const int span = characters[end - 1].x - head.x + STEP;
    int left = head.x * width / picture.width;
    for (bool moved = true; moved;) {
      moved = false;
      for (const Span& s : placed)
        // Text it would touch keeps a blank between.
        if (top < s.top + STEP && s.top < top + STEP && left < s.last + 2 * STEP && s.first < left + span + STEP) {
          left = s.last + 2 * STEP;
          moved = true;
        }
    }
    placed.push_back({top, left, left + span - STEP});
    for (std::size_t k = i; k < end; ++k) {
      const VgaCharacter& c = characters[k];
      for_each_glyph_pixel(c, [&](int from_x, int from_y) {
        const int x = left + (from_x - head.x), y = top + (from_y - c.y);
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        if (from_x < 0 || from_y < 0 || from_x >= picture.width || from_y >= picture.height) return;
        out.values[static_cast<std::size_t>(y) * width + x] = picture.at(from_x, from_y);
      });
    }
  }
  return out;
}

}  // namespace tarvo::video_detail
