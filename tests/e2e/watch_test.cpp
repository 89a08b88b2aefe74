// The Watch views as a user meets them: the Watch field's menu, the sky dome
// stepped by the keys and run freely, and the way back to the main screen;
// the pictures shown in braille (readable in any terminal) and written as
// PNG snapshots, one of which is checked pixel by pixel against the dome
// that the views' own code draws in this process for the same sky.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "driver/field_settings.h"
#include "support/reset.h"
#include "driver/run.h"
#include "driver/session.h"
#include "menus/data_menus.h"
#include "screen.h"
#include "sky/body_position.h"
#include "terminal.h"
#include "term/video_encode.h"
#include "vga/vga.h"
#include "watch/watch.h"
#include "watch/watch_common.h"
#include "watch/watch_geometry.h"

namespace tarvo::e2e {
namespace {

// 2000 Jan 1, 6h UT (1h EST) at 40 N, 75 W with the Sun, Moon and planets.
// StpSz is minus the day and the week that d and w step, so RETURN, d and
// w together come back to the moment they started from.
const std::vector<std::string> kSky = {"JD=2451545.25", "LAT=40",    "LONG=75",
                                       "TZONE=5",       "TZNAME=EST", "HEIGHT=0",
                                       "TEMP=50",       "PRES=29.92", "EPOCH=e",
                                       "PROPTS=SMevmjsunp", "STPSZ=-192:00:00"};

std::vector<std::string> with_banner_off(const std::vector<std::string>& specs) {
  std::vector<std::string> args = {"-s"};
  args.insert(args.end(), specs.begin(), specs.end());
  return args;
}

constexpr Place WATCH_FIELD{6, 1, 5};
constexpr int CTRL_L = 12;
constexpr char WATCH_MENU[] =
    "Select: Sky dome, Alt/az sky, Solar system, Jupiter, Saturn, No trails";

// From field selection: moves to the Watch field and opens its menu.
void open_watch_menu(Terminal& t) {
  ASSERT_TRUE(move_to(t, "w", WATCH_FIELD)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << t.screen_text();
}

// Any braille cell (U+2800 to U+28FF, UTF-8 E2 A0 80 to E2 A3 BF) on screen.
bool braille_on_screen(Terminal& t) {
  const std::string s = t.screen_text();
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    const auto a = static_cast<unsigned char>(s[i]);
    const auto b = static_cast<unsigned char>(s[i + 1]);
    if (a == 0xE2 && b >= 0xA0 && b <= 0xA3) return true;
  }
  return false;
}

// The snapshots written so far, in order.
std::vector<std::string> snapshots(const std::string& dir) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() == ".png") files.push_back(e.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Waits until more than n snapshots have been written.
bool wait_for_snapshots(Terminal& t, const std::string& dir, std::size_t n) {
  return t.wait_until([&] { return snapshots(dir).size() > n; });
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};
Image read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) return Image{};
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

// A view's first picture as the views' own code draws it here, in this
// process, for the same settings: the colours the palette shows when the
// view waits for its first key.
std::vector<Rgb> expected_picture;
void take_expected_picture() {
  expected_picture.resize(VGA_WIDTH * VGA_HEIGHT);
  for (int y = 0; y < VGA_HEIGHT; ++y) {
    for (int x = 0; x < VGA_WIDTH; ++x) {
      expected_picture[y * VGA_WIDTH + x] = vga_rgb(vga_shown(x, y));
    }
  }
}
template <typename View>
std::vector<Rgb> draw_expected(const std::vector<std::string>& specs, View view) {
  reset_all_for_tests();
  for (const std::string& spec : specs) apply_field_spec(spec);
  set_watch_key_probe_for_tests(take_expected_picture);
  view();
  std::vector<Rgb> picture = std::move(expected_picture);
  reset_all_for_tests();
  return picture;
}

// The step prompt at the top is drawn after the picture is shown, so the
// comparison starts below it.
constexpr int FIRST_COMPARED_ROW = 13;

// Pixels of rows first to last - 1 that differ between a snapshot and the
// expected picture, and the lit pixels expected there.
struct Comparison {
  int differing = 0;
  int lit = 0;
};
Comparison compare(const std::string& png, const std::vector<Rgb>& expected, int last_row) {
  const Image shot = read_png(png);
  EXPECT_EQ(shot.width, VGA_WIDTH) << png;
  EXPECT_EQ(shot.height, VGA_HEIGHT) << png;
  Comparison c;
  if (shot.width != VGA_WIDTH || shot.height != VGA_HEIGHT) return c;
  for (int y = FIRST_COMPARED_ROW; y < last_row; ++y) {
    for (int x = 0; x < VGA_WIDTH; ++x) {
      const std::uint8_t* p = &shot.rgb[(y * VGA_WIDTH + x) * 3];
      const Rgb& e = expected[y * VGA_WIDTH + x];
      c.differing += Rgb{p[0], p[1], p[2]} != e;
      c.lit += e != Rgb{0, 0, 0};
    }
  }
  return c;
}

TEST(Watch, DomeStepsWithTheKeysAndQuitsBackToTheSameMainScreen) {
  ScratchDir shots;
  Terminal t = Terminal::start(with_banner_off(kSky),
                               {{"TARVO_VIDEO", "braille"}, {"TARVO_SNAPSHOTS", shots.path()}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const std::string before = t.screen_text();

  ASSERT_NO_FATAL_FAILURE(open_watch_menu(t));
  t.key('\r');  // Sky dome
  ASSERT_TRUE(t.wait_until([&] { return braille_on_screen(t); })) << t.screen_text();
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), 1));
  ASSERT_TRUE(t.settle(300ms));

