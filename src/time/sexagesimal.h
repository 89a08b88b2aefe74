// Sexagesimal components: hours or degrees split into whole, minutes and
// seconds, and joined back.
#pragma once

namespace tarvo {

// x into whole, minutes and rounded seconds with a sign flag (never -0:00:00).
void sexa_split(double x, int& whole, int& min, int& sec, bool& negative);
// Makes the components of a value of that sign: when negative, the first
// non-zero one of whole, min, sec (their sizes) is negated.
void sexa_put_sign(bool negative, int& whole, int& min, int& sec);
// sexa_split with the sign put on the first non-zero component.
void sexa_split_signed(double x, int& whole, int& min, int& sec);
// sign x (whole + (min + sec/60)/60), the sign from the first negative component.
double sexa_join(int whole, int min, int sec);

}  // namespace tarvo
