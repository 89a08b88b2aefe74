/*
 * Computes Saturn's place, ring tilt and brightness and the positions of its moons for one Julian
 * date. saturn_system runs the chain: the Sun's place, then Saturn's mean elements, corrected for
 * perturbations and turned into a geocentric place, then the moons, which take their distances,
 * phase, center and tilt from that place. The Sun and Saturn share kepler_degrees. Nothing is kept
 * between calls; each stage reads the struct the one before it filled, so the order is fixed.
 */
#include "sky/saturn.h"

#include <algorithm>
#include <cmath>

#include "time/units.h"

namespace tarvo {

namespace {

double sin_deg(double degrees) { return std::sin(degrees * RAD_PER_DEG); }
double cos_deg(double degrees) { return std::cos(degrees * RAD_PER_DEG); }
double tan_deg(double degrees) { return std::tan(degrees * RAD_PER_DEG); }
double atan2_deg(double y, double x) { return std::atan2(y, x) * DEG_PER_RAD; }
// Rounding can push a cosine or sine built from products a hair past 1.
double asin_deg(double s) { return std::asin(std::clamp(s, -1.0, 1.0)) * DEG_PER_RAD; }
double acos_deg(double c) { return std::acos(std::clamp(c, -1.0, 1.0)) * DEG_PER_RAD; }

constexpr double JD_1900 = 2415020.0;  // origin of T and of the moons' epoch
constexpr double JD_2000 = 2451545.0;
constexpr double DAYS_PER_CENTURY = 36525.0;

double centuries_1900(double jd) { return (jd - JD_1900) / DAYS_PER_CENTURY; }

// Saturn's mean elements, c0 + c1 T + c2 T^2 + c3 T^3.
constexpr std::array<double, 4> MEAN_LONGITUDE = {266.564377, 1223.509884, 0.0003245, -0.0000058};
constexpr std::array<double, 4> ECCENTRICITY = {0.05589232, -0.0003455, -0.000000728,
                                                 0.00000000074};
constexpr std::array<double, 4> INCLINATION = {2.492519, -0.0039189, -0.00001549, 0.00000004};
constexpr std::array<double, 4> PERIHELION_ARGUMENT = {338.3078, 1.0852207, 0.00097854,
                                                       0.00000992};
constexpr std::array<double, 4> NODE = {112.790414, 0.8731951, -0.00015218, -0.00000531};
constexpr double SEMI_MAJOR_AXIS_AU = 9.554747;

constexpr double DIAMETER_AT_1_AU_ARCSEC = 165.6;
constexpr double MAGNITUDE_AT_1_AU = -8.88;
constexpr double POLE_RA_DEG = 40.09;  // pole of the ring plane
constexpr double POLE_DEC_DEG = 83.49;
constexpr double LIGHT_DAYS_PER_AU = 0.00577167643528;

// Kepler's equation converges in a few steps at these eccentricities
// (below 0.06); the bound only keeps a non-finite argument from hanging.
constexpr int KEPLER_MAX_STEPS = 100;
constexpr double KEPLER_TOLERANCE_DEG = 0.00001;

struct MoonElements {
  const char* name;
  double longitude_at_epoch;  // degrees at JD 2415020.0
  double daily_motion;        // degrees per day
  double radius;              // Saturn radii
  double magnitude_offset;
};
// The index is the moon number used by saturn_moons and saturn_moon_name, so the entries must stay
// in the order Mimas to Iapetus.
constexpr std::array<MoonElements, SATURN_MOON_COUNT> MOONS = {{
    {"Mimas", 49.0, 381.9610966057647, 3.092, 3.3},
    {"Enceladus", 98.7, 262.6984862052788, 3.967, 2.1},
    {"Tethys", 263.0, 190.6644917351598, 4.911, 0.6},
    {"Dione", 101.3, 131.50151330574104, 6.29, 0.8},
    {"Rhea", 11.2, 79.65662913833886, 8.784, 0.1},
    {"Titan", 183.7, 22.543557633424147, 20.364, -1.28},
    {"Hyperion", 95.0, 16.88653236882374, 24.685, 4.63},
    {"Iapetus", 338.4, 4.504538109757642, 59.355, 1.5},
}};

}  // namespace

double norm360(double x) {
  // floor in double rather than through an integer, so that no argument can
  // overflow the conversion; the two steps after it mend the rounding of
  // the division and subtraction at the ends of the range.
  double r = x - 360.0 * std::floor(x / 360.0);
  if (r < 0.0) r += 360.0;
  // Needed for tiny negative x: at -1e-20 the floor is -1 and the sum rounds to exactly 360, which
  // this turns into 0. It must follow the step above, whose addition can round to 360 too.
  if (r >= 360.0) r -= 360.0;
  return r;
}

double saturn_element(double jd, const std::array<double, 4>& c) {
  const double t = centuries_1900(jd);
  // Callers reduce the result, since the eccentricity comes through here too. At JD 2451545 T is 1
  // and the mean longitude sums to about 1490.0746, which saturn_place reduces to 50.0746.
  return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
}

double mean_obliquity_j2000(double jd) {
  // Centuries here count from J2000, not from the 1900 origin of T.
  const double u = (jd - JD_2000) / DAYS_PER_CENTURY;
  return 23.439291 - u * (0.0130042 + u * (0.00000016 + u * 0.000000504));
}

void kepler_degrees(double m, double e, double& ecc, double& v) {
  // The anomalies are in degrees, so the e in e sin E must be scaled to degrees too. The slope in
  // the Newton step below is a pure ratio and keeps the plain e.
  const double ed = e * DEG_PER_RAD;
  ecc = m;
  for (int step = 0; step < KEPLER_MAX_STEPS; ++step) {
    const double de = (m + ed * sin_deg(ecc) - ecc) / (1.0 - e * cos_deg(ecc));
    ecc += de;
    if (std::fabs(de) <= KEPLER_TOLERANCE_DEG) break;
  }
  // The half-angle form puts v within half a turn of zero whatever turn ecc is on: at Saturn's
  // eccentricity m = 350 gives v near -11, so v - m is near -361 rather than -1.
  v = 2.0 * std::atan(std::sqrt((1.0 + e) / (1.0 - e)) * tan_deg(ecc / 2.0)) * DEG_PER_RAD;
}

void saturn_sun_place(double jd, SunPlaceDeg& sun) {
  const double t = centuries_1900(jd);
  const double m = norm360(358.47583 + t * (35999.04975 - (0.00015 + 0.0000033 * t) * t));
  const double e = 0.01675104 - (0.0000418 + 0.000000126 * t) * t;
  const double l = norm360(279.69668 + t * (36000.76892 + 0.0003025 * t));
  double ecc = 0.0, v = 0.0;
  kepler_degrees(m, e, ecc, v);
  // Since m lies in [0, 360), v - m can carry a whole extra turn; the reduction removes it.
  sun.lsun = norm360(l + v - m);
  sun.r = (1.0 - e * cos_deg(ecc)) * 1.0000002;
}

void saturn_heliocentric(double jd, double l, double a, double e, double i, double /*w*/,
                         double n, double m, double& r, double& hlong, double& hlat,
                         double& center) {
  const double t = centuries_1900(jd);
  // The perturbations by Jupiter: P and Q are Jupiter's and Saturn's mean
  // anomalies, V the near 5:2 resonance argument.
  const double nu = t / 5.0 + 0.1;
  const double nu2 = nu * nu;
  const double p = 237.47555 + 3034.9061 * t;
  const double q = 265.9165 + 1222.1139 * t;
  const double vv = 5.0 * q - 2.0 * p;
  const double zeta = q - p;

  const double sin_v = sin_deg(vv), cos_v = cos_deg(vv);
  const double sin_q = sin_deg(q), cos_q = cos_deg(q);
  const double sin_2q = sin_deg(2 * q), cos_2q = cos_deg(2 * q);
  const double sin_z = sin_deg(zeta), cos_z = cos_deg(zeta);
  const double sin_2z = sin_deg(2 * zeta), cos_2z = cos_deg(2 * zeta);

  const double pert_a =  // degrees
      (-0.814181 + 0.01815 * nu + 0.016714 * nu2) * sin_v +
      (-0.010497 + 0.160906 * nu - 0.0041 * nu2) * cos_v - 0.040786 * sin_2z +
      (0.008931 + 0.002728 * nu) * sin_z * sin_q + 0.081344 * cos_z * sin_q +
      0.015019 * cos_2z * sin_q + (0.085581 + 0.002494 * nu) * sin_z * cos_q +
      (0.025328 - 0.003117 * nu) * cos_z * cos_q;

  const double pert_e = (-0.0007927 + 0.0002548 * nu + 0.0000091 * nu2) * sin_v +
                        (0.0013381 + 0.0001226 * nu - 0.0000253 * nu2) * cos_v +
                        0.0012415 * sin_q + 0.0026599 * cos_z * sin_q -
                        0.0012696 * sin_z * cos_q;

  const double pert_b =  // degrees
      (0.077108 + 0.007186 * nu - 0.001533 * nu2) * sin_v +
      (0.045803 - 0.014766 * nu - 0.000536 * nu2) * cos_v - 0.075825 * sin_z * sin_q -
      0.024839 * sin_2z * sin_q - 0.072586 * cos_q - 0.150383 * cos_z * cos_q +
      0.026897 * cos_2z * cos_q + (-0.013597 - 0.001719 * nu) * sin_z * sin_2q +
      (-0.013667 + 0.001239 * nu) * sin_z * cos_2q +
      (0.014861 + 0.001136 * nu) * cos_z * cos_2q + 0.011981 * sin_2z * cos_2q +
      (-0.013064 - 0.001628 * nu) * cos_2z * cos_2q;

  const double pert_axis =  // AU
      0.033629 * cos_z - 0.003081 * cos_2z + 0.001098 * sin_q - 0.002812 * sin_z * sin_q +
      0.002138 * cos_z * sin_q - 0.00089 * cos_q + 0.002206 * sin_z * cos_q;

  const double pert_lat =  // degrees
      0.000747 * cos_z * sin_q + 0.001069 * cos_z * cos_q + 0.002108 * sin_2z * sin_2q +
      0.001261 * cos_2z * sin_2q + 0.001236 * sin_2z * cos_2q - 0.002075 * cos_2z * cos_2q;

  const double l_p = l + pert_a;
  // A shift in mean longitude moves the anomaly by the same amount. pert_b is the shift of the
  // perihelion already multiplied by e, hence the division, which needs e above zero.
  const double m_p = m + pert_a - pert_b / e;  // the unperturbed e
  const double e_p = e + pert_e;
  const double a_p = a + pert_axis;

  double ecc = 0.0, v = 0.0;
  kepler_degrees(m_p, e_p, ecc, v);
  r = (1.0 - e_p * cos_deg(ecc)) * a_p;
  // l_p - m_p is the perturbed longitude of perihelion; adding v and taking off n measures the
  // planet from its node.
  const double u = l_p + v - m_p - n;  // argument of latitude
  center = v - m_p;
  // Projects the orbital angle onto the ecliptic; atan2 keeps the quadrant, which a plain
  // arctangent would lose for u past 90 degrees.
  hlong = norm360(atan2_deg(cos_deg(i) * sin_deg(u), cos_deg(u)) + n);
  hlat = asin_deg(sin_deg(u) * sin_deg(i)) + pert_lat;
}

void saturn_place(double jd, const SunPlaceDeg& sun, SaturnPlace& place) {
  const double l = norm360(saturn_element(jd, MEAN_LONGITUDE));
  const double e = saturn_element(jd, ECCENTRICITY);
  const double i = saturn_element(jd, INCLINATION);
  const double w = norm360(saturn_element(jd, PERIHELION_ARGUMENT));
  const double n = norm360(saturn_element(jd, NODE));
  // w is measured from the node, so w + n is the perihelion's longitude, and what is left of l is
  // the mean anomaly.
  const double m = norm360(l - w - n);

  saturn_heliocentric(jd, l, SEMI_MAJOR_AXIS_AU, e, i, w, n, m, place.r, place.hlong,
                      place.hlat, place.center);
  const double r = place.r;

  // Heliocentric to geocentric ecliptic, in a frame turned to the Sun's longitude.
  const double d = place.hlong - sun.lsun;
  const double y = r * cos_deg(place.hlat) * sin_deg(d);
  // In this frame the Sun lies on the positive x axis as seen from the Earth, so adding sun.r
  // moves the origin from the Sun to the Earth.
  const double x = r * cos_deg(place.hlat) * cos_deg(d) + sun.r;
  const double z = r * sin_deg(place.hlat);
  place.glong = norm360(atan2_deg(y, x)) + sun.lsun;
  place.delta = std::sqrt(z * z + y * y + x * x);
  place.glat = asin_deg(z / place.delta);

  place.elong = acos_deg(cos_deg(place.glat) * cos_deg(place.glong - sun.lsun));
  // acos gives only 0 to 180, so the side comes from the longitudes: a difference past 180 puts
  // Saturn west of the Sun. phase copies this sign below, so elong must be settled first.
  if (norm360(place.glong - sun.lsun) > 180.0) place.elong = -place.elong;

  const double eps = mean_obliquity_j2000(jd);
  place.ra = norm360(atan2_deg(sin_deg(place.glong) * cos_deg(eps) -
                                   tan_deg(place.glat) * sin_deg(eps),
                               cos_deg(place.glong)));
  place.dec = asin_deg(cos_deg(place.glat) * sin_deg(eps) * sin_deg(place.glong) +
                       sin_deg(place.glat) * cos_deg(eps));

  const double delta = place.delta;
  const double big_r = sun.r;
  // The law of cosines for the angle at Saturn. With r = 9.5, delta = 8.5 and big_r = 1, numerator
  // and denominator are both 161.5, so the phase is 0, and illum is 323 / 323 = 1.
  place.phase = acos_deg((r * r - big_r * big_r + delta * delta) / (2.0 * r * delta));
  if (place.elong < 0.0) place.phase = -place.phase;
  place.illum = ((r + delta) * (r + delta) - big_r * big_r) / (4.0 * r * delta);
  place.mag = 5.0 * std::log10(r * delta) - 2.5 * std::log10(place.illum) + MAGNITUDE_AT_1_AU;
  place.diam = DIAMETER_AT_1_AU_ARCSEC / delta;
  // The sine is the ring pole's direction dotted with the direction from Saturn back to the Earth,
  // hence the minus signs; a positive tilt shows the north face.
  place.tilt = asin_deg(-sin_deg(POLE_DEC_DEG) * sin_deg(place.dec) -
                        cos_deg(POLE_DEC_DEG) * cos_deg(place.dec) *
                            cos_deg(POLE_RA_DEG - place.ra));
}

void saturn_moons(double jd, const SaturnPlace& place, SaturnMoons& moons) {
  const double t = jd - JD_1900;
  const double light_days = place.delta * LIGHT_DAYS_PER_AU;
  const double base_mag = 5.0 * std::log10(place.r * place.delta) - 2.5 * std::log10(place.illum);
  const double sin_tilt = sin_deg(place.tilt);
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    const MoonElements& el = MOONS[k];
    // The angle is for the moment the light left: at delta = 8.5 the delay is about 0.049 days, in
    // which Mimas moves some 18.7 degrees. phase and center shift the zero point to the line
    // toward the Earth, and norm360 absorbs the whole turn center may carry.
    const double u = norm360((t - light_days) * el.daily_motion + el.longitude_at_epoch +
                             place.phase - place.center);
    SaturnMoon& moon = moons[k];
    moon.x = el.radius * sin_deg(u);
    moon.y = -el.radius * cos_deg(u) * sin_tilt;
    moon.z = el.radius * cos_deg(u);
    moon.mag = el.magnitude_offset + base_mag;
    moon.name = el.name;
  }
}

void saturn_system(double jd, SaturnPlace& place, SaturnMoons& moons) {
  SunPlaceDeg sun;
  saturn_sun_place(jd, sun);
  saturn_place(jd, sun, place);
  saturn_moons(jd, place, moons);
}

// k must lie in 0 to 7, as no range check is made. The view points at a string literal, so it
// stays valid for the whole run.
std::string_view saturn_moon_name(int k) { return MOONS[static_cast<std::size_t>(k)].name; }

}  // namespace tarvo
