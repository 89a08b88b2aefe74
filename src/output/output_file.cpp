#include "output/output_file.h"

#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvo {
namespace {

std::string system_error_text(int code) { return std::strerror(code); }

// The size of a regular file as opened; -1 for anything else (a device, a
// pipe), which cannot be cut. Asked once: the writes keep it from there.
long long opened_size(std::FILE* f) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

}  // namespace

bool output_file_writable(const std::string& name) {
  return access(name.c_str(), F_OK) == 0 && access(name.c_str(), W_OK) == 0;
}

int output_open(OutputFile& out, const std::string& name, bool append, std::string& error) {
  std::string ignored;
  output_close(out, ignored);
  errno = 0;
  std::FILE* f = std::fopen(name.c_str(), append ? "a" : "w");
  if (!f) {
    error = system_error_text(errno);
    return -1;
  }
  out.file = f;
  out.name = name;
  out.size = opened_size(f);
  return 0;
}

bool output_empty(const OutputFile& out) {
  if (!out.file) return true;
  // In append mode the position is only moved to the end by the first write.
  // A pipe cannot seek, and holds nothing written before it was opened.
  if (std::fseek(out.file, 0, SEEK_END) != 0) return true;
  return std::ftell(out.file) == 0;
}

int output_write(OutputFile& out, std::string_view text, std::string& error) {
  if (!out.file) {
    error = system_error_text(EBADF);
    return -1;
  }
  const long long before = out.size;
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), out.file) == text.size() &&
                       std::fflush(out.file) == 0;
  if (written) {
    if (out.size >= 0) out.size += static_cast<long long>(text.size());
    return 0;
  }
  error = system_error_text(errno != 0 ? errno : EIO);
  // What could not be written is dropped rather than tried again at the
  // close, which would fail the same way; the part of it that did reach the
  // file is cut off, since a reader would take a line cut short (a number
  // that lost its last digits) for a whole one.
  __fpurge(out.file);
  if (before >= 0 && ftruncate(fileno(out.file), static_cast<off_t>(before)) != 0) {
    // Nothing more can be done: the message already says the file failed.
  }
  std::fclose(out.file);
  out.file = nullptr;
  return -1;
}

int output_close(OutputFile& out, std::string& error) {
  if (!out.file) return 0;
  errno = 0;
  const int status = std::fclose(out.file);
  out.file = nullptr;
  if (status == 0) return 0;
  error = system_error_text(errno != 0 ? errno : EIO);
  return -1;
}

}  // namespace tarvo
