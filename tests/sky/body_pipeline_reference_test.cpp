// The body pipeline against its straightforward evaluation: each theory,
// then every reduction by its angle formulas one after the other (ecliptic
// to equator, parallax, the horizon transform, refraction, precession),
// with nothing shared between bodies or kept between calls. The pipeline
// turns places as unit vectors and forms the angles once; both must agree
// to rounding. The angle formulas are evaluated in long double: in double
// they carry rounding of their own up to 3e-12 where the topocentric hour
// angle nears +-90 degrees (the cosine of an angle near its zero).
#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "astro/sun.h"
#include "objects/objects.h"
#include "sky/body_position.h"
#include "support/fixtures.h"
#include "support/object_fixtures.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr double MINUTE = 1.0 / 1440.0;
// Relative to the number, or to one radian for angles smaller than that
// (an altitude passes through 0 twice a day).
constexpr double AGREEMENT = 1e-12;

class BodyPipelineReference : public ComputingTest {};

using Real = long double;
constexpr Real PI_L = 3.141592653589793238462643383279502884L;

struct Reference {
  double ra = 0.0, dec = 0.0, alt = 0.0, az = 0.0;
};

// The geocentric ecliptic place of date and the horizontal parallax (0 for
// none), from the theories.
bool ecliptic_place(BodyId body, double mjd, double& lambda, double& beta, double& hp) {
  double deps = 0.0, dpsi = 0.0;
  nutation(mjd, deps, dpsi);
  lambda = 0.0;
  beta = 0.0;
  hp = 0.0;
  if (body == SUN) {
    double R = 0.0;
    sun_position(mjd, lambda, R);
    lambda += dpsi - ABERRATION;
    hp = PARALLAX_AT_1_AU / R;
  } else if (body == MOON) {
    moon_position(mjd, lambda, beta, hp);
    lambda += dpsi;
    reduce_range(lambda, TWO_PI);
  } else {
    double lambda_s = 0.0, R = 0.0;
    sun_position(mjd, lambda_s, R);
    double l = 0.0, b = 0.0, r = 0.0, delta = 0.0, size = 0.0, mag = 0.0;
    if (body < SUN) {
      planet_position(mjd, body, l, b, r, delta, lambda, beta, size, mag);
      lambda += dpsi;
      const double lambda0 = lambda;
      lambda = lambda0 - ABERRATION * std::cos(lambda_s - lambda0) / std::cos(beta);
      beta = beta - ABERRATION * std::sin(lambda_s - lambda0) * std::sin(beta);
    } else {
      if (!object_is_defined(body)) return false;
      object_position(mjd, body, l, b, r, delta, lambda, beta, size, mag);
    }
    if (delta > 0.0) hp = PARALLAX_AT_1_AU / delta;
  }
  return true;
}

Real reduced(Real x) {
  x = std::fmod(x, 2.0L * PI_L);
  return x < 0.0L ? x + 2.0L * PI_L : x;
}

Reference reference(BodyId body, const Circumstances& c) {
  Reference p;
  double lambda = 0.0, beta = 0.0, hp = 0.0;
  if (!ecliptic_place(body, c.mjd, lambda, beta, hp)) return p;
  double deps = 0.0, dpsi = 0.0;
  nutation(c.mjd, deps, dpsi);
  const Real eps = static_cast<Real>(mean_obliquity(c.mjd)) + deps;

  // Ecliptic to equator.
  const Real l = lambda, b = beta;
  const Real dec =
      std::asin(std::sin(b) * std::cos(eps) + std::cos(b) * std::sin(l) * std::sin(eps));
  Real ra = std::atan((std::sin(l) * std::cos(eps) - std::tan(b) * std::sin(eps)) / std::cos(l));
  if (std::cos(l) < 0.0L) ra += PI_L;
  ra = reduced(ra);

  // Diurnal parallax.
  const Real lat = c.lat;
  Real ha = static_cast<Real>(local_sidereal_time(c)) * 15.0L * PI_L / 180.0L - ra;
  Real d = dec;
  if (hp != 0.0) {
    const Real u = std::atan(0.996647L * std::sin(lat) / std::cos(lat));
    const Real rho_sin = 0.996647L * std::sin(u) + c.elev * std::sin(lat);
    const Real rho_cos = std::cos(u) + c.elev * std::cos(lat);
    const Real r = 1.0L / std::sin(static_cast<Real>(hp));
    const Real h = reduced(
        ha + std::atan(std::sin(ha) * rho_cos / (r * std::cos(dec) - std::cos(ha) * rho_cos)));
    d = std::atan(std::cos(h) * (r * std::sin(dec) - rho_sin) /
                  (r * std::cos(dec) * std::cos(ha) - rho_cos));
    ha = h;
  }

  // The horizon.
  const Real alt =
      std::asin(std::sin(d) * std::sin(lat) + std::cos(d) * std::cos(ha) * std::cos(lat));
  Real az = std::acos((std::sin(d) - std::sin(alt) * std::sin(lat)) /
                      (std::cos(alt) * std::cos(lat)));
  if (std::sin(ha) > 0.0L) az = 2.0L * PI_L - az;
  p.az = static_cast<double>(az);
  refract(c.pressure, c.temp, static_cast<double>(alt), p.alt);

  p.ra = static_cast<double>(ra);
  p.dec = static_cast<double>(dec);
  if (c.epoch != EOD) precess(c.mjd, c.epoch, p.ra, p.dec);
  return p;
}

// Nothing kept from one evaluation to the next.
void forget_kept_work() {
  sun_reset_for_tests();
  precession_reset_for_tests();
  nutation_reset_for_tests();
  angles_reset_for_tests();
  planets_reset_for_tests();
  body_position_reset_for_tests();
}

void expect_agree(double got, double want, bool circular, const char* what, BodyId body,
                  double mjd) {
  const double diff = circular ? std::remainder(got - want, TWO_PI) : got - want;
  ASSERT_LE(std::fabs(diff), AGREEMENT * std::fmax(1.0, std::fabs(want)))
      << what << " of body " << body << " at MJD " << mjd;
}

TEST_F(BodyPipelineReference, ADayOfMinutesAtThreeSitesAgreesToRounding) {
  for (const ComparisonSite& site : COMPARISON_SITES) {
    reset_all_for_tests();
    define_comparison_objects();
    Circumstances c = site_at(cal_mjd(12, 21.0, 2024), site.lat_deg, site.lng_deg, site.tz);
    c.epoch = site.epoch;
    c.elev = site.elev;
    for (int m = 0; m < 1440; m += 1) {
      c.mjd += MINUTE;
      for (int b = 0; b < BODY_COUNT; ++b) {
        const BodyId body = static_cast<BodyId>(b);
        BodyPosition p;
        body_position(body, 0.0, c, p);
        forget_kept_work();
        const Reference want = reference(body, c);
        forget_kept_work();
        SCOPED_TRACE(site.name);
        expect_agree(p.ra, want.ra, true, "ra", body, c.mjd);
        expect_agree(p.dec, want.dec, false, "dec", body, c.mjd);
        expect_agree(p.alt, want.alt, false, "alt", body, c.mjd);
        expect_agree(p.az, want.az, true, "az", body, c.mjd);
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
