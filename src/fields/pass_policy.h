// What the driver decides for each display pass and hands down: whether the
// printed values are kept for the listing, the plot and the search, and how
// old a place the tables may reuse.
#pragma once

namespace tarvo {

// The tables' tolerance of a plain step (arc seconds): a place up to a
// minute of arc old is shown again. Plots and searches want exact places.
inline constexpr double TABLE_TOLERANCE_ARCSEC = 60.0;
inline constexpr double EXACT_TOLERANCE_ARCSEC = 0.0;

//   values_logged           some consumer (a listing, a plot, the search) is on:
//                           the printers offer their values to the field log
//   table_tolerance_arcsec  what Planet Data and Separations pass to body_position
struct PassPolicy {
  bool values_logged = false;
  double table_tolerance_arcsec = TABLE_TOLERANCE_ARCSEC;
};

}  // namespace tarvo
