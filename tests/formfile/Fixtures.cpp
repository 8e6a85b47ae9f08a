// Reading the tests' own fixture files from the source tree (FX_SOURCE_DIR, set by the test
// runner; the current folder otherwise).
#include "tests/formfile/Fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fxtest {

namespace {

// Resolves every path against one top folder and reads whole files or lists folders below it. An
// unset or empty FX_SOURCE_DIR falls back to the current folder, and a file that cannot be opened
// throws.
std::filesystem::path Top() {
  const char* dir = std::getenv("FX_SOURCE_DIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

}  // namespace

std::string RepositoryFile(const std::string& path) {
  std::ifstream in(Top() / path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + (Top() / path).string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Fixture(const std::string& name) {
  return RepositoryFile("tests/formfile/fixtures/" + name);
}

std::vector<std::string> RepositoryFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Top() / folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // directory_iterator promises no order, so sorting keeps the result the same on every run.
  std::sort(names.begin(), names.end());
  return names;
}

LenientRead::LenientRead() {
  Options.Lenient = true;
  // The lambda holds this object's address: Options, or a copy of it, must not report a warning
  // once the object is gone.
  Options.Warning = [this](const std::string&, int line, int, const std::string& message) {
    Warnings.push_back(std::to_string(line) + ": " + message);
  };
}

}  // namespace fxtest
