// The object database: records of each kind and their field counts, the
// messages for malformed records, the magnitude letters, which lines are
// records, lookup by name and where the file is found.
#include "objects/database.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "time/report.h"
#include "support/fixtures.h"
#include "support/temp_files.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

// Checks how a line of text becomes a user object. Most tests hand a record straight to
// object_from_record, which fills object X or Y and returns 0, or returns -1 with the reason in
// last_report(). Others write a temporary file and read it with db_read_record, or name it with
// set_object_db_path and load from it by name with object_db_lookup. An object holds a separate
// element set for each kind, with `kind` telling which one is in use, so tests preset fields to
// odd values to see which of them a record writes.
constexpr double kDeg = PI / 180.0;
// Records give right ascension in hours while the object holds radians; 24 hours make 360 degrees,
// so an hour is 15 degrees.
constexpr double kHour = 15.0 * kDeg;

class Database : public ComputingTest {
 protected:
  // Returns a reference to the live object, so values read through it after a load are the new
  // ones. A test that needs the earlier state must take a copy.
  UserObject& x() { return user_object(OBJ_X); }
};

// The conversion stops at the first NUL, so whatever follows the name in its array does not enter
// the comparison.
std::string name_of(const ObjectName& name) { return name.data(); }

TEST_F(Database, FixedRecordFillsEveryElement) {
  ASSERT_EQ(object_from_record(OBJ_X, "Vega,f,18:36:56,38:47:1,0.03,2000.0,3.2"), 0);
  const FixedElements& f = x().fixed;
  EXPECT_EQ(x().kind, OBJ_FIXED);
  EXPECT_EQ(name_of(f.name), "Vega");
  // 18:36:56 is 18.61556 hours, or 279.2333 degrees, and is stored in radians.
  EXPECT_DOUBLE_EQ(f.ra, (18 + 36 / 60.0 + 56 / 3600.0) * kHour);
  EXPECT_DOUBLE_EQ(f.dec, (38 + 47 / 60.0 + 1 / 3600.0) * kDeg);
  EXPECT_DOUBLE_EQ(f.mag, 0.03);
  EXPECT_DOUBLE_EQ(f.epoch, year_mjd(2000.0));
  EXPECT_DOUBLE_EQ(f.size, 3.2);
  EXPECT_EQ(x().on, 0) << "loading a record does not switch the object on";
  EXPECT_EQ(last_report(), "");
}

TEST_F(Database, EllipticalRecordFillsEveryElement) {
  ASSERT_EQ(object_from_record(
                OBJ_Y, "Ceres,e,10.59,80.33,73.51,2.7675,0.2141,0.0758,60.08,1/1.5/2000,2000.0,"
                       "H3.34,G0.12,1.1"),
            0);
  const UserObject& y = user_object(OBJ_Y);
  const EllipticalElements& e = y.elliptical;
  EXPECT_EQ(y.kind, OBJ_ELLIPTICAL);
  EXPECT_EQ(name_of(e.name), "Ceres");
  // The orbit's angles stay in degrees as written, unlike the right ascension and declination of a
  // fixed object, which are converted to radians.
  EXPECT_DOUBLE_EQ(e.inc, 10.59);
  EXPECT_DOUBLE_EQ(e.node, 80.33);
  EXPECT_DOUBLE_EQ(e.argp, 73.51);
  EXPECT_DOUBLE_EQ(e.a, 2.7675);
  EXPECT_DOUBLE_EQ(e.n, 0.2141);
  EXPECT_DOUBLE_EQ(e.e, 0.0758);
  EXPECT_DOUBLE_EQ(e.M, 60.08);
  EXPECT_DOUBLE_EQ(e.epoch, 36525.0) << "2000 Jan 1.5 is J2000.0, MJD 36525";
  EXPECT_DOUBLE_EQ(e.equinox, year_mjd(2000.0));
  // The letter H selects gk 0, in which p1 and p2 hold H and G; the letters are stripped before
  // the numbers are read.
  EXPECT_EQ(e.mag.gk, 0);
  EXPECT_DOUBLE_EQ(e.mag.p1, 3.34);
  EXPECT_DOUBLE_EQ(e.mag.p2, 0.12);
  EXPECT_DOUBLE_EQ(e.size, 1.1);
  EXPECT_EQ(x().kind, OBJ_UNDEFINED) << "object X is not touched";
}

