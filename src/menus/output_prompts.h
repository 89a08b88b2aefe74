// What the listing and plot menus share: picking fields on the screen, the
// prompts that name and open their files, their on/off state fields, the
// messages for files that fail, and the search function's value.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fields/field_id.h"

namespace tarvo {

// Field selection in pick mode under the current data menu, from `start`:
// the FieldId chosen, or 0 for q. The driver hands its own to the menus.
using FieldPicker = FieldId (*)(FieldId start, std::string_view prompt, std::string_view help);

inline constexpr char PICK_HELP[] = "move and RETURN to select a field, or q to quit";
// Where a first pick starts: the UTC time.
inline constexpr FieldId FIRST_PICK = field_id(4, 5);

// Remembers where the next pick starts: the previous choice, or the UTC
// time when that was a field of another data menu than the current one.
struct PickStart {
  FieldId field = FIRST_PICK;
  int menu = 0;
  FieldId get() const;
  void set(FieldId f);
};

// "file to write <%s>: " with the current name: nothing for q, else the
// name to write (the current one for an empty answer) and whether to
// append, asked when the file exists and can be written.
struct FileToWrite {
  std::string name;
  bool append = false;
};
std::optional<FileToWrite> ask_file_to_write(const std::string& current);
// "Title (q to skip): ": the title, or nothing for q or an empty answer.
std::optional<std::string> ask_title();
// "file to read <%s>: " with the current name, which a non-empty answer
// replaces; the file opened for reading, or nullptr for q or after showing
// why it cannot be opened.
std::FILE* ask_file_to_read(std::string& name);

// "can not open %s: %s", and waits for a key.
void show_open_failure(const std::string& name, const std::string& error);
// "can not write %s: %s", and waits for a key.
void show_write_failure(const std::string& name, const std::string& error);

// " on" or "off" at (row, col) when it differs from `last` or when forced.
void show_on_off(int row, int col, bool on, int& last, bool force);

// The current data menu numbered as output/field_names.h has it.
int current_table_menu();

// The search function's value for a listing or a plot that records it.
// While a solver runs, its step has logged the value already: true. Else
// the function is evaluated and its value logged at the Search field, with
// the text "%g" of it when with_text (else an empty text); false after
// showing why the evaluation failed.
bool log_search_value(bool with_text);
// Whether the search function is defined (compiled without error).
bool search_function_ready();

}  // namespace tarvo
