// Files and environment for the tests that read files: a file in a fresh
// temporary directory, a file's whole text, and an environment variable (TARVODB, say) set for
// one test.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The bytes of the file at path as they stand; empty when it cannot be read.
inline std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return text;
}

// An environment variable set (or unset for nullptr) for one test,
// restored afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedEnvironment() { set(old_ ? old_->c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  void set(const char* value) {
    if (value)
      setenv(name_.c_str(), value, 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// TARVODB set (or unset for nullptr) for one test, restored afterwards.
class TarvoDbVariable : public ScopedEnvironment {
 public:
  explicit TarvoDbVariable(const char* value) : ScopedEnvironment("TARVODB", value) {}
};

}  // namespace tarvo
