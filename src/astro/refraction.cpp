// Atmospheric refraction, proportional to pressure over absolute
// temperature: a tangent law above 15 degrees, a rational fit near the
// horizon, nothing at -5 degrees and below.
#include <cmath>

#include "time/circumstances.h"
#include "astro/reductions.h"

namespace tarvo {
namespace {

constexpr double TANGENT_LAW_FROM = 0.2617993877991494;  // 15 degrees
constexpr double NO_REFRACTION_AT = -0.08726646259971647;  // -5 degrees
constexpr double CELSIUS_ZERO = 273.0;
constexpr double UNREFRACT_TOLERANCE = 1e-6;
// The fixed-point iteration settles in under 80 steps in any real weather,
// but it cycles for apparent altitudes just above 15 degrees (the two laws
// do not meet there, so no true altitude refracts to them) and can wander
// for a very long time in extreme weather; past this many steps the true
// altitude is bisected instead.
constexpr int FIXED_POINT_STEP_LIMIT = 200;
constexpr int BISECTION_STEP_LIMIT = 200;

double refraction(double pressure, double temp, double alt) {
  // Both laws divide by the absolute temperature; at or below its zero (a
  // temperature field may be typed as -459.4 F or colder) no air is left
  // to bend the light.
  if (!(CELSIUS_ZERO + temp > 0.0)) return 0.0;
  if (alt >= TANGENT_LAW_FROM) return 7.888888e-05 * pressure / ((CELSIUS_ZERO + temp) * std::tan(alt));
  if (alt > NO_REFRACTION_AT) {
    const double a = alt * DEG_PER_RAD;
    const double r_deg = pressure * (0.1594 + 0.0196 * a + 0.00002 * a * a) /
                         ((CELSIUS_ZERO + temp) * (1.0 + 0.505 * a + 0.0845 * a * a));
    return r_deg / DEG_PER_RAD;
  }
  return 0.0;
}

}  // namespace

void refract(double pressure, double temp, double alt, double& apparent_alt) {
  apparent_alt = alt + refraction(pressure, temp, alt);
}

void unrefract(double pressure, double temp, double apparent_alt, double& alt) {
  double t = apparent_alt;
  for (int i = 0; i < FIXED_POINT_STEP_LIMIT; ++i) {
    double refracted = 0.0;
    refract(pressure, temp, t, refracted);
    const double d = refracted - apparent_alt;
    t -= d;
    if (std::fabs(d) < UNREFRACT_TOLERANCE || t <= NO_REFRACTION_AT) {
      alt = t;
      return;
    }
  }
  // Here apparent_alt > -5 degrees (below it the first step ends), and
  // refract(t) - apparent_alt goes from -5 degrees - apparent_alt < 0 at
  // t = -5 degrees to the refraction at apparent_alt (>= 0) at t =
  // apparent_alt.
  double lo = NO_REFRACTION_AT;
  double hi = apparent_alt;
  for (int i = 0; i < BISECTION_STEP_LIMIT; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (!(mid > lo && mid < hi)) break;
    double refracted = 0.0;
    refract(pressure, temp, mid, refracted);
    if (refracted < apparent_alt) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  alt = 0.5 * (lo + hi);
}

}  // namespace tarvo
