// The file pager: 23 screen lines, long lines split after 80 characters.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "support/fixtures.h"
#include "term/console_memory.h"
#include "term/pager.h"

namespace tarvo {
namespace {

// Pages temporary files through page_file on the in-memory screen and checks what stood there each
// time a key was read. A test queues its keys first, since page_file runs to its end within the
// one call, and afterwards looks at the kept screens by key number, from 0. The two prompts are
// spelled out here with their trailing blank, which counts for the cursor column but is cut from
// the row texts compared.
const std::string kContinue = "[Hit any key to continue or q to quit...] ";
const std::string kEnd = "[End-of-file. Hit any key to resume...] ";

// Lets unique_ptr close the stream at the end of a test; a file from tmpfile is deleted when it is
// closed.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File file_with(const std::string& text) {
  File f(std::tmpfile());
  std::fputs(text.c_str(), f.get());
  // Writing leaves the position at the end, so without this the pager would read nothing.
  std::rewind(f.get());
  return f;
}

std::string numbered_lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Row text of the screen at key n, without its trailing blanks.
std::string row_at_key(int n, int row) {
  // Screen rows count from 1, the vector from 0. On a row of blanks find_last_not_of gives npos,
  // and npos + 1 is 0, so the result is an empty string.
  std::string text = memory_screen_at_key(n).rows[row - 1];
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class PagerTest : public ScreenTest {};

TEST_F(PagerTest, ExactlyTwentyThreeLinesEndOnTheFirstScreen) {
  File f = file_with(numbered_lines(1, 23));
  memory_push_keys("x");
  page_file(f.get());
  EXPECT_EQ(row_at_key(0, 1), "line 1");
  EXPECT_EQ(row_at_key(0, 23), "line 23");
  EXPECT_EQ(row_at_key(0, 24), kEnd.substr(0, kEnd.size() - 1));
  EXPECT_EQ(memory_screen_at_key(0).cursor_row, 24);
  // The prompt is 40 characters with its trailing blank, so the cursor waits in column 41.
  EXPECT_EQ(memory_screen_at_key(0).cursor_col, static_cast<int>(kEnd.size()) + 1);
  EXPECT_EQ(memory_keys_left(), 0);
}

TEST_F(PagerTest, TwentyFourthLineIsOnTheNextScreen) {
  File f = file_with(numbered_lines(1, 24));
  memory_push_keys("xx");
  page_file(f.get());
  EXPECT_EQ(row_at_key(0, 24), kContinue.substr(0, kContinue.size() - 1));
  EXPECT_EQ(row_at_key(1, 1), "line 24");
  EXPECT_EQ(row_at_key(1, 2), kEnd.substr(0, kEnd.size() - 1));
  EXPECT_EQ(row_at_key(1, 3), "") << "the screen was cleared";
}

TEST_F(PagerTest, LongLineTakesTwoScreenLines) {
  File f = file_with(std::string(80, 'a') + std::string(20, 'b') + "\n" + numbered_lines(1, 22));
  memory_push_keys("xx");
  page_file(f.get());
  EXPECT_EQ(row_at_key(0, 1), std::string(80, 'a'));
  EXPECT_EQ(row_at_key(0, 2), std::string(20, 'b'));
  EXPECT_EQ(row_at_key(0, 23), "line 21");
  EXPECT_EQ(row_at_key(0, 24), kContinue.substr(0, kContinue.size() - 1));
  EXPECT_EQ(row_at_key(1, 1), "line 22");
}

TEST_F(PagerTest, EightyCharacterLineIsFollowedByAnEmptyOne) {
  // The split comes after the 80th character, before the newline is seen, so the newline then ends
  // a screen line of its own with nothing in it.
  File f = file_with(std::string(80, 'a') + "\nnext\n");
  memory_push_keys("x");
  page_file(f.get());
  EXPECT_EQ(row_at_key(0, 1), std::string(80, 'a'));
  EXPECT_EQ(row_at_key(0, 2), "");
  EXPECT_EQ(row_at_key(0, 3), "next");
}

TEST_F(PagerTest, LastLineWithoutNewlineIsShown) {
  File f = file_with("first\nlast");
  memory_push_keys("x");
  page_file(f.get());
  EXPECT_EQ(row_at_key(0, 2), "last");
  EXPECT_EQ(row_at_key(0, 3), kEnd.substr(0, kEnd.size() - 1));
}

TEST_F(PagerTest, QAtTheContinuePromptReturnsAtOnce) {
  File f = file_with(numbered_lines(1, 60));
  // Sixty lines need three screens; q is taken at the first prompt and the x stays in the queue,
  // which shows that no second prompt was reached.
  memory_push_keys("qx");
  page_file(f.get());
  EXPECT_EQ(memory_keys_left(), 1);
}

TEST_F(PagerTest, EmptyFileShowsTheEndPrompt) {
  File f = file_with("");
  memory_push_keys("x");
  page_file(f.get());
  EXPECT_EQ(row_at_key(0, 1), kEnd.substr(0, kEnd.size() - 1));
}

}  // namespace
}  // namespace tarvo
