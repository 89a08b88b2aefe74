// The selectable fields of the screen: one word per field, its FieldId in
// the low 11 bits and its flags above.
#pragma once

#include <array>
#include <cstdint>

#include "fields/field_id.h"
#include "fields/screen_layout.h"

namespace tarvo {

inline constexpr int FIELD_CHANGE = 0x0800;  // can be selected to be changed
inline constexpr int FIELD_PICK = 0x1000;    // can be chosen for listing, plotting, search
inline constexpr int FIELD_MENU_MASK = 0xE000;  // the data menu the field belongs to (0: upper screen)
inline constexpr int FIELD_MENU_SHIFT = 13;
inline constexpr int FIELD_COUNT = 509;

// The bits that mark menu m's fields and select under it.
constexpr int menu_bits(Menu m) { return menu_number(m) << FIELD_MENU_SHIFT; }
// Selection flags: a menu with FIELD_CHANGE or FIELD_PICK.
constexpr int operator|(Menu m, int modes) { return menu_bits(m) | modes; }

// Eligible under selection flags F (menu bits | FIELD_CHANGE or FIELD_PICK):
// shares a mode bit with F and belongs to F's menu or to the upper screen.
constexpr bool field_eligible(int entry, int flags) {
  return (flags & entry & (FIELD_CHANGE | FIELD_PICK)) != 0 &&
         ((entry & FIELD_MENU_MASK) == (flags & FIELD_MENU_MASK) || (entry & FIELD_MENU_MASK) == 0);
}

const std::array<std::uint16_t, FIELD_COUNT>& field_table();

}  // namespace tarvo