  // The last picture of the first pass against the one drawn here.
  const std::vector<std::string> first = snapshots(shots.path());
  const Comparison dome = compare(first.back(), draw_expected(kSky, [] {
    watch_sky(SKY_DOME, circumstances(), run_control().step_size, display_switches().body_mask);
  }), VGA_HEIGHT);
  EXPECT_EQ(dome.differing, 0) << first.back();
  EXPECT_GT(dome.lit, 1000) << "the horizon, the labels and the bodies";

  // RETURN, d and w: one picture each, and back at the start moment.
  for (char key : {'\r', 'd', 'w'}) {
    const std::size_t n = snapshots(shots.path()).size();
    t.key(key);
    ASSERT_TRUE(wait_for_snapshots(t, shots.path(), n)) << key;
  }
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << t.screen_text();
  EXPECT_FALSE(braille_on_screen(t)) << t.screen_text();
  EXPECT_TRUE(t.wait_until([&] { return reversed_span(t, 1, 9, 8); })) << "the menu on Sky dome again";
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
  EXPECT_EQ(t.screen_text(), before);
  EXPECT_TRUE(t.wait_until([&] { return reversed_span(t, 6, 1, 5); })) << "the Watch field highlighted, nothing else";
  for (int row = 2; row <= 25; ++row) {
    if (row != 6) {
      EXPECT_TRUE(reversed_span(t, row, 1, 0)) << row;
    }
  }
}

TEST(Watch, FreeRunningStopsOnAKeyAndLeavesNothingOnTheMainScreen) {
  ScratchDir shots;
  Terminal t = Terminal::start(with_banner_off(kSky),
                               {{"TARVO_VIDEO", "braille"}, {"TARVO_SNAPSHOTS", shots.path()}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "w", WATCH_FIELD)) << t.screen_text();
  t.keys("\r\r");  // Watch, Sky dome
  ASSERT_TRUE(t.wait_until([&] { return braille_on_screen(t); })) << t.screen_text();
  ASSERT_TRUE(t.settle(300ms));

  // h, then any other key: hour after hour without a key between pictures.
  t.key('h');
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), snapshots(shots.path()).size()));
  const std::size_t stepping = snapshots(shots.path()).size();
  t.key('x');
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), stepping + 5)) << "running freely";
  // The next key stops it: the pictures, and all output, come to rest.
  t.key('z');
  ASSERT_TRUE(t.settle(500ms)) << "still running";
  const std::size_t stopped = snapshots(shots.path()).size();
  t.key('\r');
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), stopped)) << "stepping again";

  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
  EXPECT_FALSE(braille_on_screen(t)) << t.screen_text();
  // Nothing of the pictures is left: a full redraw changes nothing.
  const std::string after = t.screen_text();
  t.key(CTRL_L);
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
  EXPECT_EQ(t.screen_text(), after);
}

