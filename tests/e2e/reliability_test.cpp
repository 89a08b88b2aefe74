// What a hostile user once broke, as that user would try it: settings files
// read in part and saved over, a per-user file that cannot be looked at,
// a search sent past the years, values no field may hold, a save cut off by
// a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

// Each test drives the real program in a terminal: it starts tarvo with chosen arguments,
// environment and directory, types keys, and compares fixed screen cells, the exit status or files
// on disk with what is expected. No key is sent before the screen shows the prompt or cursor
// position that takes it, since an earlier key could reach the wrong prompt. A Place is a row, a
// column and a width, so an expected text has to include its padding: SEARCH_STATE is 7 wide and
// reads "    off". The tests share no state, as each makes its own terminal and, where it needs
// files, its own scratch directory.
inline constexpr Place SEARCH{8, 1, 6};
inline constexpr Place SEARCH_STATE{8, 17, 7};
inline constexpr Place SUN_ROW_LABEL{13, 1, 2};

// Ends tarvo with ^C, which exits with status 0.
void interrupt_tarvo(Terminal& t) {
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

// ^W and y; the outcome on the message line (its end, as a long name
// loses its start), then back to field selection.
void save(Terminal& t, const std::string& file, const std::string& outcome) {
  // The selection has to be on NStep when this is called, because the last wait expects to find it
  // there again. A failed ASSERT leaves only this function, not the test that called it.
  t.key(23);
  ASSERT_TRUE(t.wait_for("? (y) ")) << t.screen_text();
  // The name must have at least 20 characters: with fewer, the unsigned subtraction wraps round
  // and substr throws.
  EXPECT_TRUE(contains(t.row_text(1), file.substr(file.size() - 20))) << t.screen_text();
  t.key('y');
  ASSERT_TRUE(t.wait_for(outcome)) << t.screen_text();
  // The notice stays until the next key, which then acts: ^L only redraws.
  t.key(12);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
}

TEST(SettingsFiles, ALineOverSixtyFourKilobytesIsSkippedAndTheSettingsAfterItCount) {
  ScratchDir dir;
  // LAT stands before the long line, TEMP and PROPTS after it, so the fields on the screen tell
  // how far the reading got. The comment line is 70001 bytes, above the 65536 of 64 KiB.
  const std::string file = dir.write("long.cfg", "LAT=11\n#" + std::string(70000, 'x') + "\nTEMP=1\nPROPTS=SM\n");
  Terminal t = Terminal::start({"-s", "-c", file}, {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), "  11:00:00");
  EXPECT_EQ(shown(t, TEMP), "     1 F") << t.screen_text();
  // The Sun's row is there because of the S in PROPTS, the last line of the file.
  EXPECT_EQ(shown(t, SUN_ROW_LABEL), "Su") << t.screen_text();
  save(t, file, "Settings saved to ");
  const std::string saved = read_file(file);
  EXPECT_TRUE(contains(saved, "\nTEMP=1\nPROPTS=SM\n")) << saved.substr(saved.size() - 200);
  EXPECT_TRUE(contains(saved, "#" + std::string(70000, 'x') + "\n")) << "the long comment stays";
  interrupt_tarvo(t);
}

TEST(SettingsFiles, AFileReadOnlyInPartIsNeverSavedOver) {
  ScratchDir dir;
  // NULs past 64 KiB are no text: the reading ends there.
  const std::string contents = "LAT=11\n" + std::string(70000, '\0') + "\nTEMP=1\n";
  const std::string file = dir.write("binary.cfg", contents);
  Terminal t = Terminal::start({"-s", "-c", file}, {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), "  11:00:00");
  save(t, file, file.substr(file.size() - 20) + ": it was not read to its end");
  // A save from what was read would lose TEMP=1, which lies beyond the NULs, so the refusal has to
  // leave every byte as it was.
  EXPECT_EQ(read_file(file), contents);
  interrupt_tarvo(t);
}

TEST(SettingsFiles, APerUserFileThatCannotBeLookedAtIsNoFile) {
  ScratchDir dir;
  // Another user must be able to pass through the scratch directory, or the second part would fail
  // here and not at home, the directory under test.
  chmod(dir.path().c_str(), 0755);
  // An XDG_CONFIG_HOME longer than a path may be.
  const std::string too_long = "/" + std::string(PATH_MAX, 'x');
  {
    Terminal t = Terminal::start({"-s"}, {{"XDG_CONFIG_HOME", too_long}}, dir.path());
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    interrupt_tarvo(t);
  }
  // A home its user may not search, for a user other than root (who may
  // search anything).
  const std::string home = dir.path() + "/home";
  std::filesystem::create_directories(home + "/.config/tarvo");
  // LAT=5 is the marker: it would show as 5:00:00 if the file were read. The unnamed stream closes
  // at the end of the statement, so the text is on disk before the mode changes.
  std::ofstream(home + "/.config/tarvo/tarvo.cfg") << "LAT=5\n";
  const bool as_root = geteuid() == 0;
  // Root keeps 0700, which shuts out the user 65534 it is about to become. Any other user owns
  // home and is shut out only by mode 0.
  chmod(home.c_str(), as_root ? 0700 : 0);
  if (as_root && access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv to leave root with";
  {
    const std::map<std::string, std::string> env = {{"HOME", home}, {"XDG_CONFIG_HOME", ""}};
    // setpriv replaces itself with tarvo, so the keys and the exit status still belong to the
    // process started here. Clearing the groups drops root's supplementary ones, which would
    // otherwise be kept.
    Terminal t = as_root ? Terminal::launch("/usr/bin/setpriv",
                                            {"--reuid=65534", "--regid=65534", "--clear-groups", TARVO_BINARY, "-s"},
                                            env, dir.path(), 25, 80)
                         : Terminal::start({"-s"}, env, dir.path());
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    EXPECT_EQ(shown(t, LAT), "   0:00:00");
    interrupt_tarvo(t);
  }
  // Without this the owner could neither list nor remove what is under home.
  chmod(home.c_str(), 0700);
  // Named files must still open.
  Terminal t = Terminal::start({"-s", "-c", too_long}, {}, dir.path());
  // The same path was passed over as XDG_CONFIG_HOME; given with -c it ends the start with status
  // 1.
  EXPECT_EQ(t.wait_exit(), 1);
}

TEST(Search, FindZeroOnAFunctionWithNoZeroKeepsTheMomentAndSaysWhy) {
  Terminal t = Terminal::start({"-s", "LAT=40:30", "LONG=80", "UD=7/4/1990", "UT=20:00", "PROPTS=S"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "number of steps to run: ")) << t.screen_text();
  // The run needs passes to spare, so that the search ends it and not the count in NStep.
  t.keys("200\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "j", STPSZ));
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "step size increment")) << t.screen_text();
  t.keys("1:00:00\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, STPSZ)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "hkk", SEARCH)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Find extreme, Find 0")) << t.screen_text();
  t.key('l');
  // "Select: " takes 8 columns and "Find extreme, " 14, so Find 0 starts at column 23. RETURN has
  // to wait until the cursor is there, or it could choose the first item.
  ASSERT_TRUE(t.wait_for_cursor(1, 23)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Function: ")) << t.screen_text();
  // An altitude is never below -90, so the function stays at 10 or more and has no zero to find.
  t.keys("sun.alt + 100\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, SEARCH)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Search stopped: its next step would leave the years 4713 BC to AD 9999"))
      << t.screen_text();
  EXPECT_FALSE(contains(t.screen_text(), "Floating point error")) << t.screen_text();
  // The secant wanders off through the centuries; the moment shown is the
  // last one it evaluated, a real date.
  const double jd = shown_number(t, JULIAN_DATE);
  // Day 0 is noon on 1 January 4713 BC, and 5373484.5 is the midnight that ends AD 9999, so the
  // upper bound itself is already outside.
  EXPECT_TRUE(jd >= 0.0 && jd < 5373484.5) << t.screen_text();
  // Asterisks fill a field whose value does not fit, as the Julian date does for 1e300.
  EXPECT_FALSE(contains(shown(t, UTC_DATE), "*")) << t.screen_text();
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, SEARCH)) << t.screen_text();
  // Exact comparison works because both numbers are read back from the same displayed digits.
  EXPECT_EQ(shown_number(t, JULIAN_DATE), jd) << "the stop keeps it";
  // Neither the hour typed above nor the step that was refused stays in StpSz.
  EXPECT_EQ(shown(t, STPSZ), "  0:00:00") << t.screen_text();
  EXPECT_EQ(shown(t, SEARCH_STATE), "    off");
  interrupt_tarvo(t);
}

