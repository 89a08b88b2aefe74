// The current data menu and its two options, the menu pop-up, the titles and
// column headings, and the order and rows of the bodies.
#include <array>

#include "astro/body.h"
#include "menus/data_menus.h"
#include "menus/jupiter_menu.h"
#include "menus/saturn_menu.h"
#include "term/popup.h"
#include "term/print.h"

namespace tarvo {
namespace {

int menu_code = MENU_DATA;
int horizon = 0;     // 0 adaptive, 1 standard
int separation = 0;  // 0 horizon places, 1 equatorial places

constexpr int HEADING_ROW = 12;
constexpr int FIRST_BODY_ROW = 13;
constexpr int LAST_MENU_ROW = 24;
constexpr int TITLE_WIDTH = 13;
constexpr int FIRST_VALUE_COL = 4;  // columns 1 to 3 are the row's switches

// Display order; a body's row is FIRST_BODY_ROW plus its place here.
constexpr std::array<int, BODY_COUNT> ORDER = {SUN,    MOON,   MERCURY, VENUS, MARS,  JUPITER,
                                                SATURN, URANUS, NEPTUNE, PLUTO, OBJ_X, OBJ_Y};
constexpr std::array<const char*, BODY_COUNT> ROW_LABELS = {"Su", "Mo", "Me", "Ve", "Ma", "Ju",
                                                            "Sa", "Ur", "Ne", "Pl", "X",  "Y"};

struct Heading {
  int col;
  const char* text;
};

constexpr Heading PLANET_DATA_HEADINGS[] = {
    {6, "R.A."},    {14, "Dec"},    {21, "Az"},    {28, "Alt"},  {33, "H Long"}, {40, "H Lat"},
    {47, "Ea Dst"}, {54, "Sn Dst"}, {61, "Elong"}, {68, "Size"}, {73, "VMag"},   {78, "Phs"},
};
constexpr Heading RISE_SET_HEADINGS[] = {
    {5, "Rise Time"}, {18, "Rise Az"}, {27, "Trans Time"}, {39, "Trans Alt"},
    {50, "Set Time"}, {62, "Set Az"},  {72, "Hours Up"},
};
constexpr Heading SEPARATIONS_HEADINGS[] = {
    {4, " Sun"},  {10, "Moon"},   {17, "Merc"}, {23, "Venus"}, {30, "Mars"}, {36, " Jup"},
    {43, " Sat"}, {49, "Uranus"}, {56, " Nep"}, {62, "Pluto"}, {69, "  X"},  {75, "  Y"},
};

// Pop-up lines.
constexpr int LINE_DATA = 0;
constexpr int LINE_RISET = 1;
constexpr int LINE_HORIZON = 2;
constexpr int LINE_SEP = 3;
constexpr int LINE_SEPARATION = 4;

bool valid_body(int b) { return b >= 0 && b < BODY_COUNT; }

int order_index(int b) {
  for (int i = 0; i < BODY_COUNT; ++i)
    if (ORDER[i] == b) return i;
  return -1;
}

template <std::size_t N>
void draw_table_header(const char* title, const Heading (&headings)[N]) {
  print_at(MENU_TITLE_ROW, MENU_TITLE_COL, title);
  for (int i = 0; i < BODY_COUNT; ++i) print_at(FIRST_BODY_ROW + i, 1, ROW_LABELS[i]);
  print_at(HEADING_ROW, 1, "OCX");
  for (const Heading& h : headings) print_at(HEADING_ROW, h.col, h.text);
}

}  // namespace

int current_menu() { return menu_code; }
void set_menu(int code) { menu_code = code; }
int horizon_option() { return horizon; }
void set_horizon_option(int option) { horizon = option; }
int separation_option() { return separation; }
void set_separation_option(int option) { separation = option; }

int choose_menu() {
  int code = menu_code;
  int new_horizon = horizon;
  int new_separation = separation;
  int start = menu_code == MENU_SEP ? LINE_SEP : menu_code == MENU_RISET ? LINE_RISET : LINE_DATA;
  for (;;) {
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
    code = choice == LINE_DATA ? MENU_DATA : choice == LINE_RISET ? MENU_RISET : MENU_SEP;
    break;
  }
  // An option of a menu that is not shown needs no redraw.
  int changes = 0;
  if (code != menu_code) ++changes;
  if (new_horizon != horizon && code == MENU_RISET) ++changes;
  if (new_separation != separation && code == MENU_SEP) ++changes;
  menu_code = code;
  horizon = new_horizon;
  separation = new_separation;
  return changes != 0 ? 0 : -1;
}

void draw_menu_header() {
  switch (menu_code) {
    case MENU_DATA:
      draw_table_header("  Planet Data", PLANET_DATA_HEADINGS);
      break;
    case MENU_RISET:
      draw_table_header("Rise/Set Info", RISE_SET_HEADINGS);
      break;
    case MENU_SEP:
      draw_table_header("  Separations", SEPARATIONS_HEADINGS);
      break;
    case MENU_JUPITER:
      draw_jupiter_labels(0);
      break;
    case MENU_SATURN:
      show_saturn_aux_labels();
      break;
    default:
      break;
  }
}

void clear_menu_area() {
  clear_field_widths(HEADING_ROW, LAST_MENU_ROW);
  for (int row = HEADING_ROW; row <= LAST_MENU_ROW; ++row) clear_eol_at(row, 1);
  print_blanks(MENU_TITLE_ROW, MENU_TITLE_COL, TITLE_WIDTH);
}

int next_body(int b) {
  const int i = order_index(b);
  if (i < 0) return ORDER[0];
  return i + 1 < BODY_COUNT ? ORDER[i + 1] : -1;
}

int body_row(int b) {
  const int i = order_index(b);
  return i < 0 ? -1 : FIRST_BODY_ROW + i;
}

int body_at_row(int row) {
  const int i = row - FIRST_BODY_ROW;
  return i >= 0 && i < BODY_COUNT ? ORDER[i] : -1;
}

void clear_body_row(int b) {
  if (valid_body(b)) clear_eol_at(body_row(b), FIRST_VALUE_COL);
}

void show_body_row(int b, bool force, const Circumstances& c, const PassPolicy& policy) {
  if (!valid_body(b)) return;
  switch (menu_code) {
    case MENU_DATA:
      show_planet_data_row(b, force, c, policy.table_tolerance_arcsec);
      break;
    case MENU_RISET:
      show_rise_set_row(b, force, c);
      break;
    case MENU_SEP:
      show_separations_row(b, c, policy.table_tolerance_arcsec);
      break;
    default:
      break;
  }
}

void data_menus_reset_for_tests() {
  menu_code = MENU_DATA;
  horizon = 0;
  separation = 0;
}

}  // namespace tarvo
