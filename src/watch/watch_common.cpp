#include "watch/watch_common.h"

#include <cctype>
#include <chrono>

#include "term/console.h"
#include "term/video.h"
#include "time/clock.h"
#include "vga/vga.h"

namespace tarvo {
namespace {

WatchState state;
void (*key_probe)() = nullptr;

constexpr int CELL = 8;  // pixels per character, both ways
constexpr int CLOCK_X = 3;
constexpr int CLOCK_Y = 18;
constexpr int DATE_X = 116;
constexpr const char* LST_LABEL = "LST";

constexpr int PROMPT_X = 1;
constexpr int PROMPT_Y = 1;
// The box cleared before the prompt is drawn, and the part of the top rows
// cleared behind the running line (what is left of the longer prompt).
constexpr int PROMPT_CLEAR_RIGHT = 240;
constexpr int PROMPT_CLEAR_BOTTOM = 12;
constexpr int RUNNING_TAIL_LEFT = 265;
constexpr int RUNNING_TAIL_BOTTOM = 16;
constexpr const char* STEP_PROMPT =
    "q to quit, RETURN/h/d/w to step by StpSz/hr/day/wk, or any other to freerun";
constexpr const char* RUNNING_LINE = "Running... press any key to stop.";

// Step sizes of the keys, hours.
constexpr double HOUR = 1.0;
constexpr double DAY = 24.0;
constexpr double WEEK = 168.0;

void text_in_planes(int x, int y, std::string_view text, int colour) {
  for (char ch : text) {
    vga_fill_box(x, y, x + CELL, y + CELL, COLOUR_BLACK);
    vga_char(x, y, static_cast<unsigned char>(ch), colour);
    x += CELL;
  }
}

// The keys' prompt area is cleared in the drawing page, or in every plane
// while trails are left (both pages show then).
void clear_prompt_area() {
  vga_enable_setreset();
  if (!state.trails) vga_map_mask(state.page + 1);
  vga_fill_box(0, 0, PROMPT_CLEAR_RIGHT, PROMPT_CLEAR_BOTTOM, COLOUR_BLACK);
  vga_reset_gc();
}

// The running line, and what a longer prompt left beyond it removed in
// every plane.
void show_running_line() {
  watch_text(PROMPT_X, PROMPT_Y, RUNNING_LINE);
  vga_enable_setreset();
  vga_fill_box(RUNNING_TAIL_LEFT, 0, SCREEN_RIGHT, RUNNING_TAIL_BOTTOM, COLOUR_BLACK);
  vga_reset_gc();
}

// Running freely, a picture is shown at most once a refresh of the display
// the views were made for (70 a second): faster, nobody could follow them.
constexpr auto PICTURE_PERIOD = std::chrono::microseconds(1000000 / 70 + 1);

// While running freely: true when a key was typed, which is read and dropped.
// Otherwise returns when the next picture is due.
bool key_typed() {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point due;
  const Clock::time_point now = Clock::now();
  if (due < now || due - now > PICTURE_PERIOD) due = now + PICTURE_PERIOD;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - now);
  due += PICTURE_PERIOD;
  if (key_waiting_within(static_cast<int>(wait.count())) != 0) return false;
  return read_char() != 0;
}

}  // namespace

WatchState& watch_state() { return state; }

void watch_reset_for_tests() {
  state = WatchState{};
  key_probe = nullptr;
}

void set_watch_key_probe_for_tests(void (*probe)()) { key_probe = probe; }

void select_drawing_page() {
  vga_enable_setreset();
  vga_map_mask(state.page + 1);
}

void select_both_pages() {
  vga_enable_setreset();
  vga_map_mask(PLANES_BOTH_PAGES);
}

void watch_text(int x, int y, std::string_view text) {
  select_drawing_page();
  text_in_planes(x, y, text, COLOUR_BODY);
  vga_reset_gc();
}

void watch_label(int x, int y, std::string_view text) {
  vga_enable_setreset();
  vga_map_mask(PLANE_LABELS);
  text_in_planes(x, y, text, COLOUR_FIXED);
  vga_reset_gc();
}

void watch_clock(int offset, double hours) {
  watch_text(CLOCK_X, CLOCK_Y + offset,
             clock_text(offset != 0 ? LST_LABEL : state.zone_label, hours));
}

void add_to_legend(std::string& legend, char letter, std::string_view name) {
  if (name.empty()) return;
  if (!legend.empty()) legend += "  ";
  legend += letter;
  legend += ' ';
  legend += static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  legend += name.substr(1);
}

void watch_date(double mjd) { watch_text(DATE_X, CLOCK_Y, date_text(mjd)); }

int watch_keys(double main_step, double& step, bool& stepping) {
  clear_prompt_area();
  watch_text(PROMPT_X, PROMPT_Y, STEP_PROMPT);
  stepping = true;
  if (key_probe) key_probe();
  switch (read_char()) {
    case 'q':
      return WATCH_QUIT;
    case KEY_RETURN:
    case ' ':
      step = main_step;
      break;
    case 'h':
      step = HOUR;
      break;
    case 'd':
      step = DAY;
      break;
    case 'w':
      step = WEEK;
      break;
    case 'b':
      if (state.zoom_enabled) state.scale = zoom_bigger(state.scale);
      break;
    case 's':
      if (state.zoom_enabled) state.scale = zoom_smaller(state.scale);
      break;
    default:
      stepping = false;
      watch_text(PROMPT_X, PROMPT_Y, RUNNING_LINE);
      break;
  }
  return 0;
}

void WatchView::show() {
  if (!state.trails) show_page_palette();
}

void run_watch_loop(WatchView& view, Circumstances& c, double main_step) {
  double step = main_step;
  bool stepping = true;
  for (;;) {
    view.erase();
    view.clock_lines();
    if (!stepping) show_running_line();
    view.draw();
    view.show();
    if (stepping || key_typed()) {
      view.before_keys();
      if (watch_keys(main_step, step, stepping) == WATCH_QUIT) return;
    }
    if (view.advances()) advance_time(c, step);
    state.page = 1 - state.page;
  }
}

void erase_drawing_area(int x1, int y1, int x2, int y2) {
  if (state.trails) return;
  select_drawing_page();
  vga_fill_box(x1, y1, x2, y2, COLOUR_BLACK);
  vga_reset_gc();
}

void enter_graphics() {
  clear_screen();
  vga_set_mode(VGA_MODE_GRAPHICS);
  vga_enable_setreset();
  vga_fill_box(0, 0, SCREEN_RIGHT, SCREEN_BOTTOM, COLOUR_BLACK);
  vga_reset_gc();
}

void leave_graphics() {
  set_picture_legend("");
  vga_set_mode(VGA_MODE_TEXT);
  clear_screen();
  redraw_main_screen();
}

void redraw_main_screen() { console_redraw(); }

void show_start_palette() { vga_set_palette(state.trails ? PAL_ALL : PAL_PAGE0); }

void show_page_palette() { vga_set_palette(state.page == 1 ? PAL_PAGE1 : PAL_PAGE0); }

}  // namespace tarvo
