// Where the Watch views put things on the 640 x 480 screen: the projection
// of a body onto the sky dome and the alt/az chart, the solar-system plan,
// the moons of Jupiter and Saturn beside their planet, Saturn's rings and
// zoom, and the texts of the clock and date lines. Pure functions: no
// terminal and no drawing, so the views' placement is testable alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "astro/body.h"
#include "menus/data_menus.h"
#include "vga/vga.h"

namespace tarvo {

// Top-left pixel of a letter's 8 x 8 cell (x to the right, y down).
struct Pixel {
  int x = 0;
  int y = 0;
  bool operator==(const Pixel&) const = default;
};

// The letter drawn for each body, by BodyId: its PROPTS letter.
inline constexpr std::array<char, BODY_COUNT> BODY_LETTERS = [] {
  std::array<char, BODY_COUNT> letters{};
  for (int b = 0; b < BODY_COUNT; ++b) letters[b] = body_layout_row(b).letter;
  return letters;
}();

// Palettes: registers 0 to 15, then the overscan. Page 0 lives in plane 0
// and page 1 in plane 1; what is in planes 2 and 3 (the fixed labels and
// outlines) shows under every palette. 7 is the light grey of the bodies.
inline constexpr VgaPalette PAL_PAGE0 = {0, 7, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0};
inline constexpr VgaPalette PAL_PAGE1 = {0, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0};
inline constexpr VgaPalette PAL_ALL = {0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 0};

// The sky views, for a body at altitude alt and azimuth az (radians, az
// from north through east). Nothing for a body on or below the horizon.
// Dome: north up and east to the left, as the sky looks from below; the
// zenith at (316, 251), the horizon a circle of radius 225 about (320, 255)
// on which the letter's cell is centred.
std::optional<Pixel> dome_pixel(double alt, double az);
// Alt/az chart: azimuth 0 at x = 16, 600 pixels to the full circle; the
// zenith at y = 26 and the horizon at y = 476.
std::optional<Pixel> altaz_pixel(double alt, double az);

// The solar-system view's scale, AU to its 180-pixel unit: 1.1 (the Earth
// fits), or the reach of the farthest of Mars to Pluto shown in body_mask.
double solar_scale(int body_mask);
// The two marks of a body at s scale units from the Sun, heliocentric
// ecliptic longitude and latitude (radians): the plan above and the
// edge-on view below, at the same x.
struct SolarMarks {
  Pixel plan;
  Pixel edge_on;
};
SolarMarks solar_marks(double s, double longitude, double latitude);
// Objects X and Y appear only with a heliocentric place within the scale.
bool solar_object_shown(double hlong, double sdist, double scale);

// A Galilean moon at (x, y, z) Jupiter radii (x east, y south, z toward
// the Earth) beside the 11-pixel disc, south up and, unless inverted, east
// to the right. Nothing while the moon is hidden behind the disc.
std::optional<Pixel> jupiter_moon_pixel(double x, double y, double z, bool inverted);

// A Saturn moon at (x, y, z) Saturn radii as saturn_moons gives them
// (-x is east, -y south) at scale pixels per radius. Nothing while hidden
// behind the globe or outside the picture (0 <= x < 640, 38 < y < 288).
std::optional<Pixel> saturn_moon_pixel(double x, double y, double z, double scale, bool inverted);

// Saturn's globe and ring edges about (319, 163) at scale pixels per radius
// and ring tilt tilt_deg (degrees): semi-axes in pixels, and which half of
// the globe is filled to hide the ring behind it (2 the lower half, for a
// tilt of zero or more; 1 the upper half).
struct SaturnOutline {
  int globe = 0;
  int inner_a = 0, inner_b = 0;
  int outer_a = 0, outer_b = 0;
  int hidden_halves = 2;
};
SaturnOutline saturn_outline(double scale, double tilt_deg);

// The Saturn view's zoom: pixels per radius at first, and the b (bigger)
// and s (smaller) steps, each refused past its limit.
inline constexpr double WATCH_SCALE_START = 6.5;
double zoom_bigger(double scale);
double zoom_smaller(double scale);

// The clock line: label (at most 3 characters, right-aligned) and the time
// of day as h:mm:ss, e.g. "EST  21:04:05".
std::string clock_text(std::string_view label, double hours);
// The date line: "%2d/%02d/%04d" month, day, year of mjd.
std::string date_text(double mjd);

}  // namespace tarvo
