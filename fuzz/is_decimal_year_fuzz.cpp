// is_decimal_year on any text; a text it takes for a decimal year is then
// made a moment as the date fields make it.
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "time/scan.h"
#include "time/calendar.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(fuzz::as_text(data, size));
  if (!is_decimal_year(text)) return 0;
  const double year = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(year)) return 0;
  const double mjd = year_mjd(year);
  int month, y;
  double day;
  mjd_cal(mjd, month, day, y);
  mjd_year(mjd);
  return 0;
}
