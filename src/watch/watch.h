// The Watch views: graphical pictures of the sky, the solar system, and
// Jupiter and Saturn with their moons, stepped one picture per key or run
// freely. They draw into the frame buffer and advance the moment of the
// circumstances they are given, which stays advanced afterwards.
//   step_hours  the main screen's step size (hours, or RTC)
//   body_mask   bit b: body b is shown
//   inverted    the Jupiter and Saturn pictures are mirrored east-west
#pragma once

#include "time/circumstances.h"

namespace tarvo {

// The Watch command: the menu of the five views and the trails switch.
// The main screen is redrawn fully after a view has run.
void watch_menu(Circumstances& c, double step_hours, int body_mask, bool inverted);

// The views; each ends back in text mode with the main screen redrawn.
inline constexpr int SKY_DOME = 0;
inline constexpr int SKY_ALTAZ = 1;
void watch_sky(int kind, Circumstances& c, double step_hours, int body_mask);
void watch_solar(Circumstances& c, double step_hours, int body_mask);
void watch_jupiter(Circumstances& c, double step_hours, int body_mask, bool inverted);
void watch_saturn(Circumstances& c, double step_hours, int body_mask, bool inverted);

// Tests: the views' state as at start-up (page, trails, zoom, last choice).
void watch_reset_for_tests();

}  // namespace tarvo
