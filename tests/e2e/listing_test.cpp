// Listing, as a user does it: fields picked on the screen, a file named
// and titled, a run of steps; the lines read back from the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output_steps.h"
#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

constexpr char LISTING_FILE[] = "tarvo.lst";

std::vector<std::string> args_with(std::vector<std::string> more) {
  std::vector<std::string> args = kSiteArgs;
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

void begin_untitled(Terminal& t) {
  begin_listing_file(t, "");
  ASSERT_TRUE(answer(t, "Title (q to skip): ", "q")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(LISTING_STATE.row, LISTING_STATE.col, " on")) << t.screen_text();
  EXPECT_EQ(t.text_at(NOTICE_ROW, NOTICE_COL, 17), NEW_CIRCUMSTANCES);
}

// " 1/01/2000", the UTC date, and the Sun's altitude, both as printed.
std::string date_and_sun_line(int k) {
  const Circumstances c = site_after(k, 1.0);
  return date_text(c) + "  " + altitude_text(SUN, c) + "  ";
}

// d: the UTC date; S then lll: the Sun's row from R.A. to Alt.
const std::vector<std::string> kDateAndSunAltitude = {"d", "Slll"};

TEST(Listing, UtcDateAndSunAltitudeOverTwentyFourHourlySteps) {
  Terminal t = Terminal::start(args_with({"STPSZ=1:00:00", "PROPTS=S"}));
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(t.text_at(LISTING_STATE.row, LISTING_STATE.col, 3), "off");
  pick_fields(t, kDateAndSunAltitude);
  begin_untitled(t);
  // After the change the first pass is at the moment shown: 0h to 23h.
  ASSERT_TRUE(run_steps(t, 24, "23:00:00")) << t.screen_text();
  const std::vector<std::string> lines = lines_of(read_file(t.cwd() + "/" + LISTING_FILE));
  ASSERT_EQ(lines.size(), 24u);
  for (int k = 0; k < 24; ++k) EXPECT_EQ(lines[k], date_and_sun_line(k)) << "pass " << k;
  EXPECT_EQ(lines[0].substr(0, 12), " 1/01/2000  ");
  // The screen is up to date after the run that wrote with it suppressed.
  EXPECT_EQ(t.text_at(13, 26, 6), altitude_text(SUN, site_after(23, 1.0))) << t.screen_text();

  // The Listing field while listing is on closes the file, with no menu.
  t.key('L');
  ASSERT_TRUE(t.wait_for_cursor(7, 1));
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(LISTING_STATE.row, LISTING_STATE.col, "off")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, {7, 1, 1})) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Listing, AppendedTitleAndLinesFollowTheOldContents) {
  ScratchDir dir;
  dir.write(LISTING_FILE, "old title\nold line\n");
  Terminal t = Terminal::start(args_with({"STPSZ=1:00:00", "PROPTS=S"}), {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  pick_fields(t, kDateAndSunAltitude);
  begin_listing_file(t, "");
  ASSERT_TRUE(answer(t, "files exists; append or overwrite (a/o)?: ", "xa")) << t.screen_text();
  ASSERT_TRUE(answer(t, "Title (q to skip): ", "second run\r")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, {7, 1, 1})) << t.screen_text();
  ASSERT_TRUE(run_steps(t, 2, " 1:00:00")) << t.screen_text();
  EXPECT_EQ(read_file(dir.path() + "/" + LISTING_FILE), "old title\nold line\nsecond run\n" +
                                                            date_and_sun_line(0) + "\n" +
                                                            date_and_sun_line(1) + "\n");

  // Closed, then shown in the pager from the menu, which starts on the
  // item chosen last (Begin listing).
  t.key('L');
  ASSERT_TRUE(t.wait_for_cursor(7, 1));
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(LISTING_STATE.row, LISTING_STATE.col, "off")) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(answer(t, "Select: Select fields, Display a listing file, Begin listing", "h\r"))
      << t.screen_text();
  ASSERT_TRUE(answer(t, "file to read <tarvo.lst>: ", "\r")) << t.screen_text();
  ASSERT_TRUE(t.wait_for("[End-of-file. Hit any key to resume...]")) << t.screen_text();
  EXPECT_EQ(t.row_text(1).substr(0, 9), "old title");
  EXPECT_EQ(t.row_text(4),
            date_and_sun_line(0) + std::string(80 - date_and_sun_line(0).size(), ' '));
  t.key(' ');
  ASSERT_TRUE(t.wait_for_at(1, 1, SELECT_ITEMS)) << t.screen_text();
  EXPECT_EQ(t.text_at(7, 1, 7), "Listing") << "the main screen is back";
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, {7, 1, 1})) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Listing, FieldOfARowNoLongerShownRepeatsItsLastText) {
  Terminal t = Terminal::start(args_with({"STPSZ=1:00:00", "PROPTS=M"}));
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // The UTC time (where picking starts), the Moon's altitude, and the Sun's
  // altitude, whose row is never shown.
  pick_fields(t, {"", "Mlll", "Slll"});
  begin_untitled(t);
  ASSERT_TRUE(run_steps(t, 1, " 0:00:00")) << t.screen_text();
  // The Moon's row off: RETURN on its label.
  t.key('M');
  ASSERT_TRUE(t.wait_for_cursor(14, 1));
  t.key('\r');
  ASSERT_TRUE(t.wait_until([&] { return t.text_at(14, 26, 6) == "      "; })) << t.screen_text();
  ASSERT_TRUE(run_steps(t, 3, " 3:00:00")) << t.screen_text();
  const std::vector<std::string> lines = lines_of(read_file(t.cwd() + "/" + LISTING_FILE));
  ASSERT_EQ(lines.size(), 4u);
  const std::string moon = altitude_text(MOON, site_after(0, 1.0));
  const char* kTimes[] = {" 0:00:00", " 1:00:00", " 2:00:00", " 3:00:00"};
  for (int k = 0; k < 4; ++k) {
    // The Sun's column was never logged: empty, two blanks only.
    EXPECT_EQ(lines[k], std::string(kTimes[k]) + "  " + moon + "    ") << "pass " << k;
  }
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Listing, FullDeviceShowsTheErrorAndTheProgramRunsOn) {
  Terminal t = Terminal::start(args_with({"STPSZ=1:00:00", "PROPTS=S"}));
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  pick_fields(t, kDateAndSunAltitude);
  begin_listing_file(t, "/dev/full");
  ASSERT_TRUE(answer(t, "files exists; append or overwrite (a/o)?: ", "o")) << t.screen_text();
  ASSERT_TRUE(answer(t, "Title (q to skip): ", "q")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(LISTING_STATE.row, LISTING_STATE.col, " on")) << t.screen_text();
  t.keys("zk\r");
  ASSERT_TRUE(answer(t, NSTEP_PROMPT, "5\r")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key('q');
  // The first line cannot be written: the message waits for a key, the
  // listing is off, and the run goes on to its end.
  ASSERT_TRUE(t.wait_for_at(1, 1, "can not write /dev/full: No space left on device"))
      << t.screen_text();
  EXPECT_EQ(t.text_at(LISTING_STATE.row, LISTING_STATE.col, 3), "off");
  t.key(' ');
  ASSERT_TRUE(t.wait_for_at(UTC_TIME.row, UTC_TIME.col, " 4:00:00")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(t.text_at(LISTING_STATE.row, LISTING_STATE.col, 3), "off");
  EXPECT_FALSE(t.exited());
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

// RFC 4180 records: fields split at commas, quoted fields unquoted, CRLF
// line ends required.
std::vector<std::vector<std::string>> parse_csv(const std::string& text, bool& crlf) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  crlf = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quoted) {
      if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      row.push_back(field);
      field.clear();
    } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(field);
      field.clear();
      rows.push_back(row);
      row.clear();
      ++i;
    } else if (ch == '\n') {
      crlf = false;
    } else {
      field += ch;
    }
  }
  return rows;
}

