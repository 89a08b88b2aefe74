// The Sun, Moon and planet theories at a moment that changes every
// iteration, so that no cache can answer.
#include <benchmark/benchmark.h>

#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/sun.h"

namespace tarvo {
namespace {

// Steps of a little over a minute from 2024 on.
constexpr double START_MJD = 45290.5;
constexpr double STEP_DAYS = 0.000813;

void BM_SunPosition(benchmark::State& state) {
  double mjd = START_MJD;
  for (auto _ : state) {
    double lambda = 0.0;
    double rsn = 0.0;
    sun_position(mjd, lambda, rsn);
    benchmark::DoNotOptimize(lambda);
    benchmark::DoNotOptimize(rsn);
    mjd += STEP_DAYS;
  }
}
BENCHMARK(BM_SunPosition);

void BM_MoonPosition(benchmark::State& state) {
  double mjd = START_MJD;
  for (auto _ : state) {
    double lambda = 0.0;
    double beta = 0.0;
    double parallax = 0.0;
    moon_position(mjd, lambda, beta, parallax);
    benchmark::DoNotOptimize(lambda);
    benchmark::DoNotOptimize(beta);
    benchmark::DoNotOptimize(parallax);
    mjd += STEP_DAYS;
  }
}
BENCHMARK(BM_MoonPosition);

// One planet per run; the first call at each moment also fills the element
// cache, as the first planet of a screen update does.
void BM_PlanetPosition(benchmark::State& state) {
  const auto planet = static_cast<PlanetIndex>(state.range(0));
  double mjd = START_MJD;
  for (auto _ : state) {
    double hlong, hlat, sdist, edist, glong, glat, size1, mag1;
    planet_position(mjd, planet, hlong, hlat, sdist, edist, glong, glat, size1, mag1);
    benchmark::DoNotOptimize(glong);
    benchmark::DoNotOptimize(glat);
    benchmark::DoNotOptimize(edist);
    mjd += STEP_DAYS;
  }
}
BENCHMARK(BM_PlanetPosition)->DenseRange(0, PLANET_COUNT - 1)->ArgName("planet");

// A screen update's worth: all eight planets at one moment, one fill.
void BM_AllPlanetsOneMoment(benchmark::State& state) {
  double mjd = START_MJD;
  for (auto _ : state) {
    for (PlanetIndex planet = 0; planet < PLANET_COUNT; ++planet) {
      double hlong, hlat, sdist, edist, glong, glat, size1, mag1;
      planet_position(mjd, planet, hlong, hlat, sdist, edist, glong, glat, size1, mag1);
      benchmark::DoNotOptimize(glong);
    }
    mjd += STEP_DAYS;
  }
}
BENCHMARK(BM_AllPlanetsOneMoment);

}  // namespace
}  // namespace tarvo
