// The main loop's steps after the display pass: the solver's, the plot's
// and the listing's, each calling the computing or the writing and showing
// what came back.
#pragma once

#include "menus/output_prompts.h"

namespace tarvo {

// The solver's step: search_step for the moment shown, an evaluation error
// shown with show_error, and the state field refreshed. Negative to stop
// the run.
int search_pass(double mjd, double& step_hours);
// After every display pass (before the listing's step): this pass's records.
void plot_step();
// After every display pass (after the plot's step): this pass's line.
void list_step();

// After a pass, while the file is open: the search function's value logged
// first when it is recorded, then this pass's lines. While a solver runs,
// its step has logged the value already; else the function is evaluated
// and its value logged at the Search field, with the text "%g" of it when
// search_text (else an empty text), and a failed evaluation is shown and
// closes the file. A failed write switches the output off.
void output_step(const OutputTarget& target, bool records_search, bool search_text);

}  // namespace tarvo
