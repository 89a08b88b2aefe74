// One display pass with the Rise/Set Info table of the Sun, the Moon, the
// eight planets and objects X and Y, and the twilight, on the in-memory
// console: cold (a new site every iteration, so every rise/set slot and
// every body place is recomputed) and warm (the next minute of the same
// local day, when the slots answer and only the upper screen changes).
// Measured both through the driver's pass and for the table alone.

#include <benchmark/benchmark.h>

#include "astro/angles.h"
#include "time/circumstances.h"
#include "sky/rise_set.h"
#include "bench_support.h"
#include "driver/run.h"
#include "driver/session.h"
#include "menus/data_menus.h"
#include "objects/objects.h"

namespace tarvo {
namespace {

constexpr double kMinuteDays = 1.0 / 1440.0;
constexpr int kMinutesBeforeWrap = 600;  // stays inside the local day of the start

void define_objects() {
  define_ellipse_x();
  UserObject& y = user_object(OBJ_Y);
  y.kind = OBJ_FIXED;
  y.on = 1;
  y.fixed = {1.7, 0.4, 1.0, 0.0, 36525.0, {}};
}

void set_up() {
  reset_all_for_tests();
  define_objects();
  set_menu(Menu::RISE_SET);
  set_horizon_option(0);
  display_switches().body_mask = (1 << BODY_COUNT) - 1;
  display_switches().twilight_shown = true;
  run_control().nstep = 1;
  circumstances() = philadelphia();
}

void table_and_twilight(const Circumstances& c, int force) {
  double dawn = 0.0, dusk = 0.0;
  int flags = 0;
  twilight(c, dawn, dusk, flags);
  for (int b = next_body(-1); b != -1; b = next_body(b)) show_body_row(b, force, c);
  benchmark::DoNotOptimize(dawn + dusk);
}

void BM_RiseSetTableCold(benchmark::State& state) {
  set_up();
  Circumstances c = philadelphia();
  for (auto _ : state) {
    c.lat += 1e-9;  // a new site: every slot misses
    table_and_twilight(c, 1);
  }
}
BENCHMARK(BM_RiseSetTableCold)->Unit(benchmark::kMillisecond);

void BM_RiseSetTableWarm(benchmark::State& state) {
  set_up();
  const Circumstances start = philadelphia();
  Circumstances c = start;
  table_and_twilight(c, 1);
  int minutes = 0;
  for (auto _ : state) {
    if (++minutes == kMinutesBeforeWrap) {
      minutes = 0;
      c.mjd = start.mjd;
    }
    c.mjd += kMinuteDays;
    table_and_twilight(c, 0);
  }
}
BENCHMARK(BM_RiseSetTableWarm)->Unit(benchmark::kMicrosecond);

void BM_DisplayPassCold(benchmark::State& state) {
  set_up();
  redraw(Redraw::FULL);
  for (auto _ : state) {
    circumstances().lat += 1e-9;
    redraw(Redraw::CHANGED);
  }
}
BENCHMARK(BM_DisplayPassCold)->Unit(benchmark::kMillisecond);

void BM_DisplayPassWarm(benchmark::State& state) {
  set_up();
  const double start = circumstances().mjd;
  redraw(Redraw::FULL);
  int minutes = 0;
  for (auto _ : state) {
    if (++minutes == kMinutesBeforeWrap) {
      minutes = 0;
      circumstances().mjd = start;
    }
    circumstances().mjd += kMinuteDays;
    redraw(Redraw::STEP);
  }
}
BENCHMARK(BM_DisplayPassWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvo
