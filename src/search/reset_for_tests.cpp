/*
 * Resets the search through the solver, whose own reset also clears the compiled function.
 */
#include "search/reset_for_tests.h"

#include "search/solver.h"

namespace tarvo {

void reset_search_for_tests() {
  solver_reset_for_tests();
}

}  // namespace tarvo