TEST(Numbers, ValuesNoFieldMayHoldAreRefusedAtPromptsAndInSettings) {
  // The last member is what the field shows after the refusal: its starting value, not the nearest
  // limit. The longitude is one second past 180 degrees, which tests the edge of the range.
  const RefusedSetting cases[] = {
      {"TEMP=1e308", "Refused: 1e308 is out of range", TEMP, "    32 F"},
      {"PRES=1e308", "Refused: 1e308 is out of range", {7, 50, 9}, " 0.00 in "},
      {"LAT=400", "Refused: 400 is out of range", LAT, "   0:00:00"},
      {"LONG=-180:00:01", "Refused: -180:00:01 is out of range", {4, 48, 10}, "   0:00:00"},
  };
  // A fatal failure inside the helper would only return from it; the macro makes it end this test
  // too.
  for (const RefusedSetting& c : cases) ASSERT_NO_FATAL_FAILURE(expect_refused_at_start(c));
  Terminal t = Terminal::start({"-s", "LAT=40"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "lkkkkkk", LAT)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "latitude (+ north) (d:m:s): ")) << t.screen_text();
  t.keys("95N\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "Refused: 95N is out of range")) << t.screen_text();
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), "  40:00:00");
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "latitude (+ north) (d:m:s): ")) << t.screen_text();
  // S makes the value negative, so 90S is -90, exactly on the limit, which is accepted.
  t.keys("90S\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), " -90:00:00") << "the pole itself is a place";
  interrupt_tarvo(t);
}

