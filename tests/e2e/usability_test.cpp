// What a new user reaches for: the help, saving the settings, places by
// name, hemisphere letters, zones that follow their rules, and the
// highlight of the field under the cursor.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/help.h"
#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

constexpr char kF1[] = "\x1bOP";  // what xterm sends for F1
// A Place is row, column and width. shown gives the full width, so the expected strings carry the
// field's padding: "   3:42:00" is ten characters for this field.
constexpr Place LONG_FIELD{4, 48, 10};
constexpr Place TZ_FIELD{8, 49, 9};
// Three characters wide, so the longer zone names appear cut: CEST reads CES, AEDT reads AED.
constexpr Place ZONE_NAME{3, 1, 3};
constexpr Place LOCAL_TIME{3, 5, 8};
constexpr Place LOCAL_DATE{3, 14, 10};

TEST(Help, F1ShowsTheHelpPagesAndQGivesBackTheSameScreen) {
  Terminal t = Terminal::start({"-s", "UD=1/1/2000", "UT=12:00", "LAT=40", "PROPTS=TSM"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const std::string before = t.screen_text();

  t.keys(kF1);
  ASSERT_TRUE(t.wait_for_at(1, 1, "tarvo help")) << t.screen_text();
  ASSERT_TRUE(t.wait_for("[Hit any key to continue or q to quit...]")) << t.screen_text();
  EXPECT_TRUE(contains(t.screen_text(), "KEYS IN FIELD SELECTION"));
  // Every page, to the end: the fields, the menus, the settings and where
  // the configuration comes from.
  std::string pages;
  ASSERT_NO_FATAL_FAILURE(read_help_pages(t, pages));
  for (const char* part : {"Long", "+ WEST", "hours BEHIND UTC", "n means now", "Rise/Set Info",
                           "Separations", "PROPTS", "XDG_CONFIG_HOME", "^W", "man tarvo"}) {
    EXPECT_TRUE(contains(pages, part)) << part;
  }
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(t.screen_text(), before);

  // q at the first page comes back at once.
  t.keys(kF1);
  ASSERT_TRUE(t.wait_for("[Hit any key to continue or q to quit...]")) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(t.screen_text(), before);

  // After a change the notice stands over the screen, and stays (the full
  // redraw computes the rest afresh for the changed site).
  ASSERT_TRUE(move_to(t, "okkkkkk", LAT)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "latitude (+ north) (d:m:s): ")) << t.screen_text();
  t.keys("41\r");
  ASSERT_TRUE(t.wait_for_at(2, 31, "NEW CIRCUMSTANCES")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  t.keys(kF1);
  ASSERT_TRUE(t.wait_for("[Hit any key to continue or q to quit...]")) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  ASSERT_TRUE(t.settle());
  EXPECT_EQ(t.row_text(2), std::string(30, ' ') + "NEW CIRCUMSTANCES" + std::string(33, ' '));
  exit_tarvo(t);
}

TEST(Help, F1AnswersInTheSizeNoticeToo) {
  // 20 rows by 70 columns, too small for the main screen; the help must still open here, with the
  // shorter footer checked below.
  Terminal t = Terminal::start({"-s"}, {}, "", 20, 70);
  ASSERT_TRUE(t.wait_for("F1 shows the help")) << t.screen_text();
  t.keys(kF1);
  ASSERT_TRUE(t.wait_for_at(1, 1, "tarvo help")) << t.screen_text();
  EXPECT_TRUE(t.wait_for("[any key: more, q: back]")) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_for("tarvo needs a terminal of at least")) << t.screen_text();
  // ^C in the help ends the program, as it does everywhere.
  t.keys(kF1);
  ASSERT_TRUE(t.wait_for_at(1, 1, "tarvo help")) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Help, HelpAndVersionOptionsPrintAndExitZero) {
  {
    // 50 rows by 100 columns, because the output is read back from the screen: in a small terminal
    // the first lines could scroll away and long ones would be broken in two.
    Terminal t = Terminal::start({"--help"}, {}, "", 50, 100);
    EXPECT_EQ(t.wait_exit(), 0);
    const std::string out = t.screen_text();
    // The space after a short name keeps it from being found inside a longer one: "TARVOCFG " is
    // not satisfied by TARVOCFG_READONLY.
    for (const char* part : {"usage: tarvo [-c <configfile>] [-d <database>] [-i] [-s]", "-c <configfile>",
                             "-d <database>", "-i ", "-s ", "--version", "TZ ", "TARVOCFG ",
                             "TARVODB", "XDG_CONFIG_HOME", "TARVOCFG_READONLY"}) {
      EXPECT_TRUE(contains(out, part)) << part << "\n" << out;
    }
  }
  {
    Terminal t = Terminal::start({"--version"});
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_EQ(t.row_text(1).substr(0, 17), "tarvo version 0.1") << t.screen_text();
  }
  {
    // Other long options are still bad options.
    Terminal t = Terminal::start({"--helpme"});
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_TRUE(contains(t.screen_text(), "Bad - option")) << t.screen_text();
  }
}

TEST(Help, HelpOrVersionThatCannotBeWrittenFails) {
  for (const char* option : {"--help", "--version"}) {
    // Writes to /dev/full fail as on a full disk. Short output may sit in a buffer until it is
    // flushed, so the program has to notice a failure that comes only at the end.
    const std::string command = std::string(TARVO_BINARY) + " " + option + " >/dev/full 2>/dev/null";
    const int status = std::system(command.c_str());
    // system returns a wait status, not an exit code; WEXITSTATUS has a meaning only once
    // WIFEXITED holds. A command the shell can not find gives 127, so 1 is not mistaken for a
    // missing program.
    ASSERT_TRUE(WIFEXITED(status)) << option;
    EXPECT_EQ(WEXITSTATUS(status), 1) << option;
  }
}

TEST(Help, TheManualTheBannerNamesCoversEveryOptionAndVariableOfTheUsage) {
  // docs/tarvo.1 is what man tarvo shows once installed.
  std::string manual = read_file(std::string(TARVO_SOURCE_DIR) + "/docs/tarvo.1");
  ASSERT_FALSE(manual.empty());
  // The manual's source writes a hyphen as \-. Dropping each backslash turns \-\-version into
  // --version, the form in which the usage gives it. Each pass removes one, so the loop ends.
  for (std::size_t at; (at = manual.find("\\-")) != std::string::npos;) manual.erase(at, 1);
  std::istringstream usage(usage_text());
  std::vector<std::string> names;
  for (std::string line; std::getline(usage, line);) {
    // "  -c <configfile>  ...", "  TARVODB  ...": the name each line explains.
    if (line.size() < 3 || line[0] != ' ' || line[1] != ' ' || line[2] == ' ') continue;
    // For "  -c <configfile>" the next blank is at index 4, so two characters from index 2 give
    // "-c". With no further blank, npos - 2 is still larger than the line and substr takes the
    // rest.
    names.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  // Guards the loop below, which would pass without checking anything if the parsing above found
  // no names.
  EXPECT_GE(names.size(), 12u);
  for (const std::string& name : names) EXPECT_TRUE(contains(manual, name)) << name;
}

TEST(Banner, TheManualLineNamesManAndF1) {
  Terminal t = Terminal::start({});
  ASSERT_TRUE(t.wait_for("type any key to continue...")) << t.screen_text();
  EXPECT_TRUE(contains(t.screen_text(), "man tarvo")) << t.screen_text();
  EXPECT_TRUE(contains(t.screen_text(), "F1")) << t.screen_text();
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  exit_tarvo(t);
}

// ^W then y; waits for the outcome on the message line.
void save(Terminal& t, const std::string& file, const std::string& outcome) {
  t.key(23);
  ASSERT_TRUE(t.wait_for_at(1, 1, "Save settings to " + file + "? (y) ")) << t.screen_text();
  t.key('y');
  ASSERT_TRUE(t.wait_for_at(1, 1, outcome)) << t.screen_text();
  // The notice stays until the next key, which then acts: ^L only redraws.
  t.key(12);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
}

// A line for each thing a save has to handle: values to replace in place (LAT, TEMP), a date to
// leave alone, both comment marks, an empty line, and PROPTS given twice, once in its adding form.
constexpr char kCommented[] =
    "# my site, by hand\n"
    "LAT=10\n"
    "UD=1/1/2000\n"
    "* the step count stays\n"
    "NSTEP=1\n"
    "TEMP=40\n"
    "\n"
    "PROPTS=S\n"
    "PROPTS+M\n"
    "# end\n";

TEST(SaveSettings, CtrlWRewritesTheFileReadKeepingCommentsAndAFreshStartReadsItBack) {
  ScratchDir dir;
  const std::string file = dir.write("tarvo.cfg", kCommented);
  // HOME names a folder that does not exist, so a file written there by mistake would show as a
  // new folder in the check below.
  const std::map<std::string, std::string> env{{"HOME", dir.path() + "/home"}, {"XDG_CONFIG_HOME", ""}};
  {
    // These differ from the file's values, so a line that was not rewritten shows up. Some, such
    // as LONG and PAUSE, have no line in the file and must be added.
    Terminal t = Terminal::start({"-s", "LAT=40:25N", "LONG=3:42W", "TEMP=59", "PAUSE=7", "MENU=RISET",
                                  "PROPTS=Se", "STPSZ=1:30", "UD=6/1/2010"},
                                 env, dir.path());
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    save(t, file, "Settings saved to " + file);
    exit_tarvo(t);
  }
  const std::string saved = read_file(file);
  // Values are saved in full form whatever was typed: 40:25N becomes 40:25:00 and the step 1:30
  // becomes 1:30:00. The newline in front of "# end" makes sure that it still starts a line of its
  // own.
  for (const char* line : {"# my site, by hand\n", "LAT=40:25:00\n", "UD=1/1/2000\n",
                           "* the step count stays\n", "NSTEP=1\n", "TEMP=59\n", "\n# end\n",
                           "LONG=3:42:00\n", "PAUSE=7\n", "MENU=RISET\n", "STPSZ=1:30:00\n",
                           "TZONE=0:00:00\n", "TZNAME=\n", "HEIGHT=0\n", "PRES=0\n"}) {
    EXPECT_TRUE(contains(saved, line)) << line << "\n" << saved;
  }
  // Both PROPTS lines take the rows now shown; the order of the lines stays.
  EXPECT_EQ(saved.find("PROPTS=Se\nPROPTS=Se\n# end\n") != std::string::npos, true) << saved;
  // LAT stood before UD in the file, and must still do so after the rewrite.
  EXPECT_LT(saved.find("LAT=40:25:00"), saved.find("UD=1/1/2000")) << saved;
  EXPECT_FALSE(contains(saved, "UD=6/1/2010")) << "the moment is left as it was\n" << saved;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/home")) << "nothing written elsewhere";

  // No settings on this command line: the values shown next must come from the saved file, among
  // them the file's own date rather than the 2010 one.
  Terminal t = Terminal::start({"-s"}, env, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), "  40:25:00");
  EXPECT_EQ(shown(t, LONG_FIELD), "   3:42:00");
  EXPECT_EQ(shown(t, TEMP), "    59 F");
  EXPECT_EQ(shown(t, STPSZ), "  1:30:00");
  EXPECT_EQ(shown(t, UTC_DATE), " 1/01/2000");
  EXPECT_EQ(t.text_at(10, 11, 13), "Rise/Set Info");
  EXPECT_EQ(t.text_at(10, 50, 8), "       7");
  EXPECT_EQ(t.text_at(9, 50, 8), "  1900.0");
  exit_tarvo(t);
}

TEST(SaveSettings, WithoutAConfigurationTheyGoToThePerUserFileWhichStartUpReads) {
  ScratchDir dir;
  const std::string config_home = dir.path() + "/config";
  // Neither the config folder nor the tarvo folder in it exists yet, so the save has to make both
  // before it can write the file.
  const std::string own = config_home + "/tarvo/tarvo.cfg";
  const std::map<std::string, std::string> env{{"XDG_CONFIG_HOME", config_home}};
  {
    Terminal t = Terminal::start({"-s", "LAT=33:52S", "HEIGHT=250"}, env);
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    save(t, own, "Settings saved to " + own);
    exit_tarvo(t);
  }
  ASSERT_TRUE(std::filesystem::exists(own));
  // The hemisphere letter is saved as a sign: 33:52S becomes -33:52:00.
  EXPECT_TRUE(contains(read_file(own), "LAT=-33:52:00\n")) << read_file(own);
  Terminal t = Terminal::start({"-s"}, env);  // a fresh working directory
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), " -33:52:00");
  EXPECT_EQ(shown(t, ELEV), "  250 ft");
  exit_tarvo(t);
}

