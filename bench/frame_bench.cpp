// The frame encoder on the screens of a run: Planet Data of every body, one
// minute on (what a step of a run sends), nothing changed (a pass that
// only waits for a key), and the whole screen (after ^L or a resize).

#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "driver/main_screen.h"
#include "driver/run.h"
#include "driver/session.h"
#include "menus/data_menus.h"
#include "term/console_frame.h"
#include "term/console_memory.h"

namespace tarvo {
namespace {

using console_detail::Cells;
using console_detail::TerminalView;

Cells shown_cells() {
  Cells cells;
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    const std::string row = memory_row(r);
    for (int c = 1; c <= SCREEN_COLS; ++c) cells[r - 1][c - 1] = static_cast<unsigned char>(row[c - 1]);
  }
  return cells;
}

// The Planet Data screen at the start and one minute later.
struct Screens {
  Cells now, next;
};

Screens planet_data_screens() {
  reset_all_for_tests();
  set_menu(Menu::PLANET_DATA);
  display_switches().body_mask = (1 << BODY_COUNT) - 1;
  run_control().nstep = 1;
  circumstances() = philadelphia();
  redraw(Redraw::FULL);
  Screens s;
  s.now = shown_cells();
  circumstances().mjd += 1.0 / 1440.0;
  redraw(Redraw::STEP);
  s.next = shown_cells();
  return s;
}

void BM_FrameMinuteStep(benchmark::State& state) {
  const Screens s = planet_data_screens();
  const console_detail::GlyphSet glyphs = console_detail::utf8_glyphs();
  TerminalView view;
  std::string out;
  out.reserve(16384);
  console_detail::encode_frame(view, s.now, 9, 33, glyphs, out);
  std::size_t bytes = 0;
  bool forward = true;
  for (auto _ : state) {
    out.clear();
    console_detail::encode_frame(view, forward ? s.next : s.now, 9, 33, glyphs, out);
    bytes += out.size();
    forward = !forward;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameMinuteStep)->Unit(benchmark::kMicrosecond);

void BM_FrameNothingChanged(benchmark::State& state) {
  const Screens s = planet_data_screens();
  const console_detail::GlyphSet glyphs = console_detail::utf8_glyphs();
  TerminalView view;
  std::string out;
  console_detail::encode_frame(view, s.now, 9, 33, glyphs, out);
  for (auto _ : state) {
    out.clear();
    console_detail::encode_frame(view, s.now, 9, 33, glyphs, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FrameNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_FrameWholeScreen(benchmark::State& state) {
  const Screens s = planet_data_screens();
  const console_detail::GlyphSet glyphs = console_detail::utf8_glyphs();
  std::string out;
  out.reserve(16384);
  std::size_t bytes = 0;
  for (auto _ : state) {
    TerminalView view;
    out.clear();
    console_detail::encode_frame(view, s.now, 9, 33, glyphs, out);
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWholeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarvo
