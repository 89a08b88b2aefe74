/*
 * Checks how the program's live settings become keyword and value pairs, how those are merged into
 * the text of an existing configuration file, and how the result reaches the disk. The merge tests
 * work on strings alone; the fixture tests set global state through apply_field_spec, then look at
 * current_settings or at the saved file. Reading back needs reset_all_for_tests first, or the old
 * state would satisfy the checks by itself. The later tests cover links, file modes and failures,
 * the choice of file, objects looked up in a database, and the question asked before saving.
 */
#include "driver/save_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>

#include "astro/body.h"
#include "driver/field_settings.h"
#include "objects/database.h"
#include "objects/objects.h"
#include "driver_fixture.h"
#include "support/temp_files.h"
#include "term/console_memory.h"
#include "time/zone_rules.h"

namespace tarvo {
namespace {

// The order counts: keywords without a line in the old text are appended in this order, which the
// merged texts below spell out.
const Setting kSettings[] = {
    {"LAT", "40:25:00"}, {"TEMP", "59"}, {"PROPTS", "SM"}, {"ZONE", "Europe/Madrid"}, {"PAUSE", "3"},
};

TEST(MergeSettings, KeepsEveryOtherLineInItsPlace) {
  struct Case {
    const char* old_text;
    const char* merged;
    const char* why;
  };
  // Only keywords in the settings passed are rewritten, so NSTEP=5 stays as it was. A line can
  // also be displaced by a different keyword: with ZONE being saved, TZONE and TZNAME turn into
  // comments, and with LAT being saved, so does SITE.
  const Case kCases[] = {
      {"", "LAT=40:25:00\nTEMP=59\nPROPTS=SM\nZONE=Europe/Madrid\nPAUSE=3\n", "all appended"},
      {"# c\nLAT=10\n\n*x\nUT=n\nNSTEP=5\nBOGUS\n",
       "# c\nLAT=40:25:00\n\n*x\nUT=n\nNSTEP=5\nBOGUS\nTEMP=59\nPROPTS=SM\nZONE=Europe/Madrid\nPAUSE=3\n",
       "comments, moment, NSTEP and unknown lines stay; the rest appended"},
      {"PROPTS=T\nPROPTS+ev\nLATITUDE=40\n",
       "PROPTS=SM\nPROPTS=SM\nLAT=40:25:00\nTEMP=59\nZONE=Europe/Madrid\nPAUSE=3\n",
       "every line of a keyword takes the value, read as the file reads it"},
      {"TZONE=5\nTZNAME=EST\nSITE=Madrid\nLAT=1",
       "# TZONE=5\n# TZNAME=EST\n# SITE=Madrid\nLAT=40:25:00\nTEMP=59\nPROPTS=SM\nZONE=Europe/Madrid\nPAUSE=3\n",
       "overridden settings become comments; a last line without newline"},
      {"LAT=1\r\n# dos\r\n", "LAT=40:25:00\r\n# dos\r\nTEMP=59\nPROPTS=SM\nZONE=Europe/Madrid\nPAUSE=3\n",
       "CRLF lines keep their ends"},
      {" LAT=1\n", " LAT=1\nLAT=40:25:00\nTEMP=59\nPROPTS=SM\nZONE=Europe/Madrid\nPAUSE=3\n",
       "a blank-led line is a comment"},
  };
  for (const Case& k : kCases) EXPECT_EQ(merge_settings(k.old_text, kSettings), k.merged) << k.why;
  // The opposite direction: saving a fixed offset turns the named ZONE into a comment, while the
  // TZONE line is rewritten where it stands.
  const Setting fixed[] = {{"TZONE", "5:00:00"}, {"TZNAME", "EST"}};
  EXPECT_EQ(merge_settings("ZONE=Europe/Madrid\nTZONE=1\n", fixed),
            "# ZONE=Europe/Madrid\nTZONE=5:00:00\nTZNAME=EST\n");
}

TEST(MergeSettings, AZoneIsWrittenBehindTheLastLineThatTakesTheZoneFromNow) {
  // UT=n, UD=n and JD=n take the zone from the system: a zone saved ahead
  // of them would be undone by them at the next start.
  const Setting fixed[] = {{"TZONE", "3:00:00"}, {"TZNAME", "XYZ"}};
  // Both arrays are viewed through the spans in the table below, so they have to outlive it.
  const Setting named[] = {{"ZONE", "Europe/Madrid"}};
  struct Case {
    const char* old_text;
    std::span<const Setting> settings;
    const char* merged;
  };
  // In the first row UT=n comes after the old zone lines, so these become comments and the new
  // pair goes to the end. In the third the last line taking the zone from now is the first one, so
  // TZONE and TZNAME behind it are rewritten in place; UD=1/1/2000 gives a date and does not
  // count. The second row shows that a capital N counts too.
  const Case kCases[] = {
      {"TZONE=5\nTZNAME=EST\nUT=n\n", fixed, "# TZONE=5\n# TZNAME=EST\nUT=n\nTZONE=3:00:00\nTZNAME=XYZ\n"},
      {"ZONE=Asia/Tokyo\nJD=N\nLAT=1\n", named, "# ZONE=Asia/Tokyo\nJD=N\nLAT=1\nZONE=Europe/Madrid\n"},
      {"UD=n\nTZONE=5\nTZNAME=EST\nUD=1/1/2000\n", fixed,
       "UD=n\nTZONE=3:00:00\nTZNAME=XYZ\nUD=1/1/2000\n"},
      {"TZONE=5\nUT=12:00\n", fixed, "TZONE=3:00:00\nUT=12:00\nTZNAME=XYZ\n"},
  };
  for (const Case& k : kCases) EXPECT_EQ(merge_settings(k.old_text, k.settings), k.merged) << k.old_text;
}

class SaveSettingsTest : public ScratchFolderDriverTest {};

// Gives the first match. The text "(none)" stands for a keyword that is absent, which keeps it
// distinct from one saved with an empty value.
std::string value_of(const std::vector<Setting>& settings, const std::string& keyword) {
  for (const Setting& s : settings)
    if (s.keyword == keyword) return s.value;
  return "(none)";
}

TEST_F(SaveSettingsTest, ValuesAreWrittenAsThePromptsReadThem) {
  Circumstances& c = circumstances();
  for (const char* spec : {"LAT=-0:30", "LONG=118:15:30", "HEIGHT=5710", "TEMP=50", "PRES=29.92",
                           "TZONE=-5:30", "TZNAME=IST", "EPOCH=2000", "STPSZ=2d", "PAUSE=4",
                           "NSTEP=7", "PROPTS=TSMjxy", "MENU=SEP"}) {
    ASSERT_EQ(apply_field_spec(spec), 0) << spec;
  }
  const std::vector<Setting> s = current_settings();
  EXPECT_EQ(value_of(s, "LAT"), "-0:30:00");
  EXPECT_EQ(value_of(s, "LONG"), "118:15:30");
  EXPECT_EQ(value_of(s, "HEIGHT"), "5710");
  EXPECT_EQ(value_of(s, "TEMP"), "50");
  EXPECT_EQ(value_of(s, "PRES"), "29.92");
  EXPECT_EQ(value_of(s, "TZONE"), "-5:30:00");
  EXPECT_EQ(value_of(s, "TZNAME"), "IST");
  EXPECT_EQ(value_of(s, "ZONE"), "(none)");
  // Two days were given as 2d, but a step that fits is written as hours, minutes and seconds: 2 *
  // 24 = 48 hours.
  EXPECT_EQ(value_of(s, "STPSZ"), "48:00:00");
  EXPECT_EQ(value_of(s, "PAUSE"), "4");
  EXPECT_EQ(value_of(s, "PROPTS"), "TSMjxy");
  EXPECT_EQ(value_of(s, "MENU"), "SEP");
  EXPECT_EQ(value_of(s, "UT"), "(none)");
  EXPECT_EQ(value_of(s, "NSTEP"), "7") << "with StpSz and Pause, one run's controls";

  // Read back, each value gives what it was written from.
  const Circumstances before = c;
  // c refers to the live circumstances, which the reset below overwrites, so what is to be
  // compared has to be copied before it.
  const double epoch = c.epoch;
  reset_all_for_tests();
  // The pairs are applied in the order current_settings returned them, as keyword=value
  // specifications. The checks that follow allow for rounding where a value passes through text or
  // a change of unit.
  for (const Setting& x : s) ASSERT_EQ(apply_field_spec(x.keyword + "=" + x.value), 0);
  EXPECT_NEAR(circumstances().lat, before.lat, 1e-12);
  EXPECT_NEAR(circumstances().lng, before.lng, 1e-12);
  EXPECT_NEAR(circumstances().elev, before.elev, 1e-15);
  EXPECT_NEAR(circumstances().temp, before.temp, 1e-9);
  EXPECT_NEAR(circumstances().pressure, before.pressure, 1e-9);
  EXPECT_EQ(circumstances().tz, before.tz);
  EXPECT_NEAR(circumstances().epoch, epoch, 1e-6);
  EXPECT_EQ(run_control().step_size, 48.0);
  EXPECT_EQ(run_control().nstep, 7);
  EXPECT_EQ(current_menu(), Menu::SEPARATIONS);

  struct Step {
    double hours;
    const char* written;
  };
  // Steps that h:m:s can not hold are written in days with a trailing d: a tenth of a second is
  // 0.1 / 86400 = 1.1574e-06 days, and 2.4e21 hours are 1e+20 days. RTC is a special value and is
  // written as a letter, not as a number.
  const Step kSteps[] = {{RTC, "r"}, {1.5, "1:30:00"}, {-0.25, "-0:15:00"}, {0.1 / 3600, "1.15740740741e-06d"},
                         {2.4e21, "1e+20d"}, {-2.4e21, "-1e+20d"}};  // past what h:m:s holds
  for (const Step& k : kSteps) {
    run_control().step_size = k.hours;
    EXPECT_EQ(value_of(current_settings(), "STPSZ"), k.written);
  }
  circumstances().epoch = EOD;
  EXPECT_EQ(value_of(current_settings(), "EPOCH"), "e");
  // Following a named zone replaces the offset in the saved settings: ZONE appears and TZONE is
  // left out, so the two do not compete in the file.
  zone_follow_named("Europe/Madrid");
  EXPECT_EQ(value_of(current_settings(), "ZONE"), "Europe/Madrid");
  EXPECT_EQ(value_of(current_settings(), "TZONE"), "(none)");
}

TEST_F(SaveSettingsTest, TheFileIsReplacedWholeAndKeepsItsMode) {
  const std::string file = dir_ + "/tarvo.cfg";
  { std::ofstream(file) << "# mine\nLAT=1\nUT=n\n"; }
  // A mode unlike the usual default, so that a replacement file created without copying the mode
  // would show up below.
  chmod(file.c_str(), 0640);
  apply_field_spec("LAT=12:34:56");
  std::string error;
  ASSERT_EQ(save_settings_to(file, error), 0) << error;
  const std::string text = file_text(file);
  // LAT is replaced in its own line and UT=n stays. The first appended setting is LONG, because
  // LAT already has its place.
  EXPECT_EQ(text.substr(0, 30), "# mine\nLAT=12:34:56\nUT=n\nLONG=");
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary left";
  // Giving a file to another owner generally needs the superuser, so this part is skipped in an
  // ordinary run.
  if (geteuid() == 0) {
    // The superuser saving someone's file leaves it theirs, not root's.
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    ASSERT_EQ(save_settings_to(file, error), 0) << error;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }

  // Through a link, the file it names is rewritten and the link stays.
  const std::string link = dir_ + "/link.cfg";
  std::filesystem::create_symlink(file, link);
  apply_field_spec("LAT=5:0:0");
  ASSERT_EQ(save_settings_to(link, error), 0) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // Read through the real path, not the link, to show that the target itself received the new
  // latitude.
  EXPECT_NE(file_text(file).find("LAT=5:00:00\n"), std::string::npos);

  // A link to a file not yet made (a dotfiles folder): the file is made
  // where it points, relative to the link's folder, and the link stays.
  std::filesystem::create_directory(dir_ + "/dotfiles");
  const std::string dangling = dir_ + "/dangling.cfg";
  std::filesystem::create_symlink("dotfiles/tarvo.cfg", dangling);
  // The link's text is relative, so it must be resolved against dir_; taken from the working
  // directory it would name some other place.
  ASSERT_EQ(save_settings_to(dangling, error), 0) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dangling));
  EXPECT_NE(file_text(dir_ + "/dotfiles/tarvo.cfg").find("LAT=5:00:00\n"), std::string::npos);

