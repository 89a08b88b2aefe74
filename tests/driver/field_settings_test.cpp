/*
 * Applies settings written as a keyword and a value, singly, from configuration files and from the
 * command line, and checks the state they leave. apply_field_spec handles one setting and returns
 * 0 when it knows the keyword, even if the value is of no use, and -1 otherwise. read_config and
 * apply_command_specs pass over such values too but end the program at an unknown keyword, so
 * those cases run as death tests. Later settings override earlier ones, which is why the command
 * line is applied after the file.
 */
#include "driver/field_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "astro/body.h"
#include "time/report.h"
#include "driver_fixture.h"
#include "driver/main_screen.h"
#include "driver/run.h"
#include "menus/data_menus.h"
#include "objects/database.h"
#include "objects/objects.h"
#include "support/temp_files.h"
#include "term/console_memory.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

// Gives each test a folder for its files. The test's own name is part of the folder's name, so
// tests of this fixture that run side by side do not remove each other's files.
class FieldSpecs : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("tarvo_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    DriverTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::string write_file(const char* name, const std::string& text) {
    std::string path = (dir / name).string();
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the path is returned.
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path dir;
};

// A body's bit in the display mask.
constexpr int bit(int body) { return 1 << body; }

// "=" starts from an empty set and "+" adds to the present one. T stands for the twilight switch
// and not for a row, so "=T" leaves the mask at 0.
TEST_F(FieldSpecs, DisplayLettersSetOrAddRows) {
  EXPECT_EQ(apply_field_spec("PROPTS=SM"), 0);
  EXPECT_EQ(apply_field_spec("PROPTS+ev"), 0);
  EXPECT_EQ(display_switches().body_mask, bit(SUN) | bit(MOON) | bit(MERCURY) | bit(VENUS));
  EXPECT_FALSE(display_switches().twilight_shown);

  EXPECT_EQ(apply_field_spec("PROPTS=T"), 0);
  EXPECT_EQ(display_switches().body_mask, 0);
  EXPECT_TRUE(display_switches().twilight_shown);

  // j and J together yield just Jupiter's bit and the question mark adds nothing. Naming x also
  // turns the object itself on.
  apply_field_spec("PROPTS=jJ?x");
  EXPECT_EQ(display_switches().body_mask, bit(JUPITER) | bit(OBJ_X));
  EXPECT_TRUE(object_is_on(OBJ_X));
}

TEST_F(FieldSpecs, ObjxAndObjyLoadFromTheDatabaseAndLeaveTheObjectsOff) {
  // The path must be set before the OBJX and OBJY settings, which look their names up in this
  // file.
  set_object_db_path(write_file("objects.db",
                                "Vega,f,18:36:56,38:47:1,0.03,2000\n"
                                "Ceres,e,10.59,80.33,73.51,2.7675,0.2141,0.0758,60.08,1/1.5/2000,"
                                "2000,H3.34,G0.12\n"));
  EXPECT_EQ(apply_field_spec("OBJX=Ceres"), 0);
  EXPECT_EQ(apply_field_spec("OBJY=Ve"), 0);
  EXPECT_EQ(user_object(OBJ_X).kind, OBJ_ELLIPTICAL);
  EXPECT_STREQ(user_object(OBJ_Y).fixed.name.data(), "Vega");
  EXPECT_FALSE(object_is_on(OBJ_X));
  EXPECT_EQ(display_switches().body_mask, 0);
  // A name not in the file is reported, and the setting still counts.
  EXPECT_EQ(apply_field_spec("OBJX=Pluto"), 0);
  EXPECT_EQ(last_report(), "Object Pluto not found");
  // The failed lookup leaves X as Ceres.
  EXPECT_EQ(user_object(OBJ_X).kind, OBJ_ELLIPTICAL);
}

