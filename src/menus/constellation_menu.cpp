#include "menus/constellation_menu.h"

#include <cstdio>
#include <string>

#include "objects/objects.h"
#include "sky/body_position.h"
#include "sky/constellation.h"
#include "term/print.h"

namespace tarvo {

void show_constellation(BodyId body, const Circumstances& c) {
  BodyPosition p;
  body_position(body, 0.0, c, p);
  // An object that is not defined has been reported and has no place.
  if ((body == OBJ_X || body == OBJ_Y) && !object_is_defined(body)) return;
  const double equinox = c.epoch == EOD ? c.mjd : c.epoch;
  const std::string name(find_constellation(p.ra, p.dec, equinox));
  char text[64];
  std::snprintf(text, sizeof text, "In %s", name.c_str());
  show_error(text);
}

}  // namespace tarvo
