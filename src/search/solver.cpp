// The three solvers. Moments are modified Julian dates (days); the step they
// write is in hours, as the run's step size is.
#include "search/solver.h"

#include <array>
#include <cmath>

#include "fields/field_log.h"
#include "search/expression.h"
#include "time/circumstances.h"
#include "time/units.h"

namespace tarvo {
namespace {

constexpr double HOURS_PER_DAY = 24.0;
// Below this a difference of values (Find 0) or the parabola's determinant
// (Find extreme) counts as flat: no step can be computed.
constexpr double FLAT = 1e-10;
// Binary's marker for a moment not known yet.
constexpr double UNSET = -90000000000.0;
// Binary counts a value as true from here up.
constexpr double TRUE_FROM = 0.5;

struct FindZeroState {
  double ta = 0.0, va = 0.0, tb = 0.0, vb = 0.0;
};

struct BinaryState {
  double s = UNSET;  // latest moment with the starting truth (earliest when going backward)
  double q = UNSET;  // earliest moment with the other truth (latest when going backward)
  bool f0 = false;   // the truth at the start
};

struct Point {
  double x, y;
};

// Up to three points (x days from base, y) in increasing x.
struct ExtremeState {
  double base = 0.0;
  std::array<Point, 3> p{};
};

struct SearchState {
  std::string text;
  Solver solver = Solver::NONE;
  int calls = 0;
  double accuracy = DEFAULT_ACCURACY_HOURS;
  FindZeroState zero;
  BinaryState binary;
  ExtremeState extreme;
};

SearchState state;

// The moments a solver may step to: from the start of the Julian day count
// (4713 BC January 1, 12h) to the end of AD 9999, the dates the screen
// writes whole. A function with no zero (or a flat stretch of one) sends
// the secant or the parabola far past them, where the theories mean nothing
// and the moment itself ends in an overflow.
constexpr double FIRST_MOMENT_MJD = -MJD_JD_OFFSET;
constexpr double LAST_MOMENT_MJD = 5373484.5 - MJD_JD_OFFSET;  // AD 10000 January 1, 0h
constexpr char LEFT_THE_MOMENTS[] =
    "Search stopped: its next step would leave the years 4713 BC to AD 9999";

// The answer for a proposed step from the moment x: stop once it is below
// the accuracy. A step that is not a number (a floating-point error in the
// pass) or would leave the moments above gives no step: the run stops at
// the last moment evaluated, as for a flat function, rather than carry it
// into the moment.
int step_to(double& step_hours, double x, double hours, std::string& error) {
  const double next = x + hours / HOURS_PER_DAY;
  if (!std::isfinite(hours) || !(next >= FIRST_MOMENT_MJD && next < LAST_MOMENT_MJD)) {
    if (std::isfinite(hours)) error = LEFT_THE_MOMENTS;
    step_hours = 0.0;
    return -1;
  }
  step_hours = hours;
  return std::fabs(hours) < state.accuracy ? -1 : 0;
}

int find_zero(int n, double x, double v, double& step_hours, std::string& error) {
  FindZeroState& z = state.zero;
  if (n == 0) {
    z.ta = x;
    z.va = v;
    return 0;
  }
  if (n >= 2) {
    z.ta = z.tb;
    z.va = z.vb;
  }
  z.tb = x;
  z.vb = v;
  if (std::fabs(z.vb - z.va) < FLAT) {
    step_hours = 0.0;
    return -1;
  }
  const double t = z.tb - z.vb * (z.tb - z.ta) / (z.vb - z.va);
  return step_to(step_hours, x, (t - x) * HOURS_PER_DAY, error);
}

// The moments need no direction: going backward S is simply the later one
// on the user's side, and the midpoint formula is the same.
int binary(int n, double x, double v, double& step_hours, std::string& error) {
  BinaryState& b = state.binary;
  const bool truth = v >= TRUE_FROM;
  if (n == 0) {
    b.f0 = truth;
    b.s = x;
    b.q = UNSET;
    return 0;
  }
  if (b.q == UNSET) {
    if (truth == b.f0) {
      b.s = x;
    } else {
      b.q = x;
      // Turn back with half the step. A step that follows the clock (RTC)
      // is a marker, not hours: half of it is half way back to S.
      step_hours = step_hours == RTC ? (b.s - x) / 2.0 * HOURS_PER_DAY : step_hours / -2.0;
    }
    return 0;
  }
  if (truth == b.f0) {
    b.s = x;
  } else {
    b.q = x;
  }
  return step_to(step_hours, x, ((b.s + b.q) / 2.0 - x) * HOURS_PER_DAY, error);
}

// The points kept: those of `points` but the one at `drop` (none when drop
// is past them), with q put among them in order of x. A new x equal to an
// old one goes before it when ties_first, else after it.
std::array<Point, 3> insert_point(const std::array<Point, 3>& points, int count, int drop, Point q,
                                  bool ties_first) {
  std::array<Point, 3> kept{};
  int n = 0;
  bool placed = false;
  for (int i = 0; i < count; ++i) {
    if (i == drop) continue;
    const Point& r = points[i];
    if (!placed && (ties_first ? q.x <= r.x : q.x < r.x)) {
      kept[n++] = q;
      placed = true;
    }
    kept[n++] = r;
  }
  if (!placed) kept[n] = q;
  return kept;
}

int find_extreme(int n, double x, double v, double& step_hours, std::string& error) {
  ExtremeState& e = state.extreme;
  if (n == 0) {
    e.base = x;
    e.p[0] = {0.0, v};
    return 0;
  }
  const Point q{x - e.base, v};
  if (n < 3) {
    // The second point goes after an equal x, the third before one.
    e.p = insert_point(e.p, n, n, q, n == 2);
    return 0;
  }
  // The new point replaces the farther of the outer two.
  const bool nearer_first = std::fabs(q.x - e.p[0].x) < std::fabs(q.x - e.p[2].x);
  e.p = insert_point(e.p, 3, nearer_first ? 2 : 0, q, nearer_first);
  const auto [x1, y1] = e.p[0];
  const auto [x2, y2] = e.p[1];
  const auto [x3, y3] = e.p[2];
  const double d = (x2 - x3) * y1 - (x1 - x3) * y2 + (x1 - x2) * y3;
  if (std::fabs(d) < FLAT) {
    step_hours = 0.0;
    return -1;
  }
  // The vertex of the parabola through the three points.
  const double xm = -((y2 - y3) * x1 * x1 - (y1 - y3) * x2 * x2 + (y1 - y2) * x3 * x3) / (2.0 * d);
  return step_to(step_hours, x, (xm - q.x) * HOURS_PER_DAY, error);
}

}  // namespace

int search_step(double mjd, double& step_hours, std::string& error) {
  if (state.solver == Solver::NONE) return 0;
  double value = 0.0;
  if (eval_function(value, error) < 0) {
    state.solver = Solver::NONE;
    return -1;
  }
  const int n = state.calls;
  int r = 0;
  switch (state.solver) {
    case Solver::FIND_ZERO: r = find_zero(n, mjd, value, step_hours, error); break;
    case Solver::BINARY: r = binary(n, mjd, value, step_hours, error); break;
    case Solver::FIND_EXTREME: r = find_extreme(n, mjd, value, step_hours, error); break;
    case Solver::NONE: break;
  }
  if (r < 0) state.solver = Solver::NONE;
  log_field_value(field_row(FIELD_SEARCH), field_col(FIELD_SEARCH), value, "");
  ++state.calls;
  return r;
}

bool searching() { return state.solver != Solver::NONE; }
Solver current_solver() { return state.solver; }

void set_solver(Solver s) {
  state.solver = s;
  state.calls = 0;
}

int search_call_count() { return state.calls; }

double search_accuracy() { return state.accuracy; }
void set_search_accuracy(double hours) { state.accuracy = hours; }

const std::string& function_text() { return state.text; }

int set_function_text(std::string_view text, std::string& error) {
  if (text.empty()) {
    state.text.clear();
    return 0;
  }
  // The text kept is the function that runs.
  text = text.substr(0, FUNCTION_TEXT_MAX);
  if (compile_function(text, error) < 0) return -1;
  state.text = std::string(text);
  return 0;
}

void solver_reset_for_tests() {
  state = SearchState{};
  expression_reset_for_tests();
}

}  // namespace tarvo
