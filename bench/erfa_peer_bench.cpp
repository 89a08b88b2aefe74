// The same work done with ERFA, the reference library the accuracy tests
// use, so the figures of the body pipeline can be read as ratios: for one
// moment at the Philadelphia site, the apparent topocentric altitude and
// azimuth of the Sun, the Moon and Mercury to Neptune (ERFA has no Pluto),
// each planet with its light time, by ERFA's own chain: eraApco13 for the
// site and moment, eraPlan94 and eraMoon98 for the bodies, eraAtciqz and
// eraAtioq for the place seen.

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cmath>

#include "bench_support.h"

namespace tarvo {
namespace {

constexpr double LIGHT_DAYS_PER_AU = 0.0057755183;

// One moment's work: the nine bodies' observed places; the sum of the
// altitudes keeps it from being optimised away.
double nine_bodies(double utc_jd) {
  const Circumstances c = philadelphia();
  eraASTROM astrom;
  double eo = 0.0;
  eraApco13(utc_jd, 0.0, 0.0, c.lng, c.lat, c.elev * 6378137.0, 0.0, 0.0, c.pressure, c.temp,
            0.5, 0.55, &astrom, &eo);
  double pvh[2][3], pvb[2][3];
  eraEpv00(utc_jd, 0.0, pvh, pvb);
  double sum = 0.0;
  auto observe = [&](const double geocentric[3]) {
    double dist = 0.0, dir[3];
    eraPn(const_cast<double*>(geocentric), &dist, dir);
    double ra = 0.0, dec = 0.0, ri = 0.0, di = 0.0;
    eraC2s(dir, &ra, &dec);
    eraAtciqz(ra, dec, &astrom, &ri, &di);
    double aob, zob, hob, dob, rob;
    eraAtioq(ri, di, &astrom, &aob, &zob, &hob, &dob, &rob);
    sum += PI / 2.0 - zob;
  };
  for (int planet = 1; planet <= 8; ++planet) {
    if (planet == 3) continue;  // the Earth
    double pv[2][3], geo[3];
    eraPlan94(utc_jd, 0.0, planet, pv);
    for (int pass = 0; pass < 2; ++pass) {  // light time, as the pipeline does
      eraPmp(pv[0], pvh[0], geo);
      const double lt = eraPm(geo) * LIGHT_DAYS_PER_AU;
      eraPlan94(utc_jd - lt, 0.0, planet, pv);
    }
    eraPmp(pv[0], pvh[0], geo);
    observe(geo);
  }
  double sun[3];
  eraSxp(-1.0, pvh[0], sun);
  observe(sun);
  double moon[2][3];
  eraMoon98(utc_jd, 0.0, moon);
  observe(moon[0]);
  return sum;
}

void BM_ErfaNineBodiesFresh(benchmark::State& state) {
  double jd = philadelphia().mjd + MJD_JD_OFFSET;
  for (auto _ : state) {
    jd += 0.001;  // 86 seconds: a new moment every time
    benchmark::DoNotOptimize(nine_bodies(jd));
  }
}
BENCHMARK(BM_ErfaNineBodiesFresh);

}  // namespace
}  // namespace tarvo