// Lit pixels of a snapshot below the prompt and clock lines.
int lit_below_clock(const std::string& png) {
  const Image shot = read_png(png);
  int lit = 0;
  for (std::size_t i = static_cast<std::size_t>(40) * shot.width * 3; i < shot.rgb.size(); i += 3)
    lit += shot.rgb[i] != 0 || shot.rgb[i + 1] != 0 || shot.rgb[i + 2] != 0;
  return lit;
}

TEST(Watch, TrailsRunningFreelyShowEveryPassAndKeepTheEarlierLetters) {
  ScratchDir shots;
  Terminal t = Terminal::start(with_banner_off(kSky),
                               {{"TARVO_VIDEO", "braille"}, {"TARVO_SNAPSHOTS", shots.path()}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "w", WATCH_FIELD)) << t.screen_text();
  t.keys("\rlllll\r");  // Watch, the sixth item: trails on
  ASSERT_TRUE(t.wait_for("Leave trails")) << t.screen_text();
  t.keys("hhhhh\r");  // Sky dome
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), 0));
  ASSERT_TRUE(t.settle(300ms));
  const std::size_t first = snapshots(shots.path()).size();

  // With trails no page is shown by a palette load: the pictures of a free
  // run must still reach the terminal, one after another.
  t.key('x');
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), first + 4)) << "running freely with trails";
  t.key('z');
  ASSERT_TRUE(t.settle(500ms)) << "still running";
  const std::vector<std::string> files = snapshots(shots.path());
  EXPECT_GT(lit_below_clock(files.back()), lit_below_clock(files[first - 1]) + 100)
      << "the letters of the earlier passes stay";
  t.keys("qq");
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
}

TEST(Watch, InvertedJupiterViewIsTheMirroredPicture) {
  ScratchDir shots;
  std::vector<std::string> args = {"-si"};
  args.insert(args.end(), kSky.begin(), kSky.end());
  Terminal t = Terminal::start(args, {{"TARVO_VIDEO", "braille"}, {"TARVO_SNAPSHOTS", shots.path()}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "w", WATCH_FIELD)) << t.screen_text();
  t.keys("\rlll\r");  // Watch, Jupiter
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), 1));
  ASSERT_TRUE(t.settle(300ms));

  // Above the table, whose console text the snapshot shows over the picture.
  constexpr int TABLE_TOP = 15 * 16;
  const std::string shot = snapshots(shots.path()).back();
  const Comparison mirrored = compare(shot, draw_expected(kSky, [] {
    watch_jupiter(circumstances(), run_control().step_size, display_switches().body_mask, true);
  }), TABLE_TOP);
  EXPECT_EQ(mirrored.differing, 0) << shot;
  const Comparison plain = compare(shot, draw_expected(kSky, [] {
    watch_jupiter(circumstances(), run_control().step_size, display_switches().body_mask, false);
  }), TABLE_TOP);
  EXPECT_GT(plain.differing, 0) << "-i changes the picture";
  t.keys("qq");
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
}

