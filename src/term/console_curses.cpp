// The terminal backend. ncursesw sets the terminal up, reads the keys and
// notices a resize; the screen itself is sent by the frame encoder: at each
// present, the cells that changed since the last, in one write. The 25 x 80
// screen sits at the top-left of the terminal; it is repainted whole after a
// resize, and while the terminal is too small a notice stands in its place.
#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "term/console.h"
#include "term/console_backend.h"
#include "term/console_frame.h"
#include "term/console_keys.h"

namespace tarvo {
namespace {

using console_detail::screen;
using Clock = std::chrono::steady_clock;

constexpr int ESCAPE_DELAY_MS = 25;  // a lone ESC is not kept waiting

// The mouse: xterm's button reports (mode 1000) in SGR form (1006; a
// terminal without it sends the older form), which the key stream decodes,
// each report an event in order with the keys around it. Curses is told
// nothing of the mouse: its decoder would read the reports first and hand
// out only the latest of several read together. Turned off whenever the
// terminal goes back to the shell, as curses' own modes are.
constexpr std::string_view MOUSE_ON = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view MOUSE_OFF = "\x1b[?1006l\x1b[?1000l";

// Asked for where the terminal's entry has a mouse key (or, as curses
// judges too, the terminal is an xterm), unless TARVO_MOUSE=0.
bool mouse_wanted() {
  const char* wanted = std::getenv("TARVO_MOUSE");
  if (wanted && std::strcmp(wanted, "0") == 0) return false;
  const char* key = tigetstr("kmous");
  const bool has_key = key && key != reinterpret_cast<char*>(-1) && *key;
  const char* name = termname();
  return has_key || (name && std::strstr(name, "xterm"));
}

// Job control. However the program was stopped (SIGTSTP from the terminal
// or from kill, or SIGSTOP), the shell had the terminal meanwhile: its modes
// and whatever it wrote there. SIGCONT only notes that; the next wait for a
// key sets the terminal up again and repaints all of it.
volatile std::sig_atomic_t continued = 0;

extern "C" void on_continue(int) { continued = 1; }
extern "C" void on_terminal_stop(int);

void install_job_control_handlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a key read the signal interrupts returns, so the repaint
  // need not wait for the next key.
  action.sa_flags = 0;
  action.sa_handler = on_continue;
  sigaction(SIGCONT, &action, nullptr);
  // A SIGTSTP someone ignores (a shell without job control) stays ignored.
  struct sigaction previous {};
  if (sigaction(SIGTSTP, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL) {
    action.sa_handler = on_terminal_stop;
    sigaction(SIGTSTP, &action, nullptr);
  }
}

class CursesBackend final : public console_detail::Backend {
 public:
  void open();
  // In the SIGTSTP handler: the terminal back to the shell's modes, as
  // curses' own handler does, before the stop.
  void leave_for_stop();
  // After SIGCONT, at a wait for a key: the terminal set up again, and the
  // screen (or the picture) repainted whole.
  void return_from_stop();
  void close() override;
  void suspend() override;
  void resume() override;

  void present(int row, int col) override;
  // Rung with the next frame, in its write.
  void bell() override {
    if (is_open_ && !suspended_) pending_.push_back('\a');
  }
  void repaint() override { console_detail::forget(view_); }
  int next_key(int wait_ms) override;
  void suspended_write(std::string_view text) override;
  int suspended_read_key() override;
  void set_graphics(bool on) override;
  void raw_write(std::string_view bytes) override;
  void unread(std::string_view bytes) override;
  bool is_terminal() const override { return is_open_ && !suspended_; }
  bool utf8() const override { return utf8_; }
  TerminalSize terminal_size() override;

 private:
  void choose_glyphs();
  void fit_to_terminal();
  int page_help_in_notice();
  // The next key of the stream (curses' codes, KEY_MOUSE_EVENT), read from
  // the terminal as it is needed: -1 when none came by the deadline (when
  // wait_ms is not negative), KEY_CTRL_C when the terminal has gone away.
  int stream_key(int wait_ms, Clock::time_point deadline);
  void send(std::string_view bytes);
  void send_pending();
  // The mouse's reports on or off, where they are wanted.
  void set_mouse(bool on);

