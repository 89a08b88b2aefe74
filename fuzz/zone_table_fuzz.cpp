// Zone-city tables of any bytes: every name the input holds is looked up
// in the input as a table. What is looked for is a crash, undefined
// behaviour, or a place whose position is not a latitude and longitude.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "time/places.h"
#include "time/units.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first line is the name looked for, the rest the table.
  const std::size_t end = bytes.find('\n');
  const std::string name = bytes.substr(0, end);
  std::istringstream table(end == std::string::npos ? "" : bytes.substr(end + 1));
  looks_like_place_name(name);
  if (const auto place = find_place_in(table, name)) {
    if (!(std::fabs(place->lat) <= PI / 2 + 1e-9) || !(std::fabs(place->lng) <= PI + 0.1)) std::abort();
  }
  double lat = 0.0;
  double lng = 0.0;
  if (parse_iso6709(name, lat, lng) && !(std::isfinite(lat) && std::isfinite(lng))) std::abort();
  return 0;
}
