#include "driver/hooks.h"

#include <string>

#include "time/report.h"
#include "driver/help.h"
#include "driver/run.h"
#include "term/console.h"
#include "term/print.h"
#include "term/video.h"

namespace tarvo {
namespace {

// A report names records and files of any length; the message line shows
// what fits its row.
void show_report(const std::string& text, bool acknowledge) {
  if (acknowledge)
    show_error(text);
  else
    show_message(text);
}

[[noreturn]] void end_with(int status) { end_program(status); }
[[noreturn]] void interrupt() { end_program(0); }
void redraw_all() { redraw(Redraw::FULL); }

}  // namespace

void install_report_sink() { set_report_sink(show_report); }

void install_hooks() {
  set_console_interrupt(interrupt);
  set_redraw_handler(redraw_all);
  set_program_end_handler(end_with);
  set_program_end(end_with);
  install_report_sink();
  video_attach();  // the Watch views' pictures reach the terminal
  set_console_help_text(help_text());
}

}  // namespace tarvo
