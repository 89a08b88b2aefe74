/*
 * Names and coordinates from the site prompts become changes of latitude, longitude and zone. A
 * coordinate answer loses its letter in split_hemisphere, is turned into degrees by the caller,
 * and gets its sign in apply_hemisphere. Names are trimmed and looked up before anything is
 * written, so an unknown one leaves the circumstances as they were.
 */
#include "driver/site_entry.h"

#include <cmath>
#include <string>

#include "term/print.h"
#include "time/places.h"
#include "time/zone_rules.h"

namespace tarvo {
namespace {

void tell(const std::string& text, bool typed) {
  if (typed)
    show_error(text);
  else
    show_message(text);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

HemisphereAnswer split_hemisphere(const std::string& answer, char plus, char minus) {
  HemisphereAnswer out{answer, 0};
  std::size_t end = answer.find_last_not_of(' ');
  if (end == std::string::npos) return out;
  const char last = answer[end];
  if (last != plus && last != minus) return out;
  // The letter and the blanks after it go, a blank ahead of it stays: "33:52 S " with minus 'S'
  // gives "33:52 " and -1.
  out.value = answer.substr(0, end);
  out.sign = last == plus ? 1 : -1;
  return out;
}

double apply_hemisphere(double degrees, int sign) {
  // A typed letter overrules a minus sign: -33.5 with sign 1 gives 33.5.
  return sign == 0 ? degrees : sign * std::fabs(degrees);
}

int apply_place(std::string_view name, Circumstances& c, bool typed) {
  const std::string wanted(trimmed(name));
  const auto place = find_place(wanted);
  if (!place) {
    // Always waits: from the settings, the start would clear the line
    // before anyone read it (as for an object the database lacks).
    tell("Unknown place: " + wanted + " (try a zone city such as Madrid or America/New_York)", true);
    return 0;
  }
  c.lat = place->lat;
  c.lng = place->lng;
  zone_follow_named(place->zone);
  zone_update(c);
  tell(place->zone, typed);
  return 1;
}

int apply_zone_name(std::string_view name, Circumstances& c) {
  const std::string zone(trimmed(name));
  if (!zone_exists(zone)) {
    tell("Unknown zone: " + zone + " (a zone of the tz database, such as Europe/Madrid)", true);
    return 0;
  }
  zone_follow_named(zone);
  zone_update(c);
  return 1;
}

}  // namespace tarvo
