/*
 * Returns the terminal layer's shared state to its start values, pictures before console.
 */
#include "term/reset_for_tests.h"

#include "fields/field_id.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "term/video.h"

namespace tarvo {

void reset_term_for_tests() {
  // Runs first since it may call console_graphics_end, which needs the console still in graphics.
  video_reset_for_tests();
  console_use_memory();
  set_console_help_text("");
  resume_output();
  clear_field_widths(1, SCREEN_ROWS);
  set_redraw_handler(nullptr);
  set_program_end_handler(nullptr);
  set_console_interrupt(nullptr);
}

}  // namespace tarvo
