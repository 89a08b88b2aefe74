// Answers to the latitude and longitude prompts beyond d:m:s: a trailing
// hemisphere letter, and a place named instead of a value.
#pragma once

#include <string>
#include <string_view>

#include "time/circumstances.h"

namespace tarvo {

// An answer with its hemisphere letter taken off. sign is +1 or -1 when the
// answer ended in one of the two capital letters (blanks after it allowed),
// 0 when it did not.
struct HemisphereAnswer {
  std::string value;
  int sign = 0;
};
HemisphereAnswer split_hemisphere(const std::string& answer, char plus, char minus);
// The value in degrees with the hemisphere's sign, if one was typed.
double apply_hemisphere(double degrees, int sign);

// Latitude, longitude and zone of the zone city `name` (time/places.h); the
// elevation stays. Shows the zone's full name on the message line, waiting
// for a key when the answer was typed, so it can be read; that the place is
// unknown always waits. 1 when the site changed, else 0.
int apply_place(std::string_view name, Circumstances& c, bool typed);
// The zone follows the rules of the tz database zone `name`. 1 when the
// database holds it, else 0: nothing changes and the message waits for a key.
int apply_zone_name(std::string_view name, Circumstances& c);

}  // namespace tarvo
