// The Separations table: the angular distance of one body from every other,
// between horizon places or between equatorial places.
#include <array>

#include "menus/data_menus.h"
#include "menus/separations.h"
#include "objects/objects.h"
#include "sky/table_rows.h"
#include "term/print.h"
#include "time/report.h"
#include "time/units.h"

namespace tarvo {
namespace {

// Separations column of each BodyId.
constexpr std::array<int, BODY_COUNT> COLUMNS = [] {
  std::array<int, BODY_COUNT> columns{};
  for (int b = 0; b < BODY_COUNT; ++b) columns[b] = body_layout_row(b).separation.col;
  return columns;
}();
constexpr int CELL_WIDTH = SEPARATION_WIDTH;
// 100 degrees less half an arc minute: from here on ddd:mm would need four
// digits of degrees, so whole degrees are shown.
constexpr double WHOLE_DEGREES_FROM = 99.99166666666666;

}  // namespace

void print_separations_row(const SeparationsRow& r) {
  if (r.undefined_object) report_error(undefined_object_message(r.body));
  const int row = body_row(r.body);
  clear_field_widths(row, row);  // Planet Data's fields are not these

  for (int b = next_body(-1); b != -1; b = next_body(b)) {
    const int col = COLUMNS[b];
    if (!r.shown[b]) {
      // An object switched off since the last pass leaves no stale value.
      print_blanks(row, col, CELL_WIDTH);
      continue;
    }
    if (r.undefined_columns & (1 << b))
      report_error(undefined_object_message(static_cast<BodyId>(b)));
    const double sep = r.separation[b];
    if (sep * DEG_PER_RAD >= WHOLE_DEGREES_FROM)
      print_rounded(row, col, "%5d:", sep * DEG_PER_RAD);
    else
      print_degrees_dm(row, col, sep);
  }
}

void show_separations_row(int a, const Circumstances& c, double tolerance_arcsec) {
  print_separations_row(
      separations_row(static_cast<BodyId>(a), separation_option() == 1, tolerance_arcsec, c));
}

}  // namespace tarvo
