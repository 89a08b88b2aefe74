// What the fuzz targets share: the program's state put back as at start-up
// before each input, so every input runs on a scratch state of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "astro/report.h"
#include "astro/rise_set.h"
#include "driver/main_screen.h"
#include "driver/run.h"
#include "menus/data_menus.h"
#include "objects/objects.h"
#include "search/field_log.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "time/clock.h"
#include "time/month_calendar.h"

namespace tarvo::fuzz {

inline void reset_program_state() {
  console_use_memory();
  resume_output();
  clear_field_widths(1, SCREEN_ROWS);
  field_log_reset_for_tests();
  run_state_reset_for_tests();
  main_screen_reset_for_tests();
  month_calendar_reset_for_tests();
  data_menus_reset_for_tests();
  rise_set_reset_for_tests();
  body_position_reset_for_tests();
  objects_reset_for_tests();
  planets_reset_for_tests();
  angles_reset_for_tests();
  nutation_reset_for_tests();
  clock_reset_for_tests();
  set_report_sink(nullptr);
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A failed property: a crash the fuzzer reports with the input.
inline void require(bool property) {
  if (!property) __builtin_trap();
}

}  // namespace tarvo::fuzz