  bool is_open_ = false;
  bool started_ = false;  // initscr has run; later opens only restore the modes
  bool suspended_ = false;
  bool too_small_ = false;
  bool utf8_ = false;
  bool graphics_ = false;  // the picture owns the terminal: no cell is drawn
  bool mouse_ = false;  // the terminal is asked for the mouse's reports
  int cursor_visibility_ = 1;
  console_detail::GlyphSet glyphs_;
  console_detail::TerminalView view_;  // what the terminal shows of the screen
  std::string frame_;
  std::string pending_;  // bells not yet sent
  // Keys read (or given back) and not yet handed out; curses' own push-back
  // buffer is never used, as it holds few and wedges when full.
  console_detail::KeyStream keys_;
  // The terminal's modes from before a key read while suspended changed
  // them, so that an exit in the middle of that read puts them back.
  termios shell_modes_{};
  volatile bool shell_modes_changed_ = false;
};

void CursesBackend::open() {
  if (is_open_) return;
  if (!started_) {
    std::setlocale(LC_ALL, "");
    // Only the character set is the user's: numbers are formatted and read
    // with a decimal point whatever the locale says.
    std::setlocale(LC_NUMERIC, "C");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Before initscr, which then keeps these instead of putting its own there.
    install_job_control_handlers();
    console_detail::require_known_terminal();
    initscr();  // exits with a message when the terminal cannot be used
    started_ = true;
    mouse_ = mouse_wanted();
    choose_glyphs();
    frame_.reserve(16384);
  } else {
    reset_prog_mode();
  }
  raw();  // ^C arrives as key 3; the driver decides what it means
  noecho();
  nonl();  // RETURN reads as 13
  keypad(stdscr, TRUE);
  // Its key table (filled once the keypad is on) would take the mouse's
  // reports as curses' KEY_MOUSE and leave their rest behind.
  keyok(KEY_MOUSE, FALSE);
  intrflush(stdscr, FALSE);
  set_escdelay(ESCAPE_DELAY_MS);
  is_open_ = true;
  suspended_ = false;
  // Curses' own first refresh (the terminal's modes, a blank screen) comes
  // now, not at the first key read over the frames sent meanwhile.
  refresh();
  set_mouse(true);
  fit_to_terminal();
}

void CursesBackend::set_mouse(bool on) {
  if (mouse_) send(on ? MOUSE_ON : MOUSE_OFF);
}

void CursesBackend::close() {
  if (!is_open_) return;
  if (graphics_) {
    graphics_ = false;
    curs_set(cursor_visibility_);
  }
  // Safe in a signal handler: a signal ending the program during the key
  // read after a command must not leave the terminal without echo.
  if (shell_modes_changed_) tcsetattr(STDIN_FILENO, TCSANOW, &shell_modes_);
  shell_modes_changed_ = false;
  if (!suspended_) {
    set_mouse(false);
    endwin();
  }
  is_open_ = false;
  suspended_ = false;
  console_detail::use_backend(nullptr);
}

void CursesBackend::suspend() {
  if (!is_open_ || suspended_) return;
  send_pending();
  set_mouse(false);
  def_prog_mode();
  endwin();
  suspended_ = true;
}

void CursesBackend::leave_for_stop() {
  if (!is_open_ || suspended_ || isendwin()) return;
  set_mouse(false);
  def_prog_mode();
  endwin();
}

void CursesBackend::return_from_stop() {
  continued = 0;
  if (!is_open_ || suspended_) return;  // resume repaints anyway
  // A SIGSTOP left curses mode on: leave it too, so that coming back sends
  // everything that sets the terminal up (modes, keypad, cursor, screen).
  if (!isendwin()) endwin();
  // The read the stop cut short left curses an error in its key queue, and
  // keys typed meanwhile were meant for the shell: both go, as they do
  // after curses' own stop.
  flushinp();
  reset_prog_mode();
  clearok(curscr, TRUE);
  refresh();
  set_mouse(true);
  fit_to_terminal();
  if (graphics_) console_detail::graphics_resized();
}

void CursesBackend::resume() {
  if (!is_open_ || !suspended_) return;
  continued = 0;
  reset_prog_mode();
  suspended_ = false;
  // Curses puts the terminal back in its modes; the child wrote over the
  // terminal and may have resized it.
  clearok(curscr, TRUE);
  refresh();
  set_mouse(true);
  fit_to_terminal();
}

// The box codes as UTF-8, or where the locale is not, as the terminal's
// line-drawing characters (plain ASCII where it has none).
void CursesBackend::choose_glyphs() {
  if (utf8_) {
    glyphs_ = console_detail::utf8_glyphs();
    return;
  }
  const chtype boxes[] = {ACS_HLINE, ACS_VLINE, ACS_BTEE};
  const char* on = tigetstr("smacs");
  const char* off = tigetstr("rmacs");
  const bool switches = on && on != reinterpret_cast<char*>(-1) && off && off != reinterpret_cast<char*>(-1);
  bool alternate = switches;
  for (chtype box : boxes) alternate = alternate && (box & A_ALTCHARSET);
  if (alternate) {
    glyphs_ = console_detail::alternate_glyphs(static_cast<char>(boxes[0] & A_CHARTEXT),
                                               static_cast<char>(boxes[1] & A_CHARTEXT),
                                               static_cast<char>(boxes[2] & A_CHARTEXT), true, on, off);
  } else {
    glyphs_ = console_detail::alternate_glyphs('=', '|', '+', false, "", "");
  }
}

// Repaints for the terminal's present size: the whole screen model when it
// fits, else the notice.
void CursesBackend::fit_to_terminal() {
  too_small_ = LINES < SCREEN_ROWS || COLS < SCREEN_COLS;
  console_detail::forget(view_);
  if (too_small_) {
    // Curses draws the notice, wrapped between words to the room there is
    // (and clipped where even that is too little).
    char notice[160];
    std::snprintf(notice, sizeof notice,
                  "tarvo needs a terminal of at least %d columns by %d rows; this one is %dx%d.",
                  SCREEN_COLS, SCREEN_ROWS, COLS, LINES);
    clearok(curscr, TRUE);
    erase();
    int y = 0;
    for (const std::string& line : console_detail::wrap_words(notice, COLS)) mvaddstr(y++, 0, line.c_str());
    for (const std::string& line : console_detail::wrap_words("F1 shows the help; ^C exits.", COLS))
      mvaddstr(++y, 0, line.c_str());
    move(0, 0);
    refresh();
    return;
  }
  // Curses' own screen (blank, or the notice) is never to reach the
  // terminal again: the next key read must not refresh it.
  erase();
  wnoutrefresh(stdscr);
  present(screen().row, std::min(screen().col, SCREEN_COLS));
}

// The help page in whatever room the too-small terminal has: lines cut to
// its width, a page of all rows but the last at a time. q, ^C or a resize
// ends it; the notice (or the screen, when it now fits) comes back. The key
// that ended it.
int CursesBackend::page_help_in_notice() {
  const std::string& text = console_detail::help_text();
  std::size_t at = 0;
  int key = ERR;
  for (;;) {
    erase();
    const int room = LINES > 1 ? LINES - 1 : 1;
    for (int y = 0; y < room && at < text.size(); ++y) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, std::min<std::size_t>(end - at, COLS > 0 ? COLS : 0));
      mvaddstr(y, 0, line.c_str());
      at = end + 1;
    }
    const bool more = at < text.size();
    mvaddstr(LINES - 1, 0, more ? "[any key: more, q: back]" : "[any key: back]");
    refresh();
    key = stream_key(-1, {});  // a mouse report, like a key, turns the page
    if (!more || key == 'q' || key == KEY_CTRL_C || key == KEY_RESIZE) break;
  }
  fit_to_terminal();
  return key;
}

