#include "menus/saturn_menu.h"

#include "fields/screen_layout.h"
#include "sky/saturn.h"
#include "term/print.h"

namespace tarvo {
namespace {

// The menu.
constexpr const MenuLayout& LAYOUT = menu_layout(Menu::SATURN);
constexpr int FIRST_MOON_ROW = SATURN_MOON_ROWS[0].row;
constexpr int NAME_COL = 9;
constexpr int X_COL = SATURN_MOON_COLUMNS[0].col;
constexpr int Y_COL = SATURN_MOON_COLUMNS[1].col;
constexpr int Z_COL = SATURN_MOON_COLUMNS[2].col;
constexpr int MAG_COL = SATURN_MOON_COLUMNS[3].col;
constexpr int TILT_ROW = SATURN_WORDS[0].row;
constexpr int TILT_COL = SATURN_WORDS[0].col;

}  // namespace

void show_saturn_aux_labels() {
  print_at(MENU_TITLE_ROW, MENU_TITLE_COL, LAYOUT.title);
  print_at(12, 33, "Saturn Radii");
  for (const MenuColumn& c : LAYOUT.columns) print_at(LAYOUT.heading_row, c.heading_col, c.heading);
  for (int k = 0; k < SATURN_MOON_COUNT; ++k)
    print_at(FIRST_MOON_ROW + k, NAME_COL, saturn_moon_name(k));
  print_at(TILT_ROW, 28, "Ring Tilt (degrees)");
}

void show_saturn_aux(const Circumstances& c) {
  const double jd = c.mjd + MJD_JD_OFFSET;
  SunPlaceDeg sun;
  SaturnPlace place;
  SaturnMoons moons;
  saturn_sun_place(jd, sun);
  saturn_place(jd, sun, place);
  saturn_moons(jd, place, moons);
  print_saturn_moons(FIRST_MOON_ROW, moons);
  print_formatted(TILT_ROW, TILT_COL, "%7.3f", place.tilt);
}

void print_saturn_moons(int first_row, const SaturnMoons& moons) {
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    const int row = first_row + k;
    print_formatted(row, X_COL, "%7.3f", -moons[k].x);  // shown positive east
    print_formatted(row, Y_COL, "%7.3f", -moons[k].y);  // shown positive south
    print_formatted(row, Z_COL, "%7.3f", moons[k].z);
    print_formatted(row, MAG_COL, "%5.1f", moons[k].mag);
  }
}

}  // namespace tarvo
