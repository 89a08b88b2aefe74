// scan_date over the date of any moment, then the date made a moment again
// as the date fields do (cal_mjd, and the calendar date of the result).
#include <cmath>
#include <cstring>

#include "fuzz_support.h"
#include "time/scan.h"
#include "time/calendar.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double moment = 36525.0;
  if (size >= 8) {
    std::memcpy(&moment, data, 8);
    data += 8, size -= 8;
    if (!std::isfinite(moment)) moment = 36525.0;
  }
  int month, year;
  double day;
  mjd_cal(moment, month, day, year);
  scan_date(fuzz::as_text(data, size), month, day, year);
  if (year == 0 || !std::isfinite(day)) return 0;
  const double date = cal_mjd(month, day, year);
  int m2, y2;
  double d2;
  mjd_cal(date, m2, d2, y2);
  mjd_dow(date);
  mjd_dpm(date);
  mjd_year(date);
  return 0;
}
