// What the five Watch views share: their state for the whole run, the two
// drawing pages, the text and label writers, the clock and date lines, the
// stepping keys and the loop every view runs.
//
// Page n is bit plane n (map mask n + 1); fixed labels live in plane 3 and
// fixed outlines in all planes, so both show under either page's palette.
#pragma once

#include <string>
#include <string_view>

#include "time/circumstances.h"
#include "watch/watch_geometry.h"

namespace tarvo {

// Kept across views and visits to the Watch menu.
//   page          drawing page, 0 or 1 (2 only while a text goes to both)
//   trails        pictures accumulate: no page is erased, both are shown
//   zoom_enabled  the Saturn view runs: b and s change scale
//   scale         pixels per planet radius of the Saturn view
//   last_choice   the Watch menu's item highlighted when it opens
//   zone_label    the clock line's label: the zone name, or "UTC"
struct WatchState {
  int page = 0;
  bool trails = false;
  bool zoom_enabled = false;
  double scale = WATCH_SCALE_START;
  int last_choice = 0;
  std::string zone_label;
};
WatchState& watch_state();

// The views' places may be up to a degree old: enough for a letter.
inline constexpr double WATCH_TOLERANCE_ARCSEC = 3600.0;

// Colours: the bodies' letters go into the drawing page as colour 3 (the
// map mask keeps them to its plane); labels and outlines are colour 15.
inline constexpr int COLOUR_BLACK = 0;
inline constexpr int COLOUR_BODY = 3;
inline constexpr int COLOUR_FIXED = 15;
inline constexpr int PLANES_BOTH_PAGES = 0x03;
inline constexpr int PLANE_LABELS = 0x08;

// The screen's last column and row: the sky and solar-system views draw
// over the whole of it.
inline constexpr int SCREEN_RIGHT = VGA_WIDTH - 1;
inline constexpr int SCREEN_BOTTOM = VGA_HEIGHT - 1;

// Set/reset on and the map mask of the drawing page: what follows is drawn
// into that page only.
void select_drawing_page();
// The map mask of both pages instead.
void select_both_pages();

// Into the drawing page, each character on a cleared 9 x 9 box, 8 pixels apart.
void watch_text(int x, int y, std::string_view text);
// The same into the labels' plane, in colour 15.
void watch_label(int x, int y, std::string_view text);
// The clock line at (3, 18 + offset): zone_label, or "LST" when offset is
// nonzero, and hours as h:mm:ss.
void watch_clock(int offset, double hours);
// The date of mjd as m/dd/yyyy at (116, 18).
void watch_date(double mjd);

// The entry "S Sun" appended to a braille picture's legend (entries two
// blanks apart); name as the layout table has it ("sun"), shown capitalised.
void add_to_legend(std::string& legend, char letter, std::string_view name);

// The step prompt and one key. step is the view's step (hours), stepping
// whether it waits for a key after each picture. Returns WATCH_QUIT for q.
inline constexpr int WATCH_QUIT = -1;
int watch_keys(double main_step, double& step, bool& stepping);
// Tests: called by watch_keys just before it reads its key, when the
// picture of the pass is complete; nullptr removes it.
void set_watch_key_probe_for_tests(void (*probe)());

// One view: its steps of the loop that all views run.
class WatchView {
 public:
  virtual ~WatchView() = default;
  // Clears the drawing area in the drawing page (unless trails).
  virtual void erase() = 0;
  // The clock line and the date (and the sky views' LST line).
  virtual void clock_lines() = 0;
  // The bodies into the drawing page.
  virtual void draw() = 0;
  // Makes the page just drawn visible (unless trails).
  virtual void show();
  // Just before watch_keys is called.
  virtual void before_keys() {}
  // Whether this pass ends by advancing the moment.
  virtual bool advances() { return true; }
};

// The loop: erase, clock, the running line while running freely, draw,
// show, keys (after every picture, or when a key is typed while running
// freely), advance by the view's step, toggle the page; until q.
void run_watch_loop(WatchView& view, Circumstances& c, double main_step);

// Unless trails: the box (x1, y1)-(x2, y2) cleared in the drawing page.
void erase_drawing_area(int x1, int y1, int x2, int y2);

// Into graphics: the text screen cleared (as the mode switch clears it), the
// 640 x 480 mode, and all planes cleared.
void enter_graphics();
// Back to the text mode with the main screen redrawn fully.
void leave_graphics();

// The main screen drawn afresh, as after ^L.
void redraw_main_screen();

// Shows the palette of the drawing page, or of both with trails.
void show_start_palette();
void show_page_palette();

}  // namespace tarvo
