// Precession between the mean equinoxes of two moments, always through the
// equinox of 2000.0, with the IAU 1976 angles referred to J2000 (here with
// centuries of calendar years counted from the decimal year 2000.0).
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

// One leg of the precession, degrees: the right ascension turned by before
// about the pole, the pole tilted by theta, the result turned by after. The
// leg back to 2000.0 is the forward one with every angle negated.
void rotate(double before, double theta, double after, double& alpha, double& delta) {
  const double a = alpha + before;
  const double ca = cos_deg(a);
  const double cd = cos_deg(delta);
  const double sd = sin_deg(delta);
  const double st = sin_deg(theta);
  const double ct = cos_deg(theta);
  const double x = cd * sin_deg(a);
  const double y = ct * cd * ca - st * sd;
  const double z = st * cd * ca + ct * sd;
  alpha = atan2_deg(x, y) + after;
  reduce_range(alpha, 360.0);
  delta = asin_deg(z);
}

}  // namespace

void precess(double mjd1, double mjd2, double& ra, double& dec) {
  const double y1 = mjd_year(mjd1);
  const double y2 = mjd_year(mjd2);
  if (y1 == STANDARD_YEAR && y2 == STANDARD_YEAR) return;  // untouched, not even converted
  double alpha = ra * DEG_PER_RAD;
  double delta = dec * DEG_PER_RAD;

  // From the equinox of y1 back to 2000.0.
  if (y1 != STANDARD_YEAR) {
    const PrecessionAngles p = angles_for(y1);
    rotate(-p.z, -p.theta, -p.zeta, alpha, delta);
  }
  // From 2000.0 forward to the equinox of y2.
  if (y2 != STANDARD_YEAR) {
    const PrecessionAngles p = angles_for(y2);
    rotate(p.zeta, p.theta, p.z, alpha, delta);
  }
  ra = alpha / DEG_PER_RAD;
  dec = delta / DEG_PER_RAD;
  // Degrees just under 360 can round to exactly 2pi in radians.
  reduce_range(ra, TWO_PI);
}

}  // namespace tarvo
