/*
 * Computes the periodic changes that the orbital elements of Jupiter, Saturn, Uranus and Neptune
 * undergo through the pull of the other planets. For a time t, each perturb function gets the
 * shared angles from outer_arguments, forms differences of them, and writes the needed sines and
 * cosines into a local array x. It then sums constant tables whose rows name their factors by
 * position in x, and scales the sums from table units into the outputs. Table rows, enum and array
 * must therefore come from the same planet's namespace. Nothing is kept from one call to the next,
 * and the outputs are overwritten, not added to.
 */
#include "astro/outer_perturbations.h"

#include <array>
#include <cmath>
#include <iterator>
#include <span>

#include "astro/phasor.h"
#include "time/circumstances.h"

namespace tarvo {
namespace {

// One term of a series: (c0 + c1 nu + c2 nu^2) * x[f] * x[g], where x holds
// the sines and cosines of one call and x[0] is 1.
struct Term {
  // Constant part of the coefficient, in the unit stated above each table. Many tables hold whole
  // numbers to be scaled after summing, so a row's size means nothing without its table's unit.
  double c0;
  // Zero here and in c2 marks a constant coefficient, for which sum compiles no polynomial at all.
  double c1;
  double c2;
  // Positions in x, taken from the Factor enum of the table's own namespace. Once stored they are
  // plain numbers, so the compiler cannot notice a row that uses another planet's enum: SIN_Z is 5
  // for Jupiter but 6 for Saturn.
  unsigned char f;
  unsigned char g;
};

// The sum of a table's terms, (c0 + nu (c1 + nu c2)) x[f] x[g], in the
// table's order and unrolled. Factor 0 is ONE in every table: it, and a
// polynomial in nu with nothing but c0, multiply exactly and are left out,
// which changes no bit.
template <const auto& TERMS>
double sum(std::span<const double> x, double nu) {
  // Floating-point addition depends on order in the last bits, so moving rows within a table can
  // change results slightly even though the series is the same. The span is not range-checked: x
  // must reach past the highest factor the table names.
  return sum_unrolled<std::size(TERMS)>([&](auto i) {
    // The index arrives as a compile-time constant, which is what lets t be constexpr and its
    // fields steer the if constexpr tests below. An ordinary loop counter would not compile here.
    constexpr Term t = TERMS[i];
    double v = t.c0;
    // Nested form of c0 + c1 nu + c2 nu^2. For Jupiter's first A row at nu = 0.1: -0.010281 + 0.1
    // * -0.004692 = -0.0107502, times 0.1 is -0.00107502, added to 0.331364 gives 0.33028898.
    if constexpr (t.c1 != 0.0 || t.c2 != 0.0) v = t.c0 + nu * (t.c1 + nu * t.c2);
    // Relies on ONE being the first enumerator, with value 0, in every Factor enum. A row with ONE
    // in both places, such as the first of Uranus's DR, adds its coefficient alone.
    if constexpr (t.f != 0) v *= x[t.f];
    if constexpr (t.g != 0) v *= x[t.g];
    return v;
  });
}

// a0 + rate * t less whole turns, truncated toward zero like the mean
// longitudes: it keeps its sign, in [0, 2pi) or (-2pi, 0]. Only sines and
// cosines are taken of it, so the sign does not matter.
double whole_turns_removed(double a0, double rate, double t) {
  // Example with a0 = 4.14473 and rate = 52.9691. At t = 1 the sum is 57.11383, or 9.09 turns;
  // nine are removed and about 0.56516 is left. At t = -1 the sum is -48.82437, or -7.77 turns;
  // seven are added back and about -4.84207 is left.
  const double x = rate * t;
  return a0 + x - TWO_PI * std::trunc((x + a0) / TWO_PI);
}

// The tables follow the series term by term, in their order; a factor ONE
// fills the place of a missing trigonometric factor. In the factor names Z
// is zeta, PSI psi, ETA eta and TH theta; SIN_2Z is sin(2 zeta), SIN_S_ETA
// is sin(S + eta).

namespace jupiter {

// The enumerators number the slots of x in perturb_jupiter. A new one goes after ONE and before
// FACTOR_COUNT, which then grows by itself (18 now), and it needs its own assignment in
// perturb_jupiter before a table may use it.
enum Factor : unsigned char {
  ONE,
  SIN_V, COS_V, SIN_2V, SIN_W,
  SIN_Z, SIN_2Z, SIN_3Z, SIN_4Z,
  COS_Z, COS_2Z, COS_3Z, COS_4Z, COS_5Z,
  SIN_Q, COS_Q, SIN_2Q, COS_2Q,
  FACTOR_COUNT
};

// A: mean longitude, degrees.
constexpr Term A[] = {
    {0.331364, -0.010281, -0.004692, SIN_V, ONE},
    {0.003228, -0.064436, 0.002075, COS_V, ONE},
    {-0.003083, -0.000275, 0.000489, SIN_2V, ONE},
    {0.002472, 0, 0, SIN_W, ONE},
    {0.013619, 0, 0, SIN_Z, ONE},
    {0.018472, 0, 0, SIN_2Z, ONE},
    {0.006717, 0, 0, SIN_3Z, ONE},
    {0.002775, 0, 0, SIN_4Z, ONE},
    {0.007275, -0.001253, 0, SIN_Z, SIN_Q},
    {-0.033839, -0.001125, 0, COS_Z, SIN_Q},
    {0.006417, 0, 0, SIN_2Z, SIN_Q},
    {-0.003767, 0, 0, COS_2Z, SIN_Q},
    {0.002439, 0, 0, SIN_3Z, SIN_Q},
    {0.002178, 0, 0, COS_Q, ONE},
    {-0.035681, -0.001208, 0, SIN_Z, COS_Q},
    {-0.006333, 0.001161, 0, COS_Z, COS_Q},
    {-0.004261, 0, 0, SIN_2Z, COS_Q},
    {-0.006675, 0, 0, COS_2Z, COS_Q},
    {-0.002664, 0, 0, COS_3Z, COS_Q},
    {-0.002572, 0, 0, SIN_Z, SIN_2Q},
    {-0.003567, 0, 0, SIN_2Z, SIN_2Q},
    {0.002094, 0, 0, COS_Z, COS_2Q},
    {0.003342, 0, 0, COS_2Z, COS_2Q},
};

// De: eccentricity, units of 0.0000001.
constexpr Term DE[] = {
    {3606, 130, -43, SIN_V, ONE},
    {1289, -580, 0, COS_V, ONE},
    {-204, 0, 0, SIN_Q, ONE},
    {-6764, 0, 0, SIN_Z, SIN_Q},
    {1284, 116, 0, COS_Z, SIN_Q},
    {-1110, 0, 0, SIN_2Z, SIN_Q},
    {188, 0, 0, COS_2Z, SIN_Q},
    {-224, 0, 0, SIN_3Z, SIN_Q},
    {-817, 0, 0, COS_Q, ONE},
    {1460, 130, 0, SIN_Z, COS_Q},
    {6074, 0, 0, COS_Z, COS_Q},
    {224, 0, 0, SIN_2Z, COS_Q},
    {992, 0, 0, COS_2Z, COS_Q},
    {508, 0, 0, COS_3Z, COS_Q},
    {230, 0, 0, COS_4Z, COS_Q},
    {108, 0, 0, COS_5Z, COS_Q},
    {-956, -73, 0, SIN_Z, SIN_2Q},
    {-997, 108, 0, COS_Z, SIN_2Q},
    {448, 0, 0, SIN_2Z, SIN_2Q},
    {480, 0, 0, COS_2Z, SIN_2Q},
    {137, 0, 0, SIN_3Z, SIN_2Q},
    {148, 0, 0, COS_3Z, SIN_2Q},
    {179, 0, 0, COS_2Q, ONE},
    {-956, 99, 0, SIN_Z, COS_2Q},
    {1024, 75, 0, COS_Z, COS_2Q},
    {490, 0, 0, SIN_2Z, COS_2Q},
    {-437, 0, 0, COS_2Z, COS_2Q},
    {158, 0, 0, SIN_3Z, COS_2Q},
    {-132, 0, 0, COS_3Z, COS_2Q},
};

// B: longitude of perihelion, degrees.
constexpr Term B[] = {
    {0.007192, -0.003147, 0, SIN_V, ONE},
    {-0.020428, -0.000675, 0.000197, COS_V, ONE},
    {-0.004344, 0, 0, SIN_Q, ONE},
    {0.007269, 0.000672, 0, SIN_Z, SIN_Q},
    {0.034036, 0, 0, COS_Z, SIN_Q},
    {0.005614, 0, 0, COS_2Z, SIN_Q},
    {0.002964, 0, 0, COS_3Z, SIN_Q},
    {0.037761, 0, 0, SIN_Z, COS_Q},
    {-0.006603, 0, 0, COS_Z, COS_Q},
    {0.006158, 0, 0, SIN_2Z, COS_Q},
    {-0.005356, 0, 0, SIN_Z, SIN_2Q},
    {0.004483, 0, 0, COS_Z, SIN_2Q},
    {0.002722, 0, 0, SIN_2Z, SIN_2Q},
    {-0.002642, 0, 0, COS_2Z, SIN_2Q},
    {0.004403, 0, 0, SIN_Z, COS_2Q},
    {0.005547, 0, 0, COS_Z, COS_2Q},
    {-0.002536, 0, 0, SIN_2Z, COS_2Q},
    {-0.002689, 0, 0, COS_2Z, COS_2Q},
};

// Da: semi-major axis, units of 0.000001 AU.
constexpr Term DA[] = {
    {-263, 0, 0, COS_V, ONE},
    {205, 0, 0, COS_Z, ONE},
    {693, 0, 0, COS_2Z, ONE},
    {312, 0, 0, COS_3Z, ONE},
    {147, 0, 0, COS_4Z, ONE},
    {299, 0, 0, SIN_Z, SIN_Q},
    {181, 0, 0, COS_2Z, SIN_Q},
    {-337, 0, 0, COS_Z, COS_Q},
    {204, 0, 0, SIN_2Z, COS_Q},
    {-111, 0, 0, COS_2Z, COS_Q},
    {111, 0, 0, SIN_3Z, COS_Q},
};

}  // namespace jupiter

namespace saturn {

// Same scheme as Jupiter's enum but a different numbering, with more multiples of Q and the
// factors in PSI. Here Z is again q - p, so equal names mean equal angles for these two planets,
// though not equal positions.
enum Factor : unsigned char {
  ONE,
  SIN_V, COS_V, SIN_2V, COS_2V, SIN_W,
  SIN_Z, SIN_2Z, SIN_3Z, SIN_4Z, SIN_5Z,
  COS_Z, COS_2Z, COS_3Z, COS_4Z, COS_5Z,
  SIN_Q, COS_Q, SIN_2Q, COS_2Q, SIN_3Q, COS_3Q, SIN_4Q, COS_4Q,
  SIN_2PSI, COS_2PSI, SIN_3PSI, COS_3PSI,
  FACTOR_COUNT
};

// A: mean longitude, degrees.
constexpr Term A[] = {
    {-0.814181, 0.01815, -0.016714, SIN_V, ONE},
    {-0.010497, 0.160906, -0.0041, COS_V, ONE},
    {0.007581, 0, 0, SIN_2V, ONE},
    {-0.007986, 0, 0, SIN_W, ONE},
    {-0.148811, 0, 0, SIN_Z, ONE},
    {-0.040786, 0, 0, SIN_2Z, ONE},
    {-0.015208, 0, 0, SIN_3Z, ONE},
    {-0.006339, 0, 0, SIN_4Z, ONE},
    {-0.006244, 0, 0, SIN_Q, ONE},
    {0.008931, 0.002728, 0, SIN_Z, SIN_Q},
    {0.081344, 0.003206, 0, COS_Z, SIN_Q},
    {-0.0165, 0, 0, SIN_2Z, SIN_Q},
    {0.015019, 0, 0, COS_2Z, SIN_Q},
    {-0.005775, 0, 0, SIN_3Z, SIN_Q},
    {0.085581, 0.002494, 0, SIN_Z, COS_Q},
    {0.025328, -0.003117, 0, COS_Z, COS_Q},
    {0.014394, 0, 0, COS_2Z, COS_Q},
    {0.006319, 0, 0, COS_3Z, COS_Q},
    {0.006369, 0, 0, SIN_Z, SIN_2Q},
    {0.009156, 0, 0, SIN_2Z, SIN_2Q},
    {0.007525, 0, 0, SIN_3PSI, SIN_2Q},
    {-0.005236, 0, 0, COS_Z, COS_2Q},
    {-0.007736, 0, 0, COS_2Z, COS_2Q},
    {-0.007528, 0, 0, COS_3PSI, COS_2Q},
};

// De: eccentricity, units of 0.0000001.
constexpr Term DE[] = {
    {-7927, 2548, 91, SIN_V, ONE},
    {13381, 1226, -253, COS_V, ONE},
    {248, -121, 0, SIN_2V, ONE},
    {-305, -91, 0, COS_2V, ONE},
    {412, 0, 0, SIN_2Z, ONE},
    {12415, 0, 0, SIN_Q, ONE},
    {390, -617, 0, SIN_Z, SIN_Q},
    {26599, 0, 0, COS_Z, SIN_Q},
    {165, -204, 0, SIN_2Z, SIN_Q},
    {-4687, 0, 0, COS_2Z, SIN_Q},
    {-1870, 0, 0, COS_3Z, SIN_Q},
    {-821, 0, 0, COS_4Z, SIN_Q},
    {-377, 0, 0, COS_5Z, SIN_Q},
    {497, 0, 0, COS_2PSI, SIN_Q},
    {163, -611, 0, COS_Q, ONE},
    {-12696, 0, 0, SIN_Z, COS_Q},
    {-282, -1306, 0, COS_Z, COS_Q},
    {-4200, 0, 0, SIN_2Z, COS_Q},
    {-86, 230, 0, COS_2Z, COS_Q},
    {-1503, 0, 0, SIN_3Z, COS_Q},
    {-619, 0, 0, SIN_4Z, COS_Q},
    {-268, 0, 0, SIN_5Z, COS_Q},
    {461, 0, 0, SIN_2PSI, COS_Q},
    {-350, 0, 0, SIN_2Q, ONE},
    {2211, -286, 0, SIN_Z, SIN_2Q},
    {-2780, -222, 0, COS_Z, SIN_2Q},
    {-2208, 0, 0, SIN_2Z, SIN_2Q},
    {2022, 263, 0, COS_2Z, SIN_2Q},
    {-568, 0, 0, SIN_3Z, SIN_2Q},
    {248, 0, 0, COS_3Z, SIN_2Q},
    {-346, 0, 0, SIN_4Z, SIN_2Q},
    {242, 0, 0, SIN_3PSI, SIN_2Q},
    {467, 0, 0, COS_3PSI, SIN_2Q},
    {-490, 0, 0, COS_2Q, ONE},
    {-2842, -279, 0, SIN_Z, COS_2Q},
    {-1594, 282, 0, COS_Z, COS_2Q},
    {128, 226, 0, SIN_2Z, COS_2Q},
    {2162, -207, 0, COS_2Z, COS_2Q},
    {224, 0, 0, SIN_3Z, COS_2Q},
    {561, 0, 0, COS_3Z, COS_2Q},
    {343, 0, 0, COS_4Z, COS_2Q},
    {469, 0, 0, SIN_3PSI, COS_2Q},
    {-242, 0, 0, COS_3PSI, COS_2Q},
    {-205, 0, 0, SIN_Z, SIN_3Q},
    {262, 0, 0, SIN_3Z, SIN_3Q},
    {208, 0, 0, COS_Z, COS_3Q},
    {-271, 0, 0, COS_3Z, COS_3Q},
    {-382, 0, 0, COS_3Z, SIN_4Q},
    {-376, 0, 0, SIN_3Z, COS_4Q},
};

// B: longitude of perihelion, degrees.
constexpr Term B[] = {
    {0.077108, 0.007186, -0.001533, SIN_V, ONE},
    {0.045803, -0.014766, -0.000536, COS_V, ONE},
    {-0.007075, 0, 0, SIN_Z, ONE},
    {-0.075825, 0, 0, SIN_Z, SIN_Q},
    {-0.024839, 0, 0, SIN_2Z, SIN_Q},
    {-0.008631, 0, 0, SIN_3Z, SIN_Q},
    {-0.072586, 0, 0, COS_Q, ONE},
    {-0.150383, 0, 0, COS_Z, COS_Q},
    {0.026897, 0, 0, COS_2Z, COS_Q},
    {0.010053, 0, 0, COS_3Z, COS_Q},
    {-0.013597, -0.001719, 0, SIN_Z, SIN_2Q},
    {-0.007742, 0.001517, 0, COS_Z, SIN_2Q},
    {-0.013667, 0.001239, 0, SIN_Z, COS_2Q},
    {0.014861, 0.001136, 0, COS_Z, COS_2Q},
    {0.011981, 0, 0, SIN_2Z, COS_2Q},
    // Two terms with the same product, both kept as the theory gives them.
    {0.013586, -0.001375, 0, COS_2Z, COS_2Q},
    {-0.013064, -0.001628, 0, COS_2Z, COS_2Q},
};

// Da: semi-major axis, units of 0.000001 AU.
constexpr Term DA[] = {
    {572, 0, 0, SIN_V, ONE},
    {2933, 0, 0, COS_V, ONE},
    {33629, 0, 0, COS_Z, ONE},
    {-3081, 0, 0, COS_2Z, ONE},
    {-1423, 0, 0, COS_3Z, ONE},
    {-671, 0, 0, COS_4Z, ONE},
    {-320, 0, 0, COS_5Z, ONE},
    {1098, 0, 0, SIN_Q, ONE},
    {-2812, 0, 0, SIN_Z, SIN_Q},
    {2138, 0, 0, COS_Z, SIN_Q},
    {688, 0, 0, SIN_2Z, SIN_Q},
    {-999, 0, 0, COS_2Z, SIN_Q},
    {-393, 0, 0, SIN_3Z, SIN_Q},
    {-642, 0, 0, COS_3Z, SIN_Q},
    {-228, 0, 0, SIN_4Z, SIN_Q},
    {-325, 0, 0, COS_4Z, SIN_Q},
    {-890, 0, 0, COS_Q, ONE},
    {2206, 0, 0, SIN_Z, COS_Q},
    {2885, 0, 0, COS_Z, COS_Q},
    {-1590, 0, 0, SIN_2Z, COS_Q},
    {2172, 102, 0, COS_2Z, COS_Q},
    {-647, 0, 0, SIN_3Z, COS_Q},
    {296, 0, 0, COS_3Z, COS_Q},
    {-344, 0, 0, SIN_4Z, COS_Q},
    {-778, 0, 0, COS_Z, SIN_2Q},
    {-267, 0, 0, SIN_2Z, SIN_2Q},
    {495, 0, 0, COS_2Z, SIN_2Q},
    {250, 0, 0, COS_3Z, SIN_2Q},
    {-856, 0, 0, SIN_Z, COS_2Q},
    {441, 0, 0, SIN_2Z, COS_2Q},
    {296, 0, 0, COS_2Z, COS_2Q},
    {211, 0, 0, COS_3Z, COS_2Q},
    {-427, 0, 0, SIN_Z, SIN_3Q},
    {398, 0, 0, SIN_3Z, SIN_3Q},
    {344, 0, 0, COS_Z, COS_3Q},
    {-427, 0, 0, COS_3Z, COS_3Q},
};

// Dbeta: heliocentric latitude, degrees.
constexpr Term DBETA[] = {
    {0.000747, 0, 0, COS_Z, SIN_Q},
    {0.001069, 0, 0, COS_Z, COS_Q},
    {0.002108, 0, 0, SIN_2Z, SIN_2Q},
    {0.001261, 0, 0, COS_2Z, SIN_2Q},
    {0.001236, 0, 0, SIN_2Z, COS_2Q},
    {-0.002075, 0, 0, COS_2Z, COS_2Q},
};

}  // namespace saturn

namespace uranus {

// Z and ETA are other angles here than for Neptune: s - p and s - q, against g - p and g - q
// there. Rows cannot be carried over between the two planets by factor name.
enum Factor : unsigned char {
  ONE,
  SIN_W, SIN_H, COS_H, SIN_2H, COS_2H,
  SIN_Z, COS_Z, SIN_ETA, COS_ETA, SIN_4ETA,
  SIN_TH, COS_TH, SIN_2TH, COS_2TH, SIN_3TH, COS_3TH, COS_4TH,
  SIN_S, COS_S, SIN_2S, COS_2S,
  SIN_S_ETA, COS_S_ETA, COS_2S_ETA, SIN_3TH_S,
  FACTOR_COUNT
};

// A: mean longitude, degrees.
constexpr Term A[] = {
    {0.008122, 0, 0, SIN_W, ONE},
    {0.864319, -0.001583, 0, SIN_H, ONE},
    {0.082222, -0.006833, 0, COS_H, ONE},
    {0.036017, 0, 0, SIN_2H, ONE},
    {-0.003019, 0, 0, COS_2H, ONE},
};

// De: eccentricity, units of 0.0000001.
constexpr Term DE[] = {
    {-3349, 163, 0, SIN_H, ONE},
    {20981, 0, 0, COS_H, ONE},
    {1311, 0, 0, COS_2H, ONE},
};

// B: longitude of perihelion, degrees.
constexpr Term B[] = {
    {0.120303, 0, 0, SIN_H, ONE},
    {0.019472, -0.000947, 0, COS_H, ONE},
    {0.006197, 0, 0, SIN_2H, ONE},
};

// Da: semi-major axis, AU (not scaled).
constexpr Term DA[] = {
    {-0.003825, 0, 0, COS_H, ONE},
};

// Dl: heliocentric longitude, degrees.
constexpr Term DL[] = {
    {-0.014808, 0, 0, SIN_Z, ONE},
    {-0.005794, 0, 0, SIN_ETA, ONE},
    {0.002347, 0, 0, COS_ETA, ONE},
    {0.009872, 0, 0, SIN_TH, ONE},
    {0.008803, 0, 0, SIN_2TH, ONE},
    {-0.004308, 0, 0, SIN_3TH, ONE},
    {0.010122, -0.000988, 0, SIN_S_ETA, ONE},
    {0.005594, 0, 0, SIN_3TH_S, ONE},
    {-0.038581, 0.002031, -0.00191, COS_S_ETA, ONE},
    {0.034964, -0.001038, 0.000868, COS_2S_ETA, ONE},
};

// Dbeta: heliocentric latitude, degrees.
constexpr Term DBETA[] = {
    {0.000458, 0, 0, SIN_ETA, SIN_S},
    {-0.000642, 0, 0, COS_ETA, SIN_S},
    {-0.000517, 0, 0, COS_4TH, SIN_S},
    {-0.000347, 0, 0, SIN_ETA, COS_S},
    {-0.000853, 0, 0, COS_ETA, COS_S},
    {-0.000517, 0, 0, SIN_4ETA, COS_S},
    {0.000403, 0, 0, COS_2TH, SIN_2S},
    {0.000403, 0, 0, SIN_2TH, COS_2S},
};

// Dr: radius vector, units of 0.000001 AU.
constexpr Term DR[] = {
    {-25948, 0, 0, ONE, ONE},
    {4985, 0, 0, COS_Z, ONE},
    {3354, 0, 0, COS_ETA, ONE},
    {894, 0, 0, COS_TH, ONE},
    {904, 0, 0, COS_2TH, ONE},
    {-894, 0, 0, COS_3TH, ONE},
    {-1165, 0, 0, SIN_ETA, SIN_S},
    {5702, 0, 0, COS_ETA, SIN_S},
    {-1230, 0, 0, COS_S, ONE},
    {5795, 0, 0, SIN_ETA, COS_S},
    {1351, 0, 0, COS_ETA, COS_S},
    {1388, 0, 0, COS_ETA, SIN_2S},
    {1388, 0, 0, SIN_ETA, COS_2S},
};

}  // namespace uranus

namespace neptune {

// Only the factors that Neptune's tables name have a slot, so TH has a cosine but no plain sine. A
// row needing sin(theta) would first need an enumerator and an assignment in perturb_neptune.
enum Factor : unsigned char {
  ONE,
  SIN_H, COS_H, SIN_2H, COS_2H,
  SIN_G, COS_G, SIN_Z, COS_Z, SIN_ETA, COS_ETA, COS_TH, SIN_2TH, COS_2TH,
  FACTOR_COUNT
};

// A: mean longitude, degrees.
constexpr Term A[] = {
    {-0.589833, 0.001089, 0, SIN_H, ONE},
    {-0.056094, 0.004658, 0, COS_H, ONE},
    {-0.024286, 0, 0, SIN_2H, ONE},
};

// De: eccentricity, units of 0.0000001.
constexpr Term DE[] = {
    {4389, 0, 0, SIN_H, ONE},
    {4262, 0, 0, COS_H, ONE},
    {1129, 0, 0, SIN_2H, ONE},
    {1089, 0, 0, COS_2H, ONE},
};

// B: longitude of perihelion, degrees.
constexpr Term B[] = {
    {0.024039, 0, 0, SIN_H, ONE},
    {-0.025303, 0, 0, COS_H, ONE},
    {0.006206, 0, 0, SIN_2H, ONE},
    {-0.005992, 0, 0, COS_2H, ONE},
};

// Da: semi-major axis, units of 0.000001 AU.
constexpr Term DA[] = {
    {-817, 0, 0, SIN_H, ONE},
    {8189, 0, 0, COS_H, ONE},
    {781, 0, 0, COS_2H, ONE},
};

// Dl: heliocentric longitude, degrees.
constexpr Term DL[] = {
    {-0.009556, 0, 0, SIN_Z, ONE},
    {-0.005178, 0, 0, SIN_ETA, ONE},
    {0.002572, 0, 0, SIN_2TH, ONE},
    {-0.002972, 0, 0, COS_2TH, SIN_G},
    {-0.002833, 0, 0, SIN_2TH, COS_G},
};

// Dbeta: heliocentric latitude, degrees.
constexpr Term DBETA[] = {
    {0.000336, 0, 0, COS_2TH, SIN_G},
    {0.000364, 0, 0, SIN_2TH, COS_G},
};

// Dr: radius vector, units of 0.000001 AU.
constexpr Term DR[] = {
    {-40596, 0, 0, ONE, ONE},
    {4992, 0, 0, COS_Z, ONE},
    {2744, 0, 0, COS_ETA, ONE},
    {2044, 0, 0, COS_TH, ONE},
    {1051, 0, 0, COS_2TH, ONE},
};

}  // namespace neptune

// What the four series hand back, in the units of the tables.
struct Series {
  // The member order is part of the contract with all_series, which fills the struct by position.
  // Since every member is a double, swapping two of them would still compile and would send sums
  // to the wrong outputs.
  double a = 0.0;      // degrees
  double de = 0.0;     // 0.0000001
  double b = 0.0;      // degrees
  double da = 0.0;     // 0.000001 AU (Uranus: AU)
  double dl = 0.0;     // degrees
  double dbeta = 0.0;  // degrees
  double dr = 0.0;     // 0.000001 AU
};

// The seven series of Uranus or Neptune, each from its table.
template <const auto& A, const auto& DE, const auto& B, const auto& DA, const auto& DL,
          const auto& DBETA, const auto& DR>
Series all_series(std::span<const double> x, double nu) {
  // The sums are independent of one another: all read the same x and nu and change neither. Each
  // table is a template argument, so each gets its own unrolled code.
  return {sum<A>(x, nu),  sum<DE>(x, nu),    sum<B>(x, nu), sum<DA>(x, nu),
          sum<DL>(x, nu), sum<DBETA>(x, nu), sum<DR>(x, nu)};
}

// B shifts the perihelion; dm carries it, as the mean anomaly's share of the
// mean-longitude change A, divided by the unperturbed e.
void store_elements(const Series& s, double e, double& dml, double& ds, double& dm) {
  // Degrees to radians: a sum of 0.331364 becomes about 0.0057834. The value is needed again two
  // lines down, so it has to be set before dm.
  dml = s.a * RAD_PER_DEG;
  // Brings the whole-number table unit back to a plain eccentricity: a sum of 26599 becomes
  // 0.0026599.
  ds = s.de * 0.0000001;
  // The division magnifies the perihelion shift for a nearly circular orbit: with b = 0.01 degree
  // and e = 0.05, 0.2 degree is taken from the longitude change. e must not be zero. Both parts
  // are in radians here, and dm already contains dml.
  dm = dml - (s.b * RAD_PER_DEG) / e;
}

}  // namespace

// Builds the arguments shared by the four planets. p, q and s are angles linear in t with whole
// turns removed, and v and w are combinations of them, so all five are radians; nu is a plain
// number used only in the coefficients.
void outer_arguments(double t, double& nu, double& p, double& q, double& s, double& v, double& w) {
  // Slow variable of the coefficient polynomials: 0.1 at t = 0 and 0.3 at t = 1. It is not an
  // angle and must not be reduced.
  nu = t / 5.0 + 0.1;
  p = whole_turns_removed(4.14473, 52.9691, t);
  q = whole_turns_removed(4.641118, 21.32991, t);
  s = whole_turns_removed(4.250177, 7.478172, t);
  // Integer multipliers are what make the earlier removal of turns harmless: a turn lost from q
  // shifts v by five whole turns, which no sine or cosine can see. A fractional multiplier would
  // break this. At t = 0, v = 5 * 4.641118 - 2 * 4.14473 = 14.91613; it is not reduced again.
  v = 5.0 * q - 2.0 * p;
  w = 2.0 * p - 6.0 * q + 3.0 * s;
}

// Writes the changes of mean longitude (dml) and mean anomaly (dm) in radians, of eccentricity
// (ds) as a plain number, and of the semi-major axis (da) in AU. The caller's e is used only as
// the divisor in store_elements.
void perturb_jupiter(double t, double e, double& dml, double& ds, double& dm, double& da) {
  using namespace jupiter;
  // s plays no direct part in Jupiter's factors; it acts through w, which outer_arguments has
  // already formed.
  double nu, p, q, s, v, w;
  outer_arguments(t, nu, p, q, s, v, w);
  // At t = 0 this is 4.641118 - 4.14473 = 0.496388. The difference may be negative, which sines
  // and cosines handle without further reduction.
  const double z = q - p;

  // The template argument is the highest multiple read below, such as 5 for z because of COS_5Z. A
  // table row with a higher multiple needs a larger argument here as well as a new slot.
  const AngleMultiples<2> v_x(v);
  const AngleMultiples<1> w_x(w);
  const AngleMultiples<5> z_x(z);
  const AngleMultiples<2> q_x(q);
  // The array starts uninitialised, so every enumerator below FACTOR_COUNT must be assigned before
  // the first sum. A forgotten slot would feed an indeterminate value into each row that names it.
  std::array<double, FACTOR_COUNT> x;
  x[ONE] = 1.0;
  x[SIN_V] = v_x[1].s;
  x[COS_V] = v_x[1].c;
  x[SIN_2V] = v_x[2].s;
  x[SIN_W] = w_x[1].s;
  x[SIN_Z] = z_x[1].s;
  x[SIN_2Z] = z_x[2].s;
  x[SIN_3Z] = z_x[3].s;
  x[SIN_4Z] = z_x[4].s;
  x[COS_Z] = z_x[1].c;
  x[COS_2Z] = z_x[2].c;
  x[COS_3Z] = z_x[3].c;
  x[COS_4Z] = z_x[4].c;
  x[COS_5Z] = z_x[5].c;
  x[SIN_Q] = q_x[1].s;
  x[COS_Q] = q_x[1].c;
  x[SIN_2Q] = q_x[2].s;
  x[COS_2Q] = q_x[2].c;

  // Jupiter has four tables. The members for longitude, latitude and radius keep their zero
  // defaults, and this function has no outputs for them.
  Series series;
  series.a = sum<A>(x, nu);
  series.de = sum<DE>(x, nu);
  series.b = sum<B>(x, nu);
  series.da = sum<DA>(x, nu);
  store_elements(series, e, dml, ds, dm);
  // From millionths of an AU to AU: a sum of 693 becomes 0.000693.
  da = series.da * 0.000001;
}

// Works as perturb_jupiter does, with two additions: the angle psi and a latitude series that goes
// out through dhl. The factors come from saturn's own enum, so the assignments cannot be shared
// with Jupiter's.
void perturb_saturn(double t, double e, double& dml, double& ds, double& dm, double& da,
                    double& dhl) {
  using namespace saturn;
  double nu, p, q, s, v, w;
  outer_arguments(t, nu, p, q, s, v, w);
  const double z = q - p;
  // The same difference that perturb_uranus calls eta; at t = 0 it is 4.250177 - 4.641118 =
  // -0.390941.
  const double psi = s - q;

  const AngleMultiples<2> v_x(v);
  const AngleMultiples<1> w_x(w);
  const AngleMultiples<5> z_x(z);
  // Saturn's eccentricity table goes up to SIN_4Q and COS_4Q, hence four multiples where Jupiter
  // needs two.
  const AngleMultiples<4> q_x(q);
  const AngleMultiples<3> psi_x(psi);
  std::array<double, FACTOR_COUNT> x;
  x[ONE] = 1.0;
  x[SIN_V] = v_x[1].s;
  x[COS_V] = v_x[1].c;
  x[SIN_2V] = v_x[2].s;
  x[COS_2V] = v_x[2].c;
  x[SIN_W] = w_x[1].s;
  x[SIN_Z] = z_x[1].s;
  x[SIN_2Z] = z_x[2].s;
  x[SIN_3Z] = z_x[3].s;
  x[SIN_4Z] = z_x[4].s;
  x[SIN_5Z] = z_x[5].s;
  x[COS_Z] = z_x[1].c;
  x[COS_2Z] = z_x[2].c;
  x[COS_3Z] = z_x[3].c;
  x[COS_4Z] = z_x[4].c;
  x[COS_5Z] = z_x[5].c;
  x[SIN_Q] = q_x[1].s;
  x[COS_Q] = q_x[1].c;
  x[SIN_2Q] = q_x[2].s;
  x[COS_2Q] = q_x[2].c;
  x[SIN_3Q] = q_x[3].s;
  x[COS_3Q] = q_x[3].c;
  x[SIN_4Q] = q_x[4].s;
  x[COS_4Q] = q_x[4].c;
  // psi enters the tables only doubled and tripled, so its single multiple gets no slot.
  x[SIN_2PSI] = psi_x[2].s;
  x[COS_2PSI] = psi_x[2].c;
  x[SIN_3PSI] = psi_x[3].s;
  x[COS_3PSI] = psi_x[3].c;

  Series series;
  series.a = sum<A>(x, nu);
  series.de = sum<DE>(x, nu);
  series.b = sum<B>(x, nu);
  series.da = sum<DA>(x, nu);
  series.dbeta = sum<DBETA>(x, nu);
  store_elements(series, e, dml, ds, dm);
  da = series.da * 0.000001;
  // The latitude change stands apart from the orbital elements and is only converted from degrees
  // to radians: 0.002108 degree is about 0.0000368.
  dhl = series.dbeta * RAD_PER_DEG;
}

// Besides the element changes, gives direct corrections to the heliocentric longitude (dl),
// latitude (dhl) and radius vector (dr). These do not pass through store_elements. Units differ
// between outputs: dl is in degrees, dml, dm and dhl in radians, da and dr in AU.
void perturb_uranus(double t, double e, double& dl, double& dr, double& dml, double& ds,
                    double& dm, double& da, double& dhl) {
  using namespace uranus;
  double nu, p, q, s, v, w;
  outer_arguments(t, nu, p, q, s, v, w);
  // A fourth angle, formed here because outer_arguments does not supply it. perturb_neptune
  // repeats the same two constants, so a change to one must be made in both.
  const double g = whole_turns_removed(1.46205, 3.81337, t);
  // Integer combinations again, so dropped turns do not matter. At t = 0, g = 1.46205 and s =
  // 4.250177 give h = -1.326077 and th = -2.788127.
  const double h = 2.0 * g - s;
  const double z = s - p;
  const double eta = s - q;
  const double th = g - s;

  const AngleMultiples<1> w_x(w);
  const AngleMultiples<2> h_x(h);
  const AngleMultiples<1> z_x(z);
  const AngleMultiples<4> eta_x(eta);
  const AngleMultiples<4> th_x(th);
  const AngleMultiples<2> s_x(s);
  std::array<double, FACTOR_COUNT> x;
  x[ONE] = 1.0;
  x[SIN_W] = w_x[1].s;
  x[SIN_H] = h_x[1].s;
  x[COS_H] = h_x[1].c;
  x[SIN_2H] = h_x[2].s;
  x[COS_2H] = h_x[2].c;
  x[SIN_Z] = z_x[1].s;
  x[COS_Z] = z_x[1].c;
  x[SIN_ETA] = eta_x[1].s;
  x[COS_ETA] = eta_x[1].c;
  x[SIN_4ETA] = eta_x[4].s;
  x[SIN_TH] = th_x[1].s;
  x[COS_TH] = th_x[1].c;
  x[SIN_2TH] = th_x[2].s;
  x[COS_2TH] = th_x[2].c;
  x[SIN_3TH] = th_x[3].s;
  x[COS_3TH] = th_x[3].c;
  x[COS_4TH] = th_x[4].c;
  x[SIN_S] = s_x[1].s;
  x[COS_S] = s_x[1].c;
  x[SIN_2S] = s_x[2].s;
  x[COS_2S] = s_x[2].c;
  // Multiplying two phasors adds their angles, so sin(S + eta) comes from sines and cosines
  // already at hand: sin S cos eta + cos S sin eta. With 0.3 and 0.4 that is 0.27219 + 0.37203 =
  // 0.64422, the sine of 0.7.
  x[SIN_S_ETA] = (s_x[1] * eta_x[1]).s;
  x[COS_S_ETA] = (s_x[1] * eta_x[1]).c;
  // The doubled angle is s, not the sum: this is cos(2S + eta), built from the second multiple of
  // s and the first of eta.
  x[COS_2S_ETA] = (s_x[2] * eta_x[1]).c;
  x[SIN_3TH_S] = (th_x[3] * s_x[1]).s;

  // The table names are found through the using directive above. Naming a second planet's
  // namespace in the same function would make A, DE and the others ambiguous.
  const Series series = all_series<A, DE, B, DA, DL, DBETA, DR>(x, nu);
  store_elements(series, e, dml, ds, dm);
  // No scaling, because Uranus's table is already in AU: its single coefficient is -0.003825. The
  // factor used for the other three planets would shrink it a millionfold.
  da = series.da;
  // Passed on in degrees, as tabulated, unlike the latitude just below.
  dl = series.dl;
  dhl = series.dbeta * RAD_PER_DEG;
  // The table's constant row alone contributes -25948 * 0.000001 = -0.025948 AU, so dr does not
  // average out to zero over the periodic terms.
  dr = series.dr * 0.000001;
}

// Same outputs and units as perturb_uranus, but the angles are differences from g instead of s,
// and da is scaled because Neptune's table is in millionths of an AU.
void perturb_neptune(double t, double e, double& dl, double& dr, double& dml, double& ds,
                     double& dm, double& da, double& dhl) {
  using namespace neptune;
  double nu, p, q, s, v, w;
  outer_arguments(t, nu, p, q, s, v, w);
  const double g = whole_turns_removed(1.46205, 3.81337, t);
  const double h = 2.0 * g - s;
  // At t = 0, z = 1.46205 - 4.14473 = -2.68268 and eta = 1.46205 - 4.641118 = -3.179068. h and th,
  // by contrast, are the same angles as in perturb_uranus.
  const double z = g - p;
  const double eta = g - q;
  const double th = g - s;

  const AngleMultiples<2> h_x(h);
  // g itself is a factor here, in the longitude and latitude tables, whereas perturb_uranus uses
  // it only within h and th.
  const AngleMultiples<1> g_x(g);
  const AngleMultiples<1> z_x(z);
  const AngleMultiples<1> eta_x(eta);
  const AngleMultiples<2> th_x(th);
  std::array<double, FACTOR_COUNT> x;
  x[ONE] = 1.0;
  x[SIN_H] = h_x[1].s;
  x[COS_H] = h_x[1].c;
  x[SIN_2H] = h_x[2].s;
  x[COS_2H] = h_x[2].c;
  x[SIN_G] = g_x[1].s;
  x[COS_G] = g_x[1].c;
  x[SIN_Z] = z_x[1].s;
  x[COS_Z] = z_x[1].c;
  x[SIN_ETA] = eta_x[1].s;
  x[COS_ETA] = eta_x[1].c;
  x[COS_TH] = th_x[1].c;
  x[SIN_2TH] = th_x[2].s;
  x[COS_2TH] = th_x[2].c;

  const Series series = all_series<A, DE, B, DA, DL, DBETA, DR>(x, nu);
  store_elements(series, e, dml, ds, dm);
  // A sum of 8189 becomes 0.008189 AU. This must stay in step with the unit of Neptune's DA table.
  da = series.da * 0.000001;
  dl = series.dl;
  dhl = series.dbeta * RAD_PER_DEG;
  // The constant row gives a standing offset of -0.040596 AU, to which the four cosine rows add
  // their swings.
  dr = series.dr * 0.000001;
}

}  // namespace tarvo
