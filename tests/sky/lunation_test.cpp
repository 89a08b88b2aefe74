// The lunation series behind the month calendar's marks. Dates of the
// phases: USNO, Phases of the Moon (UT).
#include "sky/lunation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "time/calendar.h"

namespace tarvo {
namespace {

// Phases: January 2000's new moon is 2000 Jan 6 18:14 UT (MJD 36530.260);
// lunation 0 is the new moon of 1900 Jan 1 13:52 UT.
TEST(MoonPhases, KnownNewMoons) {
  double new_moon = 0.0, full_moon = 0.0;
  moon_phases(cal_mjd(1, 3.0, 2000), new_moon, full_moon);
  EXPECT_NEAR(new_moon, 36530.260, 0.0005);
  EXPECT_NEAR(full_moon, cal_mjd(1, 21.0, 2000) + 4.0 / 24.0 + 40.0 / 1440.0, 5.0 / 1440.0);
  EXPECT_NEAR(lunation_mjd(0.0, 0.0), cal_mjd(1, 1.0, 1900) + 13.87 / 24.0, 5.0 / 1440.0);
}

// For any moment the lunation chosen lies around it and its full moon
// follows its new moon by half a lunation (14.77 days, +-0.8 with the
// Moon's varying speed). The choice counts 12.3685 lunations a year from
// 1900 Jan 0 while lunation 0 fell 1.6 days later, and the real phases
// swing about the mean ones: the new moon chosen lies up to 17.6 days from
// the moment over 1900-2100 (measured), not the 14.8 of half a lunation,
// and the count gains 0.7 day a century on the Gregorian year (18.5 days
// by 2200).
TEST(MoonPhases, TheLunationIsTheOneAroundTheMoment) {
  for (double mjd = -53000.0; mjd < 109500.0; mjd += 0.77) {
    double new_moon = 0.0, full_moon = 0.0;
    moon_phases(mjd, new_moon, full_moon);
    ASSERT_LT(std::fabs(new_moon - mjd), 18.6) << mjd;
    ASSERT_GT(full_moon - new_moon, 13.9) << mjd;
    ASSERT_LT(full_moon - new_moon, 15.7) << mjd;
  }
}

// The time of day keeps its precision far from 1900.
TEST(MoonPhases, FractionOfTheDayKeptFarFromTheOrigin) {
  const double k = 100000.0;
  const double a = lunation_mjd(k / 1236.85, k);
  const double b = lunation_mjd((k + 1.0) / 1236.85, k + 1.0);
  EXPECT_GT(b - a, 29.2);
  EXPECT_LT(b - a, 29.9);
}

}  // namespace
}  // namespace tarvo