// A value may be longer than the name it selects or shorter, as RISETS and SAT show. "sep" matches
// nothing because of its case: the setting still returns 0 and the menu stays.
TEST_F(FieldSpecs, MenuNamesArePrefixesAndCaseMatters) {
  EXPECT_EQ(apply_field_spec("MENU=RISETS"), 0);
  EXPECT_EQ(current_menu(), Menu::RISE_SET);
  EXPECT_EQ(apply_field_spec("MENU=sep"), 0);
  EXPECT_EQ(current_menu(), Menu::RISE_SET);
  apply_field_spec("MENU=SAT");
  EXPECT_EQ(current_menu(), Menu::SATURN);
}

TEST_F(FieldSpecs, KeywordsAreCaseSensitivePrefixes) {
  EXPECT_EQ(apply_field_spec("latitude=40"), -1);
  EXPECT_EQ(apply_field_spec("LATITUDE=40"), 0);  // LAT with the value TUDE=40
  EXPECT_EQ(circumstances().lat, 0.0);
  EXPECT_EQ(apply_field_spec("LAT 40:30"), 0);
  EXPECT_DOUBLE_EQ(circumstances().lat, 40.5 * PI / 180);
  EXPECT_EQ(apply_field_spec("LAT40:30"), 0);     // the 4 is skipped: 0:30
  EXPECT_DOUBLE_EQ(circumstances().lat, 0.5 * PI / 180);
  EXPECT_EQ(apply_field_spec("LAT"), 0);          // no value at all: nothing changes
  EXPECT_DOUBLE_EQ(circumstances().lat, 0.5 * PI / 180);
  EXPECT_EQ(apply_field_spec("OBJX=Ceres"), 0);   // understood
}

// Only a time outside the day shows the repetition, since an ordinary one gives the same moment
// when applied again.
TEST_F(FieldSpecs, UniversalTimeIsAppliedTwice) {
  // From 1899 Dec 31 12h, -1:0:0 gives Dec 30 23h, and again Dec 29 23h.
  apply_field_spec("UT=-1:0:0");
  EXPECT_NEAR(circumstances().mjd, cal_mjd(12, 29, 1899) + 23.0 / 24, 1e-9);
}

// Lines led by #, * or a blank are skipped along with empty ones, so the latitude stays 0. The
// last line counts even without a newline.
TEST_F(FieldSpecs, ConfigurationFileLinesAndTheCommandLineAfterIt) {
  std::string path = write_file("site.cfg",
                                "# a comment\n"
                                " LAT=10 ignored: blank-led\n"
                                "*LAT=11 ignored\n"
                                "\n"
                                "UD=1/1/1990\n"
                                "LONG=20");  // no newline at the end
  read_config(path);
  EXPECT_DOUBLE_EQ(circumstances().lng, -20 * PI / 180);
  EXPECT_EQ(circumstances().lat, 0.0);
  char spec[] = "UD=2/1/1990";
  // An array of writable strings, in the form of main's arguments.
  char* specs[] = {spec};
  apply_command_specs(specs);
  int month, year;
  double day;
  mjd_cal(circumstances().mjd, month, day, year);
  EXPECT_EQ(month, 2);
  EXPECT_EQ(year, 1990);
}

// Without a path the file is the one TARVOCFG names. If that is missing the program carries on,
// whereas a missing file given as an argument is fatal.
TEST_F(FieldSpecs, EnvironmentNamesTheFileAndAMissingOneIsNoConfiguration) {
  std::string path = write_file("env.cfg", "NSTEP=9\n");
  setenv("TARVOCFG", path.c_str(), 1);
  read_config(std::nullopt);
  EXPECT_EQ(run_control().nstep, 9);
  setenv("TARVOCFG", (dir / "absent.cfg").c_str(), 1);
  {
    ScopedEnvironment xdg("XDG_CONFIG_HOME", (dir / "no-config").c_str());  // no per-user file either
    read_config(std::nullopt);  // quietly nothing
  }
  // The environment belongs to the whole process and would reach the tests that follow.
  unsetenv("TARVOCFG");
}

