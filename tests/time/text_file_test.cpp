// Reading text files: lines bounded however the file is made, and the
// names that are no readable file refused with the system's reason.
#include "time/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tarvo {
namespace {

// The lines read_text_line gives from contents, keeping keep characters,
// each with '+' appended when characters were dropped.
std::vector<std::string> lines_of(const std::string& contents, std::size_t keep) {
  std::FILE* file = fmemopen(const_cast<char*>(contents.data()), contents.size(), "r");
  EXPECT_NE(file, nullptr);
  std::vector<std::string> lines;
  std::string line;
  bool cut = false;
  while (read_text_line(file, keep, line, &cut)) lines.push_back(line + (cut ? "+" : ""));
  std::fclose(file);
  return lines;
}

TEST(ReadTextLine, LinesWithoutTheirEndsAndTheLastWithoutOne) {
  EXPECT_EQ(lines_of("a\nbc\r\n\nd", 10), (std::vector<std::string>{"a", "bc", "", "d"}));
  EXPECT_EQ(lines_of("", 10), std::vector<std::string>{});
}

TEST(ReadTextLine, TheTailOfALongLineBelongsToIt) {
  // 127 characters kept: the rest of the line, LAT=77 included, is dropped
  // rather than read as a line of its own.
  const std::string comment = "#" + std::string(140, 'x') + "LAT=77";
  const auto lines = lines_of(comment + "\nTEMP=50\n", 127);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "#" + std::string(126, 'x') + "+");
  EXPECT_EQ(lines[1], "TEMP=50");
  // Exactly keep characters and a "\r\n": nothing is dropped.
  EXPECT_EQ(lines_of("abc\r\n", 3), std::vector<std::string>{"abc"});
}

TEST(ReadTextLine, StopsAtANulAndAfterABoundedLineWithoutEnd) {
  EXPECT_EQ(lines_of(std::string("LAT=5\0LAT=6\nX", 13), 127),
            (std::vector<std::string>{"LAT=5", "X"}));
  // A stream of NULs (a device, a binary) is read no further than the limit.
  const std::string zeros(TEXT_LINE_LIMIT + 10, '\0');
  EXPECT_EQ(lines_of(zeros + "\nLAT=5\n", 127), std::vector<std::string>{});
  const std::string long_line(TEXT_LINE_LIMIT, 'x');
  EXPECT_EQ(lines_of(long_line + "\nY\n", 1), (std::vector<std::string>{"x+", "Y"}));
}

TEST(OpenTextFile, RegularFilesOpenDirectoriesAndDevicesAreRefused) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarvo_text_file_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "a.cfg").string();
  std::ofstream(file) << "LAT=1\n";
  struct Case {
    std::string path;
    OpenResult result;
    const char* reason;
  } cases[] = {
      {file, OpenResult::OPENED, ""},
      {(dir / "absent").string(), OpenResult::MISSING, "No such file or directory"},
      {file + "/below", OpenResult::MISSING, "Not a directory"},
      {dir.string(), OpenResult::REFUSED, "Is a directory"},
      {"/dev/zero", OpenResult::REFUSED, "not a regular file"},
      {"/dev/null", OpenResult::OPENED, ""},  // no settings, as -c /dev/null has always meant
      {"/dev/urandom", OpenResult::REFUSED, "not a regular file"},
  };
  for (const Case& c : cases) {
    TextFile opened(nullptr, std::fclose);
    std::string reason;
    EXPECT_EQ(open_text_file(c.path, opened, reason), c.result) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
    EXPECT_EQ(opened != nullptr, c.result == OpenResult::OPENED) << c.path;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tarvo
