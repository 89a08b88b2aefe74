// The paged picker: what a page shows, where the cursor goes on a short
// page, turning pages, the empty file, and what a pick loads.
#include "menus/object_picker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "time/report.h"
#include "support/fixtures.h"
#include "objects/database.h"
#include "support/temp_files.h"
#include "term/console_memory.h"

namespace tarvo {
namespace {

// Runs the picker on a temporary database with its keys queued beforehand, then looks at the
// screen as it stood when a given key was read. Screens count from 0, so at_key(0) is the first
// page before a key has acted and at_key(2) shows the effect of two keys. A page is a grid of 23
// rows by 9 columns below the status line, which makes 207 names, filled row by row. The tests
// that use pick() must call it before they look at a screen, because it writes the file, sets the
// path and queues the keys.
constexpr char kHelp[] = ". RETURN to select, p/n for previous/next page, q to quit";

// n fixed records named N000, N001, ...
std::string numbered_records(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    char line[64];
    // The zero-padded number is the record's index, so a name read from a cell tells which record
    // landed there.
    std::snprintf(line, sizeof line, "N%03d,f,1:0:0,2:0:0,3,2000\n", i);
    text += line;
  }
  return text;
}

// Holds the temporary file in a member, so it outlives the call to pick() and is replaced by the
// next one.
class ObjectPicker : public ProgramStateTest {
 protected:
  // Runs the picker on a database of those contents with the keys typed.
  int pick(const std::string& contents, const std::string& keys) {
    db_ = std::make_unique<TempFile>(contents);
    set_object_db_path(db_->path());
    memory_push_keys(keys);
    return pick_object(OBJ_X);
  }
  static const MemoryScreen& at_key(int n) { return memory_screen_at_key(n); }
  static std::string cell(const MemoryScreen& s, int row, int col, int width = 9) {
    // Screen rows and columns count from 1, the strings from 0.
    return s.rows[static_cast<std::size_t>(row) - 1].substr(static_cast<std::size_t>(col) - 1,
                                                            static_cast<std::size_t>(width));
  }
  // Reads the fixed elements only, so it suits picks of fixed records; a parabolic one has its
  // name elsewhere.
  std::string picked() const { return user_object(OBJ_X).fixed.name.data(); }

 private:
  std::unique_ptr<TempFile> db_;
};

TEST_F(ObjectPicker, CommentLinesBetweenRecordsShowNoName) {
  EXPECT_EQ(pick("First,f,1:0:0,2:0:0,3,2000\n# comment\n\n2000 digits\nSecond,f,1:0:0,2:0:0,3,2000\n",
                 "q"),
            -1);
  const MemoryScreen& s = at_key(0);
  // Second takes the very next cell, at column 10: the lines skipped between the records leave no
  // gap in the grid.
  EXPECT_EQ(s.rows[1], "First    Second" + std::string(65, ' '));
  EXPECT_EQ(s.rows[2], std::string(80, ' '));
  EXPECT_EQ(s.rows[0].substr(0, 13 + sizeof kHelp - 1), std::string("Page 1 (last)") + kHelp);
  EXPECT_EQ(s.cursor_row, 2);
  EXPECT_EQ(s.cursor_col, 1);
}

TEST_F(ObjectPicker, AFullPageIsTheLastWhenNoRecordFollows) {
  // 206 numbered records and the long name fill the 207 cells exactly. N205 is 22 * 9 + 7, so it
  // stands on the last row in column 7, at screen column 1 + 7 * 9 = 64.
  EXPECT_EQ(pick(numbered_records(206) + "Longer names,f,1:0:0,2:0:0,3,2000\n", "q"), -1);
  const MemoryScreen& s = at_key(0);
  EXPECT_EQ(s.rows[0].substr(0, 14), "Page 1 (last).");
  EXPECT_EQ(cell(s, 2, 1), "N000     ");
  EXPECT_EQ(cell(s, 24, 64), "N205     ");
  EXPECT_EQ(cell(s, 24, 73, 8), "Longer  ") << "the last cell shows 7 characters";
}

TEST_F(ObjectPicker, OneRecordMoreMakesASecondPage) {
  // n to the second page, which holds N207 alone; RETURN picks it.
  EXPECT_EQ(pick(numbered_records(208), "n\r"), 0);
  EXPECT_EQ(at_key(0).rows[0].substr(0, 8), "Page 1. ");
  const MemoryScreen& second = at_key(1);
  EXPECT_EQ(second.rows[0].substr(0, 14), "Page 2 (last).");
  EXPECT_EQ(second.rows[1], "N207" + std::string(76, ' '));
  EXPECT_EQ(second.rows[2], std::string(80, ' '));
  EXPECT_EQ(picked(), "N207");

  // p back to page 1 and a pick there; n on the last page and p on the
  // first do nothing.
  reset_all_for_tests();
  // After p, n, n and p the picker is on page 1 again; l and j then move to column 1 of row 1,
  // cell 1 * 9 + 1 = 10, which is N010.
  EXPECT_EQ(pick(numbered_records(208), "pnnplj\r"), 0);
  EXPECT_EQ(at_key(1).rows[0].substr(0, 8), "Page 1. ") << "p on the first page";
  EXPECT_EQ(at_key(2).rows[0].substr(0, 8), "Page 2 (");
  EXPECT_EQ(at_key(3).rows[0].substr(0, 8), "Page 2 (") << "n on the last page";
  EXPECT_EQ(at_key(4).rows[0].substr(0, 8), "Page 1. ");
  EXPECT_EQ(picked(), "N010") << "row 1, column 1";
}

// On a page of 10 names the second row holds one cell.
TEST_F(ObjectPicker, TheCursorStaysOnShownCells) {
  struct Case {
    const char* keys;
    int row, col;  // screen place after the keys
    const char* why;
  };
  // Places are screen places: grid row r is on screen row 2 + r, and grid column c starts at 1 + 9
  // * c, so column 8 is at 73.
  constexpr Case kCases[] = {
      {"j", 3, 1, "down to row 1, column 0 (cell 9)"},
      {"jj", 2, 1, "down again wraps to row 0"},
      {"jl", 3, 1, "right on row 1 comes back to column 0"},
      {"jh", 3, 1, "left on row 1 goes to the last cell, column 0"},
      {"h", 2, 73, "left from column 0 wraps to column 8"},
      {"hl", 2, 1, "right from column 8 wraps to column 0"},
      {"k", 3, 1, "up from row 0 wraps to the lowest row shown in the column"},
      {"lk", 2, 10, "up in a column with one row shown stays"},
      {"lj", 2, 10, "down in that column wraps to row 0"},
      {"x!", 2, 1, "other keys do nothing"},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.keys);
    reset_all_for_tests();
    const std::string keys = k.keys;
    pick(numbered_records(10), keys + "q");
    // The index equals the number of keys before q, so this is the screen as q was read, after the
    // last move.
    const MemoryScreen& s = at_key(static_cast<int>(keys.size()));
    EXPECT_EQ(s.cursor_row, k.row) << k.why;
    EXPECT_EQ(s.cursor_col, k.col) << k.why;
  }
}

