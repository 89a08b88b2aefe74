// Naming a body's constellation on the message line: the place is taken for
// the equinox the user chose, and the answer stays until a key.
#include "menus/constellation_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "time/report.h"
#include "data_menus_fixture.h"

namespace tarvo {
namespace {

class ShowConstellation : public DataMenusTest {};

// Object X 0.02h east of the boundary between Orion and Gemini at 6.3083h
// (the boundaries' equinox of 1875), so that a place referred to the wrong
// equinox lands in Orion: precession moves it by 0.14h in 150 years.
TEST_F(ShowConstellation, NamesTheBodysConstellationForEitherEpochAndWaitsForAKey) {
  const double boundary_equinox = cal_mjd(1, 1.0, 1875);
  fix_object(OBJ_X, 6.3283 * PI / 12.0, 13.0 * kDeg, boundary_equinox);
  for (double epoch : {EOD, boundary_equinox, cal_mjd(1, 1.5, 2000)}) {
    console_use_memory();
    Circumstances c = site(6, 1.0, 2025);
    c.epoch = epoch;
    memory_push_keys("x");
    show_constellation(OBJ_X, c);
    EXPECT_EQ(memory_keys_left(), 0) << "epoch " << epoch;
    EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, 15), "In Gem: Gemini ")
        << "epoch " << epoch;
  }
}

// The Sun on 2025 Dec 5, 0h UT, in Ophiuchus as aa 5.6 (astronomical-almanac)
// places it.
TEST_F(ShowConstellation, TheSunInEarlyDecemberIsInOphiuchus) {
  memory_push_keys(" ");
  show_constellation(SUN, site(12, 5.0, 2025));
  EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, 18), "In Oph: Ophiuchus ");
}

// An object that is not defined has no place: the report that says so is
// all there is, and no constellation is named after it.
TEST_F(ShowConstellation, AnObjectThatIsNotDefinedIsNamedInNoConstellation) {
  user_object(OBJ_Y).on = 1;
  memory_push_keys("a");
  show_constellation(OBJ_Y, site(6, 1.0, 2025));
  EXPECT_EQ(last_report(), "Obj Y is not defined");
  EXPECT_EQ(memory_keys_left(), 1) << "no constellation waits for a key";
  EXPECT_NE(text(1, 1, 3), "In ");
}

}  // namespace
}  // namespace tarvo
