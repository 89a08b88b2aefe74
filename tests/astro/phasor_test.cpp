/*
 * Checks the phasor helpers, which carry an angle as its cosine c and sine s, against direct
 * computation. The small-angle series may differ from the library by rounding, while products of
 * angle multiples and the unrolled sum must match the full chain of multiplications and a plain
 * loop bit for bit.
 */
#include "astro/phasor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>

namespace tarvo {
namespace {

// Unlike ==, a byte comparison tells 0.0 from -0.0.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Phasor, SmallAngleSeriesIsTheLibrarysToTheLastBitOrSo) {
  for (double a : {0.0, 1e-300, -1e-12, 3e-8, -6e-4, 0.003, -0.0099, SMALL_ANGLE}) {
    const Phasor p = small_angle_phasor(a);
    EXPECT_NEAR(p.c, std::cos(a), 2.3e-16) << a;
    // The tolerance shrinks with the angle, as the sine does; 1e-18 keeps it above zero at a = 0.
    EXPECT_NEAR(p.s, std::sin(a), 1e-18 + 2.3e-16 * std::fabs(a)) << a;
  }
  // Beyond the series' reach, and for what is no number, the library's own.
  for (double a : {0.0101, -0.5, 3.0, 1e6}) {
    const Phasor p = small_angle_phasor(a);
    EXPECT_EQ(p.c, std::cos(a)) << a;
    EXPECT_EQ(p.s, std::sin(a)) << a;
  }
  EXPECT_TRUE(std::isnan(small_angle_phasor(std::nan("")).c));
}

TEST(Phasor, LeavingOutTheFactorsOfAngleZeroChangesNoBit) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> angle(-10.0, 10.0);
  for (int i = 0; i < 2000; ++i) {
    const AngleMultiples<4> a(angle(random));
    const AngleMultiples<2> b(angle(random));
    const AngleMultiples<3> c(angle(random));
    const std::array<Phasor, 2> left_out = {product_of_multiples<0, -2, 0>(a, b, c),
                                            product_of_multiples<3, 0, -1>(a, b, c)};
    const std::array<Phasor, 2> full = {a[0] * b[-2] * c[0], a[3] * b[0] * c[-1]};
    for (std::size_t k = 0; k < full.size(); ++k) {
      ASSERT_TRUE(same_bits(left_out[k].c, full[k].c) && same_bits(left_out[k].s, full[k].s))
          << "pattern " << k << ", draw " << i;
    }
    const Phasor all = product_of_multiples<4, 2, 3>(a, b, c);
    const Phasor direct = a[4] * b[2] * c[3];
    ASSERT_TRUE(same_bits(all.c, direct.c) && same_bits(all.s, direct.s));
  }
  // With each multiple zero no factor is left, and the product must be the phasor of angle 0.
  const Phasor none = product_of_multiples<0, 0>(AngleMultiples<1>(1.0), AngleMultiples<1>(2.0));
  EXPECT_EQ(none.c, 1.0);
  EXPECT_EQ(none.s, 0.0);
}

TEST(Phasor, UnrolledSumAddsInTheTablesOrder) {
  // 1 + 1e-16 + ... summed left to right differs from any other order.
  constexpr std::array<double, 4> terms = {1.0, 1e-16, 1e-16, -1.0};
  // From left to right each 1e-16 is under half the spacing of doubles above 1 and is lost, so the
  // sum is 0; adding the two small terms first would leave about 2.2e-16.
  const double unrolled = sum_unrolled<terms.size()>([&](auto i) { return terms[i]; });
  double looped = 0.0;
  for (double t : terms) looped += t;
  EXPECT_TRUE(same_bits(unrolled, looped));
}

}  // namespace
}  // namespace tarvo
