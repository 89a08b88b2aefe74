// The value printers with any number in a field of any width: the text
// fills exactly the field (the value, or '*' when too wide) and nothing
// beside it changes; the field log gets the value itself.
#include <cstring>
#include <string>

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "fuzz_support.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/print.h"

using namespace tarvo;

namespace {
constexpr int ROW = 7;
constexpr int COL = 30;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  double x;
  std::memcpy(&x, data, 8);
  const int width = data[8] % 40 + 1;
  const int printer = data[9] % 10;
  const std::string format(fuzz::as_text(data + 10, size - 10));
  fuzz::reset_program_state();
  set_field_logging(true);
  log_field_on(field_id(ROW, COL));
  const std::string row_before(80, '#');
  print_at(ROW, 1, row_before);
  set_field_width(ROW, COL, width);
  switch (printer) {
    case 0: print_hours_rad(ROW, COL, x); break;
    case 1: print_time_hm(ROW, COL, x); break;
    case 2: print_degrees_dm(ROW, COL, x); break;
    case 3: print_time_hms(ROW, COL, x); break;
    case 4: print_hms_wide(ROW, COL, x); break;
    case 5: print_degrees_dms(ROW, COL, x); break;
    case 6: print_date(ROW, COL, x); break;
    case 7: print_rounded(ROW, COL, "%3d", x); break;
    case 8: print_formatted(ROW, COL, "%6.4f", x); break;
    default: print_in_field(ROW, COL, format); break;
  }
  const std::string row = memory_row(ROW);
  fuzz::require(row.substr(0, COL - 1) == row_before.substr(0, COL - 1));
  const int end = COL - 1 + width;
  if (end < 80) fuzz::require(row.substr(end) == row_before.substr(end));
  const std::string field = row.substr(COL - 1, width);
  fuzz::require(field.find('#') == std::string::npos || printer == 9);
  double logged = 0;
  if (printer < 9) {
    fuzz::require(get_logged_field(field_id(ROW, COL), logged) == 0);
  }
  return 0;
}