TEST_F(Database, HyperbolicAndParabolicRecordsFillEveryElementInTheirOrder) {
  ASSERT_EQ(object_from_record(OBJ_X, "Hyp,h,3/10.25/1998,101.5,20.25,30.75,1.0005,0.4,1950.0,"
                                      "6.5,4.25,2.5"),
            0);
  const HyperbolicElements& h = x().hyperbolic;
  EXPECT_EQ(x().kind, OBJ_HYPERBOLIC);
  EXPECT_EQ(name_of(h.name), "Hyp");
  // Dates are month/day/year and the day may carry a fraction: 10.25 is 6h on the 10th.
  EXPECT_DOUBLE_EQ(h.T, cal_mjd(3, 10.25, 1998));
  EXPECT_DOUBLE_EQ(h.inc, 101.5);
  EXPECT_DOUBLE_EQ(h.node, 20.25);
  EXPECT_DOUBLE_EQ(h.argp, 30.75);
  EXPECT_DOUBLE_EQ(h.e, 1.0005);
  EXPECT_DOUBLE_EQ(h.q, 0.4);
  EXPECT_DOUBLE_EQ(h.equinox, year_mjd(1950.0));
  EXPECT_DOUBLE_EQ(h.g, 6.5);
  EXPECT_DOUBLE_EQ(h.k, 4.25);
  EXPECT_DOUBLE_EQ(h.size, 2.5);

  // The parabolic record lists argp before q and the node after them.
  ASSERT_EQ(object_from_record(OBJ_X, "Par,p,4/1.5/1997,89.4,130.6,0.914,282.5,2000.0,-0.5,3.9,7"),
            0);
  const ParabolicElements& p = x().parabolic;
  EXPECT_EQ(x().kind, OBJ_PARABOLIC);
  EXPECT_EQ(name_of(p.name), "Par");
  EXPECT_DOUBLE_EQ(p.T, cal_mjd(4, 1.5, 1997));
  EXPECT_DOUBLE_EQ(p.inc, 89.4);
  EXPECT_DOUBLE_EQ(p.argp, 130.6);
  EXPECT_DOUBLE_EQ(p.q, 0.914);
  EXPECT_DOUBLE_EQ(p.node, 282.5);
  EXPECT_DOUBLE_EQ(p.equinox, year_mjd(2000.0));
  EXPECT_DOUBLE_EQ(p.g, -0.5);
  EXPECT_DOUBLE_EQ(p.k, 3.9);
  EXPECT_DOUBLE_EQ(p.size, 7.0);
  EXPECT_EQ(name_of(x().hyperbolic.name), "Hyp") << "each kind keeps its own elements";
}

