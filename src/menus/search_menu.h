// The Search field: its pop-up menu, the function and accuracy prompts, and
// the solver's name shown at (8, 17).
#pragma once

namespace tarvo {

// The pop-up of "Find extreme", "Find 0", "Binary", "New function",
// "Accuracy" and, while a solver is on, "Stop". Returns when a solver has
// been chosen or stopped, or on q.
void search_menu();

// Writes "Extrema", " Find 0", " Binary" or "    off" at (8, 17) when it
// differs from what was shown last, or when forced.
void show_search_state(bool force);

// Tests: the menu starts on its first item, nothing shown yet.
void search_menu_reset_for_tests();

}  // namespace tarvo
