// The command escape: prompt, run through the shell, wait for a key.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/fixtures.h"
#include "term/command_escape.h"
#include "term/console.h"
#include "term/console_memory.h"

namespace tarvo {
namespace {

// Queues keys on the in-memory console, calls command_escape, then checks the screen, the
// suspended output and the screens kept at each key. The second test also looks for a file that
// only a shell could have written.
class CommandEscapeTest : public ScreenTest {};

TEST_F(CommandEscapeTest, EmptyAnswerOrQRunsNothingAndClearsNothing) {
  for (const char* keys : {"\r", "q"}) {
    // Set up again for each answer, since the fixture resets only around the whole test.
    console_use_memory();
    cursor_to(5, 1);
    console_write("main screen");
    memory_push_keys(keys);
    command_escape();
    EXPECT_EQ(memory_text_at(5, 1, 11), "main screen") << keys;
    EXPECT_EQ(memory_suspended_output(), "") << keys;
    EXPECT_EQ(memory_keys_left(), 0) << keys;
  }
}

TEST_F(CommandEscapeTest, RunsTheLineThroughTheShell) {
  const std::string path = ::testing::TempDir() + "tarvo_escape_test.txt";
  // A file left by an earlier run would let the last check succeed without the command.
  std::remove(path.c_str());
  const std::string command = "echo ran > " + path;
  ASSERT_LE(command.size(), static_cast<std::size_t>(COMMAND_LINE_MAX));
  cursor_to(5, 1);
  console_write("main screen");
  memory_push_keys(command + "\r" + "k");
  command_escape();

  EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, 2), "! ");
  EXPECT_EQ(memory_screen_at_key(0).cursor_col, 2);
  // Keys count from 0: a command of 30 characters takes keys 0 to 29, RETURN is 30 and the resume
  // key 31.
  const int resume_key = static_cast<int>(command.size()) + 1;
  EXPECT_EQ(memory_screen_at_key(resume_key).rows[4], std::string(80, ' ')) << "cleared before the command";
  EXPECT_EQ(memory_suspended_output(), "\nHit any key to resume tarvo...");
  EXPECT_EQ(memory_keys_left(), 0);
  std::ifstream written(path);
  std::string word;
  written >> word;
  EXPECT_EQ(word, "ran");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace tarvo
