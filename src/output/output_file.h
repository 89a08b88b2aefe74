// The file a listing or a plot is written to: opened for appending or
// overwriting, written a whole line at a time and flushed at once, so that
// every line written survives however the program ends.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarvo {

// The room the file prompts leave a name at the least (they take what the
// message line has beside them), and the longest title.
inline constexpr int OUTPUT_NAME_MAX = 14;
inline constexpr int OUTPUT_TITLE_MAX = 60;

struct OutputFile {
  std::FILE* file = nullptr;
  std::string name;  // as opened, for the messages
  // Bytes of a regular file, every one flushed: where a failed write is cut
  // back to. -1 for anything else (a device, a pipe), which cannot be cut.
  long long size = -1;
};

// Whether a file of that name exists and may be written (the prompts then
// ask whether to append or overwrite).
bool output_file_writable(const std::string& name);

// Opens name for appending or overwriting: 0, or -1 with the system's text
// for the error.
int output_open(OutputFile& out, const std::string& name, bool append, std::string& error);
// Whether the open file holds nothing yet (a new or overwritten file, or an
// empty one appended to).
bool output_empty(const OutputFile& out);
// Writes text and flushes it: 0, or -1 with the system's text for the error;
// after a failure the file is closed, with the lines written before it kept
// and nothing of the text that failed.
int output_write(OutputFile& out, std::string_view text, std::string& error);
// Closes the file if it is open: 0, or -1 with the system's text for the
// error.
int output_close(OutputFile& out, std::string& error);
inline bool output_is_open(const OutputFile& out) { return out.file != nullptr; }

}  // namespace tarvo
