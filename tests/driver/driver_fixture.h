// The driver's tests start and end with the whole program at its initial
// state, on a fresh in-memory screen, which they read and type into.
#pragma once

#include <gtest/gtest.h>

#include "driver/main_screen.h"
#include "driver/run.h"
#include "driver/session.h"
#include "menus/data_menus.h"
#include "support/fixtures.h"
#include "support/object_fixtures.h"
#include "driver/month_calendar.h"
#include "term/console_memory.h"
#include "term/print.h"

namespace tarvo {

using DriverTest = ProgramStateTest;

}  // namespace tarvo
