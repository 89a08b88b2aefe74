// PNG files of the pictures (libpng): 8-bit palette images in the EGA
// colours, for the snapshots and the kitty graphics protocol.
#include <png.h>

#include <cstdio>
#include <fstream>

#include "term/video_encode.h"
#include "vga/vga.h"

namespace tarvo::video_detail {

// Runs libpng's simplified writer twice: a first call without a buffer to learn the size, a second
// to fill one. An empty string means that either call failed.
std::string png_encode(const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  // One entry for each 6-bit value, so a pixel's value is its own index and needs no remapping.
  image.colormap_entries = 64;
  unsigned char colormap[64 * 3];
  for (int v = 0; v < 64; ++v) {
    const Rgb c = vga_rgb(static_cast<std::uint8_t>(v));
    colormap[3 * v] = c.r;
    colormap[3 * v + 1] = c.g;
    colormap[3 * v + 2] = c.b;
  }
  std::vector<std::uint8_t> indices(picture.values.size());
  // Masking keeps each index inside the 64-entry colormap.
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = picture.values[i] & 63;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only stores the needed byte count in size; the row stride of 0 means
  // tightly packed rows.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), 0, colormap)) return {};
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, indices.data(), 0, colormap)) return {};
  bytes.resize(size);
  return bytes;
}

bool png_write(const std::string& path, const Picture& picture) {
  const std::string bytes = png_encode(picture);
  // Returning before the file is opened leaves an existing file at path untouched when encoding
  // fails.
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace tarvo::video_detail
