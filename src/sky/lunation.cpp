#include "sky/lunation.h"

#include <cmath>

#include "time/calendar.h"
#include "time/units.h"

namespace tarvo {
namespace {

// Lunations per Julian century, and per year as the phase search counts them.
constexpr double LUNATIONS_PER_CENTURY = 1236.85;
constexpr double LUNATIONS_PER_YEAR = 12.3685;

double frac(double q) { return q - std::floor(q); }

}  // namespace

void moon_phases(double mjd, double& new_moon, double& full_moon) {
  int month = 0;
  int y = 0;
  double day = 0.0;
  mjd_cal(mjd, month, day, y);
  const double j0 = cal_mjd(1, 0.0, y);
  const double k = std::floor(((mjd - j0) / 365.0 + y - 1900) * LUNATIONS_PER_YEAR + 0.5);
  new_moon = lunation_mjd(k / LUNATIONS_PER_CENTURY, k);
  full_moon = lunation_mjd((k + 0.5) / LUNATIONS_PER_CENTURY, k + 0.5);
}

namespace {

// The mean phase of lunation k (whole, or + 0.25, 0.5, 0.75), days, as a
// large and a small part, and the arguments of the periodic terms, radians.
struct MeanLunation {
  double big, small;
  double m, mp, f;  // the Sun's and the Moon's mean anomalies, the Moon's argument of latitude
};

MeanLunation mean_lunation(double t, double k) {
  const double t2 = t * t;
  MeanLunation l;
  l.big = 29.53 * k;
  l.small = (0.0001178 - 1.55e-7 * t) * t2 +
            0.00033 * std::sin((166.56 + (132.87 - 0.009173 * t) * t) * RAD_PER_DEG) +
            0.00058868 * k + 0.75933;
  double m = 360.0 * frac(k / 12.36886) - (3.33e-5 + 3.47e-6 * t) * t2 + 359.2242;
  double mp = 360.0 * frac(k / 0.9330851) + (0.0107306 + 1.236e-5 * t) * t2 + 306.0253;
  double f = 360.0 * frac(k / 0.9214926) - (0.0016528 + 2.39e-6 * t) * t2 + 21.2964;
  l.m = (m - 360.0 * std::floor(m / 360.0)) * RAD_PER_DEG;
  l.mp = (mp - 360.0 * std::floor(mp / 360.0)) * RAD_PER_DEG;
  l.f = (f - 360.0 * std::floor(f / 360.0)) * RAD_PER_DEG;
  return l;
}

// Whole days apart from the fractions, so the time of day keeps its
// precision however large k is. Whole days kept in doubles: the same as
// 32-bit integers where those suffice, and no overflow where they do not.
double phase_moment(const MeanLunation& l, double corr) {
  const double w1 = std::trunc(l.big);
  const double s = l.small + corr + l.big - w1;
  const double w2 = std::trunc(s);
  return (w1 + w2) + (s - w2);
}

}  // namespace

double lunation_mjd(double t, double k) {
  const MeanLunation l = mean_lunation(t, k);
  const double m = l.m, mp = l.mp, f = l.f;
  const double corr = (0.1734 - 0.000393 * t) * std::sin(m) + 0.0021 * std::sin(2 * m) -
                      0.4068 * std::sin(mp) + 0.0161 * std::sin(2 * mp) -
                      0.0004 * std::sin(3 * mp) + 0.0104 * std::sin(2 * f) -
                      0.0051 * std::sin(m + mp) - 0.0074 * std::sin(m - mp) +
                      0.0004 * std::sin(2 * f + m) - 0.0004 * std::sin(2 * f - m) -
                      0.0006 * std::sin(2 * f + mp) + 0.001 * std::sin(2 * f - mp) +
                      0.0005 * std::sin(m + 2 * mp);
  return phase_moment(l, corr);
}

double quarter_mjd(double t, double k) {
  const MeanLunation l = mean_lunation(t, k);
  const double m = l.m, mp = l.mp, f = l.f;
  double corr = (0.1721 - 0.0004 * t) * std::sin(m) + 0.0021 * std::sin(2 * m) -
                0.628 * std::sin(mp) + 0.0089 * std::sin(2 * mp) - 0.0004 * std::sin(3 * mp) +
                0.0079 * std::sin(2 * f) - 0.0119 * std::sin(m + mp) - 0.0047 * std::sin(m - mp) +
                0.0003 * std::sin(2 * f + m) - 0.0004 * std::sin(2 * f - m) -
                0.0006 * std::sin(2 * f + mp) + 0.0021 * std::sin(2 * f - mp) +
                0.0003 * std::sin(m + 2 * mp) + 0.0004 * std::sin(m - 2 * mp) -
                0.0003 * std::sin(2 * m + mp);
  // The first and the last quarter differ by this term's sign.
  const double w = 0.0028 - 0.0004 * std::cos(m) + 0.0003 * std::cos(mp);
  const double fraction = k - std::floor(k);
  corr += fraction < 0.5 ? w : -w;
  return phase_moment(l, corr);
}

}  // namespace tarvo
