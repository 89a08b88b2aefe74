// FieldId: every shown value is named by the screen position it is printed at.
#pragma once

namespace tarvo {

// (row - 1) * 80 + (col - 1) for 1-based row 1..25 and column 1..80; only the
// low 11 bits are the position where flags travel with it. 0 is "no field".
using FieldId = int;

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLS = 80;
inline constexpr int FIELD_POSITION_MASK = 0x7ff;

constexpr FieldId field_id(int row, int col) { return (row - 1) * SCREEN_COLS + (col - 1); }
constexpr int field_row(FieldId f) { return (f & FIELD_POSITION_MASK) / SCREEN_COLS + 1; }
constexpr int field_col(FieldId f) { return (f & FIELD_POSITION_MASK) % SCREEN_COLS + 1; }

}  // namespace tarvo
