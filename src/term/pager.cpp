#include "term/pager.h"

#include <cstring>

#include "term/console.h"

namespace tarvo {
namespace {

constexpr int PAGE_LINES = 23;
// One screen line and its newline; a longer text line is cut after 80
// characters and the rest read as the next line.
constexpr int LINE_READ = 81;

// Reads the next screen line into line (with its newline) and writes it.
// Returns false at the end of the file.
bool show_next_line(std::FILE* file) {
  char line[LINE_READ + 1];  // 81 characters and the terminator
  if (!std::fgets(line, sizeof line, file)) return false;
  const std::size_t length = std::strlen(line);
  if (length == LINE_READ) {
    // Put the 81st character back (for a line of exactly 80 characters that
    // is its newline, read next as an empty line) and end this one here.
    std::ungetc(static_cast<unsigned char>(line[LINE_READ - 1]), file);
    line[LINE_READ - 1] = '\n';
  } else if (length == 0 || line[length - 1] != '\n') {
    // A last line without its newline is shown like any other.
    line[length] = '\n';
    line[length + 1] = '\0';
  }
  console_write(line);
  console_write("\r");
  return true;
}

}  // namespace

void page_file(std::FILE* file) {
  for (;;) {
    clear_screen();
    cursor_to(1, 1);
    bool at_end = false;
    for (int i = 0; i < PAGE_LINES && !at_end; ++i) at_end = !show_next_line(file);
    if (!at_end) {
      const int next = std::getc(file);
      at_end = next == EOF;
      if (!at_end) std::ungetc(next, file);
    }
    if (at_end) break;
    console_write("[Hit any key to continue or q to quit...] ");
    if (read_char() == 'q') {
      console_redraw();
      return;
    }
  }
  console_write("[End-of-file. Hit any key to resume...] ");
  read_char();
  console_redraw();
}

}  // namespace tarvo
