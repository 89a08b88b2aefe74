// The Planet Data table of the Sun, the Moon and the eight planets at
// one-minute steps, as the tables ask (60"): the rows' records alone (what a
// listing without the screen computes), the rows computed and printed, and
// the driver's whole pass with the table, on the in-memory console.

#include <benchmark/benchmark.h>

#include "astro/body.h"
#include "bench_support.h"
#include "driver/run.h"
#include "driver/session.h"
#include "menus/data_menus.h"
#include "menus/planet_data.h"
#include "sky/table_rows.h"
#include "time/circumstances.h"

namespace tarvo {
namespace {

constexpr double kMinuteDays = 1.0 / 1440.0;
constexpr int kTenBodies = OBJ_X;  // Mercury to Pluto, the Sun and the Moon

void set_up() {
  reset_all_for_tests();
  set_menu(Menu::PLANET_DATA);
  display_switches().body_mask = (1 << kTenBodies) - 1;
  run_control().nstep = 1;
  circumstances() = philadelphia();
}

void BM_PlanetDataRecordsNextMinute(benchmark::State& state) {
  set_up();
  Circumstances c = philadelphia();
  for (auto _ : state) {
    c.mjd += kMinuteDays;
    double sum = 0.0;
    for (int b = 0; b < kTenBodies; ++b) sum += planet_data_row(static_cast<BodyId>(b), 60.0, c).place.alt;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlanetDataRecordsNextMinute)->Unit(benchmark::kMicrosecond);

void BM_PlanetDataTableNextMinute(benchmark::State& state) {
  set_up();
  Circumstances c = philadelphia();
  for (auto _ : state) {
    c.mjd += kMinuteDays;
    for (int b = next_body(-1); b != -1; b = next_body(b))
      if (b < kTenBodies) show_planet_data_row(b, false, c);
  }
}
BENCHMARK(BM_PlanetDataTableNextMinute)->Unit(benchmark::kMicrosecond);

void BM_PlanetDataPassWarm(benchmark::State& state) {
  set_up();
  redraw(Redraw::FULL);
  for (auto _ : state) {
    circumstances().mjd += kMinuteDays;
    redraw(Redraw::STEP);
  }
}
BENCHMARK(BM_PlanetDataPassWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvo
