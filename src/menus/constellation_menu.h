// Naming the constellation a body stands in, on the message line.
#pragma once

#include "astro/body.h"
#include "time/circumstances.h"

namespace tarvo {

// Finds body's place for c (exactly, no cached place) and shows "In <name>"
// on the message line until a key is pressed. An object that is not defined
// is reported as such and named in none.
void show_constellation(BodyId body, const Circumstances& c);

}  // namespace tarvo
