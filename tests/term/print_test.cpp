// The printers: text at the position, the value and text in the field log.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "time/circumstances.h"
#include "fields/field_log.h"
#include "support/fixtures.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

// Checks the positioned printers, which do two things in a call: they write text at a row and
// column, and they record the value and its text in the field log. SetUp switches logging on, and
// a test turns on a position with log_field_on() before it prints there and reads it back with
// get_logged_field(), which gives 0 on success. The output switch, the log and the field widths
// are separate process-wide state, so hidden text still leaves a value in the log, and a number
// too wide for its field is starred on the screen but logged as it is.
class PrintTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    set_field_logging(true);
  }
};

constexpr double DEG = PI / 180.0;

struct PrintCase {
  std::function<void(int row, int col)> print;
  const char* text;
  double logged;  // angles are logged in degrees and hours, as shown
  const char* why;
};

// After the position, print_sexa_minutes() takes the width of the whole part, the decimals, the
// modulus and the value. Its carry is decided on the minutes: 23.9999 gives 59.994, above 59.95,
// so 24:00.0 is formed and the modulus turns it into 0:00.0. The log gets the value from before
// rounding, carry and modulus, so 23.9999 is logged where 0:00.0 is shown.
const PrintCase kPrintCases[] = {
    {[](int r, int c) { print_sexa_minutes(r, c, 2, 1, 24, 23.9999); }, " 0:00.0", 23.9999,
     "59.994 min carries to 24 h, then 0 by the modulus"},
    {[](int r, int c) { print_sexa_minutes(r, c, 2, 0, 24, -0.004); }, " 0:00", -0.004,
     "a negative value that shows as zero loses its sign"},
    {[](int r, int c) { print_sexa_minutes(r, c, 2, 0, 24, -0.5); }, "-0:30", -0.5, "sign kept on a zero whole part"},
    {[](int r, int c) { print_sexa_minutes(r, c, 2, 1, 24, -0.0); }, " 0:00.0", -0.0,
     "negative zero shows as zero"},
    {[](int r, int c) { print_sexa_minutes(r, c, 2, 1, 24, -1.5); }, "-1:30.0", -1.5, "negative whole part"},
    {[](int r, int c) { print_sexa_minutes(r, c, 2, 2, 24, 0.99999); }, " 1:00.00", 0.99999,
     "2 decimals: 59.9994 reaches the limit 59.995"},
    {[](int r, int c) { print_sexa_minutes(r, c, 2, 1, 24, 1.999); }, " 1:59.9", 1.999,
     "59.94 stays below the limit 59.95"},
    {[](int r, int c) { print_sexa_seconds(r, c, 3, -0.25); }, " -0:15:00", -0.25, "-0 in a width of 3"},
    {[](int r, int c) { print_sexa_seconds(r, c, 3, 25.5); }, " 25:30:00", 25.5, "no modulus"},
    {[](int r, int c) { print_time_hms(r, c, 1.99999); }, " 2:00:00", 1.99999, "60 s carries into the hours"},
    {[](int r, int c) { print_hms_wide(r, c, -30.0); }, "-30:00:00", -30.0, "StpSz of -30 h"},
    {[](int r, int c) { print_time_hm(r, c, 12.5); }, "12:30", 12.5, "hh:mm"},
    {[](int r, int c) { print_hours_rad(r, c, PI); }, "12:00.0", 12.0, "pi radians of RA is 12 h"},
    {[](int r, int c) { print_degrees_dm(r, c, 2 * PI - 1e-6); }, "  0:00", (2 * PI - 1e-6) * 180 / PI,
     "359:59.99 carries to 360, then 0 by the modulus"},
    {[](int r, int c) { print_degrees_dm(r, c, -45.5 * DEG); }, "-45:30", -45.5, "ddd:mm, negative"},
    {[](int r, int c) { print_degrees_dms(r, c, -10.5 * DEG); }, " -10:30:00", -10.5, "latitude form, width 4"},
    {[](int r, int c) { print_degrees_dms(r, c, -0.5 * DEG); }, "  -0:30:00", -0.5, "-0 in a width of 4"},
    {[](int r, int c) { print_formatted(r, c, "%7.3f", 3.14159); }, "  3.142", 3.14159, "format of the double"},
    {[](int r, int c) { print_rounded(r, c, "%3d", 2.5); }, "  3", 2.5, "half rounds away from zero"},
    {[](int r, int c) { print_rounded(r, c, "%3d", -2.5); }, " -3", -2.5, "also when negative"},
    {[](int r, int c) { print_rounded(r, c, "%5d:", 123.4); }, "  123:", 123.4, "a separation of 100 degrees on"},
    {[](int r, int c) { print_formatted(r, c, "%g", 1234567890123456.0); }, "1.23457e+15", 1234567890123456.0,
     "logged text and screen text agree"},
    {[](int r, int c) { print_formatted(r, c, "%20.10f", 1.0); }, "        1.0000000000", 1.0,
     "a text longer than 15 is logged cut"},
};

