/*
 * Resets the field log alone; the screen layout is constant data.
 */
#include "fields/reset_for_tests.h"

#include "fields/field_log.h"

namespace tarvo {

void reset_fields_for_tests() {
  field_log_reset_for_tests();
}

}  // namespace tarvo
