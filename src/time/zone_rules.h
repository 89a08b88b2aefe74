// Zones that follow their rules. While the zone comes from the system (now)
// or from a place, its offset and name are the ones in force at the moment
// shown, so stepping across a daylight-saving change shows the right local
// time. A zone typed by hand is fixed and stays as typed.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "time/circumstances.h"

namespace tarvo {

enum class ZoneSource { FIXED, SYSTEM, NAMED };

// The zone follows the system's setting (TZ, else the system's zone).
void zone_follow_system();
// The zone follows the tz database zone `name` (Europe/Madrid).
void zone_follow_named(const std::string& name);
// The zone stays as it is now.
void zone_fix();
ZoneSource zone_source();
// The zone followed by name; empty unless NAMED.
const std::string& zone_followed_name();

// c.tz and c.tzname from the followed zone's rules at c.mjd; nothing when
// the zone is fixed or the moment is beyond what the rules can say.
void zone_update(Circumstances& c);
// As zone_update, but when the offset changes the moment moves with it, so
// a local time just typed stays the local time shown.
void zone_update_keeping_local(Circumstances& c);

// Hours behind UTC and name (3 characters) of a zone at a moment: the zone
// as TZ names it (nullptr: the system's setting now in force).
struct ZoneState {
  double tz = 0.0;
  std::array<char, 4> name{};
};
std::optional<ZoneState> zone_at(const char* zone, double mjd);

// Whether the tz database (under $TZDIR, else /usr/share/zoneinfo) holds a
// zone of that name.
bool zone_exists(const std::string& name);
std::string zoneinfo_dir();
// The name of the system's zone setting: TZ (without a leading colon) when
// set, else the zone /etc/localtime links to; empty when neither says.
std::string system_zone_name();

// Tests: back to a fixed zone.
void zone_rules_reset_for_tests();

}  // namespace tarvo
