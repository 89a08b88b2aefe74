// The positional toolbox. The one-entry caches exist because a screen
// update evaluates the same latitude, moment and site for every body.
#include "astro/angles.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/phasor.h"
#include "astro/reductions.h"
#include "time/clock.h"

namespace tarvo {
namespace {

constexpr double HOURS_PER_DAY = 24.0;
constexpr double DEGREES_PER_HOUR = 15.0;
// Floor of the divisors that vanish at the poles.
constexpr double TINY = 1e-20;
// Ratio of the Earth's polar to equatorial radius.
constexpr double POLAR_RATIO = 0.996647;
// Kepler's equation is solved to this residual (ellipse) or step (hyperbola).
constexpr double KEPLER_TOLERANCE = 1e-6;
// Newton's method from E = M settles in a handful of steps, but for
// eccentricities near 1 it can wander for thousands of steps or cycle, and
// for a large hyperbolic mean anomaly it overflows; past this many steps
// (or on a non-finite step) the root is bracketed and bisected instead.
constexpr int NEWTON_STEP_LIMIT = 50;
// sinh and cosh overflow a double a little past 710.
constexpr double SINH_ARGUMENT_LIMIT = 700.0;
constexpr int BISECTION_STEP_LIMIT = 200;

struct LatitudeCache {
  double lat = -1000.0;  // an impossible latitude, so the first call computes
  double sin_lat = 0.0;
  double cos_lat = 0.0;
};
struct ObliquityCache {
  double mjd = -10000.0;
  double eps = 0.0;
};
struct EclipticCache {
  double mjd = -10000.0;
  double sin_eps = 0.0;
  double cos_eps = 0.0;
};
struct SiteCache {
  bool valid = false;
  double lat = 0.0;
  double elev = 0.0;
  double rho_sin_phi = 0.0;  // rho sin phi', the site's geocentric coordinates
  double rho_cos_phi = 0.0;  // rho cos phi'
};

// Every body of a pass asks for the sidereal time of the same moment and place.
struct SiderealCache {
  bool valid = false;
  double mjd = 0.0;
  double lng = 0.0;
  double lst = 0.0;  // hours
};

LatitudeCache latitude_cache;
SiderealCache sidereal_cache;
ObliquityCache obliquity_cache;
EclipticCache ecliptic_cache;
SiteCache site_cache;

const LatitudeCache& latitude_at(double lat) {
  if (lat != latitude_cache.lat) {
    latitude_cache.lat = lat;
    latitude_cache.sin_lat = std::sin(lat);
    latitude_cache.cos_lat = std::cos(lat);
  }
  return latitude_cache;
}

const EclipticCache& ecliptic_at(double mjd) {
  if (mjd != ecliptic_cache.mjd) {
    double deps = 0.0;
    double dpsi = 0.0;
    nutation(mjd, deps, dpsi);
    const double eps = mean_obliquity(mjd) + deps;
    ecliptic_cache.mjd = mjd;
    ecliptic_cache.sin_eps = std::sin(eps);
    ecliptic_cache.cos_eps = std::cos(eps);
  }
  return ecliptic_cache;
}

const SiteCache& site_at(double lat, double elev) {
  if (!site_cache.valid || lat != site_cache.lat || elev != site_cache.elev) {
    const double u = std::atan(POLAR_RATIO * std::sin(lat) / std::cos(lat));
    site_cache.valid = true;
    site_cache.lat = lat;
    site_cache.elev = elev;
    site_cache.rho_sin_phi = POLAR_RATIO * std::sin(u) + elev * std::sin(lat);
    site_cache.rho_cos_phi = std::cos(u) + elev * std::cos(lat);
  }
  return site_cache;
}

// asin of a value that rounding may carry just past +-1.
double clamped_asin(double x) { return std::asin(std::clamp(x, -1.0, 1.0)); }

// The pole-zenith-body triangle is symmetric, so one worker serves both
// directions: (x, y) = (hour angle, declination) gives (altitude, azimuth),
// and (azimuth, altitude) gives (declination, hour angle).
void horizon_worker(double lat, double x, double y, double& lat_like, double& lon_like) {
  const LatitudeCache& l = latitude_at(lat);
  const double sin_lat = l.sin_lat;
  const double cos_lat = l.cos_lat;
  const double sin_y = std::sin(y);
  const double cos_y = std::cos(y);

  const double out = clamped_asin(sin_y * sin_lat + cos_y * std::cos(x) * cos_lat);
  double k = std::cos(out) * cos_lat;
  if (std::fabs(k) < TINY) k = k >= 0.0 ? TINY : -TINY;  // -0.0 counts as positive
  const double q = (sin_y - std::sin(out) * sin_lat) / k;
  double a = 0.0;
  if (q >= 1.0) {
    a = 0.0;
  } else if (q <= -1.0) {
    a = PI;
  } else {
    a = std::acos(q);
  }
  if (std::sin(x) > 0.0) a = TWO_PI - a;
  lat_like = out;
  lon_like = a;
}

// Ecliptic and equator share one worker; s is +1 for equatorial to
// ecliptic and -1 for ecliptic to equatorial.
void ecliptic_worker(double mjd, double s, double x, double y, double& lat_like,
                     double& lon_like) {
  const EclipticCache& e = ecliptic_at(mjd);
  const double sin_eps = e.sin_eps;
  const double cos_eps = e.cos_eps;
  const double sin_y = std::sin(y);
  double cos_y = std::cos(y);
  if (std::fabs(cos_y) < TINY) cos_y = TINY;
  const double tan_y = sin_y / cos_y;
  const double sin_x = std::sin(x);
  const double cos_x = std::cos(x);

  lat_like = clamped_asin(sin_y * cos_eps - s * cos_y * sin_x * sin_eps);
  double lon = std::atan((s * tan_y * sin_eps + sin_x * cos_eps) / cos_x);
  if (cos_x < 0.0) lon += PI;
  reduce_range(lon, TWO_PI);
  lon_like = lon;
}

// Root of the increasing function g on [lo, hi], g(lo) <= 0 <= g(hi).
template <typename G>
double bisect(G g, double lo, double hi) {
  for (int i = 0; i < BISECTION_STEP_LIMIT; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (mid <= lo || mid >= hi) break;  // the bracket is down to adjacent doubles
    if (g(mid) < 0.0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

// E - e sin E = m for m in [-pi, pi]: Newton's method from E = m. Each
// step's E has its sine and cosine, so the accepted one has both at no
// further cost; once the steps are small they turn the last ones by the step
// instead of evaluating them afresh.
EccentricAnomaly elliptic_anomaly(double m, double e, Phasor p) {
  EccentricAnomaly a;
  a.anomaly = m;
  for (int i = 0; i <= NEWTON_STEP_LIMIT; ++i) {
    const double r = a.anomaly - e * p.s - m;
    if (std::fabs(r) < KEPLER_TOLERANCE) {
      a.sin = p.s;
      a.cos = p.c;
      return a;
    }
    const double step = -r / (1.0 - e * p.c);
    a.anomaly += step;
    if (!std::isfinite(a.anomaly)) break;
    p = std::fabs(step) <= SMALL_ANGLE ? p * small_angle_phasor(step) : phasor_of(a.anomaly);
  }
  // g changes sign over [-pi, pi] whatever e is, since sin(+-pi) = 0.
  a.anomaly = bisect([&](double x) { return x - e * std::sin(x) - m; }, -PI, PI);
  a.sin = std::sin(a.anomaly);
  a.cos = std::cos(a.anomaly);
  return a;
}

// m reduced into [-pi, pi], as Newton's method starts from it.
double reduced_mean_anomaly(double m) {
  m -= TWO_PI * std::trunc(m / TWO_PI);
  if (m > PI) {
    m -= TWO_PI;
  } else if (m < -PI) {
    m += TWO_PI;
  }
  return m;
}

// e sinh H - H = m for e > 1: Newton's method from H = m.
double hyperbolic_anomaly(double m, double e) {
  // A step from beyond this |H| would overflow e cosh H. The overflow
  // would only send the search to the bisection below, but the display
  // pass takes any overflow for a failed computation, so it is not tried.
  const double newton_limit = SINH_ARGUMENT_LIMIT - std::log(e);
  double h = m;
  for (int i = 0; i < NEWTON_STEP_LIMIT; ++i) {
    if (!(std::fabs(h) <= newton_limit)) break;
    const double d = (m - e * std::sinh(h) + h) / (e * std::cosh(h) - 1.0);
    if (!std::isfinite(d)) break;
    h += d;
    if (std::fabs(d) <= KEPLER_TOLERANCE) return h;
  }
  // The function is odd and increasing: bracket |m| from 0 by doubling.
  // Past H = 710 sinh overflows to +inf, which still reads as "above".
  const double target = std::fabs(m);
  const auto g = [&](double x) { return e * std::sinh(x) - x - target; };
  double hi = 1.0;
  while (g(hi) < 0.0) hi *= 2.0;
  return std::copysign(bisect(g, 0.0, hi), m);
}

}  // namespace

double local_sidereal_time(const Circumstances& c) {
  if (!sidereal_cache.valid || c.mjd != sidereal_cache.mjd || c.lng != sidereal_cache.lng) {
    double lst = utc_gst(mjd_day(c.mjd), mjd_hours(c.mjd)) + c.lng * DEG_PER_RAD / DEGREES_PER_HOUR;
    reduce_range(lst, HOURS_PER_DAY);
    sidereal_cache = {true, c.mjd, c.lng, lst};
  }
  return sidereal_cache.lst;
}

void hadec_to_altaz(double lat, double ha, double dec, double& alt, double& az) {
  horizon_worker(lat, ha, dec, alt, az);
}

void hadec_to_altaz(double lat, const Direction& hour_frame, double& alt, double& az) {
  const LatitudeCache& l = latitude_at(lat);
  const Direction& h = hour_frame;
  const double north = h[2] * l.cos_lat - h[0] * l.sin_lat;
  const double east = -h[1];
  const double up = h[2] * l.sin_lat + h[0] * l.cos_lat;
  alt = std::atan2(up, std::sqrt(north * north + east * east));
  az = std::atan2(east, north);
  reduce_range(az, TWO_PI);
}

void altaz_to_hadec(double lat, double alt, double az, double& ha, double& dec) {
  horizon_worker(lat, az, alt, dec, ha);
}

double mean_obliquity(double mjd) {
  if (mjd != obliquity_cache.mjd) {
    const double t = mjd / 36525.0;
    const double eps_deg =
        23.45229444 - (46.845 * t + 0.0059 * t * t - 0.00181 * t * t * t) / 3600.0;
    obliquity_cache.mjd = mjd;
    obliquity_cache.eps = eps_deg / DEG_PER_RAD;
  }
  return obliquity_cache.eps;
}

void ecliptic_to_equatorial(double mjd, double beta, double lambda, double& ra, double& dec) {
  ecliptic_worker(mjd, -1.0, lambda, beta, dec, ra);
}

void equatorial_to_ecliptic(double mjd, double ra, double dec, double& beta, double& lambda) {
  ecliptic_worker(mjd, 1.0, ra, dec, beta, lambda);
}

void topocentric(double ha, double dec, double lat, double elev, double hp, double& ha_topo,
                 double& dec_topo) {
  const SiteCache& site = site_at(lat, elev);
  const double rho_sin_phi = site.rho_sin_phi;
  const double rho_cos_phi = site.rho_cos_phi;
  const double sin_hp = std::sin(hp);
  if (sin_hp == 0.0) {
    // At infinite distance (r = 1/0) the formulas below give inf/inf.
    ha_topo = ha;
    reduce_range(ha_topo, TWO_PI);
    dec_topo = dec;
    return;
  }
  const double r = 1.0 / sin_hp;  // distance in earth radii
  const double dha =
      std::atan(std::sin(ha) * rho_cos_phi / (r * std::cos(dec) - std::cos(ha) * rho_cos_phi));
  double h = ha + dha;
  reduce_range(h, TWO_PI);
  ha_topo = h;
  dec_topo = std::atan(std::cos(h) * (r * std::sin(dec) - rho_sin_phi) /
                       (r * std::cos(dec) * std::cos(ha) - rho_cos_phi));
}

void topocentric(double lat, double elev, double sin_hp, Direction& hour_frame) {
  // The body at 1 / sin_hp earth radii less the site, scaled by sin_hp.
  const SiteCache& site = site_at(lat, elev);
  hour_frame[0] -= sin_hp * site.rho_cos_phi;
  hour_frame[2] -= sin_hp * site.rho_sin_phi;
}

Direction ecliptic_to_equatorial(double mjd, const Direction& ecliptic) {
  const EclipticCache& e = ecliptic_at(mjd);
  return {ecliptic[0], ecliptic[1] * e.cos_eps - ecliptic[2] * e.sin_eps,
          ecliptic[1] * e.sin_eps + ecliptic[2] * e.cos_eps};
}

void solve_kepler(double m, double e, double& nu, double& ecc_anomaly) {
  if (!std::isfinite(m) || !std::isfinite(e)) {
    nu = ecc_anomaly = std::numeric_limits<double>::quiet_NaN();
    return;
  }
  if (e < 1.0) {
    const double reduced = reduced_mean_anomaly(m);
    const double ecc = elliptic_anomaly(reduced, e, phasor_of(reduced)).anomaly;
    nu = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * std::tan(ecc / 2.0));
    ecc_anomaly = ecc;
    return;
  }
  // A parabola given as e = 1 would divide by e - 1 = 0 below.
  if (e == 1.0) e = std::nextafter(1.0, 2.0);
  const double h = hyperbolic_anomaly(m, e);
  nu = 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(h / 2.0));
  ecc_anomaly = h;
}

EccentricAnomaly eccentric_anomaly(double m, double e) {
  if (!std::isfinite(m) || !std::isfinite(e)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
  }
  const double reduced = reduced_mean_anomaly(m);
  return elliptic_anomaly(reduced, e, phasor_of(reduced));
}

EccentricAnomaly eccentric_anomaly(double m, double e, Phasor of_m) {
  if (!std::isfinite(m) || !std::isfinite(e)) return eccentric_anomaly(m, e);
  // Whole turns taken off m leave its phasor as it is.
  return elliptic_anomaly(reduced_mean_anomaly(m), e, of_m);
}

void angles_reset_for_tests() {
  latitude_cache = LatitudeCache{};
  obliquity_cache = ObliquityCache{};
  ecliptic_cache = EclipticCache{};
  site_cache = SiteCache{};
  sidereal_cache = SiderealCache{};
}

}  // namespace tarvo
