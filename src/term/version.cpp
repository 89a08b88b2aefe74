/*
 * Supplies the version line as a literal that callers never free.
 */
#include "term/version.h"

namespace tarvo {

const char* tarvo_version() { return "tarvo version 0.1"; }

}  // namespace tarvo
