// The search function's names against the screen's layout: every pickable
// field it can name is found again from its CSV name, and from the shortest
// form its prefixes allow.
#include <gtest/gtest.h>

#include <string>

#include "fields/screen_layout.h"
#include "search/expression.h"

namespace tarvo {
namespace {

// The first of the '|'-separated prefixes.
std::string first_prefix(std::string_view prefixes) { return std::string(prefixes.substr(0, prefixes.find('|'))); }

TEST(SearchNames, EveryPickableFieldIsFoundByItsName) {
  int named = 0;
  for (const NamedField& f : pickable_fields()) {
    // The upper screen's times, dates and site have no name in the search
    // function (it steers the moment and keeps the site).
    const UpperField* upper = f.where.menu ? nullptr : upper_field(f.where.id);
    if (upper && upper->search.empty()) {
      EXPECT_EQ(field_by_name(f.name), -1) << f.name;
      continue;
    }
    EXPECT_EQ(field_by_name(f.name), f.where.id) << f.name;
    ++named;
  }
  EXPECT_EQ(named, 418 - 12);
}

// Each part needs only its prefix: "su.al" is sun.alt, "io.x" io.x.
TEST(SearchNames, ThePrefixesAloneAreEnough) {
  for (const MenuLayout& m : MENU_LAYOUTS) {
    for (const MenuWord& w : m.words) EXPECT_EQ(field_by_name(w.search), field_id(w.row, w.col)) << w.name;
    for (const LayoutRow& r : m.rows)
      for (const MenuColumn& c : m.columns) {
        if (!cell_pickable(c, r.row)) continue;
        const std::string shortest = first_prefix(r.search) + "." + first_prefix(c.search);
        EXPECT_EQ(field_by_name(shortest), field_id(r.row, c.col)) << shortest;
      }
  }
  for (const UpperField& u : UPPER_FIELDS) {
    if (!u.search.empty()) {
      EXPECT_EQ(field_by_name(u.search), u.id) << u.name;
    }
  }
}

}  // namespace
}  // namespace tarvo