// Every kind with and without its last field, the angular size: a record
// without it sets the size to 0.
TEST_F(Database, SizeIsReadOnlyWhenTheRecordHasIt) {
  struct Case {
    const char* record;
    int kind;
    double size;
  };
  constexpr Case kCases[] = {
      {"S,f,1:0:0,2:0:0,3,2000,4.5", OBJ_FIXED, 4.5},
      {"S,f,1:0:0,2:0:0,3,2000", OBJ_FIXED, 0.0},
      {"S,e,1,2,3,4,5,0.1,7,1/1/2000,2000,H1,G0.1,4.5", OBJ_ELLIPTICAL, 4.5},
      {"S,e,1,2,3,4,5,0.1,7,1/1/2000,2000,H1,G0.1", OBJ_ELLIPTICAL, 0.0},
      {"S,h,1/1/2000,1,2,3,1.1,0.5,2000,5,4,4.5", OBJ_HYPERBOLIC, 4.5},
      {"S,h,1/1/2000,1,2,3,1.1,0.5,2000,5,4", OBJ_HYPERBOLIC, 0.0},
      {"S,p,1/1/2000,1,2,0.5,3,2000,5,4,4.5", OBJ_PARABOLIC, 4.5},
      {"S,p,1/1/2000,1,2,0.5,3,2000,5,4", OBJ_PARABOLIC, 0.0},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.record);
    // With 99 in each set beforehand, a size of 0 can only come from the load itself; a record
    // that merely skipped the missing field would leave 99.
    x().fixed.size = x().elliptical.size = x().hyperbolic.size = x().parabolic.size = 99.0;
    ASSERT_EQ(object_from_record(OBJ_X, k.record), 0);
    EXPECT_EQ(x().kind, k.kind);
    // Indexed by kind, so the entries must stand in the numeric order of the OBJ_ constants, with
    // the leading 0 filling the slot of an undefined object.
    const double sizes[] = {0, x().fixed.size, x().elliptical.size, x().hyperbolic.size,
                            x().parabolic.size};
    EXPECT_EQ(sizes[k.kind], k.size);
    EXPECT_EQ(last_report(), "");
  }
}

TEST_F(Database, MalformedRecordsAreReportedAndLeaveTheObjectAlone) {
  struct Case {
    const char* record;
    const char* message;
  };
  // The number in names such as E12 or P9 is the record's count of fields, name and kind included,
  // one below or one above what the kind takes: 13 or 14 for elliptical, 11 or 12 for hyperbolic,
  // 10 or 11 for parabolic. The last cases show that the kind is compared as it stands: a capital
  // letter or a leading blank makes it unknown, and the message repeats the whole field.
  constexpr Case kCases[] = {
      {"Lonely", "No type for Object Lonely"},
      {"", "No type for Object "},
      {"Few,f,1:0:0,2:0:0,3", "Need ra,dec,mag,D[,siz] for fixed object Few"},
      {"Many,f,1:0:0,2:0:0,3,2000,4,5", "Need ra,dec,mag,D[,siz] for fixed object Many"},
      {"E12,e,1,2,3,4,5,0.1,7,1/1/2000,2000,1",
       "Need i,O,o,a,n,e,M,E,D,H/g,G/k[,siz] for elliptical object E12"},
      {"E15,e,1,2,3,4,5,0.1,7,1/1/2000,2000,1,0.1,2,3",
       "Need i,O,o,a,n,e,M,E,D,H/g,G/k[,siz] for elliptical object E15"},
      {"E25,e,,,,,,,,,,,,,,,,,,,,,,,", "Need i,O,o,a,n,e,M,E,D,H/g,G/k[,siz] for elliptical object E25"},
      {"H10,h,1/1/2000,1,2,3,1.1,0.5,2000,5",
       "Need T,i,O,o,e,q,D,g,k[,siz] for hyperbolic object H10"},
      {"H13,h,1/1/2000,1,2,3,1.1,0.5,2000,5,4,1,2",
       "Need T,i,O,o,e,q,D,g,k[,siz] for hyperbolic object H13"},
      {"P9,p,1/1/2000,1,2,0.5,3,2000,5", "Need T,i,o,q,O,D,g,k[,siz] for parabolic object P9"},
      {"P12,p,1/1/2000,1,2,0.5,3,2000,5,4,1,2",
       "Need T,i,o,q,O,D,g,k[,siz] for parabolic object P12"},
      {"Cap,E,1,2,3,4,5,0.1,7,1/1/2000,2000,1,0.1", "Unknown type for Object Cap: E"},
      {"Cap,Fixed,1:0:0,2:0:0,3,2000", "Unknown type for Object Cap: Fixed"},
      {"Odd,x,1,2", "Unknown type for Object Odd: x"},
      {"Blank,,1,2", "Unknown type for Object Blank: "},
      {"Lead, f,1:0:0,2:0:0,3,2000", "Unknown type for Object Lead:  f"},
  };
  // Gives object X contents that a refused record could damage; `before` is a copy, which later
  // loads cannot change.
  object_from_record(OBJ_X, "Keep,f,1:0:0,2:0:0,3,2000,4");
  const UserObject before = x();
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.record);
    // Clears the last message, so that one left by the previous case cannot pass for this one's.
    report_note("");
    EXPECT_EQ(object_from_record(OBJ_X, k.record), -1);
    EXPECT_EQ(last_report(), k.message);
    // Compares the whole object, so a record must be refused before any of its fields is stored.
    EXPECT_TRUE(x() == before) << "object changed";
  }
}

