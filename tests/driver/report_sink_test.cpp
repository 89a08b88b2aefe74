// Reports of the computing modules on the message line.
#include <gtest/gtest.h>

#include <string>

#include "time/report.h"
#include "term/console_memory.h"
#include "driver/hooks.h"
#include "term/print.h"

namespace tarvo {
namespace {

TEST(ReportSink, NotesShowAndErrorsWaitForAKey) {
  console_use_memory();
  install_report_sink();
  memory_push_keys("xy");
  report_note("a note");
  EXPECT_EQ(memory_text_at(1, 1, 7), "a note ");
  EXPECT_EQ(memory_keys_left(), 2);
  report_error("an error");
  EXPECT_EQ(memory_text_at(1, 1, 9), "an error ");
  EXPECT_EQ(memory_keys_left(), 1);
  set_report_sink(nullptr);
  console_use_memory();
}

// A report of a long record or file name shows what fits on the message
// line: the rest would run on into the screen below it.
TEST(ReportSink, ALongReportStaysOnTheMessageLine) {
  console_use_memory();
  install_report_sink();
  print_at(2, 1, "row two");
  memory_push_keys("x");
  const std::string path = "/a/directory/" + std::string(80, 'd') + "/tarvo.db";
  report_error("Can not open database file " + path);
  EXPECT_EQ(memory_text_at(1, 1, 80), ("Can not open database file " + path).substr(0, 80));
  EXPECT_EQ(memory_text_at(2, 1, 8), "row two ");
  EXPECT_EQ(memory_keys_left(), 0);
  set_report_sink(nullptr);
  console_use_memory();
}

}  // namespace
}  // namespace tarvo
