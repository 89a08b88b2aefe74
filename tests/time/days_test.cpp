/*
 * Holds reduce_range to the exact bits of a plain floor-based reduction, over edge values and
 * repeatable random ones for four periods, and checks that NaN stays NaN.
 */
#include "time/days.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "time/units.h"

namespace tarvo {
namespace {

// The general form alone, as reduce_range was before its shortcuts.
double reduced_by_floor(double value, double period) {
  value -= period * std::floor(value / period);
  if (value < 0.0) value += period;
  // Rounding can land on the period itself: -1e-17 over 360 has floor -1 and becomes 360.0, which
  // this turns into 0.
  if (value >= period) value -= period;
  return value;
}

// Unlike ==, this tells -0.0 from 0.0; the floor form turns -0.0 into 0.0, so a shortcut returning
// it untouched would fail.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ReduceRange, ShortcutsGiveTheGeneralFormsBits) {
  for (const double period : {TWO_PI, 360.0, 24.0, 1.0}) {
    const double below = std::nextafter(period, 0.0);
    const double twice_below = std::nextafter(2.0 * period, 0.0);
    const double edges[] = {0.0, -0.0, 1e-300, -1e-300, -1e-17, below, period,
                            std::nextafter(period, 1e9), twice_below, 2.0 * period, -period,
                            std::nextafter(-period, 0.0), std::nextafter(-period, -1e9),
                            -2.0 * period, 1e12, -1e12};
    for (const double v : edges) {
      double r = v;
      reduce_range(r, period);
      EXPECT_TRUE(same_bits(r, reduced_by_floor(v, period))) << v << " over " << period;
    }
    // The seed is the period cut to an integer, so each run draws the same values.
    std::mt19937_64 random(period);
    std::uniform_real_distribution<double> spread(-3.0 * period, 4.0 * period);
    for (int i = 0; i < 200000; ++i) {
      const double v = spread(random);
      double r = v;
      reduce_range(r, period);
      // ASSERT ends the test at the first mismatch instead of reporting up to 200000.
      ASSERT_TRUE(same_bits(r, reduced_by_floor(v, period))) << v << " over " << period;
    }
  }
  double nan = std::numeric_limits<double>::quiet_NaN();
  reduce_range(nan, TWO_PI);
  EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
}  // namespace tarvo
