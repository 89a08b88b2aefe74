// User objects X and Y: a fixed place on the sky, or a heliocentric orbit
// (elliptical, hyperbolic or parabolic) from classical elements, and their
// places, distances, magnitudes and sizes for a moment.
#pragma once

#include <array>

#include "astro/body.h"

namespace tarvo {

// Values of UserObject::kind. Any other value is an undefined object too.
enum ObjectKind : int {
  OBJ_UNDEFINED = 0,
  OBJ_FIXED = 1,
  OBJ_ELLIPTICAL = 2,
  OBJ_HYPERBOLIC = 3,
  OBJ_PARABOLIC = 4,
};

// At most 15 characters and the terminating NUL.
using ObjectName = std::array<char, 16>;

// A fixed place.
//   ra, dec  radians, mean equinox of epoch
//   mag      visual magnitude, used unchanged
//   size     angular size, arc seconds, used unchanged
//   epoch    MJD of the equinox of ra and dec
struct FixedElements {
  double ra = 0.0;
  double dec = 0.0;
  double mag = 0.0;
  double size = 0.0;
  double epoch = 0.0;
  ObjectName name{};

  bool operator==(const FixedElements&) const = default;
};

// Magnitude parameters of an elliptical orbit.
//   gk 0: H,G model, p1 = H, p2 = G;  gk 1: g,k model, p1 = g, p2 = k.
struct MagnitudeModel {
  double p1 = 0.0;
  double p2 = 0.0;
  int gk = 0;

  bool operator==(const MagnitudeModel&) const = default;
};

// An elliptical orbit. Angles in degrees, referred to the mean ecliptic and
// equinox of `equinox` (MJD).
//   a      semi-major axis, AU
//   n      daily motion, degrees per day (its own element, not derived from a)
//   M      mean anomaly at epoch (MJD), degrees
//   size   angular size at 1 AU from the Earth, arc seconds
struct EllipticalElements {
  double inc = 0.0;
  double node = 0.0;
  double argp = 0.0;
  double a = 0.0;
  double n = 0.0;
  double e = 0.0;
  double M = 0.0;
  double epoch = 0.0;
  double equinox = 0.0;
  MagnitudeModel mag{};
  double size = 0.0;
  ObjectName name{};

  bool operator==(const EllipticalElements&) const = default;
};

// A hyperbolic orbit: perihelion passage T (MJD), angles in degrees referred
// to `equinox`, eccentricity e above 1, perihelion distance q (AU), g,k
// magnitude parameters, size at 1 AU in arc seconds.
struct HyperbolicElements {
  double T = 0.0;
  double inc = 0.0;
  double node = 0.0;
  double argp = 0.0;
  double e = 0.0;
  double q = 0.0;
  double equinox = 0.0;
  double g = 0.0;
  double k = 0.0;
  double size = 0.0;
  ObjectName name{};

  bool operator==(const HyperbolicElements&) const = default;
};

// A parabolic orbit; note q stands before argp here, unlike the order in
// which the values are asked for and stored in the database file.
struct ParabolicElements {
  double T = 0.0;
  double inc = 0.0;
  double q = 0.0;
  double argp = 0.0;
  double node = 0.0;
  double equinox = 0.0;
  double g = 0.0;
  double k = 0.0;
  double size = 0.0;
  ObjectName name{};

  bool operator==(const ParabolicElements&) const = default;
};

// One user object. The four element sets are separate: each kind keeps its
// own values and name, and only the set named by kind is ever computed.
//   on  1 when the object is shown and computed (the object menu toggles
//       only the low bit)
struct UserObject {
  int kind = OBJ_UNDEFINED;
  int on = 0;
  FixedElements fixed{};
  EllipticalElements elliptical{};
  HyperbolicElements hyperbolic{};
  ParabolicElements parabolic{};

