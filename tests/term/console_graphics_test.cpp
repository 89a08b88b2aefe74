// The console while the graphics screen is shown: its text goes to a
// 30-row layer, the text screen waits untouched, and keys given back come first.
#include <gtest/gtest.h>

#include "support/fixtures.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/print.h"

namespace tarvo {
namespace {

int shows = 0;

class ConsoleGraphicsTest : public ScreenTest {};

TEST_F(ConsoleGraphicsTest, TextGoesToThirtyRowsOverThePictureAndTheTextScreenComesBack) {
  print_at(3, 5, "text screen");
  cursor_to(3, 16);
  shows = 0;
  console_graphics_begin({[] { ++shows; }, nullptr});
  EXPECT_EQ(memory_cursor_row(), 1);
  print_at(30, 75, "123456789");  // stops at the last cell
  EXPECT_EQ(console_graphics_text_at(30, 75, 6), "123456");
  console_write("\n");
  EXPECT_EQ(memory_cursor_row(), 30);
  cursor_to(40, 1);
  EXPECT_EQ(memory_cursor_row(), 30);
  EXPECT_EQ(memory_text_at(3, 5, 11), "text screen");
  EXPECT_EQ(console_graphics_text_at(3, 5, 11), std::string(11, ' '));

  memory_push_key('x');
  EXPECT_EQ(read_char(), 'x');
  EXPECT_EQ(shows, 1) << "the picture is brought up to date before a key";
  clear_screen();
  EXPECT_EQ(console_graphics_text_at(30, 75, 6), std::string(6, ' '));

  print_at(2, 1, "again");
  console_graphics_begin({});  // a new mode set blanks the layer
  EXPECT_EQ(console_graphics_text_at(2, 1, 5), "     ");

  console_graphics_end();
  EXPECT_FALSE(console_graphics_on());
  EXPECT_EQ(memory_cursor_row(), 3);
  EXPECT_EQ(memory_cursor_col(), 16);
  EXPECT_EQ(memory_text_at(3, 5, 11), "text screen");
}

TEST_F(ConsoleGraphicsTest, BytesGivenBackAreReadFirst) {
  memory_push_keys("c");
  console_unread("ab");
  EXPECT_EQ(read_char(), 'a');
  EXPECT_EQ(read_char(), 'b');
  EXPECT_EQ(read_char(), 'c');
  console_raw_write("\x1b[2J");
  EXPECT_EQ(memory_raw_output(), "\x1b[2J");
  EXPECT_FALSE(console_on_terminal());
  EXPECT_EQ(console_terminal_size().cols, 80);
  EXPECT_EQ(console_terminal_size().rows, 25);
}

}  // namespace
}  // namespace tarvo