  // Links that name each other name no file: both stay links.
  std::filesystem::create_symlink("loop-b.cfg", dir_ + "/loop-a.cfg");
  std::filesystem::create_symlink("loop-a.cfg", dir_ + "/loop-b.cfg");
  // Following the links has to end with an error here, and neither link may be replaced by a
  // regular file on the way.
  EXPECT_EQ(save_settings_to(dir_ + "/loop-a.cfg", error), -1);
  EXPECT_EQ(error, "Too many levels of symbolic links");
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/loop-a.cfg"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/loop-b.cfg"));
}

TEST_F(SaveSettingsTest, ANewFileGetsItsDirectoriesAndAHeader) {
  const std::string file = dir_ + "/a/b/tarvo.cfg";
  std::string error;
  ASSERT_EQ(save_settings_to(file, error), 0) << error;
  const std::string text = file_text(file);
  EXPECT_EQ(text.substr(0, 2), "# ");
  // The newline in front of LAT shows that the setting starts a line of its own after the header.
  // Zero is the latitude no one has set yet.
  EXPECT_NE(text.find("\nLAT=0:00:00\n"), std::string::npos) << text;
}

TEST_F(SaveSettingsTest, FailuresLeaveTheOldFileAndSayWhy) {
  const std::string blocker = dir_ + "/plain";
  { std::ofstream(blocker) << "x"; }
  std::string error;
  // A plain file stands where a directory is needed, so the missing path can not be created. The
  // check at the end shows that the file in the way kept its content.
  EXPECT_EQ(save_settings_to(blocker + "/tarvo.cfg", error), -1);
  EXPECT_EQ(error, "Not a directory");
  EXPECT_EQ(save_settings_to(dir_, error), -1);
  EXPECT_EQ(error, "not a regular file");
  EXPECT_EQ(file_text(blocker), "x");
}