TEST(SaveSettings, AReadOnlyConfigurationIsNeverWrittenAndThePerUserFileIsReadAfterIt) {
  // As make run starts tarvo on the example file.
  ScratchDir dir;
  const std::string example = dir.write("tarvo.cfg", "# the example\nLAT=10\nTEMP=40\n");
  const std::string own = dir.path() + "/config/tarvo/tarvo.cfg";
  // TARVOCFG is a relative name; it finds the example because both runs start in the scratch
  // folder.
  const std::map<std::string, std::string> env{{"TARVOCFG", "tarvo.cfg"},
                                               {"TARVOCFG_READONLY", "1"},
                                               {"XDG_CONFIG_HOME", dir.path() + "/config"}};
  {
    Terminal t = Terminal::start({"-s", "LAT=20"}, env, dir.path());
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    save(t, own, "Settings saved to " + own);
    exit_tarvo(t);
  }
  // Compared in full, so even a changed blank or line order in the example would fail.
  EXPECT_EQ(read_file(example), "# the example\nLAT=10\nTEMP=40\n");
  Terminal t = Terminal::start({"-s"}, env, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // The example says 10 and the saved file 20, so 20 shows that the per-user file is read later
  // and wins.
  EXPECT_EQ(shown(t, LAT), "  20:00:00") << "the saved settings over the example's";
  EXPECT_EQ(shown(t, TEMP), "    40 F");
  exit_tarvo(t);
}

TEST(SaveSettings, AFailedSaveIsShownAndLeavesTheOldFile) {
  // A folder nobody may write into, and a file marked read-only in a folder
  // one may write into (a rename would replace it all the same).
  struct Case {
    // 0555 stops new files from being made in the folder. With 0755 and 0444 the folder allows
    // them, and only the file's own mode forbids the change.
    mode_t folder_mode;
    mode_t file_mode;
  } cases[] = {{0555, 0644}, {0755, 0444}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_mode);
    ScratchDir dir;
    const std::string sub = dir.path() + "/ro";
    std::filesystem::create_directory(sub);
    const std::string file = sub + "/t.cfg";
    { std::ofstream(file) << "# keep me\nLAT=10\n"; }
    // User 65534 has to pass through the scratch folder to reach the one inside it.
    chmod(dir.path().c_str(), 0755);
    // The superuser writes into any directory: run tarvo as nobody then.
    std::vector<std::string> args{"-s", "-c", file, "LAT=50"};
    std::string binary = TARVO_BINARY;
    if (geteuid() == 0) {
      ASSERT_EQ(chown(sub.c_str(), 65534, 65534), 0);
      ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
      // Put in front of tarvo's own arguments: setpriv reads its options first, then the program
      // to run, and hands the rest on to it.
      args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", binary});
      binary = "/usr/bin/setpriv";
    }
    // The modes are set last: the file had to be created while its folder could still be written
    // to.
    chmod(file.c_str(), c.file_mode);
    chmod(sub.c_str(), c.folder_mode);
    Terminal t = Terminal::launch(binary, args, {{"HOME", "/nonexistent"}}, sub, 25, 80);
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    save(t, file, "Can not save settings to " + file + ": Permission denied");
    EXPECT_EQ(read_file(file), "# keep me\nLAT=10\n");
    // The folder must hold one entry, t.cfg itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sub), {}), 1) << "no temporary file left";
    exit_tarvo(t);
    // Removing a file needs write permission on its folder, so the mode is opened again before the
    // scratch folder goes.
    chmod(sub.c_str(), 0755);
  }
}

