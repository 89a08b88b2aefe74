#include "astro/moon.h"

#include <array>
#include <cmath>
#include <span>

#include "astro/angles.h"
#include "astro/phasor.h"
#include "time/circumstances.h"

namespace tarvo {
namespace {

// One periodic term: coefficient (degrees) times sin or cos of
// d D + m M + mp M' + f F, multiplied by E to the power e_power.
struct MoonTerm {
  double coefficient;
  int d;
  int m;
  int mp;
  int f;
  int e_power;
};

// Columns: coefficient, multiples of D, M, M' and F, power of E.
// Longitude, degrees, sines; by decreasing size.
// clang-format off
constexpr std::array<MoonTerm, 50> LONGITUDE_TERMS{{
    {  6.28875,  0,  0,  1,  0, 0},  // sin M'
    {  1.27402,  2,  0, -1,  0, 0},  // sin(2D - M')
    { 0.658309,  2,  0,  0,  0, 0},  // sin 2D
    { 0.213616,  0,  0,  2,  0, 0},  // sin 2M'
    {-0.185596,  0,  1,  0,  0, 1},  // E sin M
    {-0.114336,  0,  0,  0,  2, 0},  // sin 2F
    { 0.058793,  2,  0, -2,  0, 0},  // sin(2D - 2M')
    { 0.057212,  2, -1, -1,  0, 1},  // E sin(2D - M - M')
    {  0.05332,  2,  0,  1,  0, 0},  // sin(2D + M')
    { 0.045874,  2, -1,  0,  0, 1},  // E sin(2D - M)
    { 0.041024,  0, -1,  1,  0, 1},  // E sin(M' - M)
    {-0.034718,  1,  0,  0,  0, 0},  // sin D
    {-0.030465,  0,  1,  1,  0, 1},  // E sin(M + M')
    { 0.015326,  2,  0,  0, -2, 0},  // sin(2D - 2F)
    {-0.012528,  0,  0,  1,  2, 0},  // sin(M' + 2F)
    { -0.01098,  0,  0, -1,  2, 0},  // sin(2F - M')
    { 0.010674,  4,  0, -1,  0, 0},  // sin(4D - M')
    { 0.010034,  0,  0,  3,  0, 0},  // sin 3M'
    { 0.008548,  4,  0, -2,  0, 0},  // sin(4D - 2M')
    { -0.00791,  2,  1, -1,  0, 1},  // E sin(2D + M - M')
    {-0.006783,  2,  1,  0,  0, 1},  // E sin(2D + M)
    { 0.005162, -1,  0,  1,  0, 0},  // sin(M' - D)
    {    0.005,  1,  1,  0,  0, 1},  // E sin(D + M)
    { 0.004049,  2, -1,  1,  0, 1},  // E sin(2D - M + M')
    { 0.003996,  2,  0,  2,  0, 0},  // sin(2D + 2M')
    { 0.003862,  4,  0,  0,  0, 0},  // sin 4D
    { 0.003665,  2,  0, -3,  0, 0},  // sin(2D - 3M')
    { 0.002695,  0, -1,  2,  0, 1},  // E sin(2M' - M)
    { 0.002602, -2,  0,  1, -2, 0},  // sin(M' - 2D - 2F)
    { 0.002396,  2, -1, -2,  0, 1},  // E sin(2D - M - 2M')
    {-0.002349,  1,  0,  1,  0, 0},  // sin(D + M')
    { 0.002249,  2, -2,  0,  0, 2},  // E² sin(2D - 2M)
    {-0.002125,  0,  1,  2,  0, 1},  // E sin(M + 2M')
    {-0.002079,  0,  2,  0,  0, 2},  // E² sin 2M
    { 0.002059,  2, -2, -1,  0, 2},  // E² sin(2D - 2M - M')
    {-0.001773,  2,  0,  1, -2, 0},  // sin(2D + M' - 2F)
    {-0.001595,  2,  0,  0,  2, 0},  // sin(2D + 2F)
    {  0.00122,  4, -1, -1,  0, 1},  // E sin(4D - M - M')
    { -0.00111,  0,  0,  2,  2, 0},  // sin(2M' + 2F)
    { 0.000892, -3,  0,  1,  0, 0},  // sin(M' - 3D)
    {-0.000811,  2,  1,  1,  0, 1},  // E sin(2D + M + M')
    { 0.000761,  4, -1, -2,  0, 1},  // E sin(4D - M - 2M')
    { 0.000717,  0, -2,  1,  0, 2},  // E² sin(M' - 2M)
    { 0.000704, -2, -2,  1,  0, 2},  // E² sin(M' - 2D - 2M)
    { 0.000693,  2,  1, -2,  0, 1},  // E sin(2D + M - 2M')
    { 0.000598,  2, -1,  0, -2, 1},  // E sin(2D - M - 2F)
    {  0.00055,  4,  0,  1,  0, 0},  // sin(4D + M')
    { 0.000538,  0,  0,  4,  0, 0},  // sin 4M'
    { 0.000521,  4, -1,  0,  0, 1},  // E sin(4D - M)
    { 0.000486, -1,  0,  2,  0, 0},  // sin(2M' - D)
}};

// Latitude, degrees, sines.
constexpr std::array<MoonTerm, 45> LATITUDE_TERMS{{
    {  5.12819,  0,  0,  0,  1, 0},  // sin F
    { 0.280606,  0,  0,  1,  1, 0},  // sin(M' + F)
    { 0.277693,  0,  0,  1, -1, 0},  // sin(M' - F)
    { 0.173238,  2,  0,  0, -1, 0},  // sin(2D - F)
    { 0.055413,  2,  0, -1,  1, 0},  // sin(2D - M' + F)
    { 0.046272,  2,  0, -1, -1, 0},  // sin(2D - M' - F)
    { 0.032573,  2,  0,  0,  1, 0},  // sin(2D + F)
    { 0.017198,  0,  0,  2,  1, 0},  // sin(2M' + F)
    { 0.009267,  2,  0,  1, -1, 0},  // sin(2D + M' - F)
    { 0.008823,  0,  0,  2, -1, 0},  // sin(2M' - F)
    { 0.008247,  2, -1,  0, -1, 1},  // E sin(2D - M - F)
    { 0.004323,  2,  0, -2, -1, 0},  // sin(2D - 2M' - F)
    {   0.0042,  2,  0,  1,  1, 0},  // sin(2D + M' + F)
    { 0.003372, -2, -1,  0,  1, 1},  // E sin(F - 2D - M)
    { 0.002472,  2, -1, -1,  1, 1},  // E sin(2D - M - M' + F)
    { 0.002222,  2, -1,  0,  1, 1},  // E sin(2D - M + F)
    { 0.002072,  2, -1, -1, -1, 1},  // E sin(2D - M - M' - F)
    { 0.001877,  0, -1,  1,  1, 1},  // E sin(M' + F - M)
    { 0.001828,  4,  0, -1, -1, 0},  // sin(4D - M' - F)
    {-0.001803,  0,  1,  0,  1, 1},  // E sin(M + F)
    { -0.00175,  0,  0,  0,  3, 0},  // sin 3F
    {  0.00157,  0, -1,  1, -1, 1},  // E sin(M' - M - F)
    {-0.001487,  1,  0,  0,  1, 0},  // sin(D + F)
    {-0.001481,  0,  1,  1,  1, 1},  // E sin(M + M' + F)
    { 0.001417,  0, -1, -1,  1, 1},  // E sin(F - M - M')
    {  0.00135,  0, -1,  0,  1, 1},  // E sin(F - M)
    {  0.00133, -1,  0,  0,  1, 0},  // sin(F - D)
    { 0.001106,  0,  0,  3,  1, 0},  // sin(3M' + F)
    {  0.00102,  4,  0,  0, -1, 0},  // sin(4D - F)
    { 0.000833,  4,  0, -1,  1, 0},  // sin(4D - M' + F)
    { 0.000781,  0,  0,  1, -3, 0},  // sin(M' - 3F)
    {  0.00067,  4,  0, -2,  1, 0},  // sin(4D - 2M' + F)
    { 0.000606,  2,  0,  0, -3, 0},  // sin(2D - 3F)
    { 0.000597,  2,  0,  2, -1, 0},  // sin(2D + 2M' - F)
    { 0.000492,  2, -1,  1, -1, 1},  // E sin(2D - M + M' - F)
    {  0.00045, -2,  0,  2, -1, 0},  // sin(2M' - 2D - F)
    { 0.000439,  0,  0,  3, -1, 0},  // sin(3M' - F)
    { 0.000423,  2,  0,  2,  1, 0},  // sin(2D + 2M' + F)
    { 0.000422,  2,  0, -3, -1, 0},  // sin(2D - 3M' - F)
    {-0.000367,  2,  1, -1,  1, 1},  // E sin(2D + M - M' + F)
    {-0.000353,  2,  1,  0,  1, 1},  // E sin(2D + M + F)
    { 0.000331,  4,  0,  0,  1, 0},  // sin(4D + F)
    { 0.000317,  2, -1,  1,  1, 1},  // E sin(2D - M + M' + F)
    { 0.000306,  2, -2,  0, -1, 2},  // E² sin(2D - 2M - F)
    {-0.000283,  0,  0,  1,  3, 0},  // sin(M' + 3F)
}};

// Horizontal parallax, degrees, cosines; the constant term is PARALLAX_CONSTANT.
constexpr std::array<MoonTerm, 30> PARALLAX_TERMS{{
    { 0.051818,  0,  0,  1,  0, 0},  // cos M'
    { 0.009531,  2,  0, -1,  0, 0},  // cos(2D - M')
    { 0.007843,  2,  0,  0,  0, 0},  // cos 2D
    { 0.002824,  0,  0,  2,  0, 0},  // cos 2M'
    { 0.000857,  2,  0,  1,  0, 0},  // cos(2D + M')
    { 0.000533,  2, -1,  0,  0, 1},  // E cos(2D - M)
    { 0.000401,  2, -1, -1,  0, 1},  // E cos(2D - M - M')
    {  0.00032,  0, -1,  1,  0, 1},  // E cos(M' - M)
    {-0.000271,  1,  0,  0,  0, 0},  // cos D
    {-0.000264,  0,  1,  1,  0, 1},  // E cos(M + M')
    {-0.000198,  0,  0, -1,  2, 0},  // cos(2F - M')
    { 0.000173,  0,  0,  3,  0, 0},  // cos 3M'
    { 0.000167,  4,  0, -1,  0, 0},  // cos(4D - M')
    {-0.000111,  0,  1,  0,  0, 1},  // E cos M
    { 0.000103,  4,  0, -2,  0, 0},  // cos(4D - 2M')
    {-0.000084, -2,  0,  2,  0, 0},  // cos(2M' - 2D)
    {-0.000083,  2,  1,  0,  0, 1},  // E cos(2D + M)
    { 0.000079,  2,  0,  2,  0, 0},  // cos(2D + 2M')
    { 0.000072,  4,  0,  0,  0, 0},  // cos 4D
    { 0.000064,  2, -1,  1,  0, 1},  // E cos(2D - M + M')
    {-0.000063,  2,  1, -1,  0, 1},  // E cos(2D + M - M')
    { 0.000041,  1,  1,  0,  0, 1},  // E cos(D + M)
    { 0.000035,  0, -1,  2,  0, 1},  // E cos(2M' - M)
    {-0.000033, -2,  0,  3,  0, 0},  // cos(3M' - 2D)
    { -0.00003,  1,  0,  1,  0, 0},  // cos(D + M')
    {-0.000029,  0,  1,  2,  0, 1},  // E cos(M + 2M')
    {-0.000029, -2,  0,  0,  2, 0},  // cos(2F - 2D)
    { 0.000026,  2, -2,  0,  0, 2},  // E² cos(2D - 2M)
    {-0.000023, -2,  0,  1,  2, 0},  // cos(M' + 2F - 2D)
    { 0.000019,  4, -1, -1,  0, 1},  // E cos(4D - M - M')
}};
// clang-format on
constexpr double PARALLAX_CONSTANT = 0.950724;

// The eccentricity factor goes with the Sun's mean anomaly: E for each
// multiple of M. A term breaking that rule is a typing slip in a table.
constexpr bool e_powers_follow_m(std::span<const MoonTerm> terms) {
  for (const MoonTerm& term : terms) {
    if (term.e_power != (term.m < 0 ? -term.m : term.m)) return false;
  }
  return true;
}
static_assert(e_powers_follow_m(LONGITUDE_TERMS));
static_assert(e_powers_follow_m(LATITUDE_TERMS));
static_assert(e_powers_follow_m(PARALLAX_TERMS));

// Fractional part toward zero, so negative before 1900; only ever used
// inside sines and cosines or before the final reduction.
double frac(double x) { return x - std::trunc(x); }

// Mean arguments, radians (not reduced), and the eccentricity factor.
struct MoonArguments {
  double lp;    // L', the Moon's mean longitude
  double m;     // the Sun's mean anomaly
  double mp;    // M', the Moon's mean anomaly
  double d;     // mean elongation of the Moon from the Sun
  double f;     // the Moon's mean argument of latitude
  double node;  // longitude of the ascending node, uncorrected
  double e;     // eccentricity factor of the Earth's orbit
  double e2;
};

// The multiples of D, M, M' and F the series use.
struct MoonMultiples {
  AngleMultiples<4> d, mp;
  AngleMultiples<2> m;
  AngleMultiples<3> f;
  explicit MoonMultiples(const MoonArguments& a) : d(a.d), mp(a.mp), m(a.m), f(a.f) {}
};

// The sum of a table's terms, with the sines (or the cosines) of their
// arguments, in the table's order.
template <const auto& TERMS, bool COSINES>
double sum_series(const MoonArguments& a, const MoonMultiples& x) {
  return sum_unrolled<TERMS.size()>([&](auto i) {
    constexpr MoonTerm t = TERMS[i];
    const Phasor p = product_of_multiples<t.d, t.m, t.mp, t.f>(x.d, x.m, x.mp, x.f);
    double v = t.coefficient * (COSINES ? p.c : p.s);
    if constexpr (t.e_power == 1) v *= a.e;
    if constexpr (t.e_power == 2) v *= a.e2;
    return v;
  });
}

}  // namespace

void moon_position(double mjd, double& lambda, double& beta, double& parallax) {
  const double t = mjd;
  const double tc = t / 36525.0;
  const double tc2 = tc * tc;

  // Degrees: the secular part as revolutions in t days, plus the quadratic
  // and cubic terms.
  double lp = 270.434164 + 360.0 * frac(t / 27.32158213) - (0.001133 - 0.0000019 * tc) * tc2;
  double m = 358.475833 + 360.0 * frac(t / 365.2596407) - (0.00015 + 0.0000033 * tc) * tc2;
  double mp = 296.104608 + 360.0 * frac(t / 27.55455094) + (0.009192 + 0.0000144 * tc) * tc2;
  double d = 350.737486 + 360.0 * frac(t / 29.53058868) - (0.001436 - 0.0000019 * tc) * tc2;
  double f = 11.250889 + 360.0 * frac(t / 27.21222039) - (0.003211 + 0.0000003 * tc) * tc2;
  const double node =
      259.183275 - 360.0 * frac(t / 6798.363307) + (0.002078 + 0.000022 * tc) * tc2;

  // Long-period additive corrections.
  const double s1 = std::sin((51.2 + 20.2 * tc) * RAD_PER_DEG);
  const double s2 = std::sin(node * RAD_PER_DEG);
  const double q = 0.003964 * std::sin((346.56 + 132.87 * tc - 0.0091731 * tc2) * RAD_PER_DEG);
  const double node_arg2 = (node + 275.05 - 2.3 * tc) * RAD_PER_DEG;
  const double s3 = std::sin(node_arg2);
  lp += 0.000233 * s1 + q + 0.001964 * s2;
  m -= 0.001778 * s1;
  mp += 0.000817 * s1 + q + 0.002541 * s2;
  d += 0.002011 * s1 + q + 0.001964 * s2;
  f += q - 0.024691 * s2 - 0.004328 * s3;

  MoonArguments a{};
  a.lp = lp * RAD_PER_DEG;
  a.m = m * RAD_PER_DEG;
  a.mp = mp * RAD_PER_DEG;
  a.d = d * RAD_PER_DEG;
  a.f = f * RAD_PER_DEG;
  a.node = node * RAD_PER_DEG;
  a.e = 1.0 - (0.002495 + 0.00000752 * tc) * tc;
  a.e2 = a.e * a.e;

  const MoonMultiples x(a);
  lambda = a.lp + sum_series<LONGITUDE_TERMS, false>(a, x) * RAD_PER_DEG;
  reduce_range(lambda, TWO_PI);

  const double b = sum_series<LATITUDE_TERMS, false>(a, x);
  const double w1 = 0.0004664 * std::cos(a.node);
  const double w2 = 0.0000754 * std::cos(node_arg2);
  beta = b * (1.0 - w1 - w2) * RAD_PER_DEG;

  parallax = (PARALLAX_CONSTANT + sum_series<PARALLAX_TERMS, true>(a, x)) * RAD_PER_DEG;
}

}  // namespace tarvo
