// Sixel pictures through libsixel: the picture scaled to fit the terminal
// and drawn from its top-left cell. After the first picture only the bands of
// terminal rows whose pixels changed are sent again, each drawn at its row.
#include <sixel/sixel.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "term/video_encode.h"
#include "vga/vga.h"

namespace tarvo::video_detail {
namespace {

int append_output(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
  return 0;
}

Picture rows_of(const Picture& p, int first, int last) {
  Picture band{p.width, last - first, {}};
  band.values.assign(p.values.begin() + static_cast<std::ptrdiff_t>(first) * p.width,
                     p.values.begin() + static_cast<std::ptrdiff_t>(last) * p.width);
  return band;
}

bool rows_differ(const Picture& a, const Picture& b, int first, int last) {
  return !std::equal(a.values.begin() + static_cast<std::ptrdiff_t>(first) * a.width,
                     a.values.begin() + static_cast<std::ptrdiff_t>(last) * a.width,
                     b.values.begin() + static_cast<std::ptrdiff_t>(first) * b.width);
}

std::string cursor_at(int row) {
  char move[32];
  std::snprintf(move, sizeof move, "\x1b[%d;1H", row);
  return move;
}

}  // namespace

std::string sixel_encode_picture(const Picture& picture) {
  // A palette of just the colours used.
  std::array<int, 64> index_of{};
  index_of.fill(-1);
  std::vector<unsigned char> palette;
  std::vector<unsigned char> pixels(picture.values.size());
  int used = 0;
  for (std::size_t i = 0; i < picture.values.size(); ++i) {
    const int v = picture.values[i] & 63;
    if (index_of[v] < 0) {
      index_of[v] = used++;
      const Rgb c = vga_rgb(static_cast<std::uint8_t>(v));
      palette.insert(palette.end(), {c.r, c.g, c.b});
    }
    pixels[i] = static_cast<unsigned char>(index_of[v]);
  }

  std::string out;
  sixel_output_t* output = nullptr;
  sixel_dither_t* dither = nullptr;
  if (SIXEL_FAILED(sixel_output_new(&output, append_output, &out, nullptr))) return {};
  if (SIXEL_FAILED(sixel_dither_new(&dither, used, nullptr))) {
    sixel_output_unref(output);
    return {};
  }
  sixel_dither_set_palette(dither, palette.data());
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  if (SIXEL_FAILED(sixel_encode(pixels.data(), picture.width, picture.height, 8, dither, output))) out.clear();
  sixel_dither_unref(dither);
  sixel_output_unref(output);
  // Every pixel has its colour's bit set, so background select 1 (bits of 0
  // keep what the terminal shows) changes nothing inside the picture, and the
  // sixel rows past its last pixel row leave the terminal's pixels below alone.
  const auto q = out.find('q');
  if (out.starts_with("\x1bP") && q != std::string::npos) out.replace(2, q - 2, "0;1;0");
  return out;
}

std::string sixel_update(const Picture& picture, const Placement& placement, SixelState& state) {
  const Picture scaled = fit_picture(picture, placement.width_px, placement.height_px);
  std::string out;
  const bool fresh = state.sent.values.empty() || state.placement.width_px != placement.width_px ||
                     state.placement.height_px != placement.height_px ||
                     state.placement.cell_height_px != placement.cell_height_px;
  if (fresh) {
    out = "\x1b[H\x1b[2J" + cursor_at(1) + sixel_encode_picture(scaled);
  } else {
    const int band = std::max(placement.cell_height_px, 1);
    int row = 0;
    while (row * band < scaled.height) {
      auto band_end = [&](int r) { return std::min((r + 1) * band, scaled.height); };
      if (!rows_differ(scaled, state.sent, row * band, band_end(row))) {
        ++row;
        continue;
      }
      int last = row;
      while ((last + 1) * band < scaled.height && rows_differ(scaled, state.sent, (last + 1) * band, band_end(last + 1)))
        ++last;
      out += cursor_at(row + 1) + sixel_encode_picture(rows_of(scaled, row * band, band_end(last)));
      row = last + 1;
    }
  }
  state.placement = placement;
  state.sent = scaled;
  return out;
}

}  // namespace tarvo::video_detail
