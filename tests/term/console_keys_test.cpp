// The key stream: keys pass in order, the terminal's answers are dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term/console_keys.h"

namespace tarvo::console_detail {
namespace {

constexpr int UP_CODE = 0x103;

int decode_up(std::string_view sequence) { return sequence == "\x1bOA" ? UP_CODE : 0; }

std::vector<int> drain(KeyStream& s) {
  std::vector<int> out;
  while (s.has_key()) out.push_back(s.pop());
  return out;
}

std::vector<int> bytes_of(std::string_view text) {
  std::vector<int> out;
  for (char ch : text) out.push_back(static_cast<unsigned char>(ch));
  return out;
}

struct StreamCase {
  const char* input;
  std::vector<int> keys;  // after a flush
  int dropped;
  const char* why;
};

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
    s.flush();
    EXPECT_EQ(drain(s), c.keys) << c.why;
    EXPECT_EQ(s.answers_dropped(), c.dropped) << c.why;
  }
}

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

TEST(KeyStream, ADecodedKeyEndsABegunSequence) {
  KeyStream s;
  s.push(27);
  EXPECT_EQ(s.wait_ms(), KeyStream::AFTER_ESCAPE_MS);
  s.push(UP_CODE);
  EXPECT_EQ(drain(s), (std::vector<int>{27, UP_CODE}));
}

TEST(KeyStream, ManyKeysAreKeptWithoutLimit) {
  const std::string paste(5000, 'h');
  KeyStream s;
  s.push_bytes(paste);
  s.push_bytes("\x1b[?1;2cq");
  EXPECT_EQ(drain(s).size(), paste.size() + 1);
}

TEST(KeyStream, AnOverlongApcGoesOutAsKeys) {
  KeyStream s;
  s.push_bytes("\x1b_G" + std::string(KeyStream::LONGEST_ANSWER, 'a'));
  s.flush();
  EXPECT_EQ(drain(s).size(), KeyStream::LONGEST_ANSWER + 3);
  EXPECT_EQ(s.answers_dropped(), 0);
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
