// Nutation against ERFA's IAU 1980 series (eraNut80). The system's short
// series is the older one (Woolard's coefficients, -17.2327" for the main
// term where IAU 1980 has -17.1996") with 13 terms in longitude and 9 in
// obliquity; the coefficient differences and the terms left out make up
// its error. Measured over 1900-2100: 0.161" in longitude, 0.051" in
// obliquity; the bounds are those rounded up.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "time/circumstances.h"
#include "astro/reductions.h"
#include "support/fixtures.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr double kArcsec = PI / 180.0 / 3600.0;

class NutationAccuracy : public ComputingTest {};

TEST_F(NutationAccuracy, AgainstIau1980Over1900To2100) {
  double worst_dpsi = 0.0;
  double worst_deps = 0.0;
  // Every 1.37 days: all phases of the fortnightly and monthly terms.
  for (double mjd = cal_mjd(1, 1.0, 1900); mjd < cal_mjd(1, 1.0, 2101); mjd += 1.37) {
    double deps = 0.0;
    double dpsi = 0.0;
    nutation(mjd, deps, dpsi);
    double dpsi_ref = 0.0;
    double deps_ref = 0.0;
    eraNut80(MJD_JD_OFFSET, mjd, &dpsi_ref, &deps_ref);
    worst_dpsi = std::max(worst_dpsi, std::fabs(dpsi - dpsi_ref) / kArcsec);
    worst_deps = std::max(worst_deps, std::fabs(deps - deps_ref) / kArcsec);
  }
  EXPECT_LT(worst_dpsi, 0.2) << "arc seconds";
  EXPECT_LT(worst_deps, 0.07) << "arc seconds";
}

}  // namespace
}  // namespace tarvo
