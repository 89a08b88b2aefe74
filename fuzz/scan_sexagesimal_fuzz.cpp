// scan_sexagesimal over any current value: whatever is typed, the result is
// one value with its sign on its first non-zero component, as
// sexa_split_signed would give it, and joins to a finite number.
#include <cmath>
#include <climits>
#include <cstring>

#include "fuzz_support.h"
#include "time/scan.h"
#include "time/sexagesimal.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses the current value: a double split as the fields
  // split theirs, or three raw integers (any callers' components).
  int whole = 0, min = 0, sec = 0;
  bool raw = false;
  if (size >= 1) {
    raw = data[0] & 1;
    ++data, --size;
  }
  if (raw && size >= 12) {
    std::memcpy(&whole, data, 4);
    std::memcpy(&min, data + 4, 4);
    std::memcpy(&sec, data + 8, 4);
    data += 12, size -= 12;
  } else if (!raw && size >= 8) {
    double x;
    std::memcpy(&x, data, 8);
    data += 8, size -= 8;
    if (std::isfinite(x)) sexa_split_signed(x, whole, min, sec);
  }
  const bool split = !raw;
  scan_sexagesimal(fuzz::as_text(data, size), whole, min, sec);
  fuzz::require(std::isfinite(sexa_join(whole, min, sec)));
  const int negatives = (whole < 0) + (min < 0) + (sec < 0);
  fuzz::require(negatives <= 1);
  if (min < 0) fuzz::require(whole == 0);
  if (sec < 0) fuzz::require(whole == 0 && min == 0);
  if (split) {
    // From a split value every component stays a size the scanner can hold.
    fuzz::require(whole != INT_MIN && min != INT_MIN && sec != INT_MIN);
  }
  return 0;
}
