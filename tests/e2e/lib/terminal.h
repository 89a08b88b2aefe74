// The built tarvo in a pseudo-terminal, its output interpreted by libvterm,
// so end-to-end tests feed keys and read the screen as the user sees it.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::e2e {

using namespace std::chrono_literals;

inline constexpr std::chrono::milliseconds DEFAULT_TIMEOUT = 20s;

struct CursorPosition {
  int row = 0;  // 1-based
  int col = 0;
  bool operator==(const CursorPosition&) const = default;
};

class Terminal {
 public:
  // Starts the binary with args in a rows x cols pty. The environment holds
  // only PATH, HOME, the sanitizers' options, TERM=xterm-256color,
  // LANG=C.UTF-8, TZ=UTC and an XDG_CONFIG_HOME that does not exist (so no
  // per-user settings file is read), then env on top (an empty value unsets the
  // variable). TARVOCFG and TARVODB are never inherited. cwd empty: a fresh
  // temporary directory (so no stray tarvo.cfg is found), removed at the end.
#ifdef TARVO_BINARY
  static Terminal start(const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& env = {},
                        const std::string& cwd = "", int rows = 25, int cols = 80) {
    return launch(TARVO_BINARY, args, env, cwd, rows, cols);
  }
#endif
  // start with the binary named.
  static Terminal launch(const std::string& binary, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& cwd,
                         int rows, int cols);

  Terminal(Terminal&&) noexcept;
  Terminal& operator=(Terminal&&) noexcept;
  ~Terminal();  // kills the program if it is still running

  // The working directory the program runs in.
  const std::string& cwd() const;

  // Typing: bytes as a keyboard sends them ("\r" is RETURN, "\x03" is ^C).
  void keys(std::string_view text);
  void key(int code);

  // The terminal's answers to the program's queries are kept back, as over
  // a slow link, until released (what was kept is sent then; its length).
  void hold_answers();
  std::size_t release_answers();

  // Screen cells as UTF-8, 1-based; blank cells read as spaces.
  std::string text_at(int row, int col, int length);
  std::string row_text(int row);
  // All rows, one per line, for failure messages.
  std::string screen_text();
  CursorPosition cursor();
  // Whether the cell (1-based) is shown in reverse video.
  bool reverse_at(int row, int col);

  // Reads output until the text shows anywhere on the screen (true), or the
  // timeout passes or the program ends without it (false).
  bool wait_for(std::string_view text, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);
  // The same for text at (row, col).
  bool wait_for_at(int row, int col, std::string_view text,
                   std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);
  // Reads output until the cursor stands at (row, col).
  bool wait_for_cursor(int row, int col, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

  // Reads output until done() holds (it may look at the screen through this
  // terminal), or the timeout passes or the program ends without it.
  bool wait_until(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

  // Reads output until none has come for `quiet`: the program has finished
  // what it was writing (a screen update reaches the pty in several pieces,
  // so what is waited for can show before the rest of it). False when output
  // goes on past the timeout.
  bool settle(std::chrono::milliseconds quiet = 50ms,
              std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

  // Bytes of output read so far (what has come is read first).
  std::size_t output_bytes();

  // Bells the program has rung so far (BEL written to the terminal).
  int bell_count();
  // Reads output until at least n bells have rung in all.
  bool wait_for_bells(int n, std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);

  // Sends a signal to the program, as kill(1) would.
  void send_signal(int sig);

  // Resizes the pty (the program gets SIGWINCH) and the emulated screen.
  void resize(int rows, int cols);

  // Reads all output until the program ends; its exit status, 128 + the
  // signal number when a signal ended it, or -1 when it did not end within
  // the timeout (it is then killed).
  int wait_exit(std::chrono::milliseconds timeout = DEFAULT_TIMEOUT);
  bool exited() const;

  // After the program ended: the terminal is back in its normal mode (the
  // alternate screen left, line editing and echo on).
  bool left_in_normal_mode();
  bool alternate_screen();
  // Whether the program has asked the terminal to report the mouse.
  bool mouse_reporting();
  // A press and release of a mouse button at (row, col), 1-based, as xterm
  // reports it in SGR mode (1006): button 0 the first, 64 and 65 a notch of
  // the wheel up and down (no release). Shift adds 4.
  void click(int row, int col, int button = 0);
  // Two clicks of the first button at (row, col) in one write, as the
  // program reads a quick double click over a slow link: however slow the
  // machine, both presses come together.
  void double_click(int row, int col);
  bool canonical_mode_with_echo();

  struct Impl;

 private:
  explicit Terminal(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A fresh temporary directory for a program's working directory or its
// files, removed with everything in it at the end.
class ScratchDir {
 public:
  ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir();

  const std::string& path() const { return path_; }
  // Writes a file of that name in the directory (exactly the bytes given)
  // and returns its full path.
  std::string write(const std::string& name, std::string_view contents) const;

 private:
  std::string path_;
};

#ifdef TARVO_SOURCE_DIR
// The source tree (for the example files).
inline std::string source_dir() { return TARVO_SOURCE_DIR; }
#endif

}  // namespace tarvo::e2e
