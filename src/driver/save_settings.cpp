#include "driver/save_settings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "astro/body.h"
#include "driver/field_settings.h"
#include "driver/run.h"
#include "menus/data_menus.h"
#include "objects/database.h"
#include "objects/objects.h"
#include "term/console.h"
#include "term/print.h"
#include "time/calendar.h"
#include "time/sexagesimal.h"
#include "time/zone_rules.h"

namespace tarvo {
namespace {

// A configuration file is a page of settings; anything larger is not
// rewritten (it is read the same as ever).
constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
constexpr std::size_t MESSAGE_ROOM = 80;
constexpr char NEW_FILE_HEADER[] =
    "# tarvo settings, saved with ^W. Lines starting with a letter are\n"
    "# KEYWORD=value settings; all other lines are comments.\n";

std::optional<std::string> noted_file;
bool noted_file_cut_short = false;

// The temporary file of a save under way, for the signal path to remove:
// a plain buffer and a flag, which a signal handler may read.
char unfinished_save[PATH_MAX];
volatile std::sig_atomic_t save_unfinished = 0;

// Signals held while the temporary file comes into being and is noted, so
// that no signal finds it there unnoted.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Near the largest doubles a value rounded to fewer digits can read back
// past what its field takes (1.797693135e+308): there the digits that read
// back exactly are written instead.
constexpr double HUGE_VALUE = 1e300;

std::string format(const char* fmt, double x) {
  char text[64];
  std::snprintf(text, sizeof text, fmt, x);
  if (std::fabs(x) > HUGE_VALUE && !(std::fabs(std::strtod(text, nullptr)) <= std::fabs(x)))
    std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

// d:m:s (or h:m:s) with the sign in front, read back exactly by the prompts.
std::string sexagesimal(double x) {
  int whole, min, sec;
  bool negative;
  sexa_split(x, whole, min, sec, negative);
  char text[48];
  std::snprintf(text, sizeof text, "%s%d:%02d:%02d", negative ? "-" : "", whole, min, sec);
  return text;
}

std::string step_size_value(double step) {
  if (step == RTC) return "r";
  // h:m:s for whole seconds its hours hold; days for the rest.
  const double seconds = step * 3600.0;
  if (std::fabs(step) < INT_MAX && std::fabs(seconds - std::round(seconds)) < 1e-6) return sexagesimal(step);
  return format("%.12g", step / 24.0) + "d";
}

std::string shown_rows_value() {
  const DisplaySwitches& shown = display_switches();
  std::string letters = shown.twilight_shown ? std::string(1, TWILIGHT_LETTER) : "";
  for (const LayoutRow& r : BODY_ROWS)
    if (shown.body_mask & (1 << body_at_row(r.row))) letters.push_back(r.letter);
  return letters;
}

std::string menu_value() { return std::string(menu_layout(current_menu()).keyword); }

// The name of an object's element set in use; empty when it has none.
std::string object_name(BodyId which) {
  if (!object_is_defined(which)) return "";
  const UserObject& o = user_object(which);
  const ObjectName* name = nullptr;
  switch (o.kind) {
    case OBJ_FIXED: name = &o.fixed.name; break;
    case OBJ_ELLIPTICAL: name = &o.elliptical.name; break;
    case OBJ_HYPERBOLIC: name = &o.hyperbolic.name; break;
    case OBJ_PARABOLIC: name = &o.parabolic.name; break;
    default: return "";
  }
  return std::string(name->data(), strnlen(name->data(), name->size()));
}

// The object as OBJX or OBJY finds it again: its name, when the database
// holds a record of that name (with a comma behind the name when a record
// before it merely begins with the name); empty when the database holds none.
std::string object_setting(BodyId which) {
  const std::string name = object_name(which);
  if (name.empty()) return "";
  DbFile file(std::fopen(object_db_path().c_str(), "r"), std::fclose);
  if (!file) return "";
  bool prefix_first = false;
  std::string record;
  while (db_read_record(file.get(), record) == 0) {
    if (record.compare(0, name.size() + 1, name + ",") == 0) return prefix_first ? name + "," : name;
    if (record.compare(0, name.size(), name) == 0) prefix_first = true;
  }
  return "";
}

// The zone as a setting: the zone followed by name, the system's TZ when it
// names a zone of the database, else the fixed offset and name.
void add_zone(std::vector<Setting>& out, const Circumstances& c) {
  switch (zone_source()) {
    case ZoneSource::NAMED:
      out.push_back({"ZONE", zone_followed_name()});
      return;
    case ZoneSource::SYSTEM: {
      // Without a name the next start takes the zone from the system again
      // when its moment is now; nothing to write.
      const std::string name = system_zone_name();
      if (zone_exists(name)) out.push_back({"ZONE", name});
      return;
    }
    case ZoneSource::FIXED:
      out.push_back({"TZONE", sexagesimal(c.tz)});
      out.push_back({"TZNAME", std::string(c.tzname.data(), strnlen(c.tzname.data(), 3))});
      return;
  }
}

bool is_comment(std::string_view line) {
  if (line.empty()) return true;
  const unsigned char first = static_cast<unsigned char>(line[0]);
  return !((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'));
}

bool has(std::span<const Setting> settings, std::string_view keyword) {
  for (const Setting& s : settings)
    if (s.keyword == keyword) return true;
  return false;
}

bool is_zone_keyword(std::string_view keyword) {
  return keyword == "ZONE" || keyword == "TZONE" || keyword == "TZNAME";
}

// The index of the last line that sets the moment to now (UT=n, UD=n,
// JD=n), which also takes the zone from the system; -1 when none does.
std::ptrdiff_t last_now_line(std::span<const std::string_view> lines) {
  std::ptrdiff_t last = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (is_comment(lines[i])) continue;
    const std::string_view keyword = spec_keyword(lines[i]);
    if (keyword != "UT" && keyword != "UD" && keyword != "JD") continue;
    const std::string_view value = lines[i].substr(std::min(lines[i].size(), keyword.size() + 1));
    if (!value.empty() && (value[0] == 'n' || value[0] == 'N')) last = static_cast<std::ptrdiff_t>(i);
  }
  return last;
}

// Whether a written setting overrides a line of this keyword.
bool overridden(std::span<const Setting> settings, std::string_view keyword) {
  if (keyword == "SITE") return has(settings, "LAT") || has(settings, "LONG");
  if (keyword == "TZONE" || keyword == "TZNAME") return has(settings, "ZONE");
  if (keyword == "ZONE") return has(settings, "TZONE");
  return false;
}

std::string parent_dir(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a path names through its symbolic links, so that the rename
// replaces that file and keeps the links; a link to a file not yet made
// gives the path it points to.
std::string link_target(const std::string& path) {
  if (char* real = realpath(path.c_str(), nullptr)) {
    std::string target = real;
    std::free(real);
    return target;
  }
  constexpr int MAX_LINKS = 40;  // the kernel's own limit
  std::string target = path;
  for (int hop = 0; hop < MAX_LINKS; ++hop) {
    char next[4096];
    const ssize_t n = readlink(target.c_str(), next, sizeof next - 1);
    if (n <= 0) break;
    const std::string link(next, static_cast<std::size_t>(n));
    target = link[0] == '/' ? link : parent_dir(target) + "/" + link;
  }
  return target;
}

// mkdir -p, each new directory private to the user.
bool make_dirs(const std::string& dir) {
  struct stat st {};
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string up = parent_dir(dir);
  if (up != dir && !make_dirs(up)) return false;
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

int fail(std::string& error, const char* why) {
  error = why;
  return -1;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The message line holds 80 columns: a long name loses its start.
std::string fitted(const std::string& text, std::size_t room) {
  if (text.size() <= room) return text;
  return "..." + text.substr(text.size() - (room - 3));
}

}  // namespace

void note_settings_file(const std::string& path) {
  // Saved under its full name: the working directory may not be the
  // user's, and the message names the file plainly.
  std::error_code failed;
  const std::filesystem::path full = std::filesystem::absolute(path, failed);
  noted_file = failed ? path : full.lexically_normal().string();
  noted_file_cut_short = false;
}

void note_settings_file_cut_short() { noted_file_cut_short = true; }

std::optional<std::string> per_user_settings_path() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tarvo/tarvo.cfg";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/tarvo/tarvo.cfg";
  return std::nullopt;
}

bool settings_read_only() {
  const char* flag = std::getenv("TARVOCFG_READONLY");
  return flag && *flag && std::strcmp(flag, "0") != 0;
}

std::optional<std::string> settings_overlay() {
  if (!settings_read_only() || !noted_file) return std::nullopt;
  auto own = per_user_settings_path();
  if (!own || *own == *noted_file || access(own->c_str(), R_OK) != 0) return std::nullopt;
  return own;
}

std::optional<std::string> settings_save_path() {
  if (noted_file && !settings_read_only()) return noted_file;
  return per_user_settings_path();
}

std::vector<Setting> current_settings() {
  const Circumstances& c = circumstances();
  const RunControl& run = run_control();
  std::vector<Setting> out = {
      {"LAT", sexagesimal(c.lat * DEG_PER_RAD)},
      {"LONG", sexagesimal(-c.lng * DEG_PER_RAD)},
      {"HEIGHT", format("%.10g", c.elev * FEET_PER_EARTH_RADIUS)},
      {"TEMP", format("%.10g", c.temp * 1.8 + 32.0)},
      {"PRES", format("%.10g", c.pressure / MB_PER_INCH_HG)},
  };
  add_zone(out, c);
  out.push_back({"EPOCH", c.epoch == EOD ? "e" : format("%.12g", mjd_year(c.epoch))});
  out.push_back({"STPSZ", step_size_value(run.step_size)});
  out.push_back({"PAUSE", std::to_string(run.pause_secs)});
  // One run's controls go together: a step and a pause saved without the
  // count would run under another file's count at the next start.
  out.push_back({"NSTEP", std::to_string(run.nstep)});
  out.push_back({"PROPTS", shown_rows_value()});
  out.push_back({"MENU", menu_value()});
  if (auto x = object_setting(OBJ_X); !x.empty()) out.push_back({"OBJX", x});
  if (auto y = object_setting(OBJ_Y); !y.empty()) out.push_back({"OBJY", y});
  return out;
}

std::string merge_settings(std::string_view old_text, std::span<const Setting> settings) {
  std::vector<std::string_view> lines;  // without their line ends
  std::vector<bool> crlf;
  while (!old_text.empty()) {
    const std::size_t end = old_text.find('\n');
    std::string_view line = old_text.substr(0, end);
    old_text.remove_prefix(end == std::string_view::npos ? old_text.size() : end + 1);
    const bool cr = !line.empty() && line.back() == '\r';
    lines.push_back(cr ? line.substr(0, line.size() - 1) : line);
    crlf.push_back(cr);
  }
  // A zone line ahead of the last "now" would be undone by it at the next
  // start: such lines become comments and the zone goes to the end.
  const std::ptrdiff_t now_line = last_now_line(lines);

  std::vector<bool> used(settings.size(), false);
  std::string out;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string_view body = lines[n];
    const std::string_view keyword = is_comment(body) ? std::string_view() : spec_keyword(body);
    const bool undone_by_now = static_cast<std::ptrdiff_t>(n) < now_line && is_zone_keyword(keyword);
    bool replaced = false;
    bool commented = !keyword.empty() && overridden(settings, keyword);
    for (std::size_t i = 0; i < settings.size() && !keyword.empty(); ++i) {
      if (settings[i].keyword != keyword) continue;
      if (undone_by_now) {
        commented = true;
        break;
      }
      out += settings[i].keyword + "=" + settings[i].value;
      used[i] = true;
      replaced = true;
      break;
    }
    if (!replaced) {
      if (commented) out += "# ";
      out += body;
    }
    if (crlf[n]) out += '\r';
    out += '\n';
  }
  for (std::size_t i = 0; i < settings.size(); ++i)
    if (!used[i]) out += settings[i].keyword + "=" + settings[i].value + "\n";
  return out;
}

int save_settings_to(const std::string& path, std::string& error) {
  if (noted_file_cut_short && noted_file && path == *noted_file) return fail(error, "it was not read to its end");
  const std::string target = link_target(path);
  // Still a link after following them all: links that name each other.
  struct stat link {};
  if (lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return fail(error, std::strerror(ELOOP));
  struct stat st {};
  const bool exists = stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) return fail(error, "not a regular file");
  // The rename would replace a file marked read-only all the same.
  if (exists && access(target.c_str(), W_OK) != 0) return fail(error, std::strerror(errno));
  std::string old_text;
  if (exists) {
    if (static_cast<std::size_t>(st.st_size) > MAX_FILE_BYTES) return fail(error, "file too large");
    std::ifstream in(target, std::ios::binary);
    if (!in) return fail(error, std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    old_text = text.str();
    if (old_text.size() > MAX_FILE_BYTES) return fail(error, "file too large");
  } else {
    old_text = NEW_FILE_HEADER;
  }
  const std::string dir = parent_dir(target);
  if (!exists && !make_dirs(dir)) return fail(error, std::strerror(errno));

  const std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  std::string temp = dir + "/." + base + ".XXXXXX";
  if (temp.size() >= sizeof unfinished_save) return fail(error, std::strerror(ENAMETOOLONG));
  int fd = -1;
  {
    const SignalsHeld held;
    fd = mkstemp(temp.data());
    if (fd >= 0) {
      std::memcpy(unfinished_save, temp.c_str(), temp.size() + 1);
      save_unfinished = 1;
    }
  }
  if (fd < 0) return fail(error, std::strerror(errno));
  mode_t mode = 0;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // The file stays its owner's when the superuser saves it; anyone else
  // cannot give a file away, and keeps it as it was made.
  if (exists && geteuid() == 0) (void)!fchown(fd, st.st_uid, st.st_gid);
  const std::string text = merge_settings(old_text, current_settings());
  bool ok = fchmod(fd, mode) == 0 && write_all(fd, text) && fsync(fd) == 0;
  int saved_errno = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved_errno = errno;
  }
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) unlink(temp.c_str());
  // Renamed or removed: a signal from here on finds nothing of it.
  save_unfinished = 0;
  if (!ok) return fail(error, std::strerror(saved_errno));
  return 0;
}

void remove_unfinished_save() {
  if (!save_unfinished) return;
  unlink(unfinished_save);
  save_unfinished = 0;
}

void save_settings_command() {
  const auto path = settings_save_path();
  if (!path) {
    show_error("Can not save settings: neither HOME nor XDG_CONFIG_HOME is set");
    return;
  }
  constexpr std::string_view ASK_START = "Save settings to ";
  constexpr std::string_view ASK_END = "? (y) ";
  show_message(std::string(ASK_START) +
               fitted(*path, MESSAGE_ROOM - ASK_START.size() - ASK_END.size() - 1) +
               std::string(ASK_END));
  if (read_char() != 'y') return;
  std::string error;
  if (save_settings_to(*path, error) == 0) {
    constexpr std::string_view SAVED = "Settings saved to ";
    // Nothing to answer: the next key is for the screen.
    show_notice(std::string(SAVED) + fitted(*path, MESSAGE_ROOM - 1 - SAVED.size()));
  } else {
    constexpr std::string_view FAILED = "Can not save settings to ";
    const std::string why = ": " + error;
    show_error(std::string(FAILED) + fitted(*path, MESSAGE_ROOM - 1 - FAILED.size() - why.size()) + why);
  }
}

void save_settings_reset_for_tests() {
  noted_file.reset();
  noted_file_cut_short = false;
}

}  // namespace tarvo