// The rest of the field is ignored, so "elliptic orbit" loads as e and "hyp" as h.
TEST_F(Database, AnyKindTextIsKnownByItsFirstLowerCaseLetter) {
  struct Case {
    const char* record;
    int kind;
  };
  constexpr Case kCases[] = {
      {"A,fixed star,1:0:0,2:0:0,3,2000", OBJ_FIXED},
      {"A,elliptic orbit,1,2,3,4,5,0.1,7,1/1/2000,2000,1,0.1", OBJ_ELLIPTICAL},
      {"A,hyp,1/1/2000,1,2,3,1.1,0.5,2000,5,4", OBJ_HYPERBOLIC},
      {"A,p,1/1/2000,1,2,0.5,3,2000,5,4", OBJ_PARABOLIC},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.record);
    EXPECT_EQ(object_from_record(OBJ_X, k.record), 0);
    EXPECT_EQ(x().kind, k.kind);
  }
}

// Fields 11 and 12 of an elliptical record. A record always sets the model:
// without letters it is H,G. The second letter of the other model stops
// the record there: p2 and the size keep their values.
TEST_F(Database, MagnitudeLettersChooseTheModel) {
  struct Case {
    const char* first;
    const char* second;
    int gk, p1, p2;  // p2 of 7: unchanged
    bool refused;
  };
  // In {"g5", "G1"} the g sets gk to 1 and p1 to 5, then G belongs to the other model, so p2 stays
  // 7 and the size 99. {"3", "k4"} is refused as well, because a first field without a letter has
  // already chosen H,G. Two empty fields are accepted and read as 0.
  constexpr Case kCases[] = {
      {"H3", "G0", 0, 3, 0, false},  {"g5", "k4", 1, 5, 4, false}, {"3", "2", 0, 3, 2, false},
      {"g5", "4", 1, 5, 4, false},   {"H3", "2", 0, 3, 2, false},  {"", "", 0, 0, 0, false},
      {"g5", "G1", 1, 5, 7, true},   {"H3", "k4", 0, 3, 7, true},  {"3", "k4", 0, 3, 7, true},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(std::string(k.first) + "," + k.second);
    report_note("");
    EllipticalElements& e = x().elliptical;
    // Starts from the g,k model with p1 at 9, so a record without letters passes only if it sets
    // gk back to 0 rather than leaving it.
    e.mag = {9.0, 7.0, 1};
    e.size = 99.0;
    const std::string record = std::string("M,e,1,2,3,4,5,0.1,7,1/1/2000,2000,") + k.first + "," +
                               k.second + ",2.5";
    // A refused letter still returns 0, with part of the record stored; only the message shows
    // that the load stopped early.
    EXPECT_EQ(object_from_record(OBJ_X, record), 0) << "a set operation ran";
    EXPECT_EQ(e.mag.gk, k.gk);
    EXPECT_EQ(e.mag.p1, k.p1);
    EXPECT_EQ(e.mag.p2, k.p2);
    EXPECT_EQ(e.size, k.refused ? 99.0 : 2.5);
    EXPECT_EQ(last_report(), k.refused ? MAGNITUDE_SWITCH_ERROR : "");
  }
}

TEST_F(Database, NamesKeepFifteenCharacters) {
  object_from_record(OBJ_X, "A name of twenty-two c,f,1:0:0,2:0:0,3,2000");
  // A longer name is cut at 15 characters, not refused.
  EXPECT_EQ(name_of(x().fixed.name), "A name of twent");
}

