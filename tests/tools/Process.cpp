// fitx as a child process, with its standard streams where a test wants them.
#include "tests/tools/Process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fxtest {

namespace fs = std::filesystem;

// A variable that is set wins even when it is empty; only an unset one gives way to the path built
// in.
std::string SourceDir() {
  const char* dir = std::getenv("FX_SOURCE_DIR");
  return dir ? dir : FX_SOURCE_DIR_FALLBACK;
}

// A file that cannot be opened reads as an empty string, just as an empty file does. Binary mode
// keeps the line ends as they were written.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Example(const std::string& relative) {
  return (fs::path(SourceDir()) / relative).string();
}

namespace {

// The process id keeps test programs that run side by side apart. Within one process the names
// repeat from call to call.
fs::path Scratch(const std::string& what) {
  return fs::temp_directory_path() / ("fitx-" + what + "-" + std::to_string(::getpid()));
}

// The child's side: its streams in place, then fitx.
[[noreturn]] void StartChild(const std::vector<std::string>& args, const Launch& launch,
                             const fs::path& inFile, const fs::path& outFile, const fs::path& errFile) {
  const std::string dir = launch.workingDir.empty() ? SourceDir() : launch.workingDir;
  // The child leaves through _exit, so it neither runs the parent's exit handlers nor flushes its
  // copied buffers a second time.
  if (::chdir(dir.c_str()) != 0) ::_exit(127);
  int in = ::open(inFile.c_str(), O_RDONLY);
  int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int out = -1;
  switch (launch.output) {
    case Output::File:
      out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      break;
    case Output::Combined:
      // One descriptor serves both streams, so they share a file offset and the text stays in the
      // order written.
      out = err;
      break;
    case Output::Full:
      out = ::open("/dev/full", O_WRONLY);
      break;
    case Output::ClosedPipe: {
      int ends[2];
      if (::pipe(ends) != 0) ::_exit(127);
      ::close(ends[0]);
      out = ends[1];
      break;
    }
  }
  if (in < 0 || out < 0 || err < 0) ::_exit(127);
  // fitx looks on the PATH only for PNG converters: the tests see none, whatever the machine has
  // (a converter that fails would fail the run), unless a test brings its own.
  ::setenv("PATH", "/nonexistent", 1);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  std::vector<char*> argv{const_cast<char*>(FITX_PROGRAM)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(FITX_PROGRAM, argv.data());
  ::_exit(127);
}

}  // namespace

Result Fitx(const std::vector<std::string>& args, const Launch& launch) {
  const fs::path inFile = Scratch("in"), outFile = Scratch("out"), errFile = Scratch("err");
  // The unnamed stream is closed at the end of this statement, so the input is complete on disk
  // before the fork.
  std::ofstream(inFile, std::ios::binary) << launch.input;
  pid_t pid = ::fork();
  if (pid == 0) StartChild(args, launch, inFile, outFile, errFile);
  Result r;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal reports 128 plus its number: an abort, signal 6, gives 134 and not
  // an ordinary exit status.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (launch.output == Output::Combined) {
    r.out = ReadAll(errFile);
  } else {
    r.out = ReadAll(outFile);
    r.err = ReadAll(errFile);
  }
  // In Combined mode the out file was never made; remove just returns false for it.
  for (const fs::path& p : {inFile, outFile, errFile}) fs::remove(p);
  return r;
}

TempDir::TempDir() {
  // The name exists only while a test runs, so a TempDir belongs inside a test body. The slashes
  // of parameterised names would otherwise read as folders.
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(name.begin(), name.end(), '/', '-');
  path_ = fs::temp_directory_path() / ("fitx-test-" + std::to_string(::getpid()) + "-" + name);
  // Clears what an earlier process with the same id left. Two TempDirs alive in one test would
  // share this folder, the second emptying the first.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  fs::remove_all(path_);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
  std::ofstream(path_ / name, std::ios::binary) << text;
  return (path_ / name).string();
}

}  // namespace fxtest
