// The shipped example database, examples/tarvo.db: its records are well
// formed, and the places computed from a few of them agree with those the
// almanac program aa computes from the catalogues they were converted from.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/reductions.h"
#include "time/report.h"
#include "objects/database.h"
#include "objects/objects.h"
#include "support/fixtures.h"
#include "support/object_fixtures.h"
#include "time/calendar.h"
#include "time/units.h"

namespace tarvo {
namespace {

constexpr double RAD_PER_HOUR = PI / 12.0;
constexpr double ARCSEC_PER_RAD = 180.0 / PI * 3600.0;

// The source tree, from this file's place in it.
std::string example_db_path() {
  std::string here = __FILE__;
  return here.substr(0, here.rfind("/tests/")) + "/examples/tarvo.db";
}

std::vector<std::string> db_lines() {
  std::ifstream in(example_db_path());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> split(const std::string& record) {
  std::vector<std::string> fields(1);
  for (char ch : record) {
    if (ch == ',')
      fields.emplace_back();
    else
      fields.back() += ch;
  }
  return fields;
}

bool is_record(const std::string& line) {
  return !line.empty() && std::isalpha(static_cast<unsigned char>(line[0]));
}

// What the file must be to be read as it is meant: one picker page, lines
// the reader takes whole, names that fit and find themselves first by the
// prefix rule, the field count of each kind, and every kind present.
TEST(ExampleDatabase, RecordsFitOnePickerPageAndHaveTheFieldsOfTheirKind) {
  const std::vector<std::string> lines = db_lines();
  ASSERT_FALSE(lines.empty()) << example_db_path();
  std::vector<std::string> names;
  std::set<char> kinds;
  for (const std::string& line : lines) {
    EXPECT_LT(line.size(), 159u) << line;
    if (!is_record(line)) continue;
    const std::vector<std::string> f = split(line);
    ASSERT_GE(f.size(), 2u) << line;
    EXPECT_LE(f[0].size(), 15u) << line;
    const char kind = f[1].empty() ? '?' : f[1][0];
    kinds.insert(kind);
    const size_t n = f.size();
    switch (kind) {
      case 'f':
        EXPECT_TRUE(n == 6 || n == 7) << line;
        break;
      case 'e':
        EXPECT_TRUE(n == 13 || n == 14) << line;
        break;
      case 'h':
        EXPECT_TRUE(n == 11 || n == 12) << line;
        break;
      case 'p':
        EXPECT_TRUE(n == 10 || n == 11) << line;
        break;
      default:
        ADD_FAILURE() << "unknown kind: " << line;
    }
    names.push_back(f[0]);
  }
  EXPECT_LE(names.size(), 207u);
  EXPECT_EQ(kinds, (std::set<char>{'e', 'f', 'h', 'p'}));
  // A lookup by name loads the first record that begins with it, so no name
  // may begin an earlier one (M10 after M100 would load M100).
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(names[j].rfind(names[i], 0), 0u) << names[i] << " is found as " << names[j];
}

// The record's text, for a check that the file holds it as the test uses it.
bool db_has(const std::string& record) {
  for (const std::string& line : db_lines())
    if (line == record) return true;
  return false;
}

double hours(int h, int m, int s) { return h + m / 60.0 + s / 3600.0; }

// Angle between two places, arc seconds.
double separation_arcsec(double ra1, double dec1, double ra2, double dec2) {
  const double c =
      std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(ra1 - ra2);
  const double s = std::hypot(
      std::cos(dec2) * std::sin(ra1 - ra2),
      std::cos(dec1) * std::sin(dec2) - std::sin(dec1) * std::cos(dec2) * std::cos(ra1 - ra2));
  return std::atan2(s, c) * ARCSEC_PER_RAD;
}

class ExampleDatabasePlaces : public ComputingTest {};

// Object X's place of date from the object module, as an equatorial place
// referred to the mean equinox of `equinox` (the moment itself for the
// equinox of date); the Earth-object distance in AU.
void object_x_place(double mjd, double equinox, double& ra, double& dec, double& rho) {
  double lpd, psi, rp, lam, bet, size, mag;
  object_position(mjd, OBJ_X, lpd, psi, rp, rho, lam, bet, size, mag);
  ecliptic_to_equatorial(mjd, bet, lam, ra, dec);
  if (equinox != mjd) precess(mjd, equinox, ra, dec);
}

// aa 5.6 (astronomical-almanac) with longitude, latitude and height 0,
// pressure 0 and TDT taken as UT, for 2025 June 15, 0h, from star.cat lines
// 37 and 58 and messier.cat line 45: its "Astrometric of date" places, the
// mean places of date with proper motion, which a fixed object's place of
// date is. The records keep whole seconds of RA and Dec (up to 7.5" off)
// and the stars' proper motion to 2025.0; the rest is the precession of
// date. Measured: Arcturus 4.3", Polaris 0.3", M45 0.1".
TEST_F(ExampleDatabasePlaces, FixedObjectsAgreeWithAa) {
  const struct {
    const char* record;
    double ra_hours, dec_deg, equinox;  // as the record gives them
    double aa_ra_hours, aa_dec_deg;     // aa's place of date
    double within_arcsec;
  } kCases[] = {
      {"Arcturus,f,14:15:38,19:10:07,-0.04,1/1.5/2000", hours(14, 15, 38),
       19 + 10 / 60.0 + 7 / 3600.0, cal_mjd(1, 1.5, 2000), 14 + 16 / 60.0 + 49.378 / 3600.0,
       19 + 3 / 60.0 + 3.30 / 3600.0, 8.0},
      {"Polaris,f,2:31:54,89:15:50,2.02,1/1.5/2000", hours(2, 31, 54), 89 + 15 / 60.0 + 50 / 3600.0,
       cal_mjd(1, 1.5, 2000), 3 + 5 / 60.0 + 5.985 / 3600.0, 89 + 22 / 60.0 + 9.57 / 3600.0, 8.0},
      {"M45,f,3:46:12,24:05:00,1.5,7/2.625/1986", hours(3, 46, 12), 24 + 5 / 60.0,
       cal_mjd(7, 2.625, 1986), 3 + 48 / 60.0 + 31.303 / 3600.0, 24 + 12 / 60.0 + 6.99 / 3600.0,
       8.0},
  };
  const double mjd = cal_mjd(6, 15.0, 2025);
  for (const auto& k : kCases) {
    EXPECT_TRUE(db_has(k.record)) << k.record;
    fix_object(OBJ_X, k.ra_hours * RAD_PER_HOUR, k.dec_deg * RAD_PER_DEG, k.equinox);
    double ra, dec, rho;
    object_x_place(mjd, mjd, ra, dec, rho);
    const double off =
        separation_arcsec(ra, dec, k.aa_ra_hours * RAD_PER_HOUR, k.aa_dec_deg * RAD_PER_DEG);
    EXPECT_LT(off, k.within_arcsec) << k.record;
    RecordProperty(split(k.record)[0] + "_arcsec", std::to_string(off));
  }
}

// The element sets of the records below, as their fields give them.
void set_ceres(UserObject& o) {
  o.kind = OBJ_ELLIPTICAL;
  o.elliptical = {10.60065,
                  80.01526,
                  70.93958,
                  2.7668519,
                  0.21415352,
                  0.0766787,
                  98.77732,
                  cal_mjd(12, 10.0, 1991),
                  cal_mjd(12, 31.923, 1949),
                  {3.34, 0.12, 0},
                  0.0,
                  {}};
}
void set_halley(UserObject& o) {
  o.kind = OBJ_ELLIPTICAL;
  o.elliptical = {162.23928,
                  58.14536,
                  111.84809,
                  17.9411,
                  0.01296971622,
                  0.967276,
                  0.0,
                  cal_mjd(2, 9.45175, 1986),
                  cal_mjd(12, 31.923, 1949),
                  {6.0, 2.0, 1},
                  0.0,
                  {}};
}
void set_okazaki(UserObject& o) {
  o.kind = OBJ_PARABOLIC;
  // The record gives argp before q, the element set q first.
  o.parabolic = {cal_mjd(11, 11.892, 1989), 90.113, 0.64156, 150.626, 274.784,
                 cal_mjd(12, 31.923, 1949), 7.0,    2.0,     0.0,     {}};
}
void set_zanotta(UserObject& o) {
  o.kind = OBJ_PARABOLIC;
  o.parabolic = {cal_mjd(1, 31.887, 1992), 49.964, 0.64426, 197.719, 255.1,
                 cal_mjd(1, 1.5, 2000),    9.5,    2.0,     2.0,     {}};
}
void set_oumuamua(UserObject& o) {
  o.kind = OBJ_HYPERBOLIC;
  o.hyperbolic = {cal_mjd(9, 9.497917, 2017), 122.7417, 24.5969, 241.8105, 1.201134, 0.255916,
                  cal_mjd(1, 1.5, 2000),      22.1,     2.0,     0.0,      {}};
}

// Orbits against aa's "Astrometric J2000.0" places (light time allowed
// for, no aberration: an object's place referred to the epoch 2000.0) and
// its "true geocentric distance", at 0h of the dates, with the aa.ini above.
// aa read orbit.cat lines 10, 17, 8 and 14, and for 'Oumuamua a file of the
// same form holding the record's elements (orbit.cat has no hyperbolic
// orbit). Both sides solve the same two-body orbits; the rest is mostly
// the Earth's place from the low-precision Sun (up to 14" against ERFA,
// more in the direction of a body nearer than the Sun) and the precession
// of the elements from B1950. Measured: Ceres 1.4", Halley 7.3",
// Okazaki-Levy-Rudenko 7.3", Zanotta-Brewington (0.72 AU away) 12.1",
// 'Oumuamua 1.5"; distances within 2.5e-5 AU.
TEST_F(ExampleDatabasePlaces, OrbitsOfEveryKindAgreeWithAa) {
  const struct {
    const char* record;
    void (*set)(UserObject&);
    int month, day, year;
    int rh, rm;
    double rs;
    int dd, dm;  // a minus sign on the first non-zero part
    double ds, aa_distance;
  } kCases[] = {
      {"Ceres,e,10.60065,80.01526,70.93958,2.7668519,0.21415352,0.0766787,98.77732,12/10/1991,"
       "12/31.923/1949,H3.34,G0.12",
       set_ceres, 1, 15, 1992, 18, 14, 29.677, -24, 11, 2.98, 3.7386367},
      {"Halley,e,162.23928,58.14536,111.84809,17.9411,0.01296971622,0.967276,0,2/9.45175/1986,"
       "12/31.923/1949,g6,k2",
       set_halley, 3, 1, 1986, 20, 29, 20.504, -16, 9, 0.96, 1.2669333},
      {"Okazaki-Levy-R,p,11/11.892/1989,90.113,150.626,0.64156,274.784,12/31.923/1949,7,2",
       set_okazaki, 11, 1, 1989, 13, 59, 35.536, 24, 32, 11.39, 1.0278589},
      {"Zanotta-Brew,p,1/31.887/1992,49.964,197.719,0.64426,255.1,1/1.5/2000,9.5,2,2", set_zanotta,
       2, 15, 1992, 0, 49, 36.125, -35, 46, 58.04, 0.7200807},
      {"Oumuamua 1I,h,9/9.497917/2017,122.7417,24.5969,241.8105,1.201134,0.255916,1/1.5/2000,22.1,"
       "2",
       set_oumuamua, 10, 25, 2017, 0, 13, 40.284, 4, 39, 27.49, 0.3966419},
  };
  for (const auto& k : kCases) {
    const std::string name = split(k.record)[0];
    EXPECT_TRUE(db_has(k.record)) << k.record;
    objects_reset_for_tests();
    k.set(user_object(OBJ_X));
    double ra, dec, rho;
    object_x_place(cal_mjd(k.month, k.day, k.year), cal_mjd(1, 1.5, 2000), ra, dec, rho);
    const double aa_ra = (k.rh + k.rm / 60.0 + k.rs / 3600.0) * RAD_PER_HOUR;
    const double aa_dec =
        std::copysign(std::abs(k.dd) + k.dm / 60.0 + k.ds / 3600.0, k.dd) * RAD_PER_DEG;
    const double off = separation_arcsec(ra, dec, aa_ra, aa_dec);
    EXPECT_LT(off, 15.0) << name;
    EXPECT_NEAR(rho, k.aa_distance, 1e-4) << name;
    RecordProperty(name + "_arcsec", std::to_string(off));
    RecordProperty(name + "_au", std::to_string(rho - k.aa_distance));
  }
}

// Every record above and the others of each kind, loaded by name from the
// file itself through the database reader (so the file's texts, their
// dates and the prefix rule are what is checked), against aa as above:
// its "Astrometric of date" for the fixed objects on 2025 June 15, 0h,
// from messier.cat lines 2, 7 and 104 and star.cat line 59, and its
// "Astrometric J2000.0" place and true geocentric distance for orbit.cat
// lines 5, 7, 9, 16, 18 and 19 (and the five orbits of the test above) at
// 0h of the dates. Each record's text must give the elements the test
// above sets by hand. Measured: the fixed objects within 3" (M104's whole
// seconds), the orbits as above, Bradfield 8.9", Swift-Tuttle 1.9",
// Hale-Bopp 5.8", Ikeya-Zhang 3.7"; Kohler 18.1" (its heliocentric place
// agrees with aa's to 0.3", the rest is the Earth's place in 1977), and
// Brorson-Metcalf 16.0" and 1.1e-4 AU: eleven days before perihelion at
// e = 0.972, Kepler's equation solved to a residual of 1e-6 leaves the
// radius 4e-5 AU long.
TEST_F(ExampleDatabasePlaces, RecordsLoadedFromTheFileAgreeWithAa) {
  const struct {
    const char* name;
    int month, day, year;
    bool of_date;  // aa's place of date, else of J2000.0
    int rh, rm;
    double rs;
    int dd, dm;  // a minus sign on the first non-zero part
    double ds, aa_distance, within_arcsec, within_au;
  } kCases[] = {
      {"M2", 6, 15, 2025, true, 21, 34, 48.534, 0, -42, 9.76, 0.0, 8.0, 1e-4},
      {"M7", 6, 15, 2025, true, 17, 55, 35.938, -34, 48, 19.41, 0.0, 8.0, 1e-4},
      {"M104", 6, 15, 2025, true, 12, 41, 18.452, -11, 45, 48.62, 0.0, 8.0, 1e-4},
      {"Sigma Octantis", 6, 15, 2025, true, 21, 29, 13.602, -88, 50, 53.58, 0.0, 8.0, 1e-4},
      {"Bradfield 1987s", 12, 1, 1987, false, 19, 53, 1.855, 15, 29, 57.49, 0.8671425, 15.0, 1e-4},
      {"Brorson-Metcalf", 9, 1, 1989, false, 8, 55, 1.893, 29, 29, 12.56, 0.8985705, 20.0, 2e-4},
      {"Kohler 1977m", 11, 1, 1977, false, 18, 25, 28.708, -1, 2, 7.90, 0.9941059, 25.0, 1e-4},
      {"Swift-Tuttle", 12, 1, 1992, false, 19, 1, 1.927, 4, 1, 42.98, 1.3799212, 15.0, 1e-4},
      {"Hale-Bopp", 4, 1, 1997, false, 1, 47, 27.496, 44, 33, 21.21, 1.3508578, 15.0, 1e-4},
      {"Ikeya-Zhang", 3, 20, 2002, false, 1, 26, 47.441, 20, 42, 40.98, 0.7980583, 15.0, 1e-4},
      {"Ceres", 1, 15, 1992, false, 18, 14, 29.677, -24, 11, 2.98, 3.7386367, 15.0, 1e-4},
      {"Halley", 3, 1, 1986, false, 20, 29, 20.504, -16, 9, 0.96, 1.2669333, 15.0, 1e-4},
      {"Okazaki-Levy-R", 11, 1, 1989, false, 13, 59, 35.536, 24, 32, 11.39, 1.0278589, 15.0, 1e-4},
      {"Zanotta-Brew", 2, 15, 1992, false, 0, 49, 36.125, -35, 46, 58.04, 0.7200807, 15.0, 1e-4},
      {"Oumuamua 1I", 10, 25, 2017, false, 0, 13, 40.284, 4, 39, 27.49, 0.3966419, 15.0, 1e-4},
  };
  set_object_db_path(example_db_path());
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.name);
    objects_reset_for_tests();
    ASSERT_EQ(object_db_lookup(OBJ_X, k.name), 0);
    EXPECT_EQ(last_report(), "");
    const UserObject& x = user_object(OBJ_X);
    const char* loaded = x.kind == OBJ_FIXED        ? x.fixed.name.data()
                         : x.kind == OBJ_ELLIPTICAL ? x.elliptical.name.data()
                         : x.kind == OBJ_HYPERBOLIC ? x.hyperbolic.name.data()
                                                    : x.parabolic.name.data();
    EXPECT_STREQ(loaded, k.name) << "the prefix rule found another record";
    const double mjd = cal_mjd(k.month, k.day, k.year);
    double ra, dec, rho;
    object_x_place(mjd, k.of_date ? mjd : cal_mjd(1, 1.5, 2000), ra, dec, rho);
    const double aa_ra = (k.rh + k.rm / 60.0 + k.rs / 3600.0) * RAD_PER_HOUR;
    const double aa_dec_deg = std::abs(k.dd) + std::abs(k.dm) / 60.0 + k.ds / 3600.0;
    const double aa_dec = (k.dd < 0 || k.dm < 0 ? -aa_dec_deg : aa_dec_deg) * RAD_PER_DEG;
    const double off = separation_arcsec(ra, dec, aa_ra, aa_dec);
    EXPECT_LT(off, k.within_arcsec);
    if (k.aa_distance > 0) {
      EXPECT_NEAR(rho, k.aa_distance, k.within_au);
    }
    RecordProperty(std::string(k.name) + "_file_arcsec", std::to_string(off));
  }

  // The hand-set element sets of the test above are what the file's texts give.
  const struct {
    const char* name;
    void (*set)(UserObject&);
  } kSets[] = {{"Ceres", set_ceres},
               {"Halley", set_halley},
               {"Okazaki", set_okazaki},
               {"Zanotta", set_zanotta},
               {"Oumuamua", set_oumuamua}};
  for (const auto& k : kSets) {
    SCOPED_TRACE(k.name);
    objects_reset_for_tests();
    ASSERT_EQ(object_db_lookup(OBJ_X, k.name), 0);
    UserObject want;
    k.set(want);
    UserObject got = user_object(OBJ_X);
    // Names aside: the hand sets leave them empty.
    got.elliptical.name = got.hyperbolic.name = got.parabolic.name = {};
    EXPECT_TRUE(got == want);
  }
}

}  // namespace
}  // namespace tarvo
