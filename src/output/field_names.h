// Names for the screen fields a listing records, as the search function
// spells them (sun.alt, moon.ra, io.x, dawn) and, for the upper screen's
// values that it has no word for, after their labels (UTC, LST, Lat).
#pragma once

#include <string>

#include "fields/field_id.h"

namespace tarvo {

// The data menu a field of the lower screen is read under, numbered as in
// the field table's menu code (the code shifted right by 13).
enum TableMenu {
  PLANET_DATA_MENU = 1,
  RISE_SET_MENU = 2,
  SEPARATIONS_MENU = 3,
  JUPITER_MENU = 4,
  SATURN_MENU = 5,
};

// The name of field f under the data menu `menu`; "r<row>c<column>" for a
// position that has none.
std::string field_name(FieldId f, int menu);

}  // namespace tarvo
