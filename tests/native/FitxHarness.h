// What the tests of fitx's --native commands share: the sources' folder, a temporary folder, and
// fitx run in the test's process (on the real system it shares with the test).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/fitx/Cli.h"

namespace fitx_harness {

namespace fs = std::filesystem;

inline std::string SourceDir() {
  const char* dir = std::getenv("FX_SOURCE_DIR");
  return dir != nullptr ? dir : ".";
}

struct TempDir {
  TempDir() : path(fs::temp_directory_path() / ("fitx-native-" + std::to_string(std::rand()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return (path / name).string();
  }
  fs::path path;
};

struct Outcome {
  int status;
  std::string out, err;
};
inline Outcome Fitx(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::istringstream in;
  int status = fitx::Main(args, in, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace fitx_harness
