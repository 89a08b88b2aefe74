// The console operations on the in-memory backend.
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "term/console.h"
#include "term/console_backend.h"
#include "term/console_memory.h"

namespace tarvo {
namespace {

// Drives the console operations against an in-memory terminal: a test queues keys, calls an
// operation, then reads back the cells, the cursor, the bell count or the keys left over. The
// screen, the queue and the interrupt hook are process-wide and sit behind free functions, so the
// table-driven tests call console_use_memory() at the start of each case to get a blank screen and
// an empty queue. The hook is taken out in TearDown, so that a ^C read by a later test does not
// call into this file.
class ConsoleTest : public ScreenTest {
 protected:
  void TearDown() override {
    set_console_interrupt(nullptr);
    ScreenTest::TearDown();
  }
};

constexpr int EXTENDED_KEY = 0x109;  // a function key as the terminal reports it

// A run of read_line(): result is the length of the line, or -1 for a cancel. An empty answer (0)
// and a cancel both leave text empty, so the result alone tells them apart.
struct ReadLineCase {
  std::vector<int> keys;
  int max;
  int result;
  const char* text;
  int bells;
  const char* echo;  // row 1 from column 1 afterwards
  const char* why;
};

// Room decides what an unusable key does: EXTENDED_KEY is ignored silently at max 10 but rings
// once the line is full at max 1. Each echo ends in a blank, which checks that erased cells were
// really cleared: after a, b, c, ^U, d the row reads d and three blanks.
const ReadLineCase kReadLineCases[] = {
    {{'a', 'b', 'c', 'd', 13}, 3, 3, "abc", 1, "abc ", "the fourth key rings the bell and is dropped"},
    {{'q'}, 10, -1, "", 0, " ", "a lone q cancels at once"},
    {{'x', 'q', 13}, 10, 2, "xq", 0, "xq ", "q after the first character is ordinary"},
    {{13}, 10, 0, "", 0, " ", "RETURN at once is an empty answer"},
    {{'a', 'b', 8, 'c', 13}, 10, 2, "ac", 0, "ac ", "backspace erases the last character"},
    {{'a', 'b', 127, 127, 127, 'c', 13}, 10, 1, "c", 0, "c ", "DEL too, and never past the start"},
    {{'a', 'b', 'c', 21, 'd', 13}, 10, 1, "d", 0, "d   ", "^U empties the line"},
    {{'a', 8, 'q'}, 10, -1, "", 0, " ", "q on an emptied line cancels"},
    {{'a', 1, 2, EXTENDED_KEY, 200, KEY_MOUSE_EVENT, 'b', 13}, 10, 2, "ab", 0, "ab ",
     "control codes, extended keys and the mouse are ignored"},
    {{27}, 10, -1, "", 0, " ", "Esc cancels at once"},
    {{'a', 'b', 27}, 10, -1, "", 0, "ab ", "Esc cancels at any point of the line"},
    {{'a', 27}, 1, -1, "", 0, "a ", "also on a full line"},
    {{'a', EXTENDED_KEY, 13}, 1, 1, "a", 1, "a ", "a full line rings for any key"},
};

TEST_F(ConsoleTest, ReadLineEditsAsTyped) {
  for (const ReadLineCase& c : kReadLineCases) {
    console_use_memory();
    for (int key : c.keys) memory_push_key(key);
    // The old content shows that the string is replaced even on a cancel, not appended to.
    std::string line = "stale";
    EXPECT_EQ(read_line(line, c.max), c.result) << c.why;
    EXPECT_EQ(line, c.text) << c.why;
    EXPECT_EQ(memory_bell_count(), c.bells) << c.why;
    EXPECT_EQ(memory_text_at(1, 1, static_cast<int>(std::string(c.echo).size())), c.echo) << c.why;
    EXPECT_EQ(memory_keys_left(), 0) << c.why;
  }
}

// The echo starts where the cursor stands: five characters from column 10 fill 10 to 14 and leave
// it at 15, and RETURN does not move it.
TEST_F(ConsoleTest, ReadLineEchoesAtTheCursor) {
  cursor_to(1, 10);
  memory_push_keys("40:30\r");
  std::string line;
  EXPECT_EQ(read_line(line, 10), 5);
  EXPECT_EQ(memory_text_at(1, 10, 5), "40:30");
  EXPECT_EQ(memory_cursor_col(), 15);
}

TEST_F(ConsoleTest, ClearToEolAtColumn80BlanksOneCharacter) {
  cursor_to(5, 1);
  console_write(std::string(80, 'x'));
  cursor_to(5, 80);
  clear_to_eol();
  EXPECT_EQ(memory_row(5), std::string(79, 'x') + " ");
  EXPECT_EQ(memory_cursor_row(), 5);
  EXPECT_EQ(memory_cursor_col(), 80);
}

TEST_F(ConsoleTest, ClearScreenBlanksEveryRowAndKeepsTheCursor) {
  for (int r = 1; r <= 25; ++r) {
    cursor_to(r, 1);
    console_write(std::string(80, '#'));
  }
  cursor_to(7, 9);
  clear_screen();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(memory_row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(memory_cursor_row(), 7);
  EXPECT_EQ(memory_cursor_col(), 9);
}

// The poll answers 0 for a key ready and -1 for none, the reverse of a truth value.
TEST_F(ConsoleTest, KeyWaitingDoesNotConsume) {
  memory_push_keys("a");
  EXPECT_EQ(key_waiting(), 0);
  EXPECT_EQ(key_waiting(), 0);
  EXPECT_EQ(read_char(), 'a');
  EXPECT_EQ(key_waiting(), -1);
}

TEST_F(ConsoleTest, WaitSecondLeavesTheKeyForTheReader) {
  wait_second();
  EXPECT_EQ(memory_wait_count(), 1);
  memory_push_keys("z");
  wait_second();
  EXPECT_EQ(key_waiting(), 0);
  EXPECT_EQ(read_char(), 'z');
}

// An exhausted queue answers q instead of blocking, although key_waiting() reports no key.
TEST_F(ConsoleTest, EmptyQueueReadsQ) { EXPECT_EQ(read_char(), 'q'); }

struct WriteCase {
  int row, col;
  const char* text;
  int check_row, check_col;
  const char* shown;
  int cursor_row, cursor_col;
  const char* why;
};

// Past the last cell the cursor rests at column 81, where there is nowhere to write. A tab moves
// to the next column offset divisible by 8: after a in column 1 the offset is 1, so b lands at
// offset 8, column 9.
const WriteCase kWriteCases[] = {
    {1, 79, "abc", 2, 1, "c", 2, 2, "past column 80 the text goes on at the next row"},
    {25, 80, "xy", 25, 80, "x", 25, 81, "nothing is written past the last cell"},
    {3, 5, "ab\r\ncd", 4, 1, "cd", 4, 3, "CR and LF as a teletype"},
    {3, 5, "ab\bc", 3, 5, "ac", 3, 7, "backspace moves back one column"},
    {6, 1, "a\tb", 6, 1, "a       b", 6, 10, "tab to the next multiple of 8"},
    {25, 1, "\nz", 25, 1, "z", 25, 2, "LF on the last row does not scroll"},
};

TEST_F(ConsoleTest, WriteMovesTheCursorAsATeletype) {
  for (const WriteCase& c : kWriteCases) {
    console_use_memory();
    cursor_to(c.row, c.col);
    console_write(c.text);
    const std::string shown = c.shown;
    EXPECT_EQ(memory_text_at(c.check_row, c.check_col, static_cast<int>(shown.size())), shown) << c.why;
    EXPECT_EQ(memory_cursor_row(), c.cursor_row) << c.why;
    EXPECT_EQ(memory_cursor_col(), c.cursor_col) << c.why;
  }
}

TEST_F(ConsoleTest, BoxCodesAreKeptAsTheyWereWritten) {
  cursor_to(11, 1);
  // The left operand has to be a string: the box codes are single characters, and adding two of
  // them would be integer arithmetic.
  console_write(std::string(1, BOX_HORIZONTAL_DOUBLE) + BOX_VERTICAL + BOX_TEE_UP_DOUBLE);
  const std::string box = {BOX_HORIZONTAL_DOUBLE, BOX_VERTICAL, BOX_TEE_UP_DOUBLE};
  EXPECT_EQ(memory_text_at(11, 1, 3), box);
}

struct Utf8Case {
  int row, col;  // where the writing begins
  const char* text;
  int at_row, at_col;  // the cell of the character after the first
  char32_t character;  // what that cell holds beside its code (0: none)
  const char* shown;   // its code as memory_text_at reads it
  const char* why;
};

TEST_F(ConsoleTest, Utf8CharactersStandInTheirCells) {
  // The widths are the character set's, as the program's locale gives them.
  const std::string old_locale = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  // The leading a shows where the second character ends up: from column 80 it wraps to (6, 1), but
  // from (25, 80) it has no cell, so the check looks at the a itself.
  const Utf8Case cases[] = {
      {5, 10, "a\u00e9b", 5, 11, U'\u00e9', "?", "in a row"},
      {5, 79, "a\u00e9\u00fc", 5, 80, U'\u00e9', "?", "in the last column"},
      {5, 80, "a\u00fc", 6, 1, U'\u00fc', "?", "wrapped to the next row"},
      {25, 80, "a\u00fc", 25, 80, 0, "a", "past the last cell nothing is written"},
      {5, 10, "a\xff", 5, 11, 0, "?", "a stray byte"},
      {5, 10, "a\u4e2d", 5, 11, 0, "?", "a character two columns wide"},
  };
  for (const Utf8Case& c : cases) {
    console_use_memory();
    cursor_to(c.row, c.col);
    console_write_utf8(c.text);
    EXPECT_EQ(console_detail::screen().wide[c.at_row - 1][c.at_col - 1], c.character) << c.why;
    EXPECT_EQ(memory_text_at(c.at_row, c.at_col, 1), c.shown) << c.why;
  }
  std::setlocale(LC_CTYPE, old_locale.c_str());
}

TEST_F(ConsoleTest, CursorOutsideTheScreenIsClamped) {
  cursor_to(30, 0);
  EXPECT_EQ(memory_cursor_row(), 25);
  EXPECT_EQ(memory_cursor_col(), 1);
}

bool interrupted = false;
void note_interrupt() { interrupted = true; }

TEST_F(ConsoleTest, InterruptHookRunsOnCtrlC) {
  interrupted = false;
  memory_push_key(KEY_CTRL_C);
  EXPECT_EQ(read_char(), KEY_CTRL_C);  // no hook: an ordinary key
  EXPECT_FALSE(interrupted);
  set_console_interrupt(note_interrupt);
  memory_push_keys("a");
  memory_push_key(KEY_CTRL_C);
  EXPECT_EQ(read_char(), 'a');
  EXPECT_FALSE(interrupted);
  EXPECT_EQ(key_waiting(), 0);  // ^C is seen by the poll
  read_char();
  EXPECT_TRUE(interrupted);
}

// Each read records the screen as it stood when the key was taken, numbered from 0. Key 0 sees one
// in columns 3 to 5 with the cursor at 6; the text written between the reads shows up at key 1.
// rows counts from 0, so rows[1] is row 2.
TEST_F(ConsoleTest, ScreenIsKeptAtEachKey) {
  cursor_to(2, 3);
  console_write("one");
  memory_push_keys("ab");
  read_char();
  console_write(" two");
  read_char();
  EXPECT_EQ(memory_screen_at_key(0).rows[1].substr(0, 6), "  one ");
  EXPECT_EQ(memory_screen_at_key(0).cursor_col, 6);
  EXPECT_EQ(memory_screen_at_key(1).rows[1].substr(0, 10), "  one two ");
  EXPECT_THROW(memory_screen_at_key(2), std::out_of_range);
}

}  // namespace
}  // namespace tarvo
