#include "time/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvo {

OpenResult open_text_file(const std::string& path, TextFile& file, std::string& reason) {
  file.reset();
  // O_NONBLOCK so that opening a pipe with no writer does not hang here; it
  // is cleared again once the file is known to be one we read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    reason = std::strerror(err);
    return err == ENOENT || err == ENOTDIR ? OpenResult::MISSING : OpenResult::REFUSED;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    reason = std::strerror(errno);
    ::close(fd);
    return OpenResult::REFUSED;
  }
  if (S_ISDIR(st.st_mode)) {
    reason = std::strerror(EISDIR);
    ::close(fd);
    return OpenResult::REFUSED;
  }
  // The null device is an empty file (-c /dev/null: no settings); every
  // other device either never ends or is no text.
  struct stat null_device;
  const bool is_null = S_ISCHR(st.st_mode) && ::stat("/dev/null", &null_device) == 0 &&
                       S_ISCHR(null_device.st_mode) && st.st_rdev == null_device.st_rdev;
  if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !is_null) {
    reason = "not a regular file";
    ::close(fd);
    return OpenResult::REFUSED;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* stream = ::fdopen(fd, "r");
  if (!stream) {
    reason = std::strerror(errno);
    ::close(fd);
    return OpenResult::REFUSED;
  }
  file = TextFile(stream, std::fclose);
  reason.clear();
  return OpenResult::OPENED;
}

bool read_text_line(std::FILE* file, std::size_t keep, std::string& line, bool* cut) {
  line.clear();
  if (cut) *cut = false;
  std::size_t length = 0;  // bytes of the line read so far
  bool at_nul = false;
  bool got_any = false;
  bool dropped = false;
  for (;;) {
    const int ch = std::getc(file);
    if (ch == EOF) {
      if (!got_any || std::ferror(file)) return false;
      break;
    }
    got_any = true;
    if (ch == '\n') break;
    if (ch == '\r') {
      // The '\r' of a "\r\n" line end (or of a last line) is no part of the text.
      const int next = std::getc(file);
      if (next == '\n' || next == EOF) break;
      std::ungetc(next, file);
    }
    if (ch == '\0') at_nul = true;
    if (++length > TEXT_LINE_LIMIT && (at_nul || length > TEXT_SKIP_LIMIT)) return false;
    if (at_nul) continue;
    if (line.size() < keep) {
      line.push_back(static_cast<char>(ch));
    } else {
      dropped = true;
    }
  }
  if (cut) *cut = dropped;
  return true;
}

}  // namespace tarvo
