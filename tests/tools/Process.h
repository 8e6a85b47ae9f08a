// Running the fitx program as a person does (a child process), for the tests of tests/tools.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fxtest {

struct Result {
  int status = -1;
  std::string out;
  std::string err;  // empty when standard error went with standard output
};

// Where the child's standard output goes.
enum class Output {
  File,        // a file of its own, read back into Result::out
  Combined,    // the same file as standard error, in the order written, into Result::out
  Full,        // /dev/full: every write fails for want of space
  ClosedPipe,  // a pipe whose reading end is already closed
};

struct Launch {
  std::string input;  // standard input
  Output output = Output::File;
  std::string workingDir;  // empty: the source folder, so that paths read as in the README
};

std::string SourceDir();
std::string ReadAll(const std::filesystem::path& path);
// A file of the source tree, by its path from the top.
std::string Example(const std::string& relative);

Result Fitx(const std::vector<std::string>& args, const Launch& launch = {});

// A folder of its own for each test, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace fxtest
