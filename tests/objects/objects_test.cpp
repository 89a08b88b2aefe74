#include "objects/objects.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <string>

#include "astro/angles.h"
#include "time/circumstances.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "time/report.h"
#include "astro/sun.h"
#include "support/fixtures.h"

namespace tarvo {
namespace {

constexpr double kDeg = PI / 180.0;
constexpr double kArcsec = kDeg / 3600.0;
constexpr double kJ2000 = 36525.0;  // 2000 Jan 1.5 UT as an MJD

class Objects : public ComputingTest {};

// Everything object_position writes, in its order.
struct Place {
  double lpd, psi, rp, rho, lam, bet, size, mag;
};

Place place_of(double mjd, BodyId which) {
  Place p{};
  object_position(mjd, which, p.lpd, p.psi, p.rp, p.rho, p.lam, p.bet, p.size, p.mag);
  return p;
}

void set_name(ObjectName& name, const char* text) {
  name = {};
  std::strncpy(name.data(), text, name.size() - 1);
}

// An asteroid-like orbit about 2 AU from the Earth at kJ2000 + 100.
EllipticalElements sample_ellipse() {
  EllipticalElements el;
  el.inc = 10.6;
  el.node = 80.3;
  el.argp = 73.6;
  el.a = 2.77;
  el.n = 0.2141;
  el.e = 0.0785;
  el.M = 60.0;
  el.epoch = kJ2000;
  el.equinox = kJ2000;
  el.mag = {3.34, 0.12, 0};
  el.size = 1.3;
  set_name(el.name, "Ceres-like");
  return el;
}

TEST_F(Objects, StartUndefinedAndOff) {
  for (BodyId which : {OBJ_X, OBJ_Y}) {
    const UserObject& obj = user_object(which);
    EXPECT_EQ(obj.kind, OBJ_UNDEFINED);
    EXPECT_EQ(obj.on, 0);
    EXPECT_FALSE(object_is_on(which));
    EXPECT_FALSE(object_is_defined(which));
    EXPECT_EQ(obj.elliptical.a, 0.0);
    EXPECT_EQ(obj.fixed.name[0], '\0');
  }
}

TEST_F(Objects, SelectorAndOnFlag) {
  // Every value other than OBJ_X names object Y.
  EXPECT_EQ(&user_object(OBJ_X), &user_object(OBJ_X));
  EXPECT_NE(&user_object(OBJ_X), &user_object(OBJ_Y));
  EXPECT_EQ(&user_object(SUN), &user_object(OBJ_Y));
  object_set_on(OBJ_Y);
  EXPECT_TRUE(object_is_on(OBJ_Y));
  EXPECT_FALSE(object_is_on(OBJ_X));
  EXPECT_EQ(user_object(OBJ_Y).on, 1);
}

// The computing call reports nothing and waits for nothing: it says false,
// and the caller shows the text.
TEST_F(Objects, UndefinedIsReportedAndWritesNothing) {
  struct Case {
    BodyId which;
    int kind;
    const char* text;
  };
  const Case cases[] = {
      {OBJ_X, OBJ_UNDEFINED, "Obj X is not defined"},
      {OBJ_Y, OBJ_UNDEFINED, "Obj Y is not defined"},
      {MOON, OBJ_UNDEFINED, "Obj Y is not defined"},  // any other selector is Y
      {OBJ_X, 7, "Obj X is not defined"},              // a kind out of range
  };
  for (const Case& c : cases) {
    user_object(c.which).kind = c.kind;
    report_note("");
    Place p{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(object_position(kJ2000, c.which, p.lpd, p.psi, p.rp, p.rho, p.lam, p.bet, p.size, p.mag));
    EXPECT_EQ(std::string(undefined_object_message(c.which)), c.text);
    EXPECT_EQ(last_report(), "") << "nothing reported from the computing call";
    EXPECT_EQ(p.lpd, 1.0);
    EXPECT_EQ(p.psi, 2.0);
    EXPECT_EQ(p.rho, 4.0);
    EXPECT_EQ(p.lam, 5.0);
    EXPECT_EQ(p.mag, 8.0);
  }
}

TEST_F(Objects, FixedAtItsOwnEpochIsNotPrecessed) {
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_FIXED;
  x.fixed = {1.2, 0.4, 5.5, 30.0, kJ2000 + 1234.5, {}};
  const double mjd = x.fixed.epoch;
  const Place p = place_of(mjd, OBJ_X);
  double beta = 0.0, lambda = 0.0;
  equatorial_to_ecliptic(mjd, 1.2, 0.4, beta, lambda);
  EXPECT_EQ(p.lam, lambda);
  EXPECT_EQ(p.bet, beta);
  EXPECT_EQ(p.lpd, NO_HELIO);
  EXPECT_EQ(p.lpd, -2314.0);
  EXPECT_EQ(p.psi, 0.0);
  EXPECT_EQ(p.rp, 0.0);
  EXPECT_EQ(p.rho, 0.0);
  EXPECT_EQ(p.mag, 5.5);
  EXPECT_EQ(p.size, 30.0);  // not scaled by any distance
}

TEST_F(Objects, FixedIsCarriedFromItsEpochToTheMoment) {
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_FIXED;
  x.fixed = {1.2, 0.4, 5.5, 30.0, kJ2000, {}};
  const Place at_epoch = place_of(kJ2000, OBJ_X);
  const double fifty_years = 50.0 * 365.25;
  const Place later = place_of(kJ2000 + fifty_years, OBJ_X);
  // General precession in longitude, 50.29" a year (IAU 1976); the true
  // obliquity of each moment adds a few arc seconds either way.
  EXPECT_NEAR((later.lam - at_epoch.lam) / kArcsec, 50.0 * 50.29, 30.0);
  EXPECT_NEAR((later.bet - at_epoch.bet) / kArcsec, 0.0, 30.0);
}

TEST_F(Objects, PerihelionCases) {
  const double mjd = kJ2000 + 4321.25;
  struct Case {
    int kind;
    double rp;
    const char* why;
  };
  UserObject& x = user_object(OBJ_X);
  x.elliptical = sample_ellipse();
  x.elliptical.epoch = mjd;
  x.elliptical.M = 0.0;
  x.hyperbolic = {mjd, 30.0, 120.0, 45.0, 1.3, 0.8, kJ2000, 6.0, 4.0, 0.0, {}};
  x.parabolic = {mjd, 30.0, 0.6, 45.0, 120.0, kJ2000, 6.0, 4.0, 0.0, {}};
  const Case cases[] = {
      {OBJ_ELLIPTICAL, 2.77 * (1.0 - 0.0785), "M = 0 at epoch: rp = a (1 - e)"},
      {OBJ_HYPERBOLIC, 0.8, "t = T: rp = q"},
      {OBJ_PARABOLIC, 0.6, "t = T: s = 0, v = 0, rp = q"},
  };
  for (const Case& c : cases) {
    x.kind = c.kind;
    const Place p = place_of(mjd, OBJ_X);
    EXPECT_NEAR(p.rp, c.rp, 1e-12) << c.why;
  }
}

TEST_F(Objects, HeliocentricPlaceAtPerihelionOfDate) {
  // Equinox = moment: no precession, so u = argp and the place follows from
  // the spherical triangle node-perihelion-ecliptic.
  const double mjd = kJ2000 + 500.0;
  UserObject& y = user_object(OBJ_Y);
  y.kind = OBJ_PARABOLIC;
  y.parabolic = {mjd, 10.0, 1.1, 30.0, 40.0, mjd, 6.0, 4.0, 0.0, {}};
  const Place p = place_of(mjd, OBJ_Y);
  EXPECT_NEAR(p.psi, std::asin(std::sin(30 * kDeg) * std::sin(10 * kDeg)), 1e-12);
  EXPECT_NEAR(p.lpd, 40 * kDeg + std::atan(std::tan(30 * kDeg) * std::cos(10 * kDeg)), 1e-12);
}

TEST_F(Objects, GeometricAndLightTimePasses) {
  const double mjd = kJ2000 + 100.0;
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_ELLIPTICAL;
  x.elliptical = sample_ellipse();
  x.elliptical.mag.gk = 1;  // g,k: its terms are easy to check
  const Place now = place_of(mjd, OBJ_X);
  ASSERT_GT(now.rho, 1.5);
  ASSERT_LT(now.rho, 3.5);

  // The heliocentric results are the geometric ones: the retarded moment is
  // one light time of the geometric distance earlier (about 0.0116 days at
  // 2 AU), and the geocentric place is the object there seen from the
  // Earth at mjd.
  const double retarded = mjd - now.rho * light_days_per_au;
  const Place then = place_of(retarded, OBJ_X);
  double lsun = 0.0, R = 0.0;
  sun_position(mjd, lsun, R);
  const double L = lsun + PI;
  double lam = 0.0, bet = 0.0;
  heliocentric_to_geocentric(then.lpd, then.psi, then.rp, R, L, lam, bet);
  EXPECT_NEAR(now.lam, lam, 1e-12);
  EXPECT_NEAR(now.bet, bet, 1e-12);

  // Without the light time the object would stand visibly elsewhere.
  double lam_geometric = 0.0, bet_geometric = 0.0;
  heliocentric_to_geocentric(now.lpd, now.psi, now.rp, R, L, lam_geometric, bet_geometric);
  EXPECT_GT(std::fabs(now.lam - lam_geometric), 0.1 * kArcsec);

  // Magnitude and size from the second pass's distances.
  const double rho2 = std::sqrt(R * R + then.rp * then.rp -
                                2.0 * R * then.rp * std::cos(then.psi) * std::cos(then.lpd - L));
  EXPECT_NEAR(now.size, 1.3 / rho2, 1e-12);
  EXPECT_NEAR(now.mag, 3.34 + 5.0 * std::log10(rho2) + 2.5 * 0.12 * std::log10(then.rp), 1e-12);
}

TEST_F(Objects, GeocentricConversionAgreesWithVectors) {
  // Both branches of the conversion (inside and outside the Earth's orbit)
  // against plain vector subtraction.
  struct Case {
    double l, psi, r;
  };
  const Case cases[] = {{0.3, 0.1, 0.4},  {2.0, -0.2, 0.72}, {4.0, 0.05, 1.52},
                        {5.5, 0.3, 5.2},  {1.0, -1.2, 2.0},  {3.1, 0.0, 30.0}};
  const double R = 0.99;
  const double L = 1.7;
  for (const Case& c : cases) {
    double lam = 0.0, bet = 0.0;
    heliocentric_to_geocentric(c.l, c.psi, c.r, R, L, lam, bet);
    const double x = c.r * std::cos(c.psi) * std::cos(c.l) - R * std::cos(L);
    const double y = c.r * std::cos(c.psi) * std::sin(c.l) - R * std::sin(L);
    const double z = c.r * std::sin(c.psi);
    double want_lam = std::atan2(y, x);
    reduce_range(want_lam, TWO_PI);
    EXPECT_NEAR(lam, want_lam, 1e-12) << c.l;
    EXPECT_NEAR(bet, std::atan2(z, std::hypot(x, y)), 1e-12) << c.l;
  }
  // Exact opposition: the quotient of the latitude formula is 0 / 0.
  double lam = 0.0, bet = 0.0;
  heliocentric_to_geocentric(L, 0.2, 3.0, R, L, lam, bet);
  EXPECT_NEAR(lam, L, 1e-15);
  EXPECT_NEAR(bet, std::atan2(3.0 * std::sin(0.2), 3.0 * std::cos(0.2) - R), 1e-15);
}

TEST_F(Objects, HgMagnitude) {
  struct Case {
    double H, G, r, rho, R, want;
    const char* why;
  };
  const Case cases[] = {
      // Phase angle 0 (Earth between Sun and object): Phi1 = Phi2 = 1 for
      // any G.
      {3.34, 0.12, 2.0, 1.0, 1.0, 3.34 + 5.0 * std::log10(2.0), "opposition"},
      {3.34, 0.9, 2.0, 1.0, 1.0, 3.34 + 5.0 * std::log10(2.0), "opposition, other G"},
      // Impossible triangle: the cosine rounds past 1 and is clamped to it.
      {3.34, 0.12, 2.0, 1.0, 0.999, 3.34 + 5.0 * std::log10(2.0), "cosine clamped"},
      // Phase angle 90 degrees: x = tan 45 = 1, Phi1 = exp(-3.33),
      // Phi2 = exp(-1.87) (Bowell et al. 1989, H,G system).
      {5.0, 0.15, 1.0, 1.0, std::sqrt(2.0),
       5.0 - 2.5 * std::log10(0.85 * 0.035793 + 0.15 * 0.154124), "quadrature"},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(hg_magnitude(c.H, c.G, c.r, c.rho, c.R), c.want, 2e-5) << c.why;
  }
}

// An object exactly between the Sun and the Earth turns its unlit side to
// us: both phase terms underflow to 0, whose logarithm raised the
// floating-point error of the display pass. It shows as far fainter than
// anything seen instead.
TEST_F(Objects, HgMagnitudeOfAnUnlitObjectRaisesNoFloatingPointError) {
  for (double rho : {0.5, 0.01}) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const double mag = hg_magnitude(10.0, 0.15, 1.0 - rho, rho, 1.0);
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0) << rho;
    EXPECT_TRUE(std::isfinite(mag)) << rho;
    EXPECT_GT(mag, 100.0) << rho;
  }
}

TEST_F(Objects, GkMagnitude) {
  // m = g + 5 log10(rho) + 2.5 k log10(r); with k = 4 the classic comet
  // law m = g + 5 log10(rho) + 10 log10(r).
  EXPECT_NEAR(gk_magnitude(6.0, 4.0, 1.0, 1.0), 6.0, 1e-15);
  EXPECT_NEAR(gk_magnitude(6.0, 4.0, 10.0, 1.0), 16.0, 1e-12);
  EXPECT_NEAR(gk_magnitude(6.0, 4.0, 1.0, 10.0), 11.0, 1e-12);
}

TEST_F(Objects, ParabolicAnomalySolvesBarkersEquation) {
  struct Case {
    double W, s;
    const char* why;
  };
  const Case cases[] = {
      {0.0, 0.0, "perihelion"},
      {4.0, 1.0, "1 + 3 = 4"},
      {14.0, 2.0, "8 + 6 = 14"},
      {-14.0, -2.0, "before perihelion"},
      {1e-3, 1e-3 / 3.0, "near perihelion, s ~ W / 3"},
  };
  for (const Case& c : cases) {
    const double s = parabolic_anomaly(c.W);
    EXPECT_LE(std::fabs(s * s * s + 3.0 * s - c.W), PARABOLIC_TOLERANCE) << c.why;
    EXPECT_NEAR(s, c.s, 1e-4) << c.why;
  }
}

TEST_F(Objects, ParabolicAnomalyEndsFarFromPerihelion) {
  // Past about W = 1e11 the residual cannot fall below 1e-4 in doubles, and
  // past 1e103 s^3 overflows: the bounded iteration hands over to the
  // exact root.
  for (double W : {1e12, 1e20, 1e60, 1e150, -1e200}) {
    const double s = parabolic_anomaly(W);
    ASSERT_TRUE(std::isfinite(s)) << W;
    EXPECT_NEAR((s * s * s + 3.0 * s) / W, 1.0, 1e-12) << W;
  }
}

TEST_F(Objects, PrecessElementsWithEqualEquinoxesChangesNothing) {
  // Also for an orbit in the ecliptic, where the rotation formulas are 0 / 0.
  for (double inc : {0.0, 0.1, 0.5, 2.0}) {
    double i = 0.0, w = 0.0, N = 0.0;
    precess_elements(kJ2000, kJ2000, inc, 1.0, 7.0, i, w, N);
    EXPECT_EQ(i, inc);
    EXPECT_EQ(w, 1.0);
    EXPECT_NEAR(N, 7.0 - TWO_PI, 1e-15);
  }
}

TEST_F(Objects, PrecessElementsOfAnEclipticOrbit) {
  // An orbit in the ecliptic of 2000 is inclined to the ecliptic of 2100 by
  // the motion of the ecliptic itself, 47" in a century (Lieske et al. 1977),
  // and its longitude of perihelion advances by the general precession.
  double i = 0.0, w = 0.0, N = 0.0;
  precess_elements(kJ2000, kJ2000 + 36525.0, 0.0, 1.0, 2.0, i, w, N);
  EXPECT_NEAR(i / kArcsec, 47.0, 0.5);
  double perihelion_shift = N + w - 3.0;
  reduce_range(perihelion_shift, TWO_PI);
  EXPECT_NEAR(perihelion_shift / kArcsec, 5029.0, 5.0);
}

TEST_F(Objects, PrecessElementsRoundTripAndLowInclinationLimit) {
  const double mjd0 = 18262.4235;  // B1950.0
  for (double inc : {0.01, 0.17, 0.18, 1.2, 2.9}) {
    double i = 0.0, w = 0.0, N = 0.0;
    precess_elements(mjd0, kJ2000 + 20000.0, inc, 3.0, 5.0, i, w, N);
    double i2 = 0.0, w2 = 0.0, N2 = 0.0;
    precess_elements(kJ2000 + 20000.0, mjd0, i, w, N, i2, w2, N2);
    EXPECT_NEAR(i2, inc, 1e-8) << inc;
    EXPECT_NEAR(w2, 3.0, 1e-7) << inc;
    EXPECT_NEAR(N2, 5.0, 1e-7) << inc;
  }
  // The sine and cosine formulas meet at the limit.
  double below = 0.0, above = 0.0, w = 0.0, N = 0.0;
  precess_elements(mjd0, kJ2000, LOW_INCLINATION - 1e-9, 3.0, 5.0, below, w, N);
  precess_elements(mjd0, kJ2000, LOW_INCLINATION + 1e-9, 3.0, 5.0, above, w, N);
  EXPECT_NEAR(above - below, 2e-9, 1e-8);
}

TEST_F(Objects, SwitchingKindKeepsEachElementSet) {
  const double mjd = kJ2000 + 100.0;
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_ELLIPTICAL;
  x.elliptical = sample_ellipse();
  const Place before = place_of(mjd, OBJ_X);

  x.kind = OBJ_FIXED;
  x.fixed = {1.0, 0.5, 4.0, 0.0, kJ2000, {}};
  set_name(x.fixed.name, "Star");
  EXPECT_EQ(place_of(mjd, OBJ_X).lpd, NO_HELIO);

  x.kind = OBJ_ELLIPTICAL;
  EXPECT_STREQ(x.elliptical.name.data(), "Ceres-like");
  EXPECT_EQ(x.elliptical.a, 2.77);
  EXPECT_EQ(x.elliptical.mag.p1, 3.34);
  const Place after = place_of(mjd, OBJ_X);
  EXPECT_EQ(after.lam, before.lam);
  EXPECT_EQ(after.rho, before.rho);
  EXPECT_EQ(after.mag, before.mag);
  EXPECT_STREQ(x.fixed.name.data(), "Star");
}

TEST_F(Objects, HyperbolaOfEccentricityOneIsTheParabola) {
  // a = q / (e - 1) would be infinite; the orbit is solved as the parabola
  // with the same T and q.
  const double mjd = kJ2000 + 60.0;
  UserObject& x = user_object(OBJ_X);
  UserObject& y = user_object(OBJ_Y);
  x.kind = OBJ_HYPERBOLIC;
  x.hyperbolic = {kJ2000, 30.0, 120.0, 45.0, 1.0, 0.8, kJ2000, 6.0, 4.0, 0.0, {}};
  y.kind = OBJ_PARABOLIC;
  y.parabolic = {kJ2000, 30.0, 0.8, 45.0, 120.0, kJ2000, 6.0, 4.0, 0.0, {}};
  const Place hyp = place_of(mjd, OBJ_X);
  const Place par = place_of(mjd, OBJ_Y);
  EXPECT_DOUBLE_EQ(hyp.lpd, par.lpd);
  EXPECT_DOUBLE_EQ(hyp.psi, par.psi);
  EXPECT_DOUBLE_EQ(hyp.rp, par.rp);
  EXPECT_DOUBLE_EQ(hyp.rho, par.rho);
  // The parabola sees the Earth at the retarded moment, the hyperbola at mjd.
  EXPECT_NEAR(hyp.lam, par.lam, 60 * kArcsec);
  EXPECT_NEAR(hyp.bet, par.bet, 60 * kArcsec);
}

TEST_F(Objects, EllipseOfEccentricityOneStaysFinite) {
  const double mjd = kJ2000 + 60.0;
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_ELLIPTICAL;
  x.elliptical = sample_ellipse();
  x.elliptical.e = 1.0;
  const Place p = place_of(mjd, OBJ_X);
  for (double v : {p.lpd, p.psi, p.rp, p.rho, p.lam, p.bet}) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(p.rp, 0.0);  // a (1 - e^2) = 0: the degenerate orbit is at the Sun
}

TEST_F(Objects, ParabolicFarFromPerihelionStillReturns) {
  // A tiny q a century from perihelion: W is about 1e12, where the Newton
  // iteration alone would never meet its tolerance.
  UserObject& y = user_object(OBJ_Y);
  y.kind = OBJ_PARABOLIC;
  y.parabolic = {kJ2000, 144.0, 0.000001, 80.0, 0.0, kJ2000, 6.0, 4.0, 0.0, {}};
  const Place p = place_of(kJ2000 + 36525.0, OBJ_Y);
  EXPECT_TRUE(std::isfinite(p.rp));
  EXPECT_GT(p.rp, 100.0);
  EXPECT_TRUE(std::isfinite(p.lam));
}

// A sungrazing hyperbolic comet (q 0.134 AU, e 3.94) two and a half years
// after perihelion has a hyperbolic mean anomaly of 1600 radians, where
// e sinh H overflows at the solver's first guess. The place was right, but
// the overflow made the display pass report a floating-point error.
TEST_F(Objects, HyperbolaFarFromPerihelionRaisesNoFloatingPointError) {
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_HYPERBOLIC;
  x.hyperbolic = {kJ2000, 10.0, 43.2, 327.1, 3.94, 0.134, kJ2000, 5.0, 4.0, 0.0, {}};
  std::feclearexcept(FE_ALL_EXCEPT);
  const Place p = place_of(kJ2000 + 908.0, OBJ_X);
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
  // a = q / (e - 1) = 0.04558 AU, M = 908 x 0.98563 / a^1.5 degrees =
  // 1605.3 radians, 3.94 sinh H - H = M at H = 6.7066, r = a (e cosh H - 1).
  EXPECT_NEAR(p.rp, 73.42, 0.01);
}

}  // namespace
}  // namespace tarvo
