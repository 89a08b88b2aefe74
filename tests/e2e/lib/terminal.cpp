#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tarvo::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Output is read in slices of this length while waiting, so a wait ends
// soon after what it waits for appears.
constexpr int POLL_SLICE_MS = 20;

// A screen update reaches the pty in pieces, top rows first, and a loaded
// machine can hold the program between two pieces. When a text waited for
// shows, the rest of its update is read too: until output pauses this long,
// or for at most the cap while it goes on (a running program never pauses).
constexpr int UPDATE_GAP_MS = 30;
constexpr auto UPDATE_CAP = std::chrono::milliseconds(300);

// The number of bytes follows from the size of the code point. U+2500, for instance, takes the
// third branch and gives E2 94 80.
void append_utf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The map holds one value per name, so the order of the steps decides who wins: inherited values
// first, then the fixed ones, then the caller's.
std::vector<std::string> make_environment(const std::map<std::string, std::string>& env) {
  std::map<std::string, std::string> vars;
  for (const char* name : {"PATH", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) vars[name] = value;
  }
  vars["TERM"] = "xterm-256color";
  vars["LANG"] = "C.UTF-8";
  vars["TZ"] = "UTC";
  // No per-user settings file unless a test makes one.
  vars["XDG_CONFIG_HOME"] = "/nonexistent/tarvo-e2e-config";
  for (const auto& [name, value] : env) {
    if (value.empty())
      vars.erase(name);
    else
      vars[name] = value;
  }
  std::vector<std::string> out;
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

}  // namespace

struct Terminal::Impl {
  pid_t pid = -1;
  int master = -1;
  // Our own descriptor of the pty's terminal side: it keeps the pty's modes
  // readable after the program has ended.
  int slave = -1;
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  bool altscreen = false;
  bool mouse_mode_on = false;
  std::string mode_text;  // output not yet scanned for mouse modes
  int bells = 0;
  bool holding_answers = false;
  std::string held_answers;
  std::size_t bytes = 0;
  // Set once the program's exit has been collected. From then on the system may give the pid to
  // another process.
  bool reaped = false;
  int status = -1;
  std::string cwd;
  bool own_cwd = false;
  int rows = 25;
  int cols = 80;

  // Also runs when launch throws halfway, so each resource is tested before it is released. The
  // program is killed and waited for first, so it is gone before its directory is removed.
  ~Impl() {
    if (pid > 0 && !reaped) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
    if (vt) vterm_free(vt);
    if (own_cwd) {
      std::error_code ignored;
      std::filesystem::remove_all(cwd, ignored);
    }
  }

  static int on_termprop(VTermProp prop, VTermValue* val, void* user) {
    if (prop == VTERM_PROP_ALTSCREEN) static_cast<Impl*>(user)->altscreen = val->boolean;
    return 1;
  }

  static int on_bell(void* user) {
    ++static_cast<Impl*>(user)->bells;
    return 1;
  }

  static void on_output(const char* s, size_t len, void* user) {
    // The terminal's answers to the program's queries go back to it.
    Impl* impl = static_cast<Impl*>(user);
    if (impl->holding_answers) {
      impl->held_answers.append(s, len);
      return;
    }
    write_answer(impl->master, s, len);
  }

  static void write_answer(int fd, const char* s, size_t len) {
    while (len > 0) {
      const ssize_t n = write(fd, s, len);
      if (n <= 0) return;
      s += n;
      len -= static_cast<size_t>(n);
    }
  }

