// The Jupiter and Saturn systems at a moment, computed stage by stage as
// their menus compute them, for the theory and the menu tests alike.
#pragma once

#include <array>

#include "sky/jupiter.h"
#include "sky/saturn.h"

namespace tarvo {

struct JupiterSystem {
  std::array<double, 4> x{}, y{}, z{};
  double system_i = 0.0, system_ii = 0.0;
};
inline JupiterSystem jupiter_system_at(double mjd) {
  JupiterSystem m;
  jupiter_moons(mjd, m.x, m.y, m.z, m.system_i, m.system_ii);
  return m;
}

struct SaturnSystem {
  SunPlaceDeg sun;
  SaturnPlace place;
  SaturnMoons moons;
};
inline SaturnSystem saturn_system_at(double jd) {
  SaturnSystem s;
  saturn_sun_place(jd, s.sun);
  saturn_place(jd, s.sun, s.place);
  saturn_moons(jd, s.place, s.moons);
  return s;
}

}  // namespace tarvo
