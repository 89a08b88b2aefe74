// The driver's tests start and end with the whole program at its initial
// state, on a fresh in-memory screen, which they read and type into.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "driver/main_screen.h"
#include "driver/run.h"
#include "driver/session.h"
#include "menus/data_menus.h"
#include "support/fixtures.h"
#include "support/object_fixtures.h"
#include "support/temp_files.h"
#include "driver/month_calendar.h"
#include "term/console_memory.h"
#include "term/print.h"

namespace tarvo {

using DriverTest = ProgramStateTest;

// A driver test with a scratch folder of its own, removed at the end.
class ScratchFolderDriverTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    char pattern[] = "/tmp/tarvo-driver-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    DriverTest::TearDown();
  }
  std::string dir_;
};

}  // namespace tarvo