TEST_F(PrintTest, PrintersWriteAndLog) {
  constexpr int ROW = 12;
  constexpr int COL = 7;
  for (const PrintCase& c : kPrintCases) {
    console_use_memory();
    // All cases print at one position, so without a reset an earlier value could pass for one the
    // printer failed to log.
    field_log_reset_for_tests();
    set_field_logging(true);
    ASSERT_EQ(log_field_on(field_id(ROW, COL)), 0);
    c.print(ROW, COL);
    const std::string text = c.text;
    // One cell beyond the text is read too, to catch a printer that writes too far.
    EXPECT_EQ(memory_text_at(ROW, COL, static_cast<int>(text.size()) + 1), text + " ") << c.why;
    double value = 0;
    std::string logged_text;
    ASSERT_EQ(get_logged_field(field_id(ROW, COL), value, &logged_text), 0) << c.why;
    EXPECT_DOUBLE_EQ(value, c.logged) << c.why;
    EXPECT_EQ(logged_text, text.substr(0, 15)) << c.why;
  }
}

TEST_F(PrintTest, DateShowsMonthDayYearAndLogsTheDecimalYear) {
  ASSERT_EQ(log_field_on(field_id(4, 14)), 0);
  print_date(4, 14, 0.0);  // mjd 0 is 1899 Dec 31, 12h UT
  EXPECT_EQ(memory_text_at(4, 14, 10), "12/31/1899");
  double value = 0;
  ASSERT_EQ(get_logged_field(field_id(4, 14), value), 0);
  EXPECT_EQ(value, mjd_year(0.0));
  // The day fraction is not shown. Year 776 takes three characters, and the blank that pads it
  // overwrites the last 9 of the 1899 printed before.
  print_date(4, 14, cal_mjd(7, 4.75, 776));
  EXPECT_EQ(memory_text_at(4, 14, 10), " 7/04/776 ") << "%-4d pads a short year";
}

TEST_F(PrintTest, SuppressedOutputStillLogs) {
  ASSERT_EQ(log_field_on(field_id(9, 33)), 0);
  suppress_output();
  EXPECT_TRUE(output_suppressed());
  print_formatted(9, 33, "%6.0f", 42.0);
  print_at(10, 1, "text");
  print_char_at(10, 1, 'c');
  print_blanks(10, 1, 3);
  double value = 0;
  ASSERT_EQ(get_logged_field(field_id(9, 33), value), 0);
  EXPECT_EQ(value, 42.0);
  // Checked before show_message(), which writes row 1 even while output is suppressed.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(memory_row(r), std::string(80, ' ')) << r;

  show_message("message line ignores the switch");
  EXPECT_EQ(memory_text_at(1, 1, 12), "message line");
  resume_output();
  print_char_at(10, 2, 'c');
  EXPECT_EQ(memory_text_at(10, 2, 1), "c");
}

// Neighbouring cells are read to pin the extent: columns 5 to 7 are blanked between the x in 4 and
// the x in 8, and the erase from 70 covers 11 cells, leaving column 69, index 68.
TEST_F(PrintTest, BlanksAndClearEol) {
  cursor_to(3, 1);
  console_write(std::string(80, 'x'));
  print_blanks(3, 5, 3);
  EXPECT_EQ(memory_text_at(3, 4, 5), "x   x");
  clear_eol_at(3, 70);
  EXPECT_EQ(memory_row(3).substr(68), "x" + std::string(11, ' '));
}

TEST_F(PrintTest, ShowMessageReplacesRowOneAndLeavesTheCursorBehind) {
  show_message("an old and rather longer message");
  show_message("Hi: ");
  EXPECT_EQ(memory_row(1), "Hi: " + std::string(76, ' '));
  EXPECT_EQ(memory_cursor_row(), 1);
  EXPECT_EQ(memory_cursor_col(), 5);
}

