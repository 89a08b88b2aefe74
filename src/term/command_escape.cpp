#include "term/command_escape.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "term/console.h"
#include "term/print.h"

namespace tarvo {

void command_escape() {
  show_message("!");
  std::string line;
  if (read_line(line, COMMAND_LINE_MAX) <= 0) return;
  clear_screen();
  console_suspend();
  std::fflush(nullptr);
  // The command's exit status is not looked at: whatever it wrote stays on
  // the terminal until the key is pressed.
  [[maybe_unused]] const int status = std::system(line.c_str());
  console_suspended_write("\nHit any key to resume tarvo...");
  console_suspended_read_key();
  console_resume();
  console_redraw();
}

}  // namespace tarvo
