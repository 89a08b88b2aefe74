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
// 0 with the value (and the text when asked for), or -1 when not registered.
int get_logged_field(FieldId f, double& value, std::string* text = nullptr);

// Whether any consumer (listing, plotting, search) is on. The consumers
// install the question; until they do, nothing is on.
using LoggingActive = bool (*)();
void set_logging_active_query(LoggingActive query);

// Tests: every entry free, the query back to "nothing is on".
void field_log_reset_for_tests();

}  // namespace tarvo
