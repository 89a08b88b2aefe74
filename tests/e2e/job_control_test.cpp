// Job control in a real terminal: tarvo run by an interactive shell in tmux,
// stopped from outside (kill -TSTP, kill -STOP) and brought back with fg.
// The shell writes over the terminal meanwhile; after fg the screen must be
// the one that was there before the stop, text and pictures alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

// One tmux server of its own, with one 80 x 25 window running bash.
class Tmux {
 public:
  explicit Tmux(const std::string& home) : socket_("tarvo-jc-" + std::to_string(getpid())) {
    const std::string shell = "env -i PATH=/usr/bin:/bin HOME=" + home +
                              " XDG_CONFIG_HOME=/nonexistent TERM=screen LANG=C.UTF-8 TZ=UTC"
                              " TARVO_VIDEO=braille PS1='$ ' bash --norc --noprofile -i";
    run("new-session -d -x 80 -y 25 -s jc \"" + shell + "\"");
  }
  ~Tmux() { run("kill-server"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  std::string run(const std::string& command) {
    const std::string line = "tmux -L " + socket_ + " -f /dev/null " + command + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(line.c_str(), "r")) {
      char buffer[4096];
      std::size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
      pclose(p);
    }
    return out;
  }
  void type(const std::string& keys) { run("send-keys -t jc -l '" + keys + "'"); }
  void enter() { run("send-keys -t jc Enter"); }
  std::string screen() { return run("capture-pane -p -t jc"); }

  // Polls the screen until done holds or the timeout passes.
  bool wait_until(const std::function<bool(const std::string&)>& done,
                  std::chrono::milliseconds timeout = DEFAULT_TIMEOUT) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      if (done(screen())) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  bool wait_for(const std::string& text) {
    return wait_until([&](const std::string& s) { return s.find(text) != std::string::npos; });
  }
  // The screen once it has stayed the same for a while.
  std::string settled() {
    std::string last = screen();
    for (int quiet = 0; quiet < 4;) {
      std::this_thread::sleep_for(100ms);
      const std::string now = screen();
      quiet = now == last ? quiet + 1 : 0;
      last = now;
    }
    return last;
  }

  // The program the shell runs in the foreground.
  pid_t foreground_child() {
    const std::string shell = run("list-panes -t jc -F '#{pane_pid}'");
    const long pid = std::strtol(shell.c_str(), nullptr, 10);
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    long child = 0;
    children >> child;
    return static_cast<pid_t>(child);
  }

 private:
  std::string socket_;
};

// Braille cells (U+2800 to U+28FF) on the screen: the picture is drawn.
bool has_braille(const std::string& screen) {
  for (const char* prefix : {"\xE2\xA0", "\xE2\xA1", "\xE2\xA2", "\xE2\xA3"})
    if (screen.find(prefix) != std::string::npos) return true;
  return false;
}

bool have_tmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

// Stops the program with sig, waits for the shell to say so, then fg and
// the wait for the screen as it was.
void stop_and_continue(Tmux& tmux, int sig, const std::string& before) {
  const pid_t pid = tmux.foreground_child();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, sig), 0);
  ASSERT_TRUE(tmux.wait_for("Stopped")) << tmux.screen();
  tmux.type("fg");
  tmux.enter();
  EXPECT_TRUE(tmux.wait_until([&](const std::string& s) { return s == before; }))
      << "before the stop:\n" << before << "\nafter fg:\n" << tmux.screen();
}

TEST(JobControl, AfterAStopFromOutsideAndFgTheWholeScreenComesBack) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir home;
  Tmux tmux(home.path());
  ASSERT_TRUE(tmux.wait_for("$")) << tmux.screen();
  tmux.type(std::string(TARVO_BINARY) + " -s LAT=40 PROPTS=SMevmjsunp");
  tmux.enter();
  ASSERT_TRUE(tmux.wait_for(EDIT_PROMPT)) << tmux.screen();
  const std::string selecting = tmux.settled();
  for (int sig : {SIGTSTP, SIGSTOP}) {
    SCOPED_TRACE(sig == SIGTSTP ? "SIGTSTP" : "SIGSTOP");
    stop_and_continue(tmux, sig, selecting);
  }

  // A Watch view: the picture comes back too.
  tmux.type("w");
  tmux.enter();
  ASSERT_TRUE(tmux.wait_for("Select: Sky dome")) << tmux.screen();
  tmux.enter();
  ASSERT_TRUE(tmux.wait_until(has_braille)) << tmux.screen();
  const std::string watching = tmux.settled();
  stop_and_continue(tmux, SIGTSTP, watching);
  stop_and_continue(tmux, SIGSTOP, watching);
  tmux.type("q");
  ASSERT_TRUE(tmux.wait_for("Select: Sky dome")) << tmux.screen();
  tmux.run("send-keys -t jc C-c");
  EXPECT_TRUE(tmux.wait_for("$")) << tmux.screen();
}

TEST(JobControl, WhileStoppedTheShellHasTheTerminalWithoutTheMouse) {
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  ScratchDir home;
  Tmux tmux(home.path());
  ASSERT_TRUE(tmux.wait_for("$")) << tmux.screen();
  tmux.type(std::string(TARVO_BINARY) + " -s");
  tmux.enter();
  ASSERT_TRUE(tmux.wait_for(EDIT_PROMPT)) << tmux.screen();
  // The pane's mouse modes: button reports, and in SGR form.
  const auto modes = [&] { return tmux.run("display -p -t jc '#{mouse_standard_flag}#{mouse_sgr_flag}'"); };
  EXPECT_EQ(modes(), "11\n");
  const pid_t pid = tmux.foreground_child();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(tmux.wait_for("Stopped")) << tmux.screen();
  EXPECT_EQ(modes(), "00\n");
  tmux.type("fg");
  tmux.enter();
  EXPECT_TRUE(tmux.wait_until([&](const std::string&) { return modes() == "11\n"; })) << modes();
  tmux.run("send-keys -t jc C-c");
  EXPECT_TRUE(tmux.wait_until([&](const std::string&) { return modes() == "00\n"; }))
      << "the shell gets the terminal back without the mouse: " << modes();
}

}  // namespace
}  // namespace tarvo::e2e
