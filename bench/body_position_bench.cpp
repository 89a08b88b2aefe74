// One screen's worth of bodies: the Sun, the Moon, Mercury to Pluto and the
// objects X and Y, computed afresh (a new moment every iteration) and from
// the cache (the same moment, so only sidereal time, parallax, the horizon
// transform and refraction run for the ten cached bodies; X and Y are never
// cached).

#include <benchmark/benchmark.h>

#include "astro/body.h"
#include "astro/body_position.h"
#include "astro/circumstances.h"
#include "objects/objects.h"

namespace tarvo {
namespace {

Circumstances philadelphia() {
  Circumstances c;
  c.mjd = 45000.3;
  c.lat = 39.95 * PI / 180.0;
  c.lng = -75.15 * PI / 180.0;
  c.tz = 5.0;
  c.temp = 15.0;
  c.pressure = 1013.0;
  c.elev = 40.0 / FEET_PER_EARTH_RADIUS;
  c.epoch = 36525.0;  // J2000, so that every body is also precessed
  return c;
}

void define_objects() {
  objects_reset_for_tests();
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_ELLIPTICAL;
  x.on = 1;
  x.elliptical = {10.585, 80.40, 73.10, 2.767, 0.21414, 0.0785, 6.77, 36525.0, 36525.0,
                  {3.34, 0.12, 0}, 1.3, {}};
  UserObject& y = user_object(OBJ_Y);
  y.kind = OBJ_PARABOLIC;
  y.on = 1;
  y.parabolic = {45100.0, 60.0, 0.5, 100.0, 150.0, 36525.0, 6.0, 4.0, 0.0, {}};
}

double all_bodies(const Circumstances& c, double tolerance) {
  double sum = 0.0;
  for (int b = 0; b < BODY_COUNT; ++b) {
    BodyPosition p;
    body_position(static_cast<BodyId>(b), tolerance, c, p);
    sum += p.alt;
  }
  return sum;
}

void BM_TwelveBodiesFresh(benchmark::State& state) {
  define_objects();
  body_position_reset_for_tests();
  Circumstances c = philadelphia();
  for (auto _ : state) {
    c.mjd += 0.001;  // 86 seconds: every slot is stale at tolerance 0
    benchmark::DoNotOptimize(all_bodies(c, 0.0));
  }
  objects_reset_for_tests();
  body_position_reset_for_tests();
}
BENCHMARK(BM_TwelveBodiesFresh);

void BM_TwelveBodiesCached(benchmark::State& state) {
  define_objects();
  body_position_reset_for_tests();
  const Circumstances c = philadelphia();
  all_bodies(c, 60.0);  // fill the slots
  for (auto _ : state) {
    benchmark::DoNotOptimize(all_bodies(c, 60.0));
  }
  objects_reset_for_tests();
  body_position_reset_for_tests();
}
BENCHMARK(BM_TwelveBodiesCached);

// The cached pass without the two objects, which always recompute: the
// horizon step alone.
void BM_TenCachedBodiesHorizonOnly(benchmark::State& state) {
  body_position_reset_for_tests();
  const Circumstances c = philadelphia();
  for (int b = 0; b < 10; ++b) {
    BodyPosition p;
    body_position(static_cast<BodyId>(b), 60.0, c, p);
  }
  for (auto _ : state) {
    double sum = 0.0;
    for (int b = 0; b < 10; ++b) {
      BodyPosition p;
      body_position(static_cast<BodyId>(b), 60.0, c, p);
      sum += p.alt;
    }
    benchmark::DoNotOptimize(sum);
  }
  body_position_reset_for_tests();
}
BENCHMARK(BM_TenCachedBodiesHorizonOnly);

}  // namespace
}  // namespace tarvo
