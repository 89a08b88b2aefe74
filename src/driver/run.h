// The run: the display pass and the main loop. The session's state is in
// session.h, the ways the program ends in signals.h.
#pragma once

#include "driver/main_screen.h"
#include "fields/field_id.h"
#include "fields/pass_policy.h"

namespace tarvo {

// What the passes hand down, decided from the consumers that are on (a
// listing, a plot, the search): each pass decides it as it begins, and the
// main loop again after whatever may switch a consumer (the solver's step,
// a step's lines written, a changed field). The field log is told at once.
const PassPolicy& decide_pass_policy();
// The policy last decided.
const PassPolicy& pass_policy();

// Whether an invalid operation, a division by zero or an overflow has been
// raised since the flags were last cleared: what abandons a pass.
bool floating_point_error();

// One display pass for the current circumstances.
void redraw(Redraw how);
// The data menu part of a pass: the auxiliary menu, or the rows of the
// bodies in the display mask; how as for redraw.
void show_data_menu(Redraw how);

// Where the main loop stands between trips round it.
//   selected    the field the stop for editing starts at
//   search_stop the solver asked to stop the run
//   how         the kind of the next display pass
struct LoopState {
  FieldId selected = 0;
  bool search_stop = false;
  Redraw how = Redraw::FULL;
};
// The state the main loop starts with: on NStep, a full redraw.
LoopState initial_loop_state();
// One trip round the main loop: a pass, then either the stop for editing or
// on to the next step (the moment advanced unless something was changed).
void main_loop_once(LoopState& state);

// Tests: the loop as at start-up (the screen up to date, no probe, the
// policy of no consumer).
void run_loop_reset_for_tests();
// Tests: called in every pass, inside the computation, so a test can make
// the pass produce a floating-point error. nullptr removes it.
void set_pass_probe_for_tests(void (*probe)());

}  // namespace tarvo

namespace tarvo {
// The program: options, banner, configuration, then the main loop; never
// returns normally.
int run_tarvo(int argc, char** argv);
}  // namespace tarvo
