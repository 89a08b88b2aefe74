// tarvo against careless and hostile input: files that are no text files,
// over-long lines, signals at awkward moments, values too wide for their
// fields, numbers no field can hold, and text that tries to act on the
// terminal. Each case is one that once went wrong.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

// Sought as a substring of row 1, so the message counts wherever it begins in that row.
constexpr char kFloatingPointError[] = "Floating point error has occurred";
// Three bytes of UTF-8 but one cell on the screen, so it is compared with the text of a single
// cell.
constexpr char kBar[] = "\u2502";  // │
// A Place here is row, column and width. The width decides how many cells are compared, padding
// included, so an expected text must be exactly that long.
inline constexpr Place TZ_FIELD{8, 49, 9};
inline constexpr Place LONG_FIELD{4, 48, 10};
inline constexpr Place ATMPR{7, 50, 9};
inline constexpr Place EPOCH{9, 50, 9};

// Puts dir in place of each '$'. Every search starts again at the beginning of the text, so the
// loop ends only if dir itself holds no '$'.
std::string expand(std::string text, const std::string& dir) {
  for (std::size_t at; (at = text.find('$')) != std::string::npos;) text.replace(at, 1, dir);
  return text;
}

// Waits for field selection, acknowledging the message of a pass that
// went wrong on the way (settings far outside what the theories expect).
bool reach_field_selection(Terminal& t) {
  // One round deals with one error message. A third message is still acknowledged, but then the
  // loop gives up and the result is false.
  for (int i = 0; i < 3; ++i) {
    // Waits for whichever comes first, the start of the edit prompt or the error message. Waiting
    // for the prompt alone would time out behind a message that needs a key.
    if (!t.wait_until([&] {
          return t.text_at(1, 1, 21) == std::string(EDIT_PROMPT).substr(0, 21) ||
                 t.row_text(1).find(kFloatingPointError) != std::string::npos;
        }))
      return false;
    // Without the message it was the prompt that ended the wait. The full check then also asks for
    // the cursor at NStep.
    if (t.row_text(1).find(kFloatingPointError) == std::string::npos) return wait_for_edit_prompt(t, NSTEP);
    t.key(' ');
    // The message must be gone before the next round looks at row 1, or the same message would be
    // taken for a second one and get a key of its own.
    EXPECT_TRUE(t.wait_until([&] { return t.row_text(1).find(kFloatingPointError) == std::string::npos; }));
  }
  return false;
}

// The cases name the configuration file by -c, by TARVOCFG and by the default name in the working
// directory. A '$' stands for the scratch directory, whose path is known only when the case runs.
TEST(BadFiles, DevicesAndDirectoriesAreRefusedWithTheReasonInsteadOfHangingOrReadingEmpty) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    bool cfg_dir;  // tarvo.cfg in the working directory is a directory
    const char* message;
  } cases[] = {
      {{"-s", "-c", "/dev/zero"}, {}, false, "Can not open /dev/zero: not a regular file"},
      {{"-s"}, {{"TARVOCFG", "/dev/zero"}}, false, "Can not open /dev/zero: not a regular file"},
      {{"-s", "-c", "$"}, {}, false, "Can not open $: Is a directory"},
      {{"-s"}, {}, true, "Can not open tarvo.cfg: Is a directory"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    // Must exist before the start below, which makes this directory the working directory.
    if (c.cfg_dir) std::filesystem::create_directory(dir.path() + "/tarvo.cfg");
    const std::string message = expand(c.message, dir.path());
    SCOPED_TRACE(message);
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(expand(a, dir.path()));
    Terminal t = Terminal::start(args, c.env, dir.path());
    // Waiting for the exit first means that row 1 is read when nothing more can be written to it.
    EXPECT_EQ(t.wait_exit(), 1) << t.screen_text();
    EXPECT_EQ(t.row_text(1).substr(0, message.size()), message) << t.screen_text();
    EXPECT_TRUE(t.left_in_normal_mode());
  }
}

