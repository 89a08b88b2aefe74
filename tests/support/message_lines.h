// What the in-memory screen's message line read while the keys were read,
// for tests of the menus and the driver that type into it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "term/console_memory.h"

namespace tarvo {

// The message lines shown while the keys were read, trailing blanks aside.
inline std::vector<std::string> message_lines() {
  std::vector<std::string> lines;
  for (int k = 0;; ++k) {
    try {
      std::string row = memory_screen_at_key(k).rows[0];
      while (!row.empty() && row.back() == ' ') row.pop_back();
      lines.push_back(row);
    } catch (const std::out_of_range&) {
      return lines;
    }
  }
}

// Whether the message line read text (trailing blanks aside) at some key.
inline bool shown(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (const std::string& line : message_lines())
    if (line == text) return true;
  return false;
}

}  // namespace tarvo
