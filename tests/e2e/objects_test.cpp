// Objects X and Y as a user defines them: an orbit typed at the prompts,
// an object looked up by name with OBJX, one picked from the database, and
// a malformed database record that is reported while the program runs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/reset_for_tests.h"
#include "menus/data_menus.h"
#include "menus/planet_data.h"
#include "objects/database.h"
#include "objects/objects.h"
#include "screen.h"
#include "term/console_memory.h"
#include "terminal.h"
#include "time/circumstances.h"

namespace tarvo::e2e {
namespace {

// A site with every value given, so the test can compute the same place:
// 40 N 75 W at sea level, 50 F, no refraction, the equinox of date, at
// J2000.0.
const std::vector<std::string> kSite = {"-s",       "JD=2451545", "LAT=40",  "LONG=75", "HEIGHT=0",
                                        "TEMP=50",  "PRES=0",     "EPOCH=e", "MENU=DATA"};

Circumstances site() {
  Circumstances c;
  c.mjd = 2451545.0 - MJD_JD_OFFSET;
  c.lat = 40.0 * RAD_PER_DEG;
  c.lng = -75.0 * RAD_PER_DEG;
  c.temp = 10.0;
  c.pressure = 0.0;
  c.epoch = EOD;
  return c;
}

constexpr int X_ROW = 23;
constexpr int MENU_LINE_ROW = 1;

// Object X's Planet Data row (columns 4 to 80) as the computing core gives
// it for the elements of this record at the test's site.
std::string core_row_of(const char* record) {
  reset_all_for_tests();
  object_from_record(OBJ_X, record);
  set_menu(Menu::PLANET_DATA);
  show_planet_data_row(OBJ_X, true, site());
  std::string row = memory_text_at(X_ROW, 4, 77);
  reset_all_for_tests();
  return row;
}

// Waits until X's row shows values and the screen is still.
bool wait_for_x_row(Terminal& t) {
  return t.wait_until([&] { return t.text_at(X_ROW, 4, 7) != "       "; }) && t.settle();
}

// From field selection to object X's row and its menu.
bool open_object_menu(Terminal& t) {
  if (!move_to(t, "x", {X_ROW, 1, 1})) return false;
  t.key('\r');
  return t.wait_for_at(MENU_LINE_ROW, 1, "Select: Fixed, Elliptical, Hyperbolic, Parabolic, Lookup, ");
}

constexpr char kCeres[] =
    "Ceres,e,10.59,80.33,73.51,2.7675,0.2141,0.0758,60.08,1/1.5/2000,2000.0,H3.34,G0.12,1.1";
constexpr char kVega[] = "Vega,f,18:36:56,38:47:1,0.03,2000.0";

TEST(Objects, AnOrbitTypedAtThePromptsIsShownAsTheCoreComputesIt) {
  Terminal t = Terminal::start(kSite);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(open_object_menu(t)) << t.screen_text();
  t.keys("hhh\r");  // from Lookup, the choice of an undefined object, to Elliptical
  ASSERT_TRUE(t.wait_for_at(1, 1, "Name: () ")) << t.screen_text();
  const struct {
    const char* answer;
    const char* next_prompt;
  } kAnswers[] = {
      {"Ceres", "Inclination (degs): (0) "},
      {"10.59", "Longitude of ascending node (degs): (0) "},
      {"80.33", "Argument of Perihelion (degs): (0) "},
      {"73.51", "Mean distance (AU): (0) "},
      {"2.7675", "Daily motion (degs/day): (0) "},
      {"0.2141", "Eccentricity: (0) "},
      {"0.0758", "Mean anomaly (degs): (0) "},
      {"60.08", "Epoch date (UT Date, m/d.d/y or year.d): (12/31.5/1899) "},
      {"1/1.5/2000", "Equinox year (UT Date, m/d.d/y or year.d): (1900) "},
      {"2000.0", "H: (0) (g# H# or #) "},
      {"H3.34", "G: (0) "},
      {"G0.12", "Angular Size @ 1 AU:  (0) "},
      {"1.1", "Select: "},
  };
  for (const auto& a : kAnswers) {
    t.keys(a.answer);
    t.key('\r');
    ASSERT_TRUE(t.wait_for_at(1, 1, a.next_prompt)) << a.answer << "\n" << t.screen_text();
  }
  EXPECT_TRUE(t.wait_for_cursor(1, 16)) << "the menu again, on Elliptical";
  t.keys("hh\r");  // round to the sixth choice, Off: X goes on and the menu closes
  ASSERT_TRUE(wait_for_x_row(t)) << t.screen_text();
  EXPECT_EQ(t.text_at(X_ROW, 4, 77), core_row_of(kCeres)) << t.screen_text();
  EXPECT_EQ(t.text_at(X_ROW, 1, 1), "X");
}

TEST(Objects, ObjxLooksTheNameUpInTheDatabaseNamedByMinusD) {
  ScratchDir dir;
  const std::string db = dir.write("objects.db", "# bright stars\n" + std::string(kVega) + "\n" + kCeres + "\n");
  std::vector<std::string> args = kSite;
  args.insert(args.begin() + 1, {"-d", db});
  args.insert(args.end(), {"OBJX=Cer", "PROPTS=x"});
  Terminal t = Terminal::start(args);
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(wait_for_x_row(t)) << t.screen_text();
  EXPECT_EQ(t.text_at(X_ROW, 4, 77), core_row_of(kCeres)) << t.screen_text();
}

TEST(Objects, AnObjectPickedFromTheDatabaseIsShown) {
  ScratchDir dir;
  dir.write("tarvo.db", std::string(kCeres) + "\n* a comment\n" + kVega + "\n");
  Terminal t = Terminal::start(kSite, {}, dir.path());  // tarvo.db in the working directory
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(open_object_menu(t)) << t.screen_text();
  t.key('\r');  // Lookup
  ASSERT_TRUE(t.wait_for_at(1, 1,
                            "Page 1 (last). RETURN to select, p/n for previous/next page, q to quit"))
      << t.screen_text();
  EXPECT_EQ(t.text_at(2, 1, 18), "Ceres    Vega     ");
  ASSERT_TRUE(t.wait_for_cursor(2, 1));
  t.keys("l\r");
  // The main screen comes back, and the menu again on the new kind.
  ASSERT_TRUE(t.wait_for_at(MENU_LINE_ROW, 1, "Select: Fixed, Elliptical, Hyperbolic, Parabolic, Lookup, On"))
      << t.screen_text();
  EXPECT_TRUE(t.wait_for_cursor(1, 9)) << "Fixed current";
  t.key('q');
  ASSERT_TRUE(wait_for_x_row(t)) << t.screen_text();
  EXPECT_EQ(t.text_at(X_ROW, 4, 7), "18:36.9") << t.screen_text();
  EXPECT_EQ(t.text_at(X_ROW, 4, 77), core_row_of(kVega));
  EXPECT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
}

TEST(Objects, ARecordWithABadFieldCountIsReportedAndTheProgramRunsOn) {
  ScratchDir dir;
  const std::string db = dir.write("objects.db", "Broken,f,18:36:56,38:47:1\n");
  constexpr char kMessage[] = "Need ra,dec,mag,D[,siz] for fixed object Broken";

  // Named at start-up: the message waits for a key, then the program starts.
  {
    Terminal t = Terminal::start({"-s", "OBJX=Broken"}, {{"TARVODB", db}});
    ASSERT_TRUE(t.wait_for_at(1, 1, kMessage)) << t.screen_text();
    t.key(' ');
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    t.key(3);
    EXPECT_EQ(t.wait_exit(), 0);
  }
  // Picked: the message, then the object menu again; the object stays
  // undefined, and switching it on shows its complaint instead of a row.
  Terminal t = Terminal::start({"-s"}, {{"TARVODB", db}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(open_object_menu(t)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(2, 1, "Broken ")) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, kMessage)) << t.screen_text();
  t.key(' ');
  ASSERT_TRUE(t.wait_for_at(MENU_LINE_ROW, 1, "Select: Fixed, Elliptical, Hyperbolic, Parabolic, Lookup, On"))
      << "a malformed record picked still counts as a pick\n"
      << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Obj X is not defined")) << t.screen_text();
  t.key(' ');
  ASSERT_TRUE(t.wait_for_at(1, 1, EDIT_PROMPT)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

// make run: the example configuration in examples/ names M13 for object X,
// and the example database there holds it. Its row shows with no message
// waiting first (a missing record would hold the start on "Object M13 not
// found"); M13 stands at 16h 42m of date in these years.
TEST(Objects, TheExampleConfigurationFindsM13InTheExampleDatabase) {
  Terminal t = Terminal::start({"-s"}, {{"TARVOCFG", "tarvo.cfg"}, {"TARVOCFG_READONLY", "1"}},
                               source_dir() + "/examples");
  ASSERT_TRUE(wait_for_x_row(t)) << t.screen_text();
  EXPECT_EQ(t.text_at(X_ROW, 1, 1), "X");
  EXPECT_EQ(t.text_at(X_ROW, 4, 5), "16:42") << t.screen_text();
  t.key(' ');  // stops the run
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace
}  // namespace tarvo::e2e
