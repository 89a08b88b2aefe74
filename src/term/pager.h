// Shows a text file a screenful (23 lines) at a time.
#pragma once

#include <cstdio>

namespace tarvo {

// Pages through file from its current position; lines longer than 80
// characters continue on the next screen line. Ends with a full redraw of the
// main screen. The caller opens and closes the file.
void page_file(std::FILE* file);

}  // namespace tarvo
