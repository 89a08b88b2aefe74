// The Jupiter auxiliary menu read back from the in-memory screen.
#include "menus/jupiter_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "sky/jupiter.h"
#include "support/fixtures.h"
#include "support/moon_systems.h"
#include "term/console_memory.h"
#include "term/print.h"

namespace tarvo {
namespace {

// Draws the Jupiter labels at their two places on the screen, then the values, and reads both back
// cell by cell. One table of labels, written for the data menu's rows, serves both views, the
// second with a shift of six rows. The values are also read back from the field log, which must be
// switched on, field by field, before the menu prints them.
class JupiterMenu : public ScreenTest {};

struct Label {
  int row, col;
  std::string text;
};
const Label kLabels[] = {
    {13, 6, "Central Meridian Longitude (degs):"},
    {13, 51, "(Sys I)"},
    {13, 68, "(Sys II)"},
    {14, 16, "(GRS is at approximately 30 degs in System II)"},
    {16, 41, "Jupiter Radii"},
    {17, 29, "X (+E)"},
    {17, 44, "Y (+S)"},
    {17, 56, "Z (+towards)"},
    {18, 9, "I   Io"},
    {19, 9, "II  Europa"},
    {20, 9, "III Ganymede"},
    {21, 9, "IV  Callisto"},
};

TEST_F(JupiterMenu, LabelsOfTheDataMenu) {
  draw_jupiter_labels(0);
  EXPECT_EQ(memory_text_at(10, 11, 13), "  Jupiter Aux");
  for (const Label& l : kLabels)
    EXPECT_EQ(memory_text_at(l.row, l.col, static_cast<int>(l.text.size())), l.text)
        << "row " << l.row << " col " << l.col;
}

TEST_F(JupiterMenu, LabelsOfTheWatchViewAreSixRowsLower) {
  draw_jupiter_labels(1);
  EXPECT_EQ(memory_text_at(16, 4, 13), "  Jupiter Aux");
  // The title moves seven columns left as well as six rows down. At column 4 it ends in column 16,
  // whereas at column 11 it would cover these three cells.
  EXPECT_EQ(memory_text_at(16, 17, 3), "   ") << "nothing at the data menu's title column";
  // The view's screen is taller than the text console: check the rows both share.
  for (const Label& l : kLabels) {
    // Labels from data menu rows 13 to 18 land on rows 19 to 24; the last three moons would fall
    // on rows 25 to 27, which the console does not have.
    if (l.row + 6 > 24) continue;
    EXPECT_EQ(memory_text_at(l.row + 6, l.col, static_cast<int>(l.text.size())), l.text)
        << "row " << l.row + 6 << " col " << l.col;
  }
  for (int row = 1; row <= 15; ++row) EXPECT_EQ(memory_row(row), std::string(80, ' ')) << row;
}

TEST_F(JupiterMenu, FourteenValuesAtTheirPlacesAndLogged) {
  Circumstances c;
  c.mjd = 39812.75;  // JD 2454832.75: 2009 Jan 1, 6h UT
  // The expected numbers come from the same computation as the menu's, so this test covers their
  // place, format and logging, not the astronomy.
  const JupiterSystem m = jupiter_system_at(c.mjd);

  struct Value {
    int row, col;
    double x;
  };
  std::vector<Value> values = {{13, 43, m.system_i}, {13, 60, m.system_ii}};
  // Each moon has the row of its label, Io on 18 to Callisto on 21, which makes 2 + 4 * 3 = 14
  // values.
  for (int i = 0; i < 4; ++i) {
    values.push_back({18 + i, 28, m.x[i]});
    values.push_back({18 + i, 43, m.y[i]});
    values.push_back({18 + i, 58, m.z[i]});
  }
  set_field_logging(true);
  for (const Value& v : values) ASSERT_EQ(log_field_on(field_id(v.row, v.col)), 0);

  show_jupiter_menu(c);
  for (const Value& v : values) {
    EXPECT_EQ(memory_text_at(v.row, v.col, 7), formatted("%7.3f", v.x))
        << "row " << v.row << " col " << v.col;
    double logged = 0.0;
    std::string text;
    ASSERT_EQ(get_logged_field(field_id(v.row, v.col), logged, &text), 0);
    // The log keeps the number at full precision beside the printed text, hence an exact
    // comparison and not one to three decimals.
    EXPECT_EQ(logged, v.x);
    EXPECT_EQ(text, formatted("%7.3f", v.x));
  }
}

}  // namespace
}  // namespace tarvo
