// User objects against two-body orbits propagated here from the same
// elements, and the precession of orbital elements against ERFA.
//
// The reference orbit is solved independently (Kepler's equation to 1e-14,
// the parabola in closed form), placed with the rotation matrix of its
// elements in the ecliptic and equinox of J2000, and carried to the mean
// ecliptic and equinox of date with eraEcm06 (IAU 2006). The Earth is the
// system's own Sun theory (sun_position), so that only the object code is
// under test; the light time is iterated to convergence. Moments are used
// as they are (no Delta T; both sides see the same number).

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "astro/angles.h"
#include "time/circumstances.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "astro/sun.h"
#include "objects/objects.h"
#include "support/erfa_reference.h"
#include "support/fixtures.h"

namespace tarvo {
namespace {

constexpr double DEG = PI / 180.0;
constexpr double J2000 = 36525.0;      // 2000 Jan 1.5 as an MJD
constexpr double B1950 = 18262.4235;   // Besselian 1950.0
constexpr double GAUSS_K = 0.01720209895;  // Gaussian gravitational constant, radians per day

class ObjectAccuracy : public ComputingTest {};

// Unit vector of (longitude, latitude).
void unit(double lon, double lat, double v[3]) { eraS2c(lon, lat, v); }

// Matrix from the orbital plane (x to perihelion) to the ecliptic of the
// elements' equinox: turn by argp about the pole of the orbit, tilt by inc
// about the line of nodes, turn by node about the pole of the ecliptic
// (ERFA's eraRz/eraRx turn the frame, hence the minus signs).
void orbit_matrix(double inc, double node, double argp, double m[3][3]) {
  eraIr(m);
  eraRz(-argp, m);
  eraRx(-inc, m);
  eraRz(-node, m);
}

// From the ecliptic of equinox mjd0 to that of mjd1.
void ecliptic_to_ecliptic(double mjd0, double mjd1, double m[3][3]) {
  double e0[3][3], e1[3][3], e0t[3][3];
  eraEcm06(MJD_JD_OFFSET, mjd0, e0);
  eraEcm06(MJD_JD_OFFSET, mjd1, e1);
  eraTr(e0, e0t);
  eraRxr(e1, e0t, m);
}

// ------------------------------------------------------------------
// precess_elements: the orbit's pole and perihelion direction carried by
// ERFA from one ecliptic to the other, against the precessed elements.

struct Directions {
  double pole[3];
  double perihelion[3];
};

Directions orbit_directions(double inc, double node, double argp) {
  double m[3][3];
  orbit_matrix(inc, node, argp, m);
  Directions d{};
  for (int k = 0; k < 3; ++k) {
    d.perihelion[k] = m[k][0];
    d.pole[k] = m[k][2];
  }
  return d;
}

TEST_F(ObjectAccuracy, PrecessElementsAgainstErfa) {
  // Measured, largest over inclinations 0.5 to 170 degrees and four nodes:
  // pole 0.40" and perihelion direction 0.47" from B1950 to J2000, 0.80"
  // and 0.94" over a century, 1.60" and 1.87" from 1900 to 2100. The
  // formulas carry Newcomb's rate of precession, about 0.8" a century off
  // IAU 2006.
  constexpr double POLE_BOUND = 1.8;        // arc seconds
  constexpr double PERIHELION_BOUND = 2.1;  // arc seconds
  const std::array<std::array<double, 2>, 5> equinoxes = {{
      {B1950, J2000}, {J2000, J2000 + 36525.0}, {0.0, 73050.0}, {J2000, 0.0}, {73050.0, B1950}}};
  const std::array<double, 6> incs = {0.5, 5.0, 10.6, 45.0, 122.7, 170.0};
  const std::array<double, 4> nodes = {0.0, 80.4, 200.0, 300.0};
  double pole_error = 0.0;
  double perihelion_error = 0.0;
  for (const auto& eq : equinoxes) {
    double rot[3][3];
    ecliptic_to_ecliptic(eq[0], eq[1], rot);
    for (double inc : incs) {
      for (double node : nodes) {
        const double argp = 73.1;
        Directions before = orbit_directions(inc * DEG, node * DEG, argp * DEG);
        Directions want{};
        eraRxp(rot, before.pole, want.pole);
        eraRxp(rot, before.perihelion, want.perihelion);
        double i = 0.0, w = 0.0, N = 0.0;
        precess_elements(eq[0], eq[1], inc * DEG, argp * DEG, node * DEG, i, w, N);
        Directions got = orbit_directions(i, N, w);
        pole_error = std::max(pole_error, eraSepp(got.pole, want.pole) * ARCSEC_PER_RAD);
        perihelion_error =
            std::max(perihelion_error, eraSepp(got.perihelion, want.perihelion) * ARCSEC_PER_RAD);
      }
    }
  }
  std::printf("precess_elements: pole %.3f\"  perihelion %.3f\"\n", pole_error, perihelion_error);
  EXPECT_LE(pole_error, POLE_BOUND);
  EXPECT_LE(perihelion_error, PERIHELION_BOUND);
}

// ------------------------------------------------------------------
// Orbits.

// Heliocentric position (AU) in the orbital plane, x towards perihelion.
using PlanePosition = std::array<double, 2>;

PlanePosition ellipse_at(const EllipticalElements& el, double t) {
  const double m = eraAnpm(((t - el.epoch) * el.n + el.M) * DEG);
  double E = m;
  for (int k = 0; k < 50; ++k) {
    const double d = (E - el.e * std::sin(E) - m) / (1.0 - el.e * std::cos(E));
    E -= d;
    if (std::fabs(d) < 1e-14) break;
  }
  return {el.a * (std::cos(E) - el.e), el.a * std::sqrt(1.0 - el.e * el.e) * std::sin(E)};
}

PlanePosition hyperbola_at(const HyperbolicElements& el, double t) {
  const double a = el.q / (el.e - 1.0);
  // The true Gaussian constant (0.9856077 degrees a day at 1 AU), where the
  // object code uses 0.98563.
  const double m = (t - el.T) * GAUSS_K / std::sqrt(a * a * a);
  double H = std::asinh(m / el.e);
  for (int k = 0; k < 100; ++k) {
    const double d = (el.e * std::sinh(H) - H - m) / (el.e * std::cosh(H) - 1.0);
    H -= d;
    if (std::fabs(d) < 1e-14) break;
  }
  return {a * (el.e - std::cosh(H)), a * std::sqrt(el.e * el.e - 1.0) * std::sinh(H)};
}

PlanePosition parabola_at(const ParabolicElements& el, double t) {
  // Barker's equation s^3 + 3 s = 3 k (t - T) / sqrt(2 q^3), in closed form.
  const double W = 3.0 * GAUSS_K * (t - el.T) / std::sqrt(2.0 * el.q * el.q * el.q);
  const double y = std::cbrt(W / 2.0 + std::sqrt(W * W / 4.0 + 1.0));
  const double s = y - 1.0 / y;
  const double v = 2.0 * std::atan(s);
  const double r = el.q * (1.0 + s * s);
  return {r * std::cos(v), r * std::sin(v)};
}

// The object's heliocentric vector at t in the mean ecliptic of mjd (AU).
void heliocentric(const UserObject& obj, double t, double mjd, double out[3]) {
  PlanePosition xy{};
  double inc = 0.0, node = 0.0, argp = 0.0, equinox = 0.0;
  switch (obj.kind) {
    case OBJ_ELLIPTICAL:
      xy = ellipse_at(obj.elliptical, t);
      inc = obj.elliptical.inc, node = obj.elliptical.node, argp = obj.elliptical.argp;
      equinox = obj.elliptical.equinox;
      break;
    case OBJ_HYPERBOLIC:
      xy = hyperbola_at(obj.hyperbolic, t);
      inc = obj.hyperbolic.inc, node = obj.hyperbolic.node, argp = obj.hyperbolic.argp;
      equinox = obj.hyperbolic.equinox;
      break;
    default:
      xy = parabola_at(obj.parabolic, t);
      inc = obj.parabolic.inc, node = obj.parabolic.node, argp = obj.parabolic.argp;
      equinox = obj.parabolic.equinox;
      break;
  }
  double m[3][3];
  orbit_matrix(inc * DEG, node * DEG, argp * DEG, m);
  double plane[3] = {xy[0], xy[1], 0.0};
  double ecl[3];
  eraRxp(m, plane, ecl);
  double rot[3][3];
  ecliptic_to_ecliptic(equinox, mjd, rot);
  eraRxp(rot, ecl, out);
}

// The Earth from the Sun theory, heliocentric, mean ecliptic of date.
void earth_at(double mjd, double out[3]) {
  double lsun = 0.0, R = 0.0;
  sun_position(mjd, lsun, R);
  double u[3];
  unit(lsun + PI, 0.0, u);
  eraSxp(R, u, out);
}

struct Errors {
  double helio = 0.0;  // heliocentric direction, arc seconds
  double r = 0.0;      // AU
  double rho = 0.0;    // AU
  double geo = 0.0;    // geocentric direction, arc seconds
  double mag = 0.0;    // magnitudes
};

struct Case {
  const char* name;
  UserObject object;
  double first_mjd;
  double last_mjd;
  double step_days;
  Errors bounds;
};

// Sun-Earth-object magnitude from the reference distances (pass-2 sense).
double reference_magnitude(const UserObject& obj, double r, double rho, double R) {
  if (obj.kind == OBJ_ELLIPTICAL && obj.elliptical.mag.gk == 0) {
    return hg_magnitude(obj.elliptical.mag.p1, obj.elliptical.mag.p2, r, rho, R);
  }
  const double g = obj.kind == OBJ_HYPERBOLIC ? obj.hyperbolic.g : obj.parabolic.g;
  const double k = obj.kind == OBJ_HYPERBOLIC ? obj.hyperbolic.k : obj.parabolic.k;
  return gk_magnitude(g, k, r, rho);
}

Errors measure(const Case& c) {
  user_object(OBJ_X) = c.object;
  const UserObject& obj = user_object(OBJ_X);
  const bool parabolic = obj.kind == OBJ_PARABOLIC;
  Errors e;
  for (double mjd = c.first_mjd; mjd <= c.last_mjd; mjd += c.step_days) {
    double lpd, psi, rp, rho, lam, bet, size, mag;
    object_position(mjd, OBJ_X, lpd, psi, rp, rho, lam, bet, size, mag);

    // Geometric heliocentric place and distance from the Earth at mjd.
    double h[3], earth[3], g[3];
    heliocentric(obj, mjd, mjd, h);
    earth_at(mjd, earth);
    eraPmp(h, earth, g);
    double u[3];
    unit(lpd, psi, u);
    double hu[3], r = 0.0;
    eraPn(h, &r, hu);
    e.helio = std::max(e.helio, eraSepp(u, hu) * ARCSEC_PER_RAD);
    e.r = std::max(e.r, std::fabs(rp - r));
    e.rho = std::max(e.rho, std::fabs(rho - eraPm(g)));

    // The object one light time earlier, seen from the Earth at mjd (at the
    // retarded moment for a parabola: that is how the parabola is defined).
    double tau = 0.0;
    double r2 = 0.0, rho2 = 0.0, R2 = 0.0;
    for (int k = 0; k < 6; ++k) {
      heliocentric(obj, mjd - tau, mjd, h);
      earth_at(parabolic ? mjd - tau : mjd, earth);
      eraPmp(h, earth, g);
      r2 = eraPm(h);
      rho2 = eraPm(g);
      R2 = eraPm(earth);
      tau = rho2 * light_days_per_au;
    }
    unit(lam, bet, u);
    double gu[3], dist = 0.0;
    eraPn(g, &dist, gu);
    e.geo = std::max(e.geo, eraSepp(u, gu) * ARCSEC_PER_RAD);
    e.mag = std::max(e.mag, std::fabs(mag - reference_magnitude(obj, r2, rho2, R2)));
  }
  return e;
}

UserObject ceres() {
  // Rounded osculating elements close to those of (1) Ceres around 2000,
  // equinox J2000. The reference is propagated from these same numbers,
  // so their exactness does not matter, only that the orbit is real-like.
  UserObject o;
  o.kind = OBJ_ELLIPTICAL;
  o.elliptical.inc = 10.585;
  o.elliptical.node = 80.40;
  o.elliptical.argp = 73.10;
  o.elliptical.a = 2.7670;
  o.elliptical.n = 0.21414;  // Gaussian constant / a^1.5
  o.elliptical.e = 0.0785;
  o.elliptical.M = 6.77;
  o.elliptical.epoch = J2000;
  o.elliptical.equinox = J2000;
  o.elliptical.mag = {3.34, 0.12, 0};
  o.elliptical.size = 1.3;
  return o;
}

UserObject interstellar() {
  // A retrograde hyperbola like 1I/'Oumuamua's (q 0.256 AU, e 1.20),
  // perihelion 2017 Sep 9.
  UserObject o;
  o.kind = OBJ_HYPERBOLIC;
  o.hyperbolic = {42986.0, 122.74, 24.60, 241.81, 1.201, 0.2559, J2000, 22.0, 10.0, 0.0, {}};
  return o;
}

UserObject comet() {
  // A parabolic comet, q 0.5 AU, perihelion 2010 Jan 1, equinox B1950 (so
  // that the elements are carried over half a century and more).
  UserObject o;
  o.kind = OBJ_PARABOLIC;
  o.parabolic = {40178.5, 60.0, 0.5, 100.0, 150.0, B1950, 6.0, 4.0, 0.0, {}};
  return o;
}

TEST_F(ObjectAccuracy, OrbitsAgainstTwoBodyReference) {
  // Bounds a little above the largest errors measured:
  //   Ceres 1900-2100      helio 1.06"  r 3.8e-8 AU  rho 5.1e-6 AU  geo 1.42"   mag 1.1e-5
  //   hyperbola +-3 years  helio 3.35"  r 4.0e-4 AU  rho 4.0e-4 AU  geo 26.09"  mag 4.0e-4
  //   parabola +-3 years   helio 8.52"  r 1.6e-5 AU  rho 1.4e-5 AU  geo 3.99"   mag 7.4e-5
  // Ceres: the precession of the J2000 elements (above), nothing else. The
  // hyperbola: the object code's Gaussian daily motion 0.98563 against the
  // true 0.9856077 degrees, 2.3e-5 of the mean anomaly, which is large three
  // years from perihelion; the 26" are at the close approach to the Earth.
  // The parabola: the cubic is solved only to a residual of 1e-4, which
  // allows up to 2 x 1e-4 / 3 radians (14") in the true anomaly.
  const Case cases[] = {
      {"Ceres", ceres(), 0.0, 73050.0, 37.1371, {1.2, 5e-8, 6e-6, 1.6, 2e-5}},
      {"hyperbola", interstellar(), 42986.0 - 1100.0, 42986.0 + 1100.0, 2.131,
       {3.7, 4.5e-4, 4.5e-4, 29.0, 5e-4}},
      {"parabola", comet(), 40178.5 - 1100.0, 40178.5 + 1100.0, 2.131,
       {9.5, 1.8e-5, 1.6e-5, 4.5, 1e-4}},
  };
  for (const Case& c : cases) {
    const Errors e = measure(c);
    std::printf("%-9s helio %.3f\"  r %.2e AU  rho %.2e AU  geo %.3f\"  mag %.1e\n", c.name,
                e.helio, e.r, e.rho, e.geo, e.mag);
    EXPECT_LE(e.helio, c.bounds.helio) << c.name;
    EXPECT_LE(e.r, c.bounds.r) << c.name;
    EXPECT_LE(e.rho, c.bounds.rho) << c.name;
    EXPECT_LE(e.geo, c.bounds.geo) << c.name;
    EXPECT_LE(e.mag, c.bounds.mag) << c.name;
  }
}

}  // namespace
}  // namespace tarvo
