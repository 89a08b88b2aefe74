/*
 * Checks which screen fields a menu and mode make eligible, and where a key takes the cursor among
 * them. Both field_eligible and move_cursor take one flags value that joins a menu with
 * FIELD_CHANGE, FIELD_PICK or both. The first test counts eligible entries over the whole field
 * table; the others run tables of moves, most of them through expect_moves.
 */
#include "driver/field_select.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "driver/field_table.h"
#include "menus/data_menus.h"

namespace tarvo {
namespace {

// How many fields each kind of selection can reach, counted from the
// screen's layout: 25 upper fields can change and 15 can be picked; every
// table menu adds its 26 row entries for change.
TEST(FieldTable, EligibleCountsPerMenuAndMode) {
  struct Case {
    int flags;
    int eligible;
    const char* why;
  };
  // The sums can be followed by hand: 8 + 11 * 12 = 140 planet values, and 12 * 11 = 132
  // separations. With both modes a field counts once, so the upper part has 28 fields and not 25 +
  // 15 = 40: 12 of them belong to both.
  constexpr Case kCases[] = {
      {Menu::PLANET_DATA | FIELD_CHANGE, 25 + 26, "upper fields and the row entries"},
      {Menu::PLANET_DATA | FIELD_PICK, 15 + 140, "the Sun's row has 8 values, the others 12"},
      {Menu::RISE_SET | FIELD_PICK, 15 + 84, "seven values on each of 12 rows"},
      {Menu::SEPARATIONS | FIELD_PICK, 15 + 132, "no body is paired with itself"},
      {Menu::JUPITER | FIELD_CHANGE, 25, "nothing below the separator changes"},
      {Menu::JUPITER | FIELD_PICK, 15 + 14, "the meridians and the four moons"},
      {Menu::SATURN | FIELD_PICK, 15 + 33, "eight moons and the ring tilt"},
      {Menu::PLANET_DATA | FIELD_CHANGE | FIELD_PICK, 28 + 166, "both modes: every field of the menu"},
  };
  for (const Case& c : kCases) {
    int n = 0;
    // Each eligible entry adds one, so the sum is the count.
    for (int entry : field_table()) n += field_eligible(entry, c.flags);
    EXPECT_EQ(n, c.eligible) << c.why;
  }
}

// One key press: the flags, the starting field and the field expected afterwards. Equal start and
// end mean that the key must not move the cursor.
struct MoveCase {
  int flags;
  int key;
  int row, col;            // start
  int want_row, want_col;  // after the key
  const char* why;
};

void expect_moves(std::span<const MoveCase> cases) {
  for (const MoveCase& c : cases) {
    // Copies, because move_cursor changes the row and column it is given.
    int row = c.row, col = c.col;
    move_cursor(c.key, c.flags, row, col);
    EXPECT_EQ(row, c.want_row) << c.why;
    EXPECT_EQ(col, c.want_col) << c.why;
  }
}

TEST(MoveCursor, Cases) {
  // h, j, k and l go left, down, up and right and wrap at the edges. A vertical move takes the
  // nearest column of the next row that has an eligible field: from column 40, 33 and 47 are both
  // 7 away, and the left one wins. Case matters: j moves down, J jumps.
  constexpr MoveCase kCases[] = {
      {Menu::PLANET_DATA | FIELD_PICK, 'k', 14, 40, 13, 33, "33 and 47 equally near: the left one wins"},
      {Menu::SEPARATIONS | FIELD_PICK, 'k', 3, 33, 24, 30, "wraps to object Y's row; 30 and 36 tie"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'h', 3, 1, 3, 48, "zone name wraps to Lat"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'l', 3, 48, 3, 1, "Lat wraps to the zone name"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'l', 3, 5, 3, 14, "local time to local date"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'j', 9, 33, 10, 32, "NStep down to StpSz"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'j', 24, 1, 3, 1, "object Y's row wraps to the top"},
      {Menu::JUPITER | FIELD_CHANGE, 'j', 10, 32, 3, 33, "nothing below the separator: wraps up"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'J', 9, 33, 18, 1, "J jumps to Jupiter's row"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'z', 3, 48, 10, 32, "z jumps to StpSz"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'o', 3, 1, 9, 50, "o jumps to the Epoch"},
      {Menu::JUPITER | FIELD_CHANGE, 'S', 9, 33, 9, 33, "no eligible field on the Sun's row"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'Q', 9, 33, 9, 33, "unknown key"},
  };
  expect_moves(kCases);
}

// Every jump letter, from a field far from its target: the body letters
// to column 1 of their rows in display order, the others to their fields.
TEST(MoveCursor, JumpLetters) {
  // The order is that of the rows, from S on row 13 to y on row 24. M and m are different bodies,
  // on rows 14 and 17.
  const std::string bodies = "SMevmJsunpxy";
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    int row = 9, col = 50;
    move_cursor(bodies[i], Menu::RISE_SET | FIELD_CHANGE, row, col);
    EXPECT_EQ(row, 13 + static_cast<int>(i)) << bodies[i];
    EXPECT_EQ(col, 1) << bodies[i];
  }
  // A jump obeys the mode as well: c finds its field under FIELD_CHANGE but stays put under
  // FIELD_PICK.
  constexpr MoveCase kFields[] = {
      {Menu::PLANET_DATA | FIELD_CHANGE, 'c', 24, 1, 10, 1, "c: the Menu field"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'd', 24, 1, 4, 14, "d: the UTC date"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'o', 24, 1, 9, 50, "o: the Epoch"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'z', 24, 1, 10, 32, "z: StpSz"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'w', 24, 1, 6, 1, "w: Watch"},
      {Menu::PLANET_DATA | FIELD_CHANGE, 'L', 24, 1, 7, 1, "L: Listing"},
      {Menu::PLANET_DATA | FIELD_PICK, 'd', 24, 4, 4, 14, "the UTC date can be picked too"},
      {Menu::PLANET_DATA | FIELD_PICK, 'c', 24, 4, 24, 4, "the Menu field cannot be picked: no move"},
  };
  expect_moves(kFields);
}

}  // namespace
}  // namespace tarvo
