// What the fuzz targets share: the program's state put back as at start-up
// before each input, so every input runs on a scratch state of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvo {
// Every module's reset, from the top down: written by the build from the
// module graph (tarvo_reset_source).
void reset_all_for_tests();
}  // namespace tarvo

namespace tarvo::fuzz {

inline void reset_program_state() { reset_all_for_tests(); }

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A failed property: a crash the fuzzer reports with the input.
inline void require(bool property) {
  if (!property) __builtin_trap();
}

}  // namespace tarvo::fuzz
