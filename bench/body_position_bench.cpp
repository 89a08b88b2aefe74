// One screen's worth of bodies: the Sun, the Moon, Mercury to Pluto and the
// objects X and Y, computed afresh (a new moment every iteration) and from
// the cache (the same moment, so only sidereal time, parallax, the horizon
// transform and refraction run for the ten cached bodies; X and Y are never
// cached).

#include <benchmark/benchmark.h>

#include "astro/body.h"
#include "sky/body_position.h"
#include "time/circumstances.h"
#include "bench_support.h"
#include "objects/objects.h"

namespace tarvo {
namespace {

// The planets, the Sun and the Moon come before X and Y in BodyId order and
// are the bodies with a cache slot.
constexpr int kCachedBodies = OBJ_X;

void define_objects() {
  define_ellipse_x();
  UserObject& y = user_object(OBJ_Y);
  y.kind = OBJ_PARABOLIC;
  y.on = 1;
  y.parabolic = {45100.0, 60.0, 0.5, 100.0, 150.0, 36525.0, 6.0, 4.0, 0.0, {}};
}

// The first count bodies in BodyId order; the sum of their altitudes keeps
// the work from being optimised away.
double first_bodies(int count, const Circumstances& c, double tolerance) {
  double sum = 0.0;
  for (int b = 0; b < count; ++b) {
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
    benchmark::DoNotOptimize(first_bodies(BODY_COUNT, c, 0.0));
  }
  objects_reset_for_tests();
  body_position_reset_for_tests();
}
BENCHMARK(BM_TwelveBodiesFresh);

void BM_TwelveBodiesCached(benchmark::State& state) {
  define_objects();
  body_position_reset_for_tests();
  const Circumstances c = philadelphia();
  first_bodies(BODY_COUNT, c, 60.0);  // fill the slots
  for (auto _ : state) {
    benchmark::DoNotOptimize(first_bodies(BODY_COUNT, c, 60.0));
  }
  objects_reset_for_tests();
  body_position_reset_for_tests();
}
BENCHMARK(BM_TwelveBodiesCached);

// Passes of the first count bodies a minute apart, as the tables ask for
// them (60 arc seconds): the slots answer but for the fastest bodies.
void next_minutes(benchmark::State& state, int count) {
  body_position_reset_for_tests();
  const Circumstances start = philadelphia();
  Circumstances c = start;
  first_bodies(count, c, 60.0);
  int minutes = 0;
  for (auto _ : state) {
    if (++minutes == 1440) {  // a day on, start again so the moment stays near 1983
      minutes = 0;
      c.mjd = start.mjd;
    }
    c.mjd += 1.0 / 1440.0;
    benchmark::DoNotOptimize(first_bodies(count, c, 60.0));
  }
  body_position_reset_for_tests();
}

// With the objects, which recompute every time.
void BM_TwelveBodiesNextMinute(benchmark::State& state) {
  define_objects();
  next_minutes(state, BODY_COUNT);
  objects_reset_for_tests();
}
BENCHMARK(BM_TwelveBodiesNextMinute);

// With X and Y not defined (as they start): the ten slotted bodies, of
// which the Moon (1" in 1.8 s) is recomputed every minute and the fast
// planets every few minutes.
void BM_TenBodiesNextMinute(benchmark::State& state) { next_minutes(state, kCachedBodies); }
BENCHMARK(BM_TenBodiesNextMinute);

// What the next minute cannot avoid: the Moon afresh with the Sun,
// nutation and obliquity of the new moment it needs, and its horizon step.
void BM_MoonNextMinute(benchmark::State& state) {
  body_position_reset_for_tests();
  Circumstances c = philadelphia();
  for (auto _ : state) {
    c.mjd += 1.0 / 1440.0;
    BodyPosition p;
    body_position(MOON, 60.0, c, p);
    benchmark::DoNotOptimize(p.alt);
  }
  body_position_reset_for_tests();
}
BENCHMARK(BM_MoonNextMinute);

// The cached pass without the two objects, which always recompute: the
// horizon step alone.
void BM_TenCachedBodiesHorizonOnly(benchmark::State& state) {
  body_position_reset_for_tests();
  const Circumstances c = philadelphia();
  first_bodies(kCachedBodies, c, 60.0);  // fill the slots
  for (auto _ : state) {
    benchmark::DoNotOptimize(first_bodies(kCachedBodies, c, 60.0));
  }
  body_position_reset_for_tests();
}
BENCHMARK(BM_TenCachedBodiesHorizonOnly);

}  // namespace
}  // namespace tarvo
