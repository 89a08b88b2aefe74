// The positional toolbox: range reduction, time of day on MJDs, local
// sidereal time, the horizon, ecliptic and parallax transforms and Kepler's
// equation. Angles in radians, times of day and sidereal times in hours,
// moments as MJDs (days from 1899 Dec 31 12h UT, a UT midnight ends in .5).
// Azimuth from north through east; hour angle positive west.
#pragma once

#include "astro/phasor.h"

#include "astro/direction.h"
#include "time/circumstances.h"
#include "time/days.h"

namespace tarvo {

// Local sidereal time of c.mjd at c.lng (+ east), hours in [0, 24).
double local_sidereal_time(const Circumstances& c);

// Horizon transform at latitude lat.
//   ha, dec   hour angle in [0, 2pi) (+ west), declination
//   alt, az   altitude, azimuth in [0, 2pi) from north through east
// Finite at the poles (the divisor cos alt cos lat is floored at 1e-20).
void hadec_to_altaz(double lat, double ha, double dec, double& alt, double& az);
void altaz_to_hadec(double lat, double alt, double az, double& ha, double& dec);
// The same for a direction in the hour-angle frame (x toward the meridian,
// y toward the west, z toward the pole; any length).
void hadec_to_altaz(double lat, const Direction& hour_frame, double& alt, double& az);

// Mean obliquity of the ecliptic at mjd, radians. Cached by moment.
double mean_obliquity(double mjd);
// Ecliptic of date <-> equator of date, with the true obliquity (mean plus
// nutation). Latitude beta, longitude lambda in [0, 2pi); ra in [0, 2pi).
void ecliptic_to_equatorial(double mjd, double beta, double lambda, double& ra, double& dec);
void equatorial_to_ecliptic(double mjd, double ra, double dec, double& beta, double& lambda);
// A direction in ecliptic coordinates of date turned to the equator of date.
Direction ecliptic_to_equatorial(double mjd, const Direction& ecliptic);

// Diurnal parallax: geocentric hour angle and declination to topocentric.
//   lat, elev          site latitude, elevation in earth radii
//   hp                 the body's equatorial horizontal parallax
//   ha_topo, dec_topo  topocentric hour angle in [0, 2pi), declination
// A body with no parallax (sin hp = 0) keeps its place.
void topocentric(double ha, double dec, double lat, double elev, double hp, double& ha_topo,
                 double& dec_topo);
// The same for a direction in the hour-angle frame, of a body with
// horizontal parallax sin_hp: it becomes the direction from the site
// (scaled by sin_hp; sin_hp 0 leaves it as it is).
void topocentric(double lat, double elev, double sin_hp, Direction& hour_frame);
// Horizontal parallax of a body at 1 AU (18.02 arc seconds); a body at d AU
// has PARALLAX_AT_1_AU / d.
inline constexpr double PARALLAX_AT_1_AU = 8.736986301369863e-05;

// Kepler's equation for mean anomaly m and eccentricity e.
//   e < 1   ellipse: m is reduced into [-pi, pi]; ecc_anomaly is E with
//           E - e sin E = m to 1e-6
//   e >= 1  hyperbola: m as given; ecc_anomaly is H with e sinh H - H = m
//           to 1e-6
//   nu      true anomaly, radians
// e = 1 exactly is solved as the hyperbola of the next eccentricity above
// 1 (1 + 2^-52), the limit from above: finite, with nu near +-pi for m != 0
// and 0 for m = 0. A non-finite m or e gives NaN results.
void solve_kepler(double m, double e, double& nu, double& ecc_anomaly);

// The eccentric anomaly E of an ellipse (0 <= e < 1) for the mean anomaly m,
// radians, found as solve_kepler finds it, with its sine and cosine: from
// them the true anomaly and the radius vector need no further trigonometry
// (r = a (1 - e cos E), r cos nu = a (cos E - e), r sin nu = a sqrt(1 - e^2) sin E).
// All three are NaN for a non-finite m or e.
struct EccentricAnomaly {
  double anomaly = 0.0;
  double sin = 0.0;
  double cos = 1.0;
};
EccentricAnomaly eccentric_anomaly(double m, double e);
// The same with the phasor of m already in hand (from a nearby m turned by
// the difference, say), which Newton's first step then needs no libm for.
EccentricAnomaly eccentric_anomaly(double m, double e, Phasor of_m);

// Tests: empties the caches (latitude, obliquity, ecliptic, parallax site).
void angles_reset_for_tests();

}  // namespace tarvo
