// The Planet Data table: one row of places, distances, elongation, size,
// magnitude and phase per body.
#include "sky/body_position.h"
#include "menus/data_menus.h"
#include "objects/objects.h"
#include "term/print.h"
#include "time/report.h"

namespace tarvo {
namespace {

constexpr double KM_PER_MILE = 1.609344;
// Where the distance, size and magnitude columns give up a decimal to fit.
// Where "%6.4f" would round up to the seven characters 10.0000.
constexpr double DISTANCE_WIDE_AU = 9.99995;
constexpr double SIZE_WIDE_ARCSEC = 99.95;
constexpr double MAG_WIDE = -9.95;

// The columns of a row and their widths: each value owns the columns up to
// the blank before the next one (the phase, up to the screen's edge).
struct Column {
  int col, width;
};
constexpr Column COLUMNS[] = {{4, 7},  {12, 6}, {19, 6}, {26, 6}, {33, 6}, {40, 6},
                               {47, 6}, {54, 6}, {61, 6}, {68, 4}, {73, 4}, {78, 3}};

}  // namespace

const char* distance_au_format(double au) { return au < DISTANCE_WIDE_AU ? "%6.4f" : "%6.3f"; }

void show_planet_data_row(int b, bool force, const Circumstances& c, double tolerance_arcsec) {
  const BodyId body = static_cast<BodyId>(b);
  BodyPosition p;
  const int fresh = body_position(body, tolerance_arcsec, c, p);
  if (undefined_object(body)) report_error(undefined_object_message(body));
  const int row = body_row(b);
  clear_field_widths(row, row);
  for (const Column& column : COLUMNS) set_field_width(row, column.col, column.width);

  if (fresh || force) {
    print_hours_rad(row, 4, p.ra);
    print_degrees_dm(row, 12, p.dec);
    if (p.hlong != NO_HELIO) {
      print_degrees_dm(row, 33, p.hlong);
      if (body != SUN) print_degrees_dm(row, 40, p.hlat);
    }
    if (body == MOON)
      print_formatted(row, 47, "%6.0f", p.edist / KM_PER_MILE);
    else if (p.edist > 0.0)
      print_formatted(row, 47, distance_au_format(p.edist), p.edist);
    if (p.sdist > 0.0)
      print_formatted(row, 54, distance_au_format(p.sdist), p.sdist);
    if (body != SUN) print_formatted(row, 61, "%6.1f", p.elong);
    print_formatted(row, 68, p.size < SIZE_WIDE_ARCSEC ? "%4.1f" : "%4.0f", p.size);
    print_formatted(row, 73, p.mag > MAG_WIDE ? "%4.1f" : "%4.0f", p.mag);
    if (p.sdist > 0.0) print_rounded(row, 78, "%3d", p.phase);
  }
  // The horizon place changes at every step.
  print_degrees_dm(row, 19, p.az);
  print_degrees_dm(row, 26, p.alt);
}

}  // namespace tarvo
