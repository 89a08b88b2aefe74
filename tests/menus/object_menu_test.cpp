// The object menu and its prompts, typed as a user would: the six choices,
// the prompt of every element with its default, answers that agree with
// the same values in a database record, cancels, empty answers, the
// magnitude letters, On/Off and Lookup.
#include "menus/object_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "objects/database.h"
#include "support/temp_files.h"
#include "term/console_memory.h"

namespace tarvo {
namespace {

constexpr double kHour = PI / 12.0;

class ObjectMenu : public ProgramStateTest {
 protected:
  UserObject& x() { return user_object(OBJ_X); }
};

constexpr char kVega[] = "Vega,f,18:36:56,38:47:1,0.03,2000.0,3.2";
constexpr char kCeres[] =
    "Ceres,e,10.59,80.33,73.51,2.7675,0.2141,0.0758,60.08,1/1.5/2000,2000.0,H3.34,G0.12,1.1";
constexpr char kHyperbolic[] = "Hyp,h,3/10.25/1998,101.5,20.25,30.75,1.0005,0.4,1950.0,6.5,4.25,2.5";
constexpr char kParabolic[] = "Par,p,4/1.5/1997,89.4,130.6,0.914,282.5,2000.0,-0.5,3.9,7";

// Row 1 as it stood when key n was read: exactly `want`, blank behind it,
// and the cursor right after it.
::testing::AssertionResult prompt_at_key(int n, const std::string& want) {
  const MemoryScreen& s = memory_screen_at_key(n);
  const std::string& row = s.rows[0];
  if (row.substr(0, want.size()) != want || row.find_first_not_of(' ', want.size()) != std::string::npos)
    return ::testing::AssertionFailure() << "row 1 at key " << n << ": \"" << row << "\"";
  if (s.cursor_row != 1 || s.cursor_col != static_cast<int>(want.size()) + 1)
    return ::testing::AssertionFailure() << "cursor at key " << n << ": " << s.cursor_row << ", "
                                         << s.cursor_col;
  return ::testing::AssertionSuccess();
}

constexpr char kMenuLine[] = "Select: Fixed, Elliptical, Hyperbolic, Parabolic, Lookup, Off";
constexpr char kMenuLineOn[] = "Select: Fixed, Elliptical, Hyperbolic, Parabolic, Lookup, On";
// Columns of the four kinds' choices on the menu line.
constexpr int kKindCols[] = {9, 16, 28, 40};

TEST_F(ObjectMenu, OffersSixChoicesWithTheObjectsKindCurrent) {
  struct Case {
    const char* record;  // nullptr: undefined
    int col;             // of the current choice
  };
  constexpr Case kCases[] = {
      {nullptr, 51}, {kVega, 9}, {kCeres, 16}, {kHyperbolic, 28}, {kParabolic, 40},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.record ? k.record : "undefined");
    reset_all_for_tests();
    if (k.record) object_from_record(OBJ_X, k.record);
    memory_push_keys("q");
    object_menu(OBJ_X);
    const MemoryScreen& s = memory_screen_at_key(0);
    EXPECT_EQ(s.rows[0].substr(0, sizeof kMenuLine - 1), kMenuLine);
    EXPECT_EQ(s.cursor_col, k.col);
    EXPECT_EQ(x().kind, k.record ? x().kind : OBJ_UNDEFINED);
  }
}

// Each kind's prompts in order, every answer left empty: the defaults are
// the object's values, and nothing but the kind changes.
TEST_F(ObjectMenu, EveryPromptShowsItsDefaultAndEmptyAnswersKeepTheValues) {
  struct Case {
    const char* record;
    std::vector<std::string> prompts;
  };
  const Case kCases[] = {
      {kVega,
       {"Name: (Vega) ", "RA (h:m:s): (18:36.9) ", "Dec (d:m:s): (  38:47:01) ",
        "Magnitude:  (0.03) ", "Reference epoch (UT Date, m/d.d/y or year.d): (2000) ",
        "Angular Size:  (3.2) "}},
      {kCeres,
       {"Name: (Ceres) ", "Inclination (degs): (10.59) ",
        "Longitude of ascending node (degs): (80.33) ", "Argument of Perihelion (degs): (73.51) ",
        "Mean distance (AU): (2.7675) ", "Daily motion (degs/day): (0.2141) ",
        "Eccentricity: (0.0758) ", "Mean anomaly (degs): (60.08) ",
        "Epoch date (UT Date, m/d.d/y or year.d): (1/1.5/2000) ",
        "Equinox year (UT Date, m/d.d/y or year.d): (2000) ", "H: (3.34) (g# H# or #) ",
        "G: (0.12) ", "Angular Size @ 1 AU:  (1.1) "}},
      {kHyperbolic,
       {"Name: (Hyp) ", "Epoch of perihelion (UT Date, m/d.d/y or year.d): (3/10.25/1998) ",
        "Inclination (degs): (101.5) ", "Longitude of ascending node (degs): (20.25) ",
        "Argument of perihelion (degs): (30.75) ", "Eccentricity: (1.0005) ",
        "Perihelion distance (AU): (0.4) ",
        "Reference epoch (UT Date, m/d.d/y or year.d): (1950) ", "g: (6.5) ", "k: (4.25) ",
        "Angular Size @ 1 AU:  (2.5) "}},
      {kParabolic,
       {"Name: (Par) ", "Epoch of perihelion (UT Date, m/d.d/y or year.d): (4/1.5/1997) ",
        "Inclination (degs): (89.4) ", "Argument of perihelion (degs): (130.6) ",
        "Perihelion distance (AU): (0.914) ", "Longitude of ascending node (degs): (282.5) ",
        "Reference epoch (UT Date, m/d.d/y or year.d): (2000) ", "g: (-0.5) ", "k: (3.9) ",
        "Angular Size @ 1 AU:  (7) "}},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.record);
    reset_all_for_tests();
    object_from_record(OBJ_X, k.record);
    const UserObject before = x();
    // RETURN on the kind's own choice, RETURN at every prompt, then q.
    memory_push_keys(std::string(k.prompts.size() + 1, '\r') + "q");
    object_menu(OBJ_X);
    for (std::size_t i = 0; i < k.prompts.size(); ++i)
      EXPECT_TRUE(prompt_at_key(static_cast<int>(i) + 1, k.prompts[i]));
    EXPECT_TRUE(before == x());
    EXPECT_EQ(memory_keys_left(), 0);
  }
}