TEST(Listing, CsvFileReadsBackWithItsHeaderAndNumbers) {
  Terminal t = Terminal::start(args_with({"STPSZ=1:00:00", "PROPTS=S"}));
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  pick_fields(t, {"", "d", "Slll"});
  begin_listing_file(t, "sun.csv");
  // The title is a record of its own, ahead of the header.
  ASSERT_TRUE(answer(t, "Title (q to skip): ", "Sun, hourly\r")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(LISTING_STATE.row, LISTING_STATE.col, " on")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, {7, 1, 1})) << t.screen_text();
  ASSERT_TRUE(run_steps(t, 3, " 2:00:00")) << t.screen_text();
  bool crlf = false;
  const auto rows = parse_csv(read_file(t.cwd() + "/sun.csv"), crlf);
  EXPECT_TRUE(crlf);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Sun, hourly", "", ""}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"UTC", "UTC.date", "sun.alt"}));
  for (int k = 0; k < 3; ++k) {
    const Circumstances c = site_after(k, 1.0);
    const std::vector<std::string>& row = rows[k + 2];
    ASSERT_EQ(row.size(), 3u);
    EXPECT_NEAR(std::stod(row[0]), k, 1e-9) << "UTC hours";
    EXPECT_EQ(row[1], "2000-01-01");
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", altitude_deg(SUN, c));
    EXPECT_EQ(row[2], text) << "pass " << k;
    EXPECT_NEAR(std::stod(row[2]), altitude_deg(SUN, c), 1e-9);
  }
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace
}  // namespace tarvo::e2e
