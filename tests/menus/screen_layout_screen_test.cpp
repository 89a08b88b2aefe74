// The menus as drawn against the screen's layout: each title, row label and
// heading stands where the layout puts it, and each pickable value of a
// menu is printed in the columns the layout gives it.
#include <gtest/gtest.h>

#include <string>

#include "fields/screen_layout.h"
#include "menus/data_menus.h"
#include "menus/data_menus_fixture.h"
#include "menus/jupiter_menu.h"
#include "menus/saturn_menu.h"
#include "term/console.h"

namespace tarvo {
namespace {

using ScreenLayoutOnScreen = DataMenusTest;

TEST_F(ScreenLayoutOnScreen, EveryHeadingSitsWhereTheLayoutSays) {
  for (const MenuLayout& m : MENU_LAYOUTS) {
    SCOPED_TRACE(m.keyword);
    clear_screen();
    set_menu(m.menu);
    draw_menu_header();
    EXPECT_EQ(text(MENU_TITLE_ROW, MENU_TITLE_COL, MENU_TITLE_WIDTH), m.title);
    for (const MenuColumn& c : m.columns)
      EXPECT_EQ(text(m.heading_row, c.heading_col, static_cast<int>(c.heading.size())), c.heading);
    if (!m.table) continue;
    EXPECT_EQ(text(HEADING_ROW, ROW_SWITCH_COL, 3), ROW_SWITCHES_HEADING);
    for (const LayoutRow& r : m.rows)
      EXPECT_EQ(text(r.row, ROW_SWITCH_COL, static_cast<int>(r.label.size())), r.label);
  }
}

// The objects are not defined here, so their rows and columns stay empty.
bool object_cell(const LayoutRow& r, const MenuColumn& c) {
  const int body = body_at_row(r.row);
  const bool object_row = body == OBJ_X || body == OBJ_Y;
  const bool object_column = c.pick == CellPick::NOT_OWN_ROW &&
                             (body_at_row(c.own_row) == OBJ_X || body_at_row(c.own_row) == OBJ_Y);
  return object_row || object_column;
}

// A value of the menu's row fills the start of its room: not blank there.
TEST_F(ScreenLayoutOnScreen, EveryPickableValueIsPrintedInItsColumns) {
  const Circumstances c = site(3, 20.0, 2024, 6.0);
  for (const MenuLayout& m : MENU_LAYOUTS) {
    SCOPED_TRACE(m.keyword);
    clear_screen();
    set_menu(m.menu);
    draw_menu_header();
    if (m.menu == Menu::JUPITER) {
      show_jupiter_menu(c);
    } else if (m.menu == Menu::SATURN) {
      show_saturn_aux(c);
    } else {
      for (int b = next_body(-1); b != -1; b = next_body(b))
        if (b != OBJ_X && b != OBJ_Y) show_body_row(b, true, c);
    }
    for (const MenuWord& w : m.words)
      EXPECT_NE(text(w.row, w.col, w.width), blanks(w.width)) << w.name;
    for (const LayoutRow& r : m.rows) {
      int room_from = FIRST_VALUE_COL;  // the first column after the previous value's room
      for (const MenuColumn& col : m.columns) {
        const int gap = col.col - room_from;
        room_from = col.col + col.width;
        if (!cell_pickable(col, r.row) || object_cell(r, col)) continue;
        const std::string name = std::string(r.name) + "." + std::string(col.name);
        EXPECT_NE(text(r.row, col.col, col.width), blanks(col.width)) << name;
        // Nothing of the value stands left of its column.
        if (gap > 0) {
          EXPECT_EQ(text(r.row, col.col - 1, 1), " ") << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
