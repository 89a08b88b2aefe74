/*
 * Gives tests one call that runs both object resets, database last.
 */
#include "objects/reset_for_tests.h"

#include "objects/database.h"
#include "objects/objects.h"

namespace tarvo {

void reset_objects_for_tests() {
  objects_reset_for_tests();
  object_db_reset_for_tests();
}

}  // namespace tarvo
