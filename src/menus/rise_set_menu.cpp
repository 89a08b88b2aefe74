// The Rise/Set Info table: rise, transit and set with their directions and
// the hours above the horizon, per body.
#include "sky/rise_set.h"
#include "menus/data_menus.h"
#include "objects/objects.h"
#include "term/print.h"
#include "time/report.h"

namespace tarvo {
namespace {

// One event from col on: its time, a "+" after it when the event lies
// near either end of the local day, and its azimuth or altitude.
void show_event(int row, int col, double time, bool edge, double angle) {
  print_time_hm(row, col, time);
  if (edge) print_at(row, col + 5, "+");
  print_degrees_dm(row, col + 11, angle);
}

void show_transit(int row, const RiseSetInfo& info) {
  if (info.flags & RS_NOTRANS) {
    print_at(row, 29, "No transit");
    return;
  }
  show_event(row, 29, info.transit_time, info.flags & RS_TRANS_EDGE, info.transit_alt);
}

}  // namespace

void show_rise_set_row(int b, bool force, const Circumstances& c) {
  const BodyId body = static_cast<BodyId>(b);
  const HorizonRule horizon = horizon_option() == 1 ? STANDARD_HZN : ADAPTIVE_HZN;
  RiseSetInfo info;
  const int fresh = rise_set_info(body, c, false, horizon, info);
  // Once for each search of an object that is not defined.
  if (fresh && undefined_object(body)) report_error(undefined_object_message(body));
  if (!fresh && !force) return;

  const int row = body_row(b);
  clear_field_widths(row, row);  // Planet Data's fields are not these
  clear_body_row(b);
  if (info.flags & RS_ERROR) {
    print_at(row, 7, "?Error?");
    return;
  }
  if (info.flags & RS_CIRCUMPOLAR) {
    print_at(row, 7, "Circumpolar");
    show_transit(row, info);
    // The hours-up printer would reduce 24 hours to 0:00; the literal keeps
    // the text while the value still reaches the field log.
    print_formatted(row, 73, "24:00", 24.0);
    return;
  }
  if (info.flags & RS_NEVERUP) {
    print_at(row, 7, "Never up");
    print_time_hm(row, 73, 0.0);
    return;
  }

  const bool rise_failed = info.flags & RS_NORISE;
  const bool set_failed = info.flags & RS_NOSET;
  double rise = info.rise_time;
  double set = info.set_time;
  if (rise_failed) {
    print_at(row, 7, "Never rises");
    rise = 0.0;
  } else {
    show_event(row, 7, rise, info.flags & RS_RISE_EDGE, info.rise_az);
  }
  show_transit(row, info);
  if (set_failed) {
    print_at(row, 51, "Never sets");
    set = 24.0;
  } else {
    show_event(row, 51, set, info.flags & RS_SET_EDGE, info.set_az);
  }
  double hours_up = set - rise;
  if (hours_up < 0.0) hours_up += 24.0;
  print_time_hm(row, 73, hours_up);
  if (rise_failed || set_failed) print_at(row, 78, "+");
}

}  // namespace tarvo
