// Reports of the computing modules on the message line.
#include <gtest/gtest.h>

#include "astro/report.h"
#include "term/console_memory.h"
#include "driver/hooks.h"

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

}  // namespace
}  // namespace tarvo
