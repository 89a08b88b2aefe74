// Scanning typed answers.
// Pure functions: no terminal.
#pragma once

#include <string_view>

namespace tarvo {

// Reads d:m:s over the current components; those not typed keep their values.
void scan_sexagesimal(std::string_view text, int& whole, int& min, int& sec);
// Reads m/d/y over the current date; components not typed keep their values.
void scan_date(std::string_view text, int& month, double& day, int& year);
// True when the typed date is in the year.d form.
bool is_decimal_year(std::string_view text);

}  // namespace tarvo
