// The positional toolbox: range reduction, time of day on MJDs, local
// sidereal time, the horizon, ecliptic and parallax transforms and Kepler's
// equation. Angles in radians, times of day and sidereal times in hours.
#pragma once

#include "astro/circumstances.h"

namespace tarvo {

// value - period * floor(value / period): into [0, period).
void reduce_range(double& value, double period);
// MJD of the UT midnight that begins the day of mjd.
double mjd_day(double mjd);
// UT hours since that midnight.
double mjd_hours(double mjd);
// Rounds mjd to the nearest whole second.
void nearest_second(double& mjd);
// Local sidereal time of c.mjd at c.lng, hours in [0, 24).
double local_sidereal_time(const Circumstances& c);

// Horizon transform; hour angle positive west in [0, 2pi), azimuth from
// north through east.
void hadec_to_altaz(double lat, double ha, double dec, double& alt, double& az);
void altaz_to_hadec(double lat, double alt, double az, double& ha, double& dec);

// Mean obliquity of the ecliptic at mjd, radians.
double mean_obliquity(double mjd);
// Ecliptic of date <-> equator of date, with the true obliquity.
void ecliptic_to_equatorial(double mjd, double beta, double lambda, double& ra, double& dec);
void equatorial_to_ecliptic(double mjd, double ra, double dec, double& beta, double& lambda);

// Diurnal parallax: geocentric hour angle and declination to topocentric
// for a site at lat with elevation elev (earth radii); hp is the body's
// equatorial horizontal parallax.
void topocentric(double ha, double dec, double lat, double elev, double hp, double& ha_topo,
                 double& dec_topo);
// Horizontal parallax of a body at d AU (18.02 arc seconds at 1 AU).
inline constexpr double PARALLAX_AT_1_AU = 8.736986301369863e-05;

// Kepler's equation: true anomaly nu and eccentric (or hyperbolic) anomaly
// ecc_anomaly for mean anomaly m and eccentricity e.
void solve_kepler(double m, double e, double& nu, double& ecc_anomaly);

}  // namespace tarvo
