// Precession between the mean equinoxes of two moments, always through the
// equinox of 2000.0, with the IAU 1976 angles referred to J2000 (here with
// centuries of calendar years counted from the decimal year 2000.0).
#include <array>
#include <cmath>

#include "astro/angles.h"
#include "time/circumstances.h"
#include "astro/reductions.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr double STANDARD_YEAR = 2000.0;

// The three precession angles for decimal year y, degrees.
struct PrecessionAngles {
  double zeta, z, theta;
};

PrecessionAngles angles_for(double year) {
  const double t = (year - STANDARD_YEAR) / 100.0;
  return {
      t * (0.6406161 + 0.0000839 * t + 0.000005 * t * t),
      t * (0.6406161 + 0.0003041 * t + 0.0000051 * t * t),
      t * (0.556753 - 0.0001185 * t - 0.0000116 * t * t),
  };
}

double sin_deg(double x) { return std::sin(x / DEG_PER_RAD); }
double cos_deg(double x) { return std::cos(x / DEG_PER_RAD); }

// One leg of the precession: the right ascension turned by `before` about
// the pole, the pole tilted by theta, the result turned by `after`, all in
// degrees. The leg back to 2000.0 is the forward one with every angle
// negated.
struct Leg {
  bool identity = false;  // the moment is 2000.0 itself
  double before = 0.0, after = 0.0;
  double st = 0.0, ct = 0.0;  // sine and cosine of theta
};

Leg make_leg(const PrecessionAngles& p, bool identity, double sign) {
  Leg leg;
  leg.identity = identity;
  // Back to 2000.0 turns by -z, tilts by -theta, then turns by -zeta.
  leg.before = sign > 0.0 ? p.zeta : -p.z;
  leg.after = sign > 0.0 ? p.z : -p.zeta;
  const double theta = sign > 0.0 ? p.theta : -p.theta;
  leg.st = sin_deg(theta);
  leg.ct = cos_deg(theta);
  return leg;
}

// The leg back from the equinox of mjd to 2000.0 (sign -1) or forward from
// 2000.0 to it (sign +1).
Leg leg_at(double mjd, double sign) {
  const double year = mjd_year(mjd);
  return make_leg(angles_for(year), year == STANDARD_YEAR, sign);
}

// A rotation of the unit vector (cos dec cos ra, cos dec sin ra, sin dec).
using Rotation = std::array<std::array<double, 3>, 3>;

Rotation product(const Rotation& a, const Rotation& b) {
  Rotation m{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  }
  return m;
}

// The turn by `before` about the pole, the tilt by theta about the new x
// axis, the turn by `after`.
Rotation leg_rotation(const Leg& leg) {
  const double cb = cos_deg(leg.before), sb = sin_deg(leg.before);
  const double ca = cos_deg(leg.after), sa = sin_deg(leg.after);
  const Rotation turn_before = {{{cb, -sb, 0.0}, {sb, cb, 0.0}, {0.0, 0.0, 1.0}}};
  const Rotation tilt = {{{leg.ct, 0.0, -leg.st}, {0.0, 1.0, 0.0}, {leg.st, 0.0, leg.ct}}};
  const Rotation turn_after = {{{ca, -sa, 0.0}, {sa, ca, 0.0}, {0.0, 0.0, 1.0}}};
  return product(turn_after, product(tilt, turn_before));
}

// Every body of a pass precesses between the same two moments: both legs
// as one rotation, for the last pair asked for. Turning the place once
// instead of leg by leg halves the sines, cosines and inverse functions.
struct PairRotation {
  bool filled = false;
  double mjd1 = 0.0, mjd2 = 0.0;
  bool identity = false;
  Rotation m{};
};
PairRotation pair{};

// The leg forward to the chosen epoch stays while the moment moves on.
struct ForwardLeg {
  bool filled = false;
  double mjd = 0.0;
  bool identity = false;
  Rotation m{};
};
ForwardLeg forward_leg{};

const ForwardLeg& forward_to(double mjd2) {
  if (!forward_leg.filled || forward_leg.mjd != mjd2) {
    const Leg forward = leg_at(mjd2, +1.0);
    forward_leg = {true, mjd2, forward.identity, leg_rotation(forward)};
  }
  return forward_leg;
}

const PairRotation& rotation_between(double mjd1, double mjd2) {
  if (pair.filled && pair.mjd1 == mjd1 && pair.mjd2 == mjd2) return pair;
  const Leg back = leg_at(mjd1, -1.0);
  const ForwardLeg& forward = forward_to(mjd2);
  pair.filled = true;
  pair.mjd1 = mjd1;
  pair.mjd2 = mjd2;
  pair.identity = back.identity && forward.identity;
  if (back.identity) {
    pair.m = forward.m;
  } else if (forward.identity) {
    pair.m = leg_rotation(back);
  } else {
    pair.m = product(forward.m, leg_rotation(back));
  }
  return pair;
}

}  // namespace

bool precess(double mjd1, double mjd2, Direction& d) {
  const PairRotation& r = rotation_between(mjd1, mjd2);
  if (r.identity) return false;
  const Direction v = d;
  for (int i = 0; i < 3; ++i) d[i] = r.m[i][0] * v[0] + r.m[i][1] * v[1] + r.m[i][2] * v[2];
  return true;
}

void precess(double mjd1, double mjd2, double& ra, double& dec) {
  Direction d = direction(ra, dec);
  if (precess(mjd1, mjd2, d)) direction_angles(d, ra, dec);  // else untouched, not even converted
}

void precession_reset_for_tests() {
  pair = {};
  forward_leg = {};
}

}  // namespace tarvo
