// The field table is built at compile time from the screen's layout: the
// upper screen's fields, then each menu's row switches, words and cells.
#include "driver/field_table.h"

namespace tarvo {
namespace {

class Builder {
 public:
  constexpr void add(int flags, int row, int col) {
    table_[size_++] = static_cast<std::uint16_t>(flags | field_id(row, col));
  }
  constexpr int size() const { return size_; }
  constexpr const std::array<std::uint16_t, FIELD_COUNT>& table() const { return table_; }

 private:
  std::array<std::uint16_t, FIELD_COUNT> table_{};
  int size_ = 0;
};

constexpr int modes(bool change, bool pick) { return (change ? FIELD_CHANGE : 0) | (pick ? FIELD_PICK : 0); }

constexpr Builder build() {
  Builder b;
  for (const UpperField& u : UPPER_FIELDS)
    if (u.change || u.pick) b.add(modes(u.change, u.pick), u.row(), u.col());

  for (const MenuLayout& m : MENU_LAYOUTS) {
    const int menu = menu_bits(m.menu);
    // The table menus' rows switch on and off, name their constellation and
    // open the auxiliary menus; the auxiliary menus have nothing to change
    // below the separator.
    if (m.table)
      for (const LayoutRow& r : m.rows) {
        b.add(FIELD_CHANGE | menu, r.row, ROW_SWITCH_COL);
        b.add(FIELD_CHANGE | menu, r.row, CONSTELLATION_COL);
      }
    if (m.table)
      for (const LayoutRow& r : m.rows)
        if (r.aux_menu) b.add(FIELD_CHANGE | menu, r.row, AUX_MENU_COL);
    for (const MenuWord& w : m.words) b.add(FIELD_PICK | menu, w.row, w.col);
    for (const LayoutRow& r : m.rows)
      for (const MenuColumn& c : m.columns)
        if (cell_pickable(c, r.row)) b.add(FIELD_PICK | menu, r.row, c.col);
  }
  return b;
}

constexpr Builder BUILT = build();
static_assert(BUILT.size() == FIELD_COUNT, "the screen has 509 selectable fields");

}  // namespace

const std::array<std::uint16_t, FIELD_COUNT>& field_table() { return BUILT.table(); }

}  // namespace tarvo
