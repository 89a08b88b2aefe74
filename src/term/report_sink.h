// Connects the computing modules' reports to the message line.
#pragma once

namespace tarvo {

// report_note -> show_message, report_error -> show_error (waits for a key).
void install_terminal_report_sink();

}  // namespace tarvo
