// The program's name and version, in one place for the banner and ^V.
#pragma once

namespace tarvo {

// "tarvo version 0.1": the version line shown on ^V.
const char* tarvo_version();

}  // namespace tarvo
