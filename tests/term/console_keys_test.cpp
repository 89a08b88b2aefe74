// The key stream: keys pass in order, the terminal's answers are dropped.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "term/console_keys.h"

namespace tarvo::console_detail {
namespace {

// Above 0xff, so it can't be mistaken for a plain byte in the stream; shown() prints such a code
// as a number, here 259.
constexpr int UP_CODE = 0x103;

// Matches the whole sequence only and returns 0 for anything else, which leaves the stream to
// treat those bytes as an answer, a report or plain keys.
int decode_up(std::string_view sequence) { return sequence == "\x1bOA" ? UP_CODE : 0; }

// Takes just the keys the stream has released. Bytes still held as a possible answer stay inside,
// so a test that wants them too must flush first.
std::vector<int> drain(KeyStream& s) {
  std::vector<int> out;
  while (s.has_key()) out.push_back(s.pop());
  return out;
}

std::vector<int> bytes_of(std::string_view text) {
  std::vector<int> out;
  // Going through unsigned char keeps a byte above 0x7f positive, as a key code must be, where
  // char is signed.
  for (char ch : text) out.push_back(static_cast<unsigned char>(ch));
  return out;
}

// dropped counts whole answers, not their bytes: the eight bytes of ESC [ ? 6 2 ; 4 c count as 1.
struct StreamCase {
  const char* input;
  std::vector<int> keys;  // after a flush
  int dropped;
  const char* why;
};

// Sequences that come close to an answer but miss its form must come out byte for byte, or real
// keys would be lost. ESC [ 6 ; 20 ; 10 t is dropped as a size, while ESC [ 6 ; 5 t lacks the
// second number and comes back as six keys.
const StreamCase kStreamCases[] = {
    {"abc", bytes_of("abc"), 0, "plain keys pass"},
    {"\x1b[?62;4c", {}, 1, "a DA1 reply with sixel"},
    {"\x1b[?1;2c", {}, 1, "a DA1 reply without"},
    {"\x1b_Gi=31;OK\x1b\\", {}, 1, "kitty's graphics reply"},
    {"\x1b_Gi=31;EINVAL:bad\x1b\\", {}, 1, "kitty's refusal"},
    {"\x1b[6;20;10t", {}, 1, "the cell size"},
    {"\x1b[4;480;640t", {}, 1, "the window size in pixels"},
    {"x\x1b[?62;4cy", bytes_of("xy"), 1, "keys either side of an answer keep their order"},
    {"\x1bOA", {UP_CODE}, 0, "a known key sequence is decoded"},
    {"\x1b[200~", bytes_of("\x1b[200~"), 0, "an unknown sequence goes out as its bytes"},
    {"\x1b[6~", bytes_of("\x1b[6~"), 0, "a key that looks like a size report is not one"},
    {"\x1b[6;5t", bytes_of("\x1b[6;5t"), 0, "a size report needs both numbers"},
    {"\x1b[62c", bytes_of("\x1b[62c"), 0, "DA1 replies carry the question mark"},
    {"\x1bx", bytes_of("\x1bx"), 0, "ESC and a letter are two keys"},
    {"\x1b\x1b[?1;2c", {27}, 1, "ESC typed just before an answer"},
    {"\x1b_x", bytes_of("\x1b_x"), 0, "an APC that is not a graphics reply"},
    {"\x1b", {27}, 0, "a lone ESC comes out when nothing follows"},
    {"\x1b[?62", bytes_of("\x1b[?62"), 0, "half an answer with nothing after it: its bytes"},
};

TEST(KeyStream, AnswersAreDroppedAndKeysKeptInOrder) {
  for (const StreamCase& c : kStreamCases) {
    KeyStream s;
    s.push_bytes(c.input, decode_up);
    // Ends the wait for more bytes. Without it a lone ESC or the half answer ESC [ ? 62 would
    // still be held and drain would miss it.
    s.flush();
    EXPECT_EQ(drain(s), c.keys) << c.why;
    EXPECT_EQ(s.answers_dropped(), c.dropped) << c.why;
  }
}

// The state of a begun answer must outlive a push_bytes call. The q ahead of it is released at
// once; the held ESC [ ? 6 is joined by 2;4c and goes as one dropped answer, leaving no key
// behind.
TEST(KeyStream, AnAnswerSplitAcrossReadsIsStillDropped) {
  KeyStream s;
  s.push_bytes("q\x1b[?6");
  EXPECT_TRUE(s.collecting());
  EXPECT_EQ(s.wait_ms(), KeyStream::WITHIN_ANSWER_MS);
  EXPECT_EQ(drain(s), bytes_of("q"));
  s.push_bytes("2;4c");
  EXPECT_FALSE(s.collecting());
  EXPECT_TRUE(drain(s).empty());
  EXPECT_EQ(s.answers_dropped(), 1);
}

// A key that arrives already decoded can't continue an escape sequence, so the held ESC is
// released first and the order of typing is kept, with no flush needed.
TEST(KeyStream, ADecodedKeyEndsABegunSequence) {
  KeyStream s;
  s.push(27);
  EXPECT_EQ(s.wait_ms(), KeyStream::AFTER_ESCAPE_MS);
  s.push(UP_CODE);
  EXPECT_EQ(drain(s), (std::vector<int>{27, UP_CODE}));
}

// The 5000 pasted letters wait unread while an answer follows them. The answer adds nothing and
// the q after it adds one, hence 5001 keys.
TEST(KeyStream, ManyKeysAreKeptWithoutLimit) {
  const std::string paste(5000, 'h');
  KeyStream s;
  s.push_bytes(paste);
  s.push_bytes("\x1b[?1;2cq");
  EXPECT_EQ(drain(s).size(), paste.size() + 1);
}

// An APC that never ends must not swallow input for good. Once it is too long its bytes are given
// back: the three of ESC _ G and the LONGEST_ANSWER letters, with no answer counted.
TEST(KeyStream, AnOverlongApcGoesOutAsKeys) {
  KeyStream s;
  s.push_bytes("\x1b_G" + std::string(KeyStream::LONGEST_ANSWER, 'a'));
  s.flush();
  EXPECT_EQ(drain(s).size(), KeyStream::LONGEST_ANSWER + 3);
  EXPECT_EQ(s.answers_dropped(), 0);
}

// The mouse's reports, each read at a moment (milliseconds from the first
// read), become events in order with the keys around them.

struct Read {
  const char* bytes;
  int at_ms;
};

// reports can exceed the number of events in out, since releases, held modifiers and malformed
// reports are taken from the stream without making an event.
struct MouseCase {
  std::vector<Read> reads;
  std::vector<std::string> out;  // after a flush: events and keys
  int reports;                   // taken out of the stream
  const char* why;
};

// Must be called right after the key is popped, because s.mouse() gives the details of the event
// just taken. The text puts the row first, while the report sends the column first: ESC [ < 0;52;3
// M reads "click 3,52".
std::string shown(const KeyStream& s, int key) {
  if (key == 27) return "ESC";
  if (key != KEY_MOUSE_EVENT) return key < 0x100 ? std::string(1, static_cast<char>(key)) : std::to_string(key);
  const MouseEvent& e = s.mouse();
  const char* what = e.action == MouseAction::CLICK          ? "click"
                     : e.action == MouseAction::DOUBLE_CLICK ? "double"
                     : e.action == MouseAction::WHEEL_UP     ? "up"
                                                             : "down";
  return std::string(what) + " " + std::to_string(e.row) + "," + std::to_string(e.col);
}

// Feeds the reads to one stream at their moments, so that pairs of presses and split reports carry
// over from one read to the next. Keys are taken after each read, as a program would, and the
// flush at the end brings out what was still held, such as a lone ESC.
std::vector<std::string> read_all(const std::vector<Read>& reads) {
  KeyStream s;
  const KeyStream::Clock::time_point start{};
  std::vector<std::string> out;
  for (const Read& r : reads) {
    s.push_bytes(r.bytes, decode_up, start + std::chrono::milliseconds(r.at_ms));
    while (s.has_key()) out.push_back(shown(s, s.pop()));
  }
  s.flush();
  while (s.has_key()) out.push_back(shown(s, s.pop()));
  return out;
}

// In the newer form the numbers are button, column and row, with M for a press and m for a
// release; 4, 8 and 16 added to the button are modifiers, so 68 is the wheel's 64 with shift. The
// older form sends each number as one byte plus 32: after ESC [ M, a blank, ! and # give button 0,
// column 1, row 3, a click at 3,1. A double click needs the same cell within 400 ms, counted to
// the last byte of the second press.
const MouseCase kMouseCases[] = {
    {{{"\x1b[<0;52;3M", 0}}, {"click 3,52"}, 1, "a press of the first button is a click"},
    {{{"\x1b[<0;52;3M\x1b[<0;52;3m", 0}}, {"click 3,52"}, 2, "its release means nothing"},
    {{{"\x1b[<0;52;3M\x1b[<0;52;3m\x1b[<0;52;3M\x1b[<0;52;3m", 0}}, {"click 3,52", "double 3,52"}, 4,
     "a double click read at once: both presses"},
    {{{"\x1b[<0;52;3M", 0}, {"\x1b[<0;52;3M", 400}}, {"click 3,52", "double 3,52"}, 2,
     "the second press just within the double-click time"},
    {{{"\x1b[<0;52;3M", 0}, {"\x1b[<0;52;3M", 401}}, {"click 3,52", "click 3,52"}, 2, "and just past it"},
    {{{"\x1b[<0;52;3M\x1b[<0;53;3M", 0}}, {"click 3,52", "click 3,53"}, 2, "presses on two cells"},
    {{{"\x1b[<0;52;3M\x1b[<0;52;3M\x1b[<0;52;3M", 0}}, {"click 3,52", "double 3,52", "click 3,52"}, 3,
     "a third press begins a new pair"},
    {{{"\x1b[<64;1;9M\x1b[<65;1;9M", 0}}, {"up 9,1", "down 9,1"}, 2, "the wheel, a notch each"},
    {{{"\x1b[<0;52;3M\x1b[<65;1;9M\x1b[<0;52;3M", 0}}, {"click 3,52", "down 9,1", "double 3,52"}, 3,
     "a notch between the presses leaves the pair"},
    {{{"\x1b[<4;52;3M\x1b[<8;52;3M\x1b[<16;52;3M\x1b[<68;1;9M", 0}}, {}, 4,
     "shift, alt or ctrl held: the terminal's"},
    {{{"\x1b[<1;52;3M\x1b[<2;52;3M\x1b[<32;52;3M\x1b[<66;52;3M", 0}}, {}, 4,
     "other buttons, a drag, the wheel sideways"},
    {{{"\x1b[<0;81;3M\x1b[<0;5;26M\x1b[<0;0;3M\x1b[<64;99999;99999M", 0}}, {}, 4, "off the 80 x 25 screen"},
    {{{"\x1b[<0;80;25M", 0}}, {"click 25,80"}, 1, "the last cell"},
    {{{"a\x1b[<0;52;3Mb\x1bOA", 0}}, {"a", "click 3,52", "b", std::to_string(UP_CODE)}, 1,
     "keys either side keep their order"},
    {{{"\x1b[<0;5", 0}, {"2;3M", 10}}, {"click 3,52"}, 1, "a report split across reads"},
    {{{"\x1b", 0}, {"[<0;52;3M\x1b[<0;52;3M", 10}}, {"click 3,52", "double 3,52"}, 2, "split after its ESC"},
    {{{"\x1b[<0;52;3M\x1b[<0;5", 0}, {"2;3M", 300}}, {"click 3,52", "double 3,52"}, 2,
     "the second press is as late as its last byte"},
    {{{"\x1b[<0;52Mq", 0}}, {"q"}, 1, "two numbers: dropped, the key after it kept"},
    {{{"\x1b[<0;52;3;1M\x1b[<;;Mq", 0}}, {"q"}, 2, "four numbers, or empty ones"},
    {{{"\x1b[<abc", 0}}, {"a", "b", "c"}, 1, "garbage after its start: the start dropped, the garbage keys"},
    {{{"\x1b[<0;52;3\rq", 0}}, {"\r", "q"}, 1, "cut by a control key, which is kept"},
    {{{"\x1b[<0;5\x1b[<0;52;3M", 0}}, {"click 3,52"}, 2, "cut by the next report"},
    {{{"\x1b[<0;52;3", 0}}, {}, 1, "cut off at the end: dropped, not kept waiting"},
    {{{"\x1b[<0;111111111111111111111111111111;3Mq", 0}}, {"q"}, 1, "too long: dropped up to its end"},
    {{{"\x1b[M !#\x1b[M#!#", 0}}, {"click 3,1"}, 2, "the older form: press and release"},
    {{{"\x1b[M`!)\x1b[Ma!)\x1b[M$!#", 0}}, {"up 9,1", "down 9,1"}, 3, "its wheel, and shift held"},
    {{{"\x1b[M \rq", 0}}, {"\r", "q"}, 1, "the older form cut by a control key"},
    {{{"\x1b[<0;52;3M", 0}, {"\x1b", 10}}, {"click 3,52", "ESC"}, 1, "a lone ESC after a report is still Esc"},
};

TEST(KeyStream, MouseReportsAreEventsInOrderWithTheKeys) {
  for (const MouseCase& c : kMouseCases) {
    EXPECT_EQ(read_all(c.reads), c.out) << c.why;
    // A second stream is needed because read_all returns only the events and not its counters. The
    // moments are left out, as whether two presses pair up doesn't change how many reports were
    // taken.
    KeyStream s;
    for (const Read& r : c.reads) s.push_bytes(r.bytes, decode_up);
    s.flush();
    EXPECT_EQ(s.reports_taken(), c.reports) << c.why;
    // Mouse reports and terminal answers are counted apart; a report must never show up as a
    // dropped answer.
    EXPECT_EQ(s.answers_dropped(), 0) << c.why;
  }
}

// The wait grows only when the bytes can no longer be a typed key. ESC and ESC [ may still be one,
// so they get the short wait; from ESC [ < on it is a report, which gets the longer wait of an
// answer and stays hidden from has_key until its M arrives.
TEST(KeyStream, ABegunReportWaitsAsAnAnswerDoesAndALoneEscapeAsBefore) {
  KeyStream s;
  s.push_bytes("\x1b");
  EXPECT_EQ(s.wait_ms(), KeyStream::AFTER_ESCAPE_MS);
  s.push_bytes("[");
  EXPECT_EQ(s.wait_ms(), KeyStream::AFTER_ESCAPE_MS);
  s.push_bytes("<0;52");
  EXPECT_EQ(s.wait_ms(), KeyStream::WITHIN_ANSWER_MS);
  EXPECT_FALSE(s.has_key());
  s.push_bytes(";3M");
  EXPECT_FALSE(s.collecting());
  ASSERT_TRUE(s.has_key());
  EXPECT_EQ(s.pop(), KEY_MOUSE_EVENT);
}

// Unlike a held ESC, which is released as a key, the bytes of a begun report are thrown away when
// a decoded key cuts it. It still counts as one report taken.
TEST(KeyStream, ADecodedKeyCutsABegunReportAndIsKept) {
  KeyStream s;
  s.push_bytes("\x1b[<0;52");
  s.push(UP_CODE);
  EXPECT_EQ(drain(s), (std::vector<int>{UP_CODE}));
  EXPECT_EQ(s.reports_taken(), 1);
}

// Some terminals send ESC [ M for a function key, the same bytes that open an older mouse report.
// The decoder's answer wins, so the q stays a key and is not taken as the report's button byte.
TEST(KeyStream, AKeyOfTheOlderReportsFormIsTheKey) {
  constexpr int F1_CODE = 0x109;
  KeyStream s;
  s.push_bytes("\x1b[Mq", [](std::string_view seq) { return seq == "\x1b[M" ? F1_CODE : 0; });
  EXPECT_EQ(drain(s), (std::vector<int>{F1_CODE, 'q'}));
  EXPECT_EQ(s.reports_taken(), 0);
}

}  // namespace
}  // namespace tarvo::console_detail

namespace tarvo::console_detail {
namespace {

struct WrapCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
  const char* why;
};

// A word joins the line only if it fits with its blank. At width 20, "tarvo needs a" has 13
// characters and "terminal;" would make 23, so it starts the next line. At width 4 the long word
// is cut to abcd, efgh and ij, and xy goes below since "ij xy" is 5 wide. Width 0 gives no lines
// at all.
const WrapCase kWrapCases[] = {
    {"tarvo needs a terminal; this one is 60x20.", 20, {"tarvo needs a", "terminal; this one", "is 60x20."},
     "lines break between words"},
    {"one two", 7, {"one two"}, "a line exactly full"},
    {"abcdefghij xy", 4, {"abcd", "efgh", "ij", "xy"}, "a word longer than a line is cut"},
    {"a  b", 10, {"a b"}, "blanks between words"},
    {"anything", 0, {}, "no room"},
};

TEST(WrapWords, LinesBreakBetweenWords) {
  for (const WrapCase& c : kWrapCases) EXPECT_EQ(wrap_words(c.text, c.width), c.lines) << c.why;
}

}  // namespace
}  // namespace tarvo::console_detail
