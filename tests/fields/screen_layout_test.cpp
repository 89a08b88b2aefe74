// The screen's layout read cell by cell: every pickable field's name leads
// back to it, no two fields share a name or a place, and the headings and
// values of each menu keep to their own columns.
#include "fields/screen_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace tarvo {
namespace {

int pickable_count(const MenuLayout& m) {
  int n = static_cast<int>(m.words.size());
  for (const LayoutRow& r : m.rows)
    for (const MenuColumn& c : m.columns) n += cell_pickable(c, r.row);
  return n;
}

// The numbers the screen's description gives: 15 upper values, then per menu
// the Sun's row of 8 and 11 rows of 12, 7 on each of 12 rows, each row
// without its own body, the meridians and four moons, eight moons and the
// ring tilt.
TEST(ScreenLayout, PickableFieldsPerMenu) {
  int upper = 0;
  for (const UpperField& u : UPPER_FIELDS) upper += u.pick;
  EXPECT_EQ(upper, 15);
  const std::pair<Menu, int> kCases[] = {
      {Menu::PLANET_DATA, 8 + 11 * 12}, {Menu::RISE_SET, 7 * 12}, {Menu::SEPARATIONS, 12 * 11},
      {Menu::JUPITER, 2 + 4 * 3},       {Menu::SATURN, 8 * 4 + 1},
  };
  int total = upper;
  for (const auto& [menu, want] : kCases) {
    EXPECT_EQ(pickable_count(menu_layout(menu)), want) << menu_number(menu);
    total += want;
  }
  EXPECT_EQ(static_cast<int>(pickable_fields().size()), total);
  EXPECT_EQ(total, 418);
}

// The round trip over every cell: the CSV name of each pickable field is
// the canonical name, which leads back to the same menu, place and width.
TEST(ScreenLayout, EveryPickableNameLeadsBackToItsField) {
  std::set<std::string> names;
  for (const NamedField& f : pickable_fields()) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(names.insert(f.name).second) << "a name is used twice";
    EXPECT_EQ(f.where.id, field_id(f.where.row, f.where.col));
    EXPECT_GT(f.where.width, f.name == "Search" ? -1 : 0);
    if (f.where.menu) {
      EXPECT_EQ(field_name(f.where.id, *f.where.menu), f.name);
    } else {
      // The upper screen's names hold under every menu.
      for (Menu m : ALL_MENUS) EXPECT_EQ(field_name(f.where.id, m), f.name) << menu_number(m);
    }
    const std::optional<FieldLocation> found = find_field(f.name);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->menu, f.where.menu);
    EXPECT_EQ(found->id, f.where.id);
    EXPECT_EQ(found->width, f.where.width);
  }
}

