// Naming a body's constellation from column 2 of its row, as a user would:
// the answer stays on the message line until a key, and a row that is not
// shown names nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

constexpr int SUN_ROW = 13;
constexpr int MOON_ROW = 14;
constexpr int NAME_COL = 2;  // column 2 of a body row: its constellation

TEST(Constellation, TheSunsRowNamesOphiuchusInEarlyDecemberUntilAKey) {
  // 2025 Dec 5, 0h UT; only the Sun's row is shown. aa 5.6
  // (astronomical-almanac) places the Sun in Ophiuchus at that moment.
  Terminal t = Terminal::start({"-s", "JD=2461014.5", "PROPTS=S"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "Sl", {SUN_ROW, NAME_COL, 1})) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "In Oph: Ophiuchus")) << t.screen_text();
  EXPECT_EQ(t.row_text(1).substr(0, 18), "In Oph: Ophiuchus ");
  ASSERT_TRUE(t.settle()) << t.screen_text();
  EXPECT_EQ(t.text_at(1, 1, 17), "In Oph: Ophiuchus") << "stays until a key";

  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, {SUN_ROW, NAME_COL, 1})) << t.screen_text();

  // The Moon's row is not shown: RETURN there names nothing, so the next key
  // moves the cursor at once (no message waits for it).
  ASSERT_TRUE(move_to(t, "Ml", {MOON_ROW, NAME_COL, 1})) << t.screen_text();
  t.key('\r');
  t.key('S');
  ASSERT_TRUE(t.wait_for_cursor(SUN_ROW, 1)) << t.screen_text();
  EXPECT_EQ(t.row_text(1).find("In "), std::string::npos) << t.screen_text();

  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace
}  // namespace tarvo::e2e
