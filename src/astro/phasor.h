// Sines and cosines of integer combinations of a few angles, by complex
// multiplication from one sine and cosine of each angle: a series of
// periodic terms then costs a handful of libm calls instead of one a term.
// Each multiplication adds about an ulp of rounding, far below the
// precision of any series it serves.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace tarvo {

// cos and sin of one angle: the point e^{i angle} of the unit circle.
struct Phasor {
  double c = 1.0;
  double s = 0.0;
};

constexpr Phasor operator*(Phasor a, Phasor b) {
  return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

inline Phasor phasor_of(double angle) { return {std::cos(angle), std::sin(angle)}; }

// The phasor of an angle of at most SMALL_ANGLE radians by its Taylor series,
// exact to the last bit or so (the first term left out is below 1e-21), with
// no call into libm: a body's motion during the light time is such an angle.
inline constexpr double SMALL_ANGLE = 0.01;
inline Phasor small_angle_phasor(double a) {
  if (!(std::fabs(a) <= SMALL_ANGLE)) return phasor_of(a);
  // Multiplications only: a division would cost more than all the rest.
  const double a2 = a * a;
  return {1.0 - a2 * (1.0 / 2.0 - a2 * (1.0 / 24.0 - a2 * (1.0 / 720.0))),
          a * (1.0 - a2 * (1.0 / 6.0 - a2 * (1.0 / 120.0 - a2 * (1.0 / 5040.0))))};
}

// The product of the multiples m_j[K_j], the K_j known when compiling. A
// factor with K_j = 0 is (1, 0), which multiplies exactly, so it is left out:
// no bit changes, and a series term pays only for the angles it has.
template <int... K, typename... M>
constexpr Phasor product_of_multiples(const M&... m) {
  Phasor p{};
  bool started = false;
  ((K != 0 ? (p = started ? p * m[K] : m[K], started = true) : false), ...);
  return p;
}

// The sum over i of f(std::integral_constant<std::size_t, i>) for i below N,
// in order, unrolled: each term of a constant table becomes its own code.
template <std::size_t N, typename F>
constexpr double sum_unrolled(F f) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    double sum = 0.0;
    ((sum += f(std::integral_constant<std::size_t, I>{})), ...);
    return sum;
  }(std::make_index_sequence<N>{});
}

// The multiples -N to N of one angle: m[k] is cos and sin of k angle.
template <int N>
class AngleMultiples {
 public:
  explicit AngleMultiples(double angle) : AngleMultiples(phasor_of(angle)) {}
  explicit AngleMultiples(Phasor one) {
    powers_[N] = Phasor{};
    for (int k = 1; k <= N; ++k) {
      const Phasor p = k == 1 ? one : powers_[N + k - 1] * one;
      powers_[N + k] = p;
      powers_[N - k] = Phasor{p.c, -p.s};
    }
  }
  Phasor operator[](int k) const { return powers_[static_cast<std::size_t>(N + k)]; }

 private:
  std::array<Phasor, 2 * N + 1> powers_{};
};

}  // namespace tarvo