  bool operator==(const UserObject&) const = default;
};

// Gaussian daily motion, degrees per day (mean motion at a = 1 AU).
inline constexpr double GAUSSIAN_DAILY_MOTION = 0.98563;
// Barker's equation: W = PARABOLIC_TIME_FACTOR (t - T) / q^1.5, t in days.
inline constexpr double PARABOLIC_TIME_FACTOR = 0.03649116;
// Residual of s^3 + 3s = W at which the Newton iteration stops.
inline constexpr double PARABOLIC_TOLERANCE = 0.0001;
// Newton steps before the closed-form root of s^3 + 3s = W is taken instead.
inline constexpr int PARABOLIC_MAX_STEPS = 100;
// Below this inclination (radians) the precessed inclination is found from
// its sine, above from its cosine.
inline constexpr double LOW_INCLINATION = 0.175;

// Objects X and Y: the bodies the user defines, never cached.
constexpr bool is_user_object(BodyId body) { return body == OBJ_X || body == OBJ_Y; }
// The record of object X for OBJ_X, of object Y for any other value.
UserObject& user_object(BodyId which);
// True when the kind is one of the four defined kinds.
bool object_is_defined(BodyId which);
bool object_is_on(BodyId which);
void object_set_on(BodyId which);

// Place of a user object, mean ecliptic and equinox of date.
//   mjd        moment, days from 1899 Dec 31 12h UT
//   which      OBJ_X, or anything else for object Y
//   lpd, psi   heliocentric longitude in [0, 2pi) and latitude, radians,
//              geometric (lpd is NO_HELIO for a fixed object, psi 0)
//   rp, rho    geometric distances from the Sun and the Earth, AU (0 fixed)
//   lam, bet   geocentric longitude in [0, 2pi) and latitude, radians, of
//              the object one light time earlier seen from the Earth
//   size       apparent angular size, arc seconds
//   mag        visual magnitude
// false, with nothing written, for an object that is not defined: the
// caller shows undefined_object_message.
bool object_position(double mjd, BodyId which, double& lpd, double& psi, double& rp, double& rho,
                     double& lam, double& bet, double& size, double& mag);
// "Obj X is not defined" for OBJ_X, the text of object Y for anything else.
const char* undefined_object_message(BodyId which);
// body is object X or Y and has no definition: its place is all zero.
// Inline: every table row asks, and for the other bodies it is a comparison.
inline bool undefined_object(BodyId body) {
  return is_user_object(body) && !object_is_defined(body);
}

// Carries an orbit's inclination i0, argument of perihelion w0 and node N0
// (radians) from the mean ecliptic and equinox of mjd0 to those of mjd1.
// w and N come back in [0, 2pi).
void precess_elements(double mjd0, double mjd1, double i0, double w0, double N0, double& i,
                      double& w, double& N);

// s = tan(v / 2) solving Barker's equation s^3 + 3s = W.
double parabolic_anomaly(double W);

// One pass of a parabolic orbit at the moment t (MJD): perihelion passage T
// (MJD), inclination i, argument of perihelion w and node N (radians, of
// date), perihelion distance q (AU). The Sun is taken at t.
//   l, psi    heliocentric longitude in [0, 2pi) and latitude, radians
//   r, rho    distances from the Sun and from the Earth, AU
//   lam, bet  geocentric longitude in [0, 2pi) and latitude, radians
void parabolic_place(double t, double T, double i, double w, double q, double N, double& l,
                     double& psi, double& r, double& rho, double& lam, double& bet);

// Geocentric ecliptic place of a body at heliocentric longitude l, latitude
// psi (radians) and radius r (AU), seen from the Earth at heliocentric
// longitude L and distance R from the Sun. lam in [0, 2pi).
void heliocentric_to_geocentric(double l, double psi, double r, double R, double L, double& lam,
                                double& bet);

// Magnitude models; r, rho, R are the distances Sun-object, Earth-object and
// Sun-Earth, AU.
double hg_magnitude(double H, double G, double r, double rho, double R);
double gk_magnitude(double g, double k, double r, double rho);

// Tests: both objects back to all zero (undefined, off, empty names).
void objects_reset_for_tests();

}  // namespace tarvo