// The names in dir that begin with prefix.
std::vector<std::string> names_beginning(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // rfind from position 0 can match only at the start, so this is a plain prefix test. The names
    // come in no particular order.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

TEST(Signals, ASignalDuringASaveLeavesNoTemporaryFile) {
  ScratchDir dir;
  // A file large enough that writing it takes a while.
  std::string contents = "LAT=10\n";
  while (contents.size() < 900000) contents += "# " + std::string(70, '-') + "\n";
  const std::string file = dir.write("c.cfg", contents);
  // The file carries over between rounds. Once a round has saved it, a later round that is cut off
  // leaves that saved text, which passes the last check as well.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    Terminal t = Terminal::start({"-s", "-c", file, "LAT=20"}, {}, dir.path());
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    t.key(23);
    ASSERT_TRUE(t.wait_for_at(1, 1, "Save settings to " + file + "? (y) ")) << t.screen_text();
    // The signal goes the moment the temporary file is made.
    const int watch = inotify_init1(IN_CLOEXEC);
    // The watch has to exist before y is typed: a file made earlier would give no event, and the
    // read below would block.
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
    t.key('y');
    // The kernel writes inotify_event records into this buffer, hence the alignment. It must hold
    // at least one record with its file name, or read fails.
    alignas(inotify_event) char events[4096];
    ASSERT_GT(read(watch, events, sizeof events), 0);
    t.send_signal(SIGTERM);
    close(watch);
    EXPECT_EQ(t.wait_exit(), 128 + SIGTERM);
    EXPECT_EQ(names_beginning(dir.path(), ".c.cfg."), std::vector<std::string>{});
    const std::string now = read_file(file);
    // "LAT=10\n" is 7 characters and "LAT=20:00:00\n" is 13. Everything after the old first line
    // must therefore follow the new one at once and unbroken; a partly written file fails both
    // tests.
    const bool saved = now.rfind("LAT=20:00:00\n", 0) == 0 && now.find(contents.substr(7)) == 13;
    EXPECT_TRUE(now == contents || saved) << "the file is the old one or the saved one, whole";
  }
}