// Readers shared by records and prompts.
TEST_F(Database, DatesAreDecimalYearsOrMonthDayYearOverTheCurrentDate) {
  struct Case {
    const char* text;
    double want;
    const char* why;
  };
  const double start = cal_mjd(3, 20.25, 1995);
  // The cases overwrite parts of March 20.25, 1995. "8" is not above 12, so it is a month and
  // keeps both day 20.25 and the year, while "7/4" replaces the whole day, fraction included, and
  // so lands on 0h.
  const Case kCases[] = {
      {"2000.5", year_mjd(2000.5), "a decimal year"},
      {"1990", year_mjd(1990.0), "a number above 12 is a year"},
      {"7/4", cal_mjd(7, 4, 1995), "month and day keep the year"},
      {"7/4.5/1990", cal_mjd(7, 4.5, 1990), "the day carries the time"},
      {"8", cal_mjd(8, 20.25, 1995), "a month alone"},
      {"", start, "an empty field leaves the date"},
  };
  for (const Case& k : kCases) {
    // The date is both input and output, so each case needs a fresh start value or it would build
    // on the answer before it.
    double mjd = start;
    scan_date_answer(k.text, mjd);
    EXPECT_DOUBLE_EQ(mjd, k.want) << k.why;
  }
}

TEST_F(Database, SexagesimalFieldsChangeOnlyTheComponentsTheyGive) {
  double ra = (5 + 10 / 60.0 + 20 / 3600.0) * kHour;
  // The part before the colon is empty, so the 5 hours stay, the minutes go from 10 to 30 and the
  // 20 seconds stay.
  read_right_ascension(":30", ra);
  EXPECT_DOUBLE_EQ(ra, (5 + 30 / 60.0 + 20 / 3600.0) * kHour);
  double dec = 10 * kDeg;
  // The minus sign applies to the whole value: -5:30 is -5.5 degrees, not -5 degrees plus 30
  // minutes.
  read_declination("-5:30", dec);
  EXPECT_DOUBLE_EQ(dec, -(5 + 30 / 60.0) * kDeg);
  read_declination("", dec);
  EXPECT_DOUBLE_EQ(dec, -(5 + 30 / 60.0) * kDeg);
}

TEST_F(Database, RecordsAreTheLinesThatBeginWithALetter) {
  // "Long," is 5 characters and "Tail" 4, so with 150 between them the text is exactly 159 long
  // and the ",e" after it is cut off.
  const std::string long_tail(150, 'b');
  TempFile file(
      "# comment\n"
      "\n"
      " Blank,f,1,2,3,4\n"
      "1999 digit\n"
      "*star\n"
      "First,f,1:0:0,2:0:0,3,2000\r\n"
      "9\n"
      "Second,x\n"
      "Long," + long_tail + "Tail,e\n"
      "z");
  // The handle closes the file through fclose when it goes out of scope, also when an ASSERT
  // leaves the test early.
  DbFile f(std::fopen(file.path().c_str(), "r"), std::fclose);
  ASSERT_TRUE(f);
  std::vector<std::string> records;
  std::string record;
  while (db_read_record(f.get(), record) == 0) records.push_back(record);
  // A record is the first 159 characters of its line: "Long,...Tail".
  const std::vector<std::string> want = {
      "First,f,1:0:0,2:0:0,3,2000",  // the DOS line end goes
      "Second,x",
      "Long," + long_tail + "Tail",
      "z",  // no line end at the end of the file
  };
  EXPECT_EQ(records, want);
}

// The rest of an over-long line, even one that reads as a record, belongs
// to the line it came from and is dropped with it.
TEST_F(Database, TheTailOfAnOverLongLineIsNoRecord) {
  // Fills the line to the limit of 159, so the dropped rest starts exactly at "Tail,f,", which
  // would pass for a proper fixed record if reading went on from there.
  const std::string padding(159 - 5, 'p');
  TempFile file("Long," + padding + "Tail,f,1:0:0,2:0:0,3,2000\nNext,x\n");
  DbFile f(std::fopen(file.path().c_str(), "r"), std::fclose);
  ASSERT_TRUE(f);
  std::vector<std::string> records;
  std::string record;
  while (db_read_record(f.get(), record) == 0) records.push_back(record);
  const std::vector<std::string> want = {"Long," + padding, "Next,x"};
  EXPECT_EQ(records, want);
}

