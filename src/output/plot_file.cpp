#include "output/plot_file.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

namespace tarvo {
namespace {

// The drawing area: rows 1 to 24 (the last screen row holds nothing) and
// columns 1 to 80; a point that falls on the bottom right corner cell moves
// one column left, where writing it cannot scroll a terminal.
constexpr int LAST_ROW = 24;
constexpr int LAST_COL = 80;
constexpr double ROW_STEPS = 23.0;
constexpr double COL_STEPS = 79.0;
constexpr double MIN_EXTENT = 1e-10;
// Degrees per radian, to the few digits the polar plots have always used.
constexpr double DEG_PER_RAD_PLOT = 57.2958;
// Columns are 4/3 as narrow as rows are high, so a circle spans 60 columns
// and 24 rows.
constexpr double CELL_ASPECT = 1.3333333333333333;

// (value - low) * n / (high - low) for value in [low, high], multiplied
// before it is divided: the other order rounds some points that fall half
// way between two cells into the other cell. Limits so far apart that the
// product would overflow are taken at half scale.
double scaled(double value, double low, double high, double n) {
  const double span = high - low;
  const double offset = value - low;
  if (std::isfinite(span) && std::fabs(offset) <= DBL_MAX / n) return offset * n / span;
  return (value / 2 - low / 2) * (n / (high / 2 - low / 2));
}

// trunc(v + 0.5), kept within [0, n] against the last bit of rounding.
int rounded_step(double v, double n) {
  const double step = std::trunc(v + 0.5);
  if (!(step >= 0.0)) return 0;
  return static_cast<int>(std::min(step, n));
}

PlotCell off_the_corner(PlotCell cell) {
  if (cell.row == LAST_ROW && cell.col == LAST_COL) cell.col = LAST_COL - 1;
  return cell;
}

}  // namespace

bool parse_plot_record(std::string_view line, PlotPoint& p) {
  const std::string text(line);
  char label;
  double x, y;
  if (std::sscanf(text.c_str(), "%c,%lf,%lf", &label, &x, &y) != 3) return false;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  p = PlotPoint{label, x, y};
  return true;
}

bool next_plot_point(std::FILE* file, PlotPoint& p) {
  std::string line;
  for (;;) {
    line.clear();
    int ch;
    while ((ch = std::getc(file)) != EOF && ch != '\n') line.push_back(static_cast<char>(ch));
    if (ch == EOF && line.empty()) return false;
    if (parse_plot_record(line, p)) return true;
    if (ch == EOF) return false;
  }
}

CartesianScale scan_cartesian(std::FILE* file) {
  CartesianScale s;
  PlotPoint p;
  while (next_plot_point(file, p)) {
    if (s.count == 0) {
      s.xmin = s.xmax = p.x;
      s.ymin = s.ymax = p.y;
    } else {
      s.xmin = std::min(s.xmin, p.x);
      s.xmax = std::max(s.xmax, p.x);
      s.ymin = std::min(s.ymin, p.y);
      s.ymax = std::max(s.ymax, p.y);
    }
    ++s.count;
  }
  return s;
}

bool cartesian_drawable(const CartesianScale& s) {
  return s.count >= 2 && std::fabs(s.xmax - s.xmin) >= MIN_EXTENT &&
         std::fabs(s.ymax - s.ymin) >= MIN_EXTENT;
}

PlotCell cartesian_cell(const CartesianScale& s, const PlotPoint& p) {
  PlotCell cell;
  cell.row = LAST_ROW - rounded_step(scaled(p.y, s.ymin, s.ymax, ROW_STEPS), ROW_STEPS);
  cell.col = rounded_step(scaled(p.x, s.xmin, s.xmax, COL_STEPS), COL_STEPS) + 1;
  return off_the_corner(cell);
}

PolarScale scan_polar(std::FILE* file) {
  PolarScale s;
  PlotPoint p;
  while (next_plot_point(file, p)) {
    s.rmax = std::max(s.rmax, std::fabs(p.x));
    ++s.count;
  }
  return s;
}

bool polar_enough_points(const PolarScale& s) { return s.count >= 2; }

bool polar_scale_defined(const PolarScale& s) {
  // A radius so small that the scale overflows is as undefined as 0.
  return s.rmax > 0.0 && std::isfinite(COL_STEPS / (s.rmax + s.rmax));
}

PlotCell polar_cell(const PolarScale& s, const PlotPoint& p) {
  const double theta = p.y / DEG_PER_RAD_PLOT;
  const double px = p.x * std::cos(theta);
  const double py = p.x * std::sin(theta);
  const double r = s.rmax;
  PlotCell cell;
  cell.row = LAST_ROW - rounded_step(scaled(py, -r, r, ROW_STEPS), ROW_STEPS);
  cell.col = rounded_step(scaled(px, -r, r, COL_STEPS) / CELL_ASPECT, COL_STEPS) + 1;
  return off_the_corner(cell);
}

std::string limit_format(double low, double high) {
  const auto text = [](const char* format, double x) {
    char out[64];
    std::snprintf(out, sizeof out, format, x);
    return std::string(out);
  };
  if (text("%g", low) != text("%g", high)) return "%g";
  // 17 significant digits tell any two doubles apart.
  for (int digits = 7; digits < 17; ++digits) {
    const std::string format = "%." + std::to_string(digits) + "g";
    if (text(format.c_str(), low) != text(format.c_str(), high)) return format;
  }
  return "%.17g";
}

}  // namespace tarvo
