// The current data menu, its options and pop-up. (Being filled in.)
#include "menus/data_menus.h"

namespace tarvo {
namespace {
int menu_code = MENU_DATA;
int horizon = 0;
int separation = 0;
}  // namespace

int current_menu() { return menu_code; }
void set_menu(int code) { menu_code = code; }
int horizon_option() { return horizon; }
void set_horizon_option(int option) { horizon = option; }
int separation_option() { return separation; }
void set_separation_option(int option) { separation = option; }
int choose_menu() { return -1; }
void draw_menu_header() {}
void clear_menu_area() {}
int next_body(int) { return -1; }
int body_row(int) { return 13; }
int body_at_row(int) { return -1; }
void clear_body_row(int) {}
void show_body_row(int, int, const Circumstances&) {}
void show_planet_data_row(int, int, const Circumstances&) {}
void show_rise_set_row(int, int, const Circumstances&) {}
void show_separations_row(int, const Circumstances&) {}
bool exact_places_wanted() { return false; }
void data_menus_reset_for_tests() {
  menu_code = MENU_DATA;
  horizon = 0;
  separation = 0;
}

}  // namespace tarvo
