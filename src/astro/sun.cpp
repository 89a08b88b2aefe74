#include "astro/sun.h"

#include <array>
#include <cmath>

#include "astro/angles.h"
#include "time/circumstances.h"

namespace tarvo {
namespace {

// Fractional part toward zero: negative before 1900. Only used inside
// sines or before a final reduction, so the sign does not matter.
double frac(double x) { return x - std::trunc(x); }

// Every body of a pass asks for the Sun at the same moment, and a parabolic
// orbit also at the moment its light left: two moments are kept, the older
// one giving way.
struct SunPlace {
  bool filled = false;
  double mjd = 0.0;
  double lambda = 0.0;
  double rsn = 0.0;
  bool has_phasor = false;  // lambda_phasor is formed when first asked for
  Phasor lambda_phasor{};
};
std::array<SunPlace, 2> kept{};
std::size_t newest = 0;

void compute_sun_position(double mjd, double& lambda, double& rsn) {
  const double t = mjd / 36525.0;
  const double t2 = t * t;

  const double mean_longitude = 279.69668 + 0.0003025 * t2 + 360.0 * frac(100.0021359 * t);
  const double mean_anomaly =
      358.47583 - (0.00015 + 0.0000033 * t) * t2 + 360.0 * frac(99.99736042000039 * t);
  const double e = 0.016751 - (0.0000418 * t + 0.000000126 * t2);

  const EccentricAnomaly k = eccentric_anomaly(mean_anomaly * RAD_PER_DEG, e);
  const double nu = std::atan2(std::sqrt(1.0 - e * e) * k.sin, k.cos - e);

  // Periodic terms of the planets' pulls; d is the Moon's elongation, for the
  // Earth's monthly swing about the Earth-Moon barycentre.
  const double a = (153.23 + 360.0 * frac(62.55209472000015 * t)) * RAD_PER_DEG;
  const double b = (216.57 + 360.0 * frac(125.1041894 * t)) * RAD_PER_DEG;
  const double f = (312.69 + 360.0 * frac(91.56766028 * t)) * RAD_PER_DEG;
  const double d = (350.74 - 0.00144 * t2 + 360.0 * frac(1236.853095 * t)) * RAD_PER_DEG;
  const double e1 = (231.19 + 20.2 * t) * RAD_PER_DEG;
  const double h = (353.4 + 360.0 * frac(183.1353208 * t)) * RAD_PER_DEG;

  const double dl = 0.00134 * std::cos(a) + 0.00154 * std::cos(b) + 0.002 * std::cos(f) +
                    0.00179 * std::sin(d) + 0.00178 * std::sin(e1);
  const double dr = 0.00000543 * std::sin(a) + 0.00001575 * std::sin(b) +
                    0.00001627 * std::sin(f) + 0.00003076 * std::cos(d) +
                    0.00000927 * std::sin(h);

  lambda = nu + (mean_longitude - mean_anomaly + dl) * RAD_PER_DEG;
  reduce_range(lambda, TWO_PI);
  rsn = 1.0000002 * (1.0 - e * k.cos) + dr;
}

SunPlace& sun_place(double mjd) {
  for (SunPlace& p : kept) {
    if (p.filled && p.mjd == mjd) return p;
  }
  newest = 1 - newest;
  SunPlace& p = kept[newest];
  compute_sun_position(mjd, p.lambda, p.rsn);
  p.mjd = mjd;
  p.filled = true;
  p.has_phasor = false;
  return p;
}

}  // namespace

void sun_position(double mjd, double& lambda, double& rsn) {
  const SunPlace& p = sun_place(mjd);
  lambda = p.lambda;
  rsn = p.rsn;
}

Phasor sun_longitude_phasor(double mjd) {
  SunPlace& p = sun_place(mjd);
  if (!p.has_phasor) {
    p.lambda_phasor = phasor_of(p.lambda);
    p.has_phasor = true;
  }
  return p.lambda_phasor;
}

void sun_reset_for_tests() {
  kept = {};
  newest = 0;
}

}  // namespace tarvo
