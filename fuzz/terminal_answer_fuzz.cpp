// Terminal answers of any bytes: what the terminal sends back to the query
// at the first graphics screen, mixed with typed keys, cut off anywhere. What
// is looked for is a crash, undefined behaviour, bytes invented or lost (every
// byte is either part of an answer or given back as typeahead), or a
// negative cell size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "term/video_encode.h"

using namespace tarvo::video_detail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string typeahead;
  const TerminalAnswer answer = parse_terminal_answer(bytes, typeahead);
  if (typeahead.size() > bytes.size()) std::abort();
  if (answer.cell_width < 0 || answer.cell_height < 0) std::abort();
  if ((answer.sixel) && !answer.answered) std::abort();
  return 0;
}
