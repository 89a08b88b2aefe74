#include "objects/objects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/angles.h"
#include "time/circumstances.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "astro/sun.h"

namespace tarvo {
namespace {

constexpr double RAD_PER_ARCSEC = PI / (180.0 * 3600.0);

UserObject object_x;
UserObject object_y;

// Rounding can carry a cosine or sine just past +-1; asin and acos would
// then return NaN.
double clamp_unit(double x) { return std::clamp(x, -1.0, 1.0); }

// Heliocentric ecliptic place of a point at true anomaly v on an orbit with
// argument of perihelion w, inclination i and node N (radians).
void orbit_to_ecliptic(double v, double w, double i, double N, double& l, double& psi) {
  const double u = v + w;
  psi = std::asin(std::sin(u) * std::sin(i));
  l = std::atan(std::sin(u) * std::cos(i) / std::cos(u)) + N;
  if (std::cos(u) < 0.0) l += PI;
  reduce_range(l, TWO_PI);
}

// Distance between the Earth (heliocentric longitude L, distance R) and a
// body at heliocentric l, psi, r.
double earth_distance(double l, double psi, double r, double R, double L) {
  return std::sqrt(R * R + r * r - 2.0 * R * r * std::cos(psi) * std::cos(l - L));
}

// True anomaly and radius of an elliptical orbit at t.
void elliptical_anomaly(const EllipticalElements& el, double t, double& v, double& r) {
  const double m = ((t - el.epoch) * el.n + el.M) * RAD_PER_DEG;
  double ecc_anomaly = 0.0;
  solve_kepler(m, el.e, v, ecc_anomaly);
  // At e = 1 the semi-latus rectum is 0 and the orbit collapses onto the
  // Sun; taking r = 0 there keeps 0 / (1 + cos v) out of the quotient.
  const double semi_latus = el.a * (1.0 - el.e * el.e);
  r = semi_latus == 0.0 ? 0.0 : semi_latus / (1.0 + el.e * std::cos(v));
}

// True anomaly and radius of a parabolic orbit at t.
void parabolic_anomaly_radius(double t, double T, double q, double& v, double& r) {
  const double s = parabolic_anomaly(PARABOLIC_TIME_FACTOR * (t - T) / (q * std::sqrt(q)));
  v = 2.0 * std::atan(s);
  r = q * (1.0 + s * s);
}

// True anomaly and radius of a hyperbolic orbit at t.
void hyperbolic_anomaly(const HyperbolicElements& el, double t, double& v, double& r) {
  if (el.e == 1.0) {
    // a = q / (e - 1) would be infinite: e = 1 with a perihelion distance
    // is a parabola, so solve it as one.
    parabolic_anomaly_radius(t, el.T, el.q, v, r);
    return;
  }
  const double a = el.q / (el.e - 1.0);
  const double n = GAUSSIAN_DAILY_MOTION / std::sqrt(a * a * a);
  const double m = (t - el.T) * n * RAD_PER_DEG;
  double ecc_anomaly = 0.0;
  solve_kepler(m, el.e, v, ecc_anomaly);
  r = (el.e * el.e - 1.0) * a / (1.0 + el.e * std::cos(v));
}

void fixed_position(const FixedElements& el, double mjd, double& lpd, double& psi, double& rp,
                    double& rho, double& lam, double& bet, double& size, double& mag) {
  double ra = el.ra;
  double dec = el.dec;
  if (el.epoch != mjd) precess(el.epoch, mjd, ra, dec);
  equatorial_to_ecliptic(mjd, ra, dec, bet, lam);
  lpd = NO_HELIO;
  psi = 0.0;
  rp = 0.0;
  rho = 0.0;
  mag = el.mag;
  size = el.size;
}

// The elements an orbit pass needs, whatever its kind (degrees as stored).
struct OrbitAngles {
  double inc;
  double argp;
  double node;
  double equinox;
};

OrbitAngles orbit_angles(const UserObject& obj) {
  switch (obj.kind) {
    case OBJ_ELLIPTICAL:
      return {obj.elliptical.inc, obj.elliptical.argp, obj.elliptical.node,
              obj.elliptical.equinox};
    case OBJ_HYPERBOLIC:
      return {obj.hyperbolic.inc, obj.hyperbolic.argp, obj.hyperbolic.node,
              obj.hyperbolic.equinox};
    default:
      return {obj.parabolic.inc, obj.parabolic.argp, obj.parabolic.node, obj.parabolic.equinox};
  }
}

// Two passes: the first geometric (its heliocentric place and distances are
// the results), the second at mjd less the light time (its geocentric place,
// magnitude and size are the results).
void orbit_position(const UserObject& obj, double mjd, double& lpd, double& psi_out,
                    double& rp, double& rho_out, double& lam, double& bet, double& size,
                    double& mag) {
  const bool parabolic = obj.kind == OBJ_PARABOLIC;
  // Elliptical and hyperbolic orbits see the Earth where it is at mjd; the
  // parabolic pass takes the Sun at its own retarded moment.
  double lsun = 0.0;
  double R = 0.0;
  if (!parabolic) sun_position(mjd, lsun, R);
  const double L = lsun + PI;

  const OrbitAngles angles = orbit_angles(obj);
  double l = 0.0, psi = 0.0, r = 0.0, rho = 0.0;
  double dt = 0.0;
  for (int pass = 0; pass < 2; ++pass) {
    const double t = mjd - dt;
    double i = 0.0, w = 0.0, N = 0.0;
    precess_elements(angles.equinox, t, angles.inc * RAD_PER_DEG, angles.argp * RAD_PER_DEG,
                     angles.node * RAD_PER_DEG, i, w, N);
    if (parabolic) {
      parabolic_place(t, obj.parabolic.T, i, w, obj.parabolic.q, N, l, psi, r, rho, lam, bet);
    } else {
      double v = 0.0;
      if (obj.kind == OBJ_ELLIPTICAL) {
        elliptical_anomaly(obj.elliptical, t, v, r);
      } else {
        hyperbolic_anomaly(obj.hyperbolic, t, v, r);
      }
      orbit_to_ecliptic(v, w, i, N, l, psi);
      rho = earth_distance(l, psi, r, R, L);
    }
    if (pass == 0) {
      lpd = l;
      psi_out = psi;
      rp = r;
      rho_out = rho;
    }
    dt = rho * light_days_per_au;
  }
  if (!parabolic) heliocentric_to_geocentric(l, psi, r, R, L, lam, bet);

  switch (obj.kind) {
    case OBJ_ELLIPTICAL: {
      const MagnitudeModel& m = obj.elliptical.mag;
      mag = m.gk != 0 ? gk_magnitude(m.p1, m.p2, r, rho) : hg_magnitude(m.p1, m.p2, r, rho, R);
      size = obj.elliptical.size / rho;
      break;
    }
    case OBJ_HYPERBOLIC:
      mag = gk_magnitude(obj.hyperbolic.g, obj.hyperbolic.k, r, rho);
      size = obj.hyperbolic.size / rho;
      break;
    default:
      mag = gk_magnitude(obj.parabolic.g, obj.parabolic.k, r, rho);
      size = obj.parabolic.size / rho;
      break;
  }
}

}  // namespace

UserObject& user_object(BodyId which) { return which == OBJ_X ? object_x : object_y; }

bool object_is_defined(BodyId which) {
  const int kind = user_object(which).kind;
  return kind >= OBJ_FIXED && kind <= OBJ_PARABOLIC;
}

bool object_is_on(BodyId which) { return user_object(which).on != 0; }

void object_set_on(BodyId which) { user_object(which).on = 1; }

bool object_position(double mjd, BodyId which, double& lpd, double& psi, double& rp, double& rho,
                     double& lam, double& bet, double& size, double& mag) {
  const UserObject& obj = user_object(which);
  switch (obj.kind) {
    case OBJ_FIXED:
      fixed_position(obj.fixed, mjd, lpd, psi, rp, rho, lam, bet, size, mag);
      return true;
    case OBJ_ELLIPTICAL:
    case OBJ_HYPERBOLIC:
    case OBJ_PARABOLIC:
      orbit_position(obj, mjd, lpd, psi, rp, rho, lam, bet, size, mag);
      return true;
    default:
      return false;
  }
}

const char* undefined_object_message(BodyId which) {
  return which == OBJ_X ? "Obj X is not defined" : "Obj Y is not defined";
}

void precess_elements(double mjd0, double mjd1, double i0, double w0, double N0, double& i,
                      double& w, double& N) {
  if (mjd0 == mjd1) {
    // No rotation. The formulas below would divide 0 by 0 here for a low
    // or zero inclination.
    i = i0;
    w = w0;
    N = N0;
    reduce_range(w, TWO_PI);
    reduce_range(N, TWO_PI);
    return;
  }
  // Thousands of Julian years since MJD 0.
  const double t0 = mjd0 / 365250.0;
  const double tau = mjd1 / 365250.0 - t0;
  const double tau2 = tau * tau;
  const double tau3 = tau2 * tau;
  // Inclination of the ecliptic of mjd1 on that of mjd0.
  const double eta =
      ((471.07 - 6.75 * t0 + 0.57 * t0 * t0) * tau + (0.57 * t0 - 3.37) * tau2 + 0.05 * tau3) *
      RAD_PER_ARCSEC;
  // Longitude of the axis of that rotation, and the general precession.
  const double p0 =
      ((32869.0 * t0 + 56.0 * t0 * t0 - (8694.0 + 55.0 * t0) * tau + 3.0 * tau2) / 3600.0 +
       173.950833) *
      RAD_PER_DEG;
  const double p = p0 + ((50256.41 + 222.29 * t0 + 0.26 * t0 * t0) * tau +
                         (111.15 + 0.26 * t0) * tau2 + 0.1 * tau3) *
                            RAD_PER_ARCSEC;

  const double theta = N0 - p0;
  const double a = std::sin(i0) * std::sin(theta);
  const double b = std::cos(eta) * std::sin(i0) * std::cos(theta) - std::sin(eta) * std::cos(i0);
  double n1 = std::atan(a / b);
  if (b < 0.0) n1 += PI;
  N = n1 + p;
  reduce_range(N, TWO_PI);

  const double a2 = -std::sin(eta) * std::sin(theta);
  const double b2 = std::sin(i0) * std::cos(eta) - std::cos(i0) * std::sin(eta) * std::cos(theta);
  double dw = std::atan(a2 / b2);
  if (b2 < 0.0) dw += PI;
  w = w0 + dw;
  reduce_range(w, TWO_PI);

  if (i0 < LOW_INCLINATION) {
    // a2 and b2 are sin i sin dw and sin i cos dw; with a2 = 0 (the node on
    // the rotation axis) the quotient is 0 / 0 and |b2| is sin i.
    const double sin_i = a2 == 0.0 ? std::fabs(b2) : a2 / std::sin(dw);
    i = std::asin(clamp_unit(sin_i));
  } else {
    i = 1.570796327 - std::asin(clamp_unit(std::sin(i0) * std::sin(eta) * std::cos(theta) +
                                           std::cos(i0) * std::cos(eta)));
  }
}

double parabolic_anomaly(double W) {
  double s = W / 3.0;
  for (int step = 0; step < PARABOLIC_MAX_STEPS; ++step) {
    const double residual = s * s * s + 3.0 * s - W;
    if (!(std::fabs(residual) > PARABOLIC_TOLERANCE)) return s;
    // Far from perihelion (large W) the residual cannot reach the tolerance
    // in double precision, and s^3 overflows for huge W.
    if (!std::isfinite(residual)) break;
    s = (2.0 * s * s * s + W) / (3.0 * s * s + 3.0);
  }
  // Not converged: the exact root (Cardano), s = y - 1/y with
  // y^3 = W/2 + sqrt(W^2/4 + 1), formed for |W| and given W's sign.
  const double h = std::fabs(W) / 2.0;
  const double y = std::cbrt(h + std::hypot(h, 1.0));
  return std::copysign(y - 1.0 / y, W);
}

void parabolic_place(double t, double T, double i, double w, double q, double N, double& l,
                     double& psi, double& r, double& rho, double& lam, double& bet) {
  double v = 0.0;
  parabolic_anomaly_radius(t, T, q, v, r);
  orbit_to_ecliptic(v, w, i, N, l, psi);
  double lsun = 0.0;
  double R = 0.0;
  sun_position(t, lsun, R);
  const double L = lsun + PI;
  rho = earth_distance(l, psi, r, R, L);
  heliocentric_to_geocentric(l, psi, r, R, L, lam, bet);
}

void heliocentric_to_geocentric(double l, double psi, double r, double R, double L, double& lam,
                                double& bet) {
  const double rp = r * std::cos(psi);  // radius projected on the ecliptic
  const double sin_lL = std::sin(l - L);
  const double cos_lL = std::cos(l - L);
  if (rp < R) {
    lam = std::atan(-rp * sin_lL / (R - rp * cos_lL)) + L + PI;
  } else {
    lam = std::atan(R * sin_lL / (rp - R * cos_lL)) + l;
  }
  reduce_range(lam, TWO_PI);
  const double den = std::cos(psi) * R * sin_lL;
  if (den != 0.0) {
    bet = std::atan(rp * std::sin(lam - l) * std::sin(psi) / den);
  } else {
    // Exact conjunction or opposition (0 / 0 above): the latitude from the
    // height over the ecliptic and the projected distance from the Earth.
    bet = std::atan2(r * std::sin(psi), std::hypot(rp * cos_lL - R, rp * sin_lL));
  }
}

double hg_magnitude(double H, double G, double r, double rho, double R) {
  // Phase angle: the angle Sun-object-Earth. With r or rho 0 it is
  // undefined; full phase is taken.
  const double den = 2.0 * r * rho;
  const double cos_beta = den != 0.0 ? clamp_unit((r * r + rho * rho - R * R) / den) : 1.0;
  const double x = std::tan(std::acos(cos_beta) / 2.0);
  // x^p as exp(p ln x); at zero phase x = 0 and both terms are 1.
  const double phi1 = x > 0.0 ? std::exp(-3.33 * std::exp(0.63 * std::log(x))) : 1.0;
  const double phi2 = x > 0.0 ? std::exp(-1.87 * std::exp(1.22 * std::log(x))) : 1.0;
  // Seen from behind, at a phase angle near 180 degrees, both terms
  // underflow to 0: the least positive double stands for no light, so the
  // logarithm stays finite (a magnitude far fainter than anything seen).
  double light = (1.0 - G) * phi1 + G * phi2;
  if (light == 0.0) light = std::numeric_limits<double>::min();
  return H + 5.0 * std::log10(r * rho) - 2.5 * std::log10(light);
}

double gk_magnitude(double g, double k, double r, double rho) {
  return g + 5.0 * std::log10(rho) + 2.5 * k * std::log10(r);
}

void objects_reset_for_tests() {
  object_x = UserObject{};
  object_y = UserObject{};
}

}  // namespace tarvo
