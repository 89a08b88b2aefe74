// The cost of one Watch picture in the terminal, per way of showing it: the
// Sky dome at 640 x 480 (an 80 x 25 terminal with 8 x 16 cells for sixel
// and kitty, braille over 80 x 25 cells), two moments an hour apart shown in
// turn, so each picture differs from the one before, as when running freely.
// Goals: kitty at most 1.0 ms, braille and sixel at most 0.3 ms a picture.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench_support.h"
#include "driver/field_settings.h"
#include "driver/reset_for_tests.h"
#include "driver/run.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/video.h"
#include "vga/vga.h"
#include "watch/watch.h"
#include "watch/watch_common.h"
#include "watch/watch_geometry.h"

namespace tarvo {
namespace {

benchmark::State* running = nullptr;
int keys_read = 0;
std::size_t picture_bytes = 0;

// Called as the view waits for its key: at the second key both pages hold a
// picture, and the pages are shown in turn.
void show_pages_in_turn() {
  if (++keys_read != 2 || !running) return;
  bool page1 = false;
  std::size_t bytes = 0;
  for (auto _ : *running) {
    memory_clear_raw_output();
    vga_set_palette(page1 ? PAL_PAGE1 : PAL_PAGE0);
    bytes += memory_raw_output().size();
    page1 = !page1;
  }
  picture_bytes = bytes;
}

void sky_dome_pictures(benchmark::State& state, const char* kind) {
  reset_all_for_tests();
  setenv("TARVO_VIDEO", kind, 1);
  unsetenv("TARVO_SNAPSHOTS");
  for (const char* spec : {"JD=2459205.5", "LAT=40", "LONG=75", "TZONE=5", "TZNAME=EST", "PROPTS=SMevmjsunp"})
    apply_field_spec(spec);
  memory_set_terminal_size({80, 31, 640, 496});  // 30 rows of 16 pixels above the last
  video_attach();
  running = &state;
  keys_read = 0;
  picture_bytes = 0;
  set_watch_key_probe_for_tests(show_pages_in_turn);
  memory_push_keys("hq");
  watch_sky(SKY_DOME, circumstances(), run_control().step_size, display_switches().body_mask);
  running = nullptr;
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(picture_bytes), benchmark::Counter::kAvgIterations);
  reset_all_for_tests();
  unsetenv("TARVO_VIDEO");
}

void BM_SkyDomeKitty(benchmark::State& state) { sky_dome_pictures(state, "kitty"); }
void BM_SkyDomeSixel(benchmark::State& state) { sky_dome_pictures(state, "sixel"); }
void BM_SkyDomeBraille(benchmark::State& state) { sky_dome_pictures(state, "braille"); }
BENCHMARK(BM_SkyDomeKitty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyDomeSixel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkyDomeBraille)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