void CursesBackend::present(int row, int col) {
  if (!is_open_ || suspended_ || graphics_ || too_small_) return;
  frame_.assign(pending_);  // the bells rung since the last frame go first
  pending_.clear();
  const console_detail::Screen& model = screen();
  console_detail::encode_frame(
      view_, {model.cells, model.highlight_row, model.highlight_col, model.highlight_width, &model.wide}, row, col,
      glyphs_, frame_);
  send(frame_);
}

void CursesBackend::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void CursesBackend::send_pending() {
  send(pending_);
  pending_.clear();
}

// The code curses' key table has for an escape sequence, 0 when none.
int decode_key(std::string_view sequence) {
  const std::string text(sequence);
  const int code = key_defined(text.c_str());
  return code > 0 ? code : 0;
}

int CursesBackend::stream_key(int wait_ms, Clock::time_point deadline) {
  for (;;) {
    if (continued) return_from_stop();
    if (keys_.has_key()) return keys_.pop();
    int timeout_ms = -1;
    if (keys_.collecting()) {
      // The rest of a begun sequence comes at once or not at all.
      timeout_ms = keys_.wait_ms();
    } else if (wait_ms >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      timeout_ms = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    timeout(timeout_ms);
    errno = 0;
    const int got = getch();
    if (got == ERR && keys_.collecting()) {
      keys_.flush();
      continue;
    }
    if (got == ERR) {
      if (wait_ms >= 0 && (timeout_ms == 0 || Clock::now() >= deadline)) return -1;
      // A stop and a continue end the read too, whatever errno says then.
      if (errno == EINTR || wait_ms >= 0 || continued) continue;
      // A blocking read failed: the terminal has gone away. Answer as the
      // console interrupt, so the driver ends the program instead of spinning.
      return KEY_CTRL_C;
    }
    keys_.push(got, decode_key);
  }
}

int CursesBackend::next_key(int wait_ms) {
  if (!is_open_ || suspended_) return wait_ms < 0 ? 'q' : -1;
  const auto deadline = Clock::now() + std::chrono::milliseconds(wait_ms < 0 ? 0 : wait_ms);
  for (;;) {
    const int key = stream_key(wait_ms, deadline);
    if (key < 0) return -1;
    if (key == KEY_RESIZE) {
      // Curses took the new size; its own (blank) screen is never to reach
      // the terminal, so the next key read must not refresh it.
      wnoutrefresh(stdscr);
      if (graphics_) {
        console_detail::graphics_resized();
      } else {
        fit_to_terminal();
      }
      continue;
    }
    // While the notice stands, keys would act on a screen nobody can see;
    // only the help and the interrupt answer.
    if (too_small_ && key == KEY_F(1)) {
      if (page_help_in_notice() == KEY_CTRL_C) return KEY_CTRL_C;  // the interrupt, as anywhere
      continue;
    }
    if (too_small_ && key != KEY_CTRL_C) continue;
    if (key == KEY_MOUSE_EVENT) {
      // Nothing while a picture is shown, nor where the mouse was not
      // asked for (a terminal left reporting by another program).
      if (graphics_ || !mouse_) continue;
      console_detail::set_mouse_event(keys_.mouse());
      return KEY_MOUSE_EVENT;
    }
    switch (key) {
      case KEY_UP: return 'k';
      case KEY_DOWN: return 'j';
      case KEY_LEFT: return 'h';
      case KEY_RIGHT: return 'l';
      case KEY_BACKSPACE: return KEY_BACKSPACE_CODE;
      case KEY_ENTER: return KEY_RETURN;
      case KEY_F(1): return KEY_F1;
      default: return key;
    }
  }
}

void CursesBackend::suspended_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// One key from the terminal in its normal (shell) modes: echo and line
// editing off for the read, the rest of a multi-byte key drained after it.
int CursesBackend::suspended_read_key() {
  termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return -1;
  shell_modes_ = saved;
  shell_modes_changed_ = true;
  termios keyed = saved;
  keyed.c_lflag &= ~(ICANON | ECHO | ISIG);
  keyed.c_cc[VMIN] = 1;
  keyed.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &keyed);
  unsigned char ch = 0;
  ssize_t got;
  // A resize (SIGWINCH) interrupts the read; it is no key, and the screen
  // is repainted for the new size once the key has come.
  do got = read(STDIN_FILENO, &ch, 1);
  while (got < 0 && errno == EINTR);
  keyed.c_cc[VMIN] = 0;
  keyed.c_cc[VTIME] = 1;  // tenths of a second
  tcsetattr(STDIN_FILENO, TCSANOW, &keyed);
  unsigned char rest[16];
  while (read(STDIN_FILENO, rest, sizeof rest) > 0) {
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  shell_modes_changed_ = false;
  return got == 1 ? ch : -1;
}

void CursesBackend::set_graphics(bool on) {
  if (!is_open_ || graphics_ == on) return;
  graphics_ = on;
  if (on) {
    send_pending();
    const int was = curs_set(0);
    cursor_visibility_ = was == ERR ? 1 : was;
  } else {
    curs_set(cursor_visibility_);
    fit_to_terminal();  // clears the terminal and repaints every cell
  }
}

void CursesBackend::raw_write(std::string_view bytes) {
  if (!is_open_ || suspended_) return;
  send_pending();
  send(bytes);
}

void CursesBackend::unread(std::string_view bytes) { keys_.push_bytes(bytes, decode_key); }

TerminalSize CursesBackend::terminal_size() {
  TerminalSize size{COLS, LINES, 0, 0};
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    size.cols = ws.ws_col;
    size.rows = ws.ws_row;
    size.width_px = ws.ws_xpixel;
    size.height_px = ws.ws_ypixel;
  }
  return size;
}

CursesBackend terminal;

extern "C" void on_terminal_stop(int sig) {
  const int saved_errno = errno;
  terminal.leave_for_stop();
  // Stop as the default action would, and take this handler up again after.
  struct sigaction ours {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(sig, &stop, &ours);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, sig);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(sig);
  sigaction(sig, &ours, nullptr);
  continued = 1;
  errno = saved_errno;
}

}  // namespace

namespace console_detail {
Backend& curses_backend() { return terminal; }
}  // namespace console_detail

void console_open() {
  console_detail::use_backend(&terminal);
  terminal.open();
}

}  // namespace tarvo
