/*
 * Computes the Jupiter values for c.mjd and passes them straight to printing.
 */
#include "menus/jupiter_menu.h"

#include "sky/table_rows.h"
#include "tables/satellite_tables.h"

namespace tarvo {

void show_jupiter_menu(const Circumstances& c) { print_jupiter_values(0, jupiter_values(c.mjd)); }

}  // namespace tarvo
