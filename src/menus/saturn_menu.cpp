/*
 * Shows the Saturn table in two parts, fixed labels drawn once by one function and values computed
 * from the circumstances by another, which share the row and column constants and so must stay
 * aligned.
 */
#include "menus/saturn_menu.h"

#include "sky/saturn.h"
#include "term/print.h"

namespace tarvo {
namespace {

// The menu.
constexpr int FIRST_MOON_ROW = 14;
constexpr int NAME_COL = 9;
constexpr int X_COL = 20;
constexpr int Y_COL = 35;
constexpr int Z_COL = 50;
constexpr int MAG_COL = 67;
// With moons starting on row 14, up to nine of them (rows 14 to 22) stay clear of this row.
constexpr int TILT_ROW = 23;
constexpr int TILT_COL = 53;

}  // namespace

void show_saturn_aux_labels() {
  print_at(10, 11, "   Saturn Aux");
  print_at(12, 33, "Saturn Radii");
  print_at(13, 21, "X (+E)");
  print_at(13, 36, "Y (+S)");
  print_at(13, 48, "Z (+towards)");
  print_at(13, 64, "Magnitude");
  for (int k = 0; k < SATURN_MOON_COUNT; ++k)
    print_at(FIRST_MOON_ROW + k, NAME_COL, saturn_moon_name(k));
  print_at(TILT_ROW, 28, "Ring Tilt (degrees)");
}

void show_saturn_aux(const Circumstances& c) {
  const double jd = c.mjd + MJD_JD_OFFSET;
  SunPlaceDeg sun;
  SaturnPlace place;
  SaturnMoons moons;
  // The order matters: the sun's place is input to Saturn's, and Saturn's place is input to the
  // moons.
  saturn_sun_place(jd, sun);
  saturn_place(jd, sun, place);
  saturn_moons(jd, place, moons);
  print_saturn_moons(FIRST_MOON_ROW, moons);
  print_formatted(TILT_ROW, TILT_COL, "%7.3f", place.tilt);
}

void print_saturn_moons(int first_row, const SaturnMoons& moons) {
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    const int row = first_row + k;
    // An x of 2.5 is printed as -2.500.
    print_formatted(row, X_COL, "%7.3f", -moons[k].x);  // shown positive east
    print_formatted(row, Y_COL, "%7.3f", -moons[k].y);  // shown positive south
    print_formatted(row, Z_COL, "%7.3f", moons[k].z);
    print_formatted(row, MAG_COL, "%5.1f", moons[k].mag);
  }
}

}  // namespace tarvo
