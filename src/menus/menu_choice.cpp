// The current data menu and its two options, the menu pop-up, the titles and
// column headings, and the order and rows of the bodies.
#include <array>

#include "astro/body.h"
#include "menus/data_menus.h"
#include "menus/jupiter_menu.h"
#include "menus/planet_data.h"
#include "menus/rise_set_menu.h"
#include "menus/saturn_menu.h"
#include "menus/separations.h"
#include "term/popup.h"
#include "term/print.h"

namespace tarvo {
namespace {

// These three values persist between calls; choose_menu changes them together, and only once a
// menu line is chosen.
Menu menu = Menu::PLANET_DATA;
int horizon = 0;     // 0 adaptive, 1 standard
int separation = 0;  // 0 horizon places, 1 equatorial places

// Pop-up lines.
constexpr int LINE_DATA = 0;
constexpr int LINE_RISET = 1;
constexpr int LINE_HORIZON = 2;
constexpr int LINE_SEP = 3;
constexpr int LINE_SEPARATION = 4;

// Guards the row functions, since body_row gives -1 for a number outside the table.
bool valid_body(int b) { return b >= 0 && b < BODY_COUNT; }

// A table menu's title, row labels and headings, as the layout places them.
void draw_table_header(const MenuLayout& layout) {
  print_at(MENU_TITLE_ROW, MENU_TITLE_COL, layout.title);
  for (const LayoutRow& r : layout.rows) print_at(r.row, ROW_SWITCH_COL, r.label);
  print_at(layout.heading_row, ROW_SWITCH_COL, ROW_SWITCHES_HEADING);
  for (const MenuColumn& c : layout.columns) print_at(layout.heading_row, c.heading_col, c.heading);
}

}  // namespace

Menu current_menu() { return menu; }
void set_menu(Menu m) { menu = m; }
int horizon_option() { return horizon; }
void set_horizon_option(int option) { horizon = option; }
int separation_option() { return separation; }
void set_separation_option(int option) { separation = option; }

// Works on copies of the menu and options. The two option lines flip their copy and reopen the
// pop-up on the same line; a menu line ends the loop and stores everything. Quitting returns
// before the store, so options flipped until then are dropped.
int choose_menu() {
  Menu chosen = menu;
  int new_horizon = horizon;
  int new_separation = separation;
  // The Jupiter and Saturn menus have no line here, so from them the pop-up starts on Data.
  int start = menu == Menu::SEPARATIONS ? LINE_SEP : menu == Menu::RISE_SET ? LINE_RISET : LINE_DATA;
  for (;;) {
    // Rebuilt on each pass so that a flipped option shows its new label. The order must match the
    // LINE_ constants, which the choice is compared with.
    const std::array<const char*, 5> items = {
        "Data",
        "(Rise/Set",
        new_horizon ? "Standard hzn)" : "Adaptive hzn)",
        "(Separations",
        new_separation ? "Geocentric)" : "Topocentric)",
    };
    const int choice = popup_select(items, start);
    if (choice < 0) return -1;
    if (choice == LINE_HORIZON) {
      new_horizon = !new_horizon;
      start = LINE_HORIZON;
      continue;
    }
    if (choice == LINE_SEPARATION) {
      new_separation = !new_separation;
      start = LINE_SEPARATION;
      continue;
    }
    chosen = choice == LINE_DATA ? Menu::PLANET_DATA : choice == LINE_RISET ? Menu::RISE_SET : Menu::SEPARATIONS;
    break;
  }
  // An option of a menu that is not shown needs no redraw.
  int changes = 0;
  // Flipping the horizon and then choosing Data while Planet Data is shown counts 0 changes and
  // gives -1, yet the new horizon is still stored below. Flipping it and moving from Planet Data
  // to Rise/Set counts 2 and gives 0.
  if (chosen != menu) ++changes;
  if (new_horizon != horizon && chosen == Menu::RISE_SET) ++changes;
  if (new_separation != separation && chosen == Menu::SEPARATIONS) ++changes;
  menu = chosen;
  horizon = new_horizon;
  separation = new_separation;
  return changes != 0 ? 0 : -1;
}

// Only draws; blanking what an earlier menu left is the work of clear_menu_area.
void draw_menu_header() {
  switch (menu) {
    case Menu::PLANET_DATA:
    case Menu::RISE_SET:
    case Menu::SEPARATIONS:
      draw_table_header(menu_layout(menu));
      break;
    case Menu::JUPITER:
      draw_jupiter_labels(0);
      break;
    case Menu::SATURN:
      show_saturn_aux_labels();
      break;
  }
}

void clear_menu_area() {
  clear_field_widths(FIRST_MENU_ROW, LAST_MENU_ROW);
  for (int row = FIRST_MENU_ROW; row <= LAST_MENU_ROW; ++row) clear_eol_at(row, 1);
  // The title is blanked by its width, not to the end of the line, so whatever stands to its right
  // on that row is kept.
  print_blanks(MENU_TITLE_ROW, MENU_TITLE_COL, MENU_TITLE_WIDTH);
}

// Steps by screen row rather than by BodyId value: SUN is on row 13, so the body on row 14, MOON,
// follows. Because -1 both starts the round and ends it, a loop must stop on -1 or it begins again
// at SUN.
int next_body(int b) {
  const int row = body_row(b);
  if (row < 0) return BODY_ORDER[0];
  return row < LAST_BODY_ROW ? body_at_row(row + 1) : -1;
}

void clear_body_row(int b) {
  if (valid_body(b)) clear_eol_at(body_row(b), FIRST_VALUE_COL);
}

// Passes the row to the current table's printer. Separations takes no force flag, and Rise/Set
// gets no tolerance from the policy.
void show_body_row(int b, bool force, const Circumstances& c, const PassPolicy& policy,
                   Wanted wanted) {
  if (!valid_body(b)) return;
  switch (menu) {
    case Menu::PLANET_DATA:
      show_planet_data_row(b, force, c, policy.table_tolerance_arcsec, wanted);
      break;
    case Menu::RISE_SET:
      show_rise_set_row(b, force, c);
      break;
    case Menu::SEPARATIONS:
      show_separations_row(b, c, policy.table_tolerance_arcsec);
      break;
    // These menus have no body rows, so a caller may go through the bodies without checking which
    // menu is current.
    case Menu::JUPITER:
    case Menu::SATURN:
      break;
  }
}

void data_menus_reset_for_tests() {
  menu = Menu::PLANET_DATA;
  horizon = 0;
  separation = 0;
}

}  // namespace tarvo
