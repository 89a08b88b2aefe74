// The field table is built at compile time from the screen's layout, block by
// block, so each block can be read against the layout of the screen.
#include "driver/field_table.h"

#include <initializer_list>

namespace tarvo {
namespace {

constexpr int CHANGE = FIELD_CHANGE;
constexpr int PICK = FIELD_PICK;
constexpr int BOTH = FIELD_CHANGE | FIELD_PICK;

constexpr int menu_bits(int menu) { return menu << 13; }

constexpr int PLANET_DATA = 1;
constexpr int RISE_SET = 2;
constexpr int SEPARATIONS = 3;
constexpr int JUPITER_AUX = 4;
constexpr int SATURN_AUX = 5;

constexpr int FIRST_BODY_ROW = 13;  // Sun
constexpr int LAST_BODY_ROW = 24;   // object Y

struct Cell {
  int row, col;
};

class Builder {
 public:
  constexpr void add(int flags, int row, int col) {
    table_[size_++] = static_cast<std::uint16_t>(flags | field_id(row, col));
  }
  constexpr void add(int flags, std::initializer_list<Cell> cells) {
    for (Cell c : cells) add(flags, c.row, c.col);
  }
  constexpr void add_columns(int flags, int row, std::initializer_list<int> cols) {
    for (int col : cols) add(flags, row, col);
  }
  // Columns 1 and 2 of every body row, and the Jupiter and Saturn entries.
  constexpr void add_row_labels(int menu) {
    for (int row = FIRST_BODY_ROW; row <= LAST_BODY_ROW; ++row) {
      add(CHANGE | menu_bits(menu), row, 1);
      add(CHANGE | menu_bits(menu), row, 2);
    }
    add(CHANGE | menu_bits(menu), 18, 3);
    add(CHANGE | menu_bits(menu), 19, 3);
  }
  constexpr int size() const { return size_; }
  constexpr const std::array<std::uint16_t, FIELD_COUNT>& table() const { return table_; }

 private:
  std::array<std::uint16_t, FIELD_COUNT> table_{};
  int size_ = 0;
};

constexpr Builder build() {
  Builder b;

  // Upper screen, under every menu.
  b.add(CHANGE, {{3, 1}, {6, 1}, {7, 1}, {9, 1}, {10, 1}, {5, 27}, {6, 27}, {7, 27},
                 {9, 33}, {10, 32}, {8, 49}, {9, 50}, {10, 50}});
  b.add(PICK, {{5, 36}, {6, 36}, {7, 36}});
  b.add(BOTH, {{3, 5}, {3, 14}, {4, 5}, {4, 14}, {5, 10}, {8, 1}, {3, 33}, {3, 48}, {4, 48},
               {5, 50}, {6, 50}, {7, 50}});

  // Planet Data: the Sun has no heliocentric latitude, elongation or phase.
  b.add_row_labels(PLANET_DATA);
  b.add_columns(PICK | menu_bits(PLANET_DATA), FIRST_BODY_ROW, {4, 12, 19, 26, 33, 47, 68, 73});
  for (int row = FIRST_BODY_ROW + 1; row <= LAST_BODY_ROW; ++row)
    b.add_columns(PICK | menu_bits(PLANET_DATA), row, {4, 12, 19, 26, 33, 40, 47, 54, 61, 68, 73, 78});

  b.add_row_labels(RISE_SET);
  for (int row = FIRST_BODY_ROW; row <= LAST_BODY_ROW; ++row)
    b.add_columns(PICK | menu_bits(RISE_SET), row, {7, 18, 29, 40, 51, 62, 73});

  // Separations: one column per body in row order; no body is paired with itself.
  constexpr int separation_cols[] = {4, 10, 17, 23, 30, 36, 43, 49, 56, 62, 69, 75};
  b.add_row_labels(SEPARATIONS);
  for (int row = FIRST_BODY_ROW; row <= LAST_BODY_ROW; ++row)
    for (int i = 0; i < 12; ++i)
      if (i != row - FIRST_BODY_ROW) b.add(PICK | menu_bits(SEPARATIONS), row, separation_cols[i]);

  // The auxiliary menus have nothing to change below the separator.
  b.add(PICK | menu_bits(JUPITER_AUX), {{13, 43}, {13, 60}});
  for (int row = 18; row <= 21; ++row) b.add_columns(PICK | menu_bits(JUPITER_AUX), row, {28, 43, 58});

  for (int row = 14; row <= 21; ++row) b.add_columns(PICK | menu_bits(SATURN_AUX), row, {20, 35, 50, 67});
  b.add(PICK | menu_bits(SATURN_AUX), 23, 53);
  return b;
}

constexpr Builder BUILT = build();
static_assert(BUILT.size() == FIELD_COUNT, "the screen has 509 selectable fields");

}  // namespace

const std::array<std::uint16_t, FIELD_COUNT>& field_table() { return BUILT.table(); }

}  // namespace tarvo
