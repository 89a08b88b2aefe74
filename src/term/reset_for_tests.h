// Tests: this module's state back to what the program starts with.
#pragma once

namespace tarvo {

// A blank in-memory console with output shown, no field widths and no hooks.
// The modules below keep theirs; a test resets them too, from the top down
// (reset_all_for_tests).
void reset_term_for_tests();

}  // namespace tarvo