  // Reads what output there is, waiting at most wait_ms for the first of it.
  // Returns whether anything was read.
  bool read_output(int wait_ms) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, wait_ms) <= 0 || !(p.revents & POLLIN)) return false;
    char buffer[65536];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    bytes += static_cast<std::size_t>(n);
    vterm_input_write(vt, buffer, static_cast<size_t>(n));
    note_mouse_modes(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
  }

  // libvterm takes only the first mode of a DECSET with several ("CSI ? 1006
  // ; 1000 h", as curses asks for the mouse), so the mouse modes are read
  // off the output here.
  void note_mouse_modes(std::string_view chunk) {
    mode_text += chunk;
    for (std::size_t at; (at = mode_text.find("\x1b[?")) != std::string::npos;) {
      const std::size_t end = mode_text.find_first_not_of("0123456789;", at + 3);
      if (end == std::string::npos) {
        mode_text.erase(0, at);  // the rest comes with the next read
        return;
      }
      const char final = mode_text[end];
      if (final == 'h' || final == 'l') {
        std::string params = ";" + mode_text.substr(at + 3, end - at - 3) + ";";
        for (const char* mode : {";1000;", ";1002;", ";1003;"})
          if (params.find(mode) != std::string::npos) mouse_mode_on = final == 'h';
      }
      mode_text.erase(0, end);
    }
    // Only a sequence's start can be unfinished.
    const std::size_t escape = mode_text.rfind('\x1b');
    mode_text = escape == std::string::npos ? std::string() : mode_text.substr(escape);
  }

  void check_exit() {
    // Without the pid test, waitpid(-1) would collect any child of the test process.
    if (reaped || pid <= 0) return;
    int st = 0;
    if (waitpid(pid, &st, WNOHANG) == pid) {
      reaped = true;
      // An exit with code 3 gives 3; an end by SIGTERM (15) gives 143.
      status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
      // Everything the program wrote is in the pty by now.
      while (read_output(0)) {
      }
    }
  }

  // One slice of waiting: output read, the program's end noticed.
  void pump(int wait_ms) {
    const bool got = read_output(wait_ms);
    if (got) {
      // Once something has come, whatever else is ready is taken too, without further waiting, so
      // the caller looks at the newest screen.
      while (read_output(0)) {
      }
    }
    check_exit();
  }

  std::string text(int row, int col, int length) const {
    std::string out;
    for (int i = 0; i < length; ++i) {
      VTermScreenCell cell;
      const VTermPos pos{row - 1, col - 1 + i};
      // Text stops at the screen's edge, so the result can be shorter than asked for: on 80
      // columns, length 10 from column 75 covers 6 cells.
      if (pos.row < 0 || pos.row >= rows || pos.col < 0 || pos.col >= cols ||
          !vterm_screen_get_cell(screen, pos, &cell)) {
        break;
      }
      if (cell.chars[0] == static_cast<uint32_t>(-1)) continue;  // right half of a wide character
      // A cell holding no character still yields a space, so the text after it keeps its column.
      if (cell.chars[0] == 0) {
        out += ' ';
        continue;
      }
      // A cell can hold a base character followed by combining marks; a zero ends the list unless
      // the array is full.
      for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k] != 0; ++k) {
        append_utf8(out, cell.chars[k]);
      }
    }
    return out;
  }

  std::string all_text() const {
    std::string out;
    for (int r = 1; r <= rows; ++r) out += text(r, 1, cols) + "\n";
    return out;
  }
};

