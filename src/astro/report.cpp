/*
 * Notes and errors pass through one replaceable sink. The default keeps just the latest text for
 * last_report, and setting a null sink restores it.
 */
#include "astro/report.h"

namespace tarvo {
namespace {

std::string last_text;

void keep_text(const std::string& text, bool) { last_text = text; }

ReportSink sink = keep_text;

}  // namespace

void set_report_sink(ReportSink s) { sink = s ? s : keep_text; }
void report_note(const std::string& text) { sink(text, false); }
void report_error(const std::string& text) { sink(text, true); }
const std::string& last_report() { return last_text; }

}  // namespace tarvo