TEST_F(ObjectPicker, AnEmptyFileShowsAnEmptyLastPage) {
  // Neither RETURN nor blank picks, the cursor keys find nothing to move
  // to, and q leaves.
  EXPECT_EQ(pick("# only a comment\n", "\r hjkl\x0cq"), -1);
  const MemoryScreen& s = at_key(0);
  EXPECT_EQ(s.rows[0].substr(0, 14), "Page 1 (last).");
  EXPECT_EQ(s.rows[1], std::string(80, ' '));
  EXPECT_EQ(memory_keys_left(), 0);
  EXPECT_EQ(user_object(OBJ_X).kind, OBJ_UNDEFINED);
}

TEST_F(ObjectPicker, AGridNameIsCutButTheRecordIsLoadedWhole) {
  EXPECT_EQ(pick("Hale-Bopp 1995,p,4/1.5/1997,89.4,130.6,0.914,282.5,2000.0,-0.5,3.9\n", " "), 0);
  // A cell of nine columns shows eight characters of the name and a blank; the tenth column
  // already belongs to the next cell, which is empty.
  EXPECT_EQ(at_key(0).rows[1].substr(0, 10), "Hale-Bop  ");
  EXPECT_EQ(user_object(OBJ_X).kind, OBJ_PARABOLIC);
  EXPECT_STREQ(user_object(OBJ_X).parabolic.name.data(), "Hale-Bopp 1995");
  EXPECT_EQ(user_object(OBJ_X).on, 0) << "the object menu turns it on, not the picker";
}

// Here l moves to N001, and Ctrl-L puts the cursor back on the first cell, so RETURN picks N000.
TEST_F(ObjectPicker, CtrlLShowsThePageAgainFromTheFile) {
  EXPECT_EQ(pick(numbered_records(3), "l\x0c\r"), 0);
  EXPECT_EQ(at_key(2).cursor_col, 1) << "the page shown afresh, the cursor at its start";
  EXPECT_EQ(picked(), "N000");
}

// The answer 0 says that a name was chosen, not that it loaded; a caller has to look at the
// object's kind to know that.
TEST_F(ObjectPicker, AMalformedRecordPickedIsReportedAndStillAPick) {
  EXPECT_EQ(pick("Broken,f,1:0:0\n", "\r"), 0);
  EXPECT_EQ(last_report(), "Need ra,dec,mag,D[,siz] for fixed object Broken");
  EXPECT_EQ(user_object(OBJ_X).kind, OBJ_UNDEFINED);
}

TEST_F(ObjectPicker, AFileThatCannotBeOpenedIsReportedAndTheScreenLeftAlone) {
  print_at(5, 5, "main screen");
  set_object_db_path("/nonexistent/tarvo.db");
  // Called directly, since pick() would write a file that can be opened. No key is queued, and the
  // text put on the screen beforehand shows that nothing was cleared.
  EXPECT_EQ(pick_object(OBJ_X), -1);
  EXPECT_EQ(last_report(), "Can not open database file /nonexistent/tarvo.db");
  EXPECT_EQ(memory_text_at(5, 5, 11), "main screen");
}

}  // namespace
}  // namespace tarvo
