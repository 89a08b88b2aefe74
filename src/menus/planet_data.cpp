// The Planet Data table: one row of places, distances, elongation, size,
// magnitude and phase per body.
#include "sky/body_position.h"
#include "menus/data_menus.h"
#include "menus/planet_data.h"
#include "term/print.h"

namespace tarvo {
namespace {

constexpr double KM_PER_MILE = 1.609344;
// Where the distance, size and magnitude columns give up a decimal to fit.
// Where "%6.4f" would round up to the seven characters 10.0000.
constexpr double DISTANCE_WIDE_AU = 9.99995;
constexpr double SIZE_WIDE_ARCSEC = 99.95;
constexpr double MAG_WIDE = -9.95;

// The columns of a row: each value owns the columns up to the blank before
// the next one (the phase, up to the screen's edge).
constexpr const MenuLayout& LAYOUT = menu_layout(Menu::PLANET_DATA);
constexpr int column(std::string_view name) { return menu_column(Menu::PLANET_DATA, name)->col; }
constexpr int RA = column("ra");
constexpr int DEC = column("dec");
constexpr int AZ = column("az");
constexpr int ALT = column("alt");
constexpr int HLONG = column("hlong");
constexpr int HLAT = column("hlat");
constexpr int EDIST = column("edist");
constexpr int SDIST = column("sdist");
constexpr int ELONG = column("elong");
constexpr int SIZE = column("size");
constexpr int VMAG = column("vmag");
constexpr int PHASE = column("phase");

}  // namespace

const char* distance_au_format(double au) { return au < DISTANCE_WIDE_AU ? "%6.4f" : "%6.3f"; }

void show_planet_data_row(int b, bool force, const Circumstances& c) {
  const BodyId body = static_cast<BodyId>(b);
  BodyPosition p;
  const int fresh = body_position(body, table_tolerance_arcsec(), c, p);
  const int row = body_row(b);
  clear_field_widths(row, row);
  for (const MenuColumn& col : LAYOUT.columns) set_field_width(row, col.col, col.width);

  if (fresh || force) {
    print_hours_rad(row, RA, p.ra);
    print_degrees_dm(row, DEC, p.dec);
    if (p.hlong != NO_HELIO) {
      print_degrees_dm(row, HLONG, p.hlong);
      if (body != SUN) print_degrees_dm(row, HLAT, p.hlat);
    }
    if (body == MOON)
      print_formatted(row, EDIST, "%6.0f", p.edist / KM_PER_MILE);
    else if (p.edist > 0.0)
      print_formatted(row, EDIST, distance_au_format(p.edist), p.edist);
    if (p.sdist > 0.0)
      print_formatted(row, SDIST, distance_au_format(p.sdist), p.sdist);
    if (body != SUN) print_formatted(row, ELONG, "%6.1f", p.elong);
    print_formatted(row, SIZE, p.size < SIZE_WIDE_ARCSEC ? "%4.1f" : "%4.0f", p.size);
    print_formatted(row, VMAG, p.mag > MAG_WIDE ? "%4.1f" : "%4.0f", p.mag);
    if (p.sdist > 0.0) print_rounded(row, PHASE, "%3d", p.phase);
  }
  // The horizon place changes at every step.
  print_degrees_dm(row, AZ, p.az);
  print_degrees_dm(row, ALT, p.alt);
}

}  // namespace tarvo
