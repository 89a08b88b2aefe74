// The Saturn auxiliary menu read back from the in-memory screen.
#include "menus/saturn_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "sky/saturn.h"
#include "support/fixtures.h"
#include "support/moon_systems.h"
#include "term/console_memory.h"
#include "term/print.h"

namespace tarvo {
namespace {

// Indexed by the same k as moons[] and screen row 14 + k, so the order has to follow the rows:
// Mimas on 14, Iapetus on 21. The names appear only in failure messages.
constexpr const char* kNames[SATURN_MOON_COUNT] = {"Mimas", "Enceladus", "Tethys",   "Dione",
                                                   "Rhea",  "Titan",     "Hyperion", "Iapetus"};

class SaturnMenu : public ScreenTest {};

TEST_F(SaturnMenu, LabelsStandAtTheirPlaces) {
  show_saturn_aux_labels();
  struct Label {
    int row, col;
    std::string text;
  } labels[] = {
      {10, 11, "   Saturn Aux"}, {12, 33, "Saturn Radii"},       {13, 21, "X (+E)"},
      {13, 36, "Y (+S)"},        {13, 48, "Z (+towards)"},       {13, 64, "Magnitude"},
      {14, 9, "Mimas"},          {15, 9, "Enceladus"},           {16, 9, "Tethys"},
      {17, 9, "Dione"},          {18, 9, "Rhea"},                {19, 9, "Titan"},
      {20, 9, "Hyperion"},       {21, 9, "Iapetus"},             {23, 28, "Ring Tilt (degrees)"},
  };
  for (const Label& l : labels)
    EXPECT_EQ(memory_text_at(l.row, l.col, static_cast<int>(l.text.size())), l.text)
        << "row " << l.row << " col " << l.col;
  // The title's own text begins with three blanks at column 11; this covers the ten columns to the
  // left of it.
  EXPECT_EQ(memory_text_at(10, 1, 10), std::string(10, ' '));
}

TEST_F(SaturnMenu, ValuesStandAtTheirColumnsAndAreLogged) {
  const double mjd = 40000.25;  // 2009 Jul 7, 18h UT
  Circumstances c;
  c.mjd = mjd;
  // Adding 2415020.0 turns the mjd into a Julian date: 40000.25 becomes 2455020.25.
  const SaturnSystem s = saturn_system_at(mjd + 2415020.0);
  const SaturnPlace& p = s.place;
  const SaturnMoons& moons = s.moons;

  // Logging is switched on and the fields registered before the draw, because values are logged as
  // the menu prints them.
  set_field_logging(true);
  for (int k = 0; k < SATURN_MOON_COUNT; ++k)
    ASSERT_EQ(log_field_on(field_id(14 + k, 20)), 0);
  ASSERT_EQ(log_field_on(field_id(23, 53)), 0);

  show_saturn_aux(c);
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    const int row = 14 + k;
    // The headings count X towards east and Y towards south, opposite to the signs in moons[k], so
    // both are negated; an x of 2.5 shows as " -2.500". Z keeps its sign.
    EXPECT_EQ(memory_text_at(row, 20, 7), formatted("%7.3f", -moons[k].x)) << kNames[k];
    EXPECT_EQ(memory_text_at(row, 35, 7), formatted("%7.3f", -moons[k].y)) << kNames[k];
    EXPECT_EQ(memory_text_at(row, 50, 7), formatted("%7.3f", moons[k].z)) << kNames[k];
    EXPECT_EQ(memory_text_at(row, 67, 5), formatted("%5.1f", moons[k].mag)) << kNames[k];
    double logged = 0.0;
    std::string text;
    ASSERT_EQ(get_logged_field(field_id(row, 20), logged, &text), 0);
    // Exact equality holds because the log keeps the unrounded double; only the text is cut to
    // three decimals.
    EXPECT_EQ(logged, -moons[k].x);
    EXPECT_EQ(text, formatted("%7.3f", -moons[k].x));
  }
  EXPECT_EQ(memory_text_at(23, 53, 7), formatted("%7.3f", p.tilt));
  double logged = 0.0;
  ASSERT_EQ(get_logged_field(field_id(23, 53), logged), 0);
  EXPECT_EQ(logged, p.tilt);
  // A check on the computed tilt itself, since the comparisons above take their expected values
  // from saturn_system_at.
  EXPECT_LT(std::fabs(p.tilt), 3.0) << "two months before the 2009 ring-plane crossing";
}

TEST_F(SaturnMenu, SuppressedOutputStillLogs) {
  set_field_logging(true);
  ASSERT_EQ(log_field_on(field_id(23, 53)), 0);
  suppress_output();
  Circumstances c;
  c.mjd = 36525.0;
  show_saturn_aux(c);
  resume_output();
  EXPECT_EQ(memory_row(23), std::string(80, ' '));
  // A start value no ring tilt can reach, as the tilt stays below 30 degrees, so a change proves
  // that a value was logged.
  double logged = 99.0;
  EXPECT_EQ(get_logged_field(field_id(23, 53), logged), 0);
  EXPECT_NE(logged, 99.0);
}

}  // namespace
}  // namespace tarvo