TEST_F(FieldSpecs, TheTailOfAnOverLongLineIsNoLineOfItsOwn) {
  // Pieces of 127 characters used to be lines each: the comment's tail set
  // the latitude, and a setting's tail was a setting.
  // Each tail starts at the 128th character.
  std::string path = write_file("long.cfg", "#" + std::string(126, 'x') + "LAT=77\n" +
                                            "TEMP=50 " + std::string(119, ' ') + "NSTEP=9\n" +
                                            "#" + std::string(126, '-') + "hello world\n");
  read_config(path);
  EXPECT_EQ(circumstances().lat, 0.0);
  // The head of an over-long line still counts: 50 Fahrenheit is 10 Celsius. Only the tail is
  // dropped, and the third line's tail would have ended the program as an unknown keyword.
  EXPECT_NEAR(circumstances().temp, 10.0, 1e-12);
  EXPECT_EQ(run_control().nstep, 0);
}

using FieldSpecsDeathTest = FieldSpecs;

// EXPECT_EXIT runs its statement in a child process and matches the pattern against what that
// wrote to standard error, so the test itself goes on after each exit.
TEST_F(FieldSpecsDeathTest, FilesThatAreNoTextFilesAreRefusedWithTheReason) {
  // Read as empty before (a directory) or forever (/dev/zero), wherever named.
  EXPECT_EXIT(read_config(dir.string()), ::testing::ExitedWithCode(1),
              "Can not open .*: Is a directory");
  EXPECT_EXIT(read_config(std::string("/dev/zero")), ::testing::ExitedWithCode(1),
              "Can not open /dev/zero: not a regular file");
  // Set in the parent; the child inherits it.
  setenv("TARVOCFG", "/dev/zero", 1);
  EXPECT_EXIT(read_config(std::nullopt), ::testing::ExitedWithCode(1),
              "Can not open /dev/zero: not a regular file");
  unsetenv("TARVOCFG");
}

// A control character is shown as a caret and the character 64 places higher: escape is 27, so 91
// gives ^[, and bell is 7, so 71 gives ^G. Raw, they would act on the terminal that shows the
// message.
TEST_F(FieldSpecsDeathTest, QuotedTextShowsItsControlCharactersVisibly) {
  std::string bad = write_file("escape.cfg", "BOGUS\x1b[2J\a\n");
  EXPECT_EXIT(read_config(bad), ::testing::ExitedWithCode(1),
              "Bad field spec in .*escape.cfg: BOGUS\\^\\[\\[2J\\^G\n");
  char spec[] = "\x1b]2;PWNED\a";
  char* specs[] = {spec};
  EXPECT_EXIT(apply_command_specs(specs), ::testing::ExitedWithCode(1),
              "Bad command line spec: \\^\\[\\]2;PWNED\\^G\n");
}

TEST_F(FieldSpecsDeathTest, BadSpecificationsAreFatal) {
  // The first line is valid, so the message must quote the second one.
  std::string bad = write_file("bad.cfg", "LAT=1\nlatitude=40\n");
  EXPECT_EXIT(read_config(bad), ::testing::ExitedWithCode(1), "Bad field spec in .*bad.cfg: latitude=40");
  std::string absent = (dir / "absent.cfg").string();
  EXPECT_EXIT(read_config(absent), ::testing::ExitedWithCode(1), "Can not open .*absent.cfg");
  // The message cuts long text: the 14 characters up to "=" and 40 of the 70 digits remain, 54 in
  // all. The newline in the pattern proves that nothing follows them.
  char spec[] = "NOSUCHKEYWORD=1234567890123456789012345678901234567890123456789012345678901234567890";
  char* specs[] = {spec};
  EXPECT_EXIT(apply_command_specs(specs), ::testing::ExitedWithCode(1),
              "Bad command line spec: NOSUCHKEYWORD=1234567890123456789012345678901234567890\n");
}

}  // namespace
}  // namespace tarvo
