// Saturn: the globe, the ring edges and the eight major moons, south up,
// with the moons' coordinates and magnitudes as text, in universal time;
// b and s zoom the picture.
#include <iterator>
#include <string>
#include <utility>

#include "astro/angles.h"
#include "fields/screen_layout.h"
#include "sky/saturn.h"
#include "sky/table_rows.h"
#include "tables/satellite_tables.h"
#include "term/print.h"
#include "term/video.h"
#include "vga/vga.h"
#include "watch/watch.h"
#include "watch/watch_common.h"
#include "watch/watch_geometry.h"

namespace tarvo {
namespace {

struct Text {
  int row;
  int col;
  const char* text;
};
constexpr Text HEADINGS[] = {{19, 6, "Saturn Aux"}, {20, 33, "Saturn Radii"}, {21, 21, "X (+E)"},
                              {21, 36, "Y (+S)"},    {21, 48, "Z (+towards)"},  {21, 67, "Magnitude"}};
static_assert(std::size(SATURN_MOON_ROWS) == SATURN_MOON_COUNT, "the layout's moon rows, Mimas to Iapetus");
constexpr int FIRST_MOON_ROW = 22;
constexpr int NAME_COL = 9;

// The globe and rings are drawn about this point.
constexpr int SATURN_X = 319;
constexpr int SATURN_Y = 163;

// The rows of the globe, rings and moons, erased each pass (unless trails),
// and the box of the zoom prompt.
constexpr int PICTURE_TOP = 30;
constexpr int PICTURE_BOTTOM = 303;
constexpr int ZOOM_BOX_LEFT = 384;
constexpr int ZOOM_BOX_TOP = 9;
constexpr int ZOOM_BOX_RIGHT = 630;
constexpr int ZOOM_BOX_BOTTOM = 29;

constexpr int ZOOM_PROMPT_X = 384;
constexpr int ZOOM_PROMPT_Y = 18;
constexpr const char* ZOOM_PROMPT = "b for bigger, s for smaller";

void draw_fixed_picture(bool inverted) {
  for (const Text& t : HEADINGS) print_at(t.row, t.col, t.text);
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    print_at(FIRST_MOON_ROW + k, NAME_COL, saturn_moon_name(k));
  }
  watch_label(inverted ? 596 : 11, 165, "West");
  watch_label(inverted ? 11 : 596, 165, "East");
  watch_label(300, 270, "North");
  watch_label(300, 50, "South");
}

class SaturnView final : public WatchView {
 public:
  SaturnView(Circumstances& c, bool inverted)
      : c_(c), inverted_(inverted), last_scale_(watch_state().scale) {}

  // Unlike the other views, a new scale clears both pages even with trails,
  // so the trails restart at that scale.
  void erase() override {
    const WatchState& w = watch_state();
    const bool rescaled = w.scale != last_scale_;
    if (!w.trails || rescaled) {
      if (rescaled) {
        select_both_pages();
      } else {
        select_drawing_page();
      }
      vga_fill_box(0, PICTURE_TOP, SCREEN_RIGHT, PICTURE_BOTTOM, COLOUR_BLACK);
      vga_fill_box(ZOOM_BOX_LEFT, ZOOM_BOX_TOP, ZOOM_BOX_RIGHT, ZOOM_BOX_BOTTOM, COLOUR_BLACK);
      vga_reset_gc();
    }
    last_scale_ = w.scale;
  }

  void clock_lines() override {
    watch_clock(0, mjd_hours(c_.mjd));
    watch_date(mjd_day(c_.mjd));
  }

  void draw() override {
    SaturnPlace place;
    SaturnMoons moons;
    saturn_system(c_.mjd + MJD_JD_OFFSET, place, moons);
    print_saturn_moons(FIRST_MOON_ROW, saturn_values(place, moons));
    const double scale = watch_state().scale;
    const SaturnOutline o = saturn_outline(scale, place.tilt);
    select_drawing_page();
    vga_ellipse(SATURN_X, SATURN_Y, o.globe, o.globe, COLOUR_BODY);
    vga_ellipse(SATURN_X, SATURN_Y, o.inner_a, o.inner_b, COLOUR_BODY);
    vga_ellipse(SATURN_X, SATURN_Y, o.outer_a, o.outer_b, COLOUR_BODY);
    // The ring edges behind the globe's far half are erased again.
    vga_fill_ellipse(SATURN_X, SATURN_Y, o.globe - 1, o.globe - 1, COLOUR_BLACK, o.hidden_halves);
    if (watch_state().trails) {
      select_both_pages();
    } else {
      select_drawing_page();
    }
    std::string legend;
    for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
      const SaturnMoon& m = moons[k];
      const auto at = saturn_moon_pixel(m.x, m.y, m.z, scale, inverted_);
      if (!at) continue;
      vga_char(at->x, at->y, static_cast<unsigned char>(m.name[0]), COLOUR_BODY);
      add_to_legend(legend, m.name[0], SATURN_MOON_ROWS[k].name);
    }
    vga_reset_gc();
    set_picture_legend(std::move(legend));
  }

  // The page is shown even with trails: the moons went into both pages and
  // the globe is drawn into each in turn.
  void show() override { show_page_palette(); }

  void before_keys() override {
    WatchState& w = watch_state();
    const int page = w.page;
    if (w.trails) w.page = 2;  // into both pages
    watch_text(ZOOM_PROMPT_X, ZOOM_PROMPT_Y, ZOOM_PROMPT);
    w.page = page;
  }

  // A new scale redraws the same moment.
  bool advances() override { return watch_state().scale == last_scale_; }

 private:
  Circumstances& c_;
  bool inverted_;
  double last_scale_;
};

}  // namespace

void watch_saturn(Circumstances& c, double step_hours, int /*body_mask*/, bool inverted) {
  WatchState& w = watch_state();
  w.zone_label = "UTC";
  SaturnView view(c, inverted);
  enter_graphics();
  vga_set_palette(PAL_PAGE0);
  draw_fixed_picture(inverted);
  w.zoom_enabled = true;
  run_watch_loop(view, c, step_hours);
  w.zoom_enabled = false;
  leave_graphics();
}

}  // namespace tarvo
