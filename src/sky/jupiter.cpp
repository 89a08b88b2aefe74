/*
 * Finds the four moons' offsets from Jupiter and its two central meridians in one pass, with no
 * stored state. The Sun-Earth-Jupiter triangle is solved first, because its distance gives the
 * light time and its angle at Jupiter turns Sun-based angles into Earth-based ones. The moons'
 * orbital angles and radii follow for the earlier moment and are projected last.
 */
#include "sky/jupiter.h"

#include <cmath>

#include "astro/angles.h"
#include "time/units.h"

namespace tarvo {

namespace {

double sin_deg(double degrees) { return std::sin(degrees * RAD_PER_DEG); }
double cos_deg(double degrees) { return std::cos(degrees * RAD_PER_DEG); }

// Light time over one AU is 1/173 day: the moons are seen as they were then.
constexpr double AU_PER_LIGHT_DAY = 173.0;

}  // namespace

void jupiter_moons(double d, std::array<double, 4>& x, std::array<double, 4>& y,
                   std::array<double, 4>& z, double& system_i, double& system_ii) {
  // Degrees throughout.
  const double v = 134.63 + 0.00111587 * d;            // long-period term
  const double m = 358.47583 + 0.98560003 * d;          // Earth's mean anomaly
  const double n = 225.32833 + 0.0830853 * d + 0.33 * sin_deg(v);  // Jupiter's
  // Earth's mean longitude less Jupiter's, so the 0.33 term has the opposite sign to that in n;
  // adding a - b gives the true angle at the Sun.
  const double j = 221.647 + 0.9025179 * d - 0.33 * sin_deg(v);
  const double a = 1.916 * sin_deg(m) + 0.02 * sin_deg(2 * m);   // equations of
  const double b = 5.552 * sin_deg(n) + 0.167 * sin_deg(2 * n);  // the centre
  const double k = j + a - b;
  const double earth_r = 1.00014 - 0.01672 * cos_deg(m) - 0.00014 * cos_deg(2 * m);  // AU
  const double jup_r = 5.20867 - 0.25192 * cos_deg(n) - 0.0061 * cos_deg(2 * n);     // AU
  const double delta = std::sqrt(jup_r * jup_r + earth_r * earth_r -
                                 2 * jup_r * earth_r * cos_deg(k));  // AU
  // Law of sines: asin suffices because Earth's orbit is the smaller, which keeps the angle at
  // Jupiter acute.
  const double psi = std::asin(earth_r * sin_deg(k) / delta) / RAD_PER_DEG;

  const double t = d - delta / AU_PER_LIGHT_DAY;
  const double w = psi - b;

  const std::array<double, 4> u = {
      84.5506 + 203.405863 * t + w,
      41.5015 + 101.2916323 * t + w,
      109.977 + 50.2345169 * t + w,
      176.3586 + 21.4879802 * t + w,
  };
  const double g = 187.3 + 50.310674 * t;
  const double h = 311.1 + 21.569229 * t;

  const std::array<double, 4> c = {
      0.472 * sin_deg(2 * (u[0] - u[1])),
      1.073 * sin_deg(2 * (u[1] - u[2])),
      0.174 * sin_deg(g),
      0.845 * sin_deg(h),
  };
  const std::array<double, 4> r = {  // Jupiter radii from the centre
      5.9061 - 0.0244 * cos_deg(2 * (u[0] - u[1])),
      9.3972 - 0.0889 * cos_deg(2 * (u[1] - u[2])),
      14.9894 - 0.0227 * cos_deg(g),
      26.3649 - 0.1944 * cos_deg(h),
  };

  // Jupiter's heliocentric longitude and the Jovicentric declination of the Earth.
  const double lambda = 238.05 + 0.083091 * d + 0.33 * sin_deg(v) + b;
  const double dec_earth = 3.07 * sin_deg(lambda + 44.5) -
                           2.15 * sin_deg(psi) * cos_deg(lambda + 24) -
                           1.31 * ((jup_r - delta) / delta) * sin_deg(lambda - 99.4);

  for (int i = 0; i < 4; ++i) {
    const double along = u[i] + c[i];
    // At angle 0 a moon is in front of Jupiter (x = 0, z = r); at 90 it is farthest west (x = -r,
    // z = 0).
    x[i] = -r[i] * sin_deg(along);
    y[i] = r[i] * cos_deg(along) * sin_deg(dec_earth);
    z[i] = r[i] * cos_deg(along);
  }

  system_i = 268.28 + 877.8169088 * t + psi - b;
  system_ii = 290.28 + 870.1869088 * t + psi - b;
  reduce_range(system_i, 360.0);
  reduce_range(system_ii, 360.0);
}

}  // namespace tarvo
