// Start-up as the user meets it: the banner, the fatal option errors, and
// the ways out that must leave the terminal as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <signal.h>

#include <string>
#include <vector>

#include "terminal.h"

namespace tarvo::e2e {
namespace {

// Matched as a prefix of row 2, so the blanks that fill the rest of the row do not matter.
constexpr char kUsage[] = "usage: [-c <configfile>] [-d <database>] [field=value ...]";
constexpr char kEditPrompt[] = "Move to another field";

TEST(Banner, ShowsTheTwoZoneLinesCentredOnRows18And19) {
  Terminal t = Terminal::start({});
  ASSERT_TRUE(t.wait_for("type any key to continue...")) << t.screen_text();
  // The zone is set the Unix way. 67 and 56 characters long: columns
  // (80 - 67) / 2 = 6 and (80 - 56) / 2 = 12.
  EXPECT_EQ(t.text_at(18, 6, 67), "`now' time is in the zone of TZ, or of the system when TZ is unset:");
  EXPECT_EQ(t.text_at(19, 12, 56), "TZ=America/Chicago, TZ=Europe/Madrid or TZ=EST5EDT, etc.");
  EXPECT_EQ(t.text_at(18, 1, 5), "     ");
  EXPECT_EQ(t.text_at(19, 1, 11), std::string(11, ' '));
  EXPECT_EQ(t.screen_text().find("SET TZ"), std::string::npos) << t.screen_text();
  EXPECT_EQ(t.screen_text().find("DOS"), std::string::npos) << t.screen_text();
  EXPECT_EQ(t.text_at(21, 26, 27), "type any key to continue...");
  t.key(' ');
  ASSERT_TRUE(t.wait_for(kEditPrompt)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Banner, SuppressedByS) {
  Terminal t = Terminal::start({"-s"});
  ASSERT_TRUE(t.wait_for(kEditPrompt)) << t.screen_text();
  // No key was sent before the edit prompt came, which shows that no banner was waiting; this adds
  // that none of its text is left on the screen.
  EXPECT_EQ(t.screen_text().find("type any key"), std::string::npos);
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

struct FatalCase {
  std::vector<std::string> args;
  const char* message;
  const char* usage;
  const char* usage_more;  // the row under the usage line
};

// A bad option gets the synopsis that names the program and every option.
constexpr char kSynopsis[] = "usage: tarvo [-c <configfile>] [-d <database>] [-i] [-s] [field=value ...]";
constexpr char kSynopsisMore[] = "       tarvo -h | --help | --version";

const FatalCase kFatalCases[] = {
    {{"-x"}, "Bad - option", kSynopsis, kSynopsisMore},
    {{"-sx"}, "Bad - option", kSynopsis, kSynopsisMore},  // letters combined: s is fine, x is not
    {{"-c"}, "-c but no config file", kUsage, ""},
    {{"-s", "-c"}, "-c but no config file", kUsage, ""},
    {{"-d"}, "-d but no database file", kUsage, ""},
};

TEST(FatalStart, MessageAndUsageStayOnTheNormalScreenAfterExit) {
  for (const FatalCase& c : kFatalCases) {
    SCOPED_TRACE(c.message);
    Terminal t = Terminal::start(c.args);
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_EQ(t.row_text(1).substr(0, std::string(c.message).size()), c.message)
        << t.screen_text();
    EXPECT_EQ(t.row_text(2).substr(0, std::string(c.usage).size()), c.usage) << t.screen_text();
    EXPECT_EQ(t.row_text(3).substr(0, std::string(c.usage_more).size()), c.usage_more) << t.screen_text();
    EXPECT_TRUE(t.left_in_normal_mode());
  }
}

TEST(Interrupt, ControlCInFieldSelectionExitsZeroWithTheTerminalRestored) {
  Terminal t = Terminal::start({"-s"});
  ASSERT_TRUE(t.wait_for(kEditPrompt)) << t.screen_text();
  // Checked while the program runs: without it, the EXPECT_FALSE after the exit would also pass if
  // the alternate screen had not been entered at all.
  EXPECT_TRUE(t.alternate_screen());
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_FALSE(t.alternate_screen());
  EXPECT_TRUE(t.canonical_mode_with_echo());
}

TEST(Interrupt, ControlCAtTheBannerExitsZero) {
  Terminal t = Terminal::start({});
  ASSERT_TRUE(t.wait_for("type any key to continue...")) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_TRUE(t.left_in_normal_mode());
}

TEST(Interrupt, SignalsFromOutsideRestoreTheTerminal) {
  struct SignalCase {
    int sig;
    int status;
  };
  // SIGINT is the console interrupt; the others end the program as signals do.
  const SignalCase cases[] = {{SIGINT, 0}, {SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}};
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.sig);
    Terminal t = Terminal::start({"-s"});
    // A signal sent before the prompt could arrive before the terminal was changed, and would then
    // prove nothing about restoring it.
    ASSERT_TRUE(t.wait_for(kEditPrompt)) << t.screen_text();
    t.send_signal(c.sig);
    EXPECT_EQ(t.wait_exit(), c.status);
    EXPECT_TRUE(t.left_in_normal_mode());
  }
}

TEST(TerminalSize, TooSmallShowsTheSizeMessageInsteadOfTheScreen) {
  Terminal t = Terminal::start({"-s"}, {}, "", 20, 70);
  ASSERT_TRUE(t.wait_for("tarvo needs a terminal of at least")) << t.screen_text();
  EXPECT_EQ(t.screen_text().find("JulianDate"), std::string::npos);
  // The new size alone must bring up the main screen; no key is sent.
  t.resize(25, 80);
  EXPECT_TRUE(t.wait_for_at(5, 1, "JulianDate")) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(TerminalSize, TheSizeNoticeBreaksBetweenWords) {
  for (int cols : {30, 44, 60}) {
    Terminal t = Terminal::start({"-s"}, {}, "", 20, cols);
    ASSERT_TRUE(t.wait_for("tarvo needs a")) << t.screen_text();
    ASSERT_TRUE(t.wait_for("^C exits.")) << t.screen_text();
    std::string words;
    for (int r = 1; r <= 20; ++r) {
      std::string row = t.row_text(r);
      row.erase(row.find_last_not_of(' ') + 1);
      if (!row.empty()) words += (words.empty() ? "" : " ") + row;
    }
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  "tarvo needs a terminal of at least 80 columns by 25 rows; this one is %dx20. "
                  "F1 shows the help; ^C exits.",
                  cols);
    EXPECT_EQ(words, expected) << "no word is broken at " << cols << " columns\n" << t.screen_text();
    t.key(3);
    EXPECT_EQ(t.wait_exit(), 0);
  }
}

}  // namespace
}  // namespace tarvo::e2e
