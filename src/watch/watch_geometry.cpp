#include "watch/watch_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "time/circumstances.h"
#include "time/sexagesimal.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

// Sky views: the 450-pixel square the sky is mapped into, its top-left
// corner, and the letter cell's half-width that centres it on the point.
constexpr double SKY_SPAN = 450.0;
constexpr double SKY_TOP = 26.0;
constexpr double DOME_CENTRE_X = 316.0;  // 320 less half a letter
constexpr double ALTAZ_WIDTH = 600.0;
constexpr double ALTAZ_LEFT = 16.0;

// Distance from the Sun (AU) the solar-system view allows for each planet,
// by BodyId; the smallest scale holds the Earth.
constexpr std::array<double, 8> SOLAR_REACH = {0.38, 0.75, 1.7, 5.2, 11.0, 20.0, 31.0, 50.0};
constexpr double SOLAR_MIN_SCALE = 1.1;
constexpr double SOLAR_UNIT = 180.0;  // pixels per scale unit
constexpr double SOLAR_CENTRE_X = 320.0;
constexpr double SOLAR_PLAN_Y = 224.0;
constexpr double SOLAR_EDGE_ON_Y = 430.0;

// Jupiter: 11 pixels per radius about the letter position (316, 120).
constexpr double JUPITER_PIXELS_PER_RADIUS = 11.0;
constexpr int JUPITER_X = 316;
constexpr int JUPITER_Y = 120;

// Saturn: the letters about (316, 160), the rows the picture allows them,
// the rings' edges in planet radii, and degrees to radians as the picture
// has always rounded it.
constexpr int SATURN_X = 316;
constexpr int SATURN_Y = 160;
constexpr int SATURN_TOP_Y = 38;
constexpr int SATURN_BOTTOM_Y = 288;
constexpr double RING_INNER = 1.51;
constexpr double RING_OUTER = 2.27;
constexpr double RING_RAD_PER_DEG = 0.01745;

constexpr double ZOOM_FACTOR = 1.3;
constexpr double ZOOM_MAX = 80.0;  // b refused from here up
constexpr double ZOOM_MIN = 3.0;   // s refused from here down

constexpr int SCREEN_WIDTH = 640;

// Far off the screen, whichever side: where a coordinate that is not a
// number (a theory taken far beyond its years) or beyond any screen lands,
// so nothing is drawn for it.
constexpr int OFF_SCREEN = 1 << 30;

// Toward zero, as the views place their letters.
int trunc_int(double v) {
  if (!(v > -OFF_SCREEN)) return -OFF_SCREEN;
  if (v >= OFF_SCREEN) return OFF_SCREEN;
  return static_cast<int>(v);
}

}  // namespace

std::optional<Pixel> dome_pixel(double alt, double az) {
  if (!(alt > 0.0)) return std::nullopt;
  const double r = 0.5 - alt / PI;  // 0 at the zenith, 0.5 on the horizon
  return Pixel{trunc_int(-r * std::sin(az) * SKY_SPAN + DOME_CENTRE_X),
               trunc_int((0.5 - r * std::cos(az)) * SKY_SPAN + SKY_TOP)};
}

std::optional<Pixel> altaz_pixel(double alt, double az) {
  if (!(alt > 0.0)) return std::nullopt;
  return Pixel{trunc_int(az / TWO_PI * ALTAZ_WIDTH + ALTAZ_LEFT),
               trunc_int((1.0 - alt / (PI / 2.0)) * SKY_SPAN + SKY_TOP)};
}

double solar_scale(int body_mask) {
  double scale = SOLAR_MIN_SCALE;
  for (int b = MARS; b <= PLUTO; ++b) {
    if (body_mask & (1 << b)) scale = std::max(scale, SOLAR_REACH[b]);
  }
  return scale;
}

SolarMarks solar_marks(double s, double longitude, double latitude) {
  const int x = trunc_int(SOLAR_CENTRE_X + SOLAR_UNIT * s * std::cos(longitude));
  return {{x, trunc_int(SOLAR_PLAN_Y + SOLAR_UNIT * s * std::sin(longitude))},
          {x, trunc_int(SOLAR_EDGE_ON_Y + SOLAR_UNIT * s * std::sin(latitude))}};
}

bool solar_object_shown(double hlong, double sdist, double scale) {
  return hlong != NO_HELIO && sdist <= scale;
}

std::optional<Pixel> jupiter_moon_pixel(double x, double y, double z, bool inverted) {
  if (inverted) x = -x;
  if (!(x * x + y * y > 1.0 || z > 0.0)) return std::nullopt;  // behind the disc
  return Pixel{JUPITER_X + trunc_int(JUPITER_PIXELS_PER_RADIUS * x),
               JUPITER_Y - trunc_int(JUPITER_PIXELS_PER_RADIUS * y)};
}

std::optional<Pixel> saturn_moon_pixel(double x, double y, double z, double scale, bool inverted) {
  if (inverted) x = -x;
  if (!(z > 0.0 || x * x + y * y > 1.0)) return std::nullopt;  // behind the globe
  const int px = SATURN_X - trunc_int(x * scale);
  const int py = trunc_int(y * scale) + SATURN_Y;
  if (px < 0 || px >= SCREEN_WIDTH || py <= SATURN_TOP_Y || py >= SATURN_BOTTOM_Y) {
    return std::nullopt;
  }
  return Pixel{px, py};
}

SaturnOutline saturn_outline(double scale, double tilt_deg) {
  double sb = std::fabs(std::sin(tilt_deg * RING_RAD_PER_DEG));
  if (std::isnan(sb)) sb = 0.0;  // no tilt known: the rings edge-on
  SaturnOutline o;
  o.globe = trunc_int(scale);
  o.inner_a = trunc_int(RING_INNER * scale);
  o.inner_b = trunc_int(RING_INNER * scale * sb);
  o.outer_a = trunc_int(RING_OUTER * scale);
  o.outer_b = trunc_int(RING_OUTER * scale * sb);
  o.hidden_halves = tilt_deg < 0.0 ? 1 : 2;
  return o;
}

double zoom_bigger(double scale) { return scale < ZOOM_MAX ? scale * ZOOM_FACTOR : scale; }

double zoom_smaller(double scale) { return scale > ZOOM_MIN ? scale / ZOOM_FACTOR : scale; }

std::string clock_text(std::string_view label, double hours) {
  int whole = 0;
  int min = 0;
  int sec = 0;
  bool negative = false;
  sexa_split(hours, whole, min, sec, negative);
  const std::string l(label.substr(0, 3));
  char buf[48];
  if (whole != 0 || !negative) {
    std::snprintf(buf, sizeof buf, "%3s  %*d:%02d:%02d", l.c_str(), 2, negative ? -whole : whole,
                  min, sec);
  } else {
    // Under an hour below zero the sign has no whole hours to stand on.
    std::snprintf(buf, sizeof buf, "%3s  %*s-0:%02d:%02d", l.c_str(), 0, "", min, sec);
  }
  return buf;
}

std::string date_text(double mjd) {
  int month = 0;
  int year = 0;
  double day = 0.0;
  mjd_cal(mjd, month, day, year);
  // A moment past any calendar (a view run on with a huge step) has no day
  // of the month: it shows as 0, as on the main screen.
  const int whole_day = day >= 0.0 && day < 32.0 ? static_cast<int>(day) : 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%2d/%02d/%04d", month, whole_day, year);
  return buf;
}

}  // namespace tarvo
