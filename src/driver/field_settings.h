// Field specifications: KEYWORD=value texts that set a field as if its
// value had been typed at its prompt, from the configuration file and the
// command line.
#pragma once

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

// Reads the configuration file: config_path when given (fatal if it cannot
// be opened), else $TARVOCFG, else "tarvo.cfg", else the per-user file
// (driver/save_settings.h); quietly absent.
void read_config(const std::optional<std::string>& config_path);

// Applies the command-line specifications in order; the first that names no
// keyword is fatal.
void apply_command_specs(std::span<char* const> specs);

}  // namespace tarvo
