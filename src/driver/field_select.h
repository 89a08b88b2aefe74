// Choosing a field of the screen: the cursor moves among the eligible fields
// of the field table and RETURN picks one.
#pragma once

#include <string_view>

#include "fields/field_id.h"

namespace tarvo {

// Runs the key loop from `start` (an eligible field) under flags F (a menu
// code with FIELD_CHANGE or FIELD_PICK). Returns the FieldId under the
// cursor on RETURN or blank, 0 on q.
FieldId select_field(FieldId start, int flags, std::string_view prompt, std::string_view help);

// select_field in pick mode under the current data menu: how listing and
// plotting choose the fields they record.
FieldId pick_field(FieldId start, std::string_view prompt, std::string_view help);

// Moves (row, col) by one key under flags F; unknown keys leave it alone.
void move_cursor(int key, int flags, int& row, int& col);

// Moves (row, col) to the eligible field nearest the screen cell: in the
// cell's row, else in the nearer row that has one, the nearest column there
// as nearest_in_row has it.
void move_to_cell(int cell_row, int cell_col, int flags, int& row, int& col);

// The eligible table entry of `row` nearest to `col` (the left one on a
// tie), or 0 when the row has none.
int nearest_in_row(int row, int col, int flags);

}  // namespace tarvo
