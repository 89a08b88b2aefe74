// Nutation in longitude and obliquity: the short series of the Sun's and
// the Moon's mean elements (arguments from 1900.0, T in Julian centuries).
#include <array>
#include <cmath>

#include "time/circumstances.h"
#include "astro/phasor.h"
#include "astro/reductions.h"

namespace tarvo {
namespace {

constexpr double ARCSEC_PER_DEGREE = 3600.0;

// One term: an integer combination of the five fundamental arguments
// L (Sun's mean longitude), L' (Moon's mean longitude), M (Sun's mean
// anomaly), M' (Moon's mean anomaly) and N (Moon's node), with its
// coefficient c0 + c1 T in arc seconds.
struct NutationTerm {
  int l, lp, m, mp, n;
  double c0, c1;
};

// Nutation in longitude: sine terms.
constexpr std::array<NutationTerm, 13> LONGITUDE_TERMS = {{
    //  L  L'  M  M'  N     c0        c1
    {0, 0, 0, 0, 1, -17.2327, -0.01737},  // sin N
    {2, 0, 0, 0, 0, -1.2729, -0.00013},   // sin 2L
    {0, 0, 1, 0, 0, 0.1261, -0.00031},    // sin M
    {2, 0, 1, 0, 0, -0.0497, 0.00012},    // sin(2L + M): -(0.0497 - 0.00012 T)
    {0, 0, 0, 0, 2, 0.2088, 0.0},         // sin 2N
    {0, 2, 0, 0, 0, -0.2037, 0.0},        // sin 2L'
    {0, 0, 0, 1, 0, 0.0675, 0.0},         // sin M'
    {0, 2, 0, 0, -1, -0.0342, 0.0},       // sin(2L' - N)
    {0, 2, 0, 1, 0, -0.0261, 0.0},        // sin(2L' + M')
    {2, 0, -1, 0, 0, 0.0214, 0.0},        // sin(2L - M)
    {2, -2, 0, 1, 0, -0.0149, 0.0},       // sin(2L - 2L' + M')
    {2, 0, 0, 0, -1, 0.0124, 0.0},        // sin(2L - N)
    {0, 2, 0, -1, 0, 0.0114, 0.0},        // sin(2L' - M')
}};

// Nutation in obliquity: cosine terms.
constexpr std::array<NutationTerm, 9> OBLIQUITY_TERMS = {{
    //  L  L'  M  M'  N     c0       c1
    {0, 0, 0, 0, 1, 9.21, 0.00091},     // cos N
    {2, 0, 0, 0, 0, 0.5522, -0.00029},  // cos 2L
    {0, 0, 0, 0, 2, -0.0904, 0.0},      // cos 2N
    {0, 2, 0, 0, 0, 0.0884, 0.0},       // cos 2L'
    {2, 0, 1, 0, 0, 0.0216, 0.0},       // cos(2L + M)
    {0, 2, 0, 0, -1, 0.0183, 0.0},      // cos(2L' - N)
    {0, 2, 0, 1, 0, 0.0113, 0.0},       // cos(2L' + M')
    {2, 0, -1, 0, 0, -0.0093, 0.0},     // cos(2L - M)
    {2, 0, 0, 0, -1, -0.0066, 0.0},     // cos(2L - N)
}};

// Where each obliquity term's argument stands among the longitude terms.
constexpr std::array<std::size_t, OBLIQUITY_TERMS.size()> OBLIQUITY_IN_LONGITUDE = {
    0, 1, 4, 5, 3, 7, 8, 9, 11};
constexpr bool same_argument(const NutationTerm& a, const NutationTerm& b) {
  return a.l == b.l && a.lp == b.lp && a.m == b.m && a.mp == b.mp && a.n == b.n;
}
static_assert([] {
  for (std::size_t k = 0; k < OBLIQUITY_TERMS.size(); ++k) {
    if (!same_argument(OBLIQUITY_TERMS[k], LONGITUDE_TERMS[OBLIQUITY_IN_LONGITUDE[k]])) return false;
  }
  return true;
}());

// x minus x truncated toward zero: keeps the large T multiples small
// before they are scaled to degrees.
double frac(double x) { return x - std::trunc(x); }

struct NutationCache {
  double mjd = -10000.0;  // never asked for, so the first call computes
  double deps = 0.0;
  double dpsi = 0.0;
};
NutationCache cache;

}  // namespace

void nutation(double mjd, double& deps, double& dpsi) {
  if (mjd != cache.mjd) {
    const double t = mjd / 36525.0;
    const double t2 = t * t;
    const double l = (279.697 + 0.000303 * t2 + 360.0 * frac(100.0021358 * t)) / DEG_PER_RAD;
    const double lp = (270.434 - 0.001133 * t2 + 360.0 * frac(1336.855231 * t)) / DEG_PER_RAD;
    const double m = (358.476 - 0.00015 * t2 + 360.0 * frac(99.99736056000026 * t)) / DEG_PER_RAD;
    const double mp = (296.105 + 0.009192 * t2 + 360.0 * frac(1325.552359 * t)) / DEG_PER_RAD;
    const double n = (259.183 + 0.002078 * t2 - 360.0 * frac(5.372616667 * t)) / DEG_PER_RAD;

    const AngleMultiples<2> lm(l), lpm(lp), mm(m), mpm(mp), nm(n);
    // Each term's phasor from the multiples it uses, left to right as in the
    // table; the obliquity terms are nine of the longitude terms, so each
    // product is formed once. (A zero multiple would multiply by exactly 1.)
    const std::array<Phasor, LONGITUDE_TERMS.size()> term = {{
        nm[1],                   // N
        lm[2],                   // 2L
        mm[1],                   // M
        lm[2] * mm[1],           // 2L + M
        nm[2],                   // 2N
        lpm[2],                  // 2L'
        mpm[1],                  // M'
        lpm[2] * nm[-1],         // 2L' - N
        lpm[2] * mpm[1],         // 2L' + M'
        lm[2] * mm[-1],          // 2L - M
        lm[2] * lpm[-2] * mpm[1],  // 2L - 2L' + M'
        lm[2] * nm[-1],          // 2L - N
        lpm[2] * mpm[-1],        // 2L' - M'
    }};
    double dpsi_arcsec = 0.0;
    for (std::size_t k = 0; k < LONGITUDE_TERMS.size(); ++k) {
      dpsi_arcsec += (LONGITUDE_TERMS[k].c0 + LONGITUDE_TERMS[k].c1 * t) * term[k].s;
    }
    double deps_arcsec = 0.0;
    for (std::size_t k = 0; k < OBLIQUITY_TERMS.size(); ++k) {
      const NutationTerm& o = OBLIQUITY_TERMS[k];
      deps_arcsec += (o.c0 + o.c1 * t) * term[OBLIQUITY_IN_LONGITUDE[k]].c;
    }
    cache.mjd = mjd;
    cache.dpsi = dpsi_arcsec / ARCSEC_PER_DEGREE / DEG_PER_RAD;
    cache.deps = deps_arcsec / ARCSEC_PER_DEGREE / DEG_PER_RAD;
  }
  deps = cache.deps;
  dpsi = cache.dpsi;
}

void nutation_reset_for_tests() { cache = NutationCache{}; }

}  // namespace tarvo
