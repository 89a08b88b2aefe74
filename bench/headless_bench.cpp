// tarvo --list of ten Planet Data fields (the listing bench/compare times on
// the screen), one-minute steps, CSV and text, written to /dev/null: the
// cost of a row, its computing, formatting and buffered writing.

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "driver/field_settings.h"
#include "driver/headless.h"
#include "driver/session.h"

namespace tarvo {
namespace {

constexpr char TEN_FIELDS[] =
    "UTC,sun.ra,sun.dec,sun.az,moon.ra,moon.dec,mercury.ra,venus.ra,mars.ra,jupiter.ra";
constexpr int ROWS = 10000;

void BM_HeadlessList(benchmark::State& state, bool csv) {
  reset_all_for_tests();
  for (const char* spec : {"JD=2451544.5", "LAT=40", "LONG=75", "STPSZ=0:1:0", "PROPTS=SMevmjsunp"})
    apply_field_spec(spec);
  std::vector<ListColumn> columns;
  std::string error;
  resolve_list_names(TEN_FIELDS, columns, error);
  OutStream out;
  out.fd = ::open("/dev/null", O_WRONLY);
  const Circumstances start = circumstances();
  for (auto _ : state) {
    circumstances() = start;
    run_control().nstep = ROWS;
    headless_list(columns, csv, out, error);
  }
  out_flush(out);
  ::close(out.fd);
  state.SetItemsProcessed(state.iterations() * ROWS);
  reset_all_for_tests();
}

BENCHMARK_CAPTURE(BM_HeadlessList, csv, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeadlessList, text, false)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvo
