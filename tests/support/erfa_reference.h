// The ERFA side of the accuracy tests: the reference places the theories
// are compared with, and the measures of their differences. ERFA takes its
// vectors and matrices through non-const pointers, hence the non-const
// array parameters.
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "time/circumstances.h"

namespace tarvo {

inline constexpr double ARCSEC_PER_RAD = 206264.80624709636;
inline constexpr double LIGHT_DAYS_PER_AU = ERFA_AULT / ERFA_DAYSEC;

// A vector in spherical coordinates: lon in [0, 2pi) and lat, radians; r
// in the vector's unit.
struct Spherical {
  double lon;
  double lat;
  double r;
};

// p turned by the rotation matrix rm, in spherical coordinates.
inline Spherical spherical_in(double rm[3][3], double p[3]) {
  double q[3];
  eraRxp(rm, p, q);
  Spherical s{};
  eraP2s(q, &s.lon, &s.lat, &s.r);
  s.lon = eraAnp(s.lon);
  return s;
}

// p, given in the GCRS (the equator and equinox of J2000 to within the
// 0.02" frame bias), rotated to the mean ecliptic and equinox of date by
// eraEcm06 (IAU 2006 bias-precession, then the mean obliquity of date);
// mjd is taken as TT.
inline Spherical ecliptic_of_date(double mjd, double p[3]) {
  double rm[3][3];
  eraEcm06(MJD_JD_OFFSET, mjd, rm);
  return spherical_in(rm, p);
}

// The smaller difference of two angles, radians, in [0, pi].
inline double angle_difference(double a, double b) { return std::fabs(eraAnpm(a - b)); }

// Angle between two directions given by longitude-like and latitude-like
// angles (radians), arc seconds.
inline double separation_arcsec(double a1, double d1, double a2, double d2) {
  return eraSeps(a1, d1, a2, d2) * ARCSEC_PER_RAD;
}

// g (a geocentric vector, AU) turned by the annual aberration of the
// Earth's barycentric velocity vb (AU a day), the Earth being sun_dist AU
// from the Sun (eraAb, with light deflection by the Sun).
inline void add_annual_aberration(double g[3], double vb[3], double sun_dist) {
  double v[3];
  eraSxp(LIGHT_DAYS_PER_AU, vb, v);  // in units of c
  const double bm1 = std::sqrt(1.0 - eraPdp(v, v));
  double r = 0.0, u[3], ab[3];
  eraPn(g, &r, u);
  eraAb(u, v, sun_dist, bm1, ab);
  eraSxp(r, ab, g);
}

// The Sun's apparent geocentric vector (AU, GCRS) at the TT date1 + date2:
// minus the heliocentric Earth of eraEpv00, with annual aberration.
inline void sun_apparent_geocentric(double date1, double date2, double g[3]) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(date1, date2, pvh, pvb);
  eraSxp(-1.0, pvh[0], g);
  add_annual_aberration(g, pvb[1], eraPm(pvh[0]));
}

// The Moon's geocentric vector (AU, GCRS) as seen at the TT date1 + date2:
// eraMoon98's position less the Moon's motion over the light time (1.3 s).
// dist is the geometric distance, AU.
inline void moon_seen_geocentric(double date1, double date2, double g[3], double& dist) {
  double pv[2][3];
  eraMoon98(date1, date2, pv);
  dist = eraPm(pv[0]);
  double back[3];
  eraSxp(-dist * LIGHT_DAYS_PER_AU, pv[1], back);
  eraPpp(pv[0], back, g);
}

// Hour angle in [-pi, pi) and declination, radians, of tod (a geocentric
// vector on the true equator and equinox of date, AU) as seen from the site
// at longitude lng (+ east) and latitude lat (radians, WGS84) and height_m
// metres, at the Greenwich apparent sidereal time gast. The site comes from
// eraGd2gc turned by gast about the pole; polar motion is ignored.
inline void topocentric_hadec(double tod[3], double lng, double lat, double height_m, double gast,
                              double& ha, double& dec) {
  double itrs[3];
  eraGd2gc(ERFA_WGS84, lng, lat, height_m, itrs);
  double site_au[3];
  eraSxp(1.0 / ERFA_DAU, itrs, site_au);
  double rz[3][3];
  eraIr(rz);
  eraRz(-gast, rz);
  double site[3];
  eraRxp(rz, site_au, site);
  double topo[3];
  eraPmp(tod, site, topo);
  double ra = 0.0;
  eraC2s(topo, &ra, &dec);
  ha = eraAnpm(gast + lng - ra);
}

}  // namespace tarvo
