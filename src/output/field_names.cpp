/*
 * Finds a field's name by looking its screen row and column up in fixed tables. field_name tries
 * the upper screen first, whose names hold whatever the menu, then the tables of the given menu,
 * and last builds a name from the bare position. Most menu values get a name joined from a row
 * part and a column part, so row 14, column 26 under PLANET_DATA_MENU gives moon.alt. Between
 * these steps a null pointer or an empty string stands for no match.
 */
#include "output/field_names.h"

#include <cstdio>

namespace tarvo {
namespace {

struct Named {
  int row, col;
  const char* name;
};

// The upper screen's values that can be picked.
constexpr Named UPPER_SCREEN[] = {
    {3, 5, "LT"},          {3, 14, "LT.date"}, {4, 5, "UTC"},    {4, 14, "UTC.date"},
    {5, 10, "JulianDate"}, {8, 1, "Search"},   {3, 33, "LST"},   {3, 48, "Lat"},
    {4, 48, "Long"},       {5, 50, "Elev"},    {6, 50, "Temp"},  {7, 50, "AtmPr"},
    {5, 36, "dawn"},       {6, 36, "dusk"},    {7, 36, "night"},
};

// The rows of the table menus, Sun (row 13) to object Y (row 24).
constexpr int FIRST_BODY_ROW = 13;
// A name's index is its row less FIRST_BODY_ROW, so the order here must follow the screen: x, at
// index 10, is row 23.
constexpr const char* BODIES[] = {"sun",    "moon",   "mercury", "venus", "mars", "jupiter",
                                  "saturn", "uranus", "neptune", "pluto", "x",    "y"};

struct Column {
  int col;
  const char* name;
};
constexpr Column PLANET_DATA_COLUMNS[] = {
    {4, "ra"},     {12, "dec"},   {19, "az"},    {26, "alt"},  {33, "hlong"}, {40, "hlat"},
    {47, "edist"}, {54, "sdist"}, {61, "elong"}, {68, "size"}, {73, "vmag"},  {78, "phase"},
};
constexpr Column RISE_SET_COLUMNS[] = {
    {7, "rtime"},  {18, "razimuth"}, {29, "ttime"}, {40, "talt"},
    {51, "stime"}, {62, "sazimuth"}, {73, "hrsup"},
};
// One column per body, in row order.
constexpr Column SEPARATION_COLUMNS[] = {
    {4, "sun"},     {10, "moon"},   {17, "mercury"}, {23, "venus"}, {30, "mars"}, {36, "jupiter"},
    {43, "saturn"}, {49, "uranus"}, {56, "neptune"}, {62, "pluto"}, {69, "x"},    {75, "y"},
};

constexpr Named JUPITER_WORDS[] = {{13, 43, "jI"}, {13, 60, "jII"}};
constexpr int FIRST_JUPITER_MOON_ROW = 18;
constexpr const char* JUPITER_MOONS[] = {"io", "europa", "ganymede", "callisto"};
constexpr Column JUPITER_MOON_COLUMNS[] = {{28, "x"}, {43, "y"}, {58, "z"}};

constexpr Named SATURN_WORDS[] = {{23, 53, "sRing"}};
constexpr int FIRST_SATURN_MOON_ROW = 14;
constexpr const char* SATURN_MOONS[] = {"mimas", "enceladus", "tethys",   "dione",
                                        "rhea",  "titan",     "hyperion", "iapetus"};
constexpr Column SATURN_MOON_COLUMNS[] = {{20, "x"}, {35, "y"}, {50, "z"}, {67, "vmag"}};

// The position must match exactly: row 3, column 15 finds nothing, although column 14 of that row
// is LT.date.
template <std::size_t N>
const char* named_at(const Named (&table)[N], int row, int col) {
  for (const Named& n : table)
    if (n.row == row && n.col == col) return n.name;
  return nullptr;
}

template <std::size_t N>
const char* column_at(const Column (&table)[N], int col) {
  for (const Column& c : table)
    if (c.col == col) return c.name;
  return nullptr;
}

// "row part.column part" when the row is one of `count` rows from `first`
// and the column is in the table.
template <std::size_t R, std::size_t C>
std::string row_dot_column(const char* const (&rows)[R], int first, const Column (&columns)[C],
                           int row, int col) {
  // The range is tested before rows is indexed, since row can lie outside the table: with first 18
  // and four names, only rows 18 to 21 pass.
  if (row < first || row >= first + static_cast<int>(R)) return {};
  const char* column = column_at(columns, col);
  if (!column) return {};
  return std::string(rows[row - first]) + "." + column;
}

std::string lower_screen_name(int row, int col, int menu) {
  switch (menu) {
    case PLANET_DATA_MENU:
      return row_dot_column(BODIES, FIRST_BODY_ROW, PLANET_DATA_COLUMNS, row, col);
    case RISE_SET_MENU:
      return row_dot_column(BODIES, FIRST_BODY_ROW, RISE_SET_COLUMNS, row, col);
    case SEPARATIONS_MENU:
      return row_dot_column(BODIES, FIRST_BODY_ROW, SEPARATION_COLUMNS, row, col);
    case JUPITER_MENU:
      // Row 13 lies outside the moon rows 18 to 21, so a word found here cannot also be a moon's
      // value. It is returned whole, with no row part or dot.
      if (const char* word = named_at(JUPITER_WORDS, row, col)) return word;
      return row_dot_column(JUPITER_MOONS, FIRST_JUPITER_MOON_ROW, JUPITER_MOON_COLUMNS, row, col);
    case SATURN_MENU:
      if (const char* word = named_at(SATURN_WORDS, row, col)) return word;
      return row_dot_column(SATURN_MOONS, FIRST_SATURN_MOON_ROW, SATURN_MOON_COLUMNS, row, col);
  }
  // A menu number outside the five cases ends here, and field_name then falls back to the
  // position.
  return {};
}

}  // namespace

std::string field_name(FieldId f, int menu) {
  const int row = field_row(f);
  const int col = field_col(f);
  if (const char* name = named_at(UPPER_SCREEN, row, col)) return name;
  std::string name = lower_screen_name(row, col, menu);
  if (!name.empty()) return name;
  // Row 9, column 50 becomes r9c50.
  char position[16];
  std::snprintf(position, sizeof position, "r%dc%d", row, col);
  return position;
}

}  // namespace tarvo
