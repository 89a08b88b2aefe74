// Pluto against the almanac program aa (astronomical-almanac, Debian), which
// fits DE404 to about 1" for Pluto; ERFA has no Pluto. aa was run with TDT
// set equal to UT (as the theories here are handed the same number) at
// 0 E, 0 N, for 1 July of every hundredth year from 1600 to 2400, and its
// "Apparent: R.A., Dec." (true equator and equinox of date) and "true
// geocentric distance" are below.
//
// Pluto's theory is a fixed ellipse: its mean motion, 0.3980332167
// revolutions a century, is an osculating value of near the present, 1.9
// degrees a century slower than Pluto's mean motion over its 248-year
// orbit. So the place is good to 0.16 degrees in 2000 but drifts to 2
// degrees by 1900 and 2100 and to 10 degrees by 1600 and 2400. Each case
// may stray only 1% and 30" beyond the angle it showed when these cases
// were written, and 0.01 AU beyond its distance difference, so that a
// mistyped element or a broken reduction shows while the theory's own
// drift does not.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

#include "sky/body_position.h"
#include "support/erfa_reference.h"
#include "support/fixtures.h"

namespace tarvo {
namespace {

struct AaCase {
  double jd;
  double ra_deg, dec_deg;  // apparent, of date
  double delta_au;
  double measured_arcsec;  // angle from aa's place when written
  double measured_au;      // |edist - delta| when written
};
constexpr std::array<AaCase, 9> kCases = {{
    {2305629.5, 28.564121, -6.358525, 48.8961143, 36306.4, 1.1767},
    {2342153.5, 134.474742, 24.639961, 37.5897211, 33701.2, 0.7967},
    {2378677.5, 341.147913, -21.609000, 40.4673220, 23311.5, 1.1548},
    {2415201.5, 76.508883, 13.547367, 47.8206812, 7168.9, 0.4637},
    {2451726.5, 250.808696, -10.947025, 29.3988654, 566.2, 0.0160},
    {2488250.5, 38.317104, -2.479617, 49.3743075, 9345.5, 0.5228},
    {2524774.5, 148.803296, 22.170739, 36.3873990, 28835.9, 1.1021},
    {2561298.5, 353.267438, -17.727800, 41.6331889, 31390.4, 0.6508},
    {2597823.5, 87.311087, 15.149892, 47.3375308, 39325.5, 1.2662},
}};

class PlutoAccuracy : public ComputingTest {};

TEST_F(PlutoAccuracy, ApparentPlaceAndDistanceAgainstAaFrom1600To2400) {
  constexpr double rad_per_deg = PI / 180.0;
  for (const AaCase& k : kCases) {
    BodyPosition p;
    body_position(PLUTO, 0.0, site_at(k.jd - MJD_JD_OFFSET, 0.0), p);
    const double angle =
        separation_arcsec(p.ra, p.dec, k.ra_deg * rad_per_deg, k.dec_deg * rad_per_deg);
    std::printf("JD %.1f: %8.1f\"  %.4f AU\n", k.jd, angle, std::fabs(p.edist - k.delta_au));
    EXPECT_LT(angle, k.measured_arcsec * 1.01 + 30.0) << "JD " << k.jd;
    EXPECT_LT(std::fabs(p.edist - k.delta_au), k.measured_au + 0.01) << "JD " << k.jd;
  }
}

}  // namespace
}  // namespace tarvo
