/*
 * Gives tests one call that runs the listing reset, then the plot reset.
 */
#include "output/reset_for_tests.h"

#include "output/listing.h"
#include "output/plot.h"

namespace tarvo {

void reset_output_for_tests() {
  listing_reset_for_tests();
  plot_reset_for_tests();
}

}  // namespace tarvo
