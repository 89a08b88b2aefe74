// Splitting values into sexagesimal components and scanning typed answers.
// Pure functions: no terminal.
#pragma once

#include <string_view>

namespace tarvo {

// x into whole, minutes and rounded seconds with a sign flag (never -0:00:00).
void sexa_split(double x, int& whole, int& min, int& sec, bool& negative);
// sexa_split with the sign put on the first non-zero component.
void sexa_split_signed(double x, int& whole, int& min, int& sec);
// sign x (whole + (min + sec/60)/60), the sign from the first negative component.
double sexa_join(int whole, int min, int sec);
// Reads d:m:s over the current components; those not typed keep their values.
void scan_sexagesimal(std::string_view text, int& whole, int& min, int& sec);
// Reads m/d/y over the current date; components not typed keep their values.
void scan_date(std::string_view text, int& month, double& day, int& year);
// True when the typed date is in the year.d form.
bool is_decimal_year(std::string_view text);

}  // namespace tarvo