// A message naming a long file and the system's reason stays on its line:
// row 2 and below are the screen's, and not drawn again for it.
TEST_F(PrintTest, AMessageLongerThanTheLineIsCutAtColumn80) {
  print_at(2, 1, "row two");
  // 13 characters and 70 of the name make 83, so the cut at 80 falls inside the name.
  const std::string text = "can not open " + std::string(70, 'f') + ": No such file or directory";
  show_message(text);
  EXPECT_EQ(memory_row(1), text.substr(0, 80));
  EXPECT_EQ(memory_row(2), "row two" + std::string(73, ' '));
  memory_push_keys("z");
  // Doubled, the text has 220 characters and would run on into row 3 if it were not cut.
  EXPECT_EQ(show_error(text + text), 'z');
  EXPECT_EQ(memory_row(2), "row two" + std::string(73, ' '));
}

TEST_F(PrintTest, ShowErrorWaitsForAKeyAndReturnsIt) {
  memory_push_keys("zy");
  EXPECT_EQ(show_error("Bad value"), 'z');
  EXPECT_EQ(memory_text_at(1, 1, 10), "Bad value ");
  EXPECT_EQ(memory_keys_left(), 1);
}

TEST_F(PrintTest, NonFiniteValuesPrintWithoutFault) {
  // A pass that produced NaN is abandoned by the driver, but what it printed
  // first must not crash the printers.
  print_time_hms(5, 1, std::nan(""));
  print_sexa_minutes(6, 1, 2, 0, 24, std::nan(""));
  // 1e300 does not fit the int that %3d prints, and in C++ converting such a value is undefined.
  // Nothing is compared here: reaching the end is the test.
  print_rounded(7, 1, "%3d", 1e300);
  SUCCEED();
}

// A control byte shows as ^ and the character 0x40 above it, so 0x1b gives ^[. A byte from 0x80 up
// that is not kept as UTF-8 shows as M- and the form of the byte less 0x80: 0x9b gives M-^[. C1
// controls can be well-formed UTF-8 but are spelled out all the same.
TEST(VisibleText, ControlCharactersAndBytesThatAreNoTextShowAsCarets) {
  // Some literals are split because a hex escape takes in all hex digits that follow: \x9b2 would
  // be read as one escape.
  const struct {
    const char* text;
    const char* shown;
  } kCases[] = {
      {"LAT=40:30", "LAT=40:30"},
      {"\x1b[31mRED\x1b]2;PWNED\aX", "^[[31mRED^[]2;PWNED^GX"},
      {"a\tb\r\nc\x7f", "a^Ib^M^Jc^?"},
      {"J\xc3\xb6rg \xe2\x82\xac", "J\xc3\xb6rg \xe2\x82\xac"},  // UTF-8 text stays
      {"\x9b" "2J", "M-^[2J"},                    // an 8-bit CSI
      {"\xc2\x9b" "2J", "M-BM-^[2J"},            // the same as UTF-8 C1
      {"\xc3", "M-C"},                            // a sequence cut short
      {"\xc0\xaf", "M-@M-/"},                    // an overlong form
  };
  for (const auto& c : kCases) EXPECT_EQ(visible_text(c.text), c.shown) << c.shown;
}

// In a message a control character takes two cells; at a position, as the next test shows, it
// becomes a single ? so that later columns do not shift.
TEST_F(PrintTest, MessagesShowQuotedControlCharactersVisibly) {
  show_message("Bad: \x1b[2J\r\b");
  EXPECT_EQ(memory_text_at(1, 1, 16), "Bad: ^[[2J^M^H  ");
}

TEST_F(PrintTest, ControlCharactersAtAPositionAreCellsNotCursorMotion) {
  // A zone name of tab, newline and bell used to move the cursor and ring.
  print_at(3, 1, "\t\n\a");
  print_at(3, 5, "x\by\r\x1b[2J");
  EXPECT_EQ(memory_text_at(3, 1, 14), "??? x?y??[2J  ");
  EXPECT_EQ(memory_bell_count(), 0);
  EXPECT_EQ(memory_row(4), std::string(80, ' '));
}