Terminal::Terminal(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Terminal::Terminal(Terminal&&) noexcept = default;
Terminal& Terminal::operator=(Terminal&&) noexcept = default;
// These members are defaulted here, where Impl is complete, because unique_ptr needs the full type
// to delete it.
Terminal::~Terminal() = default;

Terminal Terminal::launch(const std::string& binary, const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& env, const std::string& cwd,
                          int rows, int cols) {
  auto impl = std::make_unique<Impl>();
  impl->rows = rows;
  impl->cols = cols;
  if (cwd.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    impl->cwd = pattern;
    impl->own_cwd = true;
  } else {
    impl->cwd = cwd;
  }

  // Everything the child needs is built before the fork.
  std::vector<std::string> argv_text{binary};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers refer to the strings in argv_text, which must stay unchanged until execve; the
  // same holds for env_text below.
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text = make_environment(env);
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // The child gets the pty as its controlling terminal and standard streams, with the size already
  // set when it starts.
  const pid_t pid = forkpty(&impl->master, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    // The child leaves through _exit, so it runs none of the parent's destructors or exit
    // handlers. A failed chdir shows up as exit status 126, a failed execve as 127. A relative
    // binary path is resolved after the chdir, and PATH is not searched.
    if (chdir(impl->cwd.c_str()) != 0) _exit(126);
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  impl->pid = pid;
  // O_NOCTTY keeps the pty from becoming the test process's own controlling terminal.
  impl->slave = open(ptsname(impl->master), O_RDWR | O_NOCTTY);

  // The program may already be writing by now; its output waits in the pty until the first read.
  impl->vt = vterm_new(rows, cols);
  vterm_set_utf8(impl->vt, 1);
  vterm_output_set_callback(impl->vt, &Impl::on_output, impl.get());
  impl->screen = vterm_obtain_screen(impl->vt);
  // Without this libvterm turns down the switch to the alternate screen, and on_termprop would not
  // hear of it.
  vterm_screen_enable_altscreen(impl->screen, 1);
  // libvterm keeps a pointer to this table, hence static. The entries go by position: the fourth
  // is for property changes, the fifth for the bell.
  static const VTermScreenCallbacks callbacks = {
      nullptr, nullptr, nullptr, &Impl::on_termprop, &Impl::on_bell, nullptr, nullptr, nullptr,
  };
  vterm_screen_set_callbacks(impl->screen, &callbacks, impl.get());
  vterm_screen_reset(impl->screen, 1);
  return Terminal(std::move(impl));
}

const std::string& Terminal::cwd() const { return impl_->cwd; }

// Short writes are continued and interrupted ones retried; any other failure silently drops the
// rest of the keys.
void Terminal::keys(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(impl_->master, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

void Terminal::hold_answers() { impl_->holding_answers = true; }

std::size_t Terminal::release_answers() {
  impl_->pump(0);
  impl_->holding_answers = false;
  const std::string held = std::move(impl_->held_answers);
  impl_->held_answers.clear();
  Impl::write_answer(impl_->master, held.data(), held.size());
  return held.size();
}

// Only the low byte of code is sent. The explicit length lets code 0 go out as a NUL byte.
void Terminal::key(int code) {
  const char c = static_cast<char>(code);
  keys(std::string_view(&c, 1));
}

std::string Terminal::text_at(int row, int col, int length) {
  impl_->pump(0);
  return impl_->text(row, col, length);
}

std::string Terminal::row_text(int row) { return text_at(row, 1, impl_->cols); }

std::string Terminal::screen_text() {
  impl_->pump(0);
  return impl_->all_text();
}

CursorPosition Terminal::cursor() {
  impl_->pump(0);
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &pos);
  return {pos.row + 1, pos.col + 1};
}

bool Terminal::reverse_at(int row, int col) {
  impl_->pump(0);
  VTermScreenCell cell;
  if (!vterm_screen_get_cell(impl_->screen, VTermPos{row - 1, col - 1}, &cell)) return false;
  return cell.attrs.reverse != 0;
}

namespace {

// Waits until done() holds, reading output meanwhile; a program that has
// ended gets one last look.
template <class Done>
bool pump_until(Terminal::Impl& t, std::chrono::milliseconds timeout, Done done) {
  // done() is tested before the clock, so even a zero timeout gets one look. When pump notices the
  // program's end it reads the remaining output first, so done() sees the final screen before
  // reaped stops the loop.
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    t.pump(0);
    if (done()) return true;
    if (t.reaped || Clock::now() >= deadline) return false;
    t.pump(POLL_SLICE_MS);
  }
}

// The rest of the screen update in which a waited-for text showed.
void finish_update(Terminal::Impl& t) {
  // This calls read_output rather than pump, because its result tells whether output paused.
  const auto cap = Clock::now() + UPDATE_CAP;
  while (Clock::now() < cap && t.read_output(UPDATE_GAP_MS)) {
  }
  t.check_exit();
}

}  // namespace

// Each row ends in a newline in the searched text, so a text that wraps onto the next row is not
// found.
bool Terminal::wait_for(std::string_view text, std::chrono::milliseconds timeout) {
  if (!pump_until(*impl_, timeout,
                  [&] { return impl_->all_text().find(text) != std::string::npos; }))
    return false;
  finish_update(*impl_);
  return true;
}

bool Terminal::wait_for_at(int row, int col, std::string_view text,
                           std::chrono::milliseconds timeout) {
  // text_at counts cells; a UTF-8 text may be longer in bytes than in cells.
  if (!pump_until(*impl_, timeout, [&] {
        return impl_->text(row, col, impl_->cols).compare(0, text.size(), text) == 0;
      }))
    return false;
  finish_update(*impl_);
  return true;
}

// Unlike the text waits, this does not read the rest of the update; a caller that needs a complete
// screen calls settle afterwards.
bool Terminal::wait_for_cursor(int row, int col, std::chrono::milliseconds timeout) {
  return pump_until(*impl_, timeout, [&] {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(impl_->vt), &pos);
    return pos.row + 1 == row && pos.col + 1 == col;
  });
}

bool Terminal::wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return pump_until(*impl_, timeout, done);
}

