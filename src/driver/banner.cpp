/*
 * Builds the start text once, centres each line on its own row, then blocks until a key is read.
 */
#include "driver/banner.h"

#include <array>

#include "term/console.h"
#include "fields/field_id.h"
#include "term/print.h"
#include "term/version.h"

namespace tarvo {
namespace {

std::array<std::string, BANNER_LINES> make_banner() {
  // More strings than BANNER_LINES fail to compile, but fewer leave empty lines at the end.
  return {
      "tarvo: an interactive astronomical almanac for the terminal",
      tarvo_version(),
      "",
      "Written and maintained by the tarvo developers",
      "Watch views of the sky, the solar system, Jupiter and Saturn by the same team",
      "",
      "tarvo computes places, rising and setting, twilight and sidereal time",
      "from compact theories of the Sun, the Moon, the planets and two objects",
      "of your own. Its accuracy suits planning and teaching; it is not meant",
      "for navigation or for work that needs exact ephemerides. Copies may be",
      "shared with this notice kept intact; the program comes with no warranty",
      "of any kind, and its authors accept no liability for its use.",
      "",
      "See man tarvo for the manual and its references; F1 shows the help.",
      "",
      "`now' time is in the zone of TZ, or of the system when TZ is unset:",
      "TZ=America/Chicago, TZ=Europe/Madrid or TZ=EST5EDT, etc.",
      "",
      "type any key to continue...",
  };
}

}  // namespace

std::span<const std::string> banner_lines() {
  // Static, so the span handed out stays valid after the return.
  static const std::array<std::string, BANNER_LINES> lines = make_banner();
  return lines;
}

// A 27-character line gives (80 - 27) / 2 = 26. Above 78 characters the result drops below column
// 1.
int banner_column(int length) { return (SCREEN_COLS - length) / 2; }

void show_banner() {
  clear_screen();
  int row = BANNER_FIRST_ROW;
  for (const std::string& line : banner_lines()) {
    // An empty line prints nothing but still takes its row, which keeps the spacing between
    // paragraphs.
    if (!line.empty()) print_at(row, banner_column(static_cast<int>(line.size())), line);
    ++row;
  }
  read_char();
}

}  // namespace tarvo
