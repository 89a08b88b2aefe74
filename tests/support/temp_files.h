// Files and environment for the tests that read the object database: a
// file in a fresh temporary directory, and TARVODB set for one test.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tarvo {

// A file in a fresh temporary directory, removed at the end.
class TempFile {
 public:
  explicit TempFile(const std::string& contents, const std::string& name = "objects.db") {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("tarvo_db_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / name).string();
    std::ofstream(path_, std::ios::binary) << contents;
  }
  ~TempFile() { std::filesystem::remove_all(dir_); }
  const std::string& path() const { return path_; }
  std::string dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

// TARVODB set (or unset for nullptr) for one test, restored afterwards.
class TarvoDbVariable {
 public:
  explicit TarvoDbVariable(const char* value) {
    if (const char* old = std::getenv("TARVODB")) old_ = old;
    if (value)
      setenv("TARVODB", value, 1);
    else
      unsetenv("TARVODB");
  }
  ~TarvoDbVariable() {
    if (old_)
      setenv("TARVODB", old_->c_str(), 1);
    else
      unsetenv("TARVODB");
  }

 private:
  std::optional<std::string> old_;
};

}  // namespace tarvo
