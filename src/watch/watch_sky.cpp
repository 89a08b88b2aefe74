// The sky views: the dome (the sky above the horizon seen looking up) and
// the alt/az chart (azimuth across, altitude up), in local time.
#include <cstring>
#include <string>
#include <utility>

#include "astro/angles.h"
#include "menus/data_menus.h"
#include "objects/objects.h"
#include "sky/body_position.h"
#include "term/video.h"
#include "time/report.h"
#include "vga/vga.h"
#include "watch/watch.h"
#include "watch/watch_common.h"
#include "watch/watch_geometry.h"

namespace tarvo {
namespace {

constexpr int LST_OFFSET = 12;  // the LST line stands below the clock line

// The sky views' clock line shows the zone's name.
void set_zone_label(const Circumstances& c) {
  watch_state().zone_label = std::string(c.tzname.data(), strnlen(c.tzname.data(), c.tzname.size()));
}

struct Label {
  int x;
  int y;
  const char* text;
};
constexpr Label DOME_LABELS[] = {
    {55, 252, "East"}, {300, 21, "North"}, {553, 252, "West"}, {300, 471, "South"}};
constexpr Label ALTAZ_LABELS[] = {{0, 471, "North"},   {154, 471, "East"}, {300, 471, "South"},
                                  {454, 471, "West"},  {600, 471, "North"}, {296, 22, "Zenith"}};

// The horizon: a circle of 225 pixels about the dome's centre.
constexpr int HORIZON_X = 320;
constexpr int HORIZON_Y = 255;
constexpr int HORIZON_RADIUS = 225;

class SkyView final : public WatchView {
 public:
  SkyView(int kind, Circumstances& c, int body_mask) : kind_(kind), c_(c), mask_(body_mask) {}

  void erase() override { erase_drawing_area(0, 0, SCREEN_RIGHT, SCREEN_BOTTOM); }

  void clock_lines() override {
    // A zone that follows its rules may change its name with its offset as
    // the moment steps on.
    set_zone_label(c_);
    const double local = c_.mjd - c_.tz / 24.0;
    watch_clock(0, mjd_hours(local));
    watch_date(mjd_day(local));
    watch_clock(LST_OFFSET, local_sidereal_time(c_));
  }

  void draw() override {
    std::string legend;
    for (int b = next_body(-1); b != -1; b = next_body(b)) {
      if (!(mask_ & (1 << b))) continue;
      BodyPosition p;
      const BodyId body = static_cast<BodyId>(b);
      body_position(body, WATCH_TOLERANCE_ARCSEC, c_, p);
      if (undefined_object(body)) report_error(undefined_object_message(body));
      const auto at = kind_ == SKY_DOME ? dome_pixel(p.alt, p.az) : altaz_pixel(p.alt, p.az);
      if (!at) continue;
      select_drawing_page();
      vga_char(at->x, at->y, static_cast<unsigned char>(BODY_LETTERS[b]), COLOUR_BODY);
      vga_reset_gc();
      add_to_legend(legend, BODY_LETTERS[b], body_layout_row(b).name);
    }
    set_picture_legend(std::move(legend));
  }

 private:
  int kind_;
  Circumstances& c_;
  int mask_;
};

void draw_fixed_picture(int kind) {
  if (kind == SKY_DOME) {
    vga_enable_setreset();
    vga_ellipse(HORIZON_X, HORIZON_Y, HORIZON_RADIUS, HORIZON_RADIUS, COLOUR_FIXED);
    for (const Label& l : DOME_LABELS) watch_label(l.x, l.y, l.text);
  } else {
    for (const Label& l : ALTAZ_LABELS) watch_label(l.x, l.y, l.text);
  }
  vga_reset_gc();
}

}  // namespace

void watch_sky(int kind, Circumstances& c, double step_hours, int body_mask) {
  set_zone_label(c);
  enter_graphics();
  draw_fixed_picture(kind);
  show_start_palette();
  SkyView view(kind, c, body_mask);
  run_watch_loop(view, c, step_hours);
  leave_graphics();
}

}  // namespace tarvo
