// The screen's layout, the program's data schema: one record per field of
// the upper screen, per row of the lower screen and per column of each data
// menu, with its position, width, label or heading and the names the CSV
// header and the search function give it. Everything that places, names or
// selects a field reads it from here.
//
// Rows are keyed by their display row: which body stands on a row is the
// data menus' business (menus/data_menus.h), so this module needs nothing
// above it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fields/field_id.h"

namespace tarvo {

// ---- The data menus -----------------------------------------------------

// The data menu shown below the separator. The numbers are the menus' own
// (1 to 5); the field table carries them with its entries.
enum class Menu : int {
  PLANET_DATA = 1,
  RISE_SET = 2,
  SEPARATIONS = 3,
  JUPITER = 4,
  SATURN = 5,
};
inline constexpr int MENU_COUNT = 5;
inline constexpr std::array<Menu, MENU_COUNT> ALL_MENUS = {Menu::PLANET_DATA, Menu::RISE_SET,
                                                           Menu::SEPARATIONS, Menu::JUPITER,
                                                           Menu::SATURN};
constexpr int menu_number(Menu m) { return static_cast<int>(m); }

// ---- Fixed places -------------------------------------------------------

// Where the current menu's name stands (the Menu field's value), and its room.
inline constexpr int MENU_TITLE_ROW = 10;
inline constexpr int MENU_TITLE_COL = 11;
inline constexpr int MENU_TITLE_WIDTH = 13;
// The lower screen: the table menus' heading row, then one row per body
// (BODY_ROWS below).
inline constexpr int FIRST_MENU_ROW = 12;
inline constexpr int LAST_MENU_ROW = 24;
inline constexpr int HEADING_ROW = FIRST_MENU_ROW;
inline constexpr int BODY_ROW_COUNT = 12;
// The first three columns of a body row are switches headed "OCX": the
// row on or off, the constellation, and (Jupiter, Saturn) the auxiliary menu.
inline constexpr char ROW_SWITCHES_HEADING[] = "OCX";
inline constexpr int ROW_SWITCH_COL = 1;
inline constexpr int CONSTELLATION_COL = 2;
inline constexpr int AUX_MENU_COL = 3;
inline constexpr int FIRST_VALUE_COL = 4;
// The PROPTS letter of the twilight display (the bodies' are on their rows).
inline constexpr char TWILIGHT_LETTER = 'T';

// ---- The upper screen ---------------------------------------------------

// Each field is named by the position its value (or, for the command fields
// and the twilight labels, its label) is printed at.
inline constexpr FieldId FIELD_ZONE_NAME = field_id(3, 1);
inline constexpr FieldId FIELD_LOCAL_TIME = field_id(3, 5);
inline constexpr FieldId FIELD_LOCAL_DATE = field_id(3, 14);
inline constexpr FieldId FIELD_UTC_TIME = field_id(4, 5);
inline constexpr FieldId FIELD_UTC_DATE = field_id(4, 14);
inline constexpr FieldId FIELD_JULIAN_DATE = field_id(5, 10);
inline constexpr FieldId FIELD_WATCH = field_id(6, 1);
inline constexpr FieldId FIELD_LISTING = field_id(7, 1);
// The search function's value is logged here for the listing and the plot.
inline constexpr FieldId FIELD_SEARCH = field_id(8, 1);
inline constexpr FieldId FIELD_PLOT = field_id(9, 1);
inline constexpr FieldId FIELD_MENU = field_id(10, 1);
inline constexpr FieldId FIELD_LST = field_id(3, 33);
inline constexpr FieldId FIELD_DAWN_LABEL = field_id(5, 27);
inline constexpr FieldId FIELD_DAWN = field_id(5, 36);
inline constexpr FieldId FIELD_DUSK_LABEL = field_id(6, 27);
inline constexpr FieldId FIELD_DUSK = field_id(6, 36);
inline constexpr FieldId FIELD_NITELN_LABEL = field_id(7, 27);
inline constexpr FieldId FIELD_NITELN = field_id(7, 36);
inline constexpr FieldId FIELD_NSTEP = field_id(9, 33);
inline constexpr FieldId FIELD_STPSZ = field_id(10, 32);
inline constexpr FieldId FIELD_LAT = field_id(3, 48);
inline constexpr FieldId FIELD_LONG = field_id(4, 48);
inline constexpr FieldId FIELD_ELEV = field_id(5, 50);
inline constexpr FieldId FIELD_TEMP = field_id(6, 50);
inline constexpr FieldId FIELD_ATMPR = field_id(7, 50);
inline constexpr FieldId FIELD_TZ = field_id(8, 49);
inline constexpr FieldId FIELD_EPOCH = field_id(9, 50);
inline constexpr FieldId FIELD_PAUSE = field_id(10, 50);

// What an upper field holds.
enum class ValueKind {
  COMMAND,   // a label that opens a menu or switches a display
  TEXT,      // the zone name: not logged
  TIME,      // hours, h:m:s or h:m
  DATE,      // logged as a decimal year; an ISO 8601 date in a CSV listing
  NUMBER,    // a plain number (Julian date, elevation, weather, epoch, counts)
  ANGLE,     // degrees, d:m:s
  SEARCH,    // the search function's value
};

struct UpperField {
  FieldId id;
  // The columns the value owns, up to the next value, bar or label of its
  // row; 0 where nothing is declared (commands, labels, the zone name).
  int width;
  std::string_view label;  // drawn on a full redraw, on the field's row
  int label_col;
  // The CSV header's name and the canonical name; empty when not pickable.
  std::string_view name;
  // The search function's prefix for the value ("da" for dawn), or empty.
  std::string_view search;
  ValueKind kind;
  bool change;  // can be selected to be changed
  bool pick;    // can be chosen for listing, plotting, search
  char jump;    // the key of field selection that jumps here, or 0

