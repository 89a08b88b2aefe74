// The help: the page F1 shows in field selection, and what --help prints.
#pragma once

#include <string>

namespace tarvo {

// The help page, lines of at most 80 characters separated by newlines.
const std::string& help_text();
// Shows the help page through the pager; the main screen is drawn afresh
// afterwards.
void show_help();
// The usage with every option and environment variable, for --help.
const std::string& usage_text();
// Its first lines: the program and every option and form, for a bad option.
const std::string& usage_synopsis();

}  // namespace tarvo
