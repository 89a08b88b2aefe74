/*
 * Sends each text through one shared sink pointer, which is never null because clearing it puts
 * back the default that overwrites last_text.
 */
#include "time/report.h"

#include <cstdlib>

namespace tarvo {
namespace {

std::string last_text;

void keep_text(const std::string& text, bool) { last_text = text; }

ReportSink sink = keep_text;
ProgramEnd program_end = nullptr;

}  // namespace

void set_report_sink(ReportSink s) { sink = s ? s : keep_text; }
void report_note(const std::string& text) { sink(text, false); }
void report_error(const std::string& text) { sink(text, true); }
const std::string& last_report() { return last_text; }

void report_fatal(const std::string& text) {
  sink(text, true);
  if (program_end) program_end(0);
  // Reached without a hook or when the hook returns, so the call never returns.
  std::exit(0);
}

void set_program_end(ProgramEnd end) { program_end = end; }

}  // namespace tarvo
