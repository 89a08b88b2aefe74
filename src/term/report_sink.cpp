/*
 * Routes each report to the message line, waiting for a key only when it must be acknowledged.
 */
#include "term/report_sink.h"

#include "astro/report.h"
#include "term/print.h"

namespace tarvo {
namespace {

void show_report(const std::string& text, bool acknowledge) {
  if (acknowledge)
    show_error(text);
  else
    show_message(text);
}

}  // namespace

void install_terminal_report_sink() { set_report_sink(show_report); }

}  // namespace tarvo
