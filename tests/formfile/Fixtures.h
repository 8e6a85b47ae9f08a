// The form files of tests/formfile/fixtures and small helpers of the tests that read them.
#pragma once

#include <string>
#include <vector>

#include "vcl/FormFile.h"

namespace fxtest {

// The bytes of fixtures/NAME.
std::string Fixture(const std::string& name);
// The bytes of a file of the repository (path from its top).
std::string RepositoryFile(const std::string& path);
// The names of the files in a folder of the repository, sorted.
std::vector<std::string> RepositoryFiles(const std::string& folder);

// A lenient read that collects its warnings as "LINE: message".
struct LenientRead {
  vcl::TReadOptions Options;
  std::vector<std::string> Warnings;
  LenientRead();
};

}  // namespace fxtest