bool Terminal::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Each read starts the quiet period anew: with 50 ms, output at 0 and 40 ms ends the wait at
  // about 90 ms.
  while (impl_->read_output(static_cast<int>(quiet.count()))) {
    if (Clock::now() >= deadline) return false;
  }
  impl_->check_exit();
  return true;
}

std::size_t Terminal::output_bytes() {
  impl_->pump(0);
  return impl_->bytes;
}

int Terminal::bell_count() {
  impl_->pump(0);
  return impl_->bells;
}

// n counts from the program's start, so to wait for one more bell, pass the earlier bell_count()
// plus one.
bool Terminal::wait_for_bells(int n, std::chrono::milliseconds timeout) {
  return pump_until(*impl_, timeout, [&] { return impl_->bells >= n; });
}

void Terminal::send_signal(int sig) {
  if (!impl_->reaped) kill(impl_->pid, sig);
}

void Terminal::resize(int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  ioctl(impl_->master, TIOCSWINSZ, &size);
  // The emulator and the bounds used by text() change before any more output is read, so the
  // program's redraw lands on a screen of the new size.
  vterm_set_size(impl_->vt, rows, cols);
  impl_->rows = rows;
  impl_->cols = cols;
}

int Terminal::wait_exit(std::chrono::milliseconds timeout) {
  if (pump_until(*impl_, timeout, [&] { return impl_->reaped; })) return impl_->status;
  // On a timeout the program is killed and collected here. Setting reaped keeps the destructor and
  // send_signal off the pid, and later calls return -1 as well.
  kill(impl_->pid, SIGKILL);
  waitpid(impl_->pid, nullptr, 0);
  impl_->reaped = true;
  impl_->status = -1;
  return -1;
}

// Output is read here only once the program has ended, so one held up by a full pty will not
// finish by polling this alone.
bool Terminal::exited() const {
  impl_->check_exit();
  return impl_->reaped;
}

bool Terminal::mouse_reporting() {
  impl_->pump(0);
  return impl_->mouse_mode_on;
}

namespace {

// A button's report in SGR mode: M for a press, m for a release.
std::string mouse_report(int button, int row, int col, bool press) {
  return "\x1b[<" + std::to_string(button) + ";" + std::to_string(col) + ";" + std::to_string(row) +
         (press ? "M" : "m");
}

}  // namespace

void Terminal::click(int row, int col, int button) {
  keys(mouse_report(button, row, col, true));
  if (button < 64) keys(mouse_report(button, row, col, false));
}

void Terminal::double_click(int row, int col) {
  const std::string one = mouse_report(0, row, col, true) + mouse_report(0, row, col, false);
  keys(one + one);
}

bool Terminal::alternate_screen() {
  impl_->pump(0);
  return impl_->altscreen;
}

bool Terminal::canonical_mode_with_echo() {
  // The modes come from the kernel's side of the pty, not from the emulator; if they cannot be
  // read the answer is false.
  termios modes{};
  if (impl_->slave < 0 || tcgetattr(impl_->slave, &modes) != 0) return false;
  return (modes.c_lflag & ICANON) && (modes.c_lflag & ECHO);
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // With an error code remove_all reports failures without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::write(const std::string& name, std::string_view contents) const {
  const std::string file = (std::filesystem::path(path_) / name).string();
  std::ofstream out(file, std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  if (!out) throw std::runtime_error("cannot write " + file);
  return file;
}

// alternate_screen comes first and reads pending output, so a switch back that has just been
// written is counted.
bool Terminal::left_in_normal_mode() { return !alternate_screen() && canonical_mode_with_echo(); }

}  // namespace tarvo::e2e
