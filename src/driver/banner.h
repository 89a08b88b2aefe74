// The start banner: who we are, and the zone setting that "now" needs.
#pragma once

#include <span>
#include <string>

namespace tarvo {

inline constexpr int BANNER_LINES = 19;
inline constexpr int BANNER_FIRST_ROW = 3;

// The 19 lines, top to bottom.
std::span<const std::string> banner_lines();
// Column (1-based) a banner line of that length starts at: centred in 80,
// the halving truncated.
int banner_column(int length);

// Clears the screen, writes the banner on rows 3 to 21 and waits for a key.
void show_banner();

}  // namespace tarvo