// The steps build on one another: each change of the environment, and the noted file, stays in
// force for the checks after it.
TEST_F(SaveSettingsTest, TheFileToSaveToAndThePerUserOne) {
  ScopedEnvironment home("HOME", "/home/someone");
  ScopedEnvironment xdg("XDG_CONFIG_HOME", nullptr);
  ScopedEnvironment read_only("TARVOCFG_READONLY", nullptr);
  EXPECT_EQ(per_user_settings_path(), "/home/someone/.config/tarvo/tarvo.cfg");
  xdg.set("relative");
  EXPECT_EQ(per_user_settings_path(), "/home/someone/.config/tarvo/tarvo.cfg") << "only absolute ones count";
  xdg.set("/xdg");
  EXPECT_EQ(per_user_settings_path(), "/xdg/tarvo/tarvo.cfg");
  EXPECT_EQ(settings_save_path(), "/xdg/tarvo/tarvo.cfg") << "no file was read";
  note_settings_file("/etc/site/tarvo.cfg");
  EXPECT_EQ(settings_save_path(), "/etc/site/tarvo.cfg");
  // The value matters, not just the presence of the variable: "0" still saves to the file that was
  // read, "1" turns the save to the per-user file.
  read_only.set("0");
  EXPECT_EQ(settings_save_path(), "/etc/site/tarvo.cfg");
  read_only.set("1");
  EXPECT_EQ(settings_save_path(), "/xdg/tarvo/tarvo.cfg");
  EXPECT_EQ(settings_overlay(), std::nullopt) << "the per-user file does not exist";
  xdg.set(nullptr);
  home.set(nullptr);
  EXPECT_EQ(per_user_settings_path(), std::nullopt);
}

