#include "sky/body_position.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro/angles.h"
#include "astro/moon.h"
#include "astro/phasor.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "astro/sun.h"
#include "objects/objects.h"

namespace tarvo {
namespace {

// The planets, the Sun and the Moon have a slot each; X and Y have none.
constexpr int CACHED_BODY_COUNT = 10;

// How long each body takes to move one arc second, days: a cached place is
// reused while the moment moved by at most half of this times the tolerance.
constexpr std::array<double, CACHED_BODY_COUNT> DAYS_PER_ARCSEC = {
    0.000068,  // MERCURY
    0.00017,   // VENUS
    0.00015,   // MARS
    0.0012,    // JUPITER
    0.0024,    // SATURN
    0.0051,    // URANUS
    0.0081,    // NEPTUNE
    0.011,     // PLUTO
    0.00028,   // SUN
    0.000021,  // MOON
};

constexpr double SUN_RADIUS_AU = 0.00465242;
// A diameter in arc seconds per degree of radius.
constexpr double ARCSEC_OF_DIAMETER_PER_DEGREE_OF_RADIUS = 2.0 * 3600.0;
constexpr double SUN_MAGNITUDE = -26.8;
// The Moon's angular diameter in arc seconds per unit of sin(parallax):
// 2 x 3600 x 180/pi x 0.2725 (its radius in earth radii).
constexpr double MOON_DIAMETER_FACTOR = 112410.432;
constexpr double KM_PER_AU = 149597900.0;
constexpr double FULL_MOON_MAGNITUDE = -12.7;

// What the theory of a planet or an object gives, with the Sun's place.
//   l, b, r         heliocentric ecliptic longitude and latitude (radians), distance (AU)
//   delta           distance from the Earth, AU
//   lambda, beta    geocentric ecliptic longitude and latitude, as phasors
//   lambda_s, R     the Sun's geocentric longitude (a phasor) and distance (AU)
struct OrbitPlace {
  double l = 0.0, b = 0.0, r = 0.0, delta = 0.0;
  Phasor lambda{}, beta{}, lambda_s{};
  double R = 0.0;
};

// One body's last fresh computation.
//   c                 the circumstances it was made for
//   of_date           the place of date as a direction, which precession
//                     and every horizon step turn
//   ra_date, dec_date its angles, before precession to the epoch
//   parallax          the Moon's horizontal parallax, radians
//   sin_hp            sine of the horizontal parallax, which every horizon
//                     step uses; 0 for a body without parallax
//   sin_hp_known      whether sin_hp is worked out: only a horizon step
//                     needs it
//   orbit, planet     what a planet's details are worked out from (of the
//                     Moon, the phasors of its place)
//   details           whether p holds the details (distances, elongation,
//                     phase, size, magnitude) of the moment c
//   filled            false until the first computation, so that no
//                     circumstances can match an empty slot
//   at_epoch          whether p.ra, p.dec hold the place referred to the
//                     epoch: only a full position needs it, a rise/set
//                     evaluation reads the place of date
//   date_angles       whether ra_date, dec_date are worked out from of_date:
//                     a place referred to another epoch never needs them
struct Slot {
  Circumstances c{IMPOSSIBLE_MJD};
  double ra_date = 0.0;
  double dec_date = 0.0;
  bool date_angles = false;
  Direction of_date{};
  double parallax = 0.0;
  double sin_hp = 0.0;
  bool sin_hp_known = false;
  OrbitPlace orbit{};
  PlanetPlace planet{};
  BodyPosition p{};
  bool filled = false;
  bool at_epoch = false;
  bool details = false;
};

std::array<Slot, CACHED_BODY_COUNT> slots{};
Slot object_scratch{};

// ra_date, dec_date from the place of date, once per computation.
void need_date_angles(Slot& s) {
  if (s.date_angles) return;
  direction_angles(s.of_date, s.ra_date, s.dec_date);
  s.date_angles = true;
}

// ra, dec from the place of date, referred to the epoch of the slot's
// circumstances, once per computation.
void refer_to_epoch(Slot& s) {
  if (s.at_epoch) return;
  Direction d = s.of_date;
  if (s.c.epoch != EOD && precess(s.c.mjd, s.c.epoch, d)) {
    direction_angles(d, s.p.ra, s.p.dec);
  } else {
    need_date_angles(s);
    s.p.ra = s.ra_date;
    s.p.dec = s.dec_date;
  }
  s.at_epoch = true;
}

// The place of date from the ecliptic longitude and latitude of date, as
// phasors.
void set_place_of_date(double mjd, Phasor lambda, Phasor beta, Slot& s) {
  s.of_date = ecliptic_to_equatorial(mjd, {beta.c * lambda.c, beta.c * lambda.s, beta.s});
  s.date_angles = false;
}

// The elongation from the phasors of the body's longitude and latitude and
// of the Sun's longitude, with its cosine (what distances and phases use).
double elongation_of(Phasor lambda, Phasor beta, Phasor lambda_s, double& cos_e) {
  // cos and sin of lambda - lambda_s; rounding can carry the product just past 1.
  const double c = lambda.c * lambda_s.c + lambda.s * lambda_s.s;
  const double s = lambda.s * lambda_s.c - lambda.c * lambda_s.s;
  cos_e = std::clamp(beta.c * c, -1.0, 1.0);
  const double e = std::acos(cos_e);
  // West of the Sun (a morning object) when the difference in longitude,
  // taken in [0, 2pi), is past pi.
  return s < 0.0 ? -e : e;
}

// Illuminated fraction from the sides of the Sun-Earth-body triangle.
double illuminated_fraction(double r, double delta, double R) {
  if (!(r > 0.0 && delta > 0.0)) return 0.0;
  const double k = ((r + delta) * (r + delta) - R * R) / (4.0 * r * delta);
  // Rounding can step just outside [0, 1] in an exact alignment.
  return k < 0.0 ? 0.0 : (k > 1.0 ? 1.0 : k);
}

// The Sun's geocentric longitude, as a phasor, and its distance (AU) at mjd,
// which the Moon's, a planet's and an object's elongation and phase use.
void sun_seen_at(double mjd, Phasor& lambda_s, double& R) {
  double lambda = 0.0;
  sun_position(mjd, lambda, R);
  lambda_s = sun_longitude_phasor(mjd);
}

void compute_sun(const Circumstances& c, Slot& s) {
  double lambda_s = 0.0, R = 0.0;
  sun_position(c.mjd, lambda_s, R);
  double deps = 0.0, dpsi = 0.0;
  nutation(c.mjd, deps, dpsi);
  const double lambda = lambda_s + dpsi - ABERRATION;

  s.p = BodyPosition{};
  s.p.edist = R;
  s.p.size = SUN_RADIUS_AU / R * DEG_PER_RAD * ARCSEC_OF_DIAMETER_PER_DEGREE_OF_RADIUS;
  s.p.mag = SUN_MAGNITUDE;
  s.p.hlong = lambda - PI;
  reduce_range(s.p.hlong, TWO_PI);
  set_place_of_date(c.mjd, sun_longitude_phasor(c.mjd) * small_angle_phasor(dpsi - ABERRATION),
                    Phasor{}, s);
}

void compute_moon(const Circumstances& c, Slot& s) {
  double lambda = 0.0, beta = 0.0, parallax = 0.0;
  moon_position(c.mjd, lambda, beta, parallax);
  double deps = 0.0, dpsi = 0.0;
  nutation(c.mjd, deps, dpsi);
  lambda += dpsi;
  reduce_range(lambda, TWO_PI);

  s.parallax = parallax;
  s.p = BodyPosition{};
  s.p.hlong = lambda;
  s.p.hlat = beta;
  s.orbit.lambda = phasor_of(lambda);
  s.orbit.beta = phasor_of(beta);
  set_place_of_date(c.mjd, s.orbit.lambda, s.orbit.beta, s);
}

// The Moon's distances, size, elongation, phase and magnitude for the
// slot's moment, from its place and the Sun's.
void moon_details(Slot& s) {
  s.p.edist = EARTH_RADIUS_KM / std::sin(s.parallax);
  s.p.size = MOON_DIAMETER_FACTOR * std::sin(s.parallax);

  Phasor lambda_s{};
  double R = 0.0;
  sun_seen_at(s.c.mjd, lambda_s, R);
  double cos_e = 0.0;
  const double e = elongation_of(s.orbit.lambda, s.orbit.beta, lambda_s, cos_e);
  const double d = s.p.edist / KM_PER_AU;
  s.p.sdist = std::sqrt(d * (d - 2.0 * R * cos_e) + R * R);
  s.p.mag = 2.5 * (std::log10(PI) - std::log10(PI / 2.0 * (1.000001 - cos_e))) +
            FULL_MOON_MAGNITUDE;
  s.p.elong = e * DEG_PER_RAD;
  s.p.phase = 100.0 * std::fabs(e) / PI;
}

// The place of date, the distances and the heliocentric place (a planet's
// comes with its details).
void fill_orbit_place(const Circumstances& c, const OrbitPlace& o, Slot& s) {
  set_place_of_date(c.mjd, o.lambda, o.beta, s);
  s.p.edist = o.delta;
  s.p.sdist = o.r;
  s.p.hlong = o.l;
  s.p.hlat = o.b;
}

// The elongation and the phase. Returns the illuminated fraction.
double fill_orbit_phase(const OrbitPlace& o, Slot& s) {
  double cos_e = 0.0;
  s.p.elong = elongation_of(o.lambda, o.beta, o.lambda_s, cos_e) * DEG_PER_RAD;
  const double k = illuminated_fraction(o.r, o.delta, o.R);
  s.p.phase = 100.0 * k;
  return k;
}

void compute_planet(const Circumstances& c, BodyId body, Slot& s) {
  OrbitPlace o;
  sun_seen_at(c.mjd, o.lambda_s, o.R);
  const PlanetPlace planet = planet_place(c.mjd, body);
  o.r = planet.sdist;
  o.delta = planet.edist;
  double deps = 0.0, dpsi = 0.0;
  nutation(c.mjd, deps, dpsi);
  // Nutation and annual aberration turn the longitude and the latitude by
  // small angles; both corrections of aberration use the place before either.
  const Phasor lambda0 = planet.glong * small_angle_phasor(dpsi);
  const Phasor beta0 = planet.glat;
  const double cos_ls = o.lambda_s.c * lambda0.c + o.lambda_s.s * lambda0.s;  // of lambda_s - lambda
  const double sin_ls = o.lambda_s.s * lambda0.c - o.lambda_s.c * lambda0.s;
  o.lambda = lambda0 * small_angle_phasor(-ABERRATION * cos_ls / beta0.c);
  o.beta = beta0 * small_angle_phasor(-ABERRATION * sin_ls * beta0.s);

  s.p = BodyPosition{};
  fill_orbit_place(c, o, s);
  s.orbit = o;
  s.planet = planet;
}

// A planet's elongation, phase, size and magnitude for the slot's moment.
void planet_details(Slot& s) {
  const OrbitPlace& o = s.orbit;
  const double k = fill_orbit_phase(o, s);
  s.p.hlong = heliocentric_longitude(s.planet);
  s.p.hlat = heliocentric_latitude(s.planet);
  s.p.size = s.planet.size1 / o.delta;
  s.p.mag = s.planet.mag1 + 5.0 * std::log10(o.r * o.delta / std::sqrt(k));
}

// As a planet but without nutation or aberration, and with the object's own
// size and magnitude. Returns false for an object that is not defined.
bool compute_object(const Circumstances& c, BodyId body, Slot& s) {
  OrbitPlace o;
  sun_seen_at(c.mjd, o.lambda_s, o.R);
  double size = 0.0, mag = 0.0, lambda = 0.0, beta = 0.0;
  const bool defined =
      object_position(c.mjd, body, o.l, o.b, o.r, o.delta, lambda, beta, size, mag);
  s.p = BodyPosition{};
  if (!defined) return false;
  o.lambda = phasor_of(lambda);
  o.beta = phasor_of(beta);

  fill_orbit_place(c, o, s);
  fill_orbit_phase(o, s);
  s.p.size = size;
  s.p.mag = mag;
  return true;
}

// A fixed object has no distance and so no parallax.
bool has_parallax(BodyId body, const Slot& s) {
  return body == SUN || body == MOON || s.p.edist > 0.0;
}

// The cosine and sine of the local sidereal time as an angle, which every
// body of a pass turns its place by.
struct SiderealAngle {
  bool filled = false;
  double angle = 0.0;
  Phasor cs{};
};
SiderealAngle sidereal_angle{};

Phasor sidereal_phasor(const Circumstances& c) {
  const double angle = local_sidereal_time(c) * 15.0 * PI / 180.0;
  if (!sidereal_angle.filled || angle != sidereal_angle.angle) {
    sidereal_angle = {true, angle, {std::cos(angle), std::sin(angle)}};
  }
  return sidereal_angle.cs;
}

// The sine of the horizontal parallax, once per computation.
void need_sin_hp(BodyId body, Slot& s) {
  if (s.sin_hp_known) return;
  s.sin_hp = has_parallax(body, s)
                 ? std::sin(body == MOON ? s.parallax : PARALLAX_AT_1_AU / s.p.edist)
                 : 0.0;
  s.sin_hp_known = true;
}

// The details of the slot's moment, once per computation.
void need_details(BodyId body, Slot& s) {
  if (s.details) return;
  if (body == MOON)
    moon_details(s);
  else
    planet_details(s);
  s.details = true;
}

// Sidereal time, diurnal parallax, the horizon transform and refraction.
void horizon_step(BodyId body, const Circumstances& c, Slot& s) {
  need_sin_hp(body, s);
  const Phasor t = sidereal_phasor(c);
  const Direction& u = s.of_date;
  // The hour-angle frame, hour angle = sidereal time - ra.
  Direction h = {u[0] * t.c + u[1] * t.s, u[0] * t.s - u[1] * t.c, u[2]};
  topocentric(c.lat, c.elev, s.sin_hp, h);  // no parallax: sin_hp 0
  double alt = 0.0, az = 0.0;
  hadec_to_altaz(c.lat, h, alt, az);
  double apparent_alt = 0.0;
  refract(c.pressure, c.temp, alt, apparent_alt);
  s.p.alt = apparent_alt;
  s.p.az = az;
}

}  // namespace

namespace {

// The slot of body for c (objects X and Y, which have none, use a scratch
// slot emptied for each call): its slowly changing quantities, computed
// afresh or from the cache. 1 when fresh; defined false for an object that
// is not defined.
int place_in_slot(BodyId body, double tolerance, const Circumstances& c, Slot*& slot, bool& defined) {
  const bool cached = body >= 0 && body < CACHED_BODY_COUNT;
  if (!cached) object_scratch = Slot{};
  Slot& s = cached ? slots[body] : object_scratch;
  slot = &s;
  defined = true;
  if (cached && s.filled && same_site(c, s.c) &&
      within_half(c, s.c, DAYS_PER_ARCSEC[body] * tolerance)) {
    return 0;
  }
  s.c = c;
  s.filled = true;
  s.at_epoch = false;
  s.date_angles = false;
  s.sin_hp_known = false;
  // The Sun's details and an object's cost next to nothing: they come whole.
  s.details = body == SUN || !cached;
  if (body == SUN) {
    compute_sun(c, s);
  } else if (body == MOON) {
    compute_moon(c, s);
  } else if (cached) {
    compute_planet(c, body, s);
  } else {
    defined = compute_object(c, body, s);
  }
  return 1;
}

// What of the slot's place the caller wants; the rest 0.
BodyPosition wanted_part(const BodyPosition& p, Wanted wanted) {
  if (wanted == WANT_EVERYTHING) return p;
  BodyPosition part{};
  if (wanted.wants(Wanted::DETAILS)) {
    part = p;
    part.ra = part.dec = part.az = part.alt = 0.0;
  }
  if (wanted.wants(Wanted::PLACE)) {
    part.ra = p.ra;
    part.dec = p.dec;
  }
  if (wanted.wants(Wanted::HORIZON)) {
    part.az = p.az;
    part.alt = p.alt;
  }
  return part;
}

}  // namespace

int body_position(BodyId body, double tolerance, const Circumstances& c, BodyPosition& p,
                  Wanted wanted) {
  Slot* s = nullptr;
  bool defined = true;
  const int fresh = place_in_slot(body, tolerance, c, s, defined);
  if (!defined) {
    p = BodyPosition{};
    return 1;
  }
  if (wanted.wants(Wanted::DETAILS)) need_details(body, *s);
  if (wanted.wants(Wanted::PLACE)) refer_to_epoch(*s);
  if (wanted.wants(Wanted::HORIZON)) horizon_step(body, c, *s);
  p = wanted_part(s->p, wanted);
  return fresh;
}

int body_place_of_date(BodyId body, double tolerance, const Circumstances& c, BodyPosition& p) {
  Slot* s = nullptr;
  bool defined = true;
  const int fresh = place_in_slot(body, tolerance, c, s, defined);
  p = BodyPosition{};
  if (!defined) return fresh;
  need_details(body, *s);
  need_date_angles(*s);
  p = s->p;
  p.ra = s->ra_date;
  p.dec = s->dec_date;
  p.az = 0.0;
  p.alt = 0.0;
  return fresh;
}

void elongation(double lambda, double beta, double lambda_s, double& e) {
  double cos_e = 0.0;
  e = elongation_of(phasor_of(lambda), phasor_of(beta), phasor_of(lambda_s), cos_e);
}

bool same_site(const Circumstances& a, const Circumstances& b) {
  return a.lat == b.lat && a.lng == b.lng && a.tz == b.tz && a.temp == b.temp &&
         a.pressure == b.pressure && a.elev == b.elev && a.epoch == b.epoch;
}

bool same_local_day(const Circumstances& a, const Circumstances& b) {
  return mjd_day(a.mjd - a.tz / 24.0) == mjd_day(b.mjd - b.tz / 24.0);
}

bool within_half(const Circumstances& a, const Circumstances& b, double width) {
  // A quiet comparison: a slot left at a NaN moment (a theory that failed
  // far from the present) must not raise the floating-point error again.
  return std::islessequal(std::fabs(a.mjd - b.mjd), width / 2.0);
}

void body_position_reset_for_tests() {
  slots = {};
  object_scratch = {};
  sidereal_angle = {};
}

}  // namespace tarvo