// The same values typed at the prompts and written in a record give the
// same object.
TEST_F(ObjectMenu, ValuesTypedAtThePromptsAgreeWithTheirRecord) {
  struct Case {
    const char* choose;  // keys from Lookup to the kind
    const char* answers;
    const char* record;
  };
  constexpr Case kCases[] = {
      {"hhhh", "Vega\r18:36:56\r38:47:1\r0.03\r2000.0\r3.2\r", kVega},
      {"hhh",
       "Ceres\r10.59\r80.33\r73.51\r2.7675\r0.2141\r0.0758\r60.08\r1/1.5/2000\r2000.0\rH3.34\r"
       "G0.12\r1.1\r",
       kCeres},
      {"hh", "Hyp\r3/10.25/1998\r101.5\r20.25\r30.75\r1.0005\r0.4\r1950.0\r6.5\r4.25\r2.5\r",
       kHyperbolic},
      {"h", "Par\r4/1.5/1997\r89.4\r130.6\r0.914\r282.5\r2000.0\r-0.5\r3.9\r7\r", kParabolic},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.record);
    reset_all_for_tests();
    object_from_record(OBJ_Y, k.record);
    memory_push_keys(std::string(k.choose) + "\r" + k.answers + "q");
    object_menu(OBJ_X);
    EXPECT_TRUE(x() == user_object(OBJ_Y));
    EXPECT_EQ(memory_keys_left(), 0);
    // Back in the menu with the same choice current.
    const int last_key = static_cast<int>(std::strlen(k.choose) + std::strlen(k.answers)) + 1;
    EXPECT_EQ(memory_screen_at_key(last_key).cursor_col, kKindCols[x().kind - OBJ_FIXED]);
  }
}

