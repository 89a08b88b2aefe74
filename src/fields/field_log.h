// The field log: printed values kept by screen position for the listing,
// the plot and the search function.
#pragma once

#include <string>
#include <string_view>

#include "fields/field_id.h"
#include "fields/screen_layout.h"  // FIELD_SEARCH

namespace tarvo {

inline constexpr int FIELD_LOG_SIZE = 32;
inline constexpr int FIELD_LOG_TEXT = 16;  // 15 characters and a terminator

// 0, or -1 when all 32 entries are taken.
int log_field_on(FieldId f);
void log_field_off(FieldId f);
// Stores the value printed at (row, col); 0, or -1 when that field is not
// registered. Returns 0 at once when no consumer is on.
int log_field_value(int row, int col, double value, std::string_view text);
// Whether a value printed at (row, col) now would be stored: a consumer is
// on and the position is registered. A printer whose text nobody sees and
// nobody keeps can skip forming it.
bool field_logged(int row, int col);
// A position whose readers take only the number (a CSV column): its
// printer may log the value with an empty text and form none. Cleared for
// every position by field_log_reset_for_tests and by set_values_only(f, false).
void set_values_only(FieldId f, bool only);
// Whether the value printed at (row, col) is logged without its text.
bool values_only(int row, int col);
// What a printer at (row, col) owes the log, found with one lookup: NONE
// (no consumer, or the position is not registered), VALUE (a values-only
// position: value is stored now, with an empty text, and nothing more is
// owed), or TEXT (the printer logs the value with its text).
enum class LogDue { NONE, VALUE, TEXT };
LogDue log_value_if_only(int row, int col, double value);
// 0 with the value (and the text when asked for), or -1 when not registered.
int get_logged_field(FieldId f, double& value, std::string* text = nullptr);

// Whether any consumer (listing, plotting, search) is on: the driver says so
// for each pass (PassPolicy::values_logged). Until it does, nothing is on.
void set_field_logging(bool on);
bool field_logging();

// Tests: every entry free, logging off.
void field_log_reset_for_tests();

}  // namespace tarvo
