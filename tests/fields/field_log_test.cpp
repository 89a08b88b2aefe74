// The field log's counting rules, its limit and the "nothing is on" short cut.
#include <gtest/gtest.h>

#include <string>

#include "fields/field_log.h"

namespace tarvo {
namespace {

// The log is state shared by the whole test program and reached through free functions, so each
// test starts from a reset log with the switch on and resets it again at the end. A test that
// turns the switch off cannot affect the next one.
class FieldLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field_log_reset_for_tests();
    set_field_logging(true);
  }
  void TearDown() override { field_log_reset_for_tests(); }
};

// Both ids fit (row - 1) * 80 + (col - 1): 2 * 80 + 47 = 207 and 2 * 80 + 32 = 192.
constexpr FieldId LAT = field_id(3, 48);  // 207
constexpr FieldId LST = field_id(3, 33);  // 192

// Tells registration from the return code alone, so it also works before any value has been
// stored; the value read is dropped.
bool registered(FieldId f) {
  double value;
  return get_logged_field(f, value) == 0;
}

TEST_F(FieldLogTest, TwoRegistrationsNeedTwoReleases) {
  ASSERT_EQ(log_field_on(LAT), 0);
  ASSERT_EQ(log_field_on(LAT), 0);
  log_field_off(LAT);
  EXPECT_TRUE(registered(LAT));
  log_field_off(LAT);
  EXPECT_FALSE(registered(LAT));
}

TEST_F(FieldLogTest, CountNeverGoesBelowZero) {
  ASSERT_EQ(log_field_on(LAT), 0);
  // One registration meets three releases: the count goes 1 to 0 and stays there. Were it to fall
  // to -2, the next registration would only bring it to -1 and the field would not be held.
  for (int i = 0; i < 3; ++i) log_field_off(LAT);
  log_field_off(LST);  // never registered: ignored
  // One registration after the releases holds it again, and one release frees it.
  ASSERT_EQ(log_field_on(LAT), 0);
  EXPECT_TRUE(registered(LAT));
  log_field_off(LAT);
  EXPECT_FALSE(registered(LAT));
}

TEST_F(FieldLogTest, ThirtyThirdFieldIsRefused) {
  // Different columns of row 13 give different ids, so each call takes an entry of its own until
  // the table is full.
  for (int i = 0; i < FIELD_LOG_SIZE; ++i) ASSERT_EQ(log_field_on(field_id(13, 1 + i)), 0) << i;
  EXPECT_EQ(log_field_on(field_id(14, 1)), -1);
  // This succeeds on a full table because it needs no new entry. It leaves (13, 1) with a count of
  // 2, so the release below uses (13, 5), whose single registration frees its entry at once.
  EXPECT_EQ(log_field_on(field_id(13, 1)), 0) << "a field already held only counts up";
  log_field_off(field_id(13, 5));
  EXPECT_EQ(log_field_on(field_id(14, 1)), 0) << "a released entry is free again";
}

TEST_F(FieldLogTest, StoresValueAndTextOfRegisteredFields) {
  ASSERT_EQ(log_field_on(LAT), 0);
  EXPECT_EQ(log_field_value(3, 48, 0.7, "  40:30:00"), 0);
  EXPECT_EQ(log_field_value(3, 33, 1.0, "12:00:00"), -1) << "not registered";
  double value = 0;
  std::string text;
  ASSERT_EQ(get_logged_field(LAT, value, &text), 0);
  EXPECT_EQ(value, 0.7);
  EXPECT_EQ(text, "  40:30:00");
  EXPECT_EQ(get_logged_field(LST, value, &text), -1);
}

TEST_F(FieldLogTest, TextIsCutToFifteenCharacters) {
  ASSERT_EQ(log_field_on(LAT), 0);
  // Eighteen characters go in; the ten digits and A to E are kept, FGH is dropped.
  ASSERT_EQ(log_field_value(3, 48, 1.0, "1234567890ABCDEFGH"), 0);
  double value;
  std::string text;
  ASSERT_EQ(get_logged_field(LAT, value, &text), 0);
  EXPECT_EQ(text, "1234567890ABCDE");
}

