/*
 * Places Jupiter and Saturn values at fixed screen cells, taking columns from the shared menu
 * layout and numbers from records already computed. Jupiter's texts and numbers are drawn by
 * separate functions, which line up only when given the same k. Saturn's numbers start at whatever
 * row the caller passes.
 */
#include "tables/satellite_tables.h"

#include "fields/screen_layout.h"
#include "term/print.h"

namespace tarvo {
namespace {

// Jupiter: the data menu's rows; the Watch view shifts them down by 6 per k.
constexpr int ROWS_PER_K = 6;
constexpr int WATCH_TITLE_COL = 4;
constexpr const MenuLayout& JUPITER_LAYOUT = menu_layout(Menu::JUPITER);
constexpr const MenuWord& SYSTEM_I = JUPITER_WORDS[0];
constexpr const MenuWord& SYSTEM_II = JUPITER_WORDS[1];
static_assert(SYSTEM_I.row == SYSTEM_II.row);
constexpr int MERIDIAN_ROW = SYSTEM_I.row;
constexpr int FIRST_JUPITER_MOON_ROW = JUPITER_MOON_ROWS[0].row;
constexpr int JUPITER_X = JUPITER_MOON_COLUMNS[0].col;
constexpr int JUPITER_Y = JUPITER_MOON_COLUMNS[1].col;
constexpr int JUPITER_Z = JUPITER_MOON_COLUMNS[2].col;
// Padded on the left to seven places: 9.5 prints as two blanks and 9.500, covering an earlier
// 359.123 completely.
constexpr const char* JUPITER_FORMAT = "%7.3f";

struct Label {
  int row;
  int col;
  const char* text;
};
// Rows as for k = 0; with k = 1 Callisto's 21 becomes 27, which fits the 30-row graphics layer but
// not the 25-row text screen.
constexpr Label JUPITER_LABELS[] = {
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

// Saturn: the columns of the moons' rows.
constexpr int SATURN_X = SATURN_MOON_COLUMNS[0].col;
constexpr int SATURN_Y = SATURN_MOON_COLUMNS[1].col;
constexpr int SATURN_Z = SATURN_MOON_COLUMNS[2].col;
constexpr int SATURN_MAG = SATURN_MOON_COLUMNS[3].col;

}  // namespace

void draw_jupiter_labels(int k) {
  const int shift = ROWS_PER_K * k;
  print_at(MENU_TITLE_ROW + shift, k == 0 ? MENU_TITLE_COL : WATCH_TITLE_COL, JUPITER_LAYOUT.title);
  for (const Label& label : JUPITER_LABELS) print_at(label.row + shift, label.col, label.text);
  for (const MenuColumn& c : JUPITER_LAYOUT.columns)
    print_at(JUPITER_LAYOUT.heading_row + shift, c.heading_col, c.heading);
}

void print_jupiter_values(int k, const JupiterValues& v) {
  const int shift = ROWS_PER_K * k;
  print_formatted(MERIDIAN_ROW + shift, SYSTEM_I.col, JUPITER_FORMAT, v.system_i);
  print_formatted(MERIDIAN_ROW + shift, SYSTEM_II.col, JUPITER_FORMAT, v.system_ii);
  // Moon i stands i rows below the first, so the arrays' order must match the labels, Io to
  // Callisto.
  for (int i = 0; i < 4; ++i) {
    const int row = FIRST_JUPITER_MOON_ROW + shift + i;
    print_formatted(row, JUPITER_X, JUPITER_FORMAT, v.x[i]);
    print_formatted(row, JUPITER_Y, JUPITER_FORMAT, v.y[i]);
    print_formatted(row, JUPITER_Z, JUPITER_FORMAT, v.z[i]);
  }
}

// The rows follow the order of v.moons without gaps, and first_row must already include any shift.
void print_saturn_moons(int first_row, const SaturnValues& v) {
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    const int row = first_row + k;
    const SaturnMoonValues& m = v.moons[k];
    print_formatted(row, SATURN_X, "%7.3f", m.x);
    print_formatted(row, SATURN_Y, "%7.3f", m.y);
    print_formatted(row, SATURN_Z, "%7.3f", m.z);
    print_formatted(row, SATURN_MAG, "%5.1f", m.mag);
  }
}

}  // namespace tarvo
