// Rising, upper transit and setting of a body on the local calendar day, and
// dawn and dusk (the Sun 18 degrees below the horizon). Results are cached
// per body, keyed by site, weather, epoch, local day and horizon rule.
#pragma once

#include "astro/body.h"
#include "time/circumstances.h"

namespace tarvo {

// One body's events on the local day.
//   rise_time, set_time, transit_time  hours after local midnight (0 to 24)
//   rise_az, set_az                    azimuths, radians from north through east
//   transit_alt                        altitude at upper transit, radians, refracted
//   flags                              RS_* bits; 0 when all three were found in the day
struct RiseSetInfo {
  double rise_time = 0.0;
  double set_time = 0.0;
  double transit_time = 0.0;
  double rise_az = 0.0;
  double set_az = 0.0;
  double transit_alt = 0.0;
  int flags = 0;
};

inline constexpr int RS_NORISE = 0x001;       // the rising time did not settle
inline constexpr int RS_RISE_EDGE = 0x002;    // rising within EDGE_HOURS of either end of the day
inline constexpr int RS_NOSET = 0x004;        // the setting time did not settle
inline constexpr int RS_SET_EDGE = 0x008;     // setting near either end of the day
inline constexpr int RS_CIRCUMPOLAR = 0x010;  // the body never sets
inline constexpr int RS_TRANS_EDGE = 0x020;   // transit near either end of the day
inline constexpr int RS_NEVERUP = 0x040;      // the body never rises
inline constexpr int RS_NOTRANS = 0x080;      // the transit time did not settle
inline constexpr int RS_ERROR = 0x100;        // the geometry has no solution

// A sidereal day in solar hours.
inline constexpr double SIDEREAL_DAY_HOURS = 23.9344696248;
// A solar day less a sidereal day, hours: an event this close to midnight
// may also happen a second time on the same day. Written as a literal:
// 24 - SIDEREAL_DAY_HOURS rounds to a double one unit larger in its last
// digit, and the edge rule is stated with this one.
inline constexpr double EDGE_HOURS = 0.06553037520000071;

// Horizon rules: the depression of the body's centre below the geometric
// horizon at rising and setting.
enum class HorizonRule {
  STANDARD_HZN,  // 34' refraction, plus 16' for the Sun and Moon
  ADAPTIVE_HZN,  // refraction for the site's weather plus semidiameter
  TWILIGHT_HZN,  // 18 degrees; the Sun only
};
using enum HorizonRule;

// riset_fixed statuses.
inline constexpr int RISET_FOUND = 0;
inline constexpr int RISET_NEVER_SETS = -1;
inline constexpr int RISET_NEVER_RISES = 1;
inline constexpr int RISET_ERROR = 2;

// Rise, transit and set of `body` on the local day of c.mjd (local = UTC -
// c.tz hours). Returns 1 when computed afresh, 0 when taken from the body's
// slot (same site, same local day, same horizon rule, force false, and for
// objects X and Y the same elements).
int rise_set_info(BodyId body, const Circumstances& c, bool force, HorizonRule horizon, RiseSetInfo& info);

// Dawn and dusk on the local day of c.mjd, hours after local midnight, with
// the RS_* flags of the Sun under TWILIGHT_HZN (RS_CIRCUMPOLAR: it never gets
// 18 degrees down). Returns 1 when computed afresh, 0 from its own slot.
int twilight(const Circumstances& c, double& dawn, double& dusk, int& flags);

// The iteration behind rise_set_info, without the cache; info.flags is
// set from scratch.
void rise_set_search(BodyId body, const Circumstances& c, HorizonRule horizon, RiseSetInfo& info);

// One evaluation for the body's topocentric place of date at moment mjd.
//   lst_rise, lst_set, lst_transit  local sidereal times, hours in [0, 24)
//   rise_az, set_az                 radians from north through east
//   transit_alt                     refracted altitude at transit, radians
//   status                          as riset_fixed
// TWILIGHT_HZN for any body but the Sun is an internal error: it is
// reported and the program ends.
void rise_set_at(BodyId body, double mjd, const Circumstances& c, HorizonRule horizon, double& lst_rise,
                 double& lst_set, double& lst_transit, double& rise_az, double& set_az,
                 double& transit_alt, int& status);

// Rising and setting of a fixed point at right ascension ra and declination
// dec (radians) for latitude lat, the centre `depression` radians below the
// geometric horizon.
//   lst_rise, lst_set  sidereal times, hours in [0, 24)
//   rise_az, set_az    radians from north through east (set_az = 2pi - rise_az)
//   status             RISET_FOUND, RISET_NEVER_SETS, RISET_NEVER_RISES or
//                      RISET_ERROR; the outputs are written only when found
void riset_fixed(double ra, double dec, double lat, double depression, double& lst_rise,
                 double& lst_set, double& rise_az, double& set_az, int& status);

// Upper transit of a point at ra, dec (radians) for c's site: the sidereal
// time in hours (ra itself) and the altitude, refracted for c's weather.
void transit_at(double ra, double dec, const Circumstances& c, double& lst_transit,
                double& transit_alt);

// Tests: empties every slot.
void rise_set_reset_for_tests();

}  // namespace tarvo
