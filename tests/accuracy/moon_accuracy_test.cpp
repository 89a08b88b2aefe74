// The lunar theory against ERFA over 1900-2100.
//
// Reference: eraMoon98, the geocentric geometric Moon in the GCRS (equator
// and equinox of J2000 to within the 0.02" frame bias). eraEcm06 rotates it
// to the mean ecliptic and mean equinox of date (IAU 2006 bias-precession,
// then the mean obliquity of date about the x axis), the frame in which
// moon_position gives its place; no nutation on either side.
//
// moon_position takes UT and ERFA takes TT. Both are handed the same
// number, so Delta T (up to 2 minutes here, that is up to 1' of lunar
// motion) stays out and the figures measure the theory itself.
//
// Parallax: ERFA's distance turned into an equatorial horizontal parallax
// with the Earth's equatorial radius 6378.14 km, the one the series is
// built on.

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "time/circumstances.h"
#include "astro/moon.h"
#include "support/erfa_reference.h"

namespace tarvo {
namespace {

constexpr double KM_PER_AU = 149597870.7;
constexpr double EARTH_RADIUS_KM = 6378.14;
constexpr double FIRST_MJD = 0.0;     // 1900 Jan 0.5
constexpr double LAST_MJD = 73050.0;  // 2100 Jan 0.5
constexpr double STEP_DAYS = 0.7071;  // not commensurate with any lunar period

// Largest differences measured with these settings (about 103000 moments):
// longitude 12.7" (rms 3.0"), latitude 7.3" (rms 1.8"), parallax 0.40"
// (46 km of distance). Bounds sit just above. No term of the series leaves
// a residual above 0.7" when the differences are projected on its argument,
// so no coefficient is mistyped; the rest is the truncation of the series.
constexpr double LONGITUDE_BOUND_ARCSEC = 14.0;
constexpr double LATITUDE_BOUND_ARCSEC = 8.5;
constexpr double PARALLAX_BOUND_ARCSEC = 0.5;
constexpr double DISTANCE_BOUND_KM = 55.0;

struct Place {
  double lon;       // radians in [0, 2pi)
  double lat;       // radians
  double parallax;  // radians
  double r_km;
};

Place erfa_moon(double mjd) {
  double pv[2][3];
  eraMoon98(MJD_JD_OFFSET, mjd, pv);
  const Spherical s = ecliptic_of_date(mjd, pv[0]);
  Place p{};
  p.lon = s.lon;
  p.lat = s.lat;
  p.r_km = s.r * KM_PER_AU;
  p.parallax = std::asin(EARTH_RADIUS_KM / p.r_km);
  return p;
}

TEST(MoonAccuracy, AgreesWithMoon98OnTheMeanEclipticOfDate) {
  double worst_lon = 0.0, worst_lat = 0.0, worst_par = 0.0, worst_km = 0.0;
  double at_lon = 0.0, at_lat = 0.0, at_par = 0.0;
  for (double mjd = FIRST_MJD; mjd <= LAST_MJD; mjd += STEP_DAYS) {
    double lambda = 0.0, beta = 0.0, parallax = 0.0;
    moon_position(mjd, lambda, beta, parallax);
    const Place ref = erfa_moon(mjd);
    const double dlon = angle_difference(lambda, ref.lon) * ARCSEC_PER_RAD;
    const double dlat = std::fabs(beta - ref.lat) * ARCSEC_PER_RAD;
    const double dpar = std::fabs(parallax - ref.parallax) * ARCSEC_PER_RAD;
    const double dkm = std::fabs(EARTH_RADIUS_KM / std::sin(parallax) - ref.r_km);
    if (dlon > worst_lon) worst_lon = dlon, at_lon = mjd;
    if (dlat > worst_lat) worst_lat = dlat, at_lat = mjd;
    if (dpar > worst_par) worst_par = dpar, at_par = mjd;
    if (dkm > worst_km) worst_km = dkm;
  }
  EXPECT_LT(worst_lon, LONGITUDE_BOUND_ARCSEC) << "at mjd " << at_lon;
  EXPECT_LT(worst_lat, LATITUDE_BOUND_ARCSEC) << "at mjd " << at_lat;
  EXPECT_LT(worst_par, PARALLAX_BOUND_ARCSEC) << "at mjd " << at_par;
  EXPECT_LT(worst_km, DISTANCE_BOUND_KM);
  RecordProperty("worst_longitude_arcsec", std::to_string(worst_lon));
  RecordProperty("worst_latitude_arcsec", std::to_string(worst_lat));
  RecordProperty("worst_parallax_arcsec", std::to_string(worst_par));
}

// Before 1900 the fractional parts of the mean arguments turn negative; the
// place must stay as good (ERFA's series is valid for centuries either side).
TEST(MoonAccuracy, HoldsBefore1900) {
  double worst_lon = 0.0;
  for (double mjd = -36525.0; mjd < 0.0; mjd += 3.1416) {
    double lambda = 0.0, beta = 0.0, parallax = 0.0;
    moon_position(mjd, lambda, beta, parallax);
    const Place ref = erfa_moon(mjd);
    worst_lon = std::fmax(worst_lon, angle_difference(lambda, ref.lon) * ARCSEC_PER_RAD);
  }
  // Measured: 16.2" over 1800-1900 (latitude 6.8", parallax 0.38").
  EXPECT_LT(worst_lon, 20.0);
}

}  // namespace
}  // namespace tarvo
