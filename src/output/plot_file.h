// Reading a plot file back and placing its points on the 25 x 80 text
// screen, in Cartesian or polar coordinates.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarvo {

struct PlotPoint {
  char label = ' ';
  double x = 0.0;
  double y = 0.0;
};

// A record "%c,%lf,%lf" (a z behind it is ignored): true with the point.
// Lines that do not match, such as the title, give false; so do points
// with a coordinate that is not a finite number, which have no place.
bool parse_plot_record(std::string_view line, PlotPoint& p);
// The next point of the file (any line length), false at its end.
bool next_plot_point(std::FILE* file, PlotPoint& p);

// A screen cell, 1-based.
struct PlotCell {
  int row = 0;
  int col = 0;
};

// Cartesian: x across columns 1 to 80, y up rows 24 to 1.
struct CartesianScale {
  int count = 0;
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};
// Reads the file to its end: the number of points and their limits.
CartesianScale scan_cartesian(std::FILE* file);
// At least two points, and the limits at least 1e-10 apart on both axes.
bool cartesian_drawable(const CartesianScale& s);
// The cell of a point of a drawable scale.
PlotCell cartesian_cell(const CartesianScale& s, const PlotPoint& p);

// The format a pair of limits is labelled with: "%g", unless both read the
// same in it (the Julian dates of one day, 2.46141e+06); then "%.Ng" with
// the fewest significant digits N that tell them apart.
std::string limit_format(double low, double high);

// Polar: x is the radius, y the angle in degrees; the circle of the
// largest radius fills rows 1 to 24 and columns 1 to 60, centred at
// (12, 31).
struct PolarScale {
  int count = 0;
  double rmax = 0.0;  // the largest radius, as a distance (|r|)
};
PolarScale scan_polar(std::FILE* file);
// At least two points.
bool polar_enough_points(const PolarScale& s);
// Whether the radii give a scale at all: all radii 0 divide by zero.
bool polar_scale_defined(const PolarScale& s);
// The cell of a point of a scale with at least two points and a defined
// scale.
PlotCell polar_cell(const PolarScale& s, const PlotPoint& p);

}  // namespace tarvo
