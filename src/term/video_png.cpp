// PNG files of the pictures (libpng): 8-bit palette images in the EGA
// colours, for the snapshots and the kitty graphics protocol.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "term/video_encode.h"
#include "vga/vga.h"

namespace tarvo::video_detail {

std::string png_encode(const Picture& picture, PngSpeed speed) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 64;
  if (speed == PngSpeed::FAST) image.flags |= PNG_IMAGE_FLAG_FAST;
  unsigned char colormap[64 * 3];
  for (int v = 0; v < 64; ++v) {
    const Rgb c = vga_rgb(static_cast<std::uint8_t>(v));
    colormap[3 * v] = c.r;
    colormap[3 * v + 1] = c.g;
    colormap[3 * v + 2] = c.b;
  }
  // The values are palette values (below 64) already: they are the indices.
  // Written once, into room for the largest PNG the image can make, which is
  // kept from picture to picture.
  static std::string room;
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  if (room.size() < size) room.resize(size);
  if (!png_image_write_to_memory(&image, room.data(), &size, 0, picture.values.data(), 0, colormap)) return {};
  return room.substr(0, size);
}

// The file appears whole or not at all: the bytes go to a temporary file
// beside it, which takes the name only once everything is written.
bool png_write(const std::string& path, const Picture& picture, std::string& error) {
  const std::string bytes = png_encode(picture);
  if (bytes.empty()) {
    error = "the picture could not be encoded";
    return false;
  }
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::string_view rest = bytes;
  int failure = 0;
  while (!rest.empty()) {
    const ssize_t n = write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  // mkstemp makes the file private; a snapshot gets the usual mode.
  const mode_t mask = umask(0);
  umask(mask);
  if (failure == 0 && fchmod(fd, 0666 & ~mask) != 0) failure = errno;
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && std::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) {
    unlink(temp.c_str());
    error = std::strerror(failure);
    return false;
  }
  return true;
}

}  // namespace tarvo::video_detail
