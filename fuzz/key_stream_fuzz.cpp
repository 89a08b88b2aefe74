// Keys as the terminal sends them, answers among them, cut into reads
// anywhere: what is looked for is a crash, undefined behaviour, or a key
// invented or lost (every byte is given out as a key or was part of an
// answer taken out), and a stream that is still waiting once flushed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "term/console_keys.h"

using tarvo::console_detail::KeyStream;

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
      const int key = stream.pop();
      if (key < 0 || key > 0xff) std::abort();
      ++keys;
    }
  }
  stream.flush();
  while (stream.has_key()) {
    stream.pop();
    ++keys;
  }
  if (stream.collecting()) std::abort();
  if (keys > bytes.size()) std::abort();
  if (stream.answers_dropped() == 0 && keys != bytes.size()) std::abort();
  return 0;
}
