/*
 * Walks the arguments once from left to right, filling StartOptions until a field specification or
 * an error ends the walk.
 */
#include "driver/options.h"

#include <string_view>

namespace tarvo {

int parse_options(int argc, const char* const* argv, StartOptions& options, std::string& error) {
  // Values left from an earlier parse are cleared first.
  options = StartOptions{};
  int i = 1;
  for (; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-') break;
    // The two long options of every command-line program.
    if (std::string_view(arg) == "--help" || std::string_view(arg) == "--version") {
      (arg[2] == 'h' ? options.show_help : options.show_version) = true;
      continue;
    }
    for (const char* letter = arg + 1; *letter != '\0'; ++letter) {
      switch (*letter) {
        case 'c':
          if (i + 1 >= argc) {
            error = "-c but no config file";
            return -1;
          }
          // Moving i on leaves letter in the old argument, so letters combine with files: "-cd a
          // b" reads a as configuration, b as database, and first_spec becomes 4.
          options.config_path = argv[++i];
          break;
        case 'd':
          if (i + 1 >= argc) {
            error = "-d but no database file";
            return -1;
          }
          options.database_path = argv[++i];
          break;
        case 'h':
          options.show_help = true;
          break;
        case 'i':
          options.inverted_view = true;
          break;
        case 's':
          options.suppress_banner = true;
          break;
        // Other long options end here too, on their second dash.
        default:
          error = BAD_OPTION;
          return -1;
      }
    }
  }
  // Equals argc when no specifications follow.
  options.first_spec = i;
  return 0;
}

}  // namespace tarvo
