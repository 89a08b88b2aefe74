#include "menus/jupiter_menu.h"

#include <array>

#include "fields/screen_layout.h"
#include "sky/jupiter.h"
#include "term/print.h"

namespace tarvo {
namespace {

// The screen: data menu rows; the Watch view shifts them down by 6 per k.
constexpr int ROWS_PER_K = 6;
constexpr const MenuLayout& LAYOUT = menu_layout(Menu::JUPITER);
constexpr const MenuWord& SYSTEM_I = JUPITER_WORDS[0];
constexpr const MenuWord& SYSTEM_II = JUPITER_WORDS[1];
static_assert(SYSTEM_I.row == SYSTEM_II.row);
constexpr int MERIDIAN_ROW = SYSTEM_I.row;
constexpr int FIRST_MOON_ROW = JUPITER_MOON_ROWS[0].row;
constexpr int X_COL = JUPITER_MOON_COLUMNS[0].col;
constexpr int Y_COL = JUPITER_MOON_COLUMNS[1].col;
constexpr int Z_COL = JUPITER_MOON_COLUMNS[2].col;
constexpr const char* VALUE_FORMAT = "%7.3f";

struct Label {
  int row;
  int col;
  const char* text;
};
constexpr Label LABELS[] = {
    {13, 6, "Central Meridian Longitude (degs):"},
    {13, 51, "(Sys I)"},
    {13, 68, "(Sys II)"},
    {14, 16, "(GRS is at approximately 30 degs in System II)"},
    {16, 41, "Jupiter Radii"},
    {18, 9, "I   Io"},
    {19, 9, "II  Europa"},
    {20, 9, "III Ganymede"},
    {21, 9, "IV  Callisto"},
};

}  // namespace

void draw_jupiter_labels(int k) {
  const int shift = ROWS_PER_K * k;
  print_at(MENU_TITLE_ROW + shift, k == 0 ? MENU_TITLE_COL : 4, LAYOUT.title);
  for (const Label& label : LABELS) print_at(label.row + shift, label.col, label.text);
  for (const MenuColumn& c : LAYOUT.columns) print_at(LAYOUT.heading_row + shift, c.heading_col, c.heading);
}

void show_jupiter_menu(const Circumstances& c) {
  std::array<double, 4> x{}, y{}, z{};
  double system_i = 0.0, system_ii = 0.0;
  jupiter_moons(c.mjd, x, y, z, system_i, system_ii);
  print_jupiter_values(0, x, y, z, system_i, system_ii);
}

void print_jupiter_values(int k, const std::array<double, 4>& x, const std::array<double, 4>& y,
                          const std::array<double, 4>& z, double system_i, double system_ii) {
  const int shift = ROWS_PER_K * k;
  print_formatted(MERIDIAN_ROW + shift, SYSTEM_I.col, VALUE_FORMAT, system_i);
  print_formatted(MERIDIAN_ROW + shift, SYSTEM_II.col, VALUE_FORMAT, system_ii);
  for (int i = 0; i < 4; ++i) {
    const int row = FIRST_MOON_ROW + shift + i;
    print_formatted(row, X_COL, VALUE_FORMAT, x[i]);
    print_formatted(row, Y_COL, VALUE_FORMAT, y[i]);
    print_formatted(row, Z_COL, VALUE_FORMAT, z[i]);
  }
}

}  // namespace tarvo
