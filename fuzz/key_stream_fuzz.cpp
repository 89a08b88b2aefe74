// Keys as the terminal sends them, answers and mouse reports among them, cut
// into reads anywhere: what is looked for is a crash, undefined behaviour, a
// key invented or lost (every byte is given out as a key or was part of an
// answer or a report taken out), a mouse event off the screen, and a stream
// that is still waiting once flushed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fields/field_id.h"
#include "term/console.h"
#include "term/console_keys.h"

using tarvo::console_detail::KeyStream;

namespace {

void check_key(const KeyStream& stream, int key) {
  if (key == tarvo::KEY_MOUSE_EVENT) {
    const tarvo::MouseEvent& event = stream.mouse();
    if (event.row < 1 || event.row > tarvo::SCREEN_ROWS || event.col < 1 || event.col > tarvo::SCREEN_COLS)
      std::abort();
  } else if (key < 0 || key > 0xff) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte says where the reads are cut.
  const std::size_t cut = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  KeyStream stream;
  std::size_t keys = 0;
  for (std::size_t at = 0; at < bytes.size(); at += cut + 1) {
    stream.push_bytes(bytes.substr(at, cut + 1));
    while (stream.has_key()) {
      check_key(stream, stream.pop());
      ++keys;
    }
  }
  stream.flush();
  while (stream.has_key()) {
    check_key(stream, stream.pop());
    ++keys;
  }
  if (stream.collecting()) std::abort();
  if (keys > bytes.size()) std::abort();
  if (stream.answers_dropped() == 0 && stream.reports_taken() == 0 && keys != bytes.size()) std::abort();
  return 0;
}
