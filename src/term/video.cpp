// The graphics screen in the terminal: entered and left with the frame
// buffer's mode, updated when a palette is loaded (a finished page) and
// whenever the console is about to wait for a key, and written to the
// snapshot files.
#include "term/video.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "term/console.h"
#include "term/print.h"  // visible_text
#include "term/video_encode.h"
#include "vga/vga.h"

namespace tarvo {
namespace {

using namespace video_detail;

struct VideoState {
  bool chosen = false;  // the settings read and the terminal asked, once a run
  VideoKind kind = VideoKind::BRAILLE;
  TerminalAnswer answer;
  std::string snapshot_dir;  // empty: no snapshots
  int snapshot_count = 0;
  // Why the snapshots stopped (empty while they work), and whether the
  // terminal has been told.
  std::string snapshot_failure;
  bool failure_shown = false;
  Picture last_snapshot;
  bool active = false;  // the graphics screen is up
  bool shown_once = false;
  std::uint64_t shown_vga = 0;
  std::uint64_t shown_text = 0;
  std::string legend;  // braille's, as the views passed it down
  std::string shown_legend;
  BrailleState braille;
  SixelState sixel;
  KittyState kitty;
};

VideoState video;

void choose() {
  if (video.chosen) return;
  video.chosen = true;
  const char* setting = std::getenv("TARVO_VIDEO");
  const char* dir = std::getenv("TARVO_SNAPSHOTS");
  video.snapshot_dir = dir ? dir : "";
  if (dir && !*dir) video.snapshot_failure = "No snapshots: TARVO_SNAPSHOTS is empty";
  // A named kind needs no question; without a terminal there is nobody to ask.
  if (!named_video(setting) && console_on_terminal()) {
    std::string typeahead;
    const bool multiplexed = inside_multiplexer(std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY"));
    video.answer = query_terminal(STDIN_FILENO, STDOUT_FILENO, multiplexed ? MULTIPLEXER_QUERY : TERMINAL_QUERY,
                                  TERMINAL_QUERY_TIMEOUT_MS, typeahead);
    console_unread(typeahead);
  }
  video.kind = choose_video(setting, video.answer);
}

void stop_snapshots(const std::string& why) {
  video.snapshot_failure = why;
  video.snapshot_dir.clear();
}

// The folder is made when missing; anything else in its place stops the
// snapshots, as does the first file that cannot be written.
void snapshot(const Picture& picture) {
  if (video.snapshot_dir.empty()) return;
  if (video.snapshot_count > 0 && picture == video.last_snapshot) return;
  const std::string& dir = video.snapshot_dir;
  if (video.snapshot_count == 0) {
    struct stat st {};
    if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) {
      stop_snapshots("No snapshots: can not make folder " + dir + ": " + std::strerror(errno));
      return;
    }
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      stop_snapshots("No snapshots: " + dir + " is no folder");
      return;
    }
  }
  const std::string path = video_snapshot_path(video.snapshot_count + 1);
  std::string error;
  if (!png_write(path, picture, error)) {
    stop_snapshots((video.snapshot_count == 0 ? "No snapshots: can not write " : "Snapshots stopped: can not write ") +
                   path + ": " + error);
    return;
  }
  ++video.snapshot_count;
  video.last_snapshot = picture;
}

// A failure of the snapshots is told once, on the terminal's last row (which
// the sixel and kitty pictures leave free).
void show_failure() {
  if (video.snapshot_failure.empty() || video.failure_shown) return;
  video.failure_shown = true;
  const std::string text = visible_text(video.snapshot_failure);
  const TerminalSize size = console_terminal_size();
  char move[32];
  std::snprintf(move, sizeof move, "\x1b[%d;1H\x1b[K", size.rows);
  console_raw_write(move + text.substr(0, static_cast<std::size_t>(std::max(size.cols - 1, 0))));
}

void forget_sent() {
  video.braille = {};
  video.sixel = {};
  video.kitty = {};
  video.shown_once = false;
}

void present(bool force) {
  if (!video.active) return;
  const std::uint64_t vga_now = vga_generation();
  const std::uint64_t text_now = console_graphics_generation();
  if (!force && video.shown_once && vga_now == video.shown_vga && text_now == video.shown_text &&
      video.legend == video.shown_legend)
    return;
  video.shown_once = true;
  video.shown_vga = vga_now;
  video.shown_text = text_now;
  video.shown_legend = video.legend;
  const TerminalSize size = console_terminal_size();
  // Braille shows the text layer as characters: the picture with the text
  // drawn in is made only where it is shown or written.
  Picture picture = compose_picture();
  if (video.kind == VideoKind::BRAILLE) {
    const CellSize cell = told_cell(size, video.answer);
    console_raw_write(
        braille_update(picture, size, video.braille, console_utf8(), cell.width, cell.height, video.legend));
  }
  if (video.kind != VideoKind::BRAILLE || !video.snapshot_dir.empty()) {
    draw_text_layer(picture);
    if (video.kind == VideoKind::SIXEL)
      console_raw_write(sixel_update(picture, place_picture(size, video.answer), video.sixel));
    else if (video.kind == VideoKind::KITTY)
      console_raw_write(kitty_update(picture, place_picture(size, video.answer), video.kitty));
    snapshot(picture);
  }
  show_failure();
}

void on_show() { present(false); }

void on_resized() {
  console_raw_write("\x1b[H\x1b[2J");
  forget_sent();
  present(true);
}

void begin_graphics() {
  choose();
  // A mode set blanks the screen, its text included.
  console_graphics_begin({on_show, on_resized});
  if (video.active) return;
  video.active = true;
  forget_sent();
  console_raw_write("\x1b[H\x1b[2J");
}

void end_graphics() {
  if (!video.active) return;
  video.active = false;
  if (video.kind == VideoKind::KITTY) console_raw_write(kitty_delete());
  console_raw_write("\x1b[H\x1b[2J");
  console_graphics_end();  // repaints the whole text screen
  forget_sent();
  video.legend.clear();
}

void on_mode(int mode) {
  if (mode == VGA_MODE_GRAPHICS)
    begin_graphics();
  else
    end_graphics();
}

void on_palette() { present(false); }

}  // namespace

void video_attach() { set_vga_hooks(on_mode, on_palette); }

VideoKind video_kind() { return video.kind; }

void set_picture_legend(std::string legend) { video.legend = std::move(legend); }

const std::string& picture_legend() { return video.legend; }

int video_snapshot_count() { return video.snapshot_count; }

const std::string& video_snapshot_failure() { return video.snapshot_failure; }

std::string video_snapshot_path(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "/tarvo-%04d.png", number);
  return video.snapshot_dir + name;
}

void video_reset_for_tests() {
  if (video.active) console_graphics_end();
  video = VideoState{};
  set_vga_hooks(nullptr, nullptr);
}

}  // namespace tarvo
