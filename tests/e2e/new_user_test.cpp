// What a new user trips on, second round: the zone chosen by name, a saved
// run, prompts and notices, the mouse, the object picker, the highlight,
// plot labels and the words of the help.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "output_steps.h"
#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

TEST(Words, DashHPrintsTheHelpAsDashDashHelpDoes) {
  Terminal help = Terminal::start({"--help"}, {}, "", 50, 100);
  ASSERT_EQ(help.wait_exit(), 0);
  for (const char* option : {"-h", "-sh"}) {
    SCOPED_TRACE(option);
    Terminal t = Terminal::start({option}, {}, "", 50, 100);
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_EQ(t.screen_text(), help.screen_text());
    EXPECT_TRUE(contains(t.screen_text(), "tarvo -h | --help | --version")) << t.screen_text();
  }
}

TEST(Words, TheMarksAfterRiseAndSetTimesAreExplainedInF1TheReadmeAndTheManual) {
  Terminal t = Terminal::start({"-s"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.keys("\x1bOP");
  ASSERT_TRUE(t.wait_for("[Hit any key to continue or q to quit...]")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  std::string pages;
  ASSERT_NO_FATAL_FAILURE(read_help_pages(t, pages));
  EXPECT_TRUE(contains(pages, "+ after a time: the event falls within 4 minutes of midnight")) << pages;
  EXPECT_TRUE(contains(pages, "- before Trans Alt")) << pages;
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  exit_tarvo(t);

  const std::string readme = read_file(source_dir() + "/README.md");
  EXPECT_TRUE(contains(readme, "a `+` after a rise, transit or set time marks an event"));
  EXPECT_TRUE(contains(readme, "A `-` before Trans\n  Alt is a transit below the horizon"));
  const std::string manual = read_file(source_dir() + "/docs/tarvo.1");
  EXPECT_TRUE(contains(manual, "\\fB+\\fP after a rise, transit or set time marks an event"));
  EXPECT_TRUE(contains(manual, "\\fB\\-\\fP before Trans Alt"));
}


TEST(Words, TheReadmesPerformanceTableIsOneRunWithItsRatiosAsMeasured) {
  const std::string readme = read_file(source_dir() + "/README.md");
  const std::size_t start = readme.find("## Performance");
  ASSERT_NE(start, std::string::npos);
  const std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
  EXPECT_TRUE(contains(section, "ERFA, the 9 bodies it has (Sun, Moon, Mercury to Neptune)")) << section;
  EXPECT_FALSE(contains(section, "No other almanac program")) << "the table runs two";
  // Each row with a peer's figure and a ratio: the ratio is the peer's
  // figure over tarvo's, to the rounding of the figures.
  const std::regex row(R"(\| [^|]+ \| ([0-9.]+) (µs|s)[^|]*\| [^|]*?: ([0-9,.]+) (µs|s)[^|(]*\(([0-9.]+)×\) \|)");
  int rows = 0;
  for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it) {
    const auto number = [](std::string text) {
      std::erase(text, ',');
      return std::stod(text);
    };
    const double ours = number((*it)[1]) * ((*it)[2] == "s" ? 1e6 : 1.0);
    const double theirs = number((*it)[3]) * ((*it)[4] == "s" ? 1e6 : 1.0);
    const double ratio = number((*it)[5]);
    EXPECT_NEAR(theirs / ours, ratio, ratio * 0.06) << (*it)[0];
    ++rows;
  }
  EXPECT_EQ(rows, 4) << section;
}

// The zone chosen by name.

constexpr Place ZONE_NAME{3, 1, 3};
constexpr Place TZ_FIELD{8, 49, 9};

TEST(Zone, AZoneChosenByNameStaysAcrossNowAndTheClock) {
  // UT=n after the place, on the command line, with the system's zone UTC.
  ScratchDir home;
  const std::map<std::string, std::string> env{{"HOME", home.path()},
                                               {"XDG_CONFIG_HOME", home.path() + "/config"}};
  Terminal t = Terminal::start({"-s", "SITE=Madrid", "UT=n"}, env);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const auto madrid = [&] {
    const std::string name = shown(t, ZONE_NAME);
    return (name == "CET" && shown(t, TZ_FIELD) == " -1:00:00") ||
           (name == "CES" && shown(t, TZ_FIELD) == " -2:00:00");
  };
  EXPECT_TRUE(madrid()) << t.screen_text();
  // n typed in the UTC date.
  ASSERT_TRUE(move_to(t, "d", UTC_DATE)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "utc date (m/d/y")) << t.screen_text();
  t.keys("n\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, UTC_DATE)) << t.screen_text();
  EXPECT_TRUE(madrid()) << t.screen_text();
  // The clock: steps of r.
  ASSERT_TRUE(move_to(t, "z", STPSZ)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "step size increment")) << t.screen_text();
  t.keys("r\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, STPSZ)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, STPSZ)) << t.screen_text();
  EXPECT_TRUE(madrid()) << t.screen_text();
  // And ^W saves it by its name.
  t.key(23);
  ASSERT_TRUE(t.wait_for("Save settings to")) << t.screen_text();
  t.key('y');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Settings saved to ")) << t.screen_text();
  t.key(12);
  ASSERT_TRUE(wait_for_edit_prompt(t, STPSZ)) << t.screen_text();
  exit_tarvo(t);
  const std::string saved = read_file(home.path() + "/config/tarvo/tarvo.cfg");
  EXPECT_TRUE(contains(saved, "ZONE=Europe/Madrid\n")) << saved;
  EXPECT_FALSE(contains(saved, "Etc/UTC")) << saved;
}

TEST(Zone, AZoneTakenFromTheSystemIsTakenAgainByNow) {
  Terminal t = Terminal::start({"-s", "TZONE=3", "TZNAME=XYZ", "UT=n"}, {{"TZ", "Asia/Tokyo"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, ZONE_NAME), "JST") << t.screen_text();
  EXPECT_EQ(shown(t, TZ_FIELD), " -9:00:00") << t.screen_text();
  exit_tarvo(t);
}

// One run's controls.

TEST(RunControls, CtrlWSavesNStepWithStpSzAndPauseSoTheNextStartRunsNoStrangerCount) {
  ScratchDir dir;
  // As make run reads it: the example's hour of clock steps, then the
  // user's own file over it.
  dir.write("tarvo.cfg", "JD=2451545\nSTPSZ=r\nPAUSE=5\nNSTEP=720\n");
  const std::map<std::string, std::string> env{{"HOME", dir.path() + "/home"},
                                               {"XDG_CONFIG_HOME", dir.path() + "/config"},
                                               {"TARVOCFG_READONLY", "1"}};
  {
    Terminal t = Terminal::start({"-s", "NSTEP=3", "STPSZ=0:10:00", "PAUSE=0"}, env, dir.path());
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    EXPECT_EQ(shown(t, NSTEP), "       1");
    t.key('\r');
    ASSERT_TRUE(t.wait_for_at(1, 1, "number of steps to run: ")) << t.screen_text();
    t.keys("3\r");
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    t.key(23);
    ASSERT_TRUE(t.wait_for("Save settings to " + dir.path() + "/config/tarvo/tarvo.cfg")) << t.screen_text();
    t.key('y');
    ASSERT_TRUE(t.wait_for_at(1, 1, "Settings saved to ")) << t.screen_text();
    exit_tarvo(t);
  }
  const std::string saved = read_file(dir.path() + "/config/tarvo/tarvo.cfg");
  for (const char* line : {"STPSZ=0:10:00\n", "PAUSE=0\n", "NSTEP=3\n"})
    EXPECT_TRUE(contains(saved, line)) << line << "\n" << saved;
  // The next start runs the saved three steps of ten minutes, not 719.
  Terminal t = Terminal::start({"-s"}, env, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(minutes_since(t, 2451545.0), 20) << t.screen_text();
  exit_tarvo(t);
}

TEST(RunControls, ARunAtStartUpShowsItsRunningMessage) {
  Terminal t = Terminal::start({"-s", "NSTEP=3", "STPSZ=1:00", "PAUSE=2"});
  ASSERT_TRUE(t.wait_for_at(1, 1, RUNNING_MESSAGE)) << t.screen_text();
  // Any key stops it, as any run.
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  exit_tarvo(t);
}

// Plot labels.

TEST(PlotLabels, LimitsThatReadTheSameInPercentGGetTheDigitsToTellThemApart) {
  ScratchDir dir;
  // A day of Julian dates across, the Sun's altitude up.
  dir.write("day.plt", "* a day\nS,2461410,-40\nS,2461410.25,10\nS,2461410.5,-40\nS,2461411,35.5\n");
  Terminal t = Terminal::start({"-s"}, {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "h", {9, 1, 1})) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields, Display a plot file")) << t.screen_text();
  t.keys("l\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "file to read <tarvo.plt>: ")) << t.screen_text();
  t.keys("day.plt\r");
  ASSERT_TRUE(t.wait_for_at(24, 1, "2461410 ")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  EXPECT_EQ(t.text_at(24, 70, 8), "2461411 ") << t.screen_text();
  // Limits that %g tells apart keep it.
  EXPECT_EQ(t.text_at(1, 1, 5), "35.5 ") << t.screen_text();
  EXPECT_EQ(t.text_at(23, 1, 4), "-40 ") << t.screen_text();
  t.key(' ');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields, Display a plot file")) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
  exit_tarvo(t);
}

// Prompts and notices.

TEST(Prompts, EscCancelsALinePromptAtAnyPointAndAOneKeyQuestion) {
  Terminal t = Terminal::start({"-s", "LAT=40"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "kkkkkk", LAT)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "latitude (+ north) (d:m:s): ")) << t.screen_text();
  t.keys("12:3");
  ASSERT_TRUE(t.wait_for_at(1, 29, "12:3")) << t.screen_text();
  t.key(27);
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), "  40:00:00") << "the field keeps its value";
  EXPECT_EQ(t.screen_text().find(NEW_CIRCUMSTANCES), std::string::npos) << t.screen_text();

  // The append-or-overwrite question of a listing file: Esc leaves the file
  // as it is, and listing stays off.
  ScratchDir dir;
  const std::string file = dir.write("old.lst", "keep me\n");
  ASSERT_NO_FATAL_FAILURE(pick_fields(t, {"kkkkk"}));  // a field of the upper screen
  ASSERT_NO_FATAL_FAILURE(begin_listing_file(t, file));
  ASSERT_TRUE(t.wait_for_at(1, 1, "files exists; append or overwrite (a/o)?: ")) << t.screen_text();
  t.key(27);
  ASSERT_TRUE(t.wait_until([&] { return t.text_at(7, 21, 3) == "off" && !contains(t.row_text(1), "a/o"); }))
      << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
  EXPECT_EQ(read_file(file), "keep me\n");
  // And the pop-up: Esc as q.
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields")) << t.screen_text();
  t.key(27);
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
  exit_tarvo(t);
}

TEST(Prompts, AFileNameTakesWhatTheMessageLineHasRoomFor) {
  ScratchDir dir;
  Terminal t = Terminal::start({"-s", "PROPTS=S", "UD=1/1/2000", "UT=12"}, {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_NO_FATAL_FAILURE(pick_fields(t, {"kkkkk"}));
  // 27 columns of prompt leave 52 for the name.
  const std::string name = "sesunset0100-with-a-name-far-beyond-fourteen.csv";
  ASSERT_NO_FATAL_FAILURE(begin_listing_file(t, name));
  ASSERT_TRUE(t.wait_for_at(1, 1, "Title (q to skip): ")) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
  exit_tarvo(t);
  // Written as CSV, as its name asks: the header row, CRLF line ends.
  const std::string written = read_file(dir.path() + "/" + name);
  const std::size_t line_end = written.find('\n');
  ASSERT_NE(line_end, std::string::npos) << written;
  EXPECT_EQ(written[line_end - 1], '\r') << written;
  EXPECT_EQ(written.find("  "), std::string::npos) << "no text listing\n" << written;
}

TEST(Notices, SettingsSavedLeavesTheNextKeyToTheScreen) {
  ScratchDir home;
  Terminal t = Terminal::start({"-s"}, {{"HOME", home.path()}, {"XDG_CONFIG_HOME", home.path() + "/config"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key(23);
  ASSERT_TRUE(t.wait_for("Save settings to")) << t.screen_text();
  t.key('y');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Settings saved to ")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  EXPECT_EQ(t.row_text(1).substr(0, 18), "Settings saved to ") << "stays until a key";
  // The ^D typed after it is not lost.
  t.key(4);
  ASSERT_TRUE(t.wait_for("Exit tarvo? (y)")) << t.screen_text();
  t.key('y');
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Notices, TheVersionAndTheOneLineHelpLeaveTheNextKeyToo) {
  Terminal t = Terminal::start({"-s"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key(22);
  ASSERT_TRUE(t.wait_for_at(1, 1, "tarvo version")) << t.screen_text();
  t.key('k');  // NStep to TZ at once
  ASSERT_TRUE(t.wait_for_cursor(8, 49)) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
  t.key('?');
  ASSERT_TRUE(t.wait_for_at(1, 1, "arrow keys move to field")) << t.screen_text();
  t.key('k');
  ASSERT_TRUE(wait_for_edit_prompt(t, {7, 50, 7})) << t.screen_text();
  exit_tarvo(t);
}

// The mouse.

TEST(Mouse, OnWhereTheTerminalHasItOffWithTarvoMouse0) {
  {
    Terminal t = Terminal::start({"-s"});
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    EXPECT_TRUE(t.mouse_reporting());
    exit_tarvo(t);
    EXPECT_FALSE(t.mouse_reporting()) << "the terminal is given back without it";
  }
  Terminal t = Terminal::start({"-s"}, {{"TARVO_MOUSE", "0"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_FALSE(t.mouse_reporting());
  exit_tarvo(t);
}

TEST(Mouse, OffWhileACommandHasTheTerminalOnAgainAfter) {
  Terminal t = Terminal::start({"-s", "LAT=40"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_TRUE(t.mouse_reporting());
  t.key('!');
  ASSERT_TRUE(t.wait_for_cursor(1, 2)) << t.screen_text();
  t.keys("echo COMMAND-OUTPUT\r");
  ASSERT_TRUE(t.wait_for("Hit any key to resume tarvo...")) << t.screen_text();
  EXPECT_FALSE(t.mouse_reporting()) << "the command gets the terminal without it";
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_TRUE(t.mouse_reporting());
  t.click(3, 55);
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  exit_tarvo(t);
}

TEST(Mouse, AClickMovesToTheNearestFieldInItsPanel) {
  Terminal t = Terminal::start({"-s", "LAT=40", "PROPTS=S", "MENU=RISET"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  struct Case {
    int row, col;
    Place lands;
  };
  const Case kCases[] = {
      {3, 55, LAT},                // on Lat's value
      {3, 44, LAT},                // on its label
      {10, 20, MENU_FIELD},        // on the menu's name, far from the label
      {10, 27, STPSZ},             // on StpSz's label, beside the Menu panel
      {2, 52, LAT},                // a row without fields: the nearer row that has one
      {13, 10, {13, 2, 1}},        // the Sun's rise time: only the row's label changes
      {25, 40, {24, 2, 1}},        // below the last row: the nearest row with a field
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    t.click(c.row, c.col);
    ASSERT_TRUE(wait_for_edit_prompt(t, c.lands)) << t.screen_text();
    t.key('d');  // back to a known field
    ASSERT_TRUE(wait_for_edit_prompt(t, UTC_DATE)) << t.screen_text();
  }
  // A shift-click is the terminal's own (its selection): nothing moves.
  t.click(3, 55, 4);
  t.key('k');
  ASSERT_TRUE(wait_for_edit_prompt(t, {3, 14, 10})) << t.screen_text();
  exit_tarvo(t);
}

TEST(Mouse, ADoubleClickChangesTheFieldAndTheWheelMovesARow) {
  Terminal t = Terminal::start({"-s", "LAT=40"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.click(9, 1, 65);  // wheel down: one row, not three
  ASSERT_TRUE(wait_for_edit_prompt(t, STPSZ)) << t.screen_text();
  t.click(9, 1, 64);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // A single click only moves there.
  t.click(3, 55);
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  t.key('d');
  ASSERT_TRUE(wait_for_edit_prompt(t, UTC_DATE)) << t.screen_text();
  // A double click, both clicks read at once, moves there and changes it
  // (a click on another cell before it begins no pair).
  t.double_click(3, 52);
  ASSERT_TRUE(t.wait_for_at(1, 1, "latitude (+ north) (d:m:s): ")) << t.screen_text();
  t.keys("41\r");
  ASSERT_TRUE(t.wait_for(NEW_CIRCUMSTANCES)) << t.screen_text();
  EXPECT_TRUE(t.wait_for_at(LAT.row, LAT.col, "  41:00:00")) << t.screen_text();
  exit_tarvo(t);
}

TEST(Mouse, AReportCutShortOrMalformedLeavesTheKeysAfterIt) {
  Terminal t = Terminal::start({"-s", "LAT=40"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // Cut by a key in the same read: the report is dropped, the key kept.
  t.keys("\x1b[<0;52k");
  ASSERT_TRUE(wait_for_edit_prompt(t, {8, 49, 7})) << t.screen_text();
  // Cut off at the end of a read, the key coming after: it is not lost,
  // however long it takes.
  t.keys("\x1b[<0;5");
  t.key('k');
  ASSERT_TRUE(wait_for_edit_prompt(t, {7, 50, 7})) << t.screen_text();
  // Two numbers only, then a whole report in the same read.
  t.keys("\x1b[<0;52M\x1b[<0;52;3M");
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  exit_tarvo(t);
}

TEST(Mouse, ATerminalWithoutTheSgrFormSendsTheOlderReports) {
  // GNU screen's entry: reports of three bytes, each number plus 32.
  Terminal t = Terminal::start({"-s", "LAT=40"}, {{"TERM", "screen"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_TRUE(t.mouse_reporting());
  const auto older = [](int button, int row, int col) {
    return std::string("\x1b[M") + static_cast<char>(32 + button) + static_cast<char>(32 + col) +
           static_cast<char>(32 + row);
  };
  t.keys(older(65, 9, 1));  // a notch of the wheel down
  ASSERT_TRUE(wait_for_edit_prompt(t, STPSZ)) << t.screen_text();
  t.keys(older(0, 3, 52) + older(3, 3, 52));  // a press and its release
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  exit_tarvo(t);
  EXPECT_FALSE(t.mouse_reporting());
}

TEST(Mouse, AClickChoosesAPopUpItemAndPicksInThePicker) {
  ScratchDir dir;
  dir.write("tarvo.db", "Vega,f,18:36:56,38:47:1,0.03,2000\nCeres,e,10.59,80.33,73.51,2.7675,0.2141,"
                        "0.0758,60.08,1/1.5/2000,2000.0,H3.34,G0.12,1.1\n");
  Terminal t = Terminal::start({"-s", "LAT=40", "UD=1/1/2000", "UT=12"}, {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "c", MENU_FIELD)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Data, (Rise/Set, ")) << t.screen_text();
  t.click(1, 17);  // on "(Rise/Set"
  ASSERT_TRUE(t.wait_for_at(10, 11, "Rise/Set Info")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();

  ASSERT_TRUE(move_to(t, "x", {23, 1, 1})) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Fixed, Elliptical, Hyperbolic, Parabolic, Lookup, ")) << t.screen_text();
  t.click(1, 53);  // on "Lookup"
  ASSERT_TRUE(t.wait_for_at(2, 1, "Vega     Ceres")) << t.screen_text();
  t.click(2, 12);  // on Ceres
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Fixed, Elliptical, Hyperbolic, Parabolic, Lookup, On")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(1, 16)) << "Elliptical current: Ceres was picked\n" << t.screen_text();
  t.key(27);
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
  exit_tarvo(t);
}

// The object picker.

TEST(Picker, TheCurrentNameInReverseItsRecordInFullAndSlashFinds) {
  ScratchDir dir;
  std::string db;
  for (int i = 0; i < 12; ++i) db += "Star" + std::to_string(i) + ",f,1:00:00,2:00:00,5,2000\n";
  db += "Andromeda Galaxy M31,f,0:42:44,41:16:09,3.4,2000\n";
  db += "Halley,e,162.24,58.15,111.85,17.94,0.01297,0.9673,0,2/9.45/1986,2000,g6,k2\n";
  dir.write("tarvo.db", db);
  Terminal t = Terminal::start({"-s"}, {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "x", {23, 1, 1})) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Fixed, Elliptical, Hyperbolic, Parabolic, Lookup, ")) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Page 1 (last). RETURN to select, p/n for previous/next page, q to quit"))
      << t.screen_text();
  ASSERT_TRUE(t.settle());
  EXPECT_TRUE(reversed_span(t, 2, 1, 5)) << "Star0 like the pop-up's item";
  t.key('l');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Star1: fixed")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  EXPECT_TRUE(reversed_span(t, 2, 10, 5));
  EXPECT_TRUE(reversed_span(t, 3, 1, 0));
  // Names are cut to 8 in the grid; / and a few letters, in any case.
  EXPECT_EQ(t.text_at(3, 28, 9), "Andromed ");
  t.keys("/m31\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "Andromeda Galaxy M31: fixed")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(3, 28)) << t.screen_text();
  ASSERT_TRUE(t.settle());
  EXPECT_TRUE(reversed_span(t, 3, 28, 8));
  t.keys("/ALLE\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "Halley: elliptical")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(3, 37)) << t.screen_text();
  // The search goes round from the start; one that finds nothing says so.
  t.keys("/star1\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "Star1: fixed")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(2, 10)) << t.screen_text();
  t.keys("/pluto\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "No name contains pluto")) << t.screen_text();
  t.key(' ');
  ASSERT_TRUE(t.wait_for_cursor(2, 10)) << "back where it was\n" << t.screen_text();
  t.key(27);  // Esc leaves the picker as q does
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Fixed, Elliptical, Hyperbolic, Parabolic, Lookup, ")) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
  exit_tarvo(t);
}

// The highlight.

TEST(Highlight, CoversTheWholeValueWhateverTheOtherMenusHaveThere) {
  Terminal t = Terminal::start({"-s", "LAT=40", "UD=3/20/2024", "UT=12", "PROPTS=S", "EPOCH=2000"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // Pick mode (Listing's Select fields) on Planet Data's Sun row: the
  // azimuth at column 19 is "177:08", and Separations has a field at 23.
  ASSERT_TRUE(move_to(t, "L", {7, 1, 7})) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields")) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "select field for column 1")) << t.screen_text();
  t.keys("Sll");
  ASSERT_TRUE(t.wait_for_cursor(13, 19)) << t.screen_text();
  ASSERT_TRUE(t.settle());
  const std::string value = t.text_at(13, 19, 7);
  EXPECT_EQ(value.substr(0, 4), "177:") << t.screen_text();
  EXPECT_TRUE(reversed_span(t, 13, 19, 6)) << value;
  // Esc ends the picking as q does, then leaves the menu.
  t.key(27);
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields, Display a listing file")) << t.screen_text();
  t.key(27);
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
  exit_tarvo(t);
}

}  // namespace
}  // namespace tarvo::e2e