TEST_F(FieldLogTest, NothingOnChangesNothing) {
  ASSERT_EQ(log_field_on(LAT), 0);
  ASSERT_EQ(log_field_value(3, 48, 1.0, "one"), 0);
  set_field_logging(false);  // nothing is on
  // With the switch off, 0 does not mean that the value was stored.
  EXPECT_EQ(log_field_value(3, 48, 2.0, "two"), 0);
  EXPECT_EQ(log_field_value(3, 33, 2.0, "two"), 0) << "the table is not looked at";
  double value;
  std::string text;
  // Reading back ignores the switch, which is how the old value can be checked here.
  ASSERT_EQ(get_logged_field(LAT, value, &text), 0);
  EXPECT_EQ(value, 1.0);
  EXPECT_EQ(text, "one");
}

TEST_F(FieldLogTest, ReusedEntryKeepsItsLastValueUntilPrinted) {
  // The lowest free entry is taken and not cleared: the new field reads what
  // the entry last held.
  ASSERT_EQ(log_field_on(LAT), 0);
  // LST holds the second entry, so releasing LAT leaves a gap below an entry in use.
  ASSERT_EQ(log_field_on(LST), 0);
  ASSERT_EQ(log_field_value(3, 48, 5.0, "five"), 0);
  log_field_off(LAT);
  ASSERT_EQ(log_field_on(field_id(4, 48)), 0);
  double value;
  std::string text;
  ASSERT_EQ(get_logged_field(field_id(4, 48), value, &text), 0);
  EXPECT_EQ(value, 5.0);
  EXPECT_EQ(text, "five");
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

TEST_F(FieldLogTest, FieldLoggedFollowsRegistrationAndTheSwitch) {
  EXPECT_FALSE(field_logged(3, 48));
  ASSERT_EQ(log_field_on(LAT), 0);
  ASSERT_EQ(log_field_on(LAT), 0);
  EXPECT_TRUE(field_logged(3, 48));
  EXPECT_FALSE(field_logged(3, 33));
  log_field_off(LAT);
  EXPECT_TRUE(field_logged(3, 48)) << "one registration still holds it";
  set_field_logging(false);
  EXPECT_FALSE(field_logged(3, 48)) << "nothing is on";
  set_field_logging(true);
  // The switch is back on before this release, so the last check fails only on the count.
  log_field_off(LAT);
  EXPECT_FALSE(field_logged(3, 48));
}

// LAT is never registered here: the mark does not depend on registration.
TEST_F(FieldLogTest, ValuesOnlyIsKeptPerPositionUntilCleared) {
  EXPECT_FALSE(values_only(3, 48));
  set_values_only(LAT, true);
  EXPECT_TRUE(values_only(3, 48));
  EXPECT_FALSE(values_only(3, 33));
  set_values_only(LAT, false);
  EXPECT_FALSE(values_only(3, 48));
  set_values_only(LAT, true);
  field_log_reset_for_tests();
  EXPECT_FALSE(values_only(3, 48));
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// What a printer owes the log, by the position's state: nothing, the
// value alone (stored at once with an empty text), or the value with its
// text (nothing stored yet).
TEST_F(FieldLogTest, WhatAPrinterOwesTheLogFollowsRegistrationValuesOnlyAndTheSwitch) {
  struct Case {
    bool registered;
    bool only;
    bool on;
    LogDue due;
  };
  const Case cases[] = {
      {false, false, true, LogDue::NONE}, {false, true, true, LogDue::NONE},
      {true, false, true, LogDue::TEXT},  {true, true, true, LogDue::VALUE},
      {true, true, false, LogDue::NONE},  {true, false, false, LogDue::NONE},
  };
  for (const Case& k : cases) {
    // SetUp runs once per test, not once per case, so the loop resets the log itself.
    field_log_reset_for_tests();
    set_field_logging(true);
    if (k.registered) {
      ASSERT_EQ(log_field_on(LAT), 0);
      // Stored while the switch is still on; with it off, "one" would never reach the table.
      ASSERT_EQ(log_field_value(3, 48, 1.0, "one"), 0);
    }
    set_values_only(LAT, k.only);
    set_field_logging(k.on);
    const std::string why = std::string(k.registered ? "registered" : "not registered") +
                            (k.only ? ", values only" : "") + (k.on ? ", on" : ", off");
    EXPECT_EQ(log_value_if_only(3, 48, 2.0), k.due) << why;
    // Reading an unregistered field returns -1, which would end the test at the ASSERT below.
    if (!k.registered) continue;
    double value = 0.0;
    std::string text;
    ASSERT_EQ(get_logged_field(LAT, value, &text), 0);
    EXPECT_EQ(value, k.due == LogDue::VALUE ? 2.0 : 1.0) << why;
    EXPECT_EQ(text, k.due == LogDue::VALUE ? "" : "one") << why;
  }
}

}  // namespace
}  // namespace tarvo
