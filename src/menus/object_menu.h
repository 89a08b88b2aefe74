// The object menu of objects X and Y: choosing the kind and answering one
// prompt per element, picking an object from the database file, or
// switching the object on or off. The prompts stand on the message line
// with the current value as the default; q as the first character cancels,
// an empty answer keeps the value.
#pragma once

#include "astro/body.h"
#include "objects/database.h"
#include "objects/objects.h"

namespace tarvo {

// The menu "Fixed", "Elliptical", "Hyperbolic", "Parabolic", "Lookup" and
// "On" or "Off" for the object (OBJ_X, anything else object Y). A kind runs
// its prompts and Lookup the picker, each coming back to the menu; On/Off
// flips the object's on flag and leaves, as q does.
void object_menu(BodyId which);

// The values of a set operation asked at prompts, one take_ below each:
// set_fixed(o, typed_answers()) asks for a fixed object's elements.
ElementSource& typed_answers();

// One prompt each; 0 when answered (or left empty), -1 when cancelled, and
// take_magnitude_model also -1 when the second letter names the other
// model (shown with show_error).
//   take_name             "Name: (%s) ", 15 characters
//   take_number           the prompt, then "(%g) " two columns behind it, 20
//   take_date             the prompt and "(%d/%g/%d) " or "(%g) " by shown, 20
//   take_magnitude_model  the H/g and G/k parameters, 9 each
int take_name(ObjectName& name);
int take_number(const char* prompt, double& value);
int take_date(const char* prompt, DateShown shown, double& mjd);
int take_magnitude_model(MagnitudeModel& mag);

}  // namespace tarvo
