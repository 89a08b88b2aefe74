// Places by name: the tz database's table of zone cities (zone1970.tab),
// read at run time from the system's zoneinfo.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// A zone city: its zone's full name and the city's latitude and longitude
// (radians, positive north and EAST).
struct Place {
  std::string zone;
  double lat = 0.0;
  double lng = 0.0;
};

// The first row of the table whose zone is `name`, or whose city (the
// zone's last part) is: case-insensitive, blanks standing for underscores,
// so "Madrid", "new york" and "America/New_York" all match.
std::optional<Place> find_place(std::string_view name);
// The same in a table given as a stream (tests).
std::optional<Place> find_place_in(std::istream& table, std::string_view name);
// Whether a typed answer looks like a place name rather than a value: a
// letter first, then only letters, blanks and / _ - . ' (and not one of
// the directions N S E W north south east west, in any case).
bool looks_like_place_name(std::string_view text);
// An ISO 6709 position as the table writes it, +DDMM+DDDMM or
// +DDMMSS+DDDMMSS; false when it is not one.
bool parse_iso6709(std::string_view text, double& lat, double& lng);

}  // namespace tarvo
