// The Listing and Plot menus on the in-memory screen, with a scripted
// picker in place of field selection: the items they offer, the fields
// they keep and release, and the messages on the message line.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "menus/listing_menu.h"
#include "menus/plot_menu.h"
#include "fields/screen_layout.h"
#include "output/listing.h"
#include "output/plot.h"
#include "search/solver.h"
#include "support/fixtures.h"
#include "support/message_lines.h"
#include "support/temp_files.h"
#include "term/console_memory.h"

namespace tarvo {
namespace {

// What the picker hands out in turn (0 is q), and the prompts and starts
// it was called with.
std::deque<FieldId> picks;
std::vector<std::string> prompts;
std::vector<FieldId> starts;

FieldId scripted_pick(FieldId start, std::string_view prompt, std::string_view help) {
  EXPECT_EQ(help, "move and RETURN to select a field, or q to quit");
  starts.push_back(start);
  prompts.emplace_back(prompt);
  if (picks.empty()) return 0;
  const FieldId f = picks.front();
  picks.pop_front();
  return f;
}


class OutputMenus : public ProgramStateTest {
 protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    picks.clear();
    prompts.clear();
    starts.clear();
  }
};

constexpr FieldId UTC_TIME = field_id(4, 5);
constexpr FieldId UTC_DATE = field_id(4, 14);
constexpr FieldId SUN_ALT = field_id(13, 26);

TEST_F(OutputMenus, ListingItemsStandAfterSelectAtColumnsNineTwentyFourAndFortyEight) {
  picks = {UTC_DATE};
  // Select fields; the picker gives one field and then q; the menu again,
  // now with Begin listing; q leaves.
  memory_push_keys("\rq");
  listing_menu(scripted_pick);
  const std::vector<std::string> lines = message_lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Select: Select fields, Display a listing file");
  EXPECT_EQ(lines[1], "Select: Select fields, Display a listing file, Begin listing");
  EXPECT_EQ(lines[1].find("Display"), 23u);
  EXPECT_EQ(lines[1].find("Begin"), 47u);
  EXPECT_EQ(prompts, (std::vector<std::string>{"select field for column 1 or q to quit",
                                               "select field for column 2 or q to quit"}));
  EXPECT_EQ(starts, (std::vector<FieldId>{UTC_TIME, UTC_DATE}))
      << "from the UTC time, then the previous choice";
  ASSERT_EQ(listed_fields().size(), 1u);
  EXPECT_EQ(listed_fields()[0], UTC_DATE);
  EXPECT_FALSE(listing_on());
}

TEST_F(OutputMenus, TenColumnsAreAllAListingTakes) {
  for (int i = 0; i < 10; ++i) picks.push_back(field_id(13, 4 + i));
  picks.push_back(UTC_TIME);
  memory_push_keys("\r q");  // Select fields, the message acknowledged, q
  listing_menu(scripted_pick);
  EXPECT_EQ(prompts.size(), 10u) << "no eleventh column is asked for";
  EXPECT_EQ(listed_fields().size(), 10u);
  EXPECT_TRUE(shown("Sorry; can not list any more fields."));
}

TEST_F(OutputMenus, ListingAFullFieldLogStopsAtTheFieldItCannotTake) {
  for (int i = 0; i < FIELD_LOG_SIZE - 1; ++i) ASSERT_EQ(log_field_on(field_id(20, 1 + i)), 0);
  picks = {UTC_TIME, UTC_DATE, SUN_ALT};
  memory_push_keys("\r q");
  listing_menu(scripted_pick);
  EXPECT_EQ(prompts.size(), 2u);
  ASSERT_EQ(listed_fields().size(), 1u);
  EXPECT_TRUE(shown("Sorry; can not list any more fields."));
}

TEST_F(OutputMenus, ListedSearchFunctionThatIsNotDefinedIsNotBegun) {
  picks = {FIELD_SEARCH};
  memory_push_keys("\rll\r ");
  listing_menu(scripted_pick);
  EXPECT_TRUE(search_listed());
  EXPECT_TRUE(shown("Listing search function but it is not defined."));
  EXPECT_FALSE(listing_on());
}

TEST_F(OutputMenus, UnreadableFileToDisplayIsReportedWithTheSystemsText) {
  memory_push_keys("l\rno-such-file\r q");
  listing_menu(scripted_pick);
  EXPECT_TRUE(shown("can not open no-such-file: No such file or directory"));
  EXPECT_EQ(listing_file_name(), "no-such-file") << "the name typed becomes the current one";
}

TEST_F(OutputMenus, StateFieldsWriteOnlyOnChangeOrWhenForced) {
  show_list_state(false);
  show_plot_state(false);
  EXPECT_EQ(memory_text_at(7, 21, 3), "off");
  EXPECT_EQ(memory_text_at(9, 21, 3), "off");
  console_use_memory();
  show_list_state(false);
  EXPECT_EQ(memory_text_at(7, 21, 3), "   ") << "unchanged: not written";
  show_list_state(true);
  EXPECT_EQ(memory_text_at(7, 21, 3), "off");
}

TEST_F(OutputMenus, PlotLineKeptWithItsLabelAndTheNextStartsAtItsLastField) {
  const FieldId moon_alt = field_id(14, 26);
  picks = {UTC_TIME, moon_alt, 0, UTC_DATE, SUN_ALT, UTC_TIME};
  // Select fields; label M; line 2 with a z and the label z; line 3: q.
  memory_push_keys("\rM\rz\rq");
  plot_menu(scripted_pick);
  ASSERT_EQ(plot_lines().size(), 2u);
  EXPECT_EQ(plot_lines()[0].label, 'M');
  EXPECT_EQ(plot_lines()[0].y, moon_alt);
  EXPECT_EQ(plot_lines()[0].z, 0);
  EXPECT_EQ(plot_lines()[1].label, 'z');
  EXPECT_EQ(plot_lines()[1].z, UTC_TIME);
  EXPECT_EQ(prompts, (std::vector<std::string>{
                         "select x field for line 1", "select y field for line 1",
                         "select z field for line 1 (q for no z)", "select x field for line 2",
                         "select y field for line 2", "select z field for line 2 (q for no z)",
                         "select x field for line 3"}));
  // Each pick starts at the one before; line 2 at line 1's y (it had no z).
  EXPECT_EQ(starts, (std::vector<FieldId>{UTC_TIME, UTC_TIME, moon_alt, moon_alt, UTC_DATE, SUN_ALT,
                                          UTC_TIME}));
  EXPECT_TRUE(
      shown("Select: Select fields, Display a plot file, Cartesian coords, Begin plotting"));
  EXPECT_TRUE(shown("enter a one-character label for line 2: "));
}

TEST_F(OutputMenus, PlotLineGivenUpReleasesWhatItRegistered) {
  // The log holds room for two more fields: line 1's x and y, and no z.
  for (int i = 0; i < FIELD_LOG_SIZE - 2; ++i) ASSERT_EQ(log_field_on(field_id(20, 1 + i)), 0);
  picks = {UTC_TIME, FIELD_SEARCH, SUN_ALT};
  memory_push_keys("\r q");
  plot_menu(scripted_pick);
  EXPECT_TRUE(plot_lines().empty());
  EXPECT_TRUE(shown("Sorry; can not log any more fields."));
  EXPECT_FALSE(plot_lines_use_search()) << "the Search field of a line given up is not recorded";
  // Both released: two fields fit again.
  EXPECT_EQ(log_field_on(field_id(21, 1)), 0);
  EXPECT_EQ(log_field_on(field_id(21, 2)), 0);
  EXPECT_EQ(log_field_on(field_id(21, 3)), -1);
}

TEST_F(OutputMenus, PlotModeItemTogglesBetweenCartesianAndPolar) {
  memory_push_keys("ll\r\rq");
  plot_menu(scripted_pick);
  const std::vector<std::string> lines = message_lines();
  EXPECT_TRUE(shown("Select: Select fields, Display a plot file, Cartesian coords"));
  EXPECT_TRUE(shown("Select: Select fields, Display a plot file, Polar coords"));
  EXPECT_EQ(lines.back(), "Select: Select fields, Display a plot file, Cartesian coords");
}

}  // namespace
}  // namespace tarvo
