// The data menus' rows as records: each from the places and events of the
// bodies it shows, with nothing formatted.
#include "sky/table_rows.h"

#include <cmath>

#include "objects/objects.h"
#include "sky/body_position.h"
#include "sky/jupiter.h"
#include "time/units.h"

namespace tarvo {
namespace {

constexpr double KM_PER_MILE = 1.609344;

// A place as the Separations table compares it.
void separation_place(const BodyPosition& p, bool equatorial, double& lng, double& lat) {
  lng = equatorial ? p.ra : p.az;
  lat = equatorial ? p.dec : p.alt;
}

}  // namespace

// body_position must fill r.place before p is read: the has_ fields are worked out from the values
// it leaves there and from the body itself.
PlanetDataRow planet_data_row(BodyId body, double tolerance_arcsec, const Circumstances& c,
                              Wanted wanted) {
  PlanetDataRow r;
  r.body = body;
  r.wanted = wanted;
  r.fresh = body_position(body, tolerance_arcsec, c, r.place, wanted) != 0;
  r.undefined_object = undefined_object(body);
  const BodyPosition& p = r.place;
  r.earth_distance_in_miles = body == MOON;
  r.earth_distance = body == MOON ? p.edist / KM_PER_MILE : p.edist;
  // NO_HELIO is a marker compared exactly, so it must reach here unrounded.
  r.has_hlong = p.hlong != NO_HELIO;
  r.has_hlat = r.has_hlong && body != SUN;
  r.has_earth_distance = body == MOON || p.edist > 0.0;
  r.has_sun_distance = p.sdist > 0.0;
  r.has_elong = body != SUN;
  r.has_phase = p.sdist > 0.0;
  return r;
}

// The flags are tested before the times, RS_ERROR first. A rising that did not settle counts as 0
// and a setting as 24, so a set_time of 6.5 with RS_NORISE gives 6.5 hours.
double rise_set_hours_up(const RiseSetInfo& info) {
  const int flags = info.flags;
  if (flags & RS_ERROR) return 0.0;
  if (flags & RS_CIRCUMPOLAR) return 24.0;
  if (flags & RS_NEVERUP) return 0.0;
  const double rise = flags & RS_NORISE ? 0.0 : info.rise_time;
  const double set = flags & RS_NOSET ? 24.0 : info.set_time;
  const double hours_up = set - rise;
  // A body up across midnight sets before it rises on the clock: rising at 20.5 and setting at
  // 6.25 gives -14.25, hence 9.75 hours.
  return hours_up < 0.0 ? hours_up + 24.0 : hours_up;
}

// True where rise_set_hours_up counted from or to midnight for want of a settled time. The three
// flags it answers outright must be excluded here as well.
bool rise_set_hours_up_marked(const RiseSetInfo& info) {
  const int flags = info.flags;
  if (flags & (RS_ERROR | RS_CIRCUMPOLAR | RS_NEVERUP)) return false;
  return (flags & (RS_NORISE | RS_NOSET)) != 0;
}

double angular_separation(double lng_a, double lat_a, double lng_b, double lat_b) {
  double cos_sep = std::cos(lat_b) * std::cos(lng_a - lng_b) * std::cos(lat_a) +
                   std::sin(lat_b) * std::sin(lat_a);
  // Rounding can carry the cosine of two coincident places past 1.
  if (cos_sep > 1.0) cos_sep = 1.0;
  // Opposite places can round past -1 likewise, and acos would then return NaN.
  if (cos_sep < -1.0) cos_sep = -1.0;
  return std::acos(cos_sep);
}

SeparationsRow separations_row(BodyId body, bool equatorial, double tolerance_arcsec,
                               const Circumstances& c) {
  SeparationsRow r;
  r.body = body;
  BodyPosition pa;
  body_position(body, tolerance_arcsec, c, pa);
  r.undefined_object = undefined_object(body);
  double lng_a = 0.0, lat_a = 0.0;
  separation_place(pa, equatorial, lng_a, lat_a);
  for (int b = 0; b < BODY_COUNT; ++b) {
    const BodyId other = static_cast<BodyId>(b);
    // Skipped columns keep the record's initial values; shown[b] tells them from computed ones.
    if (other == body || (is_user_object(other) && !object_is_on(other))) continue;
    BodyPosition pb;
    body_position(other, tolerance_arcsec, c, pb);
    // Bit b marks body number b, so column 3 adds 8; its separation is still filled in.
    if (undefined_object(other)) r.undefined_columns |= 1 << b;
    double lng_b = 0.0, lat_b = 0.0;
    separation_place(pb, equatorial, lng_b, lat_b);
    r.shown[b] = true;
    r.separation[b] = angular_separation(lng_a, lat_a, lng_b, lat_b);
  }
  return r;
}

JupiterValues jupiter_values(double mjd) {
  JupiterValues v;
  jupiter_moons(mjd, v.x, v.y, v.z, v.system_i, v.system_ii);
  return v;
}

SaturnValues saturn_values(const SaturnPlace& place, const SaturnMoons& moons) {
  SaturnValues v;
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    const SaturnMoon& m = moons[k];
    // x and y change sign so that east and south count as positive; z stays positive toward the
    // Earth.
    v.moons[k] = {-m.x, -m.y, m.z, m.mag};
  }
  v.ring_tilt = place.tilt;
  return v;
}

SaturnValues saturn_values(double mjd) {
  SaturnPlace place;
  SaturnMoons moons;
  // The Saturn module counts in Julian dates, so the offset is added before the call.
  saturn_system(mjd + MJD_JD_OFFSET, place, moons);
  return saturn_values(place, moons);
}

}  // namespace tarvo
