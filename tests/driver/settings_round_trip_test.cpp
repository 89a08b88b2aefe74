// What ^W writes, the next start reads back to the same settings: every
// keyword, at ordinary values and at the edges of what the fields take.
// And the values no field may hold are refused where they are given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "driver/field_settings.h"
#include "driver/save_settings.h"
#include "driver_fixture.h"

namespace tarvo {
namespace {

class SettingsRoundTripTest : public ScratchFolderDriverTest {};

std::string as_text(const std::vector<Setting>& settings) {
  std::string text;
  for (const Setting& s : settings) text += s.keyword + "=" + s.value + "\n";
  return text;
}

// LAT, TEMP and PROPTS as ^W would write them.
std::string value_of_lat_temp_rows() {
  std::string lat, temp, rows;
  for (const Setting& s : current_settings()) {
    if (s.keyword == "LAT") lat = s.value;
    if (s.keyword == "TEMP") temp = s.value;
    if (s.keyword == "PROPTS") rows = s.value;
  }
  return lat + " " + temp + " " + rows;
}

TEST_F(SettingsRoundTripTest, EverySavedKeywordReadsBackToTheSameSetting) {
  const std::vector<std::vector<const char*>> kCases = {
      {"LAT=40:25:00", "LONG=3:42W", "HEIGHT=5710", "TEMP=50", "PRES=29.92", "ZONE=Europe/Madrid",
       "EPOCH=2000", "STPSZ=1:30", "PAUSE=5", "PROPTS=TSMevmjsunp", "MENU=RISET"},
      {"LAT=-90", "LONG=180", "HEIGHT=-1e300", "TEMP=-459.67", "PRES=0", "TZONE=-14:00", "TZNAME=XYZ",
       "EPOCH=e", "STPSZ=r", "PAUSE=-2147483648", "PROPTS=", "MENU=SAT"},
      {"LAT=90", "LONG=-180", "HEIGHT=1e300", "TEMP=1e300", "PRES=1e300", "TZONE=23:59:59", "TZNAME=A",
       "EPOCH=-4713.5", "STPSZ=1e300d", "PAUSE=2147483647", "PROPTS=xy", "MENU=JUP"},
      // Near the largest doubles each field still takes.
      {"HEIGHT=1.7976931348623157e308", "TEMP=3.5953862697e307", "PRES=5.309e306", "STPSZ=7.490388061926e306d",
       "MENU=SEP"},
      {"HEIGHT=-1.7976931348623157e308", "TEMP=-3.5953862697e307", "PRES=-5.309e306",
       "STPSZ=-7.490388061926e306d", "MENU=DATA"},
  };
  const std::string file = dir_ + "/tarvo.cfg";
  for (const auto& specs : kCases) {
    reset_all_for_tests();
    for (const char* spec : specs) {
      ASSERT_EQ(apply_field_spec(spec), 0) << spec;
      ASSERT_EQ(memory_row(1).find("Refused"), std::string::npos) << spec << " is a value the field takes";
    }
    const std::string before = as_text(current_settings());
    std::filesystem::remove(file);
    note_settings_file(file);
    std::string error;
    ASSERT_EQ(save_settings_to(file, error), 0) << error;

    reset_all_for_tests();
    memory_push_keys(std::string(20, ' '));  // a refused value would wait for one
    read_config(file);
    EXPECT_EQ(as_text(current_settings()), before) << "written:\n" << file_text(file);
    EXPECT_EQ(memory_row(1).find("Refused"), std::string::npos) << memory_row(1);
  }
}

TEST_F(SettingsRoundTripTest, AValueWhoseConvertedFormIsNotFiniteIsRefused) {
  struct Case {
    const char* spec;
    const char* message;
  } kCases[] = {
      {"TEMP=1e308", "Refused: 1e308 is out of range"},
      {"TEMP=-1e308", "Refused: -1e308 is out of range"},
      {"PRES=1e308", "Refused: 1e308 is out of range"},
      {"PRES=-1e308", "Refused: -1e308 is out of range"},
      {"LAT=400", "Refused: 400 is out of range"},
      {"LAT=90:00:01", "Refused: 90:00:01 is out of range"},
      {"LAT=91S", "Refused: 91S is out of range"},
      {"LONG=180:0:1", "Refused: 180:0:1 is out of range"},
      {"LONG=-181", "Refused: -181 is out of range"},
      {"LONG=200E", "Refused: 200E is out of range"},
  };
  for (const Case& k : kCases) {
    reset_all_for_tests();
    ASSERT_EQ(apply_field_spec("LAT=10"), 0);
    ASSERT_EQ(apply_field_spec("LONG=20"), 0);
    const std::string before = as_text(current_settings());
    memory_push_keys(" ");
    ASSERT_EQ(apply_field_spec(k.spec), 0) << k.spec;
    EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, std::strlen(k.message)), k.message) << k.spec;
    EXPECT_EQ(as_text(current_settings()), before) << k.spec << ": the field keeps its value";
  }
}

TEST_F(SettingsRoundTripTest, AFileReadOnlyInPartIsNeverSavedOver) {
  // A line of text however long is skipped and the reading goes on; a part
  // that is no text ends it, and the file is then never replaced.
  const std::string file = dir_ + "/long.cfg";
  { std::ofstream(file) << "LAT=11\n#" << std::string(70000, 'x') << "\nTEMP=1\nPROPTS=SM\n"; }
  read_config(file);
  EXPECT_EQ(value_of_lat_temp_rows(), "11:00:00 1 SM");
  std::string error;
  ASSERT_EQ(save_settings_to(file, error), 0) << error;
  EXPECT_NE(file_text(file).find("\nTEMP=1\nPROPTS=SM\n"), std::string::npos);

  reset_all_for_tests();
  const std::string binary = dir_ + "/binary.cfg";
  const std::string contents = "LAT=11\n" + std::string(70000, '\0') + "\nTEMP=1\n";
  { std::ofstream(binary, std::ios::binary) << contents; }
  read_config(binary);
  EXPECT_EQ(save_settings_to(binary, error), -1);
  EXPECT_EQ(error, "it was not read to its end");
  EXPECT_EQ(file_text(binary), contents);
}

}  // namespace
}  // namespace tarvo
