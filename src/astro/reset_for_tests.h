// Tests: this module's state back to what the program starts with.
#pragma once

namespace tarvo {

// The theories' caches. The modules below keep theirs; a test resets them
// too, from the top down (reset_all_for_tests).
void reset_astro_for_tests();

}  // namespace tarvo
