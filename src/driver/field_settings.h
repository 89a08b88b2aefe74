// Field specifications: KEYWORD=value texts that set a field as if its
// value had been typed at its prompt, from the configuration file and the
// command line.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

// 0 when a keyword matched (whatever became of the value), -1 when none did.
int apply_field_spec(std::string_view spec);

// The keyword a specification starts with (the first of the table that is
// a prefix of it), or empty when none is.
std::string_view spec_keyword(std::string_view spec);

// Characters of a configuration line that are read; the rest of a longer
// line belongs to it and is dropped.
inline constexpr std::size_t CONFIG_LINE_KEEP = 127;

// One line of the configuration file: 1 when it is a comment (it does not
// start with a letter), else apply_field_spec of it up to its line end.
int apply_config_line(std::string_view line);

// Reads the configuration file: config_path when given (fatal if it cannot
// be opened), else $TARVOCFG, else "tarvo.cfg", else the per-user file
// (driver/save_settings.h); quietly absent.
void read_config(const std::optional<std::string>& config_path);

// Applies the command-line specifications in order; the first that names no
// keyword is fatal.
void apply_command_specs(std::span<char* const> specs);

// The settings of a start, each source over the one before: the
// configuration file (read_config), the per-user file a read-only one lets
// through (settings_overlay), then the command line's specifications.
void read_start_settings(const std::optional<std::string>& config_path, std::span<char* const> specs);

}  // namespace tarvo