// Typing one character more than an answer holds rings the bell once.
TEST_F(ObjectMenu, EachAnswerHoldsItsLongestLength) {
  struct Case {
    const char* record;
    std::vector<int> longest;  // per prompt, in order
  };
  const Case kCases[] = {
      {kVega, {15, 9, 10, 20, 20, 20}},
      {kCeres, {15, 20, 20, 20, 20, 20, 20, 20, 20, 20, 9, 9, 20}},
      {kHyperbolic, {15, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
      {kParabolic, {15, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
  };
  for (const Case& k : kCases) {
    for (int extra : {0, 1}) {
      SCOPED_TRACE(std::string(k.record) + (extra ? " one more" : " longest"));
      reset_all_for_tests();
      object_from_record(OBJ_X, k.record);
      std::string keys = "\r";
      for (int n : k.longest) keys += std::string(static_cast<std::size_t>(n + extra), '1') + "\r";
      memory_push_keys(keys + "q");
      object_menu(OBJ_X);
      EXPECT_EQ(memory_bell_count(), extra * static_cast<int>(k.longest.size()));
      EXPECT_EQ(memory_keys_left(), 0);
      const ObjectName* names[] = {nullptr, &x().fixed.name, &x().elliptical.name,
                                   &x().hyperbolic.name, &x().parabolic.name};
      EXPECT_STREQ(names[x().kind]->data(), "111111111111111");
    }
  }
}

TEST_F(ObjectMenu, ACancelKeepsTheKindAndTheAnswersSoFar) {
  object_from_record(OBJ_X, kVega);
  // Elliptical for a fixed object, cancelled at the name: an elliptical
  // object with the (fresh) elliptical elements.
  UserObject want = x();
  want.kind = OBJ_ELLIPTICAL;
  memory_push_keys("l\rqq");
  object_menu(OBJ_X);
  EXPECT_TRUE(x() == want);
  EXPECT_EQ(memory_screen_at_key(3).cursor_col, 16) << "the menu again, on Elliptical";

  // Fixed again: its old values are back; :30 at the RA changes only the
  // minutes, and q at the declination stops there.
  memory_push_keys("h\r\r:30\rqq");
  object_menu(OBJ_X);
  EXPECT_EQ(x().kind, OBJ_FIXED);
  EXPECT_DOUBLE_EQ(x().fixed.ra, (18 + 30 / 60.0 + 56 / 3600.0) * kHour);
  EXPECT_DOUBLE_EQ(x().fixed.dec, want.fixed.dec);
  EXPECT_EQ(memory_keys_left(), 0);
}

TEST_F(ObjectMenu, ASecondMagnitudeLetterOfTheOtherModelIsRefused) {
  object_from_record(OBJ_X, kCeres);
  // RETURN on Elliptical, ten empty answers up to the magnitude, g5 switches
  // to the g,k model, G1 is then refused; a key after the message.
  memory_push_keys(std::string(11, '\r') + "g5\rG1\rxq");
  object_menu(OBJ_X);
  const int g_key = 11, second_key = 14;
  EXPECT_TRUE(prompt_at_key(g_key, "H: (3.34) (g# H# or #) "));
  EXPECT_TRUE(prompt_at_key(second_key, "k: (0.12) ")) << "the letter of the model now in force";
  EXPECT_TRUE(prompt_at_key(17, MAGNITUDE_SWITCH_ERROR));
  EXPECT_EQ(memory_screen_at_key(18).rows[0].substr(0, 8), "Select: ") << "the size is not asked";
  const EllipticalElements& e = x().elliptical;
  EXPECT_EQ(e.mag.gk, 1);
  EXPECT_EQ(e.mag.p1, 5.0);
  EXPECT_EQ(e.mag.p2, 0.12);
  EXPECT_EQ(e.size, 1.1);
}

TEST_F(ObjectMenu, AnAnswerWithoutALetterKeepsTheModelInForce) {
  object_from_record(OBJ_X, kCeres);
  x().elliptical.mag.gk = 1;
  memory_push_keys(std::string(11, '\r') + "6\r3\r\rq");
  object_menu(OBJ_X);
  EXPECT_TRUE(prompt_at_key(11, "g: (3.34) (g# H# or #) "));
  EXPECT_EQ(x().elliptical.mag.gk, 1);
  EXPECT_EQ(x().elliptical.mag.p1, 6.0);
  EXPECT_EQ(x().elliptical.mag.p2, 3.0);
}

TEST_F(ObjectMenu, OnOffFlipsTheObjectAndLeavesTheMenu) {
  memory_push_keys("l\r");
  object_menu(OBJ_X);
  EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, sizeof kMenuLine - 1), kMenuLine);
  EXPECT_EQ(x().on, 1);
  EXPECT_EQ(memory_keys_left(), 0);
  memory_push_keys("l\r");
  object_menu(OBJ_X);
  EXPECT_EQ(memory_screen_at_key(2).rows[0].substr(0, sizeof kMenuLineOn - 1), kMenuLineOn);
  EXPECT_EQ(x().on, 0);
}

TEST_F(ObjectMenu, LookupPicksFromTheDatabaseAndTurnsTheObjectOn) {
  TempFile db(std::string(kCeres) + "\n" + kVega + "\n");
  set_object_db_path(db.path());
  // Lookup, l to the second name, RETURN picks it; the menu comes back on
  // the new kind, and q leaves.
  memory_push_keys("\rl\rq");
  object_menu(OBJ_X);
  EXPECT_EQ(memory_screen_at_key(1).rows[1].substr(0, 18), "Ceres    Vega     ");
  EXPECT_EQ(x().kind, OBJ_FIXED);
  EXPECT_STREQ(x().fixed.name.data(), "Vega");
  EXPECT_EQ(x().on, 1);
  EXPECT_EQ(memory_screen_at_key(3).cursor_col, 9) << "Fixed current";

  // q in the picker: nothing picked, the object stays as it was.
  x().on = 0;
  memory_push_keys("hh\rqq");
  object_menu(OBJ_X);
  EXPECT_EQ(memory_keys_left(), 0);
  EXPECT_EQ(x().on, 0);
  EXPECT_STREQ(x().fixed.name.data(), "Vega");
}

}  // namespace
}  // namespace tarvo
