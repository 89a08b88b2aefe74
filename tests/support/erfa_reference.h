// The ERFA side of the accuracy tests: the reference places the theories
// are compared with, and the measures of their differences. ERFA takes its
// vectors and matrices through non-const pointers, hence the non-const
// array parameters.
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <array>
#include <cmath>
#include <vector>

#include "astro/body.h"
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

// eraPlan94's numbers of Mercury to Neptune, by BodyId (3, the Earth-Moon
// barycentre, is skipped).
inline constexpr std::array<int, 7> PLAN94_NUMBER = {1, 2, 4, 5, 6, 7, 8};

// Apparent geocentric vector (AU, GCRS) of the Sun, the Moon or Mercury to
// Neptune at the TT date MJD_JD_OFFSET + mjd: the planet one light time
// earlier (iterated) less the Earth at mjd, with annual aberration for the
// Sun and the planets; the Moon as moon_seen_geocentric gives it. edist is
// the geometric distance, AU.
inline void apparent_geocentric(BodyId body, double mjd, double g[3], double& edist) {
  if (body == MOON) {
    moon_seen_geocentric(MJD_JD_OFFSET, mjd, g, edist);
    return;
  }
  double pvh[2][3], pvb[2][3];
  eraEpv00(MJD_JD_OFFSET, mjd, pvh, pvb);
  double tau = 0.0;
  for (int i = 0; i < 4; ++i) {
    double p[3] = {0.0, 0.0, 0.0};  // the Sun at the heliocentre
    if (body != SUN) {
      double pv[2][3];
      eraPlan94(MJD_JD_OFFSET, mjd - tau, PLAN94_NUMBER[body], pv);
      eraCp(pv[0], p);
    }
    double d[3];
    eraPmp(p, pvh[0], d);
    if (i == 0) edist = eraPm(d);
    eraCp(d, g);
    tau = eraPm(d) * LIGHT_DAYS_PER_AU;
  }
  add_annual_aberration(g, pvb[1], eraPm(pvh[0]));
}

// Moments in [from, to] where f (of an MJD) crosses 0 upwards (a rising) or
// downwards, bisected to 0.1 second between samples 10 minutes apart.
template <typename F>
std::vector<double> crossings(F f, double from, double to, bool upwards) {
  std::vector<double> found;
  const double step = 10.0 / 1440.0;
  double t0 = from, f0 = f(t0);
  for (double t1 = from + step; t1 <= to + 1e-9; t1 += step) {
    const double f1 = f(t1);
    if ((upwards && f0 < 0 && f1 >= 0) || (!upwards && f0 > 0 && f1 <= 0)) {
      double a = t0, b = t1, fa = f0;
      while (b - a > 0.1 / 86400.0) {
        const double m = 0.5 * (a + b), fm = f(m);
        if ((fm < 0) == (fa < 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      found.push_back(0.5 * (a + b));
    }
    t0 = t1;
    f0 = f1;
  }
  return found;
}

}  // namespace tarvo
