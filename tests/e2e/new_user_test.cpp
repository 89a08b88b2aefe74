// What a new user trips on, second round: the zone chosen by name, a saved
// run, prompts and notices, the mouse, the object picker, the highlight,
// plot labels and the words of the help.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void exit_tarvo(Terminal& t) {
  t.key(4);
  ASSERT_TRUE(t.wait_for("Exit tarvo? (y)")) << t.screen_text();
  t.key('y');
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Words, DashHPrintsTheHelpAsDashDashHelpDoes) {
  Terminal help = Terminal::start({"--help"}, {}, "", 50, 100);
  ASSERT_EQ(help.wait_exit(), 0);
  for (const char* option : {"-h", "-sh"}) {
    SCOPED_TRACE(option);
    Terminal t = Terminal::start({option}, {}, "", 50, 100);
    EXPECT_EQ(t.wait_exit(), 0);
    EXPECT_EQ(t.screen_text(), help.screen_text());
    EXPECT_TRUE(contains(t.screen_text(), "tarvo -h | --help | --version")) << t.screen_text();
  }
}

TEST(Words, TheMarksAfterRiseAndSetTimesAreExplainedInF1TheReadmeAndTheManual) {
  Terminal t = Terminal::start({"-s"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.keys("\x1bOP");
  ASSERT_TRUE(t.wait_for("[Hit any key to continue or q to quit...]")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  std::string pages = t.screen_text();
  std::string page_text = pages;
  for (int page = 0; page < 10 && !contains(page_text, "[End-of-file."); ++page) {
    t.key(' ');
    ASSERT_TRUE(t.wait_until([&] {
      const std::string s = t.screen_text();
      return s != page_text && (contains(s, "[End-of-file.") || contains(s, "[Hit any key"));
    })) << t.screen_text();
    ASSERT_TRUE(t.settle());
    page_text = t.screen_text();
    pages += page_text;
  }
  EXPECT_TRUE(contains(pages, "+ after a time: the event falls within 4 minutes of midnight")) << pages;
  EXPECT_TRUE(contains(pages, "- before Trans Alt")) << pages;
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  exit_tarvo(t);

  const std::string readme = read_file(source_dir() + "/README.md");
  EXPECT_TRUE(contains(readme, "a `+` after a rise, transit or set time marks an event"));
  EXPECT_TRUE(contains(readme, "A `-` before Trans\n  Alt is a transit below the horizon"));
  const std::string manual = read_file(source_dir() + "/docs/tarvo.1");
  EXPECT_TRUE(contains(manual, "\\fB+\\fP after a rise, transit or set time marks an event"));
  EXPECT_TRUE(contains(manual, "\\fB\\-\\fP before Trans Alt"));
}

}  // namespace
}  // namespace tarvo::e2e