TEST(Watch, WithoutTarvoVideoTheTerminalIsAskedAndAKeyTypedMeanwhileIsKept) {
  // The emulated terminal answers the query with no sixel and no kitty
  // graphics: braille. The q typed with the menu's RETURN reaches the
  // pty while the view asks, and must end the view, not be lost.
  ScratchDir shots;
  Terminal t = Terminal::start(with_banner_off(kSky), {{"TARVO_SNAPSHOTS", shots.path()}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const std::string before = t.screen_text();
  ASSERT_NO_FATAL_FAILURE(open_watch_menu(t));
  t.keys("\rq");
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), 0)) << "the dome was shown";
  ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << "q ended the view\n" << t.screen_text();
  EXPECT_FALSE(braille_on_screen(t)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
  EXPECT_EQ(t.screen_text(), before);
}

TEST(Watch, KeysTypedWhileTheTerminalIsAskedAreAllKeptAndALateAnswerIsNoKey) {
  // Over a slow link the terminal's answer comes after the view has given
  // up waiting for it, and a paste of keys lands within the wait: every key
  // steps the view in order, and the answer, when it comes, moves nothing.
  ScratchDir shots;
  Terminal t = Terminal::start(with_banner_off(kSky), {{"TARVO_SNAPSHOTS", shots.path()}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const double jd0 = shown_number(t, JULIAN_DATE);
  ASSERT_NO_FATAL_FAILURE(open_watch_menu(t));
  constexpr int PASTED = 300;  // more than curses' own push-back buffer holds
  t.hold_answers();
  t.keys("\r" + std::string(PASTED, 'h'));
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), 0)) << "the view gave up waiting";
  EXPECT_GT(t.release_answers(), 0u) << "the terminal was asked";
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << "q ended the view\n" << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
  EXPECT_EQ(minutes_since(t, jd0), PASTED * 60) << t.screen_text();
}