// The plot drawing reads its file to the end before it draws, so a device
// that never ends (or the terminal itself) once held it for good.
TEST(BadFiles, AFileToDisplayThatIsADeviceOrADirectoryIsRefusedAndTheMenuComesBack) {
  // Each case goes from NStep to a field, opens its menu, picks the display item and names the
  // file. The refusal must wait for a key and then lead back to the same menu, not end the
  // program.
  struct Case {
    const char* field_keys;  // from NStep to the field
    const char* item_keys;   // from the first item to the display item
    const char* prompt;
    const char* name;
    const char* message;
  } cases[] = {
      {"h", "l\r", "file to read <tarvo.plt>: ", "/dev/zero", "can not open /dev/zero: not a regular file"},
      {"h", "l\r", "file to read <tarvo.plt>: ", "/dev/tty", "can not open /dev/tty: not a regular file"},
      {"hkk", "l\r", "file to read <tarvo.lst>: ", "/dev/zero", "can not open /dev/zero: not a regular file"},
      {"h", "l\r", "file to read <tarvo.plt>: ", ".", "can not open .: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prompt) + c.name);
    Terminal t = Terminal::start({"-s"});
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    t.keys(c.field_keys);
    t.key('\r');
    ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields,")) << t.screen_text();
    t.keys(c.item_keys);
    ASSERT_TRUE(t.wait_for_at(1, 1, c.prompt)) << t.screen_text();
    t.keys(std::string(c.name) + "\r");
    ASSERT_TRUE(t.wait_for_at(1, 1, c.message)) << t.screen_text();
    t.key(' ');
    ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields,")) << t.screen_text();
    // Key 3 is ^C; status 0 shows that the program still quits normally after the refusal.
    t.key(3);
    EXPECT_EQ(t.wait_exit(), 0);
  }
}

TEST(BadFiles, TheTailOfAnOverLongLineIsNeverReadAsALineOfItsOwn) {
  ScratchDir dir;
  // Each tail begins at the 128th character, where lines used to be cut.
  dir.write("tarvo.cfg", "#" + std::string(126, 'x') + "LAT=77\n" +
                             "#" + std::string(126, '-') + "hello world\n" +
                             "TEMP=50 " + std::string(119, ' ') + "NSTEP=9\n");
  // In the third line "TEMP=50 " is 8 characters and the padding 119, so NSTEP=9 begins at the
  // 128th. Read as lines of their own, the tails would set the latitude to 77 and NStep to 9, and
  // "hello world" is no setting at all. TEMP showing 50 proves that the beginning of a long line
  // still counts.
  Terminal t = Terminal::start({"-s"}, {}, dir.path());
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), "   0:00:00");
  EXPECT_EQ(shown(t, TEMP), "    50 F");
  EXPECT_EQ(shown(t, NSTEP), "       1");
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

// Field selection, "!" and a command, up to its "Hit any key".
void to_hit_any_key(Terminal& t) {
  // A failed ASSERT leaves only this function; the calling test goes on to its own checks.
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key('!');
  ASSERT_TRUE(t.wait_for_cursor(1, 2)) << t.screen_text();
  t.keys("echo COMMAND-OUTPUT\r");
  ASSERT_TRUE(t.wait_for("Hit any key to resume tarvo...")) << t.screen_text();
  ASSERT_TRUE(t.wait_for("COMMAND-OUTPUT")) << t.screen_text();
}

// The status is 128 plus the signal's number, so 143 for SIGTERM, which is 15. SIGINT is the
// exception: it ends with 0, as ^C does in the other tests.
TEST(Signals, AtTheCommandsHitAnyKeyTheTerminalIsRestored) {
  struct Case {
    int sig;
    int status;
  } cases[] = {{SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}, {SIGQUIT, 128 + SIGQUIT}, {SIGINT, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sig);
    Terminal t = Terminal::start({"-s"});
    to_hit_any_key(t);
    t.send_signal(c.sig);
    EXPECT_EQ(t.wait_exit(), c.status);
    EXPECT_TRUE(t.canonical_mode_with_echo()) << "line editing and echo back on";
    EXPECT_TRUE(t.left_in_normal_mode());
  }
}

// A new window size is announced by SIGWINCH, which can interrupt a read that waits for a key.
// That interruption must not count as the key: the command's output stays until a real one
// arrives.
TEST(Signals, AResizeAtHitAnyKeyIsNoKey) {
  Terminal t = Terminal::start({"-s"});
  to_hit_any_key(t);
  t.resize(30, 100);
  // Nothing to wait for but the absence of the main screen: a bounded look.
  EXPECT_FALSE(t.wait_for("JulianDate", 1500ms)) << t.screen_text();
  EXPECT_NE(t.screen_text().find("COMMAND-OUTPUT"), std::string::npos) << t.screen_text();
  t.key('x');
  ASSERT_TRUE(t.wait_for_at(5, 1, "JulianDate")) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Signals, FaultSignalsRestoreTheTerminalFirst) {
  for (int sig : {SIGABRT, SIGSEGV}) {
    SCOPED_TRACE(sig);
    Terminal t = Terminal::start({"-s"});
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    t.send_signal(sig);
    const int status = t.wait_exit();
    // SIGABRT takes its default course; a SIGSEGV goes on to the
    // sanitizers' report in the test build, or to the default action.
    if (sig == SIGABRT) {
      EXPECT_EQ(status, 128 + SIGABRT);
    }
    // For SIGSEGV the exact status depends on the build, so only a failure status is required.
    EXPECT_NE(status, 0);
    EXPECT_NE(status, -1);
    EXPECT_TRUE(t.left_in_normal_mode());
  }
}

