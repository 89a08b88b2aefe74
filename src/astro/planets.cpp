#include "astro/planets.h"

#include <array>
#include <cmath>

#include "astro/angles.h"
#include "astro/body.h"
#include "time/circumstances.h"
#include "astro/outer_perturbations.h"
#include "astro/phasor.h"
#include "astro/sun.h"

namespace tarvo {
namespace {

// Fractional part toward zero (negative before 1900); the results are
// reduced or only enter sines, so the sign does not matter.
double frac(double x) { return x - std::trunc(x); }

// One planet's element polynomials in T (Julian centuries from 1900 Jan 0.5):
//   [0..3]   mean longitude: L0 deg, L1 revolutions per century, L2 and L3 deg
//   [4..7]   longitude of perihelion, deg, powers 0 to 3 of T
//   [8..11]  eccentricity, powers 0 to 3
//   [12..15] inclination, deg, powers 0 to 3
//   [16..19] longitude of the ascending node, deg, powers 0 to 3
//   [20]     semi-major axis, AU
//   [21]     angular diameter at 1 AU, arc seconds
//   [22]     visual magnitude at 1 AU
// Mean ecliptic and equinox of date. Pluto is a fixed ellipse whose mean
// longitude alone moves.
using PlanetElementCoefficients = std::array<double, 23>;

constexpr std::array<PlanetElementCoefficients, PLANET_COUNT> ELEMENT_COEFFICIENTS = {{
    // Mercury
    {178.179078, 415.2057519, 0.0003011, 0,
     75.899697, 1.5554889, 0.0002947, 0,
     0.20561421, 0.00002046, 0.00000003, 0,
     7.002881, 0.0018608, -0.0000183, 0,
     47.145944, 1.1852083, 0.0001739, 0,
     0.3870986, 6.74, -0.42},
    // Venus
    {342.767053, 162.5533664, 0.0003097, 0,
     130.163833, 1.4080361, -0.0009764, 0,
     0.00682069, -0.00004774, 0.000000091, 0,
     3.393631, 0.0010058, -0.000001, 0,
     75.779647, 0.89985, 0.00041, 0,
     0.7233316, 16.92, -4.4},
    // Mars
    {293.737334, 53.17137642, 0.0003107, 0,
     334.218203, 1.8407584, 0.0001299, -0.00000119,
     0.0933129, 0.000092064, 0.000000077, 0,
     1.850333, -0.000675, 0.0000126, 0,
     48.786442, 0.7709917, -0.0000014, -0.00000533,
     1.5236883, 9.36, -1.52},
    // Jupiter
    {238.049257, 8.434172183, 0.0003347, -0.00000165,
     12.720972, 1.6099617, 0.00105627, -0.00000343,
     0.04833475, 0.00016418, -0.0000004676, -0.0000000017,
     1.308736, -0.0056961, 0.0000039, 0,
     99.443414, 1.01053, 0.00035222, -0.00000851,
     5.202561, 196.74, -9.4},
    // Saturn
    {266.564377, 3.398638567, 0.0003245, -0.0000058,
     91.098214, 1.9584158, 0.00082636, 0.00000461,
     0.05589232, -0.0003455, -0.000000728, 0.00000000074,
     2.492519, -0.0039189, -0.00001549, 0.00000004,
     112.790414, 0.8731951, -0.00015218, -0.00000531,
     9.554747, 165.6, -8.88},
    // Uranus
    {244.19747, 1.194065406, 0.000316, -0.0000006,
     171.548692, 1.4844328, 0.0002372, -0.00000061,
     0.0463444, -0.00002658, 0.000000077, 0,
     0.772464, 0.0006253, 0.0000395, 0,
     73.477111, 0.4986678, 0.0013117, 0,
     19.21814, 65.8, -7.19},
    // Neptune
    {84.457994, 0.6107942056, 0.0003205, -0.0000006,
     46.727364, 1.4245744, 0.00039082, -0.000000605,
     0.00899704, 0.00000633, -0.000000002, 0,
     1.779242, -0.0095436, -0.0000091, 0,
     130.681389, 1.098935, 0.00024987, -0.000004718,
     30.10957, 62.2, -6.87},
    // Pluto
    {95.3113544, 0.3980332167, 0, 0,
     224.017, 0, 0, 0,
     0.25515, 0, 0, 0,
     17.1329, 0, 0, 0,
     110.191, 0, 0, 0,
     39.8151, 8.2, -1},
}};

// The inner planets' perturbations: sums of amplitude cos(k . M + phase)
// over integer combinations of a few mean anomalies. Each planet takes the
// multiples of just the anomalies it uses from one sine and cosine each,
// and each phase's cosine and sine are computed once for the program.
template <std::size_t ARGS>
struct PeriodicTerm {
  double amplitude;
  std::array<int, ARGS> k;
  double phase;  // radians
};

template <std::size_t ARGS, std::size_t N>
std::array<Phasor, N> phases_of(const std::array<PeriodicTerm<ARGS>, N>& terms) {
  std::array<Phasor, N> p{};
  for (std::size_t i = 0; i < N; ++i) p[i] = {std::cos(terms[i].phase), std::sin(terms[i].phase)};
  return p;
}

// The sum of a table's terms amplitude cos(k . M + phase), in the table's
// order, over the multiples m_j of the anomalies the table's k count.
template <const auto& TERMS, typename... M>
double sum_of_cosines(const std::array<Phasor, TERMS.size()>& phases, const M&... m) {
  return sum_unrolled<TERMS.size()>([&](auto i) {
    constexpr auto term = TERMS[i];
    const Phasor argument = [&]<std::size_t... J>(std::index_sequence<J...>) {
      return product_of_multiples<term.k[J]...>(m...);
    }(std::make_index_sequence<sizeof...(M)>{});
    return term.amplitude * (argument * phases[i]).c;
  });
}

// The largest multiple of argument j in the tables: what AngleMultiples must hold.
template <std::size_t ARGS, std::size_t... N>
constexpr std::array<int, ARGS> largest_multiples(const std::array<PeriodicTerm<ARGS>, N>&... tables) {
  std::array<int, ARGS> most{};
  const auto widen = [&](const auto& table) {
    for (const auto& term : table) {
      for (std::size_t j = 0; j < ARGS; ++j) {
        const int k = term.k[j] < 0 ? -term.k[j] : term.k[j];
        if (k > most[j]) most[j] = k;
      }
    }
  };
  (widen(tables), ...);
  return most;
}

// Mercury: k over M(Venus), M(Mercury), M(Jupiter).
constexpr std::array<PeriodicTerm<3>, 4> MERCURY_DL = {{
    {0.00204, {5, -2, 0}, 0.21328},
    {0.00103, {2, -1, 0}, -2.8046},
    {0.00091, {0, -1, 2}, -0.64582},
    {0.00078, {5, -3, 0}, 0.17692},
}};
constexpr std::array<PeriodicTerm<3>, 4> MERCURY_DR = {{
    {0.000007525, {0, -1, 2}, 0.925251},
    {0.000006802, {5, -3, 0}, -4.53642},
    {0.000005457, {2, -2, 0}, -1.24246},
    {0.000003569, {5, -1, 0}, -1.35699},
}};
constexpr std::array<int, 3> MERCURY_MULTIPLES = largest_multiples(MERCURY_DL, MERCURY_DR);

// Venus: k over M(Earth), M(Venus), M(Jupiter).
constexpr std::array<PeriodicTerm<3>, 5> VENUS_DL = {{
    {0.00313, {2, -2, 0}, -2.587},
    {0.00198, {3, -3, 0}, 0.044768},
    {0.00136, {1, -1, 0}, -2.0788},
    {0.00096, {3, -2, 0}, -2.3721},
    {0.00082, {0, -1, 1}, -3.6318},
}};
constexpr std::array<PeriodicTerm<3>, 7> VENUS_DR = {{
    {0.000022501, {2, -2, 0}, -1.01592},
    {0.000019045, {3, -3, 0}, 1.61577},
    {0.000006887, {0, -1, 1}, -2.06106},
    {0.000005172, {1, -1, 0}, -0.508065},
    {0.00000362, {5, -4, 0}, -1.81877},
    {0.000003283, {4, -4, 0}, 1.10851},
    {0.000003074, {0, -2, 2}, -0.962846},
}};
constexpr std::array<int, 3> VENUS_MULTIPLES = largest_multiples(VENUS_DL, VENUS_DR);

// Mars: k over M(Jupiter), M(Mars), M(Earth), M(Venus).
constexpr std::array<PeriodicTerm<4>, 9> MARS_DL = {{
    {0.00705, {1, -1, 0, 0}, -0.85448},
    {0.00607, {2, -1, 0, 0}, -3.2873},
    {0.00445, {2, -2, 0, 0}, -3.3492},
    {0.00388, {0, -2, 1, 0}, 0.35771},
    {0.00238, {0, -1, 1, 0}, 0.61256},
    {0.00204, {0, -3, 2, 0}, 2.7688},
    {0.00177, {0, 3, 0, -1}, -1.0053},
    {0.00136, {0, -4, 2, 0}, 2.6894},
    {0.00104, {1, 0, 0, 0}, 0.30749},
}};
constexpr std::array<PeriodicTerm<4>, 13> MARS_DR = {{
    {0.000053227, {1, -1, 0, 0}, 0.717864},
    {0.000050989, {2, -2, 0, 0}, -1.77997},
    {0.000038278, {2, -1, 0, 0}, -1.71617},
    {0.000015996, {0, -1, 1, 0}, -0.969618},
    {0.000014764, {0, -3, 2, 0}, 1.19768},
    {0.000008966, {1, -2, 0, 0}, 0.761225},
    {0.000007914, {3, -2, 0, 0}, -2.43887},
    {0.000007004, {2, -3, 0, 0}, -1.79573},
    {0.00000662, {0, -2, 1, 0}, 1.97575},
    {0.00000493, {3, -3, 0, 0}, -1.33069},
    {0.000004693, {0, -5, 3, 0}, 3.32665},
    {0.000004571, {0, -4, 2, 0}, 4.27086},
    {0.000004409, {3, -1, 0, 0}, -2.02158},
}};
constexpr std::array<int, 4> MARS_LONG_PERIOD = {3, -8, 4, 0};
constexpr std::array<PeriodicTerm<4>, 1> MARS_LONG_PERIOD_TERM = {{{1.0, MARS_LONG_PERIOD, 0.0}}};
constexpr std::array<int, 4> MARS_MULTIPLES = largest_multiples(MARS_DL, MARS_DR, MARS_LONG_PERIOD_TERM);

const std::array<Phasor, 4> mercury_dl_phases = phases_of(MERCURY_DL);
const std::array<Phasor, 4> mercury_dr_phases = phases_of(MERCURY_DR);
const std::array<Phasor, 5> venus_dl_phases = phases_of(VENUS_DL);
const std::array<Phasor, 7> venus_dr_phases = phases_of(VENUS_DR);
const std::array<Phasor, 9> mars_dl_phases = phases_of(MARS_DL);
const std::array<Phasor, 13> mars_dr_phases = phases_of(MARS_DR);

// The element cache: all eight planets at one moment. Empty until the
// first fill, whatever moment that asks for.
std::array<PlanetElements, PLANET_COUNT> elements{};
double elements_mjd = 0.0;
bool elements_filled = false;
int fill_count = 0;

double cubic(const PlanetElementCoefficients& c, int first, double t) {
  return c[first] + t * (c[first + 1] + t * (c[first + 2] + t * c[first + 3]));
}

// The phasors of the inner planets' series at light time 0, the same for
// every planet of the moment: filled once per fill of the elements.
AnomalyPhasors unshifted{};
bool unshifted_filled = false;

const AnomalyPhasors& anomaly_phasors_at_light_time_0(double mjd) {
  if (!unshifted_filled) {
    for (int j = MERCURY; j <= JUPITER; ++j) {
      unshifted.planet[j] = phasor_of((elements[j].l - elements[j].perihelion) * RAD_PER_DEG);
    }
    unshifted.earth = phasor_of(sun_mean_anomaly(mjd));
    unshifted_filled = true;
  }
  return unshifted;
}

// The same one light time earlier: each anomaly turned back by the planet's
// motion in it, a small angle. The Earth's stays, as the series take it.
AnomalyPhasors shifted_back(const AnomalyPhasors& m, double light_time) {
  AnomalyPhasors back = m;
  for (int j = MERCURY; j <= JUPITER; ++j) {
    back.planet[j] = m.planet[j] * small_angle_phasor(-elements[j].n * light_time * RAD_PER_DEG);
  }
  return back;
}

Perturbations perturbations(PlanetIndex planet, double t, const AnomalyPhasors& m, double e) {
  Perturbations d;
  switch (planet) {
    case MERCURY:
      perturb_mercury(m, d.dl, d.dr);
      break;
    case VENUS:
      perturb_venus(t, m, d.dl, d.dr, d.dml, d.dm);
      break;
    case MARS:
      perturb_mars(m, d.dl, d.dr, d.dml, d.dm);
      break;
    case JUPITER:
      perturb_jupiter(t, e, d.dml, d.ds, d.dm, d.da);
      break;
    case SATURN:
      perturb_saturn(t, e, d.dml, d.ds, d.dm, d.da, d.dhl);
      break;
    case URANUS:
      perturb_uranus(t, e, d.dl, d.dr, d.dml, d.ds, d.dm, d.da, d.dhl);
      break;
    case NEPTUNE:
      perturb_neptune(t, e, d.dl, d.dr, d.dml, d.ds, d.dm, d.da, d.dhl);
      break;
    default:  // PLUTO: none
      break;
  }
  return d;
}

}  // namespace

void planet_mean_elements(double mjd) {
  const double t = mjd / 36525.0;
  for (int p = 0; p < PLANET_COUNT; ++p) {
    const PlanetElementCoefficients& c = ELEMENT_COEFFICIENTS[p];
    PlanetElements& el = elements[p];
    el.l = c[0] + 360.0 * frac(c[1] * t) + (c[2] + c[3] * t) * t * t;
    reduce_range(el.l, 360.0);
    // A constant rate, good enough for the light time it is used for.
    el.n = (c[2] + c[3]) / 36525.0 + c[1] * 0.009856263;
    el.perihelion = cubic(c, 4, t);
    el.e = cubic(c, 8, t);
    el.i = cubic(c, 12, t);
    el.node = cubic(c, 16, t);
    el.a = c[20];
    el.size1 = c[21];
    el.mag1 = c[22];
  }
  elements_mjd = mjd;
  elements_filled = true;
  unshifted_filled = false;
  ++fill_count;
}

double sun_mean_anomaly(double mjd) {
  const double t = mjd / 36525.0;
  const double m =
      358.47583 + 360.0 * frac(99.99736042 * t) - (0.00015 + 0.0000033 * t) * t * t;
  return m * RAD_PER_DEG;
}

void perturb_mercury(const AnomalyPhasors& m, double& dl, double& dr) {
  const AngleMultiples<MERCURY_MULTIPLES[0]> venus(m.planet[VENUS]);
  const AngleMultiples<MERCURY_MULTIPLES[1]> mercury(m.planet[MERCURY]);
  const AngleMultiples<MERCURY_MULTIPLES[2]> jupiter(m.planet[JUPITER]);
  dl = sum_of_cosines<MERCURY_DL>(mercury_dl_phases, venus, mercury, jupiter);
  dr = sum_of_cosines<MERCURY_DR>(mercury_dr_phases, venus, mercury, jupiter);
}

void perturb_venus(double t, const AnomalyPhasors& m, double& dl, double& dr, double& dml,
                   double& dm) {
  // 0.00077 degrees times pi, then divided by 180: the long-period term in radians.
  dml = 0.0024190263432641405 * std::sin(4.1406 + 2.6227 * t) / 180.0;
  dm = dml;
  const AngleMultiples<VENUS_MULTIPLES[0]> earth(m.earth);
  const AngleMultiples<VENUS_MULTIPLES[1]> venus(m.planet[VENUS]);
  const AngleMultiples<VENUS_MULTIPLES[2]> jupiter(m.planet[JUPITER]);
  dl = sum_of_cosines<VENUS_DL>(venus_dl_phases, earth, venus, jupiter);
  dr = sum_of_cosines<VENUS_DR>(venus_dr_phases, earth, venus, jupiter);
}

void perturb_mars(const AnomalyPhasors& m, double& dl, double& dr, double& dml, double& dm) {
  const AngleMultiples<MARS_MULTIPLES[0]> jupiter(m.planet[JUPITER]);
  const AngleMultiples<MARS_MULTIPLES[1]> mars(m.planet[MARS]);
  const AngleMultiples<MARS_MULTIPLES[2]> earth(m.earth);
  const AngleMultiples<MARS_MULTIPLES[3]> venus(m.planet[VENUS]);
  // The long-period term 3 M(Jupiter) - 8 M(Mars) + 4 M(Earth).
  constexpr auto lp = MARS_LONG_PERIOD;
  const Phasor a = product_of_multiples<lp[0], lp[1], lp[2], lp[3]>(jupiter, mars, earth, venus);
  dml = -(0.01133 * a.s + 0.00933 * a.c) * RAD_PER_DEG;
  dm = dml;
  dl = sum_of_cosines<MARS_DL>(mars_dl_phases, jupiter, mars, earth, venus);
  dr = sum_of_cosines<MARS_DR>(mars_dr_phases, jupiter, mars, earth, venus);
}

namespace {

// The geocentric ecliptic place from the planet's heliocentric vector in the
// frame turned so that the Earth lies on its x axis at rsun from the Sun:
// (projected.c, projected.s, z).
void geocentric_from_vector(Phasor projected, double z, Phasor earth_longitude, double rsun,
                            Phasor& glong, Phasor& glat) {
  const double x = projected.c - rsun;
  const double y = projected.s;
  const double across = std::sqrt(x * x + y * y);
  glong = Phasor{x / across, y / across} * earth_longitude;
  const double distance = std::sqrt(across * across + z * z);
  glat = {across / distance, z / distance};
}

// The angles of a longitude in [0, 2pi) and of a latitude.
double longitude_of(Phasor p) {
  double a = std::atan2(p.s, p.c);
  reduce_range(a, TWO_PI);
  return a;
}
double latitude_of(Phasor p) { return std::atan(p.s / p.c); }

}  // namespace

void geocentric_place(double l, double psi, double rp, double earth_longitude, double rsun,
                      double& glong, double& glat) {
  const Phasor ll = phasor_of(l - earth_longitude);
  Phasor lon{};
  Phasor lat{};
  geocentric_from_vector({rp * ll.c, rp * ll.s}, rp * std::tan(psi), phasor_of(earth_longitude),
                         rsun, lon, lat);
  glong = longitude_of(lon);
  glat = latitude_of(lat);
}

double heliocentric_longitude(const PlanetPlace& p) {
  double l = std::atan(p.along.s / p.along.c) + p.turn;
  if (p.along.c < 0.0) l += PI;
  reduce_range(l, TWO_PI);
  return l;
}

double heliocentric_latitude(const PlanetPlace& p) { return std::asin(p.sin_hlat0) + p.dhl; }

void planet_position(double mjd, PlanetIndex planet, double& hlong, double& hlat, double& sdist,
                     double& edist, double& glong, double& glat, double& size1, double& mag1) {
  const PlanetPlace p = planet_place(mjd, planet);
  hlong = heliocentric_longitude(p);
  hlat = heliocentric_latitude(p);
  sdist = p.sdist;
  edist = p.edist;
  glong = longitude_of(p.glong);
  glat = latitude_of(p.glat);
  size1 = p.size1;
  mag1 = p.mag1;
}

PlanetPlace planet_place(double mjd, PlanetIndex planet) {
  PlanetPlace place;
  if (!elements_filled || mjd != elements_mjd) planet_mean_elements(mjd);

  const double t = mjd / 36525.0;
  double lsun = 0.0;
  double rsun = 0.0;
  sun_position(mjd, lsun, rsun);
  const double earth_longitude = lsun + PI;

  const PlanetElements& el = elements[planet];
  const double incl = el.i * RAD_PER_DEG;
  const double node = el.node * RAD_PER_DEG;
  const double sin_incl = std::sin(incl);
  const double cos_incl = std::cos(incl);

  // Two passes: the first gives the geometric place and the distance, whose
  // light time moves every mean anomaly back for the second. The outer
  // planets' series depend on the moment alone, so their first pass's
  // perturbations serve the second.
  Perturbations d;
  double light_time = 0.0;
  // The argument of latitude is the true anomaly plus w, the same in both
  // passes: dml - dm is zero for the inner planets and fixed by the moment
  // for the outer ones.
  double sin_w = 0.0;
  double cos_w = 1.0;
  // What the second pass takes from the first: the mean anomaly with its
  // phasor, the eccentricity with sqrt(1 - e^2), and the series' dl with the
  // phasor of the longitude's turn from the orbit's frame to the Earth's.
  double m_first = 0.0;
  Phasor m_phasor{};
  double e_first = 0.0;
  double root = 0.0;
  double dl_first = 0.0;
  Phasor turn_phasor{};
  for (int pass = 0; pass < 2; ++pass) {
    if (planet <= MARS) {
      const AnomalyPhasors& now = anomaly_phasors_at_light_time_0(mjd);
      d = perturbations(planet, t, pass == 0 ? now : shifted_back(now, light_time), el.e);
    } else if (pass == 0) {
      d = perturbations(planet, t, AnomalyPhasors{}, el.e);
    }
    if (pass == 0) {
      const double w = ((d.dml - d.dm) * DEG_PER_RAD + el.perihelion) * RAD_PER_DEG - node;
      sin_w = std::sin(w);
      cos_w = std::cos(w);
    }

    const double e = el.e + d.ds;
    // The second pass's mean anomaly is the first's less the planet's motion
    // in the light time (and the change of dm): its phasor is the first's
    // turned by that small angle.
    const double m = (el.l - el.n * light_time - el.perihelion) * RAD_PER_DEG + d.dm;
    m_phasor = pass == 0 ? phasor_of(m) : m_phasor * small_angle_phasor(m - m_first);
    m_first = m;
    const EccentricAnomaly k = eccentric_anomaly(m, e, m_phasor);
    const double q = 1.0 - e * k.cos;  // r / a
    const double cos_nu = (k.cos - e) / q;
    // The eccentricity is the same in both passes (the outer planets'
    // series are computed once, the inner ones change no eccentricity).
    if (pass == 0 || e != e_first) root = std::sqrt(1.0 - e * e);
    e_first = e;
    const double sin_nu = root * k.sin / q;
    const double r = (el.a + d.da) * q + d.dr;
    const double cos_u = cos_nu * cos_w - sin_nu * sin_w;
    const double sin_u = sin_nu * cos_w + cos_nu * sin_w;

    // In the frame of the ascending node the planet lies at r (along.c,
    // along.s, sin_b): along = (cos u, cos i sin u) is the radius vector's
    // projection on the ecliptic over r, and sin_b the sine of the latitude
    // the orbit gives. A perturbation of that latitude (Saturn and beyond)
    // needs the angle.
    const Phasor along{cos_u, cos_incl * sin_u};
    const double sin_b = sin_incl * sin_u;
    Phasor flat{r * along.c, r * along.s};
    double z = r * sin_b;
    if (d.dhl != 0.0) {
      const Phasor psi = phasor_of(std::asin(sin_b) + d.dhl);
      const double scale = r * psi.c / std::sqrt(1.0 - sin_b * sin_b);
      flat = {scale * along.c, scale * along.s};
      z = r * psi.s;
    }
    // Turned by the rest of the longitude less the Earth's, the projection
    // lies in the frame with the Earth on the x axis. The second pass turns
    // by the first's turn and the change of the series' dl, a small angle.
    if (pass == 0) {
      place.along = along;
      place.turn = d.dl * RAD_PER_DEG + node;
      turn_phasor = phasor_of(place.turn - earth_longitude);
    } else {
      turn_phasor = turn_phasor * small_angle_phasor((d.dl - dl_first) * RAD_PER_DEG);
    }
    dl_first = d.dl;
    const Phasor projected = flat * turn_phasor;  // rp (cos ll, sin ll)
    if (pass == 0) {
      const double rho = std::sqrt(rsun * rsun + r * r - 2.0 * rsun * projected.c);
      light_time = rho * light_days_per_au;
      place.sin_hlat0 = sin_b;
      place.dhl = d.dhl;
      place.sdist = r;
      place.edist = rho;
    } else {
      const Phasor sun = sun_longitude_phasor(mjd);
      geocentric_from_vector(projected, z, Phasor{-sun.c, -sun.s}, rsun, place.glong, place.glat);
    }
  }

  place.size1 = el.size1;
  place.mag1 = el.mag1;
  return place;
}

const PlanetElements& planet_elements(PlanetIndex planet) { return elements[planet]; }
double planet_elements_mjd() { return elements_mjd; }
int planet_elements_fill_count() { return fill_count; }

void planets_reset_for_tests() {
  elements = {};
  unshifted = {};
  unshifted_filled = false;
  elements_mjd = 0.0;
  elements_filled = false;
  fill_count = 0;
}

}  // namespace tarvo
