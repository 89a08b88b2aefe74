// The rules come from the C library: localtime_r under the zone that TZ
// names. A named zone is put into TZ for the one conversion and the user's
// setting restored after it (the program is single-threaded).
#include "time/zone_rules.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string_view>

namespace tarvo {
namespace {

// The Unix epoch, 1970 January 1 0h UT, as an MJD.
constexpr double UNIX_EPOCH_MJD = 25567.5;
constexpr double SECONDS_PER_DAY = 86400.0;
// Moments beyond a million years either way are left to the fixed zone.
constexpr double MAX_SECONDS = 3.2e13;

// Where the zone comes from; the zone's name when NAMED.
struct Following {
  ZoneSource source = ZoneSource::FIXED;
  std::string name;
};
Following following;

std::optional<ZoneState> local_state(double mjd) {
  const double seconds = std::floor((mjd - UNIX_EPOCH_MJD) * SECONDS_PER_DAY + 0.5);
  if (!std::isfinite(seconds) || std::fabs(seconds) > MAX_SECONDS) return std::nullopt;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return std::nullopt;
  ZoneState state;
  // tm_gmtoff is seconds east and includes daylight saving; + 0.0 keeps a
  // zone at UTC from holding -0.
  state.tz = -static_cast<double>(local.tm_gmtoff) / 3600.0 + 0.0;
  if (local.tm_zone != nullptr) std::strncpy(state.name.data(), local.tm_zone, state.name.size() - 1);
  return state;
}

}  // namespace

void zone_follow_system() { following = {ZoneSource::SYSTEM, ""}; }
void zone_follow_named(const std::string& name) { following = {ZoneSource::NAMED, name}; }
void zone_fix() { following = Following{}; }

ZoneSource zone_source() { return following.source; }
const std::string& zone_followed_name() { return following.name; }

std::optional<ZoneState> zone_at(const char* zone, double mjd) {
  if (zone == nullptr) {
    tzset();
    return local_state(mjd);
  }
  const char* user = std::getenv("TZ");
  const std::optional<std::string> saved = user ? std::optional<std::string>(user) : std::nullopt;
  setenv("TZ", zone, 1);
  tzset();
  std::optional<ZoneState> state = local_state(mjd);
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  return state;
}

void zone_update(Circumstances& c) {
  if (following.source == ZoneSource::FIXED) return;
  const auto state =
      zone_at(following.source == ZoneSource::NAMED ? following.name.c_str() : nullptr, c.mjd);
  if (!state) return;
  c.tz = state->tz;
  c.tzname = state->name;
}

void zone_update_keeping_local(Circumstances& c) {
  const double before = c.tz;
  zone_update(c);
  if (c.tz == before) return;
  c.mjd += (c.tz - before) / 24.0;
  zone_update(c);
}

std::string zoneinfo_dir() {
  const char* dir = std::getenv("TZDIR");
  return dir && *dir ? dir : "/usr/share/zoneinfo";
}

bool zone_exists(const std::string& name) {
  // Names are relative paths of the database; nothing that climbs out of it.
  if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return false;
  // A zone file starts with "TZif"; the tables beside the zones do not.
  std::ifstream file(zoneinfo_dir() + "/" + name, std::ios::binary);
  char magic[4] = {};
  return file.read(magic, sizeof magic) && std::memcmp(magic, "TZif", sizeof magic) == 0;
}

std::string system_zone_name() {
  if (const char* tz = std::getenv("TZ")) return tz[0] == ':' ? tz + 1 : tz;
  char target[512];
  const ssize_t n = readlink("/etc/localtime", target, sizeof target - 1);
  if (n <= 0) return "";
  const std::string link(target, static_cast<std::size_t>(n));
  // /usr/share/zoneinfo/Europe/Madrid: the zone is what follows the folder.
  constexpr std::string_view FOLDER = "zoneinfo/";
  const std::size_t at = link.find(FOLDER);
  return at == std::string::npos ? "" : link.substr(at + FOLDER.size());
}

void zone_rules_reset_for_tests() { zone_fix(); }

}  // namespace tarvo
