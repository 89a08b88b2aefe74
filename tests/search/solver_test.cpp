// The solvers on synthetic functions: each pass of a pretend main loop logs
// f(moment) where the function reads it, hands the moment to search_step
// and advances the moment by the step it is left with.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fields/field_log.h"
#include "search/expression.h"
#include "search/solver.h"
#include "support/fixtures.h"
#include "time/circumstances.h"

namespace tarvo {
namespace {

constexpr double T0 = 36525.0;  // the event: 2000 Jan 1 12h UT
constexpr double HOUR = 1.0 / 24.0;
constexpr double MINUTE = HOUR / 60.0;
constexpr FieldId SUN_ALT = field_id(13, 26);  // where the function reads f

class SolverTest : public ComputingTest {
 protected:
  void SetUp() override {
    ComputingTest::SetUp();
    set_field_logging(true);  // as the driver says while a solver runs
  }
};

struct Pass {
  double moment;      // days
  double step_after;  // hours, the step the solver left
  int answer;
};

// Runs the solver on f from t0 with the user's step (hours) until it says
// stop or max passes have run.
std::vector<Pass> run(Solver s, const std::function<double(double)>& f, double t0, double step,
                      int max = 60) {
  std::string error;
  EXPECT_EQ(set_function_text("sun.alt", error), 0) << error;
  set_solver(s);
  std::vector<Pass> passes;
  double t = t0;
  for (int i = 0; i < max; ++i) {
    EXPECT_EQ(log_field_value(field_row(SUN_ALT), field_col(SUN_ALT), f(t), ""), 0);
    const int r = search_step(t, step, error);
    passes.push_back({t, step, r});
    if (r < 0) break;
    t += step / 24.0;
  }
  return passes;
}

// The moments of the passes relative to T0, in hours.
std::vector<double> hours_from_event(const std::vector<Pass>& passes) {
  std::vector<double> h;
  for (const Pass& p : passes) h.push_back((p.moment - T0) * 24.0);
  return h;
}

void expect_near_all(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "pass " << i;
}

TEST_F(SolverTest, FindZeroOnALineNeedsTwoPointsThenLandsOnTheZero) {
  const auto line = [](double t) { return (t - T0) * 24.0 * 3.0; };  // 3 per hour
  const auto passes = run(Solver::FIND_ZERO, line, T0 - 2.5 * HOUR, 1.0);
  // The user's step once, then the secant hits the zero, whose own secant
  // step is 0.
  expect_near_all(hours_from_event(passes), {-2.5, -1.5, 0.0}, 1e-6);
  EXPECT_EQ(passes[0].step_after, 1.0);
  EXPECT_NEAR(passes[1].step_after, 1.5, 1e-6);
  EXPECT_EQ(passes.back().answer, -1);
  EXPECT_LT(std::fabs(passes.back().step_after), search_accuracy());
  EXPECT_FALSE(searching());
  EXPECT_EQ(search_call_count(), 3);
}

TEST_F(SolverTest, FindZeroOnACurveConvergesWithinTheAccuracy) {
  const auto curve = [](double t) { return std::sin((t - T0) * 2.0 * M_PI); };  // zero at T0
  const auto passes = run(Solver::FIND_ZERO, curve, T0 - 3.0 * HOUR, 1.0);
  EXPECT_EQ(passes.back().answer, -1);
  EXPECT_LE(passes.size(), 7u);
  EXPECT_LT(std::fabs(passes.back().moment - T0), MINUTE);
}

TEST_F(SolverTest, FindZeroTakesEachSecantThroughTheLastTwoPoints) {
  // h^2 - 4, h in hours from T0: the zero at h = -2 approached from -5. A
  // secant kept through the first point would land elsewhere from the
  // fourth pass on.
  const auto curve = [](double t) { return std::pow((t - T0) * 24.0, 2) - 4.0; };
  const auto passes = run(Solver::FIND_ZERO, curve, T0 - 5.0 * HOUR, 1.0);
  expect_near_all(hours_from_event(passes),
                  {-5.0, -4.0, -2.666666667, -2.2, -2.027397260, -2.001296176}, 1e-8);
  EXPECT_NEAR(passes.back().step_after, 0.001287362, 1e-8);
  EXPECT_EQ(passes.back().answer, -1);
}

TEST_F(SolverTest, BinaryStepsUntilTheTruthChangesThenHalves) {
  const auto after_t0 = [](double t) { return t >= T0 ? 1.0 : 0.0; };
  const auto passes = run(Solver::BINARY, after_t0, T0 - 5.3 * HOUR, 2.0);
  // 2 h steps while false, -1 h back on turning true, then to the midpoint
  // of the bracket each time: 30, 15, 7.5 ... minutes.
  expect_near_all(hours_from_event(passes),
                  {-5.3, -3.3, -1.3, 0.7, -0.3, 0.2, -0.05, 0.075, 0.0125, -0.01875}, 1e-6);
  const std::vector<double> steps = {2, 2, 2, -1, 0.5, -0.25, 0.125, -0.0625, -0.03125, 0.015625};
  for (std::size_t i = 0; i < passes.size(); ++i) EXPECT_NEAR(passes[i].step_after, steps[i], 1e-9) << i;
  EXPECT_EQ(passes.back().answer, -1);
  for (std::size_t i = 0; i + 1 < passes.size(); ++i) EXPECT_EQ(passes[i].answer, 0);
}

TEST_F(SolverTest, BinaryWithANegativeStepSearchesBackward) {
  const auto before_t0 = [](double t) { return t < T0 ? 1.0 : 0.0; };  // true, false after T0
  const auto passes = run(Solver::BINARY, before_t0, T0 + 5.3 * HOUR, -2.0);
  expect_near_all(hours_from_event(passes),
                  {5.3, 3.3, 1.3, -0.7, 0.3, -0.2, 0.05, -0.075, -0.0125, 0.01875}, 1e-6);
  EXPECT_EQ(passes.back().answer, -1);
  // The last moment is one end of a bracket twice the last step wide.
  EXPECT_LT(std::fabs(passes.back().moment - T0), 2.0 * std::fabs(passes.back().step_after) / 24.0);
  EXPECT_LT(std::fabs(passes.back().moment - T0), 2.0 * MINUTE);
}

TEST_F(SolverTest, BinaryFollowingTheClockTurnsBackHalfWayToTheLastMomentBefore) {
  // StpSz r: the moments come from the clock and the step is the marker,
  // not a number of hours, so halving it would jump weeks away.
  std::string error;
  ASSERT_EQ(set_function_text("sun.alt", error), 0) << error;
  set_solver(Solver::BINARY);
  double step = RTC;
  const auto pass = [&](double t) {
    EXPECT_EQ(log_field_value(field_row(SUN_ALT), field_col(SUN_ALT), t >= T0 ? 1.0 : 0.0, ""), 0);
    return search_step(t, step, error);
  };
  EXPECT_EQ(pass(T0 - 6 * MINUTE), 0);
  EXPECT_EQ(pass(T0 - 2 * MINUTE), 0);
  EXPECT_EQ(step, RTC) << "the clock is followed until the truth changes";
  EXPECT_EQ(pass(T0 + 2 * MINUTE), 0);
  EXPECT_NEAR(step, -2.0 / 60.0, 1e-9) << "half way back to the last false moment";
}

TEST_F(SolverTest, FindExtremeCollectsThreePointsThenFitsTheVertex) {
  const auto parabola = [](double t) { return 10.0 - std::pow((t - T0) * 24.0, 2); };  // top at T0
  const auto passes = run(Solver::FIND_EXTREME, parabola, T0 - 2.2 * HOUR, 1.0);
  // Three passes with the user's step, then the fitted vertex, exact for a
  // parabola, whose own fit is a step of 0.
  expect_near_all(hours_from_event(passes), {-2.2, -1.2, -0.2, 0.8, 0.0}, 1e-6);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(passes[i].step_after, 1.0) << i;
  EXPECT_NEAR(passes[3].step_after, -0.8, 1e-6);
  EXPECT_EQ(passes.back().answer, -1);
}

TEST_F(SolverTest, FindExtremeReplacesTheFartherOfTheOuterPoints) {
  // A flat-topped quartic, top at h = 0.4, needs several fits; each new
  // point drops the outer point farther from it. Forward and backward the
  // fits meet on the same moments once the points agree.
  const auto quartic = [](double t) {
    const double h = (t - T0) * 24.0 - 0.4;
    return -std::pow(h, 4) / 50.0 - 0.05 * h * h;
  };
  const std::vector<double> fits = {0.512784588, 0.365381293, 0.401848866};
  std::vector<double> forward = {-3.0, -1.5, 0.0, 1.5};
  forward.insert(forward.end(), fits.begin(), fits.end());
  std::vector<double> backward = {3.0, 1.5, 0.0, -1.5};
  backward.insert(backward.end(), fits.begin(), fits.end());
  const auto ahead = run(Solver::FIND_EXTREME, quartic, T0 - 3.0 * HOUR, 1.5);
  expect_near_all(hours_from_event(ahead), forward, 1e-8);
  EXPECT_NEAR(ahead.back().step_after, -0.001907355, 1e-8);
  EXPECT_EQ(ahead.back().answer, -1);
  const auto back = run(Solver::FIND_EXTREME, quartic, T0 + 3.0 * HOUR, -1.5);
  expect_near_all(hours_from_event(back), backward, 1e-8);
  EXPECT_EQ(back.back().answer, -1);
}

TEST_F(SolverTest, FindExtremeFindsMinimaAndKeepsThePointsInOrder) {
  // A minimum approached from after it with a backward step; the points
  // arrive in decreasing order and are kept sorted.
  const auto valley = [](double t) { return std::cosh((t - T0) * 24.0 / 3.0); };
  const auto passes = run(Solver::FIND_EXTREME, valley, T0 + 2.5 * HOUR, -1.5);
  EXPECT_EQ(passes.back().answer, -1);
  EXPECT_LT(std::fabs(passes.back().moment - T0), MINUTE);
  EXPECT_LE(passes.size(), 8u);
}

TEST_F(SolverTest, FlatFunctionsStopWithAStepOfZero) {
  const auto flat = [](double) { return 4.0; };
  const auto zero = run(Solver::FIND_ZERO, flat, T0, 1.0);
  ASSERT_EQ(zero.size(), 2u);
  EXPECT_EQ(zero.back().step_after, 0.0);
  EXPECT_EQ(zero.back().answer, -1);
  // A straight line has no vertex: the fourth pass finds the parabola degenerate.
  const auto line = [](double t) { return (t - T0) * 24.0; };
  const auto extreme = run(Solver::FIND_EXTREME, line, T0, 1.0);
  ASSERT_EQ(extreme.size(), 4u);
  EXPECT_EQ(extreme.back().step_after, 0.0);
  EXPECT_EQ(extreme.back().answer, -1);
  EXPECT_FALSE(searching());
}

TEST_F(SolverTest, AValueThatIsNotANumberNeverBecomesTheStep) {
  for (Solver s : {Solver::FIND_ZERO, Solver::FIND_EXTREME}) {
    const auto broken = [](double t) { return t > T0 + 1.5 * HOUR ? NAN : (t - T0) * 24.0; };
    const auto passes = run(s, broken, T0, 1.0);
    EXPECT_EQ(passes.back().answer, -1);
    EXPECT_EQ(passes.back().step_after, 0.0);
    for (const Pass& p : passes) EXPECT_TRUE(std::isfinite(p.step_after));
  }
}

TEST_F(SolverTest, AStepPastTheYearsOfTheTheoriesStopsAtTheLastMomentAndSaysSo) {
  // No zero: the secant through a nearly flat stretch points millions of
  // days away (sun.alt + 100 does so), and from there on to an overflow.
  const auto no_zero = [](double t) { return 100.0 + (t - T0) * 24.0 * 1e-6; };
  const auto parabola = [](double t) { return 1e-9 * std::pow((t - T0) * 24.0 - 1e8, 2); };
  struct Case {
    Solver solver;
    std::function<double(double)> f;
    double step;  // hours
    std::size_t passes;
  } cases[] = {{Solver::FIND_ZERO, no_zero, 1.0, 2u}, {Solver::FIND_EXTREME, parabola, 1000.0, 4u}};
  for (const Case& k : cases) {
    const auto passes = run(k.solver, k.f, T0, k.step);
    ASSERT_EQ(passes.size(), k.passes);
    EXPECT_EQ(passes.back().answer, -1);
    EXPECT_EQ(passes.back().step_after, 0.0) << "the moment stays the last one evaluated";
    EXPECT_FALSE(searching());
    // search_step itself says why.
    std::string error;
    set_solver(k.solver);
    double step = k.step;
    double t = T0;
    for (std::size_t i = 0; i < k.passes; ++i, t += step / 24.0) {
      log_field_value(field_row(SUN_ALT), field_col(SUN_ALT), k.f(t), "");
      search_step(t, step, error);
    }
    EXPECT_EQ(error, "Search stopped: its next step would leave the years 4713 BC to AD 9999");
  }
  // A step that stays inside the years goes on as before.
  const auto far_zero = [](double t) { return 100.0 + (t - T0) * 24.0 * 0.01; };  // zero 10^4 h back
  const auto passes = run(Solver::FIND_ZERO, far_zero, T0, 1.0);
  EXPECT_NEAR((passes.back().moment - T0) * 24.0, -10000.0, 1e-6);
}

TEST_F(SolverTest, TheAccuracyDecidesWhenToStop) {
  const auto after_t0 = [](double t) { return t >= T0 ? 1.0 : 0.0; };
  set_search_accuracy(10.0 / 3600.0);  // 0:0:10
  const auto passes = run(Solver::BINARY, after_t0, T0 - 5.3 * HOUR, 2.0);
  EXPECT_LT(std::fabs(passes.back().step_after), 10.0 / 3600.0);
  for (std::size_t i = 4; i + 1 < passes.size(); ++i)
    EXPECT_GE(std::fabs(passes[i].step_after), 10.0 / 3600.0) << i;
  EXPECT_EQ(passes.size(), 13u);  // three more halvings than at one minute
}

TEST_F(SolverTest, TheValueIsLoggedForTheSearchField) {
  ASSERT_EQ(log_field_on(FIELD_SEARCH), 0);  // a listing records it
  const auto passes = run(Solver::FIND_ZERO, [](double t) { return (t - T0) * 24.0 + 0.5; }, T0, 1.0, 1);
  double value = 0;
  ASSERT_EQ(get_logged_field(FIELD_SEARCH, value), 0);
  EXPECT_EQ(value, 0.5);
  EXPECT_TRUE(searching());
}

TEST_F(SolverTest, AnEvaluationErrorTurnsTheSolverOff) {
  std::string error;
  ASSERT_EQ(set_function_text("*3", error), 0) << error;
  set_solver(Solver::FIND_ZERO);
  double step = 1.0;
  EXPECT_EQ(search_step(T0, step, error), -1);
  EXPECT_EQ(error, "Bug! runtime stack underflow");
  EXPECT_FALSE(searching());
  EXPECT_EQ(step, 1.0);
}

TEST_F(SolverTest, NoSolverDoesNothing) {
  std::string error;
  double step = 1.0;
  EXPECT_EQ(search_step(T0, step, error), 0);
  EXPECT_EQ(search_call_count(), 0);
  EXPECT_TRUE(error.empty());
}

TEST_F(SolverTest, TheFunctionTextChangesOnlyOnASuccessfulCompilation) {
  std::string error;
  ASSERT_EQ(set_function_text("sun.alt", error), 0);
  EXPECT_EQ(set_function_text("sun.alt +", error), 0) << "compiles; fails when run";
  EXPECT_EQ(set_function_text("garbage", error), -1);
  EXPECT_EQ(error, "Unknown field at \"garbage\"");
  EXPECT_EQ(function_text(), "sun.alt +");
  EXPECT_EQ(set_function_text("", error), 0);
  EXPECT_EQ(function_text(), "");
}

TEST_F(SolverTest, TheFunctionInForceIsTheTextKept) {
  // 69 characters are kept; what runs must be what they say.
  const std::string kept = "sun.alt" + std::string(FUNCTION_TEXT_MAX - 7, ' ');
  std::string error;
  ASSERT_EQ(set_function_text(kept + "+ 1", error), 0) << error;
  EXPECT_EQ(function_text(), kept);
  set_field_logging(true);  // as while a listing is on
  ASSERT_EQ(log_field_value(field_row(SUN_ALT), field_col(SUN_ALT), 2.0, ""), 0);
  double value = 0;
  ASSERT_EQ(eval_function(value, error), 0) << error;
  EXPECT_EQ(value, 2.0);
}

}  // namespace
}  // namespace tarvo
