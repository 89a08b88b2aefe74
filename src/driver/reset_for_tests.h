// Tests: this module's state back to what the program starts with.
#pragma once

namespace tarvo {

// The session (circumstances, controls, display switches), the main loop,
// the refusals kept, the fatal status, the main screen's displays, the
// month calendar and the saved settings. The modules below keep theirs; a
// test resets them too, from the top down (reset_all_for_tests).
void reset_driver_for_tests();

}  // namespace tarvo
