// The Listing field: the menu that chooses the listed fields, shows a
// listing file and begins a listing; the state shown at (7, 21).
#pragma once

#include "menus/output_prompts.h"

namespace tarvo {

// The Listing field's action. While listing is on it closes the file
// without a menu.
void listing_menu(FieldPicker pick);
// The listing file as the shared prompts and the run's step see it.
const OutputTarget& listing_output();
// " on" or "off" at (7, 21), when changed or when forced.
void show_list_state(bool force);

// Tests: the menu's last item, the pick start and the state shown as at
// start-up.
void listing_menu_reset_for_tests();

}  // namespace tarvo
