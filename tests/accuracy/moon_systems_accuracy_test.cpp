// The viewing geometry of the Jupiter and Saturn moon theories against
// ERFA, 1600 to 2400: how far the Earth stands above Jupiter's equator
// (the D that tips every moon's Y) and above Saturn's ring plane (the ring
// tilt, which does the same for Saturn's moons). Neither ERFA nor aa has
// the moons themselves; this is the part of their places that an
// independent reference can check.
//
// Reference: the planet from eraPlan94 one light time earlier (iterated)
// less the Earth from eraEpv00, in the J2000 frame, against the IAU poles
// of Jupiter (ra 268.056595 - 0.006499 T, dec 64.495303 + 0.002413 T) and
// Saturn (ra 40.589 - 0.036 T, dec 83.537 - 0.004 T), T in Julian
// centuries from J2000, degrees. Moments as they are (no Delta T).
//
// Measured, every 50 days: Jupiter's D within 0.066 degrees throughout.
// The ring tilt uses a fixed pole, (40.09, 83.49) degrees, read against
// the equator of date: that is Saturn's pole referred to the equator of
// about 1989, so the tilt is good to 0.1 degree near then and drifts by
// about 0.0065 degrees a year away from it as the equator precesses
// (measured 0.60 in 1900-2000, 0.75 in 2000-2100, 2.5 in 1600 and 2.7 in
// 2400). The bound follows that drift.

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "support/erfa_reference.h"
#include "support/fixtures.h"
#include "support/moon_systems.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr int PLAN94_JUPITER = 5;
constexpr int PLAN94_SATURN = 6;

// Latitude of the Earth over the equator of the planet (eraPlan94 number)
// whose pole lies at (pole_ra, pole_dec), J2000 degrees.
double earth_latitude_deg(int planet, double mjd, double pole_ra, double pole_dec) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(MJD_JD_OFFSET, mjd, pvh, pvb);
  double g[3] = {0.0, 0.0, 0.0};
  double tau = 0.0;
  for (int i = 0; i < 3; ++i) {
    double pv[2][3];
    eraPlan94(MJD_JD_OFFSET, mjd - tau, planet, pv);
    eraPmp(pv[0], pvh[0], g);
    tau = eraPm(g) * LIGHT_DAYS_PER_AU;
  }
  double pole[3];
  eraS2c(pole_ra * ERFA_DD2R, pole_dec * ERFA_DD2R, pole);
  // The planet seen from the Earth, so the Earth seen from the planet is -g.
  return -std::asin(eraPdp(pole, g) / eraPm(g)) * ERFA_DR2D;
}

constexpr double kJupiterBoundDeg = 0.08;
// The tilt's bound: its error near 1989 plus the fixed pole's drift.
double tilt_bound_deg(double year) { return 0.2 + 0.0072 * std::fabs(year - 1989.0); }

TEST(MoonSystemsAccuracy, JupiterAndSaturnViewingLatitudesFrom1600To2400) {
  double worst_jupiter = 0.0, worst_tilt_ratio = 0.0;
  for (double year = 1600.0; year < 2400.0; year += 50.0 / 365.25) {
    const double mjd = year_mjd(year);
    const double t = (mjd + MJD_JD_OFFSET - ERFA_DJ00) / ERFA_DJC;

    // Y = Z sin D for every moon: read from the one of Ganymede and
    // Callisto with the larger Z.
    const JupiterSystem j = jupiter_system_at(mjd);
    const int k = std::fabs(j.z[3]) > std::fabs(j.z[2]) ? 3 : 2;
    const double d = std::asin(j.y[k] / j.z[k]) * ERFA_DR2D;
    const double d_ref =
        earth_latitude_deg(PLAN94_JUPITER, mjd, 268.056595 - 0.006499 * t, 64.495303 + 0.002413 * t);
    const double jupiter_error = std::fabs(d - d_ref);
    worst_jupiter = std::max(worst_jupiter, jupiter_error);
    EXPECT_LT(jupiter_error, kJupiterBoundDeg) << year;

    const SaturnSystem s = saturn_system_at(mjd + MJD_JD_OFFSET);
    const double tilt_ref =
        earth_latitude_deg(PLAN94_SATURN, mjd, 40.589 - 0.036 * t, 83.537 - 0.004 * t);
    const double tilt_error = std::fabs(s.place.tilt - tilt_ref);
    worst_tilt_ratio = std::max(worst_tilt_ratio, tilt_error / tilt_bound_deg(year));
    EXPECT_LT(tilt_error, tilt_bound_deg(year)) << year;
  }
  std::printf("Jupiter D worst %.3f deg; Saturn tilt worst %.2f of its bound\n", worst_jupiter,
              worst_tilt_ratio);
}

}  // namespace
}  // namespace tarvo