TEST_F(SaveSettingsTest, ObjectsAreSavedByTheNameTheDatabaseFindsThemUnder) {
  const std::string db = dir_ + "/tarvo.db";
  { std::ofstream(db) << "# objects\nM10,f,16:57:06,-4:06:00,6.6,1/1.5/2000\nM1,f,5:34:30,22:01:00,8.4,1/1.5/2000\n"; }
  // The database has to be set before current_settings is called, since the name written for an
  // object depends on which records it finds there.
  set_object_db_path(db);
  ASSERT_EQ(object_from_record(OBJ_X, "M10,f,16:57:06,-4:06:00,6.6,1/1.5/2000"), 0);
  ASSERT_EQ(object_from_record(OBJ_Y, "M1,f,5:34:30,22:01:00,8.4,1/1.5/2000"), 0);
  const std::vector<Setting> s = current_settings();
  EXPECT_EQ(value_of(s, "OBJX"), "M10");
  // Looking up plain M1 would stop at M10, the earlier record. With the comma, which ends the name
  // in a record, only the M1 line matches; the lookup after the reset confirms it.
  EXPECT_EQ(value_of(s, "OBJY"), "M1,") << "M10 stands first and begins with M1";
  reset_all_for_tests();
  set_object_db_path(db);
  ASSERT_EQ(apply_field_spec("OBJY=M1,"), 0);
  EXPECT_EQ(std::string(user_object(OBJ_Y).fixed.name.data()), "M1");

  // An object of one's own, not in the database, is not written.
  ASSERT_EQ(object_from_record(OBJ_X, "Mine,f,1:00:00,2:00:00,5,1/1.5/2000"), 0);
  EXPECT_EQ(value_of(current_settings(), "OBJX"), "(none)");
}

TEST_F(SaveSettingsTest, CtrlWAsksFirstAndTellsTheOutcome) {
  const std::string file = dir_ + "/tarvo.cfg";
  { std::ofstream(file) << "LAT=1\n"; }
  note_settings_file(file);
  apply_field_spec("LAT=2");
  memory_push_keys("n");
  save_settings_command();
  // The lengths are those of the fixed text around the name: 17 for "Save settings to " and 6 for
  // "? (y) ".
  EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, 17 + file.size() + 6),
            "Save settings to " + file + "? (y) ");
  EXPECT_EQ(file_text(file), "LAT=1\n") << "only y saves";
  // The y answers the question and the blank acknowledges the message about the outcome.
  memory_push_keys("y ");
  save_settings_command();
  // Keys are counted across both calls: n is 0, y is 1 and the blank is 2, so this is the screen
  // as it stood when the blank was read.
  EXPECT_EQ(memory_screen_at_key(2).rows[0].substr(0, 18 + file.size()), "Settings saved to " + file);
  EXPECT_EQ(file_text(file).substr(0, 13), "LAT=2:00:00\nL");
}

}  // namespace
}  // namespace tarvo
