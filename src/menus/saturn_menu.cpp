/*
 * Prints the fixed labels and the computed values of the Saturn menu in two separate steps, with
 * positions taken from the shared screen layout so that both line up.
 */
#include "menus/saturn_menu.h"

#include "fields/screen_layout.h"
#include "sky/saturn.h"
#include "sky/table_rows.h"
#include "tables/satellite_tables.h"
#include "term/print.h"

namespace tarvo {
namespace {

// The menu.
constexpr const MenuLayout& LAYOUT = menu_layout(Menu::SATURN);
// The labels count on from this row, so the moons must stand on consecutive rows, in the order of
// saturn_moon_name's index.
constexpr int FIRST_MOON_ROW = SATURN_MOON_ROWS[0].row;
constexpr int NAME_COL = 9;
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
  const SaturnValues v = saturn_values(c.mjd);
  print_saturn_moons(FIRST_MOON_ROW, v);
  print_formatted(TILT_ROW, TILT_COL, "%7.3f", v.ring_tilt);
}

}  // namespace tarvo
