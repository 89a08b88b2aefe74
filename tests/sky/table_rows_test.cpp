// The data menus' rows as records: which columns each body's row fills,
// when a row counts as fresh, the hours up, the cells of a Separations row,
// and the Jupiter and Saturn values as the modules give them.
#include "sky/table_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sky/body_position.h"
#include "support/fixtures.h"
#include "support/moon_systems.h"
#include "support/object_fixtures.h"
#include "time/calendar.h"
#include "time/report.h"
#include "time/units.h"

namespace tarvo {
namespace {

using TableRows = ComputingTest;

constexpr double kDeg = PI / 180.0;

// Day 20.0 is 0h UTC, and the longitude and time zone default to 0, so local midnight is UTC
// midnight. The Sun is then close to the celestial equator, which the expected day length of about
// 12.2 hours depends on; the latitude of 45 degrees decides which declinations never set or never
// rise.
Circumstances march_equinox() { return site_at(cal_mjd(3, 20.0, 2024), 45.0); }

struct ColumnsCase {
  BodyId body;
  bool hlong, hlat, earth_distance, sun_distance, elong, phase;
  const char* why;
};
constexpr ColumnsCase kColumns[] = {
    {SUN, true, false, true, false, false, false, "no H Lat, Sn Dst, Elong or Phs"},
    {MOON, true, true, true, true, true, true, "every column, the distance in miles"},
    {MARS, true, true, true, true, true, true, "every column"},
    {OBJ_X, false, false, false, false, true, false, "a fixed object: no heliocentric place, no distance"},
};

// The last checks call body_position directly with the same tolerance of 0 and the same
// circumstances as the row, so the places must agree exactly, not just nearly.
TEST_F(TableRows, APlanetDataRowSaysWhichColumnsItFills) {
  const Circumstances c = march_equinox();
  // The fixture's reset leaves X undefined, so it has to be defined before the loop or its row
  // would come back with undefined_object set.
  fix_object(OBJ_X, 1.0, 0.3, c.mjd);
  for (const ColumnsCase& k : kColumns) {
    const PlanetDataRow r = planet_data_row(k.body, 0.0, c);
    EXPECT_EQ(r.body, k.body);
    EXPECT_FALSE(r.undefined_object) << k.why;
    EXPECT_EQ(r.has_hlong, k.hlong) << k.why;
    EXPECT_EQ(r.has_hlat, k.hlat) << k.why;
    EXPECT_EQ(r.has_earth_distance, k.earth_distance) << k.why;
    EXPECT_EQ(r.has_sun_distance, k.sun_distance) << k.why;
    EXPECT_EQ(r.has_elong, k.elong) << k.why;
    EXPECT_EQ(r.has_phase, k.phase) << k.why;
    BodyPosition p;
    body_position(k.body, 0.0, c, p);
    EXPECT_EQ(r.place.ra, p.ra) << k.why;
    EXPECT_EQ(r.place.alt, p.alt) << k.why;
    EXPECT_EQ(r.earth_distance_in_miles, k.body == MOON) << k.why;
    // Only the Moon's distance is converted, from kilometres at 1.609344 to the mile; the other
    // bodies' distances pass through unchanged.
    EXPECT_EQ(r.earth_distance, k.body == MOON ? p.edist / 1.609344 : p.edist) << k.why;
  }
}

// The order of the calls matters: the first fills Jupiter's slot after the fixture's reset, and
// each later one is judged against what the slot then holds.
TEST_F(TableRows, APlanetDataRowIsFreshWhenItsSlotWasComputed) {
  const Circumstances c = march_equinox();
  EXPECT_TRUE(planet_data_row(JUPITER, 60.0, c).fresh);
  EXPECT_FALSE(planet_data_row(JUPITER, 60.0, c).fresh) << "the same moment, from the slot";
  Circumstances later = c;
  // One minute, as a fraction of a day. Jupiter moves far less than 60 arc seconds in that time,
  // so the stored place still serves at that tolerance but not at 0.
  later.mjd += 1.0 / 1440.0;
  EXPECT_FALSE(planet_data_row(JUPITER, 60.0, later).fresh) << "a minute on, within 60 arc seconds";
  EXPECT_TRUE(planet_data_row(JUPITER, 0.0, later).fresh) << "exact places: another moment";
}

// OBJ_Y is left as the reset put it, with no definition. All three kinds of row must carry that
// fact in undefined_object, since the caller gets no report to go by.
TEST_F(TableRows, AnObjectWithoutADefinitionIsAnAllZeroRowThatSaysSo) {
  const Circumstances c = march_equinox();
  const PlanetDataRow r = planet_data_row(OBJ_Y, 60.0, c);
  EXPECT_TRUE(r.undefined_object);
  EXPECT_EQ(r.place.ra, 0.0);
  EXPECT_EQ(r.place.alt, 0.0);
  EXPECT_EQ(last_report(), "") << "the computing call reports nothing";
  EXPECT_TRUE(rise_set_row(OBJ_Y, ADAPTIVE_HZN, c).undefined_object);
  EXPECT_TRUE(separations_row(OBJ_Y, true, 60.0, c).undefined_object);
}

struct HoursUpCase {
  double dec_deg;  // of a fixed object X
  int flag;        // the flag the search gives
  double hours_up;
  const char* why;
};
// From latitude 45 a body at +80 is still 80 - 45 = 35 degrees up at its lowest, and one at -80 is
// 35 degrees below the horizon at its highest. Both are so far from the horizon that refraction
// cannot change the outcome.
constexpr HoursUpCase kHoursUp[] = {
    {80.0, RS_CIRCUMPOLAR, 24.0, "circumpolar: all day"},
    {-80.0, RS_NEVERUP, 0.0, "never up"},
};

TEST_F(TableRows, TheHoursUpOfBodiesThatNeverSetOrNeverRise) {
  for (const HoursUpCase& k : kHoursUp) {
    const Circumstances c = march_equinox();
    fix_object(OBJ_X, 1.0, k.dec_deg * kDeg, c.mjd);
    const RiseSetRow r = rise_set_row(OBJ_X, ADAPTIVE_HZN, c);
    EXPECT_TRUE(r.fresh) << "objects are searched whenever asked";
    // The flag is tested as a bit, so other flags may be set beside it.
    EXPECT_TRUE(r.info.flags & k.flag) << k.why;
    EXPECT_EQ(rise_set_hours_up(r.info), k.hours_up) << k.why;
    EXPECT_FALSE(rise_set_hours_up_marked(r.info)) << k.why;
  }
}

TEST_F(TableRows, TheHoursUpOfADayAreSetLessRise) {
  const Circumstances c = march_equinox();
  const RiseSetRow r = rise_set_row(SUN, STANDARD_HZN, c);
  // Set less rise is the right figure only when both events were found, so the test stops here if
  // any of these flags is set. With local time equal to UTC the Sun rises near 6h and sets near
  // 18h, so no 24 hours need adding.
  ASSERT_EQ(r.info.flags & (RS_NORISE | RS_NOSET | RS_CIRCUMPOLAR | RS_NEVERUP | RS_ERROR), 0);
  EXPECT_DOUBLE_EQ(rise_set_hours_up(r.info), r.info.set_time - r.info.rise_time);
  EXPECT_NEAR(rise_set_hours_up(r.info), 12.2, 0.1)
      << "at the equinox, a little over 12 hours with refraction";
  EXPECT_FALSE(rise_set_hours_up_marked(r.info));
  EXPECT_FALSE(rise_set_row(SUN, STANDARD_HZN, c).fresh) << "from the slot the second time";
}

struct HoursUpFormCase {
  int flags;
  double rise, set;  // hours after local midnight
  double hours_up;
  bool marked;
  const char* why;
};
// Where an event failed, its time is a decoy that must be ignored: with RS_NORISE the 9.0 is
// dropped and 18 - 0 = 18, with RS_NOSET the 1.0 is dropped and 24 - 6 = 18. A set before the rise
// gains a day: 4 - 20 + 24 = 8. The circumpolar row also carries RS_NORISE, to show that it still
// gives 24 hours and no mark.
constexpr HoursUpFormCase kHoursUpForms[] = {
    {0, 6.0, 18.5, 12.5, false, "set less rise"},
    {0, 20.0, 4.0, 8.0, false, "a set after midnight: 24 hours on"},
    {RS_NORISE, 9.0, 18.0, 18.0, true, "a failed rise counts from midnight"},
    {RS_NOSET, 6.0, 1.0, 18.0, true, "a failed set counts to midnight"},
    {RS_NORISE | RS_NOSET, 3.0, 4.0, 24.0, true, "neither"},
    {RS_CIRCUMPOLAR | RS_NORISE, 0.0, 0.0, 24.0, false, "circumpolar comes first"},
    {RS_NEVERUP, 0.0, 0.0, 0.0, false, "never up"},
    {RS_ERROR, 0.0, 0.0, 0.0, false, "no solution: no hours up shown"},
};

// The info is filled in by hand, so no search runs and only the arithmetic and the order of the
// flags are tested.
TEST_F(TableRows, HoursUpAsTheRowShowsThem) {
  for (const HoursUpFormCase& k : kHoursUpForms) {
    RiseSetInfo info;
    info.flags = k.flags;
    info.rise_time = k.rise;
    info.set_time = k.set;
    EXPECT_EQ(rise_set_hours_up(info), k.hours_up) << k.why;
    EXPECT_EQ(rise_set_hours_up_marked(info), k.marked) << k.why;
  }
}

TEST_F(TableRows, ASeparationsRowLeavesOutItselfAndObjectsThatAreOff) {
  const Circumstances c = march_equinox();
  fix_object(OBJ_X, 0.5, 0.0, c.mjd);
  // With both declinations 0 the separation is simply the difference in right ascension.
  fix_object(OBJ_Y, 0.5 + 30.0 * kDeg, 0.0, c.mjd);
  SeparationsRow r = separations_row(OBJ_X, true, 60.0, c);
  EXPECT_FALSE(r.shown[OBJ_X]) << "no body is paired with itself";
  EXPECT_TRUE(r.shown[OBJ_Y]);
  EXPECT_NEAR(r.separation[OBJ_Y], 30.0 * kDeg, 1e-12) << "both on the equator, 30 degrees apart";
  for (int b = MERCURY; b <= MOON; ++b) EXPECT_TRUE(r.shown[b]) << b;
  // This switches Y off but keeps its definition, so the new row must drop the cell without
  // listing Y in undefined_columns.
  user_object(OBJ_Y).on = 0;
  r = separations_row(OBJ_X, true, 60.0, c);
  EXPECT_FALSE(r.shown[OBJ_Y]) << "an object that is off has no cell";
  EXPECT_EQ(r.undefined_columns, 0);
}

// Here the objects are switched on but never defined, the reverse of switching off a defined one.
// The row's own body is the Sun, so undefined_object stays false and the trouble shows only in
// undefined_columns, where the bit number is the body's id.
TEST_F(TableRows, ASeparationsRowNamesTheCellsOfObjectsWithoutADefinition) {
  const Circumstances c = march_equinox();
  user_object(OBJ_X).on = 1;
  user_object(OBJ_Y).on = 1;
  const SeparationsRow r = separations_row(SUN, false, 60.0, c);
  EXPECT_FALSE(r.undefined_object);
  EXPECT_EQ(r.undefined_columns, (1 << OBJ_X) | (1 << OBJ_Y));
  EXPECT_TRUE(r.shown[OBJ_X]) << "shown, from an all-zero place, as before";
}

struct SeparationCase {
  double lng_a, lat_a, lng_b, lat_b;  // degrees
  double want;                        // degrees
  const char* why;
};
constexpr SeparationCase kSeparations[] = {
    {10.0, 0.0, 40.0, 0.0, 30.0, "along the equator"},
    {0.0, 20.0, 0.0, -10.0, 30.0, "along a meridian"},
    {0.0, 90.0, 123.0, 0.0, 90.0, "pole to equator"},
    {50.0, 10.0, 50.0, 10.0, 0.0, "the same place: the cosine rounded past 1 is held at 1"},
    {0.0, 0.0, 180.0, 0.0, 180.0, "opposite points"},
};

TEST_F(TableRows, AngularSeparation) {
  for (const SeparationCase& k : kSeparations) {
    // An angle found from its cosine is least exact near 0 and 180 degrees, where a cosine off by
    // 1e-16 shifts it by about 1.4e-8 radian; the tolerance of 1e-7 leaves room for that.
    EXPECT_NEAR(angular_separation(k.lng_a * kDeg, k.lat_a * kDeg, k.lng_b * kDeg, k.lat_b * kDeg),
                k.want * kDeg, 1e-7)
        << k.why;
  }
}

TEST_F(TableRows, TheSatelliteValuesAreTheModulesAsShown) {
  const double mjd = cal_mjd(6, 1.0, 2025);
  const JupiterSystem jupiter = jupiter_system_at(mjd);
  const JupiterValues j = jupiter_values(mjd);
  EXPECT_EQ(j.system_i, jupiter.system_i);
  EXPECT_EQ(j.system_ii, jupiter.system_ii);
  EXPECT_EQ(j.x, jupiter.x);
  EXPECT_EQ(j.y, jupiter.y);
  EXPECT_EQ(j.z, jupiter.z);

  // saturn_system_at takes a full Julian date while jupiter_system_at and saturn_values take the
  // MJD, so the offset is added here. The comparisons are exact, so both routes must reach the
  // same moment to the last bit.
  const SaturnSystem saturn = saturn_system_at(mjd + MJD_JD_OFFSET);
  const SaturnMoons& moons = saturn.moons;
  const SaturnValues s = saturn_values(mjd);
  EXPECT_EQ(s.ring_tilt, saturn.place.tilt);
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    EXPECT_EQ(s.moons[k].x, -moons[k].x) << "shown positive east";
    EXPECT_EQ(s.moons[k].y, -moons[k].y) << "shown positive south";
    EXPECT_EQ(s.moons[k].z, moons[k].z);
    EXPECT_EQ(s.moons[k].mag, moons[k].mag);
  }
}

}  // namespace
}  // namespace tarvo
