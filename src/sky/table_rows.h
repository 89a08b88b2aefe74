// The data menus' rows computed into plain records, apart from their
// printing: what each column of a Planet Data, Rise/Set Info or Separations
// row shows, and the values of the Jupiter and Saturn menus. Each row is
// computed on its own from the circumstances, so a caller computes only the
// rows it needs; the menus print them (and the Watch views the moons').
#pragma once

#include <array>

#include "astro/body.h"
#include "objects/objects.h"
#include "sky/body_position.h"
#include "sky/rise_set.h"
#include "sky/saturn.h"
#include "time/circumstances.h"

namespace tarvo {

// ---- Planet Data ----------------------------------------------------------

// One body's row. place is body_position's (units and frames there); the
// has_* flags say which columns the row fills: R.A., Dec, Az, Alt, Size and
// VMag always, the others as below, of those the row's caller wants.
//   wanted                    what was computed: R.A. and Dec with the
//                             place, Az and Alt with the horizon, the other
//                             columns with the details
//   fresh                     the slowly changing columns were computed afresh:
//                             a step that is not forced prints only Az and Alt
//   undefined_object          object X or Y without a definition: place all
//                             zero; the printer shows undefined_object_message
//   earth_distance            Ea Dst as shown: AU, or miles for the Moon
//   earth_distance_in_miles   the Moon's
//   has_hlong                 H Long (none for a fixed object)
//   has_hlat                  H Lat (also none for the Sun)
//   has_earth_distance        the Moon, or edist > 0
//   has_sun_distance          Sn Dst, sdist > 0
//   has_elong                 all but the Sun
//   has_phase                 Phs, sdist > 0
struct PlanetDataRow {
  BodyId body = SUN;
  Wanted wanted = WANT_EVERYTHING;
  bool fresh = false;
  bool undefined_object = false;
  BodyPosition place{};
  double earth_distance = 0.0;
  bool earth_distance_in_miles = false;
  bool has_hlong = false;
  bool has_hlat = false;
  bool has_earth_distance = false;
  bool has_sun_distance = false;
  bool has_elong = false;
  bool has_phase = false;
};
// tolerance_arcsec and wanted as for body_position (the pass's policy).
PlanetDataRow planet_data_row(BodyId body, double tolerance_arcsec, const Circumstances& c,
                              Wanted wanted = WANT_EVERYTHING);

// ---- Rise/Set Info --------------------------------------------------------

// One body's row: info as rise_set_info gave it (the words and '+' marks
// follow its flags; the hours up below).
//   fresh             computed afresh: a step that is not forced prints nothing
//   undefined_object  as for Planet Data
struct RiseSetRow {
  BodyId body = SUN;
  bool fresh = false;
  bool undefined_object = false;
  RiseSetInfo info{};
};
// Objects X and Y are searched again whenever their elements changed.
// Inline: a warm pass asks it of every row and prints nothing.
inline RiseSetRow rise_set_row(BodyId body, HorizonRule horizon, const Circumstances& c) {
  RiseSetRow r;
  r.body = body;
  r.fresh = rise_set_info(body, c, false, horizon, r.info) != 0;
  r.undefined_object = undefined_object(body);
  return r;
}
// The hours above the horizon as the row shows them: 24 for a circumpolar
// body, 0 for one never up (or with no solution), else set - rise (+ 24
// when negative) with a failed rise taken at 0 h and a failed set at 24 h.
// Formed only for a row that is shown, so a step that shows nothing pays
// nothing for it.
double rise_set_hours_up(const RiseSetInfo& info);
// The rise or the set failed: a '+' behind the hours up.
bool rise_set_hours_up_marked(const RiseSetInfo& info);

// ---- Separations ----------------------------------------------------------

// One body's row: its angular distance (radians, by BodyId of the other
// body) from every other body whose cell is shown: not itself, and not an
// object that is off. Cells not shown are blank.
//   undefined_object   the row's own body is an object without a definition
//   undefined_columns  bit b: the cell of object b was computed without a
//                      definition (all zero place)
struct SeparationsRow {
  BodyId body = SUN;
  bool undefined_object = false;
  int undefined_columns = 0;
  std::array<bool, BODY_COUNT> shown{};
  std::array<double, BODY_COUNT> separation{};
};
// equatorial: between (ra, dec) places, else between horizon places (az, alt).
SeparationsRow separations_row(BodyId body, bool equatorial, double tolerance_arcsec,
                               const Circumstances& c);
// The angle between two places given as longitude and latitude, radians.
double angular_separation(double lng_a, double lat_a, double lng_b, double lat_b);

// ---- The Jupiter and Saturn menus ------------------------------------------

// As jupiter_moons gives them for the moment: the central meridians
// (degrees) and each Galilean moon's x, y, z (Jupiter radii, x east, y
// south, z toward the observer), Io to Callisto.
struct JupiterValues {
  double system_i = 0.0;
  double system_ii = 0.0;
  std::array<double, 4> x{}, y{}, z{};
};
JupiterValues jupiter_values(double mjd);

// A Saturn moon as the menu shows it: Saturn radii with x positive east and
// y positive south (the module's -x and -y), z toward the Earth, and its
// magnitude.
struct SaturnMoonValues {
  double x = 0.0, y = 0.0, z = 0.0, mag = 0.0;
};
struct SaturnValues {
  std::array<SaturnMoonValues, SATURN_MOON_COUNT> moons{};
  double ring_tilt = 0.0;  // degrees
};
// From the module's results (the Watch view draws from them too), or for
// the moment with the module's three calls in their order.
SaturnValues saturn_values(const SaturnPlace& place, const SaturnMoons& moons);
SaturnValues saturn_values(double mjd);

}  // namespace tarvo
