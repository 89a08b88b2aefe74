// The Planet Data table: one row of places, distances, elongation, size,
// magnitude and phase per body.
#include "menus/data_menus.h"
#include "menus/planet_data.h"
#include "objects/objects.h"
#include "sky/table_rows.h"
#include "term/print.h"
#include "time/report.h"

namespace tarvo {
namespace {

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

Wanted::Quantity planet_data_quantity(int col) {
  if (col == RA || col == DEC) return Wanted::PLACE;
  if (col == AZ || col == ALT) return Wanted::HORIZON;
  return Wanted::DETAILS;
}

void print_planet_data_row(const PlanetDataRow& r, bool force) {
  if (r.undefined_object) report_error(undefined_object_message(r.body));
  const int row = body_row(r.body);
  // Widths shape only what is written: a row printed while nothing is shown
  // (a listing, a plot) leaves them to the next row that is.
  if (!output_suppressed()) {
    clear_field_widths(row, row);
    for (const MenuColumn& col : LAYOUT.columns) set_field_width(row, col.col, col.width);
  }

  // A column whose quantity was not computed is left as it stands.
  const BodyPosition& p = r.place;
  if ((r.fresh || force) && r.wanted.wants(Wanted::PLACE)) {
    print_hours_rad(row, RA, p.ra);
    print_degrees_dm(row, DEC, p.dec);
  }
  if ((r.fresh || force) && r.wanted.wants(Wanted::DETAILS)) {
    if (r.has_hlong) print_degrees_dm(row, HLONG, p.hlong);
    if (r.has_hlat) print_degrees_dm(row, HLAT, p.hlat);
    if (r.has_earth_distance) {
      const char* format = r.earth_distance_in_miles ? "%6.0f" : distance_au_format(r.earth_distance);
      print_formatted(row, EDIST, format, r.earth_distance);
    }
    if (r.has_sun_distance) print_formatted(row, SDIST, distance_au_format(p.sdist), p.sdist);
    if (r.has_elong) print_formatted(row, ELONG, "%6.1f", p.elong);
    print_formatted(row, SIZE, p.size < SIZE_WIDE_ARCSEC ? "%4.1f" : "%4.0f", p.size);
    print_formatted(row, VMAG, p.mag > MAG_WIDE ? "%4.1f" : "%4.0f", p.mag);
    if (r.has_phase) print_rounded(row, PHASE, "%3d", p.phase);
  }
  // The horizon place changes at every step.
  if (r.wanted.wants(Wanted::HORIZON)) {
    print_degrees_dm(row, AZ, p.az);
    print_degrees_dm(row, ALT, p.alt);
  }
}

void show_planet_data_row(int b, bool force, const Circumstances& c, double tolerance_arcsec,
                          Wanted wanted) {
  print_planet_data_row(planet_data_row(static_cast<BodyId>(b), tolerance_arcsec, c, wanted), force);
}

}  // namespace tarvo
