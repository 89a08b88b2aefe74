// The Separations table: the angular distance of one body from every other,
// between horizon places or between equatorial places.
#include <array>
#include <cmath>

#include "sky/body_position.h"
#include "menus/data_menus.h"
#include "menus/separations.h"
#include "objects/objects.h"
#include "term/print.h"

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

void place(const BodyPosition& p, double& lng, double& lat) {
  if (separation_option() == 1) {
    lng = p.ra;
    lat = p.dec;
  } else {
    lng = p.az;
    lat = p.alt;
  }
}

}  // namespace

void show_separations_row(int a, const Circumstances& c) {
  const double tolerance = table_tolerance_arcsec();
  BodyPosition pa;
  body_position(static_cast<BodyId>(a), tolerance, c, pa);
  double lng_a = 0.0, lat_a = 0.0;
  place(pa, lng_a, lat_a);
  const int row = body_row(a);
  clear_field_widths(row, row);  // Planet Data's fields are not these

  for (int b = next_body(-1); b != -1; b = next_body(b)) {
    const int col = COLUMNS[b];
    const bool object_off = (b == OBJ_X || b == OBJ_Y) && !object_is_on(static_cast<BodyId>(b));
    if (b == a || object_off) {
      // An object switched off since the last pass leaves no stale value.
      print_blanks(row, col, CELL_WIDTH);
      continue;
    }
    BodyPosition pb;
    body_position(static_cast<BodyId>(b), tolerance, c, pb);
    double lng_b = 0.0, lat_b = 0.0;
    place(pb, lng_b, lat_b);
    double cos_sep = std::cos(lat_b) * std::cos(lng_a - lng_b) * std::cos(lat_a) +
                     std::sin(lat_b) * std::sin(lat_a);
    // Rounding can carry the cosine of two coincident places past 1.
    if (cos_sep > 1.0) cos_sep = 1.0;
    if (cos_sep < -1.0) cos_sep = -1.0;
    const double sep = std::acos(cos_sep);
    if (sep * DEG_PER_RAD >= WHOLE_DEGREES_FROM)
      print_rounded(row, col, "%5d:", sep * DEG_PER_RAD);
    else
      print_degrees_dm(row, col, sep);
  }
}

}  // namespace tarvo
