// How the modules below the terminal tell the user something (a complaint
// about the object database, an internal error) without knowing about the
// terminal: the driver installs a sink at start-up that shows it on the
// message line. Computing calls return their failures as values instead,
// for the caller to show.
#pragma once

#include <string>

namespace tarvo {

// acknowledge: the user must see it and press a key (an error), rather than
// a plain note on the message line.
using ReportSink = void (*)(const std::string& text, bool acknowledge);

// Installs the sink; nullptr restores the default, which keeps the text
// for last_report() and shows nothing.
void set_report_sink(ReportSink sink);
void report_note(const std::string& text);
void report_error(const std::string& text);
// An internal error the program cannot go on from: reported as an error,
// then the program ends with status 0 through the end hook (without one,
// the process exits).
[[noreturn]] void report_fatal(const std::string& text);
using ProgramEnd = void (*)(int status);
void set_program_end(ProgramEnd end);
// The last text reported through the default sink (for tests).
const std::string& last_report();

}  // namespace tarvo
