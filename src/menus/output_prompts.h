// What the listing and plot menus share: picking fields on the screen, the
// prompts that name and open their files, their on/off state fields, the
// messages for files that fail, and the search function's value.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fields/field_id.h"
#include "fields/screen_layout.h"

namespace tarvo {

// Field selection in pick mode under the current data menu, from `start`:
// the FieldId chosen, or 0 for q. The driver hands its own to the menus.
using FieldPicker = FieldId (*)(FieldId start, std::string_view prompt, std::string_view help);

inline constexpr char PICK_HELP[] = "move and RETURN to select a field, or q to quit";

// A prompt with the number of the column or the line it is for ("%d").
std::string numbered(const char* format, int n);
// Where a first pick starts: the UTC time.
inline constexpr FieldId FIRST_PICK = FIELD_UTC_TIME;

// Remembers where the next pick starts: the previous choice, or the UTC
// time when that was a field of another data menu than the current one.
struct PickStart {
  FieldId field = FIRST_PICK;
  Menu menu = Menu::PLANET_DATA;  // the menu `field` was picked under
  FieldId get() const;
  void set(FieldId f);
};

// A listing's or a plot's file as the shared prompts and steps see it.
struct OutputTarget {
  const std::string& (*file_name)();
  void (*set_file_name)(const std::string& name);
  // Opens the file (0, or -1 with the system's text).
  int (*open)(bool append, std::string& error);
  // Writes the title, or for an empty one what must come first without it.
  int (*write_title)(const std::string& title, std::string& error);
  // Writes this pass's lines; on failure the file is closed.
  int (*write_pass)(std::string& error);
  int (*close)(std::string& error);
  void (*show_state)(bool force);
};

// Beginning: "file to write <%s>: " with the current name (q stops, an
// empty answer keeps it), the question whether to append or overwrite when
// the file exists and can be written, the file opened, "Title (q to
// skip): ", and the state refreshed.
void begin_output(const OutputTarget& target);
// Closes the file and refreshes the state; a failure is shown after.
void close_output(const OutputTarget& target);
// After a pass, while the file is open: the search function's value logged
// first when it is recorded, then this pass's lines. While a solver runs,
// its step has logged the value already; else the function is evaluated
// and its value logged at the Search field, with the text "%g" of it when
// search_text (else an empty text), and a failed evaluation is shown and
// closes the file. A failed write switches the output off.
void output_step(const OutputTarget& target, bool records_search, bool search_text);
// "file to read <%s>: " with the current name, which a non-empty answer
// replaces; the file opened for reading, or nullptr for q or after showing
// why it cannot be opened.
std::FILE* ask_file_to_read(const OutputTarget& target);

// " on" or "off" at (row, col) when it differs from `last` or when forced.
void show_on_off(int row, int col, bool on, int& last, bool force);

// Whether the search function is defined (compiled without error).
bool search_function_ready();

}  // namespace tarvo
