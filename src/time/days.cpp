/*
 * Splits a moment at its UT midnight, from which mjd_hours counts, and rounds moments in place to
 * whole seconds.
 */
#include "time/days.h"

#include <cmath>

namespace tarvo {
namespace {

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double HOURS_PER_DAY = 24.0;

}  // namespace

double mjd_day(double mjd) { return std::floor(mjd - 0.5) + 0.5; }

double mjd_hours(double mjd) { return (mjd - mjd_day(mjd)) * HOURS_PER_DAY; }

void nearest_second(double& mjd) {
  mjd = std::floor(mjd * SECONDS_PER_DAY + 0.5) / SECONDS_PER_DAY;
}

}  // namespace tarvo