TEST(MainScreen, AJulianDateOfAnySizeLeavesItsLabelWhole) {
  // The label takes 10 columns and leaves 14 for the number. Decimals give way as the whole part
  // grows: five for 2451545, four for 100000000, three for -123456789. A number that still does
  // not fit becomes 14 asterisks.
  struct Case {
    const char* setting;
    const char* shown;  // columns 1 to 24 of row 5
  } cases[] = {
      {"JD=2451545", "JulianDate2451545.00000 "},
      {"UD=-10000", "JulianDate-1931076.50000"},
      {"JD=100000000.25", "JulianDate100000000.2500"},
      {"JD=-123456789.5", "JulianDate-123456789.500"},
      {"JD=1e300", "JulianDate**************"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Terminal t = Terminal::start({"-s", c.setting});
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    EXPECT_EQ(t.text_at(5, 1, 24), c.shown) << t.screen_text();
    interrupt_tarvo(t);
  }
}

TEST(Pager, UtfEightTextShowsAsTextWhereTheTerminalIsUtfEight) {
  const std::string text = "\u00c5ngstr\u00f6m 45\u00b0 \u00b10.5 \u00b5m \u2014 Z\u00fcrich\n";
  std::string eighty;
  // 80 characters but 160 bytes in UTF-8: a pager that counted bytes would break this line over
  // two rows.
  for (int i = 0; i < 80; ++i) eighty += "\u00e9";
  struct Case {
    const char* lang;
    std::string first, second;
  } cases[] = {
      {"C.UTF-8", "\u00c5ngstr\u00f6m 45\u00b0 \u00b10.5 \u00b5m \u2014 Z\u00fcrich", eighty},
      // Elsewhere each character is one '?', not one for each of its bytes.
      {"C", "?ngstr?m 45? ?0.5 ?m ? Z?rich", std::string(80, '?')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    ScratchDir dir;
    // A line of 80 characters is followed by an empty one, as in ASCII.
    dir.write("tarvo.lst", text + eighty + "\nnext\n");
    Terminal t = Terminal::start({"-s"}, {{"LANG", c.lang}}, dir.path());
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    // From NStep, h lands on Plot in the same row, then k goes up to Search and k again to the
    // field above it.
    t.keys("hkk\r");
    ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields,")) << t.screen_text();
    t.keys("l\r");
    ASSERT_TRUE(t.wait_for_at(1, 1, "file to read <tarvo.lst>: ")) << t.screen_text();
    t.key('\r');
    // This notice comes after the text, so the rows are compared only once they are all drawn.
    ASSERT_TRUE(t.wait_for("[End-of-file. Hit any key to resume...]")) << t.screen_text();
    EXPECT_EQ(t.row_text(1).substr(0, c.first.size()), c.first) << t.screen_text();
    EXPECT_EQ(t.row_text(2), c.second) << t.screen_text();
    EXPECT_EQ(t.row_text(3), std::string(80, ' ')) << t.screen_text();
    EXPECT_EQ(t.row_text(4).substr(0, 5), "next ") << t.screen_text();
    t.key(' ');
    ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields,")) << t.screen_text();
    // ^C is sent from the open menu here and ends the program just as it does from field
    // selection.
    interrupt_tarvo(t);
  }
}

TEST(Startup, AnUnknownOrEmptyTermSaysWhatItWasAndWhatToTry) {
  struct Case {
    const char* term;  // empty: unset
    const char* message;
  } cases[] = {
      {"bogus", "tarvo: the terminal type TERM=bogus is not one this system knows; try TERM=xterm-256color"},
      {"", "tarvo: TERM is not set, so the terminal type is unknown; try TERM=xterm-256color"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    // The first message has 89 characters; at 80 columns it would be split and the search for it
    // would fail.
    Terminal t = Terminal::start({"-s"}, {{"TERM", c.term}}, "", 25, 160);  // the message on one row
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_TRUE(contains(t.screen_text(), c.message)) << t.screen_text();
    // These are the words curses prints when it gives up and exits by itself, so their absence
    // shows that tarvo reported the problem in its own way.
    EXPECT_FALSE(contains(t.screen_text(), "Error opening terminal")) << t.screen_text();
    EXPECT_FALSE(contains(t.screen_text(), "Sanitizer")) << "nothing leaked\n" << t.screen_text();
    EXPECT_TRUE(t.left_in_normal_mode());
  }
}

}  // namespace
}  // namespace tarvo::e2e
