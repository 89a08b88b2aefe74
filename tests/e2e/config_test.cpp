// The configuration file and the command-line field settings at start-up:
// where the file is found, which lines count, who wins, and the fatal ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

constexpr char kUsage[] = "usage: [-c <configfile>] [-d <database>] [field=value ...]";

// Comment lines of every kind around the settings; the last line has no
// newline and must still count whole.
constexpr char kConfig[] =
    "# a comment\n"
    "\n"
    "   LAT=10 is blank-led, so a comment\n"
    "1990 starts with a digit\n"
    "*UD=3/3/1993\n"
    "UD=1/1/1990\n"
    "LAT=10:20:30\n"
    "TEMP=50";

TEST(Configuration, TarvoCfgInTheWorkingDirectoryIsReadAndTheCommandLineWins) {
  ScratchDir dir;
  dir.write("tarvo.cfg", kConfig);
  Terminal t = Terminal::start({"-s", "UD=2/1/1990"}, {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, UTC_DATE), " 2/01/1990") << "the command line is applied after the file";
  EXPECT_EQ(shown(t, LAT), "  10:20:30") << "a file line the command line leaves alone";
  EXPECT_EQ(shown(t, TEMP), "    50 F") << "the last line, without its newline";
  EXPECT_EQ(shown(t, UTC_TIME), "12:00:00") << "a date without a fraction keeps the time of day";
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Configuration, FoundThroughMinusCOrTarvocfgBeforeTheWorkingDirectory) {
  ScratchDir dir;
  dir.write("tarvo.cfg", "LAT=1\n");
  const std::string named = dir.write("named.cfg", "LAT=2\n");
  const std::string from_env = dir.write("env.cfg", "LAT=3\n");
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    const char* lat;
  } cases[] = {
      {{"-s"}, {}, "   1:00:00"},
      {{"-s"}, {{"TARVOCFG", from_env}}, "   3:00:00"},
      {{"-s", "-c", named}, {{"TARVOCFG", from_env}}, "   2:00:00"},
      {{"-sc", named}, {}, "   2:00:00"},  // letters combined: c takes the next argument
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat);
    Terminal t = Terminal::start(c.args, c.env, dir.path());
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    EXPECT_EQ(shown(t, LAT), c.lat);
    t.key(3);
    EXPECT_EQ(t.wait_exit(), 0);
  }
}

TEST(Configuration, MissingTarvocfgFileIsNoConfiguration) {
  ScratchDir dir;
  Terminal t = Terminal::start({"-s"}, {{"TARVOCFG", dir.path() + "/none.cfg"}}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), "   0:00:00");
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

struct FatalConfig {
  const char* contents;  // of tarvo.cfg in the working directory; none when null
  std::vector<std::string> args;
  std::string message;  // $ stands for the scratch directory
};

const FatalConfig kFatal[] = {
    // Keywords are compared case-sensitively.
    {"LAT=40\nlatitude=40\n", {"-s"}, "Bad field spec in tarvo.cfg: latitude=40"},
    {"# fine\nBOGUS=1", {"-s"}, "Bad field spec in tarvo.cfg: BOGUS=1"},
    {nullptr, {"-s", "-c", "$/missing.cfg"}, "Can not open $/missing.cfg"},
    {nullptr, {"-s", "LAT=1", "latitude=40"}, "Bad command line spec: latitude=40"},
    // At most 54 characters of the setting are shown.
    {nullptr,
     {"-s", "X23456789012345678901234567890123456789012345678901234567890"},
     "Bad command line spec: X23456789012345678901234567890123456789012345678901234"},
};

std::string expand(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find('$')) != std::string::npos;) text.replace(at, 1, dir);
  return text;
}

TEST(Configuration, FatalErrorsExitOneWithTheMessageReadableAfterwards) {
  for (const FatalConfig& c : kFatal) {
    SCOPED_TRACE(c.message);
    ScratchDir dir;
    if (c.contents) dir.write("tarvo.cfg", c.contents);
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(expand(a, dir.path()));
    Terminal t = Terminal::start(args, {}, dir.path());
    EXPECT_EQ(t.wait_exit(), 1);
    const std::string message = expand(c.message, dir.path());
    EXPECT_EQ(t.row_text(1), message + std::string(80 - message.size(), ' ')) << t.screen_text();
    EXPECT_EQ(t.row_text(2).substr(0, sizeof kUsage - 1), kUsage) << t.screen_text();
    EXPECT_TRUE(t.left_in_normal_mode());
  }
}

// Settings as the user would type them at the prompts, several at once.
TEST(Configuration, CommandLineSettingsReadAsTheirPromptsWould) {
  Terminal t = Terminal::start({"-s", "UD=7/4/1990", "UT=-1:0:0", "LONG=118:15", "TZONE=8",
                                "TZNAME=PSTX", "STPSZ=2d", "PROPTS=SM", "PROPTS+ev", "MENU=RISETS",
                                "LAT 40:30", "EPOCH=e"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const struct {
    int row, col;
    const char* text;
    const char* why;
  } kCells[] = {
      // UT is applied twice: -1:0:0 goes back an hour past midnight, twice.
      {4, 5, "23:00:00", "UT=-1:0:0 applied twice"},
      {4, 14, " 7/02/1990", "two days back"},
      {3, 1, "PST", "three characters of the zone name"},
      {3, 5, "15:00:00", "local time is 8 hours behind"},
      {4, 48, " 118:15:00", "longitude + west"},
      {8, 49, "  8:00:00", "TZONE"},
      {10, 32, "     2 dy", "%6.4g dy of 2 days"},
      {3, 48, "  40:30:00", "the character after the keyword is skipped, whatever it is"},
      {9, 50, "(OfDate)", "EPOCH=e"},
      {10, 11, "Rise/Set Info", "MENU=RISETS: a prefix of the value names the menu"},
  };
  for (const auto& c : kCells) {
    EXPECT_EQ(t.text_at(c.row, c.col, static_cast<int>(std::string(c.text).size())), c.text)
        << c.why << "\n"
        << t.screen_text();
  }
  // PROPTS=SM then PROPTS+ev: rows of the Sun, Moon, Mercury and Venus only.
  const struct {
    int row;
    bool filled;
  } kRows[] = {{13, true},  {14, true},  {15, true},  {16, true},  {17, false}, {18, false},
               {19, false}, {20, false}, {21, false}, {22, false}, {23, false}, {24, false}};
  for (const auto& r : kRows) {
    const bool blank = t.text_at(r.row, 4, 77) == std::string(77, ' ');
    EXPECT_EQ(blank, !r.filled) << "row " << r.row << "\n" << t.screen_text();
  }
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace
}  // namespace tarvo::e2e
