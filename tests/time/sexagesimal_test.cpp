// Sexagesimal splitting and joining.
#include "time/sexagesimal.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// whole, min and sec hold sizes without a sign; negative carries it, so -0.25 is 0, 15, 0 with the
// flag set.
struct SplitCase {
  double x;
  int whole, min, sec;
  bool negative;
  const char* why;
};

// Rounding is done to the nearest second before the parts are final: 59:59.7 is 3599.7 s, which
// becomes 3600 s and so 1:00:00. Beyond the largest int the whole part stays at 2147483647 with
// minutes and seconds 0.
const SplitCase kSplitCases[] = {
    {1.99999, 2, 0, 0, false, "1:59:59.964 rounds to 2:00:00, not 1:59:60"},
    {-0.25, 0, 15, 0, true, "sign flag with a zero whole part"},
    {25.5, 25, 30, 0, false, "no modulus"},
    {-0.0001, 0, 0, 0, false, "-0.36 s shows as zero and loses its sign"},
    {59.0 / 60 + 59.7 / 3600, 1, 0, 0, false, "59:59.5 carries through minutes into the whole part"},
    {2147483647.999995, 2147483647, 0, 0, false, "no carry past the largest whole part"},
    {-2147483648.0 * 61.0 / 60.0, 2147483647, 0, 0, true, "nor minutes past the largest int"},
    {-1e300, 2147483647, 0, 0, true, "a huge negative value keeps its sign"},
    {2147483646.99999, 2147483647, 0, 0, false, "a carry up to the largest whole part is fine"},
};

TEST(SexaSplit, RoundsAndCarries) {
  for (const SplitCase& c : kSplitCases) {
    // Start values that no case expects, and the opposite flag, reveal an output that was never
    // written.
    int whole = -1, min = -1, sec = -1;
    bool negative = !c.negative;
    sexa_split(c.x, whole, min, sec, negative);
    EXPECT_EQ(whole, c.whole) << c.why;
    EXPECT_EQ(min, c.min) << c.why;
    EXPECT_EQ(sec, c.sec) << c.why;
    EXPECT_EQ(negative, c.negative) << c.why;
  }
}

// joined can differ from x, because the split rounds to whole seconds: -0.0002 is -0.72 s, which
// comes back as -1 s.
struct SignedCase {
  double x;
  int whole, min, sec;
  double joined;  // sexa_join of the components
  const char* why;
};

const SignedCase kSignedCases[] = {
    {-1.5, -1, 30, 0, -1.5, "sign on the whole part"},
    {-0.25, 0, -15, 0, -0.25, "on the minutes when the whole part is 0"},
    {-0.0002, 0, 0, -1, -1.0 / 3600, "on the seconds when both are 0 (0.72 s rounds to 1)"},
    {-0.0001, 0, 0, 0, 0.0, "no sign on zero"},
};

TEST(SexaSplitSigned, PutsTheSignOnTheFirstNonZeroComponent) {
  for (const SignedCase& c : kSignedCases) {
    int whole, min, sec;
    sexa_split_signed(c.x, whole, min, sec);
    EXPECT_EQ(whole, c.whole) << c.why;
    EXPECT_EQ(min, c.min) << c.why;
    EXPECT_EQ(sec, c.sec) << c.why;
    EXPECT_DOUBLE_EQ(sexa_join(whole, min, sec), c.joined) << c.why;
  }
}

TEST(SexaJoin, SignFromTheFirstNegativeComponent) {
  EXPECT_DOUBLE_EQ(sexa_join(0, -30, 0), -0.5);
  // The minus covers the whole value: -5, 20, 30 is -5.341667, whereas adding the parts as they
  // stand would give -4.658333.
  EXPECT_DOUBLE_EQ(sexa_join(-5, 20, 30), -(5 + 20.5 / 60));
  EXPECT_DOUBLE_EQ(sexa_join(1, 30, 0), 1.5);
  EXPECT_DOUBLE_EQ(sexa_join(0, 0, -36), -0.01);
}

}  // namespace
}  // namespace tarvo
