/*
 * Resets the driver by calling its modules' own reset functions in turn, as state such as the pass
 * policy is file-local to its module.
 */
#include "driver/reset_for_tests.h"

#include "driver/field_edit.h"
#include "driver/main_screen.h"
#include "driver/month_calendar.h"
#include "driver/run.h"
#include "driver/save_settings.h"
#include "driver/session.h"
#include "driver/signals.h"

namespace tarvo {

// The pass policy returns to its default without a set_field_logging call, so field logging stays
// as last set until decide_pass_policy runs again.
void reset_driver_for_tests() {
  run_loop_reset_for_tests();
  field_edit_reset_for_tests();
  session_reset_for_tests();
  signals_reset_for_tests();
  save_settings_reset_for_tests();
  main_screen_reset_for_tests();
  month_calendar_reset_for_tests();
}

}  // namespace tarvo