TEST(Places, SiteByNameSetsTheSiteAndTheZoneThatFollowsItsRules) {
  Terminal t = Terminal::start({"-s", "HEIGHT=2200", "SITE=Madrid", "UD=7/15/2050", "UT=12:00"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), "  40:24:00");
  EXPECT_EQ(shown(t, LONG_FIELD), "   3:41:00");
  EXPECT_EQ(shown(t, ELEV), " 2200 ft") << "the elevation stays";
  // TZ counts hours behind UTC, so places east of Greenwich are negative: 12:00 UTC less -2:00
  // gives the local 14:00 checked below.
  EXPECT_EQ(shown(t, TZ_FIELD), " -2:00:00") << "summer time in July";
  EXPECT_EQ(shown(t, ZONE_NAME), "CES");
  EXPECT_EQ(shown(t, LOCAL_TIME), "14:00:00");
  exit_tarvo(t);
}

TEST(Places, AnUnknownSiteOrZoneInTheSettingsIsShownUntilAKey) {
  // As OBJX does for an object the database lacks: the start would clear
  // a plain message before anyone read it.
  struct Case {
    const char* spec;
    const char* message;
  } cases[] = {
      {"SITE=Atlantis", "Unknown place: Atlantis"},
      {"ZONE=Atlantis/Capital", "Unknown zone: Atlantis/Capital"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    // LAT is given as well, to show that the bad name neither changes the site nor stops the other
    // settings.
    Terminal t = Terminal::start({"-s", "LAT=10", c.spec});
    ASSERT_TRUE(t.wait_for_at(1, 1, c.message)) << t.screen_text();
    t.key(' ');
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    EXPECT_EQ(shown(t, LAT), "  10:00:00");
    exit_tarvo(t);
  }
}

TEST(Places, ANameTypedAtLatSetsTheSiteAndAnUnknownOneChangesNothing) {
  Terminal t = Terminal::start({"-s", "LAT=10", "UD=1/15/2050", "UT=12:00"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "okkkkkk", LAT)) << t.screen_text();
  // The cases share one program and their order matters: the first expects the starting site
  // unchanged, and each later one replaces the site before it. A known place answers with its
  // zone's name. The date is in January, so the offsets are those of winter: -1:00 for Madrid,
  // 5:00 for New York.
  struct Case {
    const char* typed;
    const char* message;
    const char* lat;
    const char* lng;
    const char* tz;
  } cases[] = {
      {"atlantis", "Unknown place: atlantis", "  10:00:00", "   0:00:00", "  0:00:00"},
      {"madrid", "Europe/Madrid", "  40:24:00", "   3:41:00", " -1:00:00"},
      {"new york", "America/New_York", "  40:42:51", "  74:00:23", "  5:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    t.key('\r');
    ASSERT_TRUE(t.wait_for_at(1, 1, "latitude (+ north) (d:m:s): ")) << t.screen_text();
    t.keys(std::string(c.typed) + "\r");
    ASSERT_TRUE(t.wait_for_at(1, 1, c.message)) << t.screen_text();
    t.key(' ');
    ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
    EXPECT_EQ(shown(t, LAT), c.lat);
    EXPECT_EQ(shown(t, LONG_FIELD), c.lng);
    EXPECT_EQ(shown(t, TZ_FIELD), c.tz);
  }
  exit_tarvo(t);
}

TEST(Hemispheres, TrailingLettersSetTheSign) {
  Terminal t = Terminal::start({"-s", "LAT=10", "LONG=10"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // Longitude counts west as positive and latitude north, so E and S give a minus sign and W and N
  // a plus. The first four cases switch the sign back and forth in the same field, so a sign left
  // over from the case before would show.
  struct Case {
    const char* keys;
    Place field;
    const char* prompt;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"okkkkk", LONG_FIELD, "longitude (+ west) (d:m:s): ", "3:42E", "  -3:42:00"},
      {"okkkkk", LONG_FIELD, "longitude (+ west) (d:m:s): ", "3:42W", "   3:42:00"},
      {"okkkkkk", LAT, "latitude (+ north) (d:m:s): ", "33:52S", " -33:52:00"},
      {"okkkkkk", LAT, "latitude (+ north) (d:m:s): ", "40:25N", "  40:25:00"},
      {"okkkkkk", LAT, "latitude (+ north) (d:m:s): ", "40d30m", "  40:30:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(move_to(t, c.keys, c.field)) << t.screen_text();
    t.key('\r');
    ASSERT_TRUE(t.wait_for_at(1, 1, c.prompt)) << t.screen_text();
    t.keys(std::string(c.typed) + "\r");
    ASSERT_TRUE(wait_for_edit_prompt(t, c.field)) << t.screen_text();
    EXPECT_EQ(shown(t, c.field), c.shown) << t.screen_text();
  }
  exit_tarvo(t);
}

TEST(ZoneRules, SydneyInJulyShowsStandardTimeAfterNow) {
  // The settings work in the order given: UT=n takes the current moment, and the UD and UT after
  // it replace that moment by a fixed one while the zone from TZ stays in force.
  Terminal t = Terminal::start({"-s", "UT=n", "UD=7/15/2050", "UT=20:00:00"}, {{"TZ", "Australia/Sydney"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, ZONE_NAME), "AES");  // AEST in its three characters
  // 20:00 UTC and ten hours make 30:00, which is 6:00 on the next day, hence July 16 below.
  EXPECT_EQ(shown(t, LOCAL_TIME), " 6:00:00");
  EXPECT_EQ(shown(t, LOCAL_DATE), " 7/16/2050");
  EXPECT_EQ(shown(t, TZ_FIELD), "-10:00:00");
  exit_tarvo(t);
}

TEST(ZoneRules, SteppingAcrossTheEndOfSummerTimeKeepsTheLocalTimeRight) {
  // Sydney leaves summer time on 2050 April 3 at 3:00 local (16:00 UTC the
  // day before) for 2:00.
  Terminal t = Terminal::start({"-s", "UT=n", "UD=4/2/2050", "UT=15:30:00", "STPSZ=1:00"},
                               {{"TZ", "Australia/Sydney"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // Still summer time, eleven hours ahead: 15:30 and 11:00 make 26:30, or 2:30 on April 3.
  EXPECT_EQ(shown(t, LOCAL_TIME), " 2:30:00");
  EXPECT_EQ(shown(t, ZONE_NAME), "AED");
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "number of steps to run: ")) << t.screen_text();
  t.keys("2\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_until([&] { return shown(t, UTC_TIME) == "17:30:00"; })) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // Two steps of an hour lead to 17:30 UTC, past the change at 16:00. Ten hours ahead gives 3:30;
  // the old offset would have given 4:30.
  EXPECT_EQ(shown(t, LOCAL_TIME), " 3:30:00");
  EXPECT_EQ(shown(t, ZONE_NAME), "AES");
  EXPECT_EQ(shown(t, TZ_FIELD), "-10:00:00") << "a plain step shows the new offset";
  exit_tarvo(t);
}

TEST(ZoneRules, TypingTheZoneFixesIt) {
  // TZONE comes after UT=n, so the typed offset replaces the zone that follows TZ.
  Terminal t = Terminal::start({"-s", "UT=n", "TZONE=-10", "UD=7/15/2050", "UT=20:00:00"},
                               {{"TZ", "Australia/Sydney"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, TZ_FIELD), "-10:00:00");
  t.keys("d\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "utc date")) << t.screen_text();
  // January is summer in Sydney, where the zone's rules would give -11:00:00; a July date alone
  // could not tell a fixed zone from one that follows them.
  t.keys("1/15/2050\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, UTC_DATE)) << t.screen_text();
  EXPECT_EQ(shown(t, TZ_FIELD), "-10:00:00") << "a typed zone stays in summer";
  exit_tarvo(t);
}

TEST(Highlight, TheFieldUnderTheCursorAndTheCurrentPopUpItemAreReversed) {
  Terminal t = Terminal::start({"-s", "UD=1/1/2000"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // Kept from before the cursor moves: the highlight may change how cells look, but not their
  // characters.
  const std::string text = t.screen_text();
  EXPECT_TRUE(reversed_span(t, 9, 33, 8)) << "NStep's value";
  ASSERT_TRUE(move_to(t, "k", TZ_FIELD)) << t.screen_text();
  ASSERT_TRUE(t.wait_until([&] { return reversed_span(t, 8, 49, 9); })) << "TZ's value";
  // A length of 0 stands for a row with nothing reversed.
  EXPECT_TRUE(reversed_span(t, 9, 1, 0)) << "NStep is back to normal";
  EXPECT_EQ(t.screen_text(), text) << "the characters stay as they were";
  ASSERT_TRUE(move_to(t, "c", MENU_FIELD)) << t.screen_text();
  ASSERT_TRUE(t.wait_until([&] { return reversed_span(t, 10, 1, 4); })) << "the Menu label";

  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Data,")) << t.screen_text();
  // "Select: " fills columns 1 to 8, so Data starts at 9; with its comma and a blank it puts the
  // next item at 15.
  ASSERT_TRUE(t.wait_until([&] { return reversed_span(t, 1, 9, 4); })) << "Data";
  EXPECT_TRUE(reversed_span(t, 10, 1, 0)) << "one highlight at a time";
  t.key('l');
  ASSERT_TRUE(t.wait_until([&] { return reversed_span(t, 1, 15, 9); })) << "(Rise/Set";
  // q closes the pop-up without a choice, and the highlight has to go back from row 1 to the Menu
  // label.
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, MENU_FIELD)) << t.screen_text();
  EXPECT_TRUE(reversed_span(t, 1, 1, 0));
  EXPECT_TRUE(reversed_span(t, 10, 1, 4));
  exit_tarvo(t);
}

}  // namespace
}  // namespace tarvo::e2e
