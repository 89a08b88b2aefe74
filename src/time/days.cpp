#include "time/days.h"

#include <cmath>

namespace tarvo {
namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double HOURS_PER_DAY = 24.0;

}  // namespace

void reduce_range(double& value, double period) {
  value -= period * std::floor(value / period);
  // Rounding of value / period can leave the result a hair outside: a tiny
  // negative value plus the period rounds to the period itself.
  if (value < 0.0) value += period;
  if (value >= period) value -= period;
}

double mjd_day(double mjd) { return std::floor(mjd - 0.5) + 0.5; }

double mjd_hours(double mjd) { return (mjd - mjd_day(mjd)) * HOURS_PER_DAY; }

void nearest_second(double& mjd) {
  mjd = std::floor(mjd * SECONDS_PER_DAY + 0.5) / SECONDS_PER_DAY;
}

}  // namespace tarvo
