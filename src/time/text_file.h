// Reading the program's own text files (the configuration file, the object
// database) safely: whatever the path names, opening either yields a file
// that can be read to its end or says why not, and reading a line is
// bounded however the file is made.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace tarvo {

using TextFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Result of open_text_file.
enum class OpenResult {
  OPENED,     // the file is open for reading
  MISSING,    // nothing exists under the name (or a directory on its path)
  REFUSED,    // it exists but cannot be used: a directory, a device, no permission
};

// Opens path for reading. Regular files, pipes and the null device are
// accepted; directories and other devices are refused, as they either read
// as empty or never end.
// reason gets the system's words for MISSING and REFUSED ("Is a directory",
// "Permission denied", ...).
OpenResult open_text_file(const std::string& path, TextFile& file, std::string& reason);

// Lines are bounded however the file is made. A line that runs past
// TEXT_LINE_LIMIT bytes with a NUL among them is no text (a stream of NULs,
// a binary) and ends the reading; a line of text longer than that is read to
// its end and dropped beyond its kept characters like any other, up to
// TEXT_SKIP_LIMIT bytes, past which a line without end ends the reading too.
inline constexpr std::size_t TEXT_LINE_LIMIT = 65536;
inline constexpr std::size_t TEXT_SKIP_LIMIT = std::size_t{64} << 20;

// Reads the next line of file into line, without its line end ("\n", or a
// "\r\n" pair): its first keep characters, the rest of the line being read
// and dropped, so the tail of an over-long line is never taken for a line of
// its own. The text stops at a NUL byte, as a C string of it would. cut says
// whether characters were dropped. False at the end of the file (a last line
// without a line end still counts), on a read error, and where the reading
// ends at the limits above; only at the end of the file is feof(file) set
// and ferror(file) not, so a caller can tell a file read whole.
bool read_text_line(std::FILE* file, std::size_t keep, std::string& line, bool* cut = nullptr);

}  // namespace tarvo