TEST(Watch, ASnapshotFolderThatCannotBeWrittenIsToldOnTheScreenAndAtExit) {
  Terminal t = Terminal::start(with_banner_off(kSky), {{"TARVO_VIDEO", "sixel"}, {"TARVO_SNAPSHOTS", "/dev/full"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_NO_FATAL_FAILURE(open_watch_menu(t));
  t.key('\r');
  constexpr char TOLD[] = "No snapshots: /dev/full is no folder";
  ASSERT_TRUE(t.wait_for_at(25, 1, TOLD)) << t.screen_text();
  t.keys("qq");
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_NE(t.screen_text().find(std::string("tarvo: ") + TOLD), std::string::npos) << t.screen_text();
}

TEST(Watch, WhereTheCharacterSetIsNotUtf8TheDomeIsPlainAscii) {
  ScratchDir shots;
  Terminal t = Terminal::start(with_banner_off(kSky), {{"LANG", "C"}, {"LC_ALL", "C"}, {"TARVO_SNAPSHOTS", shots.path()}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const std::string before = t.screen_text();
  ASSERT_NO_FATAL_FAILURE(open_watch_menu(t));
  t.key('\r');
  ASSERT_TRUE(wait_for_snapshots(t, shots.path(), 0)) << "the dome was shown";
  ASSERT_TRUE(t.wait_for("q to quit, RETURN/h/d/w to step")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  const std::string dome = t.screen_text();
  EXPECT_NE(dome.find_first_of(".:-=+*#@"), std::string::npos) << "the horizon in density characters\n" << dome;
  EXPECT_FALSE(braille_on_screen(t)) << dome;
  for (unsigned char ch : dome) EXPECT_LT(ch, 0x80) << dome;
  t.keys("q");
  ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
  EXPECT_EQ(t.screen_text(), before);
}

TEST(Watch, RunningFreelyShowsAtMostSeventyPicturesASecond) {
  // No snapshots: their files would slow the run down by themselves. The
  // output is read all the while, so the terminal never holds tarvo back.
  Terminal t = Terminal::start(with_banner_off(kSky), {{"TARVO_VIDEO", "braille"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const double jd0 = shown_number(t, JULIAN_DATE);
  ASSERT_NO_FATAL_FAILURE(open_watch_menu(t));
  t.keys("\rh");  // the dome, then one-hour steps from the next picture on
  ASSERT_TRUE(t.wait_until([&] { return braille_on_screen(t); })) << t.screen_text();
  ASSERT_TRUE(t.settle());
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  t.key('x');
  // The run is watched for a second: the pace is what is measured.
  t.wait_until([&] { return Clock::now() - start > std::chrono::seconds(1); }, std::chrono::seconds(5));
  t.key('z');
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
  const long steps = minutes_since(t, jd0) / 60 - 1;
  EXPECT_GE(steps, 1);
  EXPECT_LE(steps, 70 * seconds + 1) << steps << " steps in " << seconds << " s";
}

// The characters of a view's first picture as its own code draws them here:
// page 0 and the labels' plane.
std::vector<VgaCharacter> expected_characters;
void take_expected_characters() {
  expected_characters.clear();
  for (const VgaCharacter& c : vga_characters())
    if ((c.planes & 0x09) && c.code != ' ') expected_characters.push_back(c);
}

TEST(Watch, BrailleDomeShowsItsTextAndLettersAsCharacters) {
  reset_all_for_tests();
  for (const std::string& spec : kSky) apply_field_spec(spec);
  set_watch_key_probe_for_tests(take_expected_characters);
  watch_sky(SKY_DOME, circumstances(), run_control().step_size, display_switches().body_mask);
  std::vector<VgaCharacter> expected = std::move(expected_characters);
  reset_all_for_tests();
  ASSERT_GT(expected.size(), 20u);

  Terminal t = Terminal::start(with_banner_off(kSky), {{"TARVO_VIDEO", "braille"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_NO_FATAL_FAILURE(open_watch_menu(t));
  t.key('\r');
  ASSERT_TRUE(t.wait_for("q to quit, RETURN/h/d/w to step")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  const std::string screen = t.screen_text();
  // Words (characters 8 pixels apart) read whole on some row; a letter
  // alone stands within a cell of where the dome has it.
  // (The picture leaves the last row to the legend.)
  const video_detail::BrailleArea area = video_detail::braille_layout({80, 25, 0, 0}, 0, 0, true, -1).area;
  std::sort(expected.begin(), expected.end(),
            [](const VgaCharacter& a, const VgaCharacter& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  for (std::size_t i = 0; i < expected.size();) {
    std::size_t end = i + 1;
    std::string word(1, static_cast<char>(expected[i].code));
    while (end < expected.size() && expected[end].y == expected[i].y && expected[end].x == expected[end - 1].x + 8)
      word.push_back(static_cast<char>(expected[end++].code));
    if (word.size() > 1) {
      EXPECT_NE(screen.find(word), std::string::npos) << word << "\n" << screen;
    } else {
      const int row = (expected[i].y + 4) * area.rows / VGA_HEIGHT + 1;
      const int col = (expected[i].x + 4) * area.cols / VGA_WIDTH + 1;
      bool near = false;
      for (int r = std::max(row - 1, 1); r <= std::min(row + 1, 25); ++r)
        near |= t.text_at(r, std::max(col - 1, 1), 3).find(word) != std::string::npos;
      EXPECT_TRUE(near) << "letter " << word << " near row " << row << " column " << col << "\n" << screen;
    }
    i = end;
  }
  // The next picture is drawn on the other page; what stands on both (the
  // prompt, the labels) still reads once.
  t.key('h');
  ASSERT_TRUE(t.wait_for("EST  14:00:00 1/01/2000")) << t.screen_text();
  ASSERT_TRUE(t.settle());
  EXPECT_EQ(t.text_at(1, 1, 34), "q to quit, RETURN/h/d/w to step by") << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << t.screen_text();
}

TEST(Watch, BrailleDomeNamesEachLetterItShowsOnTheLastRow) {
  // The bodies the dome shows, in the table's order: those above the
  // horizon, as the view computes them here.
  reset_all_for_tests();
  for (const std::string& spec : kSky) apply_field_spec(spec);
  const std::map<char, std::string> names = {{'S', "Sun"},    {'M', "Moon"},   {'e', "Mercury"}, {'v', "Venus"},
                                             {'m', "Mars"},   {'j', "Jupiter"}, {'s', "Saturn"},  {'u', "Uranus"},
                                             {'n', "Neptune"}, {'p', "Pluto"}};
  std::vector<std::string> entries;
  std::string hidden;
  for (int b = next_body(-1); b != -1; b = next_body(b)) {
    if (!(display_switches().body_mask & (1 << b))) continue;
    BodyPosition p;
    body_position(static_cast<BodyId>(b), WATCH_TOLERANCE_ARCSEC, circumstances(), p);
    if (dome_pixel(p.alt, p.az))
      entries.push_back(std::string(1, BODY_LETTERS[b]) + " " + names.at(BODY_LETTERS[b]));
    else
      hidden += BODY_LETTERS[b];
  }
  reset_all_for_tests();
  ASSERT_GE(entries.size(), 5u);
  ASSERT_FALSE(hidden.empty()) << "some body is below the horizon at this moment";

  Terminal t = Terminal::start(with_banner_off(kSky), {{"TARVO_VIDEO", "braille"}});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_NO_FATAL_FAILURE(open_watch_menu(t));
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(25, 1, entries.front())) << entries.front() << "\n" << t.screen_text();
  ASSERT_TRUE(t.settle());
  const std::string legend = t.text_at(25, 1, 80);
  for (unsigned char ch : legend) EXPECT_TRUE(ch >= ' ' && ch < 0x7f) << "plain ASCII: " << legend;
  // Every entry, in order, two blanks apart or (where that is too wide) one.
  std::string apart, closer;
  for (const std::string& e : entries) {
    apart += (apart.empty() ? "" : "  ") + e;
    closer += (closer.empty() ? "" : " ") + e;
  }
  const std::string shown = legend.substr(0, legend.find_last_not_of(' ') + 1);
  EXPECT_TRUE(shown == apart || shown == closer) << shown << "\n" << t.screen_text();
  for (char letter : hidden) EXPECT_EQ(shown.find(names.at(letter)), std::string::npos) << "below the horizon";
  // The row above is the picture's bottom: South on the horizon.
  EXPECT_NE(t.text_at(24, 1, 80).find("South"), std::string::npos) << t.screen_text();
  // The view ends: the legend goes with the picture.
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << t.screen_text();
  EXPECT_EQ(t.screen_text().find(entries.back()), std::string::npos) << t.screen_text();
}

TEST(Watch, EveryViewRunsUnderEveryPresenterAndLeavesTheMainScreenAsItWas) {
  for (const char* kind : {"braille", "sixel", "kitty"}) {
    ScratchDir shots;
    Terminal t = Terminal::start(with_banner_off(kSky),
                                 {{"TARVO_VIDEO", kind}, {"TARVO_SNAPSHOTS", shots.path()}});
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << kind << "\n" << t.screen_text();
    const std::string before = t.screen_text();
    ASSERT_TRUE(move_to(t, "w", WATCH_FIELD)) << kind;
    t.key('\r');
    // Each view from the one chosen last, a picture, then q at once: the
    // moment does not move.
    for (int view = 0; view < 5; ++view) {
      ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << kind << " " << view << "\n"
                                                   << t.screen_text();
      const std::size_t n = snapshots(shots.path()).size();
      t.keys(view == 0 ? "\r" : "l\r");
      ASSERT_TRUE(wait_for_snapshots(t, shots.path(), n)) << kind << " " << view;
      t.key('q');
    }
    ASSERT_TRUE(t.wait_for_at(1, 1, WATCH_MENU)) << kind << "\n" << t.screen_text();
    t.key('q');
    ASSERT_TRUE(wait_for_edit_prompt(t, WATCH_FIELD)) << kind << "\n" << t.screen_text();
    EXPECT_EQ(t.screen_text(), before) << kind;
  }
}

}  // namespace
}  // namespace tarvo::e2e
