#include "sky/jupiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/moon_systems.h"

namespace tarvo {
namespace {

constexpr double kRadPerDeg = PI / 180.0;
constexpr const char* kNames[4] = {"Io", "Europa", "Ganymede", "Callisto"};

// Moments from 1790 to 2064 at an odd step, so every phase of every moon and
// of both rotations is met.
template <typename F>
void for_many_moments(F f) {
  for (double d = -40000.0; d <= 60000.0; d += 97.3137) f(d);
}

TEST(JupiterMoons, CentralMeridiansLieInRange) {
  for_many_moments([](double d) {
    const JupiterSystem m = jupiter_system_at(d);
    EXPECT_GE(m.system_i, 0.0) << d;
    EXPECT_LT(m.system_i, 360.0) << d;
    EXPECT_GE(m.system_ii, 0.0) << d;
    EXPECT_LT(m.system_ii, 360.0) << d;
  });
}

TEST(JupiterMoons, SystemsTurnAtTheirRates) {
  // System I turns 877.8169088 deg a day, System II 870.1869088; over a
  // hundredth of a day the Earth's motion moves the meridians by about 0.0015
  // degrees more.
  const JupiterSystem a = jupiter_system_at(30000.0), b = jupiter_system_at(30000.01);
  EXPECT_NEAR(std::remainder(b.system_i - a.system_i - 8.778169088, 360.0), 0.0, 0.003);
  EXPECT_NEAR(std::remainder(b.system_ii - a.system_ii - 8.701869088, 360.0), 0.0, 0.003);
}

TEST(JupiterMoons, EachMoonStaysOnItsOrbit) {
  // X^2 + Z^2 = r^2 with r = mean radius +- its one periodic term.
  constexpr double kMean[4] = {5.9061, 9.3972, 14.9894, 26.3649};
  constexpr double kSwing[4] = {0.0244, 0.0889, 0.0227, 0.1944};
  for_many_moments([&](double d) {
    const JupiterSystem m = jupiter_system_at(d);
    for (int i = 0; i < 4; ++i) {
      const double r = std::hypot(m.x[i], m.z[i]);
      EXPECT_GE(r, kMean[i] - kSwing[i] - 1e-12) << kNames[i] << " at d " << d;
      EXPECT_LE(r, kMean[i] + kSwing[i] + 1e-12) << kNames[i] << " at d " << d;
    }
  });
}

TEST(JupiterMoons, AllMoonsShareOneViewingLatitude) {
  // Y_i = Z_i sin D with one D, the Jovicentric declination of the Earth,
  // which stays within about 4 degrees.
  bool seen_north = false, seen_south = false;
  for_many_moments([&](double d) {
    const JupiterSystem m = jupiter_system_at(d);
    for (int i = 1; i < 4; ++i)
      EXPECT_NEAR(m.y[i] * m.z[0], m.y[0] * m.z[i], 1e-9) << kNames[i] << " at d " << d;
    const double sin_d = m.y[3] / m.z[3];
    EXPECT_LE(std::fabs(sin_d), std::sin(4.5 * kRadPerDeg)) << d;
    (sin_d > 0 ? seen_north : seen_south) = true;
  });
  EXPECT_TRUE(seen_north && seen_south) << "the Earth crosses Jupiter's equator";
}

TEST(JupiterMoons, YVanishesWhenTheEarthIsInJupitersEquator) {
  // Find a moment of D = 0 from the sign change of Y / Z (= sin D) and
  // bisect to it: there every moon's Y is 0.
  auto sin_d = [](double d) {
    const JupiterSystem m = jupiter_system_at(d);
    return m.y[3] / m.z[3];
  };
  // Monthly steps from 2000 Jan 1; D changes sign twice in each 12-year orbit.
  double lo = 36525.0, hi = lo + 30.0;
  while (sin_d(lo) * sin_d(hi) > 0 && hi < 36525.0 + 5000.0) lo = hi, hi += 30.0;
  ASSERT_LT(sin_d(lo) * sin_d(hi), 0.0) << "no sign change of D found";
  for (int k = 0; k < 60; ++k) {
    const double mid = (lo + hi) / 2;
    (sin_d(mid) * sin_d(lo) > 0 ? lo : hi) = mid;
  }
  const JupiterSystem m = jupiter_system_at(lo);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(m.y[i], 0.0, 1e-9) << kNames[i];
}

TEST(JupiterMoons, InnerMoonsKeepTheLaplaceResonance) {
  // Io, Europa and Ganymede are locked: l1 - 3 l2 + 2 l3 = 180 degrees. Here
  // the longitudes carry their periodic corrections (at most 0.472, 1.073
  // and 0.174 degrees), so the sum may stray by 0.472 + 3 * 1.073 + 2 * 0.174.
  for_many_moments([](double d) {
    const JupiterSystem m = jupiter_system_at(d);
    double l[3];
    for (int i = 0; i < 3; ++i) l[i] = std::atan2(-m.x[i], m.z[i]) / kRadPerDeg;
    const double laplace = std::remainder(l[0] - 3 * l[1] + 2 * l[2] - 180.0, 360.0);
    EXPECT_LE(std::fabs(laplace), 0.472 + 3 * 1.073 + 2 * 0.174 + 1e-3) << d;
  });
}

}  // namespace
}  // namespace tarvo
