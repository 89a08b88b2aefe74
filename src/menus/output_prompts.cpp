#include "menus/output_prompts.h"

#include <algorithm>

#include "fields/field_log.h"
#include "menus/data_menus.h"
#include "output/listing.h"
#include "output/output_file.h"
#include "search/expression.h"
#include "search/solver.h"
#include "term/console.h"
#include "term/print.h"
#include "time/text_file.h"

namespace tarvo {
namespace {

// A prompt or message: format with a file name and, for the messages, the
// system's text for an error.
std::string with_names(const char* format, const std::string& name, const std::string& error = {}) {
  char text[160];
  std::snprintf(text, sizeof text, format, name.c_str(), error.c_str());
  return text;
}

// A name typed at a file prompt: nothing for q, the current name for an
// empty answer. The name may take the rest of the message line; a current
// name too long to leave the shortest room is shown with its start cut.
std::optional<std::string> ask_name(const char* format, const std::string& current) {
  std::string prompt = with_names(format, current);
  const int longest_shown = static_cast<int>(current.size()) -
                            (static_cast<int>(prompt.size()) + OUTPUT_NAME_MAX + 1 - SCREEN_COLS);
  if (longest_shown < static_cast<int>(current.size())) {
    const std::size_t keep = static_cast<std::size_t>(std::max(longest_shown - 3, 1));
    prompt = with_names(format, "..." + current.substr(current.size() - keep));
  }
  show_message(prompt);
  std::string line;
  const int room = SCREEN_COLS - 1 - static_cast<int>(prompt.size());
  const int n = read_line(line, std::max(room, OUTPUT_NAME_MAX));
  if (n < 0) return std::nullopt;
  return n == 0 ? current : line;
}

// The messages wait for a key: the menu or the field selection that comes
// next would write over them at once.
void show_open_failure(const std::string& name, const std::string& error) {
  show_error(with_names("can not open %s: %s", name, error));
}

void show_write_failure(const std::string& name, const std::string& error) {
  show_error(with_names("can not write %s: %s", name, error));
}

bool log_search_value(bool with_text) {
  if (searching()) return true;
  double value;
  std::string message;
  if (eval_function(value, message) != 0) {
    show_error(message);
    return false;
  }
  char text[32] = "";
  if (with_text) std::snprintf(text, sizeof text, "%g", value);
  log_field_value(field_row(FIELD_SEARCH), field_col(FIELD_SEARCH), value, text);
  return true;
}

}  // namespace

std::string numbered(const char* format, int n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

FieldId PickStart::get() const {
  if (field_row(field) >= FIRST_MENU_ROW && menu != current_menu()) return FIRST_PICK;
  return field;
}

void PickStart::set(FieldId f) {
  field = f;
  menu = current_menu();
}

void begin_output(const OutputTarget& target) {
  auto name = ask_name("file to write <%s>: ", target.file_name());
  if (!name) return;
  target.set_file_name(*name);
  bool append = false;
  if (output_file_writable(*name)) {
    show_message("files exists; append or overwrite (a/o)?: ");
    int key;
    while ((key = read_char()) != 'a' && key != 'o') {
      // Esc leaves the file as it is and opens nothing.
      if (key == KEY_ESCAPE) {
        target.show_state(false);
        return;
      }
    }
    append = key == 'a';
  }
  std::string error;
  if (target.open(append, error) != 0) {
    show_open_failure(*name, error);
  } else {
    show_message("Title (q to skip): ");
    std::string title;
    if (read_line(title, OUTPUT_TITLE_MAX) <= 0) title.clear();
    // Also without a title: what the file takes first (a CSV header) follows it.
    if (target.write_title(title, error) != 0) {
      target.show_state(false);
      show_write_failure(*name, error);
    }
  }
  target.show_state(false);
}

void close_output(const OutputTarget& target) {
  std::string error;
  const int closed = target.close(error);
  target.show_state(false);
  if (closed != 0) show_write_failure(target.file_name(), error);
}

void output_step(const OutputTarget& target, bool records_search, bool search_text) {
  if (records_search && !log_search_value(search_text)) {
    close_output(target);
    return;
  }
  std::string error;
  if (target.write_pass(error) != 0) {
    // The state first: the message waits for a key.
    target.show_state(false);
    show_write_failure(target.file_name(), error);
  }
}

std::FILE* ask_file_to_read(const OutputTarget& target) {
  auto answer = ask_name("file to read <%s>: ", target.file_name());
  if (!answer) return nullptr;
  target.set_file_name(*answer);
  // Only what can be read to its end: the plot drawing reads the whole file
  // before it draws, and a device (the terminal, /dev/zero) never ends.
  TextFile file(nullptr, std::fclose);
  std::string reason;
  if (open_text_file(*answer, file, reason) != OpenResult::OPENED) {
    show_open_failure(*answer, reason);
    return nullptr;
  }
  return file.release();
}

void show_on_off(int row, int col, bool on, int& last, bool force) {
  const int state = on ? 1 : 0;
  if (state == last && !force) return;
  print_at(row, col, on ? " on" : "off");
  last = state;
}

bool search_function_ready() { return function_defined(); }

}  // namespace tarvo
