// Saturn, its rings and eight major moons, for the Saturn auxiliary menu and
// the Watch view. A self-contained module: it works in degrees and Julian
// dates and carries its own short theories of the Sun and of Saturn, with
// their own constants.
#pragma once

#include <array>
#include <string_view>

namespace tarvo {

// The Sun seen from the Earth, mean equinox of date.
//   r     Earth-Sun distance, AU
//   lsun  geometric longitude, degrees in [0, 360)
struct SunPlaceDeg {
  double r = 0.0;
  double lsun = 0.0;
};

// Saturn seen from the Earth; angles in degrees.
//   ra, dec      right ascension in [0, 360) and declination
//   hlong, hlat  heliocentric ecliptic longitude in [0, 360) and latitude
//   glong, glat  geocentric ecliptic longitude (not reduced) and latitude
//   center       true anomaly minus perturbed mean anomaly; may lie near -360
//                rather than near 0, which only ever enters a reduction
//   elong        elongation from the Sun, negative west of it
//   r, delta     distances from the Sun and from the Earth, AU
//   mag          visual magnitude of the globe (no ring term)
//   phase        phase angle, with the sign of elong
//   diam         equatorial diameter, arc seconds
//   illum        illuminated fraction of the disc, 0 to 1
//   tilt         ring tilt: the Saturnicentric latitude of the Earth
struct SaturnPlace {
  double ra = 0.0;
  double dec = 0.0;
  double hlong = 0.0;
  double hlat = 0.0;
  double glong = 0.0;
  double glat = 0.0;
  double center = 0.0;
  double elong = 0.0;
  double r = 0.0;
  double delta = 0.0;
  double mag = 0.0;
  double phase = 0.0;
  double diam = 0.0;
  double illum = 0.0;
  double tilt = 0.0;
};

// One moon relative to Saturn, Saturn radii, on a circle in the ring plane
// seen at the ring tilt: with u the moon's angle from the point in front of
// the planet, x = radius sin u, y = -radius cos u sin tilt and z = radius
// cos u (toward the Earth). The menu shows -x as east and -y as south.
//   mag   visual magnitude
//   name  the moon's name (static text)
struct SaturnMoon {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double mag = 0.0;
  std::string_view name;
};

inline constexpr int SATURN_MOON_COUNT = 8;
using SaturnMoons = std::array<SaturnMoon, SATURN_MOON_COUNT>;

// The name of moon k (0 Mimas to 7 Iapetus).
std::string_view saturn_moon_name(int k);

// x reduced into [0, 360).
double norm360(double x);

// c0 + c1 T + c2 T^2 + c3 T^3 with T in Julian centuries from JD 2415020.0:
// one of Saturn's mean elements at Julian date jd.
double saturn_element(double jd, const std::array<double, 4>& c);

// Mean obliquity of the ecliptic at Julian date jd, degrees, from the J2000 series.
double mean_obliquity_j2000(double jd);

// Kepler's equation in degrees: eccentric anomaly ecc and true anomaly v
// (in (-180, 180]) for mean anomaly m (degrees) and eccentricity e < 1.
void kepler_degrees(double m, double e, double& ecc, double& v);

// The Sun at Julian date jd, mean equinox of date.
void saturn_sun_place(double jd, SunPlaceDeg& sun);

// Saturn's perturbed heliocentric place at Julian date jd from its mean
// elements (degrees, except a in AU): mean longitude l, semi-major axis a,
// eccentricity e, inclination i, argument of perihelion w, node n and mean
// anomaly m. Gives r (AU), hlong in [0, 360), hlat and center (degrees).
void saturn_heliocentric(double jd, double l, double a, double e, double i, double w, double n,
                         double m, double& r, double& hlong, double& hlat, double& center);

// Saturn's geocentric place at Julian date jd, given the Sun's place then.
void saturn_place(double jd, const SunPlaceDeg& sun, SaturnPlace& place);

// The eight moons at Julian date jd, in display order (Mimas to Iapetus),
// from Saturn's place at that moment.
void saturn_moons(double jd, const SaturnPlace& place, SaturnMoons& moons);

// Saturn's place and its moons at Julian date jd, each stage from the one
// before: the Sun, the planet, the moons.
void saturn_system(double jd, SaturnPlace& place, SaturnMoons& moons);

}  // namespace tarvo
