#include "driver/reset_for_tests.h"

#include "astro/angles.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "time/report.h"
#include "astro/sun.h"
#include "driver/main_screen.h"
#include "driver/month_calendar.h"
#include "driver/run.h"
#include "driver/save_settings.h"
#include "fields/field_log.h"
#include "menus/data_menus.h"
#include "menus/listing_menu.h"
#include "menus/plot_menu.h"
#include "menus/search_menu.h"
#include "objects/database.h"
#include "objects/objects.h"
#include "output/listing.h"
#include "output/plot.h"
#include "search/solver.h"
#include "sky/body_position.h"
#include "sky/rise_set.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "term/video.h"
#include "time/clock.h"
#include "time/zone_rules.h"
#include "vga/vga.h"
#include "watch/watch.h"

namespace tarvo {

// From the top down, so that nothing reset early is filled again by a
// module above it.
void reset_all_for_tests() {
  run_state_reset_for_tests();
  watch_reset_for_tests();
  save_settings_reset_for_tests();
  main_screen_reset_for_tests();
  month_calendar_reset_for_tests();
  data_menus_reset_for_tests();
  search_menu_reset_for_tests();
  listing_menu_reset_for_tests();
  plot_menu_reset_for_tests();
  listing_reset_for_tests();
  plot_reset_for_tests();

  video_reset_for_tests();
  console_use_memory();
  set_console_help_text("");
  resume_output();
  clear_field_widths(1, SCREEN_ROWS);
  set_redraw_handler(nullptr);
  set_program_end_handler(nullptr);
  set_console_interrupt(nullptr);
  solver_reset_for_tests();
  field_log_reset_for_tests();

  rise_set_reset_for_tests();
  body_position_reset_for_tests();
  objects_reset_for_tests();
  object_db_reset_for_tests();
  planets_reset_for_tests();
  angles_reset_for_tests();
  nutation_reset_for_tests();
  precession_reset_for_tests();
  sun_reset_for_tests();
  clock_reset_for_tests();
  vga_reset_for_tests();
  zone_rules_reset_for_tests();
  set_report_sink(nullptr);
  set_program_end(nullptr);
  report_note("");
}

}  // namespace tarvo
