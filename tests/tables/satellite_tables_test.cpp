// The Jupiter and Saturn values printed from their records: at the data
// menu's places, or lower down for the Watch views, each value logged.
#include "tables/satellite_tables.h"

#include <gtest/gtest.h>

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "support/fixtures.h"
#include "term/console_memory.h"

namespace tarvo {
namespace {

using SatelliteTables = ScreenTest;

// One placement of the table: k is the value handed to print_jupiter_values, and the two rows are
// where its output must then appear. Raising k from 0 to 1 moves both rows by six, 13 to 19 and 18
// to 24.
struct ShiftCase {
  int k;
  int meridian_row, first_moon_row;
  const char* why;
};
constexpr ShiftCase kShifts[] = {
    {0, 13, 18, "the data menu"},
    {1, 19, 24, "the Watch view, six rows lower"},
};

TEST_F(SatelliteTables, JupiterValuesStandWhereTheirLabelsDo) {
  JupiterValues v;
  v.system_i = 123.4564;
  v.system_ii = 7.0;
  v.x = {1.0, -2.5, 3.25, -26.0};
  for (const ShiftCase& k : kShifts) {
    console_use_memory();
    field_log_reset_for_tests();
    set_field_logging(true);
    // The field has to be registered after the log is reset and before the table is printed,
    // because the value is picked up as it is printed.
    ASSERT_EQ(log_field_on(field_id(k.first_moon_row, 28)), 0);
    print_jupiter_values(k.k, v);
    EXPECT_EQ(memory_text_at(k.meridian_row, 43, 7), "123.456") << k.why;
    EXPECT_EQ(memory_text_at(k.meridian_row, 60, 7), "  7.000") << k.why;
    EXPECT_EQ(memory_text_at(k.first_moon_row, 28, 7), "  1.000") << k.why;
    // The log holds the number itself, so it is compared with 1.0 and not with the padded text.
    double logged = 0.0;
    ASSERT_EQ(get_logged_field(field_id(k.first_moon_row, 28), logged), 0);
    EXPECT_EQ(logged, 1.0) << k.why;
  }
}

// Moon i stands i rows below first_row. From 14 the eighth moon is on row 21 and is checked; from
// 22 it would be on row 29, past the 25-row screen, so only the first moon is.
TEST_F(SatelliteTables, SaturnMoonsFromTheFirstRowGiven) {
  SaturnValues v;
  v.moons[0] = {1.5, -0.25, 3.0, 12.34};
  v.moons[7] = {-59.0, 0.0, 1.0, 11.0};
  for (int first_row : {14, 22}) {
    console_use_memory();
    print_saturn_moons(first_row, v);
    EXPECT_EQ(memory_text_at(first_row, 20, 7), "  1.500");
    EXPECT_EQ(memory_text_at(first_row, 35, 7), " -0.250");
    EXPECT_EQ(memory_text_at(first_row, 50, 7), "  3.000");
    EXPECT_EQ(memory_text_at(first_row, 67, 5), " 12.3");
    if (first_row + 7 <= 25) {
      EXPECT_EQ(memory_text_at(first_row + 7, 20, 7), "-59.000");
    }
  }
}

}  // namespace
}  // namespace tarvo
