// The reverse-video highlight: one span at a time over characters that
// stay as they are.
#include <gtest/gtest.h>

#include <array>

#include "support/fixtures.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/popup.h"

namespace tarvo {
namespace {

// Drives the console's highlight through the in-memory screen that ScreenTest puts in place of the
// terminal, then asks that screen which cells are reversed. The first test calls console_highlight
// directly with good and bad spans. The second reaches it through popup_select, where the keys are
// queued beforehand and the screen kept at each key read shows the span of that moment.
class HighlightTest : public ScreenTest {};

TEST_F(HighlightTest, OneSpanClippedToTheRowAndGoneWithTheScreen) {
  cursor_to(3, 5);
  console_write("12:00:00");
  console_highlight(3, 5, 8);
  EXPECT_FALSE(memory_reversed(3, 4));
  EXPECT_TRUE(memory_reversed(3, 5));
  EXPECT_TRUE(memory_reversed(3, 12));
  EXPECT_FALSE(memory_reversed(3, 13));
  EXPECT_EQ(memory_text_at(3, 5, 8), "12:00:00") << "the characters stay";
  EXPECT_EQ(screen_text_at(3, 5, 8), "12:00:00");

  // Columns 75 to 94 are asked for and 75 to 80 remain; the check at (10, 1) shows that the rest
  // does not wrap to the next row.
  console_highlight(9, 75, 20);  // past the row's end
  EXPECT_FALSE(memory_reversed(3, 5)) << "a new span replaces the old";
  EXPECT_TRUE(memory_reversed(9, 80));
  EXPECT_FALSE(memory_reversed(10, 1));

  // Row 0, column 81 and width 0 each name no cell. A good span is set first in each round, so its
  // disappearance shows that a bad one removes the highlight instead of being ignored.
  for (auto [row, col, width] : std::array<std::array<int, 3>, 3>{{{0, 1, 5}, {3, 81, 2}, {3, 1, 0}}}) {
    console_highlight(9, 75, 5);
    console_highlight(row, col, width);
    EXPECT_FALSE(memory_reversed(9, 75)) << row << " " << col << " " << width << ": none";
  }
  console_highlight(9, 75, 5);
  clear_screen();
  EXPECT_FALSE(memory_reversed(9, 75));
}

TEST_F(HighlightTest, ThePopUpsCurrentItemIsReversedUntilItIsLeft) {
  constexpr std::array<const char*, 3> items = {"Select fields", "Display a listing file", "Begin listing"};
  // From item 2, l wraps to 0 and h wraps back to 2, so the three key reads see items 2, 0 and 2.
  memory_push_keys("lh\r");
  EXPECT_EQ(popup_select(items, 2), 2);
  struct Expect {
    int key, col, width;
  };
  // "Select: " fills columns 1 to 8, so item 0 starts at 9. Item 2 starts at 48, and the width of
  // 13 leaves out the comma and blank after a name.
  for (const Expect& e : {Expect{0, 48, 13}, Expect{1, 9, 13}, Expect{2, 48, 13}}) {
    const MemoryScreen& s = memory_screen_at_key(e.key);
    EXPECT_EQ(s.highlight_row, 1);
    EXPECT_EQ(s.highlight_col, e.col) << e.key;
    EXPECT_EQ(s.highlight_width, e.width) << e.key;
  }
  EXPECT_FALSE(memory_reversed(1, 48)) << "none after the choice";
  EXPECT_EQ(memory_text_at(1, 48, 13), "Begin listing");
}

}  // namespace
}  // namespace tarvo
