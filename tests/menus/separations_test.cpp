// The Separations table: whole degrees from 100 degrees on, degrees and
// minutes below, and no column for an object that is off.
#include <gtest/gtest.h>

#include <string>

#include "menus/data_menus_fixture.h"

namespace tarvo {
namespace {

using Separations = DataMenusTest;

constexpr int kColumnX = 69;
constexpr int kColumnY = 75;

struct SeparationCase {
  double degrees;  // Y's right ascension east of X's, both on the equator
  const char* want;
  const char* why;
};
constexpr SeparationCase kCases[] = {
    {120.0, "  120:", "whole degrees, right-aligned in five, and a colon"},
    {99.0 + 59.0 / 60.0, " 99:59", "just below 100 degrees: degrees and minutes"},
    {99.0 + 59.5 / 60.0, "  100:", "from 100 degrees less half a minute on: whole degrees"},
    {45.5, " 45:30", "degrees and minutes"},
    {180.0, "  180:", "opposite points"},
    {0.0, "  0:00", "the same place"},
};

TEST_F(Separations, FormsOnEitherSideOfOneHundredDegrees) {
  for (const SeparationCase& k : kCases) {
    reset_all_for_tests();
    set_separation_option(1);  // between equatorial places
    const Circumstances c = site(3, 20.0, 2024, 6.0);
    fix_object(OBJ_X, 0.5, 0.0, c.mjd);
    fix_object(OBJ_Y, 0.5 + k.degrees * kDeg, 0.0, c.mjd);
    show_separations_row(OBJ_X, c);
    show_separations_row(OBJ_Y, c);
    EXPECT_EQ(text(body_row(OBJ_X), kColumnY, 6), k.want) << k.why;
    EXPECT_EQ(text(body_row(OBJ_Y), kColumnX, 6), k.want) << k.why;
  }
}

TEST_F(Separations, HorizonAndEquatorialAgreeWithoutAir) {
  // Without refraction the horizon transform is a rotation, which keeps
  // angles; two points in the sky are as far apart either way.
  Circumstances c = site(3, 20.0, 2024, 6.0);
  c.pressure = 0.0;
  fix_object(OBJ_X, 0.5, 20.0 * kDeg, c.mjd);
  fix_object(OBJ_Y, 1.3, -10.0 * kDeg, c.mjd);
  show_separations_row(OBJ_X, c);
  const std::string topocentric = text(body_row(OBJ_X), kColumnY, 6);
  set_separation_option(1);
  show_separations_row(OBJ_X, c);
  EXPECT_EQ(text(body_row(OBJ_X), kColumnY, 6), topocentric);
  EXPECT_NE(topocentric, blanks(6));
}

TEST_F(Separations, RefractionSeparatesHorizonPlaces) {
  // The horizon places are apparent ones: near the horizon refraction lifts
  // the lower of two points more, so the pair differs from the equatorial one.
  Circumstances c = site(3, 20.0, 2024, 6.0);
  BodyPosition sun;
  body_position(SUN, 0.0, c, sun);
  fix_object(OBJ_X, sun.ra, sun.dec, c.mjd);  // at the Sun's place, just above the horizon
  fix_object(OBJ_Y, sun.ra, sun.dec + 30.0 * kDeg, c.mjd);
  show_separations_row(OBJ_X, c);
  const std::string topocentric = text(body_row(OBJ_X), kColumnY, 6);
  set_separation_option(1);
  show_separations_row(OBJ_X, c);
  EXPECT_EQ(text(body_row(OBJ_X), kColumnY, 6), " 30:00");
  EXPECT_NE(topocentric, " 30:00");
}

TEST_F(Separations, ObjectOffLeavesItsColumnEmpty) {
  const Circumstances c = site(3, 20.0, 2024, 6.0);
  fix_object(OBJ_X, 0.5, 0.0, c.mjd);
  fix_object(OBJ_Y, 2.5, 0.0, c.mjd);
  for (int b = next_body(-1); b != -1; b = next_body(b)) show_separations_row(b, c);
  EXPECT_NE(text(body_row(SUN), kColumnY, 6), blanks(6));

  user_object(OBJ_Y).on = 0;
  for (int b = next_body(-1); b != OBJ_Y; b = next_body(b)) {
    show_separations_row(b, c);
    EXPECT_EQ(text(body_row(b), kColumnY, 6), blanks(6)) << "row " << body_row(b);
    if (b != OBJ_X) {
      EXPECT_NE(text(body_row(b), kColumnX, 6), blanks(6)) << "row " << body_row(b);
    }
  }
}

TEST_F(Separations, RowSkipsItsOwnColumnAndFillsTheRest) {
  const Circumstances c = site(3, 20.0, 2024, 6.0);
  set_menu(Menu::SEPARATIONS);
  show_body_row(MOON, 0, c);
  const int row = body_row(MOON);
  EXPECT_EQ(text(row, 10, 6), blanks(6)) << "the Moon's own column";
  constexpr int kPlanetColumns[] = {4, 17, 23, 30, 36, 43, 49, 56, 62};
  for (int col : kPlanetColumns) EXPECT_NE(text(row, col, 6), blanks(6)) << "column " << col;
  EXPECT_EQ(text(row, kColumnX, 12), blanks(12)) << "objects are off at start";
}

}  // namespace
}  // namespace tarvo
