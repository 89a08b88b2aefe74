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
double atan2_deg(double y, double x) { return std::atan2(y, x) * DEG_PER_RAD; }
// Rounding can carry the sine of a declination near a pole past +-1.
double asin_deg(double x) { return std::asin(std::fmax(-1.0, std::fmin(1.0, x))) * DEG_PER_RAD; }

// One leg of the precession: the right ascension turned by `before` about
// the pole, the pole tilted by theta, the result turned by `after`, all in
// degrees. The leg back to 2000.0 is the forward one with every angle
// negated.
struct Leg {
  bool identity = false;  // the moment is 2000.0 itself
  double before = 0.0, after = 0.0;
  double st = 0.0, ct = 0.0;  // sine and cosine of theta
};

// A moment's legs in both directions. Every body of a pass precesses
// between the same moments, and a rise/set search goes to the epoch and
// back from each moment it tries: two moments are kept, the older one
// giving way.
struct MomentLegs {
  bool filled = false;
  double mjd = 0.0;
  Leg back;     // from the equinox of mjd to 2000.0
  Leg forward;  // from 2000.0 to the equinox of mjd
};
std::array<MomentLegs, 2> moments{};
std::size_t newest = 0;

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

const MomentLegs& legs_at(double mjd) {
  for (std::size_t i = 0; i < moments.size(); ++i) {
    if (moments[i].filled && moments[i].mjd == mjd) return moments[i];
  }
  newest = 1 - newest;
  MomentLegs& m = moments[newest];
  const double year = mjd_year(mjd);
  const PrecessionAngles p = angles_for(year);
  const bool identity = year == STANDARD_YEAR;
  m.filled = true;
  m.mjd = mjd;
  m.back = make_leg(p, identity, -1.0);
  m.forward = make_leg(p, identity, +1.0);
  return m;
}

void rotate(const Leg& leg, double& alpha, double& delta) {
  const double a = alpha + leg.before;
  const double ca = cos_deg(a);
  const double cd = cos_deg(delta);
  const double sd = sin_deg(delta);
  const double st = leg.st;
  const double ct = leg.ct;
  const double x = cd * sin_deg(a);
  const double y = ct * cd * ca - st * sd;
  const double z = st * cd * ca + ct * sd;
  alpha = atan2_deg(x, y) + leg.after;
  reduce_range(alpha, 360.0);
  delta = asin_deg(z);
}

}  // namespace

void precess(double mjd1, double mjd2, double& ra, double& dec) {
  const Leg back = legs_at(mjd1).back;
  const Leg forward = legs_at(mjd2).forward;
  if (back.identity && forward.identity) return;  // untouched, not even converted
  double alpha = ra * DEG_PER_RAD;
  double delta = dec * DEG_PER_RAD;
  if (!back.identity) rotate(back, alpha, delta);
  if (!forward.identity) rotate(forward, alpha, delta);
  ra = alpha / DEG_PER_RAD;
  dec = delta / DEG_PER_RAD;
  // Degrees just under 360 can round to exactly 2pi in radians.
  reduce_range(ra, TWO_PI);
}

void precession_reset_for_tests() {
  moments = {};
  newest = 0;
}

}  // namespace tarvo
