// Tests: this module's state back to what the program starts with.
#pragma once

namespace tarvo {

// The run's circumstances and controls, the main screen's displays, the
// month calendar and the saved settings. The modules below keep theirs; a
// test resets them too, from the top down (reset_all_for_tests).
void reset_driver_for_tests();

}  // namespace tarvo
