#include "term/pager.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "term/console.h"

namespace tarvo {
namespace {

constexpr int PAGE_LINES = 23;
// One screen line: up to 80 characters of a text line (a UTF-8 character
// counts as one); the rest of a longer line is read as the next line. Read
// ahead: enough bytes for 80 characters of four bytes and the newline.
constexpr std::size_t LINE_COLUMNS = 80;
constexpr std::size_t READ_AHEAD = LINE_COLUMNS * 4 + 1;

// The bytes of the file still to show: what was read ahead, then the file.
struct Reader {
  std::FILE* file;
  std::string ahead;

  // Reads up to the end of the next text line, or READ_AHEAD bytes.
  void fill() {
    if (ahead.find('\n') != std::string::npos) return;
    while (ahead.size() < READ_AHEAD) {
      const int ch = std::getc(file);
      if (ch == EOF) return;
      ahead.push_back(static_cast<char>(ch));
      if (ch == '\n') return;
    }
  }
  bool at_end() {
    fill();
    return ahead.empty();
  }
};

// Shows the next screen line and returns true, or false at the end of the
// file. A line of exactly 80 characters is followed by an empty one (its
// newline is read as the next line), as a longer line's 81st character
// begins the next. A byte that is no UTF-8 character is one character.
bool show_next_line(Reader& in) {
  if (in.at_end()) return false;
  const std::string_view rest = in.ahead;
  std::size_t used = 0;
  std::size_t columns = 0;
  while (columns < LINE_COLUMNS && used < rest.size() && rest[used] != '\n') {
    char32_t code = 0;
    const std::size_t n = utf8_character(rest.substr(used), code);
    used += n > 0 ? n : 1;
    ++columns;
  }
  const bool at_newline = columns < LINE_COLUMNS && used < rest.size();
  const std::string line(rest.substr(0, used));
  in.ahead.erase(0, used + (at_newline ? 1 : 0));
  console_write_utf8(line);
  console_write("\n\r");
  return true;
}
}  // namespace

void page_file(std::FILE* file) {
  Reader in{file, {}};
  for (;;) {
    clear_screen();
    cursor_to(1, 1);
    bool at_end = false;
    for (int i = 0; i < PAGE_LINES && !at_end; ++i) at_end = !show_next_line(in);
    if (at_end || in.at_end()) break;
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
