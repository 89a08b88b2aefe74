// The Planet Data table: which columns each body fills and the formats that
// give up a decimal as a value grows.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "menus/data_menus_fixture.h"
#include "menus/planet_data.h"

namespace tarvo {
namespace {

using PlanetData = DataMenusTest;

// A moment in [from, to] (mjd) at which f, monotonic there, equals target.
double moment_where(const std::function<double(double)>& f, double from, double to, double target) {
  const bool rising = f(to) > f(from);
  for (int i = 0; i < 60; ++i) {
    const double m = 0.5 * (from + to);
    if ((f(m) < target) == rising)
      from = m;
    else
      to = m;
  }
  return 0.5 * (from + to);
}

BodyPosition place(BodyId body, const Circumstances& c) {
  BodyPosition p;
  body_position(body, 0.0, c, p);
  return p;
}

TEST_F(PlanetData, SunRowHasNoHelioLatitudeElongationOrPhase) {
  const Circumstances c = site(3, 20.0, 2024, 12.0);
  show_planet_data_row(SUN, 1, c);
  const int row = body_row(SUN);
  EXPECT_NE(text(row, 4, 7), blanks(7)) << "right ascension";
  EXPECT_NE(text(row, 33, 6), blanks(6)) << "the Earth's heliocentric longitude";
  EXPECT_EQ(text(row, 40, 6), blanks(6)) << "no H Lat";
  EXPECT_EQ(text(row, 47, 6), formatted("%6.4f", place(SUN, c).edist));
  EXPECT_EQ(text(row, 54, 6), blanks(6)) << "no Sun distance";
  EXPECT_EQ(text(row, 61, 6), blanks(6)) << "no Elong";
  EXPECT_EQ(text(row, 68, 4), formatted("%4.0f", place(SUN, c).size)) << "about 1920 arc seconds";
  EXPECT_EQ(text(row, 73, 4), " -27") << "-26.8 at or below -9.95 shows no decimal";
  EXPECT_EQ(text(row, 77, 4), blanks(4)) << "no Phs";
}

TEST_F(PlanetData, MoonEarthDistanceInWholeMiles) {
  const Circumstances c = site(3, 20.0, 2024, 12.0);
  show_planet_data_row(MOON, 1, c);
  const std::string miles = text(body_row(MOON), 47, 6);
  EXPECT_EQ(miles, formatted("%6.0f", place(MOON, c).edist / 1.609344));
  EXPECT_EQ(miles.find('.'), std::string::npos);
  const double value = std::stod(miles);
  EXPECT_GT(value, 220000.0) << "perigee is about 221 500 miles";
  EXPECT_LT(value, 253000.0) << "apogee is about 252 700 miles";
}

TEST_F(PlanetData, RowColumnsForAPlanet) {
  const Circumstances c = site(3, 20.0, 2024, 12.0);
  show_planet_data_row(MARS, 1, c);
  const BodyPosition p = place(MARS, c);
  const int row = body_row(MARS);
  EXPECT_EQ(text(row, 54, 6), formatted("%6.4f", p.sdist));
  EXPECT_EQ(text(row, 61, 6), formatted("%6.1f", p.elong));
  EXPECT_EQ(text(row, 68, 4), formatted("%4.1f", p.size));
  EXPECT_EQ(text(row, 73, 4), formatted("%4.1f", p.mag));
  char phase[8];
  std::snprintf(phase, sizeof phase, "%3d", static_cast<int>(p.phase + 0.5));
  EXPECT_EQ(text(row, 78, 3), phase);
}

// Saturn's distance from the Earth passes 10 AU every synodic period, and
// its distance from the Sun passes 10 AU between perihelion (2003, 9.0 AU)
// and aphelion (2018, 10.07 AU).
struct DistanceCase {
  bool from_sun;
  double au;
  const char* want;
  const char* why;
};
constexpr DistanceCase kDistanceCases[] = {
    {false, 9.9999, "9.9999", "just under 10 AU from the Earth: four decimals"},
    {false, 10.0001, "10.000", "from 10 AU on: three decimals"},
    {true, 9.99994, "9.9999", "from the Sun, below 9.99995 AU"},
    {true, 9.99996, "10.000", "from the Sun, at 9.99995 AU and on"},
    {false, 9.99996, "10.000", "from the Earth too: never the seven characters 10.0000"},
};

TEST_F(PlanetData, DistanceLosesADecimalAtTenAU) {
  for (const DistanceCase& k : kDistanceCases) {
    reset_all_for_tests();
    Circumstances c = site(1, 1.0, 2020);
    const auto distance = [&](double mjd) {
      Circumstances at = c;
      at.mjd = mjd;
      const BodyPosition p = place(SATURN, at);
      return k.from_sun ? p.sdist : p.edist;
    };
    // Edist rises through 10 AU from the 2020 July opposition to the 2021
    // January conjunction; sdist through 10 AU in 2013 to 2015.
    const double from = k.from_sun ? cal_mjd(1, 1.0, 2012) : cal_mjd(7, 20.0, 2020);
    const double to = k.from_sun ? cal_mjd(1, 1.0, 2017) : cal_mjd(1, 24.0, 2021);
    c.mjd = moment_where(distance, from, to, k.au);
    ASSERT_NEAR(distance(c.mjd), k.au, 1e-7) << k.why;
    show_planet_data_row(SATURN, 1, c);
    // The column after the six is the blank before the next value.
    EXPECT_EQ(text(body_row(SATURN), k.from_sun ? 54 : 47, 7), std::string(k.want) + " ") << k.why;
  }
}

struct SizeMagCase {
  double size, mag;
  const char* size_text;
  const char* mag_text;
  const char* why;
};
constexpr SizeMagCase kSizeMagCases[] = {
    {99.94, -9.94, "99.9", "-9.9", "just inside both one-decimal forms"},
    {99.95, -9.95, " 100", " -10", "exactly at both limits: whole numbers"},
    {1800.0, 12.34, "1800", "12.3", "a large object, a faint one"},
};

TEST_F(PlanetData, SizeAndMagnitudeLoseTheirDecimalAtTheLimits) {
  // A fixed object carries its size and magnitude through unchanged, and has
  // no distances, heliocentric place or phase.
  for (const SizeMagCase& k : kSizeMagCases) {
    reset_all_for_tests();
    const Circumstances c = site(3, 20.0, 2024);
    fix_object(OBJ_X, 1.0, 0.3, c.mjd, k.size, k.mag);
    show_planet_data_row(OBJ_X, 1, c);
    const int row = body_row(OBJ_X);
    EXPECT_EQ(text(row, 68, 4), k.size_text) << k.why;
    EXPECT_EQ(text(row, 73, 4), k.mag_text) << k.why;
    EXPECT_EQ(text(row, 33, 14), blanks(14)) << "no heliocentric place: " << k.why;
    EXPECT_EQ(text(row, 47, 13), blanks(13)) << "no distances: " << k.why;
    EXPECT_EQ(text(row, 78, 3), blanks(3)) << "no phase: " << k.why;
  }
}

TEST_F(PlanetData, CachedPlaceRedrawsOnlyTheHorizonUnlessForced) {
  Circumstances c = site(3, 20.0, 2024, 3.0);
  show_planet_data_row(JUPITER, 0, c);
  const int row = body_row(JUPITER);
  const std::string ra = text(row, 4, 7);
  print_at(row, 4, "#######");
  print_at(row, 19, "######");
  c.mjd += 1.0 / 1440.0;  // a minute later Jupiter's cached place still serves
  show_planet_data_row(JUPITER, 0, c);
  EXPECT_EQ(text(row, 4, 7), "#######") << "slow columns left alone";
  EXPECT_NE(text(row, 19, 6), "######") << "azimuth redrawn at every step";
  show_planet_data_row(JUPITER, 1, c);
  EXPECT_EQ(text(row, 4, 7), ra) << "forced";
}

TEST_F(PlanetData, ShowBodyRowDrawsTheCurrentTable) {
  const Circumstances c = site(3, 20.0, 2024, 3.0);
  show_body_row(VENUS, 1, c);
  EXPECT_EQ(text(body_row(VENUS), 54, 6), formatted("%6.4f", place(VENUS, c).sdist));
}

// A row computed for some quantities prints their columns only: the others
// keep what the screen shows, never a zero that was not computed.
TEST_F(PlanetData, ARowPrintsOnlyTheColumnsOfTheQuantitiesItWasComputedFor) {
  const Circumstances c = site(3, 20.0, 2024, 3.0);
  constexpr int COLUMNS[] = {4, 12, 19, 26, 33, 40, 47, 54, 61, 68, 73, 78};
  struct Case {
    Wanted::Quantity quantity;
    const char* what;
  };
  const Case cases[] = {{Wanted::PLACE, "place"}, {Wanted::HORIZON, "horizon"}, {Wanted::DETAILS, "details"}};
  for (const Case& k : cases) {
    const int row = body_row(MARS);
    for (int col : COLUMNS) print_at(row, col, "#");
    show_planet_data_row(MARS, 1, c, 0.0, want(k.quantity));
    for (int col : COLUMNS) {
      EXPECT_EQ(text(row, col, 1) != "#", planet_data_quantity(col) == k.quantity)
          << k.what << ", column " << col;
    }
  }
  EXPECT_EQ(planet_data_quantity(4), Wanted::PLACE);
  EXPECT_EQ(planet_data_quantity(12), Wanted::PLACE);
  EXPECT_EQ(planet_data_quantity(19), Wanted::HORIZON);
  EXPECT_EQ(planet_data_quantity(26), Wanted::HORIZON);
  EXPECT_EQ(planet_data_quantity(54), Wanted::DETAILS);
}

// What a listing, a plot or the search reads of a row is the record's value
// in the unit its printer logs: hours for R.A., degrees for the angles, the
// Moon's distance in miles, the rest as they are.
TEST_F(PlanetData, EveryCellLogsTheValueOfTheRowsRecord) {
  const Circumstances c = site(3, 20.0, 2024, 3.0);
  // As the printers convert, in this order of operations.
  const auto hours = [](double rad) { return rad * 180.0 / PI / 15.0; };
  const auto degrees = [](double rad) { return rad * 180.0 / PI; };
  for (BodyId body : {MOON, MARS}) {
    const PlanetDataRow r = planet_data_row(body, 0.0, c);
    const BodyPosition& p = r.place;
    const int row = body_row(body);
    const struct {
      int col;
      double want;
    } cells[] = {{4, hours(p.ra)},     {12, degrees(p.dec)},   {19, degrees(p.az)},
                 {26, degrees(p.alt)},     {33, degrees(p.hlong)}, {40, degrees(p.hlat)},
                 {47, r.earth_distance},        {54, p.sdist},               {61, p.elong},
                 {68, p.size},                  {73, p.mag},                 {78, p.phase}};
    field_log_reset_for_tests();
    set_field_logging(true);
    for (const auto& cell : cells) ASSERT_EQ(log_field_on(field_id(row, cell.col)), 0);
    print_planet_data_row(r, true);
    for (const auto& cell : cells) {
      double logged = 0.0;
      ASSERT_EQ(get_logged_field(field_id(row, cell.col), logged), 0);
      EXPECT_EQ(logged, cell.want) << "body " << body << ", column " << cell.col;
    }
  }
}

}  // namespace
}  // namespace tarvo
