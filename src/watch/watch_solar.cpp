// The solar system: the planets around the Sun in the plane of the ecliptic
// (plan above, edge-on below), in universal time.
#include <string>
#include <string_view>
#include <utility>

#include "astro/angles.h"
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

// The Earth is no body of the tables: its letter and name are the view's own.
constexpr char EARTH_LETTER = 'E';
constexpr std::string_view EARTH_NAME = "earth";

// Puts one letter into both pictures. The distance s is already divided by the view's scale, so a
// body at 1 AU with 2 AU per 180 pixels comes in as 0.5; longitude and latitude are heliocentric.
void solar_mark(double s, double longitude, double latitude, char letter) {
  const SolarMarks m = solar_marks(s, longitude, latitude);
  select_drawing_page();
  vga_char(m.plan.x, m.plan.y, static_cast<unsigned char>(letter), COLOUR_BODY);
  vga_char(m.edge_on.x, m.edge_on.y, static_cast<unsigned char>(letter), COLOUR_BODY);
  vga_reset_gc();
}

class SolarView final : public WatchView {
 public:
  // The scale is taken once from the chosen bodies and kept for the whole run, so marks from
  // successive passes stay comparable.
  SolarView(Circumstances& c, int body_mask)
      : c_(c), mask_(body_mask), scale_(solar_scale(body_mask)) {}

  void erase() override { erase_drawing_area(0, 0, SCREEN_RIGHT, SCREEN_BOTTOM); }

  void clock_lines() override {
    watch_clock(0, mjd_hours(c_.mjd));
    watch_date(mjd_day(c_.mjd));
  }

  void draw() override {
    std::string legend;
    solar_mark(0.0, 0.0, 0.0, BODY_LETTERS[SUN]);
    add_to_legend(legend, BODY_LETTERS[SUN], body_layout_row(SUN).name);
    // One BodyPosition is reused for every body, so its fields must be read before the next
    // body_position call.
    BodyPosition p;
    body_position(SUN, WATCH_TOLERANCE_ARCSEC, c_, p);
    solar_mark(p.edist / scale_, p.hlong, 0.0, EARTH_LETTER);  // the Sun's hlong is the Earth's
    add_to_legend(legend, EARTH_LETTER, EARTH_NAME);
    // The Sun and the Earth are drawn whatever the mask says; from here on a body needs its bit
    // set.
    for (int b = MERCURY; b <= PLUTO; ++b) {
      if (!(mask_ & (1 << b))) continue;
      body_position(static_cast<BodyId>(b), WATCH_TOLERANCE_ARCSEC, c_, p);
      solar_mark(p.sdist / scale_, p.hlong, p.hlat, BODY_LETTERS[b]);
      add_to_legend(legend, BODY_LETTERS[b], body_layout_row(b).name);
    }
    for (BodyId b : {OBJ_X, OBJ_Y}) {
      if (!(mask_ & (1 << b))) continue;
      body_position(b, WATCH_TOLERANCE_ARCSEC, c_, p);
      if (undefined_object(b)) report_error(undefined_object_message(b));
      // Unlike solar_mark, this test takes the undivided distance together with the scale. An
      // object that fails it gets neither a mark nor a legend entry.
      if (solar_object_shown(p.hlong, p.sdist, scale_)) {
        solar_mark(p.sdist / scale_, p.hlong, p.hlat, BODY_LETTERS[b]);
        add_to_legend(legend, BODY_LETTERS[b], body_layout_row(b).name);
      }
    }
    set_picture_legend(std::move(legend));
  }

 private:
  // The same object goes to run_watch_loop, so each pass draws the moment it then holds.
  Circumstances& c_;
  int mask_;
  double scale_;  // AU per 180 pixels
};

}  // namespace

void watch_solar(Circumstances& c, double step_hours, int body_mask) {
  // The label is shared state that the sky views set to the local zone's name; clock_lines here
  // applies no zone offset.
  watch_state().zone_label = "UTC";
  enter_graphics();
  show_start_palette();
  SolarView view(c, body_mask);
  run_watch_loop(view, c, step_hours);
  leave_graphics();
}

}  // namespace tarvo
