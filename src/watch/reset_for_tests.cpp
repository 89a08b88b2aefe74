/*
 * Puts the views' shared state back to defaults and drops the key probe, leaving the frame buffer
 * untouched.
 */
#include "watch/reset_for_tests.h"

#include "watch/watch.h"

namespace tarvo {

void reset_watch_for_tests() {
  watch_reset_for_tests();
}

}  // namespace tarvo
