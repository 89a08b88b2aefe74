#include "driver/field_settings.h"

#include <cstdio>
#include <cstdlib>

#include "astro/body.h"
#include "driver/field_edit.h"
#include "driver/main_screen.h"
#include "driver/save_settings.h"
#include "driver/session.h"
#include "driver/signals.h"
#include "driver/site_entry.h"
#include "menus/data_menus.h"
#include "objects/database.h"
#include "objects/objects.h"
#include "fields/field_id.h"
#include "time/text_file.h"

namespace tarvo {
namespace {

// In this order: the first keyword that is a prefix of the text wins.
struct Keyword {
  const char* name;
  FieldId field;  // 0 for the keywords that are not plain fields
};
constexpr Keyword KEYWORDS[] = {
    {"LAT", FIELD_LAT},       {"LONG", FIELD_LONG},      {"UT", FIELD_UTC_TIME},
    {"UD", FIELD_UTC_DATE},   {"TZONE", FIELD_TZ},       {"TZNAME", FIELD_ZONE_NAME},
    {"HEIGHT", FIELD_ELEV},   {"NSTEP", FIELD_NSTEP},    {"PAUSE", FIELD_PAUSE},
    {"STPSZ", FIELD_STPSZ},   {"TEMP", FIELD_TEMP},      {"PRES", FIELD_ATMPR},
    {"EPOCH", FIELD_EPOCH},   {"JD", FIELD_JULIAN_DATE}, {"OBJX", 0},
    {"OBJY", 0},              {"PROPTS", 0},             {"MENU", 0},
    // Beyond the screen's fields: a place by name, and a zone that follows
    // the rules of the tz database.
    {"SITE", 0},              {"ZONE", 0},
};

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The letters of PROPTS: the body rows of the data menus (a row's letter or
// its jump key) and the twilight.
void apply_display_letters(std::string_view letters) {
  DisplaySwitches& shown = display_switches();
  for (char ch : letters) {
    if (ch == TWILIGHT_LETTER) {
      shown.twilight_shown = true;
      continue;
    }
    for (const LayoutRow& r : BODY_ROWS) {
      if (ch != r.letter && ch != r.jump) continue;
      const int body = body_at_row(r.row);
      if (body == OBJ_X || body == OBJ_Y) object_set_on(static_cast<BodyId>(body));
      shown.body_mask |= 1 << body;
      break;
    }
  }
}

}  // namespace

std::string_view spec_keyword(std::string_view spec) {
  for (const Keyword& k : KEYWORDS)
    if (starts_with(spec, k.name)) return k.name;
  return {};
}

int apply_field_spec(std::string_view spec) {
  for (const Keyword& k : KEYWORDS) {
    std::string_view name = k.name;
    if (!starts_with(spec, name)) continue;
    // The character behind the keyword ("=" in normal use) is skipped,
    // whatever it is; a bare keyword has an empty value.
    char separator = spec.size() > name.size() ? spec[name.size()] : '\0';
    std::string_view value = spec.size() > name.size() ? spec.substr(name.size() + 1) : "";
    if (k.field != 0) {
      FieldId field = k.field;
      change_field(value, field);
      // The time is applied twice: a negative time then lands a day earlier
      // again, as typing it twice would.
      if (k.field == FIELD_UTC_TIME) change_field(value, field);
    } else if (name == "PROPTS") {
      if (separator != '+') {
        display_switches().body_mask = 0;
        display_switches().twilight_shown = false;
      }
      apply_display_letters(value);
    } else if (name == "OBJX" || name == "OBJY") {
      object_db_lookup(name == "OBJX" ? OBJ_X : OBJ_Y, value);
    } else if (name == "SITE") {
      apply_place(value, circumstances(), false);
    } else if (name == "ZONE") {
      apply_zone_name(value, circumstances());
    } else if (name == "MENU") {
      for (const MenuLayout& m : MENU_LAYOUTS)
        if (starts_with(value, m.keyword)) {
          set_menu(m.menu);
          break;
        }
    }
    return 0;
  }
  return -1;
}

int apply_config_line(std::string_view line) {
  if (line.empty()) return 1;
  const auto first = static_cast<unsigned char>(line[0]);
  if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return 1;
  line = line.substr(0, line.find_first_of("\r\n"));
  return apply_field_spec(line) < 0 ? -1 : 0;
}

void read_config(const std::optional<std::string>& config_path) {
  std::string name;
  if (config_path) {
    name = *config_path;
  } else {
    const char* env = std::getenv("TARVOCFG");
    name = env ? env : "tarvo.cfg";
  }
  TextFile file(nullptr, std::fclose);
  std::string reason;
  OpenResult opened = open_text_file(name, file, reason);
  if (opened == OpenResult::MISSING && !config_path) {
    // No file where the lookup looked: the settings saved for this user.
    // Nobody named that file, so one that cannot be looked at (a home that
    // may not be searched, a name too long) is no file either.
    if (auto own = per_user_settings_path()) {
      std::string own_reason;
      if (open_text_file(*own, file, own_reason) == OpenResult::OPENED) {
        name = *own;
        opened = OpenResult::OPENED;
      }
    }
  }
  switch (opened) {
    case OpenResult::OPENED:
      break;
    case OpenResult::MISSING:
      // Only a file named by -c must exist.
      if (config_path) fatal_error("Can not open " + name);
      return;
    case OpenResult::REFUSED:
      // A file that is there but cannot be read is an error wherever it
      // was named; say why, since the name alone suggests it is fine.
      fatal_error("Can not open " + name + ": " + reason);
  }
  note_settings_file(name);
  std::string line;
  while (read_text_line(file.get(), CONFIG_LINE_KEEP, line)) {
    if (apply_config_line(line) < 0) {
      char message[300];
      std::snprintf(message, sizeof message, "Bad field spec in %s: %s\n", name.c_str(), line.c_str());
      fatal_error(message);
    }
  }
  // Settings past where the reading ended were never applied: saving over
  // them would lose them.
  if (!std::feof(file.get()) || std::ferror(file.get())) note_settings_file_cut_short();
}

void apply_command_specs(std::span<char* const> specs) {
  for (const char* spec : specs) {
    if (apply_field_spec(spec) < 0) {
      char message[80];
      std::snprintf(message, sizeof message, "Bad command line spec: %.*s", 54, spec);
      fatal_error(message);
    }
  }
}

void read_start_settings(const std::optional<std::string>& config_path, std::span<char* const> specs) {
  read_config(config_path);
  if (auto own = settings_overlay()) read_config(*own);
  apply_command_specs(specs);
}

}  // namespace tarvo
