// The plot-file reader and both scalings on arbitrary bytes: every point
// read must land on a screen cell of the drawing area.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "output/plot_file.h"

namespace {

void check(bool in_range) {
  if (!in_range) std::abort();
}

bool on_screen(const tarvo::PlotCell& c, int last_col) {
  return c.row >= 1 && c.row <= 24 && c.col >= 1 && c.col <= last_col;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!file) return 0;

  const tarvo::CartesianScale cartesian = tarvo::scan_cartesian(file);
  std::rewind(file);
  const tarvo::PolarScale polar = tarvo::scan_polar(file);
  check(cartesian.count == polar.count);

  std::rewind(file);
  tarvo::PlotPoint p;
  int points = 0;
  while (tarvo::next_plot_point(file, p)) {
    ++points;
    if (tarvo::cartesian_drawable(cartesian))
      check(on_screen(tarvo::cartesian_cell(cartesian, p), 80));
    if (tarvo::polar_enough_points(polar) && tarvo::polar_scale_defined(polar))
      check(on_screen(tarvo::polar_cell(polar, p), 60));
  }
  check(points == cartesian.count);
  std::fclose(file);
  return 0;
}
