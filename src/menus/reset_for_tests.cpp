/*
 * Puts the menus' remembered state back to its start-up values, so one test cannot influence the
 * next.
 */
#include "menus/reset_for_tests.h"

#include "menus/data_menus.h"
#include "menus/listing_menu.h"
#include "menus/plot_menu.h"
#include "menus/search_menu.h"

namespace tarvo {

void reset_menus_for_tests() {
  data_menus_reset_for_tests();
  search_menu_reset_for_tests();
  listing_menu_reset_for_tests();
  plot_menu_reset_for_tests();
}

}  // namespace tarvo
