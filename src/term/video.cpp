// The graphics screen in the terminal: entered and left with the frame
// buffer's mode, updated when a palette is loaded (a finished page) and
// whenever the console is about to wait for a key, and written to the
// snapshot files.
#include "term/video.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "term/console.h"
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
  Picture last_snapshot;
  bool active = false;  // the graphics screen is up
  bool shown_once = false;
  std::uint64_t shown_vga = 0;
  std::uint64_t shown_text = 0;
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
  // A named kind needs no question; without a terminal there is nobody to ask.
  if (!named_video(setting) && console_on_terminal()) {
    std::string typeahead;
    video.answer = query_terminal(STDIN_FILENO, STDOUT_FILENO, TERMINAL_QUERY_TIMEOUT_MS, typeahead);
    console_unread(typeahead);
  }
  video.kind = choose_video(setting, video.answer);
}

void snapshot(const Picture& picture) {
  if (video.snapshot_dir.empty()) return;
  if (video.snapshot_count > 0 && picture == video.last_snapshot) return;
  mkdir(video.snapshot_dir.c_str(), 0777);  // may exist already
  if (png_write(video_snapshot_path(video.snapshot_count + 1), picture)) {
    ++video.snapshot_count;
    video.last_snapshot = picture;
  }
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
  if (!force && video.shown_once && vga_now == video.shown_vga && text_now == video.shown_text) return;
  video.shown_once = true;
  video.shown_vga = vga_now;
  video.shown_text = text_now;
  const Picture picture = compose_picture(true);
  const TerminalSize size = console_terminal_size();
  switch (video.kind) {
    case VideoKind::BRAILLE:
      console_raw_write(braille_update(compose_picture(false), size, video.braille));
      break;
    case VideoKind::SIXEL:
      console_raw_write(sixel_update(picture, place_picture(size, video.answer), video.sixel));
      break;
    case VideoKind::KITTY:
      console_raw_write(kitty_update(picture, place_picture(size, video.answer), video.kitty));
      break;
  }
  snapshot(picture);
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

int video_snapshot_count() { return video.snapshot_count; }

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
