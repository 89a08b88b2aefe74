// The hooks through which the lower modules make something happen above
// them: the computing modules' reports on the message line, the program's
// end, and the console's redraw and ^C.
#pragma once

namespace tarvo {

// Installed once at start-up, after the console opens.
void install_hooks();

// The computing modules' reports on the message line: notes with
// show_message, errors with show_error (which waits for a key).
void install_report_sink();

}  // namespace tarvo
