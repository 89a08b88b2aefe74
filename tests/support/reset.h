// Tests: the state of every module the test links put back as the program
// starts with. The build writes its definition for each test program from
// the module graph (tarvo_reset_source): the tested module's reset and those
// of the modules below it, from the top down.
#pragma once

namespace tarvo {

void reset_all_for_tests();

}  // namespace tarvo