  constexpr int row() const { return field_row(id); }
  constexpr int col() const { return field_col(id); }
};

// By block: the left column, the middle one, the right one; within a block
// by row. Labels are drawn in this order.
inline constexpr UpperField UPPER_FIELDS[] = {
    // id                 width label         lcol name          search kind                change pick   jump
    {FIELD_ZONE_NAME,     0,  "",           0,  "",           "",  ValueKind::TEXT,    true,  false, 0},
    {FIELD_LOCAL_TIME,    9,  "LT",         1,  "LT",         "",  ValueKind::TIME,    true,  true,  0},
    {FIELD_LOCAL_DATE,    11, "",           0,  "LT.date",    "",  ValueKind::DATE,    true,  true,  0},
    {FIELD_UTC_TIME,      9,  "UTC",        1,  "UTC",        "",  ValueKind::TIME,    true,  true,  0},
    {FIELD_UTC_DATE,      11, "",           0,  "UTC.date",   "",  ValueKind::DATE,    true,  true,  'd'},
    {FIELD_JULIAN_DATE,   15, "JulianDate", 1,  "JulianDate", "",  ValueKind::NUMBER,  true,  true,  0},
    {FIELD_WATCH,         0,  "Watch",      1,  "",           "",  ValueKind::COMMAND, true,  false, 'w'},
    {FIELD_LISTING,       0,  "Listing",    1,  "",           "",  ValueKind::COMMAND, true,  false, 'L'},
    {FIELD_SEARCH,        0,  "Search",     1,  "Search",     "",  ValueKind::SEARCH,  true,  true,  0},
    {FIELD_PLOT,          0,  "Plot",       1,  "",           "",  ValueKind::COMMAND, true,  false, 0},
    {FIELD_MENU,          0,  "Menu",       1,  "",           "",  ValueKind::COMMAND, true,  false, 'c'},
    {FIELD_LST,           9,  "LST",        27, "LST",        "",  ValueKind::TIME,    true,  true,  0},
    {FIELD_DAWN_LABEL,    0,  "Dawn",       27, "",           "",  ValueKind::COMMAND, true,  false, 0},
    {FIELD_DAWN,          6,  "",           0,  "dawn",       "da", ValueKind::TIME,   false, true,  0},
    {FIELD_DUSK_LABEL,    0,  "Dusk",       27, "",           "",  ValueKind::COMMAND, true,  false, 0},
    {FIELD_DUSK,          6,  "",           0,  "dusk",       "du", ValueKind::TIME,   false, true,  0},
    {FIELD_NITELN_LABEL,  0,  "NiteLn",     27, "",           "",  ValueKind::COMMAND, true,  false, 0},
    {FIELD_NITELN,        6,  "",           0,  "night",      "n", ValueKind::TIME,    false, true,  0},
    {FIELD_NSTEP,         9,  "NStep",      27, "",           "",  ValueKind::NUMBER,  true,  false, 0},
    {FIELD_STPSZ,         10, "StpSz",      27, "",           "",  ValueKind::TIME,    true,  false, 'z'},
    {FIELD_LAT,           11, "Lat",        44, "Lat",        "",  ValueKind::ANGLE,   true,  true,  0},
    {FIELD_LONG,          11, "Long",       44, "Long",       "",  ValueKind::ANGLE,   true,  true,  0},
    {FIELD_ELEV,          9,  "Elev",       44, "Elev",       "",  ValueKind::NUMBER,  true,  true,  0},
    {FIELD_TEMP,          9,  "Temp",       44, "Temp",       "",  ValueKind::NUMBER,  true,  true,  0},
    {FIELD_ATMPR,         9,  "AtmPr",      44, "AtmPr",      "",  ValueKind::NUMBER,  true,  true,  0},
    {FIELD_TZ,            10, "TZ",         44, "",           "",  ValueKind::TIME,    true,  false, 0},
    {FIELD_EPOCH,         9,  "Epoch",      44, "",           "",  ValueKind::NUMBER,  true,  false, 'o'},
    {FIELD_PAUSE,         9,  "Pause",      44, "",           "",  ValueKind::NUMBER,  true,  false, 0},
};

// The upper field at f's position, or nullptr.
constexpr const UpperField* upper_field(FieldId f) {
  for (const UpperField& u : UPPER_FIELDS)
    if (u.id == (f & FIELD_POSITION_MASK)) return &u;
  return nullptr;
}

// ---- The lower screen's rows --------------------------------------------

// A body's column of the Separations table.
struct SeparationCell {
  int col = 0;
  std::string_view heading;  // on the heading row, at col
  std::string_view search;   // the search function's prefix for the column
};

// A row of a data menu: a body's row of the table menus, or a moon's row of
// the Jupiter and Saturn menus.
struct LayoutRow {
  int row;
  std::string_view label;   // at column 1 (the table menus' rows)
  std::string_view name;    // the CSV name's row part: "sun", "io"
  // The search function's prefix for the row part; several are separated by '|'.
  std::string_view search;
  char letter = 0;          // the PROPTS letter (and the Watch views' letter)
  char jump = 0;            // the key of field selection that jumps to the row
  SeparationCell separation{};
  std::optional<Menu> aux_menu{};  // opened from AUX_MENU_COL of the row
};

// Sun, Moon, Mercury to Pluto, object X, object Y.
inline constexpr LayoutRow BODY_ROWS[BODY_ROW_COUNT] = {
    {13, "Su", "sun",     "su", 'S', 'S', {4, " Sun", "su"}},
    {14, "Mo", "moon",    "mo", 'M', 'M', {10, "Moon", "mo"}},
    {15, "Me", "mercury", "me", 'e', 'e', {17, "Merc", "me"}},
    {16, "Ve", "venus",   "v",  'v', 'v', {23, "Venus", "ve"}},
    {17, "Ma", "mars",    "ma", 'm', 'm', {30, "Mars", "ma"}},
    {18, "Ju", "jupiter", "j",  'j', 'J', {36, " Jup", "j"}, Menu::JUPITER},
    {19, "Sa", "saturn",  "sa", 's', 's', {43, " Sat", "sa"}, Menu::SATURN},
    {20, "Ur", "uranus",  "u",  'u', 'u', {49, "Uranus", "u"}},
    {21, "Ne", "neptune", "n",  'n', 'n', {56, " Nep", "n"}},
    {22, "Pl", "pluto",   "p",  'p', 'p', {62, "Pluto", "pl"}},
    {23, "X",  "x",       "x",  'x', 'x', {69, "  X", "x"}},
    {24, "Y",  "y",       "y",  'y', 'y', {75, "  Y", "y"}},
};

inline constexpr LayoutRow JUPITER_MOON_ROWS[] = {
    {18, "", "io", "io"}, {19, "", "europa", "eu"}, {20, "", "ganymede", "g"}, {21, "", "callisto", "c"},
};
inline constexpr LayoutRow SATURN_MOON_ROWS[] = {
    {14, "", "mimas", "mi"}, {15, "", "enceladus", "en"}, {16, "", "tethys", "te"},
    {17, "", "dione", "d"},  {18, "", "rhea", "r"},       {19, "", "titan", "ti"},
    {20, "", "hyperion", "h"}, {21, "", "iapetus", "ia"},
};

inline constexpr int FIRST_BODY_ROW = BODY_ROWS[0].row;  // the Sun
inline constexpr int LAST_BODY_ROW = BODY_ROWS[BODY_ROW_COUNT - 1].row;  // object Y
static_assert(FIRST_BODY_ROW == HEADING_ROW + 1 && LAST_BODY_ROW == LAST_MENU_ROW);
static_assert([] {
  for (int i = 0; i < BODY_ROW_COUNT; ++i)
    if (BODY_ROWS[i].row != FIRST_BODY_ROW + i) return false;
  return true;
}(), "one body row after the other");

// The body row on a display row, or nullptr.
constexpr const LayoutRow* body_row_at(int row) {
  return row >= FIRST_BODY_ROW && row <= LAST_BODY_ROW ? &BODY_ROWS[row - FIRST_BODY_ROW] : nullptr;
}

// ---- The data menus' columns --------------------------------------------

// Which rows of a column can be picked.
enum class CellPick {
  EVERY_ROW,
  NOT_SUN_ROW,  // the Sun has no heliocentric latitude, distance from itself, elongation or phase
  NOT_OWN_ROW,  // Separations: no body is paired with itself
};

struct MenuColumn {
  int col;
  int width;  // the columns its value's format fills
  int heading_col;
  std::string_view heading;  // on the menu's heading row
  std::string_view name;     // the CSV name's column part: "alt"
  // The search function's prefix for the column part; several are separated by '|'.
  std::string_view search;
  CellPick pick = CellPick::EVERY_ROW;
  int own_row = 0;  // NOT_OWN_ROW: the row the column belongs to
};

inline constexpr MenuColumn PLANET_DATA_COLUMNS[] = {
    // col width hcol heading   name     search
    {4,  7, 6,  "R.A.",   "ra",    "ra"},
    {12, 6, 14, "Dec",    "dec",   "d"},
    {19, 6, 21, "Az",     "az",    "az"},
    {26, 6, 28, "Alt",    "alt",   "al"},
    {33, 6, 33, "H Long", "hlong", "hlo"},
    {40, 6, 40, "H Lat",  "hlat",  "hla", CellPick::NOT_SUN_ROW},
    {47, 6, 47, "Ea Dst", "edist", "ed"},
    {54, 6, 54, "Sn Dst", "sdist", "sd",  CellPick::NOT_SUN_ROW},
    {61, 6, 61, "Elong",  "elong", "el",  CellPick::NOT_SUN_ROW},
    {68, 4, 68, "Size",   "size",  "si"},
    {73, 4, 73, "VMag",   "vmag",  "vm"},
    {78, 3, 78, "Phs",    "phase", "ph",  CellPick::NOT_SUN_ROW},
};
// An event is its time (a '+' behind it near either end of the local day)
// and, 11 columns on, its direction.
inline constexpr MenuColumn RISE_SET_COLUMNS[] = {
    {7,  5, 5,  "Rise Time",  "rtime",    "rt"},
    {18, 6, 18, "Rise Az",    "razimuth", "raz"},
    {29, 5, 27, "Trans Time", "ttime",    "tt"},
    {40, 6, 39, "Trans Alt",  "talt",     "ta"},
    {51, 5, 50, "Set Time",   "stime",    "st"},
    {62, 6, 62, "Set Az",     "sazimuth", "saz"},
    {73, 5, 72, "Hours Up",   "hrsup",    "hr|hu"},
};
inline constexpr int SEPARATION_WIDTH = 6;
// One column per body, in row order, from the body rows.
inline constexpr std::array<MenuColumn, BODY_ROW_COUNT> SEPARATION_COLUMNS = [] {
  std::array<MenuColumn, BODY_ROW_COUNT> columns{};
  for (int i = 0; i < BODY_ROW_COUNT; ++i) {
    const LayoutRow& r = BODY_ROWS[i];
    columns[i] = {r.separation.col, SEPARATION_WIDTH, r.separation.col, r.separation.heading,
                  r.name, r.separation.search, CellPick::NOT_OWN_ROW, r.row};
  }
  return columns;
}();
inline constexpr MenuColumn JUPITER_MOON_COLUMNS[] = {
    {28, 7, 29, "X (+E)",       "x", "x"},
    {43, 7, 44, "Y (+S)",       "y", "y"},
    {58, 7, 56, "Z (+towards)", "z", "z"},
};
inline constexpr MenuColumn SATURN_MOON_COLUMNS[] = {
    {20, 7, 21, "X (+E)",       "x",    "x"},
    {35, 7, 36, "Y (+S)",       "y",    "y"},
    {50, 7, 48, "Z (+towards)", "z",    "z"},
    {67, 5, 64, "Magnitude",    "vmag", "vm"},
};

// A single value of a menu, outside its rows and columns.
struct MenuWord {
  int row, col, width;
  std::string_view name;    // CSV and canonical name
  std::string_view search;  // the search function's prefix
};
inline constexpr MenuWord JUPITER_WORDS[] = {
    {13, 43, 7, "jI", "jI"},
    {13, 60, 7, "jII", "jII"},
};
inline constexpr MenuWord SATURN_WORDS[] = {
    {23, 53, 7, "sRing", "sR"},
};

struct MenuLayout {
  Menu menu;
  std::string_view keyword;  // the MENU setting's value
  std::string_view title;    // at (MENU_TITLE_ROW, MENU_TITLE_COL)
  int heading_row;           // where the columns' headings stand
  std::span<const LayoutRow> rows;
  std::span<const MenuColumn> columns;
  std::span<const MenuWord> words;
  // A table menu's body rows carry the row switches (columns 1 to 3).
  bool table;
};

// In the order of the menus' numbers, which is also the order in which a
// MENU setting's value is matched.
inline constexpr MenuLayout MENU_LAYOUTS[MENU_COUNT] = {
    {Menu::PLANET_DATA, "DATA", "  Planet Data", HEADING_ROW, BODY_ROWS, PLANET_DATA_COLUMNS, {}, true},
    {Menu::RISE_SET, "RISET", "Rise/Set Info", HEADING_ROW, BODY_ROWS, RISE_SET_COLUMNS, {}, true},
    {Menu::SEPARATIONS, "SEP", "  Separations", HEADING_ROW, BODY_ROWS, SEPARATION_COLUMNS, {}, true},
    {Menu::JUPITER, "JUP", "  Jupiter Aux", 17, JUPITER_MOON_ROWS, JUPITER_MOON_COLUMNS, JUPITER_WORDS, false},
    {Menu::SATURN, "SAT", "   Saturn Aux", 13, SATURN_MOON_ROWS, SATURN_MOON_COLUMNS, SATURN_WORDS, false},
};

constexpr const MenuLayout& menu_layout(Menu m) { return MENU_LAYOUTS[menu_number(m) - 1]; }
static_assert([] {
  for (Menu m : ALL_MENUS)
    if (menu_layout(m).menu != m) return false;
  return true;
}());

// The column of menu m named `name` ("alt"), or nullptr; for constants at
// compile time as much as for look-ups.
constexpr const MenuColumn* menu_column(Menu m, std::string_view name) {
  for (const MenuColumn& c : menu_layout(m).columns)
    if (c.name == name) return &c;
  return nullptr;
}
// The column of menu m at screen column col, or nullptr.
constexpr const MenuColumn* menu_column_at(Menu m, int col) {
  for (const MenuColumn& c : menu_layout(m).columns)
    if (c.col == col) return &c;
  return nullptr;
}
// Menu m's row on display row `row`, or nullptr.
constexpr const LayoutRow* menu_row_at(Menu m, int row) {
  for (const LayoutRow& r : menu_layout(m).rows)
    if (r.row == row) return &r;
  return nullptr;
}
// Whether the cell of column c on row `row` can be picked.
constexpr bool cell_pickable(const MenuColumn& c, int row) {
  switch (c.pick) {
    case CellPick::EVERY_ROW: return true;
    case CellPick::NOT_SUN_ROW: return row != FIRST_BODY_ROW;
    case CellPick::NOT_OWN_ROW: return row != c.own_row;
  }
  return true;
}

// ---- Names ----------------------------------------------------------------

// The name of field f under data menu `menu`, as the CSV header writes it:
// the upper screen's names after their labels (UTC, LT.date, dawn), a row
// and a column joined by a dot (sun.alt, moon.ra, io.x), a menu's words
// (jII, sRing); "r<row>c<column>" for a position that has none.
std::string field_name(FieldId f, Menu menu);

// Where a canonical name ("sun.alt", "UTC.date", "io.x", "dawn") is shown:
// the menu it belongs to (none for the upper screen), its position and the
// width of its value. Exact and case sensitive.
struct FieldLocation {
  std::optional<Menu> menu;
  FieldId id = 0;
  int row = 0, col = 0, width = 0;
};
std::optional<FieldLocation> find_field(std::string_view name);

// Every pickable field with its canonical name, upper screen first, then the
// menus in order, row by row: what the names above cover.
struct NamedField {
  std::string name;
  FieldLocation where;
};
std::span<const NamedField> pickable_fields();

}  // namespace tarvo