// A path that names no text file is refused with the reason, and nothing
// is read: a directory would read as an empty file, a device for ever.
TEST_F(Database, ADirectoryOrADeviceIsNoDatabase) {
  struct Case {
    const char* path;
    const char* message;
  };
  const Case cases[] = {
      {"/tmp", "Can not open database file /tmp: Is a directory"},
      {"/dev/zero", "Can not open database file /dev/zero: not a regular file"},
      {"/nonexistent/tarvo.db", "Can not open database file /nonexistent/tarvo.db"},
  };
  for (const Case& c : cases) {
    set_object_db_path(std::string(c.path));
    EXPECT_EQ(object_db_lookup(OBJ_X, "Vega"), -1) << c.path;
    EXPECT_EQ(last_report(), c.message);
  }
}

TEST_F(Database, LookupLoadsTheFirstRecordThatBeginsWithTheName) {
  TempFile file(
      "Vega,f,18:36:56,38:47:1,0.03,2000\n"
      "Ve,f,1:0:0,2:0:0,3,2000\n"
      "Deneb,f,20:41:26,45:16:49,1.25,2000\n");
  set_object_db_path(file.path());
  // The search stops at the first match in file order, so the second record is not reached
  // although its name is exactly "Ve".
  EXPECT_EQ(object_db_lookup(OBJ_X, "Ve"), 0);
  EXPECT_EQ(name_of(x().fixed.name), "Vega") << "the text of the record, not field 0, is matched";
  EXPECT_EQ(x().on, 0);
  EXPECT_EQ(object_db_lookup(OBJ_Y, "Deneb"), 0);
  EXPECT_EQ(name_of(user_object(OBJ_Y).fixed.name), "Deneb");
  EXPECT_EQ(object_db_lookup(OBJ_Y, "deneb"), -1) << "case sensitive";
  EXPECT_EQ(last_report(), "Object deneb not found");
  // A lookup that finds nothing leaves the object as the last successful one filled it.
  EXPECT_EQ(name_of(user_object(OBJ_Y).fixed.name), "Deneb");
}

TEST_F(Database, TheFileIsTheMinusDNameElseTarvodbElseTarvoDb) {
  TempFile named("Named,f,1:0:0,2:0:0,3,2000\n");
  TempFile from_env("Env,f,1:0:0,2:0:0,3,2000\n");
  {
    // Sets the environment variable for this block only; it must be gone before `none` below tests
    // the case without one.
    TarvoDbVariable env(from_env.path().c_str());
    EXPECT_EQ(object_db_path(), from_env.path());
    set_object_db_path(named.path());
    EXPECT_EQ(object_db_path(), named.path());
    // An empty name is a prefix of any record, so the lookup loads the first one in the file,
    // which tells which file was opened.
    EXPECT_EQ(object_db_lookup(OBJ_X, ""), 0);
    EXPECT_EQ(name_of(x().fixed.name), "Named");
    // Passing nullopt takes back the name given before, and the environment variable counts again.
    set_object_db_path(std::nullopt);
    EXPECT_EQ(object_db_lookup(OBJ_X, "E"), 0);
    EXPECT_EQ(name_of(x().fixed.name), "Env");
  }
  TarvoDbVariable none(nullptr);
  // With neither a given name nor the variable, the path is relative, so the file is looked for in
  // the current directory.
  EXPECT_EQ(object_db_path(), "tarvo.db");
  set_object_db_path(named.dir() + "/missing.db");
  EXPECT_EQ(object_db_lookup(OBJ_X, "Named"), -1);
  EXPECT_EQ(last_report(), "Can not open database file " + named.dir() + "/missing.db");
}

}  // namespace
}  // namespace tarvo