TEST(Signals, TheSizeNoticeSaysThatControlCQuits) {
  // 20 rows by 70 columns brings up the size notice in place of the form, and ^C has to work from
  // there too.
  Terminal t = Terminal::start({"-s"}, {}, "", 20, 70);
  ASSERT_TRUE(t.wait_for("^C exits")) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_TRUE(t.left_in_normal_mode());
}

// Types answer at the prompt of the field reached by keys and waits for the
// selection to come back.
void type_at(Terminal& t, const char* keys, Place field, const char* prompt, const std::string& answer) {
  // The keys move from wherever the cursor stands, and the function ends with the cursor on the
  // field. Calls can therefore follow one another, each with keys that fit the place the last one
  // left.
  ASSERT_TRUE(move_to(t, keys, field)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, prompt)) << t.screen_text();
  t.keys(answer + "\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, field)) << t.screen_text();
}

constexpr char kDatePrompt[] = "utc date (m/d/y, or year.d, or n for Now): ";

// Wide and narrow values alternate in one session, since only a redraw over an older value can
// leave something behind. After 1/1/-4712 fills all 11 cells, 6/1/2000 needs 10; a last cell not
// blanked would read " 6/01/20002".
TEST(Fields, ANarrowerValueLeavesNothingOfAWiderOneBehind) {
  Terminal t = Terminal::start({"-s", "EPOCH=-999999"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // The date's place with a width of 11, so that the comparison takes in the last cell, which only
  // the widest dates use.
  const Place date{UTC_DATE.row, UTC_DATE.col, 11};
  type_at(t, "d", UTC_DATE, kDatePrompt, "1/1/-4712");
  EXPECT_EQ(shown(t, date), " 1/01/-4712");
  type_at(t, "d", UTC_DATE, kDatePrompt, "6/1/2000");
  EXPECT_EQ(shown(t, date), " 6/01/2000 ") << t.screen_text();
  type_at(t, "d", UTC_DATE, kDatePrompt, "1/1/10000");
  EXPECT_EQ(shown(t, date), " 1/01/10000");
  type_at(t, "d", UTC_DATE, kDatePrompt, "6/1/2000");
  EXPECT_EQ(shown(t, date), " 6/01/2000 ") << t.screen_text();
  EXPECT_EQ(shown(t, EPOCH), "-999999.0");
  type_at(t, "o", {9, 50, 1}, "epoch (year, or e for Equinox of Date): ", "2000");
  // "-999999.0" filled all nine cells and "  2000.0" fills eight, so the closing blank in the
  // expected text is the cell that had to be cleared.
  EXPECT_EQ(shown(t, EPOCH), "  2000.0 ") << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

// Three things are checked for each value: stars fill the whole field, the bar just right of it is
// intact, and so is the label at the start of the next row.
TEST(Fields, AValueTooWideForItsFieldShowsAsStarsAndCoversNothing) {
  struct Case {
    std::string setting;
    int row, col, width;
  } cases[] = {
      {"PRES=1e30", 7, 50, 9},
      {"JD=1e300", 5, 11, 14},  // behind the label, which stays whole
      {"EPOCH=-1e9", 9, 50, 9},
      {"TZONE=" + std::string(5000, '9'), 8, 49, 10},  // hours of any size; a latitude is refused past 90
      {"HEIGHT=-1e200", 5, 50, 9},
  };
  for (const Case& c : cases) {
    // Cut to 20 characters to keep the 5000 digits of the time zone out of the failure messages.
    SCOPED_TRACE(c.setting.substr(0, 20));
    Terminal t = Terminal::start({"-s", c.setting});
    // Values this extreme can raise the floating point message before the prompt appears, so a
    // plain wait for the prompt is not enough.
    ASSERT_TRUE(reach_field_selection(t)) << t.screen_text();
    EXPECT_EQ(t.text_at(c.row, c.col, c.width), std::string(c.width, '*')) << t.screen_text();
    // The first cell past the field: for PRES, column 50 + 9 = 59.
    EXPECT_EQ(t.text_at(c.row, c.col + c.width, 1), kBar) << t.screen_text();
    EXPECT_EQ(t.text_at(c.row + 1, 1, 4),
              c.row == 5 ? "Watc" : c.row == 7 ? "Sear" : c.row == 8 ? "Plot" : "Menu")
        << "the next row's label stands\n" << t.screen_text();
    t.key(3);
    EXPECT_EQ(t.wait_exit(), 0);
  }
}

// The second setting replaces only the whole part, so the 30 minutes of the first remain: -0:30
// and then -5 gives -5:30:00. A whole part of zero cannot carry the minus itself, and the sign of
// the newly typed part decides, so 5 gives 5:30:00.
TEST(Fields, TypingOverANegativeValueWithAZeroWholePartKeepsItsSign) {
  struct Case {
    std::vector<std::string> settings;
    Place field;
    const char* shown;
  } cases[] = {
      {{"LAT=-0:30", "LAT=-5"}, LAT, "  -5:30:00"},
      {{"LAT=-0:30", "LAT=5"}, LAT, "   5:30:00"},
      {{"LONG=-0:30", "LONG=-5"}, LONG_FIELD, "  -5:30:00"},
      {{"TZONE=-0:30", "TZONE=-5"}, TZ_FIELD, " -5:30:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings[0] + " " + c.settings[1]);
    std::vector<std::string> args = {"-s"};
    // The order matters: the second setting is typed over what the first one left.
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    Terminal t = Terminal::start(args);
    ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
    EXPECT_EQ(shown(t, c.field), c.shown) << t.screen_text();
    t.key(3);
    EXPECT_EQ(t.wait_exit(), 0);
  }
  // And at the prompt.
  Terminal t = Terminal::start({"-s", "LAT=-0:30"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  type_at(t, "lkkkkkk", LAT, "latitude (+ north) (d:m:s): ", "-5");
  EXPECT_EQ(shown(t, LAT), "  -5:30:00") << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Numbers, NonFiniteAndOverlargeAnswersAreRefusedWithAMessage) {
  // Each case has the setting, the message, the field's place and what it shows after the refusal.
  // 0x1p99 is finite, but not in decimal notation. The two integers would fit in 64 bits, so the
  // range check has to be narrower than that.
  const RefusedSetting cases[] = {
      {"PRES=inf", "Refused: inf is not a finite decimal number", ATMPR, " 0.00 in "},
      {"PRES=0x1p99", "Refused: 0x1p99 is not a finite decimal number", ATMPR, " 0.00 in "},
      {"TEMP=nan", "Refused: nan is not a finite decimal number", TEMP, "    32 F"},
      {"NSTEP=99999999999999", "Refused: 99999999999999 is out of range", NSTEP, "       1"},
      {"PAUSE=99999999999", "Refused: 99999999999 is out of range", {10, 50, 9}, "       0 "},
  };
  // Stops at the first case that fails fatally inside the helper, where a plain call would go on
  // to the next one.
  for (const RefusedSetting& c : cases) ASSERT_NO_FATAL_FAILURE(expect_refused_at_start(c));
  // At a prompt the same.
  Terminal t = Terminal::start({"-s"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  ASSERT_TRUE(move_to(t, "lkkk", TEMP)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "temperature (deg.F): ")) << t.screen_text();
  t.keys("-inf\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "Refused: -inf is not a finite decimal number")) << t.screen_text();
  // The refusal stays on row 1 until a key is pressed; only then does field selection return, with
  // the old temperature still in place.
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, TEMP)) << t.screen_text();
  EXPECT_EQ(shown(t, TEMP), "    32 F");
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

// Control characters must appear in caret form, ESC as ^[ and BEL as ^G. The first text would
// otherwise turn the output red, set the window title and ring the bell; the second would clear
// the screen and move the cursor to its top left corner.
TEST(EscapeInjection, QuotedTextShowsItsControlCharactersVisibly) {
  {
    Terminal t = Terminal::start({"-s", "\x1b[31mRED\x1b]2;PWNED\aX"});
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_EQ(t.row_text(1).substr(0, 45), "Bad command line spec: ^[[31mRED^[]2;PWNED^GX") << t.screen_text();
    // The row shows that BEL was written as ^G; this shows that the raw character was not sent as
    // well.
    EXPECT_EQ(t.bell_count(), 0);
  }
  {
    ScratchDir dir;
    dir.write("tarvo.cfg", "BOGUS\x1b[2J\x1b[H\n");
    Terminal t = Terminal::start({"-s"}, {}, dir.path());
    EXPECT_EQ(t.wait_exit(), 1);
    EXPECT_EQ(t.row_text(1).substr(0, 43), "Bad field spec in tarvo.cfg: BOGUS^[[2J^[[H") << t.screen_text();
    // The usage text on row 2 shows that the quoted sequences neither cleared the screen nor moved
    // the cursor.
    EXPECT_EQ(t.row_text(2).substr(0, 6), "usage:") << t.screen_text();
  }
}

}  // namespace
}  // namespace tarvo::e2e