TEST_F(PrintTest, AValueFillsItsFieldExactly) {
  // A field of 9 columns at (7, 50), as AtmPr's up to the bar at 59.
  print_at(7, 59, "|");
  set_field_width(7, 50, 9);
  // A number that does not fit is replaced by stars as a whole, since a cut one would read as a
  // different value: -123456.00 has 10 characters for 9 cells. Reading 10 cells keeps the bar at
  // column 59 under watch.
  const struct {
    double x;
    const char* format;
    const char* shown;
    const char* why;
  } kCases[] = {
      {29.92, "%5.2f in", "29.92 in ", "padded to the field"},
      {1e30 / 33.86, "%5.2f in", "*********", "too wide: stars fill the field"},
      {-123456.0, "%.2f", "*********", "one character too wide"},
      {-12345.0, "%.2f", "-12345.00", "exactly the field"},
      {0.0, "%5.2f in", " 0.00 in ", "nothing left of the wider value"},
  };
  for (const auto& c : kCases) {
    print_formatted(7, 50, c.format, c.x);
    EXPECT_EQ(memory_text_at(7, 50, 10), std::string(c.shown) + "|") << c.why;
  }
  // The log keeps the real number and its text.
  log_field_on(field_id(7, 50));
  print_formatted(7, 50, "%.0f", 1e30);
  double value = 0;
  std::string text;
  ASSERT_EQ(get_logged_field(field_id(7, 50), value, &text), 0);
  EXPECT_EQ(value, 1e30);
  EXPECT_EQ(text, std::string("1000000000000000019884624838656").substr(0, FIELD_LOG_TEXT - 1));
  EXPECT_EQ(memory_text_at(7, 50, 10), "*********|");
  set_field_width(7, 50, 0);
  // With the width removed nothing pads the text, so the 1 replaces just the first star.
  print_formatted(7, 50, "%.0f", 1.0);
  EXPECT_EQ(memory_text_at(7, 50, 10), "1********|") << "width 0: the text as it is";
}

TEST_F(PrintTest, SexagesimalAndDateValuesFitTheirFieldsToo) {
  set_field_width(4, 14, 11);
  print_date(4, 14, cal_mjd(1, 1, -4712));
  EXPECT_EQ(memory_text_at(4, 14, 11), " 1/01/-4712");
  print_date(4, 14, cal_mjd(6, 1, 2000));
  EXPECT_EQ(memory_text_at(4, 14, 11), " 6/01/2000 ") << "no stale character of the wider date";
  set_field_width(3, 48, 11);
  print_degrees_dms(3, 48, 2147483647.0 * DEG);
  EXPECT_EQ(memory_text_at(3, 48, 11), "***********");
  // The arguments are the first and last row, both included: the fields on rows 3 and 4 are gone.
  clear_field_widths(3, 4);
  EXPECT_EQ(field_width(3, 48), 0);
  EXPECT_EQ(field_width(4, 14), 0);
}

// While suppressed, a position whose readers take only numbers gets the
// number with no text; the others get both, as on the screen.
TEST_F(PrintTest, SuppressedValuesOnlyPositionsLogTheNumberAlone) {
  ASSERT_EQ(log_field_on(field_id(13, 26)), 0);
  ASSERT_EQ(log_field_on(field_id(13, 4)), 0);
  set_values_only(field_id(13, 26), true);
  suppress_output();
  print_degrees_dm(13, 26, 0.5);
  print_hours_rad(13, 4, 1.0);
  resume_output();
  double value = 0;
  // The getter has to empty this string when a number was logged without text.
  std::string text = "stale";
  ASSERT_EQ(get_logged_field(field_id(13, 26), value, &text), 0);
  EXPECT_EQ(value, 0.5 * 180.0 / PI);
  EXPECT_EQ(text, "");
  ASSERT_EQ(get_logged_field(field_id(13, 4), value, &text), 0);
  EXPECT_EQ(value, 1.0 * 180.0 / PI / 15.0);
  // 1 radian is 57.296 degrees or 3.8197 hours, and 0.8197 of 60 minutes rounds to 49.2.
  EXPECT_EQ(text, " 3:49.2");
  // Shown, the text is formed whatever the readers want.
  print_degrees_dm(13, 26, 0.5);
  ASSERT_EQ(get_logged_field(field_id(13, 26), value, &text), 0);
  EXPECT_EQ(text, " 28:39");
}

}  // namespace
}  // namespace tarvo