TEST(ScreenLayout, CanonicalNamesAreExact) {
  struct Case {
    const char* name;
    std::optional<Menu> menu;
    int row, col, width;
  };
  const Case kCases[] = {
      {"sun.alt", Menu::PLANET_DATA, 13, 26, 6},  {"UTC.date", std::nullopt, 4, 14, 11},
      {"io.x", Menu::JUPITER, 18, 28, 7},         {"dawn", std::nullopt, 5, 36, 6},
      {"moon.sun", Menu::SEPARATIONS, 14, 4, 6},  {"pluto.sazimuth", Menu::RISE_SET, 22, 62, 6},
      {"titan.vmag", Menu::SATURN, 19, 67, 5},    {"sRing", Menu::SATURN, 23, 53, 7},
      {"jII", Menu::JUPITER, 13, 60, 7},          {"edist", std::nullopt, 0, 0, 0},
  };
  for (const Case& c : kCases) {
    const std::optional<FieldLocation> f = find_field(c.name);
    if (c.row == 0) {
      EXPECT_FALSE(f.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(f.has_value()) << c.name;
    EXPECT_EQ(f->menu, c.menu) << c.name;
    EXPECT_EQ(f->row, c.row) << c.name;
    EXPECT_EQ(f->col, c.col) << c.name;
    EXPECT_EQ(f->width, c.width) << c.name;
  }
  // Not prefixes, not another case, not a cell that shows nothing.
  for (const char* name : {"sun.al", "Sun.alt", "sun.hlat", "sun.sun", "", "r13c26"})
    EXPECT_FALSE(find_field(name).has_value()) << name;
}

TEST(ScreenLayout, NamesOfPlacesWithoutOne) {
  EXPECT_EQ(field_name(field_id(13, 26), Menu::RISE_SET), "r13c26");
  EXPECT_EQ(field_name(field_id(25, 80), Menu::SATURN), "r25c80");
  EXPECT_EQ(field_name(FIELD_NSTEP, Menu::PLANET_DATA), "r9c33");
}

// Within a menu, the columns go left to right, each value ends before the
// next one begins and stays on the screen, and each heading ends before the
// next heading.
TEST(ScreenLayout, ColumnsAndHeadingsKeepToTheirRoom) {
  for (const MenuLayout& m : MENU_LAYOUTS) {
    SCOPED_TRACE(m.keyword);
    ASSERT_FALSE(m.columns.empty());
    EXPECT_LE(m.title.size(), static_cast<std::size_t>(MENU_TITLE_WIDTH));
    EXPECT_GE(m.heading_row, FIRST_MENU_ROW);
    for (std::size_t i = 0; i < m.columns.size(); ++i) {
      const MenuColumn& c = m.columns[i];
      SCOPED_TRACE(c.heading);
      EXPECT_GE(c.col, FIRST_VALUE_COL);
      EXPECT_LE(c.col + c.width - 1, SCREEN_COLS);
      EXPECT_LE(c.heading_col + static_cast<int>(c.heading.size()) - 1, SCREEN_COLS);
      EXPECT_EQ(menu_column(m.menu, c.name), &c);
      EXPECT_EQ(menu_column_at(m.menu, c.col), &c);
      if (i + 1 < m.columns.size()) {
        const MenuColumn& next = m.columns[i + 1];
        EXPECT_LT(c.col + c.width, next.col + 1);
        EXPECT_LT(c.heading_col + static_cast<int>(c.heading.size()), next.heading_col + 1);
      }
    }
    for (const LayoutRow& r : m.rows) {
      EXPECT_EQ(menu_row_at(m.menu, r.row), &r);
      EXPECT_GT(r.row, m.heading_row);
      EXPECT_LE(r.row, LAST_MENU_ROW);
    }
  }
}

// The body rows: one letter and one jump key each, no two alike, and the
// Separations column of each row is the column it is not paired with.
TEST(ScreenLayout, BodyRowsCarryTheirKeys) {
  std::set<char> letters, jumps;
  for (int i = 0; i < BODY_ROW_COUNT; ++i) {
    const LayoutRow& r = BODY_ROWS[i];
    EXPECT_EQ(r.row, FIRST_BODY_ROW + i);
    EXPECT_EQ(body_row_at(r.row), &r);
    EXPECT_TRUE(letters.insert(r.letter).second) << r.letter;
    EXPECT_TRUE(jumps.insert(r.jump).second) << r.jump;
    const MenuColumn* own = menu_column_at(Menu::SEPARATIONS, r.separation.col);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(cell_pickable(*own, r.row));
    EXPECT_EQ(own->name, r.name);
  }
  EXPECT_EQ(body_row_at(FIRST_BODY_ROW - 1), nullptr);
  EXPECT_EQ(body_row_at(LAST_BODY_ROW + 1), nullptr);
  EXPECT_EQ(letters.count(TWILIGHT_LETTER), 0u);
  EXPECT_EQ(BODY_ROWS[5].aux_menu, Menu::JUPITER);
  EXPECT_EQ(BODY_ROWS[6].aux_menu, Menu::SATURN);
}

// The upper screen: each field once, its label left of its value on its own
// row, and the values' room clear of the next label or value of the row.
TEST(ScreenLayout, UpperFieldsKeepToTheirRoom) {
  std::set<FieldId> ids;
  std::set<char> jumps;
  for (const UpperField& u : UPPER_FIELDS) {
    SCOPED_TRACE(u.id);
    EXPECT_TRUE(ids.insert(u.id).second);
    EXPECT_EQ(upper_field(u.id), &u);
    EXPECT_LT(u.row(), FIRST_MENU_ROW);
    EXPECT_EQ(u.pick, !u.name.empty());
    if (u.jump != 0) {
      EXPECT_TRUE(jumps.insert(u.jump).second);
    }
    if (!u.label.empty()) {
      EXPECT_LE(u.label_col, u.col());
    }
    for (const UpperField& other : UPPER_FIELDS) {
      if (other.row() != u.row() || other.col() <= u.col() || u.width == 0) continue;
      EXPECT_LE(u.col() + u.width, other.col()) << other.id;
      if (!other.label.empty() && other.label_col > u.col()) {
        EXPECT_LE(u.col() + u.width, other.label_col) << other.id;
      }
    }
  }
  for (const LayoutRow& r : BODY_ROWS) EXPECT_EQ(jumps.count(r.jump), 0u) << r.jump;
  EXPECT_EQ(upper_field(field_id(1, 1)), nullptr);
}

}  // namespace
}  // namespace tarvo
