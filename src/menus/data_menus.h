// The data menus of the lower screen (rows 10 to 24), as menu_choice.cpp
// keeps them: the current menu and its two options, the menu pop-up, the
// titles and column headings, and the bodies' order and rows. The rows of
// the three tables are printed by menus/planet_data.h, menus/rise_set_menu.h
// and menus/separations.h, the Jupiter and Saturn menus by
// menus/jupiter_menu.h and menus/saturn_menu.h.
#pragma once

#include <array>

#include "astro/body.h"
#include "fields/screen_layout.h"
#include "fields/pass_policy.h"
#include "sky/body_position.h"
#include "time/circumstances.h"

namespace tarvo {

Menu current_menu();
void set_menu(Menu menu);

// Horizon option for Rise/Set Info: 0 adaptive horizon, 1 standard horizon.
int horizon_option();
void set_horizon_option(int option);
// Separation option: 0 between horizon places (az, alt), 1 between
// equatorial places (ra, dec).
int separation_option();
void set_separation_option(int option);

// The menu pop-up on the message line. Returns 0 when the menu area must be
// redrawn, -1 otherwise (nothing chosen, or only an option of a menu that is
// not the current one changed).
int choose_menu();

// Title, row labels and column headings of the current menu.
void draw_menu_header();
// Blanks rows 12 to 24 and the title.
void clear_menu_area();

// The body on each body row, from FIRST_BODY_ROW down.
inline constexpr std::array<BodyId, BODY_COUNT> BODY_ORDER = {
    SUN, MOON, MERCURY, VENUS, MARS, JUPITER, SATURN, URANUS, NEPTUNE, PLUTO, OBJ_X, OBJ_Y};
static_assert(BODY_ORDER.size() == BODY_ROW_COUNT);

// Display order Sun, Moon, Mercury to Pluto, X, Y: -1 (and anything outside
// 0 to 11) gives SUN, OBJ_Y gives -1.
int next_body(int b);
// Screen row of body b's menu row (13 for the Sun to 24 for object Y), and
// the body on a screen row (-1 when none). By table: every row printed asks.
inline constexpr std::array<int, BODY_COUNT> BODY_ROW_OF = [] {
  std::array<int, BODY_COUNT> rows{};
  for (int i = 0; i < BODY_COUNT; ++i) rows[static_cast<std::size_t>(BODY_ORDER[i])] = FIRST_BODY_ROW + i;
  return rows;
}();
constexpr int body_row(int b) { return b >= 0 && b < BODY_COUNT ? BODY_ROW_OF[static_cast<std::size_t>(b)] : -1; }
constexpr int body_at_row(int row) {
  const int i = row - FIRST_BODY_ROW;
  return i >= 0 && i < BODY_COUNT ? BODY_ORDER[i] : -1;
}
// Body b's row in the screen's layout (b a BodyId).
constexpr const LayoutRow& body_layout_row(int b) { return BODY_ROWS[body_row(b) - FIRST_BODY_ROW]; }

// Blanks body b's row from column 4 to the end.
void clear_body_row(int b);
// Body b's row of the current table menu; nothing for the other menus.
// force redraws values that did not change; policy is the pass's (the
// tables' tolerance); wanted, what Planet Data's row computes and prints of
// the body's place (planet_data_quantity tells a column's).
void show_body_row(int b, bool force, const Circumstances& c, const PassPolicy& policy = {},
                   Wanted wanted = WANT_EVERYTHING);


// Tests: menu and both options back to their initial values.
void data_menus_reset_for_tests();

}  // namespace tarvo
