/*
 * Puts the time module's shared state back to its defaults.
 */
#include "time/reset_for_tests.h"

#include "time/clock.h"
#include "time/report.h"
#include "time/zone_rules.h"

namespace tarvo {

void reset_time_for_tests() {
  clock_reset_for_tests();
  zone_rules_reset_for_tests();
  set_report_sink(nullptr);
  set_program_end(nullptr);
  // Needs the default sink back first, as this empties last_report().
  report_note("");
}

}  // namespace tarvo
