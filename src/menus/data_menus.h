// The data menus of the lower screen (rows 10 to 24): the current-menu code
// and its two options, the menu pop-up, titles and column headings, the
// body order and the rows of the Planet Data, Rise/Set Info and Separations
// tables. The Jupiter and Saturn menus are drawn by menus/jupiter.h and
// menus/saturn.h.
#pragma once

#include "fields/pass_policy.h"
#include "time/circumstances.h"

namespace tarvo {

// Menu codes: the menu number 1 to 5 shifted left by 13, the same bits that
// mark a menu's fields in the field table.
inline constexpr int MENU_DATA = 0x2000;     // Planet Data
inline constexpr int MENU_RISET = 0x4000;    // Rise/Set Info
inline constexpr int MENU_SEP = 0x6000;      // Separations
inline constexpr int MENU_JUPITER = 0x8000;  // Jupiter auxiliary menu
inline constexpr int MENU_SATURN = 0xA000;   // Saturn auxiliary menu

// Where the current menu's name stands (the Menu field's value).
inline constexpr int MENU_TITLE_ROW = 10;
inline constexpr int MENU_TITLE_COL = 11;

int current_menu();
void set_menu(int code);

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

// Display order Sun, Moon, Mercury to Pluto, X, Y: -1 (and anything outside
// 0 to 11) gives SUN, OBJ_Y gives -1.
int next_body(int b);
// Screen row of body b's menu row (13 for the Sun to 24 for object Y), and
// the body on a screen row (-1 when none).
int body_row(int b);
int body_at_row(int row);

// Blanks body b's row from column 4 to the end.
void clear_body_row(int b);
// Body b's row of the current table menu; nothing for the other menus.
// force redraws values that did not change; policy is the pass's (the
// tables' tolerance).
void show_body_row(int b, bool force, const Circumstances& c, const PassPolicy& policy = {});

// The format of a distance in AU in Planet Data's six columns: four
// decimals, three from where four would round to 10.0000.
const char* distance_au_format(double au);

// The three table rows behind show_body_row; tolerance_arcsec is what
// Planet Data and Separations pass to body_position.
void show_planet_data_row(int b, bool force, const Circumstances& c,
                          double tolerance_arcsec = TABLE_TOLERANCE_ARCSEC);
void show_rise_set_row(int b, bool force, const Circumstances& c);
void show_separations_row(int b, const Circumstances& c,
                          double tolerance_arcsec = TABLE_TOLERANCE_ARCSEC);

// Tests: menu code and both options back to their initial values.
void data_menus_reset_for_tests();

}  // namespace tarvo
