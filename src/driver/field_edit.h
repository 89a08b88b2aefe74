// Changing a field: the prompt, the reading of the answer and its effect.
// The field specifications use the same routine with the answer given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fields/field_id.h"

namespace tarvo {

// Changes the field at `field` (only its low 11 bits count). With `text`
// the answer is given; without, the field's prompt is shown and a line read.
// Returns 1 when the circumstances changed (the caller redraws the site
// values, shows the notice and does not advance the moment), else 0. The
// Jupiter and Saturn row entries rewrite `field` to NStep.
int change_field(std::optional<std::string_view> text, FieldId& field);

// The messages of the answers refused since the last call ("Refused: 1e308
// is out of range"), the first 16 kept: a run with no screen to show them
// on (tarvo --list and the others) refuses its settings by them.
std::vector<std::string> take_refusals();
// Tests: forgets the refusals.
void field_edit_reset_for_tests();

}  // namespace tarvo
