// The search: solvers that steer the main loop's time step until the search
// function reaches zero (Find 0), changes its truth (Binary) or reaches an
// extremum (Find extreme). Each pass of the run is one evaluation.
#pragma once

#include <string>
#include <string_view>

namespace tarvo {

enum class Solver { NONE, FIND_EXTREME, FIND_ZERO, BINARY };

inline constexpr int FUNCTION_TEXT_MAX = 69;           // characters of the function text
inline constexpr double DEFAULT_ACCURACY_HOURS = 1.0 / 60.0;  // one minute

// One pass: evaluates the function for the moment mjd just shown, lets the
// solver write the next step into step_hours (hours; left alone while it
// only collects points) and logs the value for the Search field (8, 1).
// 0 to go on; -1 to stop the run: the solver succeeded, the function is
// flat, its next step would leave the years 4713 BC to AD 9999 (the step is
// then 0, so the moment stays the last one evaluated), or the evaluation
// failed (in these two, error holds the message; the solver is off after
// any stop). With no solver on: 0 and nothing happens.
int search_step(double mjd, double& step_hours, std::string& error);

// Whether a solver is on.
bool searching();
Solver current_solver();
// Turns a solver on from its first evaluation, or turns the search off.
void set_solver(Solver s);
// Evaluations handed to the current solver since it was chosen.
int search_call_count();

// The step below which a solver reports success, hours.
double search_accuracy();
void set_search_accuracy(double hours);

// The function text as last accepted (empty at start).
const std::string& function_text();
// Compiles the first FUNCTION_TEXT_MAX characters of text as the new
// function: 0 and they are kept as its text; an empty text clears it (0);
// -1 with the compiler's message, the old text kept.
int set_function_text(std::string_view text, std::string& error);

// Tests: solver off, no text, the default accuracy, the solvers' points
// forgotten, and the compiled function gone.
void solver_reset_for_tests();

}  // namespace tarvo
