// Listing lines from the field log: the texts of the listed fields, each
// followed by two blanks, or CSV rows of their numbers; and the files they
// go to (append, overwrite, a device that refuses the write).
#include "output/listing.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <span>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "fields/screen_layout.h"
#include "output/output_file.h"
#include "support/fixtures.h"

namespace tarvo {
namespace {

// The two numbers are the ones log_field_value takes first, so a test that lists UTC_TIME supplies
// its text and number with log_field_value(4, 5, ...).
constexpr FieldId UTC_TIME = field_id(4, 5);
constexpr FieldId UTC_DATE = field_id(4, 14);
constexpr FieldId SUN_ALT = field_id(13, 26);
constexpr FieldId MOON_RA = field_id(14, 4);

// Gives each test a file name built from the process id and the test's name, so that test
// processes running side by side do not write into each other's listings. Field logging is
// switched on before the test body, since the tests feed the listing through log_field_value.
class Listing : public ProgramStateTest {
 protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    set_field_logging(true);
    file_ = ::testing::TempDir() + "tarvo_listing_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A file left under the same name would otherwise show up in the tests that append or compare
    // whole contents.
    std::remove(file_.c_str());
  }
  void TearDown() override {
    ProgramStateTest::TearDown();
    // Only the bare name is removed here. Tests that write to path() + ".csv" remove that file
    // themselves.
    std::remove(file_.c_str());
  }
  // Reads in binary so that the \r\n of CSV rows is compared as written. A file that cannot be
  // opened gives empty text, just as an empty file does.
  static std::string file_text(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A file for the test, gone before and after it.
  const std::string& path() const { return file_; }

 private:
  std::string file_;
};

// The line is built from the logged texts, not the numbers: -57.03 is logged beside "-57:02", and
// only the text appears.
TEST_F(Listing, LineHoldsEachFieldsLoggedTextAndTwoBlanks) {
  ASSERT_EQ(list_field(UTC_DATE), 0);
  ASSERT_EQ(list_field(SUN_ALT), 0);
  log_field_value(4, 14, 2000.0, " 1/01/2000");
  log_field_value(13, 26, -57.03, "-57:02");
  EXPECT_EQ(listing_line(), " 1/01/2000  -57:02  \n");
  // A field printed nowhere this pass keeps its last text.
  log_field_value(4, 14, 2000.001, " 1/01/2000");
  EXPECT_EQ(listing_line(), " 1/01/2000  -57:02  \n");
}

TEST_F(Listing, FieldNeverLoggedGivesAnEmptyColumn) {
  ASSERT_EQ(list_field(MOON_RA), 0);
  ASSERT_EQ(list_field(UTC_TIME), 0);
  log_field_value(4, 5, 1.5, " 1:30:00");
  // Columns follow the order of the list_field calls, not the field positions. The moon column
  // comes first as an empty text and two blanks, then " 1:30:00" brings its own leading blank,
  // which makes three blanks at the start.
  EXPECT_EQ(listing_line(), "   1:30:00  \n");
}

TEST_F(Listing, TenFieldsAtMostAndTheSearchFieldIsNoted) {
  for (int i = 0; i < LIST_MAX_FIELDS; ++i) ASSERT_EQ(list_field(field_id(13, 4 + i)), 0) << i;
  // The eleventh field is refused with -1, and the ten already listed stay as they are.
  EXPECT_EQ(list_field(UTC_TIME), -1);
  EXPECT_EQ(listed_fields().size(), 10u);
  EXPECT_FALSE(search_listed());
  release_listed_fields();
  EXPECT_TRUE(listed_fields().empty());
  // Released: logging a listed position finds no entry any more.
  EXPECT_EQ(log_field_value(13, 4, 1.0, "x"), -1);
  ASSERT_EQ(list_field(FIELD_SEARCH), 0);
  EXPECT_TRUE(search_listed());
}

TEST_F(Listing, FullFieldLogRefusesTheFieldAndListsNothing) {
  // Takes every slot of the log directly, each with a different position, while the list itself is
  // still empty. The refusal below therefore comes from the full log and not from the limit of ten
  // listed fields.
  for (int i = 0; i < FIELD_LOG_SIZE; ++i) ASSERT_EQ(log_field_on(field_id(20, 1 + i)), 0);
  EXPECT_EQ(list_field(UTC_TIME), -1);
  EXPECT_TRUE(listed_fields().empty());
}

// Goes through three openings of one file: the first argument of open_listing is false to start
// afresh and true to keep the old contents and add to them.
TEST_F(Listing, TitleAndLinesOverwriteOrFollowTheOldContents) {
  ASSERT_EQ(list_field(UTC_TIME), 0);
  log_field_value(4, 5, 1.0, " 1:00:00");
  set_listing_file_name(path());
  std::string error;
  ASSERT_EQ(open_listing(false, Menu::PLANET_DATA, error), 0) << error;
  EXPECT_TRUE(listing_on());
  ASSERT_EQ(write_listing_title("first", error), 0);
  ASSERT_EQ(write_listing_line(error), 0);
  // Written through before the next pass.
  EXPECT_EQ(file_text(path()), "first\n 1:00:00  \n");
  ASSERT_EQ(close_listing(error), 0);
  EXPECT_FALSE(listing_on());
  EXPECT_TRUE(output_file_writable(path()));

  ASSERT_EQ(open_listing(true, Menu::PLANET_DATA, error), 0);
  ASSERT_EQ(write_listing_title("second", error), 0);
  ASSERT_EQ(write_listing_line(error), 0);
  ASSERT_EQ(close_listing(error), 0);
  EXPECT_EQ(file_text(path()), "first\n 1:00:00  \nsecond\n 1:00:00  \n");

  // Opening without append drops all four earlier lines, and an empty title adds no line of its
  // own, so the file ends up empty.
  ASSERT_EQ(open_listing(false, Menu::PLANET_DATA, error), 0);
  ASSERT_EQ(write_listing_title("", error), 0) << "no title";
  ASSERT_EQ(close_listing(error), 0);
  EXPECT_EQ(file_text(path()), "");
}

// The directory does not exist, so the open itself fails. The caller gets the system's message in
// error, and the listing stays off.
TEST_F(Listing, OpenFailureGivesTheSystemsText) {
  set_listing_file_name("/nonexistent-dir/x.lst");
  std::string error;
  EXPECT_EQ(open_listing(false, Menu::PLANET_DATA, error), -1);
  EXPECT_EQ(error, "No such file or directory");
  EXPECT_FALSE(listing_on());
}

// /dev/full can be opened, but each write to it fails for lack of space, so the error has to
// appear at the line and not at the opening. UTC_TIME was never logged, yet its line still has two
// blanks and a newline to write. After the failure the listing is already off, and closing it
// again counts as success.
TEST_F(Listing, FullDeviceSwitchesTheListingOff) {
  ASSERT_EQ(list_field(UTC_TIME), 0);
  set_listing_file_name("/dev/full");
  std::string error;
  ASSERT_EQ(open_listing(false, Menu::PLANET_DATA, error), 0) << error;
  EXPECT_EQ(write_listing_line(error), -1);
  EXPECT_EQ(error, "No space left on device");
  EXPECT_FALSE(listing_on());
  EXPECT_EQ(close_listing(error), 0) << "closing a closed listing is nothing";
}

// A file size limit cuts the third line short, as a full disk does: the
// part written is taken back and the two lines before stay whole.
TEST_F(Listing, LineCutShortByAFailedWriteLeavesNothingOfItself) {
  ASSERT_EQ(list_field(UTC_TIME), 0);
  log_field_value(4, 5, 1.0, " 1:00:00");
  set_listing_file_name(path());
  std::string error;
  ASSERT_EQ(open_listing(false, Menu::PLANET_DATA, error), 0) << error;
  ASSERT_EQ(write_listing_line(error), 0);
  ASSERT_EQ(write_listing_line(error), 0);
  // Each line is 11 bytes: 8 of text, two blanks and the newline.
  const std::string two_lines = " 1:00:00  \n 1:00:00  \n";
  rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  rlimit limit = old_limit;
  // The limit is 22 + 4 = 26 bytes, so the third line gets 4 of its 11 bytes into the file before
  // the write fails. Only the soft limit is lowered, which lets the process raise it again
  // afterwards.
  limit.rlim_cur = two_lines.size() + 4;
  // Crossing the limit raises SIGXFSZ, whose default action ends the process. With the signal
  // ignored, the write returns an error instead.
  void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int written = write_listing_line(error);
  // The limit and the handler are restored before the result is checked, so that neither affects
  // anything the process writes later.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(written, -1);
  EXPECT_EQ(error, "File too large");
  EXPECT_FALSE(listing_on());
  EXPECT_EQ(file_text(path()), two_lines);
}

TEST_F(Listing, CsvFileHasAHeaderOfNamesAndRowsOfNumbers) {
  // The name alone selects the format: the suffix .csv turns the listing into CSV.
  set_listing_file_name(path() + ".csv");
  ASSERT_TRUE(listing_is_csv());
  ASSERT_EQ(list_field(UTC_TIME), 0);
  ASSERT_EQ(list_field(UTC_DATE), 0);
  ASSERT_EQ(list_field(SUN_ALT), 0);
  ASSERT_EQ(list_field(MOON_RA), 0);
  log_field_value(4, 5, 1.0 / 3.0, " 0:20:00");
  log_field_value(4, 14, 2000.5, " 7/02/2000");
  log_field_value(13, 26, -57.0339, "-57:02");
  std::string error;
  ASSERT_EQ(open_listing(false, Menu::PLANET_DATA, error), 0);
  ASSERT_EQ(write_listing_title("", error), 0);
  // Without a title the header is the first row, there before any pass.
  EXPECT_EQ(file_text(path() + ".csv"), "UTC,UTC.date,sun.alt,moon.ra\r\n");
  ASSERT_EQ(write_listing_line(error), 0);
  ASSERT_EQ(close_listing(error), 0);
  // Appending adds rows, not another header.
  ASSERT_EQ(open_listing(true, Menu::PLANET_DATA, error), 0);
  ASSERT_EQ(write_listing_title("", error), 0);
  ASSERT_EQ(write_listing_line(error), 0);
  ASSERT_EQ(close_listing(error), 0);
  // The time is 1/3 to twelve significant digits. The date is the ISO form of the shown "
  // 7/02/2000" and not the number 2000.5. The moon column was never logged and holds 0, where a
  // text listing would have an empty column.
  const std::string row = "0.333333333333,2000-07-02,-57.0339,0\r\n";
  EXPECT_EQ(file_text(path() + ".csv"), "UTC,UTC.date,sun.alt,moon.ra\r\n" + row + row);
  std::remove((path() + ".csv").c_str());
}

// A time within a tiny error of a whole second is written as that second, while other times keep
// their fraction. The altitude column gets the same number as the first time to show that the
// rounding depends on the field, not on the value.
TEST_F(Listing, CsvTimesOfTheMomentAreHoursOfItsWholeSeconds) {
  set_listing_file_name(path() + ".csv");
  ASSERT_EQ(list_field(UTC_TIME), 0);
  ASSERT_EQ(list_field(field_id(3, 5)), 0);  // the local time
  ASSERT_EQ(list_field(SUN_ALT), 0);
  std::string error;
  ASSERT_EQ(open_listing(false, Menu::PLANET_DATA, error), 0);
  ASSERT_EQ(write_listing_title("", error), 0);
  struct Case {
    double utc, local;
  } cases[] = {
      // 19 h and 4 h as the fraction of a day near JD 2.45e6 gives them,
      // 0.6 microseconds off.
      {18.99999999983, 4.00000000017},
      {19.0 + 1.0 / 3600.0 + 1e-10, 0.5},
      {1.0 / 7.0, 23.5 + 0.5 / 3600.0},  // a typed moment keeps its fraction of a second
  };
  for (const Case& c : cases) {
    log_field_value(4, 5, c.utc, "");
    log_field_value(3, 5, c.local, "");
    log_field_value(13, 26, 18.99999999983, "");  // no time of the moment: as logged
    ASSERT_EQ(write_listing_line(error), 0);
  }
  ASSERT_EQ(close_listing(error), 0);
  // 18.99999999983 h is 0.6 microseconds short of 19 h and becomes 19, but stays 18.9999999998 as
  // an altitude. The second time is 19 h 0 min 1 s plus 1e-10 h: unrounded it would end in 7779,
  // and the whole second ends in 7778. 1/7 h is 514.29 s, not near a whole second, so it is kept.
  EXPECT_EQ(file_text(path() + ".csv"),
            "UTC,LT,sun.alt\r\n"
            "19,4,18.9999999998\r\n"
            "19.0002777778,0.5,18.9999999998\r\n"
            "0.142857142857,23.5001388889,18.9999999998\r\n");
  std::remove((path() + ".csv").c_str());
}

// A pipe holds no earlier contents, so the header is written even though the listing is opened for
// appending. An existing CSV file opened that way gets rows only.
TEST_F(Listing, CsvListingIntoAPipeStartsWithItsHeader) {
  const std::string fifo = path() + ".csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reading end must be open first, or opening the listing for writing would wait for a
  // reader. O_NONBLOCK lets this open return before there is a writer. Keeping the reader open
  // also preserves the bytes after close_listing, so they can be read below.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  set_listing_file_name(fifo);
  ASSERT_EQ(list_field(UTC_TIME), 0);
  std::string error;
  ASSERT_EQ(open_listing(true, Menu::PLANET_DATA, error), 0) << error;
  ASSERT_EQ(write_listing_title("", error), 0);
  ASSERT_EQ(close_listing(error), 0);
  char text[32] = {};
  // Reading one byte less than the zeroed array leaves a terminating zero for the string
  // comparison.
  EXPECT_EQ(::read(reader, text, sizeof text - 1), 5);
  EXPECT_STREQ(text, "UTC\r\n");
  ::close(reader);
  std::remove(fifo.c_str());
}

TEST_F(Listing, CsvTitleIsARecordOfItsOwnAheadOfTheHeader) {
  set_listing_file_name(path() + ".csv");
  ASSERT_EQ(list_field(UTC_TIME), 0);
  ASSERT_EQ(list_field(SUN_ALT), 0);
  ASSERT_EQ(list_field(MOON_RA), 0);
  log_field_value(4, 5, 1.5, " 1:30:00");
  std::string error;
  ASSERT_EQ(open_listing(false, Menu::PLANET_DATA, error), 0);
  ASSERT_EQ(write_listing_title("Sun, Moon", error), 0);
  ASSERT_EQ(write_listing_line(error), 0);
  ASSERT_EQ(close_listing(error), 0);
  // The comma in the title forces quotes around it, and two empty fields follow so that the title
  // record has three fields like the header and the rows.
  EXPECT_EQ(file_text(path() + ".csv"),
            "\"Sun, Moon\",,\r\nUTC,sun.alt,moon.ra\r\n1.5,0,0\r\n");
  std::remove((path() + ".csv").c_str());
}

// The suffix must stand at the very end, with its dot and in lower case. A name that is nothing
// but the suffix still counts.
TEST_F(Listing, CsvNameOnlyForTheSuffix) {
  for (const char* name : {"tarvo.lst", "csv", "a.csvx", "a.CSV"}) {
    set_listing_file_name(name);
    EXPECT_FALSE(listing_is_csv()) << name;
  }
  set_listing_file_name(".csv");
  EXPECT_TRUE(listing_is_csv());
}

// A comma, a quote or a line break makes quotes necessary, and quotes inside the text are doubled:
// say "hi" becomes "say ""hi""".
TEST(ListingCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
  EXPECT_EQ(csv_quoted("sun.alt"), "sun.alt");
  EXPECT_EQ(csv_quoted("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_quoted("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csv_quoted("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(csv_quoted(""), "");
}

// One date as the screen shows it, month/day/year with a possible leading blank, and the ISO 8601
// text expected for it. The expected text is empty where the shown text is no valid date.
struct DateCase {
  const char* shown;
  const char* iso;
  const char* why;
};
// Shown dates before 15 October 1582 are Julian, while ISO dates are Gregorian throughout. The
// shift is 10 days forward in 1582 but 2 days back around AD 1. Shown years have no year 0 and ISO
// years do, so -44 becomes -0043.
constexpr DateCase kDates[] = {
    {"12/31/1899", "1899-12-31", "the day count's origin"},
    {" 1/01/2000", "2000-01-01", "J2000"},
    {" 2/29/2024", "2024-02-29", "a leap day"},
    {"10/15/1582", "1582-10-15", "the first Gregorian day"},
    {"10/04/1582", "1582-10-14", "the last Julian day is the Gregorian 14th"},
    {" 3/15/-44", "-0043-03-13", "Julian 15 March 44 BC, the Gregorian 13th of year -43"},
    {" 1/01/1", "0000-12-30", "Julian AD 1 Jan 1 is Gregorian 30 December 1 BC, year 0"},
    {"12/31/10000", "+10000-12-31", "years past 9999 take the sign"},
    {"", "", "never logged"},
    {"garbage", "", "no date"},
    {"13/01/2000", "", "no month 13"},
};

TEST(ListingCsv, ShownDatesBecomeIso8601) {
  for (const DateCase& c : kDates) EXPECT_EQ(iso_date(c.shown), c.iso) << c.why;
}

struct NameCase {
  FieldId field;
  Menu menu;
  const char* name;
};
// A position can carry different names under different menus: (14, 4) is moon.ra under Planet Data
// and moon.sun under Separations. Where the menu has no name for a position, as for (13, 26) under
// Rise/Set, the name is made from its two numbers, r13c26.
constexpr NameCase kNames[] = {
    {field_id(4, 5), Menu::PLANET_DATA, "UTC"},
    {field_id(3, 14), Menu::RISE_SET, "LT.date"},
    {field_id(5, 36), Menu::SATURN, "dawn"},
    {field_id(8, 1), Menu::PLANET_DATA, "Search"},
    {field_id(13, 26), Menu::PLANET_DATA, "sun.alt"},
    {field_id(14, 4), Menu::PLANET_DATA, "moon.ra"},
    {field_id(14, 4), Menu::SEPARATIONS, "moon.sun"},
    {field_id(24, 75), Menu::SEPARATIONS, "y.y"},
    {field_id(22, 62), Menu::RISE_SET, "pluto.sazimuth"},
    {field_id(13, 60), Menu::JUPITER, "jII"},
    {field_id(19, 43), Menu::JUPITER, "europa.y"},
    {field_id(19, 67), Menu::SATURN, "titan.vmag"},
    {field_id(23, 53), Menu::SATURN, "sRing"},
    {field_id(13, 26), Menu::RISE_SET, "r13c26"},
};

TEST(ListingCsv, ColumnsAreNamedAsTheSearchFunctionNamesThem) {
  for (const NameCase& c : kNames) EXPECT_EQ(field_name(c.field, c.menu), c.name);
}

// The header names every pickable field of the layout as the layout names
// it, under the field's own menu, ten fields to a file.
TEST_F(Listing, CsvHeaderNamesEveryPickableField) {
  const std::string file = path() + ".csv";
  set_listing_file_name(file);
  const std::span<const NamedField> fields = pickable_fields();
  std::size_t next = 0;
  // Each turn writes one file. It always takes at least one field, because the first field matches
  // the menu derived from it, so the loop comes to an end.
  while (next < fields.size()) {
    // A file's fields share one menu: the upper screen's go under Planet Data.
    const Menu menu = fields[next].where.menu.value_or(Menu::PLANET_DATA);
    std::string want;
    // A batch ends at ten fields, at the end of the layout, or at a field of another menu. A field
    // without a menu falls back to the batch's own and so never ends it.
    for (int n = 0; n < LIST_MAX_FIELDS && next < fields.size() &&
                    fields[next].where.menu.value_or(menu) == menu;
         ++n, ++next) {
      ASSERT_EQ(list_field(fields[next].where.id), 0) << fields[next].name;
      want += (n > 0 ? "," : "") + fields[next].name;
    }
    std::remove(file.c_str());
    std::string error;
    ASSERT_EQ(open_listing(false, menu, error), 0) << error;
    ASSERT_EQ(write_listing_title("", error), 0);
    ASSERT_EQ(close_listing(error), 0);
    EXPECT_EQ(file_text(file), want + "\r\n");
    // Empties the list so that the next batch can again take up to ten fields.
    release_listed_fields();
  }
  std::remove(file.c_str());
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// The reference for the tests below: twelve significant digits without trailing zeros, in exponent
// form below 1e-4 and from 1e12 up. The longest result, with sign, point and a three-digit
// exponent, fits easily in 40 characters.
std::string printf_g12(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.12g", x);
  return text;
}

std::string full_precision_of(double x) {
  std::string text;
  append_full_precision(text, x);
  return text;
}

// The values lie around the changes of form and the rounding limits. 1e11 still prints as plain
// digits and 1e12 as 1e+12; 1e11 - 0.01 rounds up to 100000000000 and gains a digit before the
// point. 1234567890.125 and 1234567890.375 are exact in binary and so true ties, which go to the
// even digit: .12 and .38.
TEST(FullPrecision, EdgesAgreeWithPrintf) {
  const double cases[] = {
      0.0, -0.0, 1.0, -1.0, 0.5, 1e-4, -1e-4, 9.99999999999949e-5, 9.9999999999995e-5, 0.000123456789012345,
      0.0166666666721, 0.016666666721, 18.6139818986, 1e11, 99999999999.9, 99999999999.95, 1e11 - 0.01,
      1e12, 123456789012.5, 2451544.5, 2461410.50001, 360.0, 359.9999999999995, 23.99999999999999,
      1234567890.125, 1234567890.375, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 9.99999999999, 9.999999999995,
      9.9999999999949, 0.00099999999999950, 1e-5, 1e300, 5e-324, -2.5, 12345.6789012345,
      std::nextafter(1e-4, 0.0), std::nextafter(1e11, 0.0), std::nextafter(1e11, 1e12),
  };
  for (double x : cases) EXPECT_EQ(full_precision_of(x), printf_g12(x)) << x;
}

// The generator starts from a fixed state, so a failure can be repeated. ASSERT stops at the first
// mismatch instead of reporting thousands.
TEST(FullPrecision, RandomValuesOfEveryScaleAgreeWithPrintf) {
  // Random bits over the exponents a listing holds and beyond; and values
  // with few decimals, which land near the halfway cases.
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  // A xorshift step that changes the captured state. The state must never be zero, because zero
  // would only produce zeros.
  const auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 400000; ++i) {
    const std::uint64_t bits = next();
    // The shift leaves 52 bits, and the divisor is 2^52, so the mantissa is exact and lies in [1,
    // 2).
    const double mantissa = 1.0 + static_cast<double>(bits >> 12) / 4503599627370496.0;
    // The exponent runs from -20 to 39, which covers values from about 1e-6 to 1e12. The remainder
    // is converted to int before the subtraction, since an unsigned result below 20 would wrap
    // around.
    const int exponent = static_cast<int>(next() % 60) - 20;
    double x = std::ldexp(mantissa, exponent);
    // The lowest bit was shifted out of the mantissa, so the sign is independent of it.
    if (bits & 1) x = -x;
    ASSERT_EQ(full_precision_of(x), printf_g12(x)) << x;
    const double few = static_cast<double>(static_cast<std::int64_t>(next() % 10000000000000ULL)) /
                       std::pow(10.0, static_cast<int>(next() % 14));
    ASSERT_EQ(full_precision_of(few), printf_g12(few)) << few;
    // Dividing by a power of two keeps these values exact, so some are true ties: 10000000000.5 /
    // 4 = 2500000000.125 has thirteen digits, and the last one is a 5.
    const double half = (static_cast<double>(next() % 100000000000ULL) + 0.5) / std::ldexp(1.0, static_cast<int>(next() % 20));
    ASSERT_EQ(full_precision_of(half), printf_g12(half)) << half;
    // Thirteen digits ending in 5, and their neighbours: the nearest
    // doubles to the halfway cases, where a product formed in doubles could
    // round the other way.
    const double tie = static_cast<double>((1000000000000ULL + next() % 9000000000000ULL) / 10 * 10 + 5) /
                       std::pow(10.0, static_cast<int>(next() % 14));
    for (double t : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)})
      ASSERT_EQ(full_precision_of(t), printf_g12(t)) << t;
  }
}

}  // namespace
}  // namespace tarvo
