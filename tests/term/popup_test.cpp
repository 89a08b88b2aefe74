// The pop-up selection menu on the message line.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/popup.h"
#include "term/print.h"

namespace tarvo {
namespace {

// Runs popup_select(), which draws a menu on row 1 and reads keys and mouse events until an item
// is chosen, giving its index, or the menu is left, giving -1. The whole dialogue is queued
// beforehand, and the screens recorded at each key read are inspected afterwards. The expected
// columns follow from the drawn line: the leading "Select: " takes 8 cells, so the items of
// kListingMenu begin at columns 9, 24 and 48.
class PopupTest : public ScreenTest {};

constexpr std::array<const char*, 3> kListingMenu = {"Select fields", "Display a listing file", "Begin listing"};

TEST_F(PopupTest, ItemsFollowSelectWithCommas) {
  memory_push_keys("\r");
  EXPECT_EQ(popup_select(kListingMenu, 0), 0);
  EXPECT_EQ(memory_text_at(1, 1, 8), "Select: ");
  EXPECT_EQ(memory_text_at(1, 9, 15), "Select fields, ");
  EXPECT_EQ(memory_text_at(1, 24, 24), "Display a listing file, ");
  EXPECT_EQ(memory_text_at(1, 48, 14), "Begin listing ");
}

TEST_F(PopupTest, ShowsWhileOutputIsSuppressed) {
  suppress_output();
  memory_push_keys("\r");
  popup_select(kListingMenu, 0);
  EXPECT_EQ(memory_text_at(1, 1, 8), "Select: ");
}

struct KeyCase {
  std::vector<int> keys;
  int start;
  int result;
  std::vector<int> cursor_cols;  // where the cursor stood at each key read
  const char* why;
};

// Prompts read from the same queue, so their keys have an entry in cursor_cols too: ^D at column
// 24 draws a question of 16 characters, the n is read at column 17, and the menu comes back at 24.
const KeyCase kKeyCases[] = {
    {{'h', 13}, 0, 2, {9, 48}, "h on the first item wraps to the last"},
    {{'l', 13}, 2, 0, {48, 9}, "l on the last wraps to the first"},
    {{'l', 'l', ' '}, 0, 2, {9, 24, 48}, "blank chooses too"},
    {{'j', 'k', 13}, 1, 1, {24, 24, 24}, "j and k change nothing"},
    {{'q'}, 1, -1, {24}, "q leaves"},
    {{'l', 'q'}, 0, -1, {9, 24}, "q after a move leaves too"},
    {{KEY_ESCAPE}, 1, -1, {24}, "Esc leaves as q does"},
    {{KEY_CTRL_D, 'n', 13}, 1, 1, {24, 17, 24}, "^D then not y: same item"},
    {{KEY_CTRL_V, 'x', 13}, 2, 2, {48, 18, 48}, "^V shows the version and waits"},
    {{KEY_CTRL_L, 13}, 1, 1, {24, 24}, "^L redraws the screen, then the menu"},
};

TEST_F(PopupTest, KeysMoveAndChoose) {
  for (const KeyCase& c : kKeyCases) {
    console_use_memory();
    for (int key : c.keys) memory_push_key(key);
    EXPECT_EQ(popup_select(kListingMenu, c.start), c.result) << c.why;
    EXPECT_EQ(memory_keys_left(), 0) << c.why;
    for (std::size_t i = 0; i < c.cursor_cols.size(); ++i) {
      const MemoryScreen& at = memory_screen_at_key(static_cast<int>(i));
      EXPECT_EQ(at.cursor_row, 1) << c.why << ", key " << i;
      EXPECT_EQ(at.cursor_col, c.cursor_cols[i]) << c.why << ", key " << i;
    }
    EXPECT_EQ(memory_text_at(1, 1, 23), "Select: Select fields, ") << c.why << ": the line drawn again";
  }
}

TEST_F(PopupTest, CtrlDAsksBeforeExit) {
  memory_push_key(KEY_CTRL_D);
  memory_push_keys("n\r");
  popup_select(kListingMenu, 0);
  // Key 1 is the n, so this is the screen while the question stood; the second blank shows the
  // menu text was cleared behind it.
  EXPECT_EQ(memory_screen_at_key(1).rows[0].substr(0, 17), "Exit tarvo? (y)  ");
}

TEST_F(PopupTest, CtrlDThenYEndsTheProgram) {
  // This style runs the test afresh in a new process, so the keys are queued inside the statement
  // that has to exit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        memory_push_key(KEY_CTRL_D);
        memory_push_keys("y");
        popup_select(kListingMenu, 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PopupTest, MoreThanThirtyTwoItemsAreRefusedUndrawn) {
  std::vector<const char*> items(33, "x");
  memory_push_keys("\r");
  EXPECT_EQ(popup_select(items, 0), -1);
  EXPECT_EQ(memory_row(1), std::string(80, ' '));
  // The refused menu read nothing, so the same RETURN answers the one of 32 items.
  EXPECT_EQ(memory_keys_left(), 1);
  items.resize(32);
  EXPECT_EQ(popup_select(items, 31), 31);
}

// An item is hit on its own letters: the first spans columns 9 to 21, the second 24 to 45. The q
// queued behind each event ends a menu the event did not answer.
TEST_F(PopupTest, AClickOnAnItemChoosesIt) {
  struct Case {
    MouseEvent event;
    int result;
    const char* why;
  };
  const Case kCases[] = {
      {{MouseAction::CLICK, 1, 30}, 1, "inside the second item"},
      {{MouseAction::DOUBLE_CLICK, 1, 48}, 2, "on the first letter of the last"},
      {{MouseAction::CLICK, 1, 22}, -1, "on the comma and blank between: nothing, then q"},
      {{MouseAction::CLICK, 5, 30}, -1, "off the menu line: nothing, then q"},
      {{MouseAction::WHEEL_DOWN, 1, 30}, -1, "the wheel chooses nothing"},
  };
  for (const Case& c : kCases) {
    console_use_memory();
    memory_push_mouse(c.event);
    memory_push_keys("q");
    EXPECT_EQ(popup_select(kListingMenu, 0), c.result) << c.why;
  }
}

}  // namespace
}  // namespace tarvo
