// Saving the settings (^W in field selection): the site, weather, zone,
// epoch, run controls, shown rows, menu and objects as KEYWORD=value lines
// in the configuration file, keeping everything else of the file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// The configuration file start-up read (read_config notes it).
void note_settings_file(const std::string& path);
// The reading of the noted file ended before its end (a read error, a part
// that is no text): a save never replaces it.
void note_settings_file_cut_short();
// $XDG_CONFIG_HOME/tarvo/tarvo.cfg, else ~/.config/tarvo/tarvo.cfg; none
// without a home.
std::optional<std::string> per_user_settings_path();
// TARVOCFG_READONLY set (not empty, not 0): the configuration read is
// never written (make run sets it for the example file); saves go to the
// per-user file, which start-up reads after the read-only one.
bool settings_read_only();
// The per-user file to read after a read-only configuration, when it exists.
std::optional<std::string> settings_overlay();
// Where ^W saves: the file read at start, else the per-user file.
std::optional<std::string> settings_save_path();

struct Setting {
  std::string keyword;
  std::string value;
};
// The present settings, in the order a new file lists them.
std::vector<Setting> current_settings();
// The old file's text with the settings in it: lines of a keyword written
// take its new value, lines a written setting overrides (SITE, and TZONE
// and TZNAME against ZONE or the other way round) become comments, and so
// do zone lines ahead of the last UT=n, UD=n or JD=n (whose now would undo
// them); the settings not written in place are appended; every other line
// stays as it was.
std::string merge_settings(std::string_view old_text, std::span<const Setting> settings);
// Merges the settings into the file at path and replaces it atomically
// (a temporary file beside it, then a rename); creates the per-user
// directory when needed. 0, or -1 with the reason in error (strerror's
// text; the old file is then untouched).
int save_settings_to(const std::string& path, std::string& error);
// Removes the temporary file of a save that a signal cut short; safe in a
// signal handler.
void remove_unfinished_save();
// ^W: asks "Save settings to <file>? (y) " and on y saves, telling the
// outcome on the message line.
void save_settings_command();

// Tests: no file noted.
void save_settings_reset_for_tests();

}  // namespace tarvo
