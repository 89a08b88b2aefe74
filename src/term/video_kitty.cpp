// Pictures through the kitty graphics protocol: the picture scaled to its
// place as for sixel, sent as PNG and shown at its own size from the
// top-left. The protocol has no portable way to change part of a placed
// image, so a picture is sent whole, and only when it differs from the last.
#include <algorithm>
#include <cstdio>

#include "term/video_encode.h"

namespace tarvo::video_detail {
namespace {

constexpr std::size_t CHUNK_BYTES = 4096;  // the protocol's limit per escape

}  // namespace

std::string base64_encode(std::string_view bytes) {
  static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(DIGITS[v >> 18 & 63]);
    out.push_back(DIGITS[v >> 12 & 63]);
    out.push_back(n > 1 ? DIGITS[v >> 6 & 63] : '=');
    out.push_back(n > 2 ? DIGITS[v & 63] : '=');
  }
  return out;
}

std::string kitty_update(const Picture& picture, const Placement& placement, KittyState& state) {
  if (picture == state.sent && placement.cols == state.placement.cols && placement.rows == state.placement.rows &&
      placement.width_px == state.placement.width_px)
    return {};
  // Sent at the size it is to show, and shown at its own size: were the
  // terminal to scale it onto whole cells, its letters would lose pixels.
  const Picture sized = fit_picture(picture, placement.width_px, placement.height_px);
  // A picture goes out as often as 70 times a second: compressed quickly.
  const std::string data = base64_encode(png_encode(sized, PngSpeed::FAST));
  char head[128];
  // a=T transmit and place, f=100 PNG, q=2 no replies, C=1 the cursor stays;
  // the same image and placement ids replace the picture in place.
  std::snprintf(head, sizeof head, "\x1b[H\x1b_Ga=T,f=100,t=d,i=%d,p=1,q=2,C=1,", KITTY_IMAGE_ID);
  std::string out;
  for (std::size_t at = 0; at < data.size() || at == 0; at += CHUNK_BYTES) {
    const bool more = at + CHUNK_BYTES < data.size();
    out += at == 0 ? std::string(head) : std::string("\x1b_G");
    out += more ? "m=1;" : "m=0;";
    out += data.substr(at, CHUNK_BYTES);
    out += "\x1b\\";
    if (data.empty()) break;
  }
  state.placement = placement;
  state.sent = picture;
  return out;
}

std::string kitty_delete() {
  char text[64];
  std::snprintf(text, sizeof text, "\x1b_Ga=d,d=I,i=%d,q=2\x1b\\", KITTY_IMAGE_ID);
  return text;
}

}  // namespace tarvo::video_detail
