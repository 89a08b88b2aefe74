// The Rise/Set Info table: rise, transit and set with their directions and
// the hours above the horizon, per body.
#include "sky/rise_set.h"
#include "menus/data_menus.h"
#include "menus/rise_set_menu.h"
#include "objects/objects.h"
#include "sky/table_rows.h"
#include "term/print.h"
#include "time/report.h"

namespace tarvo {
namespace {

constexpr int column(std::string_view name) { return menu_column(Menu::RISE_SET, name)->col; }
constexpr int RISE = column("rtime");
constexpr int TRANSIT = column("ttime");
constexpr int SET = column("stime");
constexpr int HOURS_UP = column("hrsup");
// An event's time, the '+' of an event near either end of the local day,
// and its direction, from the event's column on.
constexpr int EDGE_OFFSET = 5;
constexpr int ANGLE_OFFSET = column("razimuth") - RISE;
static_assert(column("talt") - TRANSIT == ANGLE_OFFSET && column("sazimuth") - SET == ANGLE_OFFSET);
// The '+' of a row whose rise or set failed, behind the hours up.
constexpr int FAILED_MARK = HOURS_UP + 5;

// One event from col on: its time, a "+" after it when the event lies
// near either end of the local day, and its azimuth or altitude.
void show_event(int row, int col, double time, bool edge, double angle) {
  print_time_hm(row, col, time);
  if (edge) print_at(row, col + EDGE_OFFSET, "+");
  print_degrees_dm(row, col + ANGLE_OFFSET, angle);
}

void show_transit(int row, const RiseSetInfo& info) {
  if (info.flags & RS_NOTRANS) {
    print_at(row, TRANSIT, "No transit");
    return;
  }
  show_event(row, TRANSIT, info.transit_time, info.flags & RS_TRANS_EDGE, info.transit_alt);
}

}  // namespace

void print_rise_set_cells(const RiseSetRow& r) {
  // Once for each search of an object that is not defined.
  if (r.fresh && r.undefined_object) report_error(undefined_object_message(r.body));

  const RiseSetInfo& info = r.info;
  const int row = body_row(r.body);
  clear_field_widths(row, row);  // Planet Data's fields are not these
  clear_body_row(r.body);
  if (info.flags & RS_ERROR) {
    print_at(row, RISE, "?Error?");
    return;
  }
  if (info.flags & RS_CIRCUMPOLAR) {
    print_at(row, RISE, "Circumpolar");
    show_transit(row, info);
    // The hours-up printer would reduce 24 hours to 0:00; the literal keeps
    // the text while the value still reaches the field log.
    print_formatted(row, HOURS_UP, "24:00", rise_set_hours_up(info));
    return;
  }
  if (info.flags & RS_NEVERUP) {
    print_at(row, RISE, "Never up");
    print_time_hm(row, HOURS_UP, rise_set_hours_up(info));
    return;
  }

  if (info.flags & RS_NORISE)
    print_at(row, RISE, "Never rises");
  else
    show_event(row, RISE, info.rise_time, info.flags & RS_RISE_EDGE, info.rise_az);
  show_transit(row, info);
  if (info.flags & RS_NOSET)
    print_at(row, SET, "Never sets");
  else
    show_event(row, SET, info.set_time, info.flags & RS_SET_EDGE, info.set_az);
  print_time_hm(row, HOURS_UP, rise_set_hours_up(info));
  if (rise_set_hours_up_marked(info)) print_at(row, FAILED_MARK, "+");
}

void show_rise_set_row(int b, bool force, const Circumstances& c) {
  const HorizonRule horizon = horizon_option() == 1 ? STANDARD_HZN : ADAPTIVE_HZN;
  print_rise_set_row(rise_set_row(static_cast<BodyId>(b), horizon, c), force);
}

}  // namespace tarvo
