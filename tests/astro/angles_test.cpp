#include "astro/angles.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "astro/reductions.h"
#include "support/fixtures.h"
#include "time/calendar.h"
#include "time/clock.h"

namespace tarvo {
namespace {

constexpr double kDeg = PI / 180.0;

class Angles : public ComputingTest {};

struct ReduceCase {
  double value;
  double period;
  double want;
  const char* why;
};
constexpr ReduceCase kReduceCases[] = {
    {-0.5, 24.0, 23.5, "half an hour before midnight"},
    {TWO_PI, TWO_PI, 0.0, "a whole turn is 0"},
    {725.0, 360.0, 5.0, "two turns and 5 degrees"},
    {-370.0, 360.0, 350.0, "negative, more than a turn"},
    {-1e-17, 24.0, 0.0, "the period itself is never returned"},
    {23.999, 24.0, 23.999, "already in range"},
};

TEST_F(Angles, ReduceRange) {
  for (const ReduceCase& c : kReduceCases) {
    double v = c.value;
    reduce_range(v, c.period);
    EXPECT_NEAR(v, c.want, 1e-12) << c.why;
    EXPECT_GE(v, 0.0) << c.why;
    EXPECT_LT(v, c.period) << c.why;
  }
}

TEST_F(Angles, TimeOfDay) {
  EXPECT_DOUBLE_EQ(mjd_day(36524.5), 36524.5);     // a midnight is its own day
  EXPECT_DOUBLE_EQ(mjd_day(36524.4999), 36523.5);  // just before it: the day before
  EXPECT_DOUBLE_EQ(mjd_day(36525.0), 36524.5);     // noon
  EXPECT_DOUBLE_EQ(mjd_day(-0.25), -0.5);          // before the origin
  EXPECT_NEAR(mjd_hours(36525.0), 12.0, 1e-9);
  EXPECT_NEAR(mjd_hours(36524.4999), 24.0 - 0.0024, 1e-8);

  double m = 36525.0 + 0.4 / 86400.0;
  nearest_second(m);
  EXPECT_DOUBLE_EQ(m, 36525.0);
  m = 36525.0 + 0.6 / 86400.0;
  nearest_second(m);
  EXPECT_DOUBLE_EQ(m, (36525.0 * 86400.0 + 1.0) / 86400.0);
}

// Expected places from the spherical triangle by hand: on the meridian
// alt = 90 - |lat - dec|; on the celestial equator at hour angle 6h the body
// sets due west (and rises due east at 18h).
struct HorizonCase {
  double lat, ha, dec;
  double alt, az;
  const char* why;
};
const HorizonCase kHorizonCases[] = {
    {40 * kDeg, 0.0, 10 * kDeg, 60 * kDeg, PI, "on the meridian south of the zenith"},
    {40 * kDeg, 0.0, 60 * kDeg, 70 * kDeg, 0.0, "on the meridian north of the zenith"},
    {40 * kDeg, PI / 2, 0.0, 0.0, 3 * PI / 2, "setting due west"},
    {40 * kDeg, 3 * PI / 2, 0.0, 0.0, PI / 2, "rising due east"},
    {-30 * kDeg, PI, -80 * kDeg, 20 * kDeg, PI, "below the south pole, southern site"},
    {40 * kDeg, PI, 20 * kDeg, -30 * kDeg, 0.0, "lower transit, below the northern horizon"},
};

TEST_F(Angles, HorizonTransform) {
  for (const HorizonCase& c : kHorizonCases) {
    double alt = 0.0;
    double az = 0.0;
    hadec_to_altaz(c.lat, c.ha, c.dec, alt, az);
    EXPECT_NEAR(alt, c.alt, 1e-9) << c.why;
    // Azimuth 0 may come back as a hair below 2pi.
    EXPECT_NEAR(std::remainder(az - c.az, TWO_PI), 0.0, 1e-6) << c.why;
  }
}

TEST_F(Angles, HorizonTransformAtThePoles) {
  for (double lat : {PI / 2, -PI / 2}) {
    for (double ha : {0.0, 1.0, 2.5, 4.0}) {
      for (double dec : {-0.7, 0.0, 0.3, 1.2}) {
        double alt = 0.0;
        double az = 0.0;
        hadec_to_altaz(lat, ha, dec, alt, az);
        EXPECT_NEAR(alt, lat > 0 ? dec : -dec, 1e-12) << lat << " " << ha << " " << dec;
        EXPECT_TRUE(std::isfinite(az));
        EXPECT_GE(az, 0.0);
        EXPECT_LE(az, TWO_PI);
      }
    }
  }
  double alt = 0.0;
  double az = 0.0;
  hadec_to_altaz(PI / 2, 1.0, PI / 2, alt, az);  // the pole star at the pole
  EXPECT_NEAR(alt, PI / 2, 1e-12);
  EXPECT_TRUE(std::isfinite(az));
}

TEST_F(Angles, HorizonTransformRoundTrip) {
  for (double lat : {-1.2, -0.3, 0.0, 0.7, 1.4}) {
    for (double ha = 0.1; ha < TWO_PI; ha += 0.7) {
      for (double dec = -1.3; dec < 1.4; dec += 0.4) {
        double alt = 0.0;
        double az = 0.0;
        double ha2 = 0.0;
        double dec2 = 0.0;
        hadec_to_altaz(lat, ha, dec, alt, az);
        altaz_to_hadec(lat, alt, az, ha2, dec2);
        EXPECT_NEAR(dec2, dec, 1e-9);
        EXPECT_NEAR(std::remainder(ha2 - ha, TWO_PI), 0.0, 1e-7) << lat << " " << ha << " " << dec;
      }
    }
  }
}

TEST_F(Angles, CachesDoNotChangeResults) {
  double alt1 = 0.0, az1 = 0.0, alt2 = 0.0, az2 = 0.0;
  hadec_to_altaz(0.7, 1.0, 0.2, alt1, az1);
  hadec_to_altaz(-0.4, 1.0, 0.2, alt2, az2);
  hadec_to_altaz(0.7, 1.0, 0.2, alt2, az2);
  EXPECT_EQ(alt1, alt2);
  EXPECT_EQ(az1, az2);

  double h1 = 0.0, d1 = 0.0, h2 = 0.0, d2 = 0.0;
  topocentric(0.5, 0.1, 0.7, 0.0001, 0.016, h1, d1);
  topocentric(0.5, 0.1, 0.2, 0.0002, 0.016, h2, d2);
  topocentric(0.5, 0.1, 0.7, 0.0001, 0.016, h2, d2);
  EXPECT_EQ(h1, h2);
  EXPECT_EQ(d1, d2);
}

TEST_F(Angles, MeanObliquity) {
  // 23 27' 08.26": the obliquity of 1900.0 in this series.
  EXPECT_NEAR(mean_obliquity(0.0), 23.45229444 * kDeg, 1e-15);
  // IAU 1976 at J2000.0: 84381.448" = 23.4392911 degrees.
  EXPECT_NEAR(mean_obliquity(36525.0), 23.4392911 * kDeg, 0.05 / 3600 * kDeg);
}

TEST_F(Angles, EclipticAndEquator) {
  const double mjd = 36525.0;
  double deps = 0.0;
  double dpsi = 0.0;
  nutation(mjd, deps, dpsi);
  const double true_obliquity = mean_obliquity(mjd) + deps;

  double ra = 1.0;
  double dec = 1.0;
  ecliptic_to_equatorial(mjd, 0.0, 0.0, ra, dec);  // the vernal equinox
  EXPECT_NEAR(ra, 0.0, 1e-15);
  EXPECT_NEAR(dec, 0.0, 1e-15);
  ecliptic_to_equatorial(mjd, 0.0, PI / 2, ra, dec);  // the summer solstice
  EXPECT_NEAR(ra, PI / 2, 1e-12);
  EXPECT_NEAR(dec, true_obliquity, 1e-12);
  // The ecliptic pole lies at ra 18h, dec 90 - obliquity.
  ecliptic_to_equatorial(mjd, PI / 2, 0.0, ra, dec);
  EXPECT_NEAR(ra, 3 * PI / 2, 1e-12);
  EXPECT_NEAR(dec, PI / 2 - true_obliquity, 1e-12);

  for (double lambda = 0.05; lambda < TWO_PI; lambda += 0.5) {
    for (double beta = -1.4; beta < 1.5; beta += 0.35) {
      double beta2 = 0.0;
      double lambda2 = 0.0;
      ecliptic_to_equatorial(mjd, beta, lambda, ra, dec);
      EXPECT_GE(ra, 0.0);
      EXPECT_LT(ra, TWO_PI);
      equatorial_to_ecliptic(mjd, ra, dec, beta2, lambda2);
      EXPECT_NEAR(beta2, beta, 1e-12);
      EXPECT_NEAR(lambda2, lambda, 1e-12);
    }
  }
}

// The topocentric place by vectors, for a site on the equator at distance
// rho from the centre (rho cos phi' = rho, rho sin phi' = 0): x towards the
// meridian, y towards the east, hour angle positive west.
void topocentric_by_vectors(double ha, double dec, double rho, double hp, double& ha_topo,
                            double& dec_topo) {
  const double r = 1.0 / std::sin(hp);
  const double x = r * std::cos(dec) * std::cos(ha) - rho;
  const double y = -r * std::cos(dec) * std::sin(ha);
  const double z = r * std::sin(dec);
  ha_topo = std::atan2(-y, x);
  if (ha_topo < 0) ha_topo += TWO_PI;
  dec_topo = std::atan2(z, std::hypot(x, y));
}

TEST_F(Angles, TopocentricOnTheEquator) {
  const double hp = 0.95 * kDeg;  // the Moon's parallax, about
  for (double elev : {0.0, 0.001}) {
    for (double ha : {0.0, 0.4, 1.3, 5.0}) {
      for (double dec : {-0.4, 0.0, 0.35}) {
        double ha_topo = 0.0;
        double dec_topo = 0.0;
        double ha_want = 0.0;
        double dec_want = 0.0;
        topocentric(ha, dec, 0.0, elev, hp, ha_topo, dec_topo);
        topocentric_by_vectors(ha, dec, 1.0 + elev, hp, ha_want, dec_want);
        EXPECT_NEAR(ha_topo, ha_want, 1e-12) << elev << " " << ha << " " << dec;
        EXPECT_NEAR(dec_topo, dec_want, 1e-12) << elev << " " << ha << " " << dec;
      }
    }
  }
  // On the meridian the hour angle is kept.
  double ha_topo = 1.0;
  double dec_topo = 0.0;
  topocentric(0.0, 0.2, 0.0, 0.0, hp, ha_topo, dec_topo);
  EXPECT_EQ(ha_topo, 0.0);
}

TEST_F(Angles, TopocentricWithoutParallaxKeepsThePlace) {
  double ha_topo = 0.0;
  double dec_topo = 0.0;
  topocentric(-0.5, 0.3, 0.7, 0.0, 0.0, ha_topo, dec_topo);
  EXPECT_DOUBLE_EQ(ha_topo, TWO_PI - 0.5);
  EXPECT_DOUBLE_EQ(dec_topo, 0.3);
}

// The direction forms the body pipeline uses give the angle forms' answers:
// the horizon at both poles and the equator, south and north of the
// zenith, east and west, and parallax as large as the Moon's, at altitude.
TEST_F(Angles, DirectionFormsAgreeWithTheAngleForms) {
  for (double lat_deg : {-90.0, -41.3, 0.0, 34.2, 69.7, 90.0}) {
    const double lat = lat_deg * kDeg;
    for (double ha_deg : {0.0, 30.0, 135.0, 180.0, 225.0, 300.0}) {
      for (double dec_deg : {-80.0, -23.4, 0.0, 12.5, 60.0}) {
        const double ha = ha_deg * kDeg;
        const double dec = dec_deg * kDeg;
        double alt = 0.0, az = 0.0, v_alt = 0.0, v_az = 0.0;
        hadec_to_altaz(lat, ha, dec, alt, az);
        hadec_to_altaz(lat, direction(ha, dec), v_alt, v_az);
        EXPECT_NEAR(v_alt, alt, 1e-12) << lat_deg << " " << ha_deg << " " << dec_deg;
        // The azimuth has no value at the zenith and the nadir, and the
        // angle form none at a pole (every way from it is south or north).
        // On the meridian the angle form's acos near +-1 holds only the
        // square root of its rounding (1e-8 to 1e-7).
        const bool meridian = ha_deg == 0.0 || ha_deg == 180.0;
        if (std::cos(alt) > 1e-6 && std::fabs(lat_deg) < 90.0) {
          EXPECT_NEAR(std::remainder(v_az - az, TWO_PI), 0.0, meridian ? 2e-7 : 1e-12)
              << lat_deg << " " << ha_deg << " " << dec_deg;
        }
        EXPECT_GE(v_az, 0.0);
        EXPECT_LT(v_az, TWO_PI);

        for (double hp : {8.8 / 3600.0 * kDeg, 0.016}) {
          constexpr double elev = 2000.0 / 6378140.0;
          double ha_topo = 0.0, dec_topo = 0.0;
          topocentric(ha, dec, lat, elev, hp, ha_topo, dec_topo);
          Direction h = direction(ha, dec);
          topocentric(lat, elev, std::sin(hp), h);
          const double length = std::hypot(h[0], h[1], h[2]);
          for (double& component : h) component /= length;
          double v_ha = 0.0, v_dec = 0.0;
          direction_angles(h, v_ha, v_dec);
          EXPECT_NEAR(std::remainder(v_ha - ha_topo, TWO_PI), 0.0, 1e-12) << lat_deg << " " << hp;
          EXPECT_NEAR(v_dec, dec_topo, 1e-12) << lat_deg << " " << hp;
        }
      }
    }
  }
}

TEST_F(Angles, KeplerCircle) {
  // e = 0: nu = E = M reduced into [-pi, pi].
  for (double m : {0.0, 1.0, -2.0, 7.0, -4.0, 100.0}) {
    double nu = 0.0;
    double ecc = 0.0;
    solve_kepler(m, 0.0, nu, ecc);
    const double reduced = std::remainder(m, TWO_PI);
    EXPECT_NEAR(ecc, reduced, 1e-12) << m;
    EXPECT_NEAR(nu, reduced, 1e-12) << m;
  }
}

struct KeplerCase {
  double m, e;
  const char* why;
};
constexpr KeplerCase kEllipses[] = {
    {0.1, 0.9, "high eccentricity near perihelion"},
    {3.0, 0.2056, "Mercury-like"},
    {-2.5, 0.5, "negative mean anomaly"},
    {0.3267256359733385, 0.9973, "a start from which Newton's method cycles"},
    {-0.3769911184307752, 0.9983, "another"},
    {1e-9, 0.999999, "nearly parabolic, just past perihelion"},
};

TEST_F(Angles, KeplerEllipse) {
  for (const KeplerCase& c : kEllipses) {
    double nu = 0.0;
    double ecc = 0.0;
    std::feclearexcept(FE_ALL_EXCEPT);
    solve_kepler(c.m, c.e, nu, ecc);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0) << c.why;
    EXPECT_LT(std::fabs(ecc - c.e * std::sin(ecc) - c.m), 1e-6) << c.why;
    // tan(nu/2) = sqrt((1 + e) / (1 - e)) tan(E/2), and nu on E's side.
    EXPECT_NEAR(std::tan(nu / 2), std::sqrt((1 + c.e) / (1 - c.e)) * std::tan(ecc / 2),
                1e-9 * (1 + std::fabs(std::tan(nu / 2))))
        << c.why;
    EXPECT_EQ(std::signbit(nu), std::signbit(c.m)) << c.why;
  }
}

TEST_F(Angles, KeplerEccentricAnomalyCarriesItsSineAndCosine) {
  // The same E as solve_kepler, and the sine and cosine that the steps carry
  // (turned by each small step, not evaluated) within a few units in the
  // last place of the library's.
  for (const KeplerCase& c : kEllipses) {
    const EccentricAnomaly k = eccentric_anomaly(c.m, c.e);
    double nu = 0.0;
    double ecc = 0.0;
    solve_kepler(c.m, c.e, nu, ecc);
    EXPECT_EQ(k.anomaly, ecc) << c.why;
    EXPECT_NEAR(k.sin, std::sin(k.anomaly), 1e-15) << c.why;
    EXPECT_NEAR(k.cos, std::cos(k.anomaly), 1e-15) << c.why;
    // r sin nu and r cos nu from them give solve_kepler's true anomaly.
    EXPECT_NEAR(std::atan2(std::sqrt(1 - c.e * c.e) * k.sin, k.cos - c.e), nu, 1e-12) << c.why;
  }
  const EccentricAnomaly bad = eccentric_anomaly(std::nan(""), 0.2);
  EXPECT_TRUE(std::isnan(bad.anomaly) && std::isnan(bad.sin) && std::isnan(bad.cos));
}

constexpr KeplerCase kHyperbolas[] = {
    {20.0, 1.5, "the standard case"},
    {-20.0, 1.5, "before perihelion"},
    {0.01, 3.0, "near perihelion"},
    {1000.0, 1.5, "far out: sinh(M) overflows"},
    {1e6, 2.0, "very far out"},
    {1e-9, 1.000000000000001, "nearly parabolic: Newton's first step overflows"},
    {700.0, 1.01, "slow Newton descent"},
    {1605.0, 3.94, "a sungrazer's hyperbola 2.5 years after perihelion"},
};

// The display pass takes any invalid operation, division by zero or
// overflow for a failed computation, so the solver must reach its root
// without one, however far from perihelion a hyperbolic object is.
constexpr int FP_ERRORS = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

TEST_F(Angles, KeplerHyperbola) {
  for (const KeplerCase& c : kHyperbolas) {
    double nu = 0.0;
    double h = 0.0;
    std::feclearexcept(FE_ALL_EXCEPT);
    solve_kepler(c.m, c.e, nu, h);
    EXPECT_EQ(std::fetestexcept(FP_ERRORS), 0) << c.why;
    ASSERT_TRUE(std::isfinite(h)) << c.why;
    const double residual = c.e * std::sinh(h) - h - c.m;
    EXPECT_LT(std::fabs(residual), 1e-6 * std::max(1.0, std::fabs(c.m))) << c.why;
    // tan(nu/2) = sqrt((e + 1) / (e - 1)) tanh(H/2).
    EXPECT_NEAR(std::tan(nu / 2), std::sqrt((c.e + 1) / (c.e - 1)) * std::tanh(h / 2),
                1e-9 * (1 + std::fabs(std::tan(nu / 2))))
        << c.why;
    EXPECT_LT(std::fabs(nu), PI) << c.why;
  }
}

TEST_F(Angles, KeplerEccentricityOneIsFinite) {
  struct {
    double m;
    double nu_near;
  } cases[] = {{0.0, 0.0}, {1.0, PI}, {-1.0, -PI}, {1e-8, PI}};
  for (const auto& c : cases) {
    double nu = 0.0;
    double h = 0.0;
    std::feclearexcept(FE_ALL_EXCEPT);
    solve_kepler(c.m, 1.0, nu, h);
    EXPECT_EQ(std::fetestexcept(FP_ERRORS), 0) << c.m;
    ASSERT_TRUE(std::isfinite(nu)) << c.m;
    ASSERT_TRUE(std::isfinite(h)) << c.m;
    EXPECT_NEAR(nu, c.nu_near, 1e-3) << c.m;
    EXPECT_LT(std::fabs(std::sinh(h) - h - c.m), 1e-6) << c.m;
  }
}

TEST_F(Angles, KeplerNonFiniteInput) {
  double nu = 0.0;
  double ecc = 0.0;
  solve_kepler(std::nan(""), 0.5, nu, ecc);
  EXPECT_TRUE(std::isnan(nu));
  solve_kepler(1.0, INFINITY, nu, ecc);
  EXPECT_TRUE(std::isnan(ecc));
}

TEST_F(Angles, LocalSiderealTime) {
  Circumstances c;
  c.mjd = cal_mjd(1, 1.0, 2000);  // 0h UT
  c.lng = 0.0;
  // GMST at 2000 Jan 1 0h UT1 is 6h 39m 52.271s (ERFA eraGmst82); this
  // older series (FK4 equinox) runs 0.0775 s behind it then: 52.194 s.
  EXPECT_NEAR(local_sidereal_time(c), 6.0 + 39.0 / 60 + (52.271 - 0.0775) / 3600, 0.005 / 3600);
  const double greenwich = local_sidereal_time(c);
  c.lng = 15 * kDeg;  // an hour east
  EXPECT_NEAR(local_sidereal_time(c), greenwich + 1.0, 1e-12);
  c.lng = -105 * kDeg;  // seven hours west: wraps below 0
  EXPECT_NEAR(local_sidereal_time(c), greenwich - 7.0 + 24.0, 1e-12);
}

}  // namespace
}  // namespace tarvo
