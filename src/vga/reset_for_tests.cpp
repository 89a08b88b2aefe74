/*
 * Returns the emulated display to blank text mode without hooks.
 */
#include "vga/reset_for_tests.h"

#include "vga/vga.h"

namespace tarvo {

void reset_vga_for_tests() {
  vga_reset_for_tests();
}

}  // namespace tarvo
