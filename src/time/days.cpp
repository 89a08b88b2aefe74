#include "time/days.h"

#include <cmath>

namespace tarvo {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kHoursPerDay = 24.0;

}  // namespace

void reduce_range(double& value, double period) {
  value -= period * std::floor(value / period);
  // Rounding of value / period can leave the result a hair outside: a tiny
  // negative value plus the period rounds to the period itself.
  if (value < 0.0) value += period;
  if (value >= period) value -= period;
}

double mjd_day(double mjd) { return std::floor(mjd - 0.5) + 0.5; }

double mjd_hours(double mjd) { return (mjd - mjd_day(mjd)) * kHoursPerDay; }

void nearest_second(double& mjd) {
  mjd = std::floor(mjd * kSecondsPerDay + 0.5) / kSecondsPerDay;
}

}  // namespace tarvo
