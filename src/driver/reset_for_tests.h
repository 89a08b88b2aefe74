// Tests: every module's state back to what the program starts with.
#pragma once

namespace tarvo {

// The run's circumstances and controls, the main screen's displays, the
// data menus, the body places, rise/set slots and objects, the theories'
// caches, the clock, the field log, the report hooks, and a blank
// in-memory console with output shown.
void reset_all_for_tests();

}  // namespace tarvo
