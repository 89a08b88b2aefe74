/*
 * Looks up where a body stands for the given circumstances, turns that place into a constellation
 * name and shows it, or reports an undefined object instead.
 */
#include "menus/constellation_menu.h"

#include <cstdio>
#include <string>

#include "objects/objects.h"
#include "sky/body_position.h"
#include "sky/constellation.h"
#include "term/print.h"
#include "time/report.h"

namespace tarvo {

void show_constellation(BodyId body, const Circumstances& c) {
  BodyPosition p;
  body_position(body, 0.0, c, p);
  // An object that is not defined has no place.
  if (undefined_object(body)) {
    report_error(undefined_object_message(body));
    return;
  }
  // EOD is a marker, not a date, so the lookup gets c.mjd as its equinox instead.
  const double equinox = c.epoch == EOD ? c.mjd : c.epoch;
  const std::string name(find_constellation(p.ra, p.dec, equinox));
  char text[64];
  std::snprintf(text, sizeof text, "In %s", name.c_str());
  show_error(text);
}

}  // namespace tarvo
