// Sines and cosines of integer combinations of a few angles, by complex
// multiplication from one sine and cosine of each angle: a series of
// periodic terms then costs a handful of libm calls instead of one a term.
// Each multiplication adds about an ulp of rounding, far below the
// precision of any series it serves.
#pragma once

#include <array>
#include <cmath>

namespace tarvo {

// cos and sin of one angle: the point e^{i angle} of the unit circle.
struct Phasor {
  double c = 1.0;
  double s = 0.0;
};

constexpr Phasor operator*(Phasor a, Phasor b) {
  return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

// The multiples -N to N of one angle: m[k] is cos and sin of k angle.
template <int N>
class AngleMultiples {
 public:
  explicit AngleMultiples(double angle) {
    powers_[N] = Phasor{};
    const Phasor one{std::cos(angle), std::sin(angle)};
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
