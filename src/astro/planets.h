// The planetary theory: mean elements, periodic perturbations, Kepler's
// equation and a light-time correction for Mercury to Pluto.
#pragma once

#include <array>

#include "astro/phasor.h"

namespace tarvo {

// A planet's BodyId, MERCURY (0) to PLUTO (7).
using PlanetIndex = int;
inline constexpr int PLANET_COUNT = 8;

// Light time for 1 AU, days.
inline constexpr double light_days_per_au = 0.005775518;

// One planet's elements for the cached moment, mean ecliptic and equinox of
// date.
//   l           mean longitude, degrees in [0, 360)
//   n           mean daily motion, degrees per day (for the light time only)
//   perihelion  longitude of perihelion, degrees
//   e           eccentricity
//   i           inclination, degrees
//   node        longitude of the ascending node, degrees
//   a           semi-major axis, AU
//   size1       angular diameter at 1 AU, arc seconds
//   mag1        visual magnitude at 1 AU
struct PlanetElements {
  double l = 0.0;
  double n = 0.0;
  double perihelion = 0.0;
  double e = 0.0;
  double i = 0.0;
  double node = 0.0;
  double a = 0.0;
  double size1 = 0.0;
  double mag1 = 0.0;
};

// What a planet's perturbation series adds to its orbit.
//   dl   heliocentric longitude, degrees (after the orbit is solved)
//   dr   radius vector, AU
//   dml  orbital longitude, radians
//   ds   eccentricity
//   dm   mean anomaly, radians
//   da   semi-major axis, AU
//   dhl  heliocentric latitude, radians
struct Perturbations {
  double dl = 0.0;
  double dr = 0.0;
  double dml = 0.0;
  double ds = 0.0;
  double dm = 0.0;
  double da = 0.0;
  double dhl = 0.0;
};

// The cosines and sines of the planets' mean anomalies (only those of Mercury to Jupiter, which the inner
// planets' series use, are kept), with the Earth's.
struct AnomalyPhasors {
  std::array<Phasor, PLANET_COUNT> planet{};
  Phasor earth{};
};

// Place of one planet, mean ecliptic and equinox of date, no nutation or
// aberration.
//   mjd          moment, days from 1899 Dec 31 12h UT
//   planet       MERCURY to PLUTO
//   hlong, hlat  geometric heliocentric longitude in [0, 2pi) and latitude, radians
//   sdist        geometric radius vector, AU
//   edist        geometric distance from the Earth, AU
//   glong, glat  geocentric longitude in [0, 2pi) and latitude, radians, of the
//                planet one light time earlier seen from the Earth at mjd
//   size1        angular diameter at 1 AU, arc seconds
//   mag1         visual magnitude at 1 AU
void planet_position(double mjd, PlanetIndex planet, double& hlong, double& hlat, double& sdist,
                     double& edist, double& glong, double& glat, double& size1, double& mag1);

// The same place with the geocentric longitude and latitude as phasors (their
// cosines and sines), which is how the apparent place goes on turning them:
// no angle needs forming. The heliocentric angles are kept as what forms
// them, for a caller that reads them (heliocentric_longitude and _latitude):
//   along       the direction in the orbit's frame, (cos u, cos i sin u),
//               whose angle plus turn is the longitude
//   sin_hlat0   the sine of the latitude the orbit gives, to which the
//               series add dhl (radians)
struct PlanetPlace {
  Phasor along{};
  double turn = 0.0;
  double sin_hlat0 = 0.0;
  double dhl = 0.0;
  double sdist = 0.0;
  double edist = 0.0;
  Phasor glong{};
  Phasor glat{};
  double size1 = 0.0;
  double mag1 = 0.0;
};
PlanetPlace planet_place(double mjd, PlanetIndex planet);
// planet_position's hlong, in [0, 2pi), and hlat, radians.
double heliocentric_longitude(const PlanetPlace& p);
double heliocentric_latitude(const PlanetPlace& p);

// Fills the element cache with all eight planets' elements at mjd.
void planet_mean_elements(double mjd);

// Mean anomaly of the Sun (and of the Earth) at mjd, radians, not reduced.
double sun_mean_anomaly(double mjd);

// Inner-planet series from the phasors of the mean anomalies; t = mjd / 36525
// (Julian centuries from 1900 Jan 0.5). dl in degrees, dr in AU, dml and dm
// in radians.
void perturb_mercury(const AnomalyPhasors& m, double& dl, double& dr);
void perturb_venus(double t, const AnomalyPhasors& m, double& dl, double& dr, double& dml,
                   double& dm);
void perturb_mars(const AnomalyPhasors& m, double& dl, double& dr, double& dml, double& dm);

// Geocentric ecliptic place from a heliocentric one, both of date, by the
// difference of the two vectors: exact at conjunction and opposition too.
//   l, psi           heliocentric longitude and latitude, radians
//   rp               radius vector projected on the ecliptic, AU
//   earth_longitude  heliocentric longitude of the Earth, radians
//   rsun             Earth-Sun distance, AU
//   glong, glat      geocentric longitude in [0, 2pi) and latitude, radians
void geocentric_place(double l, double psi, double rp, double earth_longitude, double rsun,
                      double& glong, double& glat);

// The element cache, for tests: the elements of one planet, the moment they
// were filled for, and how many times the cache has been filled.
const PlanetElements& planet_elements(PlanetIndex planet);
double planet_elements_mjd();
int planet_elements_fill_count();
// Empties the element cache and zeroes the fill count.
void planets_reset_for_tests();

}  // namespace tarvo
