// The command escape of field selection (the key !): runs a typed command
// line through the shell, then restores the screen.
#pragma once

namespace tarvo {

inline constexpr int COMMAND_LINE_MAX = 78;

// Prompts "!" on the message line; an empty answer or q runs nothing and
// leaves the screen as it is. Otherwise the terminal is handed to
// /bin/sh -c <line>, the user presses a key, and the main screen is redrawn.
void command_escape();

}  // namespace tarvo
