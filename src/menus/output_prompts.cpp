#include "menus/output_prompts.h"

#include <cerrno>
#include <cstring>

#include "menus/data_menus.h"
#include "output/listing.h"
#include "output/output_file.h"
#include "fields/field_log.h"
#include "term/console.h"
#include "term/print.h"

namespace tarvo {
namespace {

// The lower screen begins below the separator on row 11.
constexpr int FIRST_MENU_ROW = 12;

// Seams toward the search: searching(), function_defined() and
// eval_function() once search/ holds them. Until then no solver runs and
// no function is defined.
bool solver_on() { return false; }
bool function_defined() { return false; }
int eval_function(double& value, std::string& message) {
  value = 0.0;
  message = "Bug! VAR field not logged";
  return -1;
}

std::string with_name(const char* format, const std::string& name) {
  char text[96];
  std::snprintf(text, sizeof text, format, name.c_str());
  return text;
}

// A name typed at a file prompt: nothing for q, the current name for an
// empty answer.
std::optional<std::string> ask_name(const char* format, const std::string& current) {
  show_message(with_name(format, current));
  std::string line;
  const int n = read_line(line, OUTPUT_NAME_MAX);
  if (n < 0) return std::nullopt;
  return n == 0 ? current : line;
}

std::string failure_text(const char* what, const std::string& name, const std::string& error) {
  char text[160];
  std::snprintf(text, sizeof text, what, name.c_str(), error.c_str());
  return text;
}

}  // namespace

FieldId PickStart::get() const {
  if (field_row(field) >= FIRST_MENU_ROW && menu != current_menu()) return FIRST_PICK;
  return field;
}

void PickStart::set(FieldId f) {
  field = f;
  menu = current_menu();
}

std::optional<FileToWrite> ask_file_to_write(const std::string& current) {
  auto name = ask_name("file to write <%s>: ", current);
  if (!name) return std::nullopt;
  FileToWrite choice{*name, false};
  if (output_file_writable(choice.name)) {
    show_message("files exists; append or overwrite (a/o)?: ");
    for (;;) {
      const int key = read_char();
      if (key == 'a' || key == 'o') {
        choice.append = key == 'a';
        break;
      }
    }
  }
  return choice;
}

std::optional<std::string> ask_title() {
  show_message("Title (q to skip): ");
  std::string line;
  if (read_line(line, OUTPUT_TITLE_MAX) <= 0) return std::nullopt;
  return line;
}

std::FILE* ask_file_to_read(std::string& name) {
  auto answer = ask_name("file to read <%s>: ", name);
  if (!answer) return nullptr;
  name = *answer;
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "r");
  if (!file) show_open_failure(name, std::strerror(errno));
  return file;
}

void show_open_failure(const std::string& name, const std::string& error) {
  show_error(failure_text("can not open %s: %s", name, error));
}

void show_write_failure(const std::string& name, const std::string& error) {
  show_error(failure_text("can not write %s: %s", name, error));
}

void show_on_off(int row, int col, bool on, int& last, bool force) {
  const int state = on ? 1 : 0;
  if (state == last && !force) return;
  print_at(row, col, on ? " on" : "off");
  last = state;
}

// The menu codes are the menu numbers in bits 13 to 15.
int current_table_menu() { return current_menu() >> 13; }

bool log_search_value(bool with_text) {
  if (solver_on()) return true;
  double value;
  std::string message;
  if (eval_function(value, message) != 0) {
    show_error(message);
    return false;
  }
  char text[32] = "";
  if (with_text) std::snprintf(text, sizeof text, "%g", value);
  log_field_value(field_row(SEARCH_FIELD), field_col(SEARCH_FIELD), value, text);
  return true;
}

bool search_function_ready() { return function_defined(); }

}  // namespace tarvo
