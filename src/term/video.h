// The Watch views' pictures in the terminal. The emulated VGA (vga/vga.h)
// computes them; this layer shows them: as an image through the kitty
// graphics protocol or as sixel where the terminal says it can show them,
// else as Unicode braille scaled to the whole terminal. TARVO_VIDEO=kitty,
// sixel or braille overrides the choice; TARVO_SNAPSHOTS=DIR also writes every
// picture shown as DIR/tarvo-0001.png, tarvo-0002.png, ...
//
// The driver calls video_attach() once at start-up. From then on
// vga_set_mode(VGA_MODE_GRAPHICS) puts the terminal on the graphics screen
// (the console's text goes to its text layer, shown over the picture at its
// text row and column), vga_set_palette shows the picture, the console
// brings it up to date before it waits for a key, and
// vga_set_mode(VGA_MODE_TEXT) clears every picture off the terminal and
// repaints the text screen.
#pragma once

#include <string>

namespace tarvo {

enum class VideoKind { BRAILLE, SIXEL, KITTY };

// Installs the frame buffer's hooks.
void video_attach();

// The way pictures are shown now (chosen when the graphics first begin).
VideoKind video_kind();
// Number of the last snapshot written (0 when none).
int video_snapshot_count();
std::string video_snapshot_path(int number);
// Why the snapshots stopped or never began (empty while they work); the
// message is shown once on the terminal when it happens.
const std::string& video_snapshot_failure();

// The line of text that braille pictures show on a terminal row of their
// own where there is one (none where there is not): the letters drawn and
// what they stand for, as "S Sun  M Moon", entries two blanks apart. The
// images (kitty, sixel) and the snapshots do not show it. Empty: none; the
// graphics screen's end clears it.
void set_picture_legend(std::string legend);
const std::string& picture_legend();

// No hooks, nothing chosen, no snapshots counted; the settings are read
// again when the graphics next begin.
void video_reset_for_tests();

}  // namespace tarvo
