// The one-line selection menu on the message line, through which the command
// fields offer their choices.
#pragma once

#include <span>

namespace tarvo {

inline constexpr int POPUP_MAX_ITEMS = 32;

// Lays the items out on row 1 after "Select: " and lets the user move with
// h and l (wrapping) and choose with RETURN or blank. Returns the index of the
// chosen item (a click on it chooses it too), or -1 for q or Esc, for no items and for more than POPUP_MAX_ITEMS
// (then nothing is drawn). start is the item current at first.
// ^D asks whether to exit, ^L redraws the main screen, ^V shows the version.
int popup_select(std::span<const char* const> items, int start);

}  // namespace tarvo
