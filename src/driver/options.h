// The command line's options.
#pragma once

#include <optional>
#include <string>

namespace tarvo {

// The fatal message of an option letter not known, met by the whole synopsis.
inline constexpr char BAD_OPTION[] = "Bad - option";

inline constexpr char USAGE_LINE[] =
    "usage: [-c <configfile>] [-d <database>] [field=value ...]\r\n";

// The options of the command line. Options come first, letters may be
// combined (-si); the first argument not starting with '-' begins the field
// specifications; a lone "-" is skipped.
struct StartOptions {
  std::optional<std::string> config_path;    // -c <file>
  std::optional<std::string> database_path;  // -d <file>
  bool inverted_view = false;                // -i
  bool suppress_banner = false;              // -s
  bool show_help = false;                    // -h, --help: the usage on stdout, exit 0
  bool show_version = false;                 // --version: the version line, exit 0
  int first_spec = 0;                        // index in argv of the first field specification
};
// 0 with the options, or -1 with the fatal message in error.
int parse_options(int argc, const char* const* argv, StartOptions& options, std::string& error);

}  // namespace tarvo
