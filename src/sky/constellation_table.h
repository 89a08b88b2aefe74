// The IAU constellation boundaries for the equinox 1875, in the form that
// identifies the constellation of a place: each segment covers a band of
// right ascension above its lower declination, and the first segment in
// table order that holds a place names its constellation.
#pragma once

#include <array>

namespace tarvo {

inline constexpr int CONSTELLATION_COUNT = 88;
inline constexpr int BOUNDARY_SEGMENT_COUNT = 357;
// Constellation index of the end marker.
inline constexpr int NO_CONSTELLATION = -1;

struct BoundarySegment {
  double lower_ra_hours;
  double upper_ra_hours;
  double lower_dec_deg;
  int constellation;  // index into CONSTELLATION_NAMES, or NO_CONSTELLATION
};

// "Abr: Full Name", sorted by abbreviation.
extern const std::array<const char*, CONSTELLATION_COUNT> CONSTELLATION_NAMES;
// By decreasing lower declination, then the end marker (0 to 24 hours above
// -90 degrees, no constellation).
extern const std::array<BoundarySegment, BOUNDARY_SEGMENT_COUNT + 1> BOUNDARY_SEGMENTS;

}  // namespace tarvo
