// Scanning typed answers.
// Pure functions: no terminal.
#pragma once

#include <string_view>

namespace tarvo {

// Reads d:m:s over the current components; those not typed keep their values.
void scan_sexagesimal(std::string_view text, int& whole, int& min, int& sec);
// text read as d:m:s over the value current (hours or degrees): the parts
// not typed keep those of current.
double scan_sexagesimal_over(std::string_view text, double current);
// Reads m/d/y over the current date; components not typed keep their values.
void scan_date(std::string_view text, int& month, double& day, int& year);
// The leading decimal number of text as the C library reads it, but only in
// the plain form [blanks][sign]digits[.digits][e[sign]digits]: no hex, no
// "inf" or "nan". 0 when there is none.
double leading_number(std::string_view text);
// True when the typed date is in the year.d form.
bool is_decimal_year(std::string_view text);

}  // namespace tarvo
