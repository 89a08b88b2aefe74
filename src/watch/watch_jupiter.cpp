// Jupiter: the four Galilean moons beside the planet's disc, south up, with
// the central meridians and the moons' coordinates as text, in universal time.
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "astro/angles.h"
#include "fields/screen_layout.h"
#include "sky/table_rows.h"
#include "tables/satellite_tables.h"
#include "term/video.h"
#include "vga/vga.h"
#include "watch/watch.h"
#include "watch/watch_common.h"
#include "watch/watch_geometry.h"

namespace tarvo {
namespace {

constexpr std::array<char, 4> MOON_LETTERS = {'I', 'E', 'G', 'C'};  // Io to Callisto
static_assert([] {
  for (std::size_t k = 0; k < MOON_LETTERS.size(); ++k)
    if (JUPITER_MOON_ROWS[k].name[0] - 'a' + 'A' != MOON_LETTERS[k]) return false;
  return std::size(JUPITER_MOON_ROWS) == MOON_LETTERS.size();
}(), "each moon's letter is its name's initial, in the layout's order");

// The menu's text and values, six rows lower than in the data menu.
constexpr int LABEL_SHIFT = 1;

// The rows the moons are drawn in, erased each pass.
constexpr int MOONS_TOP = 30;
constexpr int MOONS_BOTTOM = 240;

// The disc: 11 pixels to Jupiter's radius.
constexpr int DISC_X = 319;
constexpr int DISC_Y = 123;
constexpr int DISC_RADIUS = 11;

void draw_fixed_picture(bool inverted) {
  draw_jupiter_labels(LABEL_SHIFT);
  watch_label(inverted ? 606 : 1, 170, "West");
  watch_label(inverted ? 1 : 606, 170, "East");
  watch_label(300, 170, "North");
  watch_label(300, 60, "South");
  vga_enable_setreset();
  vga_ellipse(DISC_X, DISC_Y, DISC_RADIUS, DISC_RADIUS, COLOUR_FIXED);
  vga_reset_gc();
}

class JupiterView final : public WatchView {
 public:
  JupiterView(Circumstances& c, bool inverted) : c_(c), inverted_(inverted) {}

  void erase() override { erase_drawing_area(0, MOONS_TOP, SCREEN_RIGHT, MOONS_BOTTOM); }

  void clock_lines() override {
    watch_clock(0, mjd_hours(c_.mjd));
    watch_date(mjd_day(c_.mjd));
  }

  void draw() override {
    const JupiterValues v = jupiter_values(c_.mjd);
    print_jupiter_values(LABEL_SHIFT, v);
    std::string legend;
    for (int k = 0; k < 4; ++k) {
      const auto at = jupiter_moon_pixel(v.x[k], v.y[k], v.z[k], inverted_);
      if (!at) continue;
      select_drawing_page();
      vga_char(at->x, at->y, static_cast<unsigned char>(MOON_LETTERS[k]), COLOUR_BODY);
      vga_reset_gc();
      add_to_legend(legend, MOON_LETTERS[k], JUPITER_MOON_ROWS[k].name);
    }
    set_picture_legend(std::move(legend));
  }

 private:
  Circumstances& c_;
  bool inverted_;
};

}  // namespace

void watch_jupiter(Circumstances& c, double step_hours, int /*body_mask*/, bool inverted) {
  watch_state().zone_label = "UTC";
  enter_graphics();
  show_start_palette();
  draw_fixed_picture(inverted);
  JupiterView view(c, inverted);
  run_watch_loop(view, c, step_hours);
  leave_graphics();
}

}  // namespace tarvo
